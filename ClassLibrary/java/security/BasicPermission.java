package java.security;

/**
 * A permission with a hierarchical name and no actions: "a.b.c", or a wildcard "*" or
 * "a.b.*" that covers the names below it.
 */
public abstract class BasicPermission extends Permission implements java.io.Serializable {
    private static final long serialVersionUID = 6279438298436773498L;

    public BasicPermission(String name) {
        super(name);
        if (name == null) {
            throw new NullPointerException("name can't be null");
        }
        if (name.length() == 0) {
            throw new IllegalArgumentException("name can't be empty");
        }
    }

    /** The actions are ignored. */
    public BasicPermission(String name, String actions) {
        this(name);
    }

    public boolean implies(Permission p) {
        if (p == null || p.getClass() != getClass()) {
            return false;
        }
        String mine = getName();
        String theirs = p.getName();
        if (mine.equals("*")) {
            return true;
        }
        if (mine.endsWith(".*")) {
            String prefix = mine.substring(0, mine.length() - 1);
            return theirs.startsWith(prefix);
        }
        return mine.equals(theirs);
    }

    public boolean equals(Object obj) {
        return obj != null && obj.getClass() == getClass() && ((BasicPermission) obj).getName().equals(getName());
    }

    public int hashCode() {
        return getName().hashCode();
    }

    public String getActions() {
        return "";
    }
}
