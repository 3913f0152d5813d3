package java.lang.management;

/** A lock: the class name of the lock object and its identity hash code. */
public class LockInfo {
    private final String className;
    private final int identityHashCode;

    public LockInfo(String className, int identityHashCode) {
        if (className == null) {
            throw new NullPointerException("Parameter className cannot be null");
        }
        this.className = className;
        this.identityHashCode = identityHashCode;
    }

    public String getClassName() {
        return className;
    }

    public int getIdentityHashCode() {
        return identityHashCode;
    }

    /** The class name, '@' and the hash code in hexadecimal. */
    public String toString() {
        return className + '@' + Integer.toHexString(identityHashCode);
    }
}
