package java.lang;

import java.lang.annotation.Documented;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

/** Marks an element that programs should no longer use; compilers warn where it is used. */
@Documented
@Retention(RetentionPolicy.RUNTIME)
public @interface Deprecated {
}
