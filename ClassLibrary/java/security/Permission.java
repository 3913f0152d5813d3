package java.security;

/** Access to a resource, named, with actions; implies says which others it covers. */
public abstract class Permission implements Guard, java.io.Serializable {
    private static final long serialVersionUID = -5636570222231596674L;
    private final String name;

    public Permission(String name) {
        this.name = name;
    }

    public void checkGuard(Object object) throws SecurityException {
        AccessController.checkPermission(this);
    }

    public abstract boolean implies(Permission permission);

    public abstract boolean equals(Object obj);

    public abstract int hashCode();

    public final String getName() {
        return name;
    }

    public abstract String getActions();

    /** A collection for permissions of this kind, or null for a heterogeneous one. */
    public PermissionCollection newPermissionCollection() {
        return null;
    }

    /** ("ClassName" "name" "actions"), the actions left out when empty. */
    public String toString() {
        String actions = getActions();
        if (actions == null || actions.length() == 0) {
            return "(\"" + getClass().getName() + "\" \"" + name + "\")";
        }
        return "(\"" + getClass().getName() + "\" \"" + name + "\" \"" + actions + "\")";
    }
}
