package java.lang.annotation;

/** The program elements the annotated annotation type applies to; every one but a type parameter when absent. */
@Documented
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.ANNOTATION_TYPE)
public @interface Target {
    ElementType[] value();
}
