package corpus;

import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;

// Annotation types with every kind of element value, defaults included.
public class Marks {
    public enum Level { LOW, HIGH }

    @Retention(RetentionPolicy.RUNTIME)
    public @interface Inner {
        String name() default "inner";
        int[] numbers() default {};
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Target({ElementType.TYPE, ElementType.FIELD, ElementType.METHOD, ElementType.PARAMETER, ElementType.CONSTRUCTOR})
    public @interface Everything {
        byte b() default -1;
        char c() default 'x';
        short s() default 300;
        int i() default -70000;
        long j() default 1L << 40;
        float f() default 1.5f;
        double d() default -2.25;
        boolean z() default true;
        String str() default "text";
        Class<?> cls() default String.class;
        Level level() default Level.HIGH;
        Inner inner() default @Inner(name = "nested", numbers = {1, 2, 3});
        String[] strings() default {"a", "b"};
    }

    // Kept in the class file but invisible at run time.
    @Retention(RetentionPolicy.CLASS)
    public @interface Quiet {
        int value();
    }
}
