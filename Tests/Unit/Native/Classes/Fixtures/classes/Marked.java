package classes;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

/** An annotation type with elements of several kinds, for the annotation builders. */
@Retention(RetentionPolicy.RUNTIME)
public @interface Marked {
    int number() default 1;

    String label() default "none";

    int[] numbers() default {};
}
