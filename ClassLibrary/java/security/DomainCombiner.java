package java.security;

/** Combines the domains of the current stack with those of an inherited context. */
public interface DomainCombiner {
    ProtectionDomain[] combine(ProtectionDomain[] currentDomains, ProtectionDomain[] assignedDomains);
}
