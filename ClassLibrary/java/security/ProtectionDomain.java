package java.security;

/**
 * The code source and permissions that classes defined together share. A domain made
 * without permissions (the one the boot class path's classes share) implies every
 * permission.
 */
public class ProtectionDomain {
    private final CodeSource codesource;
    private final PermissionCollection permissions;
    private final ClassLoader classloader;
    private final Principal[] principals;

    public ProtectionDomain(CodeSource codesource, PermissionCollection permissions) {
        this(codesource, permissions, null, null);
    }

    public ProtectionDomain(CodeSource codesource, PermissionCollection permissions, ClassLoader classloader,
                            Principal[] principals) {
        this.codesource = codesource;
        this.permissions = permissions;
        this.classloader = classloader;
        this.principals = principals == null ? new Principal[0] : (Principal[]) principals.clone();
        if (permissions != null) {
            permissions.setReadOnly();
        }
    }

    public final CodeSource getCodeSource() {
        return codesource;
    }

    public final PermissionCollection getPermissions() {
        return permissions;
    }

    public final ClassLoader getClassLoader() {
        return classloader;
    }

    public final Principal[] getPrincipals() {
        return (Principal[]) principals.clone();
    }

    public boolean implies(Permission permission) {
        return permissions == null || permissions.implies(permission);
    }

    public String toString() {
        return "ProtectionDomain  " + codesource + "\n " + classloader + "\n <no principals>\n "
                + (permissions == null ? "<all permissions>" : permissions.toString()) + "\n";
    }
}
