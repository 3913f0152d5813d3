package java.net;

import java.io.IOException;
import java.util.Enumeration;

/**
 * Loads classes and resources from a list of URLs: a "file:" URL ending in '/' names a
 * directory, any other "file:" URL a JAR archive. URLs of other protocols are kept in the
 * list but hold nothing that can be read here.
 */
public class URLClassLoader extends java.security.SecureClassLoader {
    private final java.util.ArrayList<URL> urls = new java.util.ArrayList<URL>();
    private final orvo.util.ResourcePath path = new orvo.util.ResourcePath();

    public URLClassLoader(URL[] urls, ClassLoader parent) {
        super(parent);
        addAll(urls);
    }

    public URLClassLoader(URL[] urls) {
        super();
        addAll(urls);
    }

    public static URLClassLoader newInstance(URL[] urls, ClassLoader parent) {
        return new URLClassLoader(urls, parent);
    }

    public static URLClassLoader newInstance(URL[] urls) {
        return new URLClassLoader(urls);
    }

    private void addAll(URL[] list) {
        for (int i = 0; i < list.length; i++) {
            addURL(list[i]);
        }
    }

    protected void addURL(URL url) {
        if (url == null) {
            return;
        }
        synchronized (urls) {
            urls.add(url);
        }
        if (url.getProtocol().equals("file") && url.getHost().length() == 0) {
            path.add(url.getFile());
        }
    }

    public URL[] getURLs() {
        synchronized (urls) {
            return urls.toArray(new URL[urls.size()]);
        }
    }

    protected Class<?> findClass(String name) throws ClassNotFoundException {
        byte[] bytes = path.findClass(name);
        if (bytes == null) {
            throw new ClassNotFoundException(name);
        }
        return defineClass(name, bytes, 0, bytes.length);
    }

    public URL findResource(String name) {
        return path.find(name);
    }

    public Enumeration<URL> findResources(String name) throws IOException {
        return java.util.Collections.enumeration(path.findAll(name));
    }
}
