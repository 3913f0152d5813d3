package java.security;

/** A set of permissions; becomes read-only once a protection domain holds it. */
public abstract class PermissionCollection implements java.io.Serializable {
    private volatile boolean readOnly;

    public void setReadOnly() {
        readOnly = true;
    }

    public boolean isReadOnly() {
        return readOnly;
    }
}
