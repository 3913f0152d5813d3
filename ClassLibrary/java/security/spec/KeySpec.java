package java.security.spec;

/** A marker for the specification of a key's material. */
public interface KeySpec {
}
