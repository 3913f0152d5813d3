package java.security;

/**
 * Runs actions with the privileges of the caller's own code. The virtual machine marks
 * the frames of callPrivilegedAction and callPrivilegedExceptionAction as privileged
 * frames; it calls them itself, and doPrivileged goes through them.
 */
public final class AccessController {
    private AccessController() {
    }

    public static <T> T doPrivileged(PrivilegedAction<T> action) {
        @SuppressWarnings("unchecked")
        T result = (T) callPrivilegedAction(action);
        return result;
    }

    public static <T> T doPrivileged(PrivilegedExceptionAction<T> action) throws PrivilegedActionException {
        @SuppressWarnings("unchecked")
        T result = (T) callPrivilegedExceptionAction(action);
        return result;
    }

    static Object callPrivilegedAction(PrivilegedAction<?> action) {
        return action.run();
    }

    static Object callPrivilegedExceptionAction(PrivilegedExceptionAction<?> action)
            throws PrivilegedActionException {
        try {
            return action.run();
        } catch (RuntimeException e) {
            throw e;
        } catch (Exception e) {
            throw new PrivilegedActionException(e);
        }
    }
}
