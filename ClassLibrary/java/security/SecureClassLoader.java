package java.security;

/**
 * A class loader that gives every class it defines the protection domain of its code
 * source, one domain per code source.
 */
public class SecureClassLoader extends ClassLoader {
    private final java.util.HashMap<CodeSource, ProtectionDomain> domains =
            new java.util.HashMap<CodeSource, ProtectionDomain>();

    protected SecureClassLoader() {
    }

    protected SecureClassLoader(ClassLoader parent) {
        super(parent);
    }

    protected final Class<?> defineClass(String name, byte[] b, int off, int len, CodeSource cs) {
        return defineClass(name, b, off, len, domainOf(cs));
    }

    protected final Class<?> defineClass(String name, java.nio.ByteBuffer b, CodeSource cs) {
        return defineClass(name, b, domainOf(cs));
    }

    private ProtectionDomain domainOf(CodeSource cs) {
        if (cs == null) {
            return null;
        }
        synchronized (domains) {
            ProtectionDomain domain = domains.get(cs);
            if (domain == null) {
                domain = new ProtectionDomain(cs, null);
                domains.put(cs, domain);
            }
            return domain;
        }
    }
}
