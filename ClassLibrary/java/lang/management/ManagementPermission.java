package java.lang.management;

/** Permission to monitor ("monitor") or control ("control") the virtual machine through its beans. */
public final class ManagementPermission extends java.security.BasicPermission {
    private static final long serialVersionUID = 1897496590799378737L;

    public ManagementPermission(String name) {
        super(name);
        check(name);
    }

    public ManagementPermission(String name, String actions) {
        super(name);
        check(name);
        if (actions != null && actions.length() > 0) {
            throw new IllegalArgumentException("actions: " + actions);
        }
    }

    private static void check(String name) {
        if (!name.equals("control") && !name.equals("monitor")) {
            throw new IllegalArgumentException("name: " + name);
        }
    }
}
