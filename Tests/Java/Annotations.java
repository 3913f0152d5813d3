import java.lang.annotation.Annotation;
import java.lang.annotation.ElementType;
import java.lang.annotation.Inherited;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.util.Arrays;

/** Annotations read at run time: every kind of element, defaults, inheritance, equality. */
public class Annotations {
    enum Level { LOW, MEDIUM, HIGH }

    @Retention(RetentionPolicy.RUNTIME)
    @interface Note {
        String value();
    }

    /** Every kind of element, without defaults, so that toString lists them as written. */
    @Retention(RetentionPolicy.RUNTIME)
    @interface Every {
        byte b();
        short s();
        int i();
        long l();
        char c();
        float f();
        double d();
        boolean z();
        String text();
        Class<?> type();
        Level level();
        Note note();
        int[] ints();
        String[] texts();
        Class<?>[] types();
        Level[] levels();
        Note[] notes();
        char[] chars();
        double[] doubles();
    }

    /** Defaults of every kind. */
    @Retention(RetentionPolicy.RUNTIME)
    @interface Defaults {
        int count() default 3;
        String name() default "unnamed";
        Level level() default Level.MEDIUM;
        Class<?> type() default Object.class;
        long[] longs() default {1L, 2L};
        Note note() default @Note("default note");
        boolean on() default true;
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Inherited
    @interface Heritable {
        int value();
    }

    @Retention(RetentionPolicy.RUNTIME)
    @interface NotHeritable {
        int value();
    }

    /** Kept in the class file only: absent at run time. */
    @Retention(RetentionPolicy.CLASS)
    @interface ClassOnly {
    }

    @Retention(RetentionPolicy.SOURCE)
    @interface SourceOnly {
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Target(ElementType.PARAMETER)
    @interface Param {
        String value();
    }

    @Retention(RetentionPolicy.RUNTIME)
    @interface Simple {
        int a();
        String b();
        int[] c();
        char d();
        byte e();
        double f();
        boolean g();
        short h();
        long i();
        float j();
    }

    @Every(b = -5, s = 300, i = 1 << 20, l = 1L << 40, c = 'q', f = 1.25f, d = -2.5, z = true, text = "tab\there \"quoted\"",
            type = String[].class, level = Level.HIGH, note = @Note("nested"), ints = {3, 1, 4}, texts = {"a", ""},
            types = {int.class, Level.class, void.class}, levels = {Level.LOW, Level.HIGH},
            notes = {@Note("first"), @Note("second")}, chars = {'x', '\n'}, doubles = {0.5, -0.0})
    @Heritable(1)
    @NotHeritable(2)
    @ClassOnly
    @SourceOnly
    static class Base {
        @Note("field")
        @Defaults(name = "given", level = Level.LOW)
        public int annotatedField;

        public int plainField;

        @Note("constructor")
        public Base() {
        }

        public Base(@Param("first") int a, int b, @Param("third") @Note("also") String c) {
        }

        @Note("method")
        @Defaults
        public void annotatedMethod(@Param("only") long x) {
        }

        public void plainMethod() {
        }
    }

    static class Derived extends Base {
    }

    @Heritable(10)
    static class Overriding extends Base {
    }

    @Simple(a = 1, b = "two", c = {3, 4}, d = 'd', e = 5, f = 6.5, g = false, h = 7, i = 8L, j = 9.5f)
    static class First {
    }

    @Simple(a = 1, b = "two", c = {3, 4}, d = 'd', e = 5, f = 6.5, g = false, h = 7, i = 8L, j = 9.5f)
    static class Second {
    }

    @Simple(a = 1, b = "two", c = {3, 5}, d = 'd', e = 5, f = 6.5, g = false, h = 7, i = 8L, j = 9.5f)
    static class Third {
    }

    static String names(Annotation[] annotations) {
        String[] names = new String[annotations.length];
        for (int i = 0; i < annotations.length; i++) {
            names[i] = annotations[i].annotationType().getSimpleName();
        }
        return Arrays.toString(names);
    }

    public static void main(String[] args) throws Exception {
        Every e = Base.class.getAnnotation(Every.class);
        System.out.println("b=" + e.b() + " s=" + e.s() + " i=" + e.i() + " l=" + e.l() + " c=" + e.c());
        System.out.println("f=" + e.f() + " d=" + e.d() + " z=" + e.z() + " text=" + e.text());
        System.out.println("type=" + e.type().getName() + " level=" + e.level() + " note=" + e.note().value());
        System.out.println("ints=" + Arrays.toString(e.ints()) + " texts=" + Arrays.toString(e.texts()));
        System.out.print("types=");
        for (Class<?> c : e.types()) System.out.print(c.getName() + " ");
        System.out.println();
        System.out.println("levels=" + Arrays.toString(e.levels()) + " notes=" + e.notes()[0].value() + ","
                + e.notes()[1].value());
        System.out.println("chars=" + (int) e.chars()[0] + "," + (int) e.chars()[1] + " doubles="
                + Arrays.toString(e.doubles()));
        System.out.println("toString: " + e);
        e.ints()[0] = 99;
        System.out.println("arrays are copies: " + e.ints()[0]);
        System.out.println("annotationType: " + e.annotationType().getName());
        System.out.println("nested is a Note: " + (e.note() instanceof Note) + " " + e.note());

        System.out.println("Base declared: " + names(Base.class.getDeclaredAnnotations()));
        System.out.println("Base all: " + names(Base.class.getAnnotations()));
        System.out.println("Derived declared: " + names(Derived.class.getDeclaredAnnotations()));
        System.out.println("Derived all: " + names(Derived.class.getAnnotations()));
        System.out.println("Derived Heritable: " + Derived.class.getAnnotation(Heritable.class).value()
                + " NotHeritable: " + Derived.class.getAnnotation(NotHeritable.class));
        System.out.println("Overriding all: " + names(Overriding.class.getAnnotations()) + " Heritable "
                + Overriding.class.getAnnotation(Heritable.class).value());
        System.out.println("present: " + Base.class.isAnnotationPresent(Heritable.class) + " "
                + Derived.class.isAnnotationPresent(Heritable.class) + " "
                + Derived.class.isAnnotationPresent(NotHeritable.class) + " "
                + Base.class.isAnnotationPresent(ClassOnly.class) + " " + Base.class.isAnnotationPresent(SourceOnly.class));
        System.out.println("unannotated: " + names(Level.class.getAnnotations()) + " "
                + Annotations.class.getAnnotation(Note.class));
        System.out.println("retention of Heritable: " + Heritable.class.getAnnotation(Retention.class).value()
                + " inherited marker: " + Heritable.class.isAnnotationPresent(Inherited.class));

        Field f = Base.class.getField("annotatedField");
        System.out.println("field: " + names(f.getDeclaredAnnotations()) + " " + f.getAnnotation(Note.class).value());
        Defaults fd = f.getAnnotation(Defaults.class);
        System.out.println("field defaults: " + fd.count() + " " + fd.name() + " " + fd.level() + " " + fd.type().getName()
                + " " + Arrays.toString(fd.longs()) + " " + fd.note().value() + " " + fd.on());
        System.out.println("plain field: " + names(Base.class.getField("plainField").getAnnotations()) + " "
                + Base.class.getField("plainField").isAnnotationPresent(Note.class));

        Method m = Base.class.getMethod("annotatedMethod", long.class);
        System.out.println("method: " + names(m.getAnnotations()) + " " + m.getAnnotation(Note.class).value());
        Defaults md = m.getAnnotation(Defaults.class);
        System.out.println("method defaults: " + md.count() + " " + md.name() + " " + md.level());
        Annotation[][] mp = m.getParameterAnnotations();
        System.out.println("method parameters: " + mp.length + " " + names(mp[0]) + " " + ((Param) mp[0][0]).value());
        Method plain = Base.class.getMethod("plainMethod");
        System.out.println("plain method: " + names(plain.getAnnotations()) + " parameters "
                + plain.getParameterAnnotations().length);

        Constructor<Base> k = Base.class.getConstructor();
        System.out.println("constructor: " + names(k.getAnnotations()) + " " + k.getAnnotation(Note.class).value());
        Constructor<Base> k3 = Base.class.getConstructor(int.class, int.class, String.class);
        Annotation[][] kp = k3.getParameterAnnotations();
        System.out.println("constructor parameters: " + kp.length);
        for (int i = 0; i < kp.length; i++) System.out.println("  " + i + ": " + names(kp[i]));
        System.out.println("  third: " + ((Param) kp[2][0]).value() + " " + ((Note) kp[2][1]).value());

        Method[] elements = Defaults.class.getDeclaredMethods();
        Arrays.sort(elements, new java.util.Comparator<Method>() {
            public int compare(Method a, Method b) {
                return a.getName().compareTo(b.getName());
            }
        });
        for (Method dm : elements) {
            Object v = dm.getDefaultValue();
            String shown = v instanceof long[] ? Arrays.toString((long[]) v)
                    : v instanceof Class ? ((Class<?>) v).getName() : v instanceof Note ? ((Note) v).value() : String.valueOf(v);
            System.out.println("default " + dm.getName() + " = " + shown);
        }
        System.out.println("no default: " + Every.class.getMethod("i").getDefaultValue() + " "
                + Base.class.getMethod("plainMethod").getDefaultValue());

        Simple s1 = First.class.getAnnotation(Simple.class);
        Simple s2 = Second.class.getAnnotation(Simple.class);
        Simple s3 = Third.class.getAnnotation(Simple.class);
        System.out.println("equal: " + s1.equals(s2) + " " + s2.equals(s1) + " " + s1.equals(s3) + " " + s1.equals(null)
                + " " + s1.equals("text") + " same hash " + (s1.hashCode() == s2.hashCode()));
        System.out.println("hashCode: " + s1.hashCode() + " " + s3.hashCode());
        System.out.println("toString: " + s1);
        System.out.println("Note hash: " + e.note().hashCode() + " " + e.note().equals(e.notes()[0]) + " "
                + Base.class.getAnnotation(Every.class).note().equals(e.note()));
        Note proxyNote = (Note) java.lang.reflect.Proxy.newProxyInstance(Note.class.getClassLoader(),
                new Class<?>[] {Note.class}, new java.lang.reflect.InvocationHandler() {
                    public Object invoke(Object p, Method method, Object[] a) {
                        if (method.getName().equals("value")) return "nested";
                        if (method.getName().equals("annotationType")) return Note.class;
                        return null;
                    }
                });
        System.out.println("equals a hand-made Note: " + e.note().equals(proxyNote));
    }
}
