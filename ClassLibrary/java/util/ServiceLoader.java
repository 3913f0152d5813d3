package java.util;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;

/**
 * Finds the providers of a service: the classes named in the resource
 * META-INF/services/<service's binary name>, one per line ('#' starts a comment), loaded
 * and instantiated lazily as the iterator reaches them and kept for later iterations.
 *
 * Every such resource on the class loader's search path counts (getResources), in path
 * order.
 */
public final class ServiceLoader<S> implements Iterable<S> {
    private static final String PREFIX = "META-INF/services/";

    private final Class<S> service;
    private final ClassLoader loader;
    /** The providers instantiated so far, in configuration order. */
    private final ArrayList<S> providers = new ArrayList<S>();
    /** The provider names still to instantiate; null until the configuration is read. */
    private Iterator<String> pending;
    /** An unreadable configuration: the next call of next throws it, and the iteration ends. */
    private ServiceConfigurationError pendingError;
    /** Made by loadInstalled: the class path's configuration files do not count. */
    private boolean installedOnly;

    private ServiceLoader(Class<S> service, ClassLoader loader) {
        if (service == null) {
            throw new NullPointerException();
        }
        this.service = service;
        this.loader = loader == null ? ClassLoader.getSystemClassLoader() : loader;
    }

    public static <S> ServiceLoader<S> load(Class<S> service, ClassLoader loader) {
        return new ServiceLoader<S>(service, loader);
    }

    /** Loads through the system class loader (the loader of the application's class path). */
    public static <S> ServiceLoader<S> load(Class<S> service) {
        return new ServiceLoader<S>(service, null);
    }

    /**
     * Only the providers installed as extensions of the virtual machine, never those of the
     * application's class path. There is no extension directory here, so there are none.
     */
    public static <S> ServiceLoader<S> loadInstalled(Class<S> service) {
        ServiceLoader<S> installed = new ServiceLoader<S>(service, null);
        installed.installedOnly = true;
        return installed;
    }

    /** Forgets the providers found so far; the next iteration reads the configuration again. */
    public void reload() {
        providers.clear();
        pending = null;
        pendingError = null;
    }

    public Iterator<S> iterator() {
        return new Iterator<S>() {
            private int index;

            public boolean hasNext() {
                return index < providers.size() || pendingNames().hasNext() || pendingError != null;
            }

            public S next() {
                if (index < providers.size()) {
                    return providers.get(index++);
                }
                Iterator<String> names = pendingNames();
                if (pendingError != null) {
                    ServiceConfigurationError e = pendingError;
                    pendingError = null;
                    throw e;
                }
                if (!names.hasNext()) {
                    throw new NoSuchElementException();
                }
                S provider = instantiate(names.next());
                providers.add(provider);
                index++;
                return provider;
            }

            public void remove() {
                throw new UnsupportedOperationException();
            }
        };
    }

    public String toString() {
        return "java.util.ServiceLoader[" + service.getName() + "]";
    }

    private ServiceConfigurationError fail(String message, Throwable cause) {
        return new ServiceConfigurationError(service.getName() + ": " + message, cause);
    }

    private Iterator<String> pendingNames() {
        if (pending == null) {
            try {
                pending = readConfiguration().iterator();
            } catch (ServiceConfigurationError e) {
                pending = new ArrayList<String>().iterator();
                pendingError = e;
            }
        }
        return pending;
    }

    /**
     * The provider names of every configuration file of that name on the loader's path,
     * in path order, each name once, in the order it first appears.
     */
    private List<String> readConfiguration() {
        String resource = PREFIX + service.getName();
        LinkedHashSet<String> names = new LinkedHashSet<String>();
        if (installedOnly) {
            return new ArrayList<String>(names);
        }
        Enumeration<java.net.URL> files;
        try {
            files = loader.getResources(resource);
        } catch (IOException e) {
            throw fail("Error locating configuration files", e);
        }
        while (files.hasMoreElements()) {
            java.net.URL file = files.nextElement();
            try {
                BufferedReader reader = new BufferedReader(new InputStreamReader(file.openStream(), "UTF-8"));
                try {
                    parse(reader, file.toString(), names);
                } finally {
                    reader.close();
                }
            } catch (IOException e) {
                throw fail("Error reading configuration file", e);
            }
        }
        return new ArrayList<String>(names);
    }

    private void parse(BufferedReader reader, String resource, Set<String> names) throws IOException {
        int lineNumber = 0;
        for (String line; (line = reader.readLine()) != null;) {
            lineNumber++;
            int hash = line.indexOf('#');
            if (hash >= 0) {
                line = line.substring(0, hash);
            }
            line = line.trim();
            if (line.length() == 0) {
                continue;
            }
            if (!isBinaryName(line)) {
                throw fail(resource + ":" + lineNumber + ": Illegal configuration-file syntax", null);
            }
            names.add(line);
        }
    }

    /** Java identifiers joined by dots. */
    private static boolean isBinaryName(String name) {
        boolean start = true;
        for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            if (c == '.' && !start) {
                start = true;
            } else if (start ? Character.isJavaIdentifierStart(c) : Character.isJavaIdentifierPart(c)) {
                start = false;
            } else {
                return false;
            }
        }
        return !start;
    }

    private S instantiate(String name) {
        Class<?> c;
        try {
            c = Class.forName(name, false, loader);
        } catch (ClassNotFoundException e) {
            throw fail("Provider " + name + " not found", null);
        }
        if (!service.isAssignableFrom(c)) {
            throw fail(name + " not a subtype", null);
        }
        java.lang.reflect.Constructor<?> constructor;
        try {
            constructor = c.getConstructor();
        } catch (NoSuchMethodException e) {
            throw fail(name + " Unable to get public no-arg constructor", e);
        }
        try {
            return service.cast(constructor.newInstance());
        } catch (java.lang.reflect.InvocationTargetException e) {
            throw fail("Provider " + name + " could not be instantiated", e.getCause());
        } catch (Throwable t) {
            throw fail("Provider " + name + " could not be instantiated", t);
        }
    }
}
