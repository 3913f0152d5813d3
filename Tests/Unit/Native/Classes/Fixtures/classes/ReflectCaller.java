package classes;

import java.lang.reflect.Constructor;

/** Java code that calls private and public members of Reflected through reflection. */
public class ReflectCaller {
    /** 1 when the private constructor ran, 2 on IllegalAccessException, 3 on anything else. */
    public static int privateConstructor(boolean accessible) {
        try {
            Constructor<Reflected> c = Reflected.class.getDeclaredConstructor(String.class);
            c.setAccessible(accessible);
            c.newInstance("made");
            return 1;
        } catch (IllegalAccessException e) {
            return 2;
        } catch (Exception e) {
            return 3;
        }
    }

    public static int refusedPrivateConstructor() {
        return privateConstructor(false);
    }

    public static int grantedPrivateConstructor() {
        return privateConstructor(true);
    }

    /** The same for the package-private method pkg(), reachable from this package. */
    public static int packageMethod() {
        try {
            Reflected.class.getDeclaredMethod("pkg").invoke(new Reflected());
            return 1;
        } catch (IllegalAccessException e) {
            return 2;
        } catch (Exception e) {
            return 3;
        }
    }
}
