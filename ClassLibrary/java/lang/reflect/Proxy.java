package java.lang.reflect;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Map;
import java.util.WeakHashMap;

/**
 * Classes made at run time that implement a list of interfaces by handing every call to
 * an invocation handler. A proxy class is a final subclass of Proxy named "$Proxy" with a
 * number, in the package of its non-public interfaces (the unnamed package when all are
 * public); one class is made per class loader and list of interfaces, in that order.
 *
 * Each method of a proxy class passes a record of its interface method and the boxed
 * arguments to invokeProxy, which calls the handler and checks what it throws.
 */
public class Proxy implements java.io.Serializable {
    private static final long serialVersionUID = -2222568056686623797L;

    /** Proxy classes by loader, then by their interfaces' names joined by ';'. */
    private static final Map<ClassLoader, Map<String, WeakReference<Class<?>>>> byLoader =
            new WeakHashMap<ClassLoader, Map<String, WeakReference<Class<?>>>>();
    private static final Map<String, WeakReference<Class<?>>> withoutLoader =
            new HashMap<String, WeakReference<Class<?>>>();
    private static int nextNumber;

    protected InvocationHandler h;

    private Proxy() {
    }

    protected Proxy(InvocationHandler h) {
        this.h = h;
    }

    public static Class<?> getProxyClass(ClassLoader loader, Class<?>... interfaces)
            throws IllegalArgumentException {
        if (interfaces.length > 65535) {
            throw new IllegalArgumentException("interface limit exceeded");
        }
        StringBuilder key = new StringBuilder();
        for (int i = 0; i < interfaces.length; i++) {
            key.append(interfaces[i].getName()).append(';');
        }
        synchronized (byLoader) {
            // The classes are held weakly: a proxy class refers to its loader, which would
            // otherwise keep its own entry alive.
            Map<String, WeakReference<Class<?>>> classes = withoutLoader;
            if (loader != null) {
                classes = byLoader.get(loader);
                if (classes == null) {
                    classes = new HashMap<String, WeakReference<Class<?>>>();
                    byLoader.put(loader, classes);
                }
            }
            WeakReference<Class<?>> known = classes.get(key.toString());
            Class<?> c = known != null ? known.get() : null;
            if (c == null || !sameInterfaces(c, interfaces)) {
                c = define(loader, interfaces);
                classes.put(key.toString(), new WeakReference<Class<?>>(c));
            }
            return c;
        }
    }

    public static Object newProxyInstance(ClassLoader loader, Class<?>[] interfaces, InvocationHandler h)
            throws IllegalArgumentException {
        if (h == null) {
            throw new NullPointerException();
        }
        Class<?> c = getProxyClass(loader, interfaces);
        try {
            Constructor<?> constructor = c.getConstructor(InvocationHandler.class);
            // The class of non-public interfaces is itself package-private.
            constructor.setAccessible(true);
            return constructor.newInstance(new Object[] {h});
        } catch (InvocationTargetException e) {
            throw new InternalError(e.getCause().toString());
        } catch (Exception e) {
            throw new InternalError(e.toString());
        }
    }

    public static boolean isProxyClass(Class<?> cl) {
        if (cl == null) {
            throw new NullPointerException();
        }
        return isProxyClassNative(cl);
    }

    public static InvocationHandler getInvocationHandler(Object proxy) throws IllegalArgumentException {
        if (!isProxyClass(proxy.getClass())) {
            throw new IllegalArgumentException("not a proxy instance");
        }
        return ((Proxy) proxy).h;
    }

    /**
     * The body of every proxy method: the handler is called with this proxy, the interface
     * method and the arguments. What it throws goes on when the method may throw it
     * (unchecked exceptions, or a declared one); anything else is wrapped.
     */
    protected final Object invokeProxy(Object method, Object[] args) throws Throwable {
        ProxyClassWriter.ProxyMethod m = (ProxyClassWriter.ProxyMethod) method;
        try {
            return h.invoke(this, m.method, args);
        } catch (RuntimeException e) {
            throw e;
        } catch (Error e) {
            throw e;
        } catch (Throwable t) {
            for (int i = 0; i < m.exceptions.length; i++) {
                if (m.exceptions[i].isInstance(t)) {
                    throw t;
                }
            }
            throw new UndeclaredThrowableException(t);
        }
    }

    private static boolean sameInterfaces(Class<?> proxyClass, Class<?>[] interfaces) {
        Class<?>[] have = proxyClass.getInterfaces();
        if (have.length != interfaces.length) {
            return false;
        }
        for (int i = 0; i < have.length; i++) {
            if (have[i] != interfaces[i]) {
                return false;
            }
        }
        return true;
    }

    /** Whether the loader finds the interface under its name (no loader: the boot path). */
    private static boolean visible(Class<?> c, ClassLoader loader) {
        if (loader == null) {
            return c.getClassLoader() == null;
        }
        try {
            return Class.forName(c.getName(), false, loader) == c;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    /** Checks the interfaces as the API requires, then writes and defines the class. */
    private static Class<?> define(ClassLoader loader, Class<?>[] interfaces) {
        String packageName = null;
        ArrayList<Class<?>> seen = new ArrayList<Class<?>>();
        for (int i = 0; i < interfaces.length; i++) {
            Class<?> c = interfaces[i];
            if (!c.isInterface()) {
                throw new IllegalArgumentException(c.getName() + " is not an interface");
            }
            if (seen.contains(c)) {
                throw new IllegalArgumentException("repeated interface: " + c.getName());
            }
            seen.add(c);
            if (!visible(c, loader)) {
                throw new IllegalArgumentException(c.getName() + " is not visible from class loader");
            }
            if (!Modifier.isPublic(c.getModifiers())) {
                String name = c.getName();
                String p = name.substring(0, Math.max(0, name.lastIndexOf('.')));
                if (packageName != null && !packageName.equals(p)) {
                    throw new IllegalArgumentException("non-public interfaces from different packages");
                }
                packageName = p;
            }
        }
        ProxyClassWriter writer = new ProxyClassWriter(interfaces);
        int number;
        synchronized (byLoader) {
            number = nextNumber++;
        }
        String name = (packageName == null || packageName.length() == 0 ? "" : packageName + ".") + "$Proxy" + number;
        byte[] bytes = writer.write(name.replace('.', '/'), packageName == null);
        Class<?> c = defineClassNative(loader, name, bytes);
        try {
            Field table = c.getDeclaredField(ProxyClassWriter.TABLE);
            table.setAccessible(true);
            table.set(null, writer.methods());
        } catch (Exception e) {
            throw new InternalError(e.toString());
        }
        return c;
    }

    private static native Class<?> defineClassNative(ClassLoader loader, String name, byte[] b);

    private static native boolean isProxyClassNative(Class<?> c);
}
