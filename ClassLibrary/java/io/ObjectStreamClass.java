package java.io;

import java.lang.ref.SoftReference;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.WeakHashMap;

/**
 * The description of a class in a serialization stream: its name, serial version UID,
 * flags and serializable fields, with its serializable superclass's description. A
 * description of a local class also holds the reflective handles the streams use: the
 * fields, the private writeObject, readObject and readObjectNoData methods, writeReplace
 * and readResolve, and the class whose no-argument constructor makes new instances.
 */
public class ObjectStreamClass implements Serializable {
    public static final ObjectStreamField[] NO_FIELDS = new ObjectStreamField[0];

    // Held softly: a description refers to its class, and a strong value would keep the
    // class and its loader alive for as long as the table lives.
    private static final WeakHashMap<Class<?>, SoftReference<ObjectStreamClass>> CACHE =
            new WeakHashMap<Class<?>, SoftReference<ObjectStreamClass>>();

    private Class<?> cl;
    private String name;
    private Long suid;
    private boolean serializable;
    private boolean externalizable;
    private boolean isEnum;
    private boolean hasWriteObjectData;
    private boolean hasBlockExternalData = true;
    private ObjectStreamField[] fields = NO_FIELDS;
    private ObjectStreamClass superDesc;

    // Of local classes only.
    private transient Field[] reflectFields;
    private transient Method writeObjectMethod;
    private transient Method readObjectMethod;
    private transient Method readObjectNoDataMethod;
    private transient Method writeReplaceMethod;
    private transient Method readResolveMethod;
    private transient Class<?> initClass;
    private transient String invalidReason;
    // Of stream descriptions: the local description they were matched with.
    private transient ObjectStreamClass localDesc;

    ObjectStreamClass() {
    }

    public static ObjectStreamClass lookup(Class<?> cl) {
        if (!Serializable.class.isAssignableFrom(cl)) {
            return null;
        }
        return lookupAny(cl);
    }

    public static ObjectStreamClass lookupAny(Class<?> cl) {
        synchronized (CACHE) {
            SoftReference<ObjectStreamClass> ref = CACHE.get(cl);
            ObjectStreamClass d = ref == null ? null : ref.get();
            if (d == null) {
                d = new ObjectStreamClass(cl);
                CACHE.put(cl, new SoftReference<ObjectStreamClass>(d));
            }
            return d;
        }
    }

    private ObjectStreamClass(final Class<?> cl) {
        this.cl = cl;
        name = cl.getName();
        isEnum = Enum.class.isAssignableFrom(cl);
        serializable = Serializable.class.isAssignableFrom(cl);
        externalizable = Externalizable.class.isAssignableFrom(cl);
        Class<?> superCl = cl.getSuperclass();
        superDesc = superCl != null && Serializable.class.isAssignableFrom(superCl) ? lookup(superCl) : null;
        localDesc = this;
        if (!serializable) {
            return;
        }
        if (isEnum) {
            suid = Long.valueOf(0);
            return;
        }
        if (cl.isArray()) {
            return;
        }
        suid = declaredSUID(cl);
        if (externalizable) {
            initClass = cl;
        } else {
            // A String is written as its text, never by fields.
            fields = cl == String.class ? NO_FIELDS : localFields(cl);
            writeObjectMethod = privateMethod(cl, "writeObject", ObjectOutputStream.class);
            readObjectMethod = privateMethod(cl, "readObject", ObjectInputStream.class);
            readObjectNoDataMethod = privateMethod(cl, "readObjectNoData");
            hasWriteObjectData = writeObjectMethod != null;
            initClass = cl;
            while (initClass != null && Serializable.class.isAssignableFrom(initClass)) {
                initClass = initClass.getSuperclass();
            }
        }
        writeReplaceMethod = inheritableMethod(cl, "writeReplace");
        readResolveMethod = inheritableMethod(cl, "readResolve");
        reflectFields = new Field[fields.length];
        for (int i = 0; i < fields.length; i++) {
            try {
                Field f = cl.getDeclaredField(fields[i].getName());
                if (f.getType() == fields[i].getType() && !Modifier.isStatic(f.getModifiers())) {
                    f.setAccessible(true);
                    reflectFields[i] = f;
                }
            } catch (NoSuchFieldException e) {
                // A persistent field without a class field: written as its default value.
            }
        }
    }

    // A description read from a stream; resolved against the local class, if any.
    static ObjectStreamClass fromStream(String name, long suid, byte flags, ObjectStreamField[] fields) {
        ObjectStreamClass d = new ObjectStreamClass();
        d.name = name;
        d.suid = Long.valueOf(suid);
        d.externalizable = (flags & ObjectStreamConstants.SC_EXTERNALIZABLE) != 0;
        d.serializable = d.externalizable || (flags & ObjectStreamConstants.SC_SERIALIZABLE) != 0;
        d.isEnum = (flags & ObjectStreamConstants.SC_ENUM) != 0;
        d.hasWriteObjectData = (flags & ObjectStreamConstants.SC_WRITE_METHOD) != 0;
        d.hasBlockExternalData = (flags & ObjectStreamConstants.SC_BLOCK_DATA) != 0;
        d.fields = fields;
        return d;
    }

    private static Long declaredSUID(Class<?> cl) {
        try {
            Field f = cl.getDeclaredField("serialVersionUID");
            int mods = f.getModifiers();
            if (Modifier.isStatic(mods) && Modifier.isFinal(mods) && f.getType() == Long.TYPE) {
                f.setAccessible(true);
                return Long.valueOf(f.getLong(null));
            }
        } catch (NoSuchFieldException e) {
            // No declared UID: the default is computed when asked for.
        } catch (IllegalAccessException e) {
            // Accessible after setAccessible; cannot happen.
        }
        return null;
    }

    private static ObjectStreamField[] localFields(Class<?> cl) {
        ObjectStreamField[] list = null;
        try {
            Field f = cl.getDeclaredField("serialPersistentFields");
            int mods = f.getModifiers();
            int want = Modifier.PRIVATE | Modifier.STATIC | Modifier.FINAL;
            if ((mods & want) == want && f.getType() == ObjectStreamField[].class) {
                f.setAccessible(true);
                ObjectStreamField[] declared = (ObjectStreamField[]) f.get(null);
                if (declared != null) {
                    list = new ObjectStreamField[declared.length];
                    for (int i = 0; i < declared.length; i++) {
                        ObjectStreamField d = declared[i];
                        list[i] = new ObjectStreamField(d.getName(), d.getType(), d.isUnshared());
                    }
                }
            }
        } catch (NoSuchFieldException e) {
            // No declared list: the class's own instance fields.
        } catch (IllegalAccessException e) {
            // Accessible after setAccessible; cannot happen.
        }
        if (list == null) {
            ArrayList<ObjectStreamField> all = new ArrayList<ObjectStreamField>();
            Field[] declared = cl.getDeclaredFields();
            for (int i = 0; i < declared.length; i++) {
                int mods = declared[i].getModifiers();
                if ((mods & (Modifier.STATIC | Modifier.TRANSIENT)) == 0) {
                    all.add(new ObjectStreamField(declared[i].getName(), declared[i].getType()));
                }
            }
            list = all.toArray(new ObjectStreamField[all.size()]);
        }
        Arrays.sort(list);
        return list;
    }

    private static Method privateMethod(Class<?> cl, String name, Class<?>... params) {
        try {
            Method m = cl.getDeclaredMethod(name, params);
            int mods = m.getModifiers();
            if (m.getReturnType() == Void.TYPE && (mods & Modifier.STATIC) == 0 && (mods & Modifier.PRIVATE) != 0) {
                m.setAccessible(true);
                return m;
            }
        } catch (NoSuchMethodException e) {
            // Not declared.
        }
        return null;
    }

    // writeReplace and readResolve: found in the class or a superclass; a private one only
    // in the class itself and a package-access one only in the same package.
    private static Method inheritableMethod(Class<?> cl, String name) {
        for (Class<?> c = cl; c != null; c = c.getSuperclass()) {
            try {
                Method m = c.getDeclaredMethod(name);
                int mods = m.getModifiers();
                if (m.getReturnType() != Object.class || (mods & (Modifier.STATIC | Modifier.ABSTRACT)) != 0) {
                    return null;
                }
                if ((mods & (Modifier.PUBLIC | Modifier.PROTECTED)) != 0) {
                    // usable
                } else if ((mods & Modifier.PRIVATE) != 0) {
                    if (c != cl) {
                        return null;
                    }
                } else if (!packageOf(c).equals(packageOf(cl)) || c.getClassLoader() != cl.getClassLoader()) {
                    return null;
                }
                m.setAccessible(true);
                return m;
            } catch (NoSuchMethodException e) {
                // Look further up.
            }
        }
        return null;
    }

    private static String packageOf(Class<?> c) {
        String n = c.getName();
        int dot = n.lastIndexOf('.');
        return dot < 0 ? "" : n.substring(0, dot);
    }

    public Class<?> forClass() {
        return cl;
    }

    public String getName() {
        return name;
    }

    public long getSerialVersionUID() {
        if (suid == null) {
            suid = Long.valueOf(computeDefaultSUID(cl));
        }
        return suid.longValue();
    }

    public ObjectStreamField[] getFields() {
        return fields.length == 0 ? fields : (ObjectStreamField[]) fields.clone();
    }

    public ObjectStreamField getField(String fieldName) {
        for (int i = 0; i < fields.length; i++) {
            if (fields[i].getName().equals(fieldName)) {
                return fields[i];
            }
        }
        return null;
    }

    public String toString() {
        return name + ": static final long serialVersionUID = " + getSerialVersionUID() + "L;";
    }

    // ---- what the streams use

    ObjectStreamField[] fields() {
        return fields;
    }

    Field[] reflectFields() {
        return reflectFields;
    }

    ObjectStreamClass getSuperDesc() {
        return superDesc;
    }

    void setSuperDesc(ObjectStreamClass d) {
        superDesc = d;
    }

    ObjectStreamClass getLocalDesc() {
        return localDesc;
    }

    void setLocal(ObjectStreamClass local, Class<?> c) {
        localDesc = local;
        cl = c;
    }

    boolean isSerializable() {
        return serializable;
    }

    boolean isExternalizable() {
        return externalizable;
    }

    boolean isEnum() {
        return isEnum;
    }

    boolean hasWriteObjectData() {
        return hasWriteObjectData;
    }

    boolean hasBlockExternalData() {
        return hasBlockExternalData;
    }

    Method writeObjectMethod() {
        return writeObjectMethod;
    }

    Method readObjectMethod() {
        return readObjectMethod;
    }

    Method readObjectNoDataMethod() {
        return readObjectNoDataMethod;
    }

    Method writeReplaceMethod() {
        return writeReplaceMethod;
    }

    Method readResolveMethod() {
        return readResolveMethod;
    }

    Class<?> initClass() {
        return initClass;
    }

    byte flags(int protocol) {
        if (isEnum) {
            return ObjectStreamConstants.SC_SERIALIZABLE | ObjectStreamConstants.SC_ENUM;
        }
        if (externalizable) {
            return (byte) (ObjectStreamConstants.SC_EXTERNALIZABLE
                    | (protocol == ObjectStreamConstants.PROTOCOL_VERSION_1 ? 0 : ObjectStreamConstants.SC_BLOCK_DATA));
        }
        if (serializable) {
            return (byte) (ObjectStreamConstants.SC_SERIALIZABLE
                    | (writeObjectMethod != null ? ObjectStreamConstants.SC_WRITE_METHOD : 0));
        }
        return 0;
    }

    // ---- the default serial version UID

    private static native boolean hasStaticInitializer(Class<?> cl);

    private static final int CLASS_MASK = Modifier.PUBLIC | Modifier.FINAL | Modifier.INTERFACE | Modifier.ABSTRACT;
    private static final int FIELD_MASK = Modifier.PUBLIC | Modifier.PRIVATE | Modifier.PROTECTED | Modifier.STATIC
            | Modifier.FINAL | Modifier.VOLATILE | Modifier.TRANSIENT;
    private static final int METHOD_MASK = Modifier.PUBLIC | Modifier.PRIVATE | Modifier.PROTECTED | Modifier.STATIC
            | Modifier.FINAL | Modifier.SYNCHRONIZED | Modifier.NATIVE | Modifier.ABSTRACT | Modifier.STRICT;

    // The SHA-1 of the class's name, modifiers, interfaces and non-private members in
    // their sorted orders; the first eight digest bytes, least significant first.
    private static long computeDefaultSUID(Class<?> cl) {
        if (!Serializable.class.isAssignableFrom(cl) || java.lang.reflect.Proxy.isProxyClass(cl)) {
            return 0;
        }
        try {
            ByteArrayOutputStream bout = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bout);
            out.writeUTF(cl.getName());
            Method[] methods = cl.getDeclaredMethods();
            int classMods = cl.getModifiers() & CLASS_MASK;
            if ((classMods & Modifier.INTERFACE) != 0) {
                classMods = methods.length > 0 ? classMods | Modifier.ABSTRACT : classMods & ~Modifier.ABSTRACT;
            }
            out.writeInt(classMods);
            if (!cl.isArray()) {
                Class<?>[] interfaces = cl.getInterfaces();
                String[] names = new String[interfaces.length];
                for (int i = 0; i < names.length; i++) {
                    names[i] = interfaces[i].getName();
                }
                Arrays.sort(names);
                for (int i = 0; i < names.length; i++) {
                    out.writeUTF(names[i]);
                }
            }
            Field[] fieldList = cl.getDeclaredFields();
            Arrays.sort(fieldList, new Comparator<Field>() {
                public int compare(Field a, Field b) {
                    return a.getName().compareTo(b.getName());
                }
            });
            for (int i = 0; i < fieldList.length; i++) {
                int mods = fieldList[i].getModifiers() & FIELD_MASK;
                if ((mods & Modifier.PRIVATE) == 0 || (mods & (Modifier.STATIC | Modifier.TRANSIENT)) == 0) {
                    out.writeUTF(fieldList[i].getName());
                    out.writeInt(mods);
                    out.writeUTF(ObjectStreamField.descriptorOf(fieldList[i].getType()));
                }
            }
            if (hasStaticInitializer(cl)) {
                out.writeUTF("<clinit>");
                out.writeInt(Modifier.STATIC);
                out.writeUTF("()V");
            }
            Constructor<?>[] ctors = cl.getDeclaredConstructors();
            String[][] ctorSigs = new String[ctors.length][];
            for (int i = 0; i < ctors.length; i++) {
                ctorSigs[i] = new String[] {signature(ctors[i].getParameterTypes(), Void.TYPE),
                        String.valueOf(ctors[i].getModifiers() & METHOD_MASK)};
            }
            Arrays.sort(ctorSigs, new Comparator<String[]>() {
                public int compare(String[] a, String[] b) {
                    return a[0].compareTo(b[0]);
                }
            });
            for (int i = 0; i < ctorSigs.length; i++) {
                int mods = Integer.parseInt(ctorSigs[i][1]);
                if ((mods & Modifier.PRIVATE) == 0) {
                    out.writeUTF("<init>");
                    out.writeInt(mods);
                    out.writeUTF(ctorSigs[i][0].replace('/', '.'));
                }
            }
            String[][] methodSigs = new String[methods.length][];
            for (int i = 0; i < methods.length; i++) {
                methodSigs[i] = new String[] {methods[i].getName(),
                        signature(methods[i].getParameterTypes(), methods[i].getReturnType()),
                        String.valueOf(methods[i].getModifiers() & METHOD_MASK)};
            }
            Arrays.sort(methodSigs, new Comparator<String[]>() {
                public int compare(String[] a, String[] b) {
                    int c = a[0].compareTo(b[0]);
                    return c != 0 ? c : a[1].compareTo(b[1]);
                }
            });
            for (int i = 0; i < methodSigs.length; i++) {
                int mods = Integer.parseInt(methodSigs[i][2]);
                if ((mods & Modifier.PRIVATE) == 0) {
                    out.writeUTF(methodSigs[i][0]);
                    out.writeInt(mods);
                    out.writeUTF(methodSigs[i][1].replace('/', '.'));
                }
            }
            out.flush();
            byte[] hash = MessageDigest.getInstance("SHA").digest(bout.toByteArray());
            long h = 0;
            for (int i = Math.min(hash.length, 8) - 1; i >= 0; i--) {
                h = (h << 8) | (hash[i] & 0xFF);
            }
            return h;
        } catch (IOException e) {
            throw new InternalError();
        } catch (NoSuchAlgorithmException e) {
            throw new SecurityException(e.getMessage());
        }
    }

    private static String signature(Class<?>[] params, Class<?> ret) {
        StringBuilder s = new StringBuilder("(");
        for (int i = 0; i < params.length; i++) {
            s.append(ObjectStreamField.descriptorOf(params[i]));
        }
        return s.append(')').append(ret == Void.TYPE ? "V" : ObjectStreamField.descriptorOf(ret)).toString();
    }
}
