package java.lang.reflect;

import java.util.ArrayList;
import java.util.HashMap;

/**
 * Writes the class file of a proxy class: a final subclass of Proxy that implements the
 * interfaces, with a constructor taking the invocation handler and one method for
 * hashCode, equals and toString and for each distinct interface method (name and
 * parameter types). A method boxes its arguments into an Object array (null when it has
 * none), passes them with its record from the static table "m" to Proxy.invokeProxy and
 * unboxes or casts the answer to its return type.
 *
 * The class file has major version 49, so it needs no stack maps.
 */
final class ProxyClassWriter {
    /** The static field of the proxy class that holds the method records. */
    static final String TABLE = "m";

    /** One method of a proxy class: the Method the handler gets and the exceptions it may throw. */
    static final class ProxyMethod {
        final Method method;
        final Class<?>[] exceptions;

        ProxyMethod(Method method, Class<?>[] exceptions) {
            this.method = method;
            this.exceptions = exceptions;
        }
    }

    private static final String PROXY = "java/lang/reflect/Proxy";
    private static final String OBJECT = "java/lang/Object";

    private final Class<?>[] interfaces;
    /** Per proxy method: every declaration it stands for, the first one first. */
    private final ArrayList<ArrayList<Method>> declarations = new ArrayList<ArrayList<Method>>();
    private final ArrayList<ProxyMethod> records = new ArrayList<ProxyMethod>();

    // The constant pool.
    private final HashMap<String, Integer> constants = new HashMap<String, Integer>();
    private final Bytes pool = new Bytes();
    private int poolCount = 1;

    ProxyClassWriter(Class<?>[] interfaces) {
        this.interfaces = interfaces;
        HashMap<String, Integer> bySignature = new HashMap<String, Integer>();
        try {
            add(bySignature, Object.class.getMethod("hashCode"));
            add(bySignature, Object.class.getMethod("equals", Object.class));
            add(bySignature, Object.class.getMethod("toString"));
        } catch (NoSuchMethodException e) {
            throw new InternalError(e.toString());
        }
        int objectMethods = declarations.size();
        for (int i = 0; i < interfaces.length; i++) {
            Method[] methods = interfaces[i].getMethods();
            for (int j = 0; j < methods.length; j++) {
                if (Modifier.isStatic(methods[j].getModifiers())) {
                    continue;
                }
                Integer known = bySignature.get(signature(methods[j]));
                if (known != null && known.intValue() < objectMethods) {
                    continue;  // hashCode, equals and toString stay java.lang.Object's
                }
                add(bySignature, methods[j]);
            }
        }
        for (int i = 0; i < declarations.size(); i++) {
            ArrayList<Method> all = declarations.get(i);
            records.add(new ProxyMethod(all.get(0), exceptions(all)));
        }
    }

    /** The records in the order of the methods' indexes into the table. */
    Object[] methods() {
        return records.toArray();
    }

    byte[] write(String internalName, boolean isPublic) {
        Bytes out = new Bytes();
        int thisClass = classConstant(internalName);
        int superClass = classConstant(PROXY);
        int[] interfaceIndexes = new int[interfaces.length];
        for (int i = 0; i < interfaces.length; i++) {
            interfaceIndexes[i] = classConstant(interfaces[i].getName().replace('.', '/'));
        }
        Bytes members = new Bytes();
        members.u2(1);  // the field
        members.u2(0x000A);  // private static
        members.u2(utf8(TABLE));
        members.u2(utf8("[Ljava/lang/Object;"));
        members.u2(0);
        members.u2(1 + records.size());
        writeConstructor(members);
        for (int i = 0; i < records.size(); i++) {
            writeMethod(members, internalName, i);
        }

        out.u4(0xCAFEBABE);
        out.u2(0);
        out.u2(49);
        out.u2(poolCount);
        out.append(pool);
        out.u2((isPublic ? 0x0001 : 0) | 0x0010 | 0x0020);  // final, super
        out.u2(thisClass);
        out.u2(superClass);
        out.u2(interfaceIndexes.length);
        for (int i = 0; i < interfaceIndexes.length; i++) {
            out.u2(interfaceIndexes[i]);
        }
        out.append(members);
        out.u2(0);  // no class attributes
        return out.toByteArray();
    }

    // ---- The methods.

    private void add(HashMap<String, Integer> bySignature, Method m) {
        String key = signature(m);
        Integer known = bySignature.get(key);
        if (known == null) {
            bySignature.put(key, Integer.valueOf(declarations.size()));
            ArrayList<Method> all = new ArrayList<Method>();
            all.add(m);
            declarations.add(all);
            return;
        }
        ArrayList<Method> all = declarations.get(known.intValue());
        Class<?> kept = returnType(all);
        Class<?> r = m.getReturnType();
        if (!(kept.isAssignableFrom(r) || r.isAssignableFrom(kept)) || kept.isPrimitive() != r.isPrimitive()
                || (kept.isPrimitive() && kept != r)) {
            throw new IllegalArgumentException("methods with same signature " + key
                    + " but incompatible return types: " + kept.getName() + " and " + r.getName());
        }
        all.add(m);
    }

    /** The return type of the proxy method: the one every declaration's type accepts. */
    private static Class<?> returnType(ArrayList<Method> all) {
        Class<?> type = all.get(0).getReturnType();
        for (int i = 1; i < all.size(); i++) {
            Class<?> r = all.get(i).getReturnType();
            if (type.isAssignableFrom(r)) {
                type = r;
            }
        }
        return type;
    }

    private static String signature(Method m) {
        StringBuilder b = new StringBuilder(m.getName()).append('(');
        Class<?>[] parameters = m.getParameterTypes();
        for (int i = 0; i < parameters.length; i++) {
            b.append(descriptor(parameters[i]));
        }
        return b.append(')').toString();
    }

    /**
     * The checked exceptions the handler may throw: those that every declaration's throws
     * clause admits.
     */
    private static Class<?>[] exceptions(ArrayList<Method> all) {
        ArrayList<Class<?>> allowed = new ArrayList<Class<?>>();
        for (int i = 0; i < all.size(); i++) {
            Class<?>[] thrown = all.get(i).getExceptionTypes();
            for (int j = 0; j < thrown.length; j++) {
                if (!allowed.contains(thrown[j]) && admittedByAll(thrown[j], all)) {
                    allowed.add(thrown[j]);
                }
            }
        }
        return allowed.toArray(new Class<?>[allowed.size()]);
    }

    private static boolean admittedByAll(Class<?> e, ArrayList<Method> all) {
        for (int i = 0; i < all.size(); i++) {
            Class<?>[] thrown = all.get(i).getExceptionTypes();
            boolean admitted = false;
            for (int j = 0; j < thrown.length && !admitted; j++) {
                admitted = thrown[j].isAssignableFrom(e);
            }
            if (!admitted) {
                return false;
            }
        }
        return true;
    }

    private void writeConstructor(Bytes members) {
        Bytes code = new Bytes();
        code.u1(0x2A);  // aload_0
        code.u1(0x2B);  // aload_1
        code.u1(0xB7);  // invokespecial
        code.u2(methodConstant(PROXY, "<init>", "(Ljava/lang/reflect/InvocationHandler;)V"));
        code.u1(0xB1);  // return
        members.u2(0x0001);
        members.u2(utf8("<init>"));
        members.u2(utf8("(Ljava/lang/reflect/InvocationHandler;)V"));
        members.u2(1);
        codeAttribute(members, code, 2, 2);
    }

    private void writeMethod(Bytes members, String owner, int index) {
        ArrayList<Method> all = declarations.get(index);
        Method m = all.get(0);
        Class<?>[] parameters = m.getParameterTypes();
        Class<?> result = returnType(all);
        StringBuilder descriptor = new StringBuilder("(");
        for (int i = 0; i < parameters.length; i++) {
            descriptor.append(descriptor(parameters[i]));
        }
        descriptor.append(')').append(descriptor(result));

        Bytes code = new Bytes();
        code.u1(0x2A);  // aload_0
        code.u1(0xB2);  // getstatic
        code.u2(fieldConstant(owner, TABLE, "[Ljava/lang/Object;"));
        pushInt(code, index);
        code.u1(0x32);  // aaload
        int slot = 1;
        if (parameters.length == 0) {
            code.u1(0x01);  // aconst_null
        } else {
            pushInt(code, parameters.length);
            code.u1(0xBD);  // anewarray
            code.u2(classConstant(OBJECT));
            for (int i = 0; i < parameters.length; i++) {
                code.u1(0x59);  // dup
                pushInt(code, i);
                slot += load(code, parameters[i], slot);
                code.u1(0x53);  // aastore
            }
        }
        code.u1(0xB6);  // invokevirtual
        code.u2(methodConstant(PROXY, "invokeProxy", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;"));
        returnAs(code, result);

        members.u2(0x0011);  // public final
        members.u2(utf8(m.getName()));
        members.u2(utf8(descriptor.toString()));
        Class<?>[] thrown = records.get(index).exceptions;
        members.u2(thrown.length > 0 ? 2 : 1);
        codeAttribute(members, code, 8, slot);
        if (thrown.length > 0) {
            members.u2(utf8("Exceptions"));
            members.u4(2 + 2 * thrown.length);
            members.u2(thrown.length);
            for (int i = 0; i < thrown.length; i++) {
                members.u2(classConstant(thrown[i].getName().replace('.', '/')));
            }
        }
    }

    private void codeAttribute(Bytes members, Bytes code, int maxStack, int maxLocals) {
        members.u2(utf8("Code"));
        members.u4(12 + code.size());
        members.u2(maxStack);
        members.u2(maxLocals);
        members.u4(code.size());
        members.append(code);
        members.u2(0);  // no exception table
        members.u2(0);  // no attributes
    }

    private static void pushInt(Bytes code, int value) {
        if (value <= 5) {
            code.u1(0x03 + value);  // iconst_<n>
        } else if (value < 128) {
            code.u1(0x10);  // bipush
            code.u1(value);
        } else {
            code.u1(0x11);  // sipush
            code.u2(value);
        }
    }

    /** Loads the parameter in the slot, boxed; returns the slots it takes. */
    private int load(Bytes code, Class<?> type, int slot) {
        int op;
        int words = 1;
        if (!type.isPrimitive()) {
            op = 0x19;  // aload
        } else if (type == long.class) {
            op = 0x16;  // lload
            words = 2;
        } else if (type == float.class) {
            op = 0x17;  // fload
        } else if (type == double.class) {
            op = 0x18;  // dload
            words = 2;
        } else {
            op = 0x15;  // iload
        }
        code.u1(op);
        code.u1(slot);
        if (type.isPrimitive()) {
            String wrapper = wrapper(type);
            code.u1(0xB8);  // invokestatic
            code.u2(methodConstant(wrapper, "valueOf", "(" + descriptor(type) + ")L" + wrapper + ";"));
        }
        return words;
    }

    private void returnAs(Bytes code, Class<?> type) {
        if (type == void.class) {
            code.u1(0x57);  // pop
            code.u1(0xB1);  // return
            return;
        }
        if (type.isPrimitive()) {
            String wrapper = wrapper(type);
            code.u1(0xC0);  // checkcast
            code.u2(classConstant(wrapper));
            code.u1(0xB6);  // invokevirtual
            code.u2(methodConstant(wrapper, type.getName() + "Value", "()" + descriptor(type)));
            if (type == long.class) {
                code.u1(0xAD);  // lreturn
            } else if (type == float.class) {
                code.u1(0xAE);  // freturn
            } else if (type == double.class) {
                code.u1(0xAF);  // dreturn
            } else {
                code.u1(0xAC);  // ireturn
            }
            return;
        }
        if (type != Object.class) {
            code.u1(0xC0);  // checkcast
            code.u2(classConstant(type.getName().replace('.', '/')));
        }
        code.u1(0xB0);  // areturn
    }

    private static String wrapper(Class<?> type) {
        if (type == int.class) {
            return "java/lang/Integer";
        } else if (type == char.class) {
            return "java/lang/Character";
        }
        String name = type.getName();
        return "java/lang/" + Character.toUpperCase(name.charAt(0)) + name.substring(1);
    }

    static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return type.getName().replace('.', '/');
        }
        if (!type.isPrimitive()) {
            return "L" + type.getName().replace('.', '/') + ";";
        }
        if (type == boolean.class) {
            return "Z";
        } else if (type == long.class) {
            return "J";
        }
        return String.valueOf(Character.toUpperCase(type.getName().charAt(0)));
    }

    // ---- The constant pool.

    private int utf8(String text) {
        String key = "U" + text;
        Integer known = constants.get(key);
        if (known != null) {
            return known.intValue();
        }
        pool.u1(1);
        pool.utf(text);
        return enter(key);
    }

    private int classConstant(String internalName) {
        String key = "C" + internalName;
        Integer known = constants.get(key);
        if (known != null) {
            return known.intValue();
        }
        int name = utf8(internalName);
        pool.u1(7);
        pool.u2(name);
        return enter(key);
    }

    private int nameAndType(String name, String descriptor) {
        String key = "N" + name + " " + descriptor;
        Integer known = constants.get(key);
        if (known != null) {
            return known.intValue();
        }
        int n = utf8(name);
        int d = utf8(descriptor);
        pool.u1(12);
        pool.u2(n);
        pool.u2(d);
        return enter(key);
    }

    private int member(int tag, String owner, String name, String descriptor) {
        String key = tag + owner + "." + name + " " + descriptor;
        Integer known = constants.get(key);
        if (known != null) {
            return known.intValue();
        }
        int c = classConstant(owner);
        int nt = nameAndType(name, descriptor);
        pool.u1(tag);
        pool.u2(c);
        pool.u2(nt);
        return enter(key);
    }

    private int fieldConstant(String owner, String name, String descriptor) {
        return member(9, owner, name, descriptor);
    }

    private int methodConstant(String owner, String name, String descriptor) {
        return member(10, owner, name, descriptor);
    }

    private int enter(String key) {
        int index = poolCount++;
        if (index > 0xFFFF) {
            throw new IllegalArgumentException("proxy class too large");
        }
        constants.put(key, Integer.valueOf(index));
        return index;
    }

    /** A growing array of big-endian bytes. */
    static final class Bytes {
        private byte[] data = new byte[256];
        private int size;

        void u1(int b) {
            if (size == data.length) {
                byte[] grown = new byte[size * 2];
                System.arraycopy(data, 0, grown, 0, size);
                data = grown;
            }
            data[size++] = (byte) b;
        }

        void u2(int v) {
            u1(v >>> 8);
            u1(v);
        }

        void u4(int v) {
            u2(v >>> 16);
            u2(v);
        }

        /** The text in the class file's modified UTF-8, after its length. */
        void utf(String s) {
            int length = 0;
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                length += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            }
            if (length > 0xFFFF) {
                throw new IllegalArgumentException("name too long");
            }
            u2(length);
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                if (c != 0 && c < 0x80) {
                    u1(c);
                } else if (c < 0x800) {
                    u1(0xC0 | (c >> 6));
                    u1(0x80 | (c & 0x3F));
                } else {
                    u1(0xE0 | (c >> 12));
                    u1(0x80 | ((c >> 6) & 0x3F));
                    u1(0x80 | (c & 0x3F));
                }
            }
        }

        void append(Bytes other) {
            for (int i = 0; i < other.size; i++) {
                u1(other.data[i]);
            }
        }

        int size() {
            return size;
        }

        byte[] toByteArray() {
            byte[] copy = new byte[size];
            System.arraycopy(data, 0, copy, 0, size);
            return copy;
        }
    }
}
