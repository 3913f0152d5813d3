package java.security;

/**
 * Runs actions with the privileges of the code that asks, and answers what the code on
 * the current stack may do. doPrivileged marks the stack with a privileged frame: the
 * protection domains that count for a check are those of the frames above the mark and
 * of the two frames below it (doPrivileged itself and its caller), which is why
 * doPrivileged calls the native directly.
 */
public final class AccessController {
    private AccessController() {
    }

    @SuppressWarnings("unchecked")
    public static <T> T doPrivileged(PrivilegedAction<T> action) {
        return (T) cniDoPrivileged(action);
    }

    /** As doPrivileged(action), checked with the given context (none: as without one). */
    @SuppressWarnings("unchecked")
    public static <T> T doPrivileged(PrivilegedAction<T> action, AccessControlContext context) {
        if (context == null) {
            return (T) cniDoPrivileged(action);
        }
        return (T) cniDoPrivileged(action, context);
    }

    /** The action's result; a checked exception it throws arrives in a PrivilegedActionException. */
    @SuppressWarnings("unchecked")
    public static <T> T doPrivileged(PrivilegedExceptionAction<T> action) throws PrivilegedActionException {
        return (T) cniDoPrivileged(action);
    }

    @SuppressWarnings("unchecked")
    public static <T> T doPrivileged(PrivilegedExceptionAction<T> action, AccessControlContext context)
            throws PrivilegedActionException {
        if (context == null) {
            return (T) cniDoPrivileged(action);
        }
        return (T) cniDoPrivileged(action, context);
    }

    private static native Object cniDoPrivileged(PrivilegedAction<?> action);

    private static native Object cniDoPrivileged(PrivilegedAction<?> action, AccessControlContext context);

    private static native Object cniDoPrivileged(PrivilegedExceptionAction<?> action)
            throws PrivilegedActionException;

    private static native Object cniDoPrivileged(PrivilegedExceptionAction<?> action, AccessControlContext context)
            throws PrivilegedActionException;

    /** Run by the virtual machine under the privileged mark. */
    static Object callPrivilegedAction(PrivilegedAction<?> action) {
        return action.run();
    }

    static Object callPrivilegedExceptionAction(PrivilegedExceptionAction<?> action) throws Exception {
        return action.run();
    }

    private static native Object[] getStackProtectionDomains(Thread thread);

    private static native ProtectionDomain getSystemProtectionDomain();

    private static native ProtectionDomain getClassProtectionDomain(Class<?> c);

    /**
     * The protection domains of the code on the current stack down to the nearest
     * privileged mark, with those of the mark's context and the thread's inherited one.
     */
    public static AccessControlContext getContext() {
        Object[] found = getStackProtectionDomains(Thread.currentThread());
        java.util.ArrayList<ProtectionDomain> domains = new java.util.ArrayList<ProtectionDomain>();
        for (int i = 0; i < found.length; i++) {
            Object o = found[i];
            if (o instanceof ProtectionDomain) {
                add(domains, (ProtectionDomain) o);
            } else if (o instanceof AccessControlContext) {
                ProtectionDomain[] more = ((AccessControlContext) o).domains();
                for (int j = 0; j < more.length; j++) {
                    add(domains, more[j]);
                }
            }
        }
        return new AccessControlContext(domains.toArray(new ProtectionDomain[domains.size()]));
    }

    private static void add(java.util.ArrayList<ProtectionDomain> domains, ProtectionDomain d) {
        if (d != null && !domains.contains(d)) {
            domains.add(d);
        }
    }

    /** AccessControlException unless every domain of the current context implies the permission. */
    public static void checkPermission(Permission perm) throws AccessControlException {
        if (perm == null) {
            throw new NullPointerException("permission can't be null");
        }
        getContext().checkPermission(perm);
    }
}
