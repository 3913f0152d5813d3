package java.lang.annotation;

/** Annotations of the annotated type belong to the documented API of the elements they annotate. */
@Documented
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.ANNOTATION_TYPE)
public @interface Documented {
}
