import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

/**
 * Reflective access as the calling class sees it: member objects are fresh for every
 * caller, so one caller's setAccessible reaches no other; private members are open to
 * their own class and refused to others; a field write checks the value's type and a
 * final field.
 */
public class ReflectionAccess {
    static String outcome(Throwable t) {
        return t.getClass().getName();
    }

    public static void main(String[] args) throws Exception {
        System.out.println("-- fresh member objects");
        Field[] first = Secret.class.getDeclaredFields();
        Field[] second = Secret.class.getDeclaredFields();
        System.out.println("arrays distinct " + (first != second) + ", members distinct " + (first[0] != second[0])
                + ", equal " + first[0].equals(second[0]));
        first[0].setAccessible(true);
        System.out.println("accessible: this one " + first[0].isAccessible() + ", the other " + second[0].isAccessible()
                + ", a new one " + Secret.class.getDeclaredField("hidden").isAccessible());
        Secret secret = new Secret();
        System.out.println("read through the accessible one: " + first[0].get(secret));
        try {
            second[0].get(secret);
            System.out.println("read through the other: allowed");
        } catch (IllegalAccessException e) {
            System.out.println("read through the other: IllegalAccessException");
        }
        Method[] methods = Secret.class.getDeclaredMethods();
        Method m = null;
        for (Method each : methods) {
            if (each.getName().equals("whisper")) {
                m = each;
            }
        }
        m.setAccessible(true);
        System.out.println("method made accessible elsewhere stays closed here: "
                + !Secret.class.getDeclaredMethod("whisper").isAccessible());
        Constructor<?>[] ctors = Secret.class.getDeclaredConstructors();
        System.out.println("constructors distinct " + (ctors[0] != Secret.class.getDeclaredConstructors()[0]));

        System.out.println("-- the calling class decides");
        System.out.println("Secret reads its own private field: " + Secret.readOwn(new Secret()));
        System.out.println("Secret calls its own private method: " + Secret.callOwn(new Secret()));
        try {
            Secret.class.getDeclaredMethod("whisper").invoke(new Secret());
            System.out.println("another class calls it: allowed");
        } catch (IllegalAccessException e) {
            System.out.println("another class calls it: IllegalAccessException");
        }
        try {
            Secret.class.getDeclaredConstructor(String.class).newInstance("x");
            System.out.println("another class uses the private constructor: allowed");
        } catch (IllegalAccessException e) {
            System.out.println("another class uses the private constructor: IllegalAccessException");
        }
        System.out.println("Secret uses its own private constructor: " + Secret.make());

        System.out.println("-- writes");
        Holder h = new Holder();
        Field text = Holder.class.getDeclaredField("text");
        Field number = Holder.class.getDeclaredField("number");
        Field fixed = Holder.class.getDeclaredField("fixed");
        Field any = Holder.class.getDeclaredField("any");
        Object[][] writes = {{text, "ok"}, {text, Integer.valueOf(1)}, {text, null}, {number, Short.valueOf((short) 4)},
            {number, Long.valueOf(4)}, {number, "4"}, {number, null}, {any, Integer.valueOf(9)}, {fixed, "changed"}};
        for (Object[] w : writes) {
            Field f = (Field) w[0];
            try {
                f.set(h, w[1]);
                System.out.println(f.getName() + " <- " + w[1] + ": " + f.get(h));
            } catch (Exception e) {
                System.out.println(f.getName() + " <- " + w[1] + ": " + outcome(e) + ", still " + f.get(h));
            }
        }
        fixed.setAccessible(true);
        fixed.set(h, "changed");
        System.out.println("fixed after setAccessible: " + h.fixedValue());
        try {
            text.set("not a holder", "x");
        } catch (IllegalArgumentException e) {
            System.out.println("write into another class's object: IllegalArgumentException");
        }
    }

}

class Secret {
    private int hidden = 42;

    Secret() {
    }

    private Secret(String s) {
        hidden = s.length();
    }

    private String whisper() {
        return "psst";
    }

    static int readOwn(Secret s) throws Exception {
        return Secret.class.getDeclaredField("hidden").getInt(s);
    }

    static String callOwn(Secret s) throws Exception {
        return (String) Secret.class.getDeclaredMethod("whisper").invoke(s);
    }

    static int make() throws Exception {
        return ((Secret) Secret.class.getDeclaredConstructor(String.class).newInstance("four")).hidden;
    }
}

class Holder {
    String text = "start";
    long number = 1;
    Object any;
    final String fixed;

    Holder() {
        fixed = "initial";
    }

    String fixedValue() {
        return fixed;
    }
}
