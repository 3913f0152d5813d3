package java.lang.annotation;

/** The kinds of program element an annotation type may be applied to (see Target). */
public enum ElementType {
    TYPE, FIELD, METHOD, PARAMETER, CONSTRUCTOR, LOCAL_VARIABLE, ANNOTATION_TYPE, PACKAGE
}
