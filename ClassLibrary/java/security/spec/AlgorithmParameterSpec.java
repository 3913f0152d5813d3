package java.security.spec;

/** A marker for the parameters of a cryptographic algorithm. */
public interface AlgorithmParameterSpec {
}
