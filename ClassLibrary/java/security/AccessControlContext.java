package java.security;

/** The protection domains of the code on a stack at one moment, and the check against them. */
public final class AccessControlContext {
    private final ProtectionDomain[] context;
    private final DomainCombiner combiner;

    public AccessControlContext(ProtectionDomain[] context) {
        this.context = withoutNulls(context);
        this.combiner = null;
    }

    /** The domains of the context as the combiner combines them with none of the current stack. */
    public AccessControlContext(AccessControlContext acc, DomainCombiner combiner) {
        ProtectionDomain[] domains = acc.context;
        if (combiner != null) {
            domains = combiner.combine(new ProtectionDomain[0], domains);
        }
        this.context = withoutNulls(domains == null ? new ProtectionDomain[0] : domains);
        this.combiner = combiner;
    }

    private static ProtectionDomain[] withoutNulls(ProtectionDomain[] domains) {
        java.util.ArrayList<ProtectionDomain> kept = new java.util.ArrayList<ProtectionDomain>();
        for (int i = 0; i < domains.length; i++) {
            if (domains[i] != null && !kept.contains(domains[i])) {
                kept.add(domains[i]);
            }
        }
        return kept.toArray(new ProtectionDomain[kept.size()]);
    }

    ProtectionDomain[] domains() {
        return (ProtectionDomain[]) context.clone();
    }

    public DomainCombiner getDomainCombiner() {
        return combiner;
    }

    /** AccessControlException unless every domain implies the permission. */
    public void checkPermission(Permission perm) throws AccessControlException {
        if (perm == null) {
            throw new NullPointerException("permission can't be null");
        }
        for (int i = 0; i < context.length; i++) {
            if (!context[i].implies(perm)) {
                throw new AccessControlException("access denied " + perm, perm);
            }
        }
    }

    /** Equal when both hold the same domains. */
    public boolean equals(Object obj) {
        if (!(obj instanceof AccessControlContext)) {
            return false;
        }
        ProtectionDomain[] other = ((AccessControlContext) obj).context;
        if (other.length != context.length) {
            return false;
        }
        java.util.List<ProtectionDomain> mine = java.util.Arrays.asList(context);
        for (int i = 0; i < other.length; i++) {
            if (!mine.contains(other[i])) {
                return false;
            }
        }
        return true;
    }

    public int hashCode() {
        int h = 0;
        for (int i = 0; i < context.length; i++) {
            h ^= context[i].hashCode();
        }
        return h;
    }
}
