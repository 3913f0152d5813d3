package java.security;

/** The code source and permissions that classes defined together share. */
public class ProtectionDomain {
    private final CodeSource codesource;
    private final PermissionCollection permissions;

    public ProtectionDomain(CodeSource codesource, PermissionCollection permissions) {
        this.codesource = codesource;
        this.permissions = permissions;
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
}
