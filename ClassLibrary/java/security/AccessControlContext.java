package java.security;

/** The protection domains of the code on a stack at one moment. */
public final class AccessControlContext {
    private final ProtectionDomain[] context;

    public AccessControlContext(ProtectionDomain[] context) {
        ProtectionDomain[] copy = new ProtectionDomain[context.length];
        System.arraycopy(context, 0, copy, 0, context.length);
        this.context = copy;
    }
}
