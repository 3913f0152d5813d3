package java.lang;

/**
 * Tells the compiler not to warn about the named kinds of problem in the annotated
 * element. Only the compiler reads it.
 */
public @interface SuppressWarnings {
    String[] value();
}
