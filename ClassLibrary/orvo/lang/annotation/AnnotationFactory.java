package orvo.lang.annotation;

import java.lang.annotation.Annotation;
import java.lang.annotation.AnnotationTypeMismatchException;
import java.lang.annotation.IncompleteAnnotationException;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.Arrays;

/**
 * Makes the annotation objects that reflection hands out: a proxy of the annotation type
 * whose handler answers the elements, annotationType, equals, hashCode and toString.
 *
 * The virtual machine gives the elements the class file names; every other element takes
 * its default. An element whose value could not be made keeps the exception the virtual
 * machine met, and reading it throws the exception the API names for that case.
 */
public final class AnnotationFactory implements InvocationHandler {
    /** An element with neither a value nor a default. */
    private static final Object MISSING = new Object();

    private final Class<? extends Annotation> type;
    /** The elements in the order toString lists them: those with defaults first. */
    private final Method[] elements;
    private final Object[] values;

    private AnnotationFactory(Class<? extends Annotation> type, Method[] elements, Object[] values) {
        this.type = type;
        this.elements = elements;
        this.values = values;
    }

    /** The annotation of the type with the members given (null for none). */
    static Annotation createAnnotation(Class<? extends Annotation> type, AnnotationMember[] members) {
        Method[] declared = type.getDeclaredMethods();
        ArrayList<Method> order = new ArrayList<Method>();
        ArrayList<Object> values = new ArrayList<Object>();
        for (int pass = 0; pass < 2; pass++) {
            for (int i = 0; i < declared.length; i++) {
                Method m = declared[i];
                if (m.getParameterTypes().length != 0 || java.lang.reflect.Modifier.isStatic(m.getModifiers())) {
                    continue;
                }
                Object dflt = m.getDefaultValue();
                if ((dflt != null) != (pass == 0)) {
                    continue;
                }
                AnnotationMember given = find(members, m.getName());
                Object value = given != null ? checked(m, given.value) : dflt != null ? dflt : MISSING;
                order.add(m);
                values.add(value);
            }
        }
        AnnotationFactory handler = new AnnotationFactory(type, order.toArray(new Method[order.size()]),
                values.toArray());
        return (Annotation) Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, handler);
    }

    private static AnnotationMember find(AnnotationMember[] members, String name) {
        if (members != null) {
            for (int i = 0; i < members.length; i++) {
                if (members[i] != null && members[i].name.equals(name)) {
                    return members[i];
                }
            }
        }
        return null;
    }

    /** The value, or a failure when it does not have the element's type. */
    private static Object checked(Method element, Object value) {
        if (value == null || value instanceof Throwable) {
            return value;
        }
        Class<?> wanted = wrapper(element.getReturnType());
        if (wanted.isInstance(value)) {
            return value;
        }
        return new AnnotationTypeMismatchException(element, value.getClass().getName());
    }

    private static Class<?> wrapper(Class<?> type) {
        if (!type.isPrimitive()) {
            return type;
        }
        if (type == int.class) {
            return Integer.class;
        } else if (type == long.class) {
            return Long.class;
        } else if (type == boolean.class) {
            return Boolean.class;
        } else if (type == byte.class) {
            return Byte.class;
        } else if (type == char.class) {
            return Character.class;
        } else if (type == short.class) {
            return Short.class;
        } else if (type == float.class) {
            return Float.class;
        }
        return Double.class;
    }

    public Object invoke(Object proxy, Method method, Object[] args) {
        String name = method.getName();
        int arguments = args == null ? 0 : args.length;
        if (arguments == 1 && name.equals("equals") && method.getParameterTypes()[0] == Object.class) {
            return Boolean.valueOf(sameAs(args[0]));
        }
        if (arguments == 0) {
            if (name.equals("hashCode")) {
                return Integer.valueOf(hash());
            } else if (name.equals("toString")) {
                return text();
            } else if (name.equals("annotationType")) {
                return type;
            }
            for (int i = 0; i < elements.length; i++) {
                if (elements[i].getName().equals(name)) {
                    return read(i);
                }
            }
        }
        throw new AssertionError("no annotation element " + name);
    }

    /** The element's value (arrays copied), or the exception it keeps. */
    private Object read(int i) {
        Object value = values[i];
        if (value == MISSING) {
            throw new IncompleteAnnotationException(type, elements[i].getName());
        }
        if (value instanceof Throwable) {
            throw failure(elements[i], (Throwable) value);
        }
        return copyOf(value);
    }

    /** What reading an element whose value failed throws. */
    private static RuntimeException failure(Method element, Throwable t) {
        if (t instanceof TypeNotFoundException) {
            String descriptor = t.getMessage();
            String name = descriptor;
            if (name != null && name.startsWith("L") && name.endsWith(";")) {
                name = name.substring(1, name.length() - 1);
            }
            return new TypeNotPresentException(name == null ? null : name.replace('/', '.'), t);
        }
        if (t instanceof RuntimeException && !(t instanceof ArrayStoreException)) {
            return (RuntimeException) t;
        }
        AnnotationTypeMismatchException mismatch = new AnnotationTypeMismatchException(element, t.toString());
        mismatch.initCause(t);
        return mismatch;
    }

    private static Object copyOf(Object value) {
        if (!value.getClass().isArray()) {
            return value;
        }
        int length = java.lang.reflect.Array.getLength(value);
        Object copy = java.lang.reflect.Array.newInstance(value.getClass().getComponentType(), length);
        System.arraycopy(value, 0, copy, 0, length);
        return copy;
    }

    // ---- equals, hashCode and toString as the Annotation interface defines them.

    private boolean sameAs(Object other) {
        if (other == null || !type.isInstance(other)) {
            return false;
        }
        AnnotationFactory mine = handlerOf(other);
        for (int i = 0; i < elements.length; i++) {
            Object theirs;
            if (mine != null) {
                theirs = mine.values[mine.indexOf(elements[i].getName())];
            } else {
                try {
                    elements[i].setAccessible(true);
                    theirs = elements[i].invoke(other);
                } catch (Exception e) {
                    return false;
                }
            }
            if (!valueEquals(values[i], theirs)) {
                return false;
            }
        }
        return true;
    }

    private static AnnotationFactory handlerOf(Object o) {
        if (Proxy.isProxyClass(o.getClass())) {
            InvocationHandler h = Proxy.getInvocationHandler(o);
            if (h instanceof AnnotationFactory) {
                return (AnnotationFactory) h;
            }
        }
        return null;
    }

    private int indexOf(String name) {
        for (int i = 0; i < elements.length; i++) {
            if (elements[i].getName().equals(name)) {
                return i;
            }
        }
        return -1;
    }

    private static boolean valueEquals(Object a, Object b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a == MISSING || b == MISSING) {
            return false;
        }
        if (a instanceof Object[] && b instanceof Object[]) {
            return Arrays.equals((Object[]) a, (Object[]) b);
        } else if (a instanceof int[] && b instanceof int[]) {
            return Arrays.equals((int[]) a, (int[]) b);
        } else if (a instanceof long[] && b instanceof long[]) {
            return Arrays.equals((long[]) a, (long[]) b);
        } else if (a instanceof short[] && b instanceof short[]) {
            return Arrays.equals((short[]) a, (short[]) b);
        } else if (a instanceof byte[] && b instanceof byte[]) {
            return Arrays.equals((byte[]) a, (byte[]) b);
        } else if (a instanceof char[] && b instanceof char[]) {
            return Arrays.equals((char[]) a, (char[]) b);
        } else if (a instanceof boolean[] && b instanceof boolean[]) {
            return Arrays.equals((boolean[]) a, (boolean[]) b);
        } else if (a instanceof float[] && b instanceof float[]) {
            return Arrays.equals((float[]) a, (float[]) b);
        } else if (a instanceof double[] && b instanceof double[]) {
            return Arrays.equals((double[]) a, (double[]) b);
        }
        return a.equals(b);
    }

    /** The sum over the elements of (127 × the name's hash) XOR the value's hash. */
    private int hash() {
        int h = 0;
        for (int i = 0; i < elements.length; i++) {
            h += (127 * elements[i].getName().hashCode()) ^ valueHash(values[i]);
        }
        return h;
    }

    private static int valueHash(Object v) {
        if (v == null || v == MISSING) {
            return 0;
        }
        if (v instanceof Object[]) {
            return Arrays.hashCode((Object[]) v);
        } else if (v instanceof int[]) {
            return Arrays.hashCode((int[]) v);
        } else if (v instanceof long[]) {
            return Arrays.hashCode((long[]) v);
        } else if (v instanceof short[]) {
            return Arrays.hashCode((short[]) v);
        } else if (v instanceof byte[]) {
            return Arrays.hashCode((byte[]) v);
        } else if (v instanceof char[]) {
            return Arrays.hashCode((char[]) v);
        } else if (v instanceof boolean[]) {
            return Arrays.hashCode((boolean[]) v);
        } else if (v instanceof float[]) {
            return Arrays.hashCode((float[]) v);
        } else if (v instanceof double[]) {
            return Arrays.hashCode((double[]) v);
        }
        return v.hashCode();
    }

    /** "@type(name=value, ...)", values as source code writes them; a lone "value" goes unnamed. */
    private String text() {
        StringBuilder b = new StringBuilder("@").append(type.getName()).append('(');
        boolean onlyValue = elements.length == 1 && elements[0].getName().equals("value");
        for (int i = 0; i < elements.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            if (!onlyValue) {
                b.append(elements[i].getName()).append('=');
            }
            appendValue(b, values[i]);
        }
        return b.append(')').toString();
    }

    private static void appendValue(StringBuilder b, Object v) {
        if (v == null || v == MISSING) {
            b.append("null");
        } else if (v.getClass().isArray()) {
            b.append('{');
            int length = java.lang.reflect.Array.getLength(v);
            for (int i = 0; i < length; i++) {
                if (i > 0) {
                    b.append(", ");
                }
                appendValue(b, java.lang.reflect.Array.get(v, i));
            }
            b.append('}');
        } else if (v instanceof String) {
            b.append('"');
            String s = (String) v;
            for (int i = 0; i < s.length(); i++) {
                appendQuoted(b, s.charAt(i));
            }
            b.append('"');
        } else if (v instanceof Character) {
            b.append('\'');
            appendQuoted(b, ((Character) v).charValue());
            b.append('\'');
        } else if (v instanceof Class) {
            b.append(sourceName((Class<?>) v)).append(".class");
        } else if (v instanceof Enum) {
            b.append(((Enum<?>) v).name());
        } else if (v instanceof Byte) {
            String hex = Integer.toHexString(((Byte) v).byteValue() & 0xFF);
            b.append("(byte)0x").append(hex.length() == 1 ? "0" : "").append(hex);
        } else if (v instanceof Long) {
            b.append(v).append('L');
        } else if (v instanceof Float) {
            float f = ((Float) v).floatValue();
            b.append(Float.isNaN(f) ? "0.0f/0.0f" : Float.isInfinite(f) ? (f > 0 ? "1.0f/0.0f" : "-1.0f/0.0f")
                    : v + "f");
        } else if (v instanceof Double) {
            double d = ((Double) v).doubleValue();
            b.append(Double.isNaN(d) ? "0.0/0.0" : Double.isInfinite(d) ? (d > 0 ? "1.0/0.0" : "-1.0/0.0")
                    : v.toString());
        } else if (v instanceof Throwable) {
            b.append("<error>");
        } else {
            b.append(v);
        }
    }

    /** A class as source code writes it in a class literal: arrays with "[]". */
    private static String sourceName(Class<?> c) {
        int dimensions = 0;
        while (c.isArray()) {
            dimensions++;
            c = c.getComponentType();
        }
        StringBuilder b = new StringBuilder(c.getName());
        for (int i = 0; i < dimensions; i++) {
            b.append("[]");
        }
        return b.toString();
    }

    /** One character as a Java literal writes it: escapes for the special ones, \\uXXXX beyond printable ASCII. */
    private static void appendQuoted(StringBuilder b, char c) {
        switch (c) {
            case '\b':
                b.append("\\b");
                return;
            case '\f':
                b.append("\\f");
                return;
            case '\n':
                b.append("\\n");
                return;
            case '\r':
                b.append("\\r");
                return;
            case '\t':
                b.append("\\t");
                return;
            case '\'':
                b.append("\\'");
                return;
            case '"':
                b.append("\\\"");
                return;
            case '\\':
                b.append("\\\\");
                return;
            default:
                if (c >= 0x20 && c < 0x7F) {
                    b.append(c);
                } else {
                    String hex = Integer.toHexString(c);
                    b.append("\\u");
                    for (int i = hex.length(); i < 4; i++) {
                        b.append('0');
                    }
                    b.append(hex);
                }
        }
    }
}
