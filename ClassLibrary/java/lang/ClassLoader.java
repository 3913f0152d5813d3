package java.lang;

import java.io.InputStream;

/**
 * Loads classes for the virtual machine. The virtual machine calls handleLoadClass and
 * handleLoadClassNoSystem to load through a loader, findLoadedClass, findArrayClass and
 * insertArrayClass to consult and fill its tables, and reads classesData and
 * classesCount: the classes this loader has defined, in order, so that they stay
 * reachable while the loader is.
 */
public abstract class ClassLoader {
    private static ClassLoader theSystemClassLoader;

    private final ClassLoader parent;
    private Class<?>[] classesData;
    private int classesCount;

    private String[] arrayNames;
    private Class<?>[] arrayClasses;
    private int arrayCount;

    private Object[] specificKeys;
    private Object[] specificValues;
    private int specificCount;

    // Made on first use; the virtual machine knows none of these fields.
    private java.util.HashMap<String, Package> packages;
    private boolean defaultAssertionStatus;
    private java.util.HashMap<String, Boolean> packageAssertionStatus;
    private java.util.HashMap<String, Boolean> classAssertionStatus;

    protected ClassLoader() {
        this(getSystemClassLoader());
    }

    protected ClassLoader(ClassLoader parent) {
        this.parent = parent;
        addClassLoader();
    }

    public final ClassLoader getParent() {
        return parent;
    }

    /** The loader of the class path, made on first use. */
    static synchronized ClassLoader getTheSystemClassLoader() {
        if (theSystemClassLoader == null) {
            theSystemClassLoader = new SystemClassLoader();
        }
        return theSystemClassLoader;
    }

    public static ClassLoader getSystemClassLoader() {
        return getTheSystemClassLoader();
    }

    public Class<?> loadClass(String name) throws ClassNotFoundException {
        return loadClass(name, false);
    }

    /** Its own classes first, then the parent (or the boot class path), then findClass. */
    protected synchronized Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        Class<?> c = findLoadedClass(name);
        if (c == null) {
            c = parent != null ? parent.loadClassOrNull(name) : bootClassOrNull(name);
            if (c == null) {
                c = findClass(name);
            }
        }
        if (resolve) {
            resolveClass(c);
        }
        return c;
    }

    private Class<?> loadClassOrNull(String name) {
        try {
            return loadClass(name, false);
        } catch (ClassNotFoundException e) {
            return null;
        }
    }

    private static Class<?> bootClassOrNull(String name) {
        try {
            return loadFromBootclasspath(name);
        } catch (ClassNotFoundException e) {
            return null;
        }
    }

    /**
     * The virtual machine's way into loadClass. Names come from the virtual machine in
     * internal form ("a/b/C") or, through Class.forName, in binary form ("a.b.C").
     */
    private Class<?> handleLoadClass(String name, boolean resolve) throws ClassNotFoundException {
        return loadClass(name.replace('/', '.'), resolve);
    }

    /** Loads with this loader alone: its own classes, then findClass, never a parent. */
    private synchronized Class<?> handleLoadClassNoSystem(String name) throws ClassNotFoundException {
        name = name.replace('/', '.');
        Class<?> c = findLoadedClass(name);
        return c != null ? c : findClass(name);
    }

    protected Class<?> findClass(String name) throws ClassNotFoundException {
        throw new ClassNotFoundException(name);
    }

    protected final Class<?> findSystemClass(String name) throws ClassNotFoundException {
        return getTheSystemClassLoader().loadClass(name);
    }

    /** A class this loader has defined, by its binary name; null when there is none. */
    protected final synchronized Class<?> findLoadedClass(String name) {
        if (name == null) {
            return null;
        }
        name = name.replace('/', '.');
        for (int i = 0; i < classesCount; i++) {
            if (classesData[i].getName().equals(name)) {
                return classesData[i];
            }
        }
        return null;
    }

    /**
     * Defines a class from the bytes. The name, when given, must be the class's own; the
     * class is neither linked nor initialised until it is first used or resolved.
     */
    protected final Class<?> defineClass(String name, byte[] b, int off, int len) throws ClassFormatError {
        refuseDefined(name);
        Class<?> c = defineClassNative(name, b, off, len);
        addClass(c);
        return c;
    }

    protected final Class<?> defineClass(String name, byte[] b, int off, int len,
            java.security.ProtectionDomain domain) throws ClassFormatError {
        refuseDefined(name);
        Class<?> c = defineClassNativePD(name, b, off, len, domain);
        addClass(c);
        return c;
    }

    /** @deprecated names no class: defineClass(String, byte[], int, int) checks the name. */
    protected final Class<?> defineClass(byte[] b, int off, int len) throws ClassFormatError {
        return defineClass(null, b, off, len);
    }

    /** Defines a class from the buffer's remaining bytes, which it reads. */
    protected final Class<?> defineClass(String name, java.nio.ByteBuffer b, java.security.ProtectionDomain domain)
            throws ClassFormatError {
        byte[] bytes = new byte[b.remaining()];
        for (int i = 0; i < bytes.length; i++) {
            bytes[i] = b.get();
        }
        return defineClass(name, bytes, 0, bytes.length, domain);
    }

    /**
     * A second definition of a name is refused, as the platform does: before the bytes are
     * parsed when the caller names the class, else once the bytes have named it.
     */
    private void refuseDefined(String name) {
        if (findLoadedClass(name) != null) {
            throw new LinkageError("loader (instance of  " + getClass().getName()
                    + "): attempted  duplicate class definition for name: \"" + name.replace('.', '/') + "\"");
        }
    }

    /** Enters a defined class. */
    private synchronized void addClass(Class<?> c) {
        refuseDefined(c.getName());
        if (classesData == null) {
            classesData = new Class<?>[16];
        } else if (classesCount == classesData.length) {
            Class<?>[] grown = new Class<?>[classesCount * 2];
            System.arraycopy(classesData, 0, grown, 0, classesCount);
            classesData = grown;
        }
        classesData[classesCount++] = c;
    }

    protected final void setSigners(Class<?> c, Object[] signers) {
        nativeSetSigners(c, signers);
    }

    // ---- Natives.

    /** Enters this loader in the virtual machine's list of class loaders. */
    private native void addClassLoader();

    private native Class<?> defineClassNative(String name, byte[] b, int off, int len);

    private native Class<?> defineClassNativePD(String name, byte[] b, int off, int len,
            java.security.ProtectionDomain domain);

    /** Links and prepares the class (initialising it). */
    protected final native void resolveClass(Class<?> c);

    /** Links the class without preparing it. */
    final native void finishClass(Class<?> c);

    private native void nativeSetSigners(Class<?> c, Object[] signers);

    /** A resource of the class search path, or of the class loaders pushed behind it. */
    public static native InputStream getSystemResourceAsStream(String name);

    /** A class of the boot class path; ClassNotFoundException when it is not there. */
    static native Class<?> loadFromBootclasspath(String name) throws ClassNotFoundException;

    /** A class the virtual machine has loaded without a class loader object, or null. */
    final native Class<?> findLoadedSystemClass(String name);

    /** Class.forName's native, shared with java.lang.Class. */
    static native Class<?> forNameNative(String name, boolean initialize, ClassLoader loader)
            throws ClassNotFoundException;

    /** An array class this loader has registered under its name, or null. */
    private synchronized Class<?> findArrayClass(String name) {
        for (int i = 0; i < arrayCount; i++) {
            if (arrayNames[i].equals(name)) {
                return arrayClasses[i];
            }
        }
        return null;
    }

    private synchronized void insertArrayClass(String name, Class<?> c) {
        if (arrayNames == null) {
            arrayNames = new String[8];
            arrayClasses = new Class<?>[8];
        } else if (arrayCount == arrayNames.length) {
            String[] names = new String[arrayCount * 2];
            Class<?>[] classes = new Class<?>[arrayCount * 2];
            System.arraycopy(arrayNames, 0, names, 0, arrayCount);
            System.arraycopy(arrayClasses, 0, classes, 0, arrayCount);
            arrayNames = names;
            arrayClasses = classes;
        }
        arrayNames[arrayCount] = name;
        arrayClasses[arrayCount] = c;
        arrayCount++;
    }

    /** Stores a value the virtual machine keeps per loader; returns the previous one. */
    private synchronized Object setSpecific(Object key, Object value) {
        for (int i = 0; i < specificCount; i++) {
            if (specificKeys[i] == key) {
                Object old = specificValues[i];
                specificValues[i] = value;
                return old;
            }
        }
        if (specificKeys == null) {
            specificKeys = new Object[4];
            specificValues = new Object[4];
        } else if (specificCount == specificKeys.length) {
            Object[] keys = new Object[specificCount * 2];
            Object[] values = new Object[specificCount * 2];
            System.arraycopy(specificKeys, 0, keys, 0, specificCount);
            System.arraycopy(specificValues, 0, values, 0, specificCount);
            specificKeys = keys;
            specificValues = values;
        }
        specificKeys[specificCount] = key;
        specificValues[specificCount] = value;
        specificCount++;
        return null;
    }

    private synchronized Object getSpecific(Object key) {
        for (int i = 0; i < specificCount; i++) {
            if (specificKeys[i] == key) {
                return specificValues[i];
            }
        }
        return null;
    }

    /** Parent first (the class search path at the top), then findResourceAsStream. */
    public InputStream getResourceAsStream(String name) {
        InputStream s = parent != null ? parent.getResourceAsStream(name) : getSystemResourceAsStream(name);
        return s != null ? s : findResourceAsStream(name);
    }

    /** This loader's own resource: the one findResource names, opened. */
    protected InputStream findResourceAsStream(String name) {
        java.net.URL url = findResource(name);
        try {
            return url != null ? url.openStream() : null;
        } catch (java.io.IOException e) {
            return null;
        }
    }

    /**
     * Parent first (the application class path at the top), then findResource. Resources
     * that only the boot class path holds have no URL: getResourceAsStream reads them.
     */
    public java.net.URL getResource(String name) {
        java.net.URL url = parent != null ? parent.getResource(name) : SystemClassLoader.classPath().find(name);
        return url != null ? url : findResource(name);
    }

    /** Every resource of that name: the parent's (or the class path's) first, then this loader's own. */
    public java.util.Enumeration<java.net.URL> getResources(String name) throws java.io.IOException {
        java.util.ArrayList<java.net.URL> all = new java.util.ArrayList<java.net.URL>();
        if (parent != null) {
            all.addAll(java.util.Collections.list(parent.getResources(name)));
        } else {
            all.addAll(SystemClassLoader.classPath().findAll(name));
        }
        all.addAll(java.util.Collections.list(findResources(name)));
        return java.util.Collections.enumeration(all);
    }

    public static java.net.URL getSystemResource(String name) {
        return getSystemClassLoader().getResource(name);
    }

    public static java.util.Enumeration<java.net.URL> getSystemResources(String name) throws java.io.IOException {
        return getSystemClassLoader().getResources(name);
    }

    /** The path of a native library this loader knows; none unless a subclass says otherwise. */
    protected String findLibrary(String libname) {
        return null;
    }

    /** The URL of this loader's own resource; none unless a subclass says otherwise. */
    protected java.net.URL findResource(String name) {
        return null;
    }

    /** The URLs of this loader's own resources of that name; none unless a subclass says otherwise. */
    protected java.util.Enumeration<java.net.URL> findResources(String name) throws java.io.IOException {
        return java.util.Collections.enumeration(new java.util.ArrayList<java.net.URL>());
    }

    // ---- Packages.

    /**
     * Defines a package of this loader's classes with its attributes; IllegalArgumentException
     * when this loader or an ancestor already knows one of that name.
     */
    protected Package definePackage(String name, String specTitle, String specVersion, String specVendor,
            String implTitle, String implVersion, String implVendor, java.net.URL sealBase)
            throws IllegalArgumentException {
        synchronized (this) {
            if (getPackage(name) != null) {
                throw new IllegalArgumentException(name);
            }
            Package p = new Package(name, specTitle, specVersion, specVendor, implTitle, implVersion, implVendor,
                    sealBase);
            if (packages == null) {
                packages = new java.util.HashMap<String, Package>();
            }
            packages.put(name, p);
            return p;
        }
    }

    /** The package this loader, an ancestor or the class paths know by that name, or null. */
    protected Package getPackage(String name) {
        synchronized (this) {
            Package p = packages != null ? packages.get(name) : null;
            if (p != null) {
                return p;
            }
        }
        return parent != null ? parent.getPackage(name) : Package.systemPackage(name);
    }

    protected Package[] getPackages() {
        java.util.ArrayList<Package> all = new java.util.ArrayList<Package>();
        Package.addAll(all, parent != null ? parent.getPackages() : Package.systemPackages());
        synchronized (this) {
            if (packages != null) {
                all.addAll(packages.values());
            }
        }
        return all.toArray(new Package[all.size()]);
    }

    /** The package of a class this loader defined, made without attributes when none was defined. */
    Package packageOf(String name) {
        Package p = getPackage(name);
        if (p != null) {
            return p;
        }
        synchronized (this) {
            if (packages == null) {
                packages = new java.util.HashMap<String, Package>();
            }
            p = packages.get(name);
            if (p == null) {
                p = new Package(name, null, null, null, null, null, null, null);
                packages.put(name, p);
            }
            return p;
        }
    }

    // ---- Assertion status of the classes this loader defines.

    public synchronized void setDefaultAssertionStatus(boolean enabled) {
        defaultAssertionStatus = enabled;
    }

    /** Sets the status of a package and its subpackages; null names the unnamed package. */
    public synchronized void setPackageAssertionStatus(String packageName, boolean enabled) {
        if (packageAssertionStatus == null) {
            packageAssertionStatus = new java.util.HashMap<String, Boolean>();
        }
        packageAssertionStatus.put(packageName == null ? "" : packageName, Boolean.valueOf(enabled));
    }

    public synchronized void setClassAssertionStatus(String className, boolean enabled) {
        if (classAssertionStatus == null) {
            classAssertionStatus = new java.util.HashMap<String, Boolean>();
        }
        classAssertionStatus.put(className, Boolean.valueOf(enabled));
    }

    /** Forgets every status set here: assertions are off. */
    public synchronized void clearAssertionStatus() {
        defaultAssertionStatus = false;
        packageAssertionStatus = null;
        classAssertionStatus = null;
    }

    /** The class's own status, else the nearest enclosing package's, else the default. */
    synchronized boolean desiredAssertionStatus(String className) {
        Boolean status = classAssertionStatus != null ? classAssertionStatus.get(className) : null;
        if (status != null) {
            return status.booleanValue();
        }
        if (packageAssertionStatus != null) {
            String name = className;
            int dot = name.lastIndexOf('.');
            while (true) {
                name = dot < 0 ? "" : name.substring(0, dot);
                status = packageAssertionStatus.get(name);
                if (status != null) {
                    return status.booleanValue();
                }
                if (dot < 0) {
                    break;
                }
                dot = name.lastIndexOf('.');
            }
        }
        return defaultAssertionStatus;
    }
}
