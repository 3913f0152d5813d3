package java.lang.annotation;

/** A class annotation of the annotated type is also reported for the class's subclasses. */
@Documented
@Retention(RetentionPolicy.RUNTIME)
@Target(ElementType.ANNOTATION_TYPE)
public @interface Inherited {
}
