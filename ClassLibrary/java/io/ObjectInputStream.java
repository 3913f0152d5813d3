package java.io;

import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;

/**
 * Reads primitive values and object graphs written in the serialization stream format.
 *
 * Nothing the stream says is trusted: every type code, handle, length and class
 * description is checked before it is used. Objects of serializable classes are made by
 * running only the no-argument constructor of their first non-serializable superclass,
 * and the only methods called are those the format names (readObject, readObjectNoData,
 * readExternal, readResolve, validateObject). Arrays and strings are filled from the data
 * as it arrives, so a length in the stream never allocates more than the heap holds or
 * more than the stream actually delivers.
 */
public class ObjectInputStream extends InputStream implements ObjectInput, ObjectStreamConstants {
    private static final int CHUNK = 65536;
    private static final Object UNSHARED = new Object();

    private final InputStream in;
    private final boolean overridden;
    private int peeked = -2;
    private boolean blockMode;
    private int blkRemaining;
    private final ArrayList<Object> handles = new ArrayList<Object>();
    private int depth;
    private boolean enableResolve;
    private final ArrayList<Object[]> validations = new ArrayList<Object[]>();

    private Object curObj;
    private ObjectStreamClass curDesc;

    public ObjectInputStream(InputStream in) throws IOException {
        if (in == null) {
            throw new NullPointerException();
        }
        this.in = in;
        overridden = false;
        readStreamHeader();
        blockMode = true;
    }

    protected ObjectInputStream() throws IOException {
        in = null;
        overridden = true;
    }

    private static native Object allocateObject(Class<?> cl, Class<?> initClass);

    private static native ClassLoader getUserClassLoaderOnStack();

    protected void readStreamHeader() throws IOException, StreamCorruptedException {
        int magic = readRawShort();
        int version = readRawShort();
        if (magic != (STREAM_MAGIC & 0xFFFF) || version != STREAM_VERSION) {
            throw new StreamCorruptedException(String.format("invalid stream header: %04X%04X", magic, version));
        }
    }

    protected boolean enableResolveObject(boolean enable) {
        boolean old = enableResolve;
        enableResolve = enable;
        return old;
    }

    protected Object resolveObject(Object obj) throws IOException {
        return obj;
    }

    protected Class<?> resolveClass(ObjectStreamClass desc) throws IOException, ClassNotFoundException {
        String name = desc.getName();
        Class<?> c = primitiveClass(name);
        if (c != null) {
            return c;
        }
        // The loader of the newest code on the stack that has one: the application's
        // classes, or those of the class loader whose code reads the stream.
        return Class.forName(name, false, getUserClassLoaderOnStack());
    }

    protected Class<?> resolveProxyClass(String[] interfaces) throws IOException, ClassNotFoundException {
        ClassLoader loader = getUserClassLoaderOnStack();
        Class<?>[] classes = new Class<?>[interfaces.length];
        for (int i = 0; i < interfaces.length; i++) {
            classes[i] = Class.forName(interfaces[i], false, loader);
        }
        return java.lang.reflect.Proxy.getProxyClass(loader, classes);
    }

    private static Class<?> primitiveClass(String name) {
        String[] names = {"boolean", "byte", "char", "short", "int", "long", "float", "double", "void"};
        Class<?>[] classes = {Boolean.TYPE, Byte.TYPE, Character.TYPE, Short.TYPE, Integer.TYPE, Long.TYPE,
                Float.TYPE, Double.TYPE, Void.TYPE};
        for (int i = 0; i < names.length; i++) {
            if (names[i].equals(name)) {
                return classes[i];
            }
        }
        return null;
    }

    protected Object readObjectOverride() throws IOException, ClassNotFoundException {
        return null;
    }

    public final Object readObject() throws IOException, ClassNotFoundException {
        if (overridden) {
            return readObjectOverride();
        }
        return readTop(false);
    }

    public Object readUnshared() throws IOException, ClassNotFoundException {
        return readTop(true);
    }

    private Object readTop(boolean unshared) throws IOException, ClassNotFoundException {
        Object obj = readObject0(unshared);
        if (depth == 0 && !validations.isEmpty()) {
            runValidations();
        }
        return obj;
    }

    public void registerValidation(ObjectInputValidation obj, int prio) throws NotActiveException,
            InvalidObjectException {
        if (depth == 0) {
            throw new NotActiveException("stream inactive");
        }
        if (obj == null) {
            throw new InvalidObjectException("null callback");
        }
        validations.add(new Object[] {obj, Integer.valueOf(prio)});
    }

    // Highest priority first; equal priorities in the order they were registered.
    private void runValidations() throws InvalidObjectException {
        ArrayList<Object[]> list = new ArrayList<Object[]>(validations);
        validations.clear();
        for (int i = 1; i < list.size(); i++) {
            Object[] v = list.get(i);
            int j = i - 1;
            while (j >= 0 && ((Integer) list.get(j)[1]).intValue() < ((Integer) v[1]).intValue()) {
                list.set(j + 1, list.get(j));
                j--;
            }
            list.set(j + 1, v);
        }
        for (int i = 0; i < list.size(); i++) {
            ((ObjectInputValidation) list.get(i)[0]).validateObject();
        }
    }

    private Object readObject0(boolean unshared) throws IOException, ClassNotFoundException {
        boolean oldMode = blockMode;
        if (oldMode) {
            if (blkRemaining > 0) {
                throw new OptionalDataException(blkRemaining);
            }
            int tc = peekRaw();
            if (tc == TC_BLOCKDATA || tc == TC_BLOCKDATALONG) {
                refill();
                throw new OptionalDataException(blkRemaining);
            }
            if (tc == TC_ENDBLOCKDATA) {
                throw new OptionalDataException(true);
            }
            blockMode = false;
        }
        depth++;
        try {
            while (true) {
                int tc = peekRaw();
                switch (tc) {
                    case -1:
                        throw new EOFException();
                    case TC_RESET:
                        readRawByte();
                        handleReset();
                        continue;
                    case TC_NULL:
                        readRawByte();
                        return null;
                    case TC_REFERENCE:
                        return readHandle(unshared);
                    case TC_CLASS:
                        return readClassObject(unshared);
                    case TC_CLASSDESC:
                    case TC_PROXYCLASSDESC:
                        return readClassDesc(unshared);
                    case TC_STRING:
                    case TC_LONGSTRING:
                        return checkResolve(readString(unshared));
                    case TC_ARRAY:
                        return checkResolve(readArray(unshared));
                    case TC_ENUM:
                        return checkResolve(readEnum(unshared));
                    case TC_OBJECT:
                        return checkResolve(readOrdinaryObject(unshared));
                    case TC_EXCEPTION:
                        readRawByte();
                        throw readFatalException();
                    case TC_BLOCKDATA:
                    case TC_BLOCKDATALONG:
                        throw new StreamCorruptedException("unexpected block data");
                    case TC_ENDBLOCKDATA:
                        throw new StreamCorruptedException("unexpected end of block data");
                    default:
                        throw new StreamCorruptedException(String.format("invalid type code: %02X", tc));
                }
            }
        } finally {
            depth--;
            blockMode = oldMode;
        }
    }

    private Object checkResolve(Object obj) throws IOException {
        if (!enableResolve) {
            return obj;
        }
        Object rep = resolveObject(obj);
        if (rep != obj) {
            int i = handles.lastIndexOf(obj);
            if (i >= 0) {
                handles.set(i, rep);
            }
        }
        return rep;
    }

    private void handleReset() throws StreamCorruptedException {
        if (depth > 1) {
            throw new StreamCorruptedException("unexpected reset; recursion depth: " + (depth - 1));
        }
        handles.clear();
    }

    private WriteAbortedException readFatalException() throws IOException, ClassNotFoundException {
        handles.clear();
        Object ex = readObject0(false);
        handles.clear();
        if (!(ex instanceof Exception)) {
            throw new StreamCorruptedException("invalid exception in stream");
        }
        return new WriteAbortedException("writing aborted", (Exception) ex);
    }

    private int reserve() {
        handles.add(null);
        return handles.size() - 1;
    }

    private void setHandle(int index, Object obj, boolean unshared) {
        handles.set(index, unshared ? UNSHARED : obj);
    }

    private Object readHandle(boolean unshared) throws IOException {
        readRawByte();
        int h = readRawInt();
        int index = h - baseWireHandle;
        if (index < 0 || index >= handles.size()) {
            throw new StreamCorruptedException(String.format("invalid handle value: %08X", h));
        }
        if (unshared) {
            throw new InvalidObjectException("cannot read back reference as unshared");
        }
        Object obj = handles.get(index);
        if (obj == UNSHARED) {
            throw new InvalidObjectException("cannot read back reference to unshared object");
        }
        return obj;
    }

    private Class<?> readClassObject(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        ObjectStreamClass desc = readClassDesc(false);
        if (desc == null) {
            throw new StreamCorruptedException("null class descriptor");
        }
        Class<?> cl = desc.forClass();
        int index = reserve();
        setHandle(index, cl, unshared);
        return cl;
    }

    private ObjectStreamClass readClassDesc(boolean unshared) throws IOException, ClassNotFoundException {
        int tc = peekRaw();
        switch (tc) {
            case TC_NULL:
                readRawByte();
                return null;
            case TC_REFERENCE: {
                Object d = readHandle(unshared);
                if (!(d instanceof ObjectStreamClass)) {
                    throw new StreamCorruptedException("invalid class descriptor reference");
                }
                return (ObjectStreamClass) d;
            }
            case TC_CLASSDESC:
                return readNonProxyDesc(unshared);
            case TC_PROXYCLASSDESC:
                return readProxyDesc(unshared);
            case -1:
                throw new EOFException();
            default:
                throw new StreamCorruptedException(String.format("invalid type code: %02X", tc));
        }
    }

    private ObjectStreamClass readProxyDesc(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        int index = reserve();
        int count = readRawInt();
        if (count < 0 || count > 65535) {
            throw new InvalidClassException("proxy class descriptor with " + count + " interfaces");
        }
        String[] names = new String[count];
        for (int i = 0; i < count; i++) {
            names[i] = readUTF();
        }
        Class<?> cl = resolveProxyClass(names);
        skipCustomData();
        ObjectStreamClass superDesc = readClassDesc(false);
        ObjectStreamClass local = ObjectStreamClass.lookupAny(cl);
        ObjectStreamClass desc = ObjectStreamClass.fromStream(cl.getName(), 0, SC_SERIALIZABLE,
                ObjectStreamClass.NO_FIELDS);
        desc.setSuperDesc(superDesc);
        desc.setLocal(local, cl);
        setHandle(index, desc, unshared);
        return desc;
    }

    private ObjectStreamClass readNonProxyDesc(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        int index = reserve();
        ObjectStreamClass desc = readClassDescriptor();
        Class<?> cl = resolveClass(desc);
        skipCustomData();
        desc.setSuperDesc(readClassDesc(false));
        bindLocal(desc, cl);
        setHandle(index, desc, unshared);
        return desc;
    }

    protected ObjectStreamClass readClassDescriptor() throws IOException, ClassNotFoundException {
        String name = readUTF();
        long suid = readLong();
        byte flags = readByte();
        // A negative count reads as no fields, as other readers of the format do; what
        // follows then fails as whatever it turns out to be.
        int count = Math.max(0, (int) readShort());
        ObjectStreamField[] fields = new ObjectStreamField[count];
        for (int i = 0; i < count; i++) {
            char code = (char) readByte();
            String fieldName = readUTF();
            String signature;
            if (code == 'L' || code == '[') {
                Object sig = readObject0(false);
                if (!(sig instanceof String)) {
                    throw new InvalidClassException(name, "invalid field type string");
                }
                signature = (String) sig;
                if (signature.length() < 2 || signature.charAt(0) != code) {
                    throw new InvalidClassException(name, "invalid descriptor for field " + fieldName);
                }
            } else if ("ZBCSIJFD".indexOf(code) >= 0) {
                signature = String.valueOf(code);
            } else {
                throw new InvalidClassException(name, "invalid typecode for field " + fieldName + ": " + code);
            }
            fields[i] = new ObjectStreamField(fieldName, signature, false);
        }
        boolean serializable = (flags & SC_SERIALIZABLE) != 0;
        boolean externalizable = (flags & SC_EXTERNALIZABLE) != 0;
        if (serializable && externalizable) {
            throw new InvalidClassException(name, "serializable and externalizable flags conflict");
        }
        if ((flags & SC_ENUM) != 0) {
            if (suid != 0) {
                throw new InvalidClassException(name, "enum descriptor has non-zero serialVersionUID: " + suid);
            }
            if (count != 0) {
                throw new InvalidClassException(name, "enum descriptor has non-zero field count: " + count);
            }
        }
        return ObjectStreamClass.fromStream(name, suid, flags, fields);
    }

    // Matches a stream description with the local class: version, kind and field types.
    private void bindLocal(ObjectStreamClass desc, Class<?> cl) throws InvalidClassException {
        ObjectStreamClass local = ObjectStreamClass.lookupAny(cl);
        if (desc.isEnum() != local.isEnum()) {
            throw new InvalidClassException(desc.getName(), desc.isEnum()
                    ? "cannot bind enum descriptor to a non-enum class" : "cannot bind non-enum descriptor to an enum class");
        }
        if (desc.isSerializable() == local.isSerializable() && !cl.isArray()
                && desc.getSerialVersionUID() != local.getSerialVersionUID()) {
            throw new InvalidClassException(desc.getName(), "local class incompatible: stream classdesc serialVersionUID = "
                    + desc.getSerialVersionUID() + ", local class serialVersionUID = " + local.getSerialVersionUID());
        }
        if (!desc.isEnum() && desc.isSerializable() == local.isSerializable()
                && desc.isExternalizable() != local.isExternalizable()) {
            throw new InvalidClassException(desc.getName(), "Serializable incompatible with Externalizable");
        }
        ObjectStreamField[] fields = desc.fields();
        ObjectStreamField[] localFields = local.fields();
        for (int i = 0; i < fields.length; i++) {
            for (int j = 0; j < localFields.length; j++) {
                if (fields[i].getName().equals(localFields[j].getName())) {
                    boolean prim = fields[i].isPrimitive() || localFields[j].isPrimitive();
                    if (prim && fields[i].getTypeCode() != localFields[j].getTypeCode()) {
                        throw new InvalidClassException(local.getName(), "incompatible types for field "
                                + fields[i].getName());
                    }
                }
            }
        }
        desc.setLocal(local, cl);
    }

    private String readString(boolean unshared) throws IOException {
        int tc = readRawByte();
        long length = tc == TC_STRING ? readRawShort() : readRawLong();
        if (length < 0) {
            throw new StreamCorruptedException("invalid string length: " + length);
        }
        String s = readModifiedUTF(length);
        setHandle(reserve(), s, unshared);
        return s;
    }

    // Decodes the text as its bytes arrive, so that a length in the stream allocates no
    // more than the stream delivers, and bad bytes are found where they are.
    private String readModifiedUTF(long length) throws IOException {
        StringBuilder text = new StringBuilder((int) Math.min(length, CHUNK));
        byte[] buf = new byte[Math.min(CHUNK, (int) Math.max(8, Math.min(length, CHUNK)))];
        int carry = 0;
        long left = length;
        while (left > 0) {
            int n = readRawBytes(buf, carry, (int) Math.min(buf.length - carry, left));
            if (n < 0) {
                throw new EOFException();
            }
            left -= n;
            int end = carry + n;
            int used = SerialText.decodeInto(text, buf, end, left == 0);
            carry = end - used;
            System.arraycopy(buf, used, buf, 0, carry);
        }
        return text.toString();
    }

    // Exactly length items of the given size, read in pieces so that what is allocated
    // never runs far ahead of what the stream has delivered.
    private byte[] readBytesInChunks(long length, int size) throws IOException {
        long total = length * size;
        checkHeap(total);
        if (total <= CHUNK) {
            byte[] b = new byte[(int) total];
            readFullyRaw(b, 0, b.length);
            return b;
        }
        ByteArrayOutputStream collected = new ByteArrayOutputStream(CHUNK);
        byte[] piece = new byte[CHUNK];
        long left = total;
        while (left > 0) {
            int n = (int) Math.min(CHUNK, left);
            readFullyRaw(piece, 0, n);
            collected.write(piece, 0, n);
            left -= n;
        }
        return collected.toByteArray();
    }

    // A length whose data could not fit in the heap at all gets the error an allocation of
    // that size would get, before anything is allocated.
    private static void checkHeap(long bytes) {
        Runtime rt = Runtime.getRuntime();
        long free = rt.maxMemory() - (rt.totalMemory() - rt.freeMemory());
        if (bytes > Integer.MAX_VALUE || bytes > free) {
            throw new OutOfMemoryError("Java heap space");
        }
    }

    private Object readArray(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        ObjectStreamClass desc = readClassDesc(false);
        if (desc == null || desc.forClass() == null || !desc.forClass().isArray()) {
            throw new InvalidClassException(desc == null ? null : desc.getName(), "not an array class");
        }
        int length = readRawInt();
        Class<?> type = desc.forClass().getComponentType();
        if (length < 0) {
            throw new NegativeArraySizeException();
        }
        int index = reserve();
        Object array;
        if (type.isPrimitive()) {
            int size = type == Long.TYPE || type == Double.TYPE ? 8 : type == Integer.TYPE || type == Float.TYPE ? 4
                    : type == Byte.TYPE || type == Boolean.TYPE ? 1 : 2;
            byte[] b = readBytesInChunks(length, size);
            array = primitiveArray(type, b, length);
        } else {
            checkHeap(4L * length);
            array = Array.newInstance(type, Math.min(length, CHUNK));
            setHandle(index, array, unshared);
            Object[] objects = (Object[]) array;
            for (int i = 0; i < length; i++) {
                if (i == objects.length) {
                    // Grown as elements arrive; a reference back to the array before it is
                    // complete reads the part made so far.
                    Object[] bigger = (Object[]) Array.newInstance(type, (int) Math.min(length, 2L * objects.length));
                    System.arraycopy(objects, 0, bigger, 0, objects.length);
                    objects = bigger;
                    array = bigger;
                    setHandle(index, array, unshared);
                }
                Object v = readObject0(false);
                if (v != null && !type.isInstance(v)) {
                    throw new ClassCastException("cannot assign instance of " + v.getClass().getName()
                            + " to an element of " + desc.getName());
                }
                objects[i] = v;
            }
        }
        setHandle(index, array, unshared);
        return array;
    }

    private static Object primitiveArray(Class<?> type, byte[] b, int n) {
        if (type == Byte.TYPE) {
            return b;
        }
        if (type == Boolean.TYPE) {
            boolean[] a = new boolean[n];
            for (int i = 0; i < n; i++) {
                a[i] = b[i] != 0;
            }
            return a;
        }
        if (type == Character.TYPE || type == Short.TYPE) {
            char[] c = type == Character.TYPE ? new char[n] : null;
            short[] s = c == null ? new short[n] : null;
            for (int i = 0; i < n; i++) {
                int v = (b[2 * i] & 0xff) << 8 | (b[2 * i + 1] & 0xff);
                if (c != null) {
                    c[i] = (char) v;
                } else {
                    s[i] = (short) v;
                }
            }
            return c != null ? (Object) c : (Object) s;
        }
        if (type == Integer.TYPE || type == Float.TYPE) {
            int[] ia = type == Integer.TYPE ? new int[n] : null;
            float[] fa = ia == null ? new float[n] : null;
            for (int i = 0; i < n; i++) {
                int p = 4 * i;
                int v = (b[p] & 0xff) << 24 | (b[p + 1] & 0xff) << 16 | (b[p + 2] & 0xff) << 8 | (b[p + 3] & 0xff);
                if (ia != null) {
                    ia[i] = v;
                } else {
                    fa[i] = Float.intBitsToFloat(v);
                }
            }
            return ia != null ? (Object) ia : (Object) fa;
        }
        long[] la = type == Long.TYPE ? new long[n] : null;
        double[] da = la == null ? new double[n] : null;
        for (int i = 0; i < n; i++) {
            long v = 0;
            for (int k = 0; k < 8; k++) {
                v = (v << 8) | (b[8 * i + k] & 0xff);
            }
            if (la != null) {
                la[i] = v;
            } else {
                da[i] = Double.longBitsToDouble(v);
            }
        }
        return la != null ? (Object) la : (Object) da;
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    private Enum<?> readEnum(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        ObjectStreamClass desc = readClassDesc(false);
        if (desc == null || !desc.isEnum()) {
            throw new InvalidClassException("non-enum class: " + (desc == null ? null : desc.getName()));
        }
        int index = reserve();
        Object name = readObject0(false);
        if (!(name instanceof String)) {
            throw new StreamCorruptedException("invalid enum constant name");
        }
        Class cl = desc.forClass();
        Enum<?> en;
        try {
            en = Enum.valueOf(cl, (String) name);
        } catch (IllegalArgumentException e) {
            InvalidObjectException x = new InvalidObjectException("enum constant " + name + " does not exist in " + cl);
            x.initCause(e);
            throw x;
        }
        setHandle(index, en, unshared);
        return en;
    }

    private Object readOrdinaryObject(boolean unshared) throws IOException, ClassNotFoundException {
        readRawByte();
        ObjectStreamClass desc = readClassDesc(false);
        if (desc == null) {
            throw new StreamCorruptedException("null class descriptor for object");
        }
        Class<?> cl = desc.forClass();
        if (cl == String.class || cl == Class.class || cl == ObjectStreamClass.class || cl.isArray() || desc.isEnum()) {
            throw new InvalidClassException("invalid class descriptor");
        }
        ObjectStreamClass local = desc.getLocalDesc();
        boolean fits = local.isSerializable() && desc.isSerializable() == local.isSerializable()
                && desc.isExternalizable() == local.isExternalizable();
        if (!fits) {
            throw new InvalidClassException(desc.getName(), "class invalid for deserialization");
        }
        Object obj = newInstance(cl, local);
        int index = reserve();
        setHandle(index, obj, unshared);
        if (local.isExternalizable()) {
            readExternalData((Externalizable) obj, desc);
        } else {
            readSerialData(obj, desc);
        }
        Method resolve = local.readResolveMethod();
        if (resolve != null) {
            Object rep = invoke(resolve, obj);
            if (rep != obj) {
                obj = rep;
                setHandle(index, obj, unshared);
            }
        }
        return obj;
    }

    private static Object newInstance(Class<?> cl, ObjectStreamClass local) throws InvalidClassException {
        try {
            if (local.isExternalizable()) {
                Constructor<?> c = cl.getDeclaredConstructor();
                if (!Modifier.isPublic(c.getModifiers())) {
                    throw new InvalidClassException(cl.getName(), "no valid constructor");
                }
                c.setAccessible(true);
                return c.newInstance();
            }
            return allocateObject(cl, local.initClass());
        } catch (InvalidClassException e) {
            throw e;
        } catch (InvocationTargetException e) {
            Throwable t = e.getCause();
            if (t instanceof RuntimeException) {
                throw (RuntimeException) t;
            }
            if (t instanceof Error) {
                throw (Error) t;
            }
            throw new InvalidClassException(cl.getName(), "constructor failed: " + t);
        } catch (Exception e) {
            throw new InvalidClassException(cl.getName(), "no valid constructor");
        }
    }

    private void readExternalData(Externalizable obj, ObjectStreamClass desc) throws IOException,
            ClassNotFoundException {
        Object savedObj = curObj;
        ObjectStreamClass savedDesc = curDesc;
        curObj = null;
        curDesc = null;
        boolean blocked = desc.hasBlockExternalData();
        boolean oldMode = blockMode;
        try {
            blockMode = blocked;
            obj.readExternal(this);
            if (blocked) {
                skipCustomData();
            }
        } finally {
            blockMode = oldMode;
            curObj = savedObj;
            curDesc = savedDesc;
        }
    }

    // One slot per class of the object's hierarchy, top first: the stream's description
    // with its data, or a local class the stream has no data for.
    private void readSerialData(Object obj, ObjectStreamClass desc) throws IOException, ClassNotFoundException {
        ArrayList<Object[]> slots = new ArrayList<Object[]>();
        Class<?> start = obj.getClass();
        for (ObjectStreamClass d = desc; d != null; d = d.getSuperDesc()) {
            Class<?> match = null;
            for (Class<?> c = start; c != null && Serializable.class.isAssignableFrom(c); c = c.getSuperclass()) {
                if (c.getName().equals(d.getName())) {
                    match = c;
                    break;
                }
            }
            if (match != null) {
                for (Class<?> c = start; c != match; c = c.getSuperclass()) {
                    slots.add(new Object[] {ObjectStreamClass.lookup(c), Boolean.FALSE});
                }
                slots.add(new Object[] {d, Boolean.TRUE, ObjectStreamClass.lookup(match)});
                start = match.getSuperclass();
            } else {
                slots.add(new Object[] {d, Boolean.TRUE, null});
            }
        }
        for (Class<?> c = start; c != null && Serializable.class.isAssignableFrom(c); c = c.getSuperclass()) {
            slots.add(new Object[] {ObjectStreamClass.lookup(c), Boolean.FALSE});
        }
        for (int i = slots.size() - 1; i >= 0; i--) {
            Object[] slot = slots.get(i);
            ObjectStreamClass d = (ObjectStreamClass) slot[0];
            if (slot[1] == Boolean.FALSE) {
                Method m = d.readObjectNoDataMethod();
                if (m != null) {
                    invoke(m, obj);
                }
                continue;
            }
            ObjectStreamClass local = (ObjectStreamClass) slot[2];
            Method reader = local == null ? null : local.readObjectMethod();
            if (reader != null) {
                Object savedObj = curObj;
                ObjectStreamClass savedDesc = curDesc;
                curObj = obj;
                curDesc = d;
                boolean oldMode = blockMode;
                try {
                    blockMode = true;
                    invokeWithStream(reader, obj);
                } finally {
                    curObj = savedObj;
                    curDesc = savedDesc;
                    blockMode = oldMode;
                }
                if (d.hasWriteObjectData()) {
                    skipCustomData();
                }
            } else {
                defaultReadFields(local == null ? null : obj, d, local);
                if (d.hasWriteObjectData()) {
                    skipCustomData();
                }
            }
        }
    }

    // The values of the description's fields, in stream order; those the local class
    // has are set on the object (obj null: read and dropped).
    private void defaultReadFields(Object obj, ObjectStreamClass d, ObjectStreamClass local) throws IOException,
            ClassNotFoundException {
        ObjectStreamField[] fields = d.fields();
        Object[] values = readFieldValues(fields);
        if (obj == null || local == null) {
            return;
        }
        ObjectStreamField[] localFields = local.fields();
        Field[] reflect = local.reflectFields();
        for (int i = 0; i < fields.length; i++) {
            for (int j = 0; j < localFields.length; j++) {
                if (reflect[j] != null && localFields[j].getName().equals(fields[i].getName())) {
                    setField(obj, reflect[j], values[i], local);
                }
            }
        }
    }

    // The values of the fields, indexed as the fields are; the stream holds the primitive
    // values first, then the objects.
    private Object[] readFieldValues(ObjectStreamField[] fields) throws IOException, ClassNotFoundException {
        Object[] values = new Object[fields.length];
        for (int i = 0; i < fields.length; i++) {
            if (fields[i].isPrimitive()) {
                values[i] = readPrimitive(fields[i].getTypeCode());
            }
        }
        for (int i = 0; i < fields.length; i++) {
            if (!fields[i].isPrimitive()) {
                values[i] = readObject0(fields[i].isUnshared());
            }
        }
        return values;
    }

    private static void setField(Object obj, Field f, Object v, ObjectStreamClass local) {
        if (!f.getType().isPrimitive() && v != null && !f.getType().isInstance(v)) {
            throw new ClassCastException("cannot assign instance of " + v.getClass().getName() + " to field "
                    + local.getName() + "." + f.getName() + " of type " + f.getType().getName() + " in instance of "
                    + obj.getClass().getName());
        }
        try {
            f.set(obj, v);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        }
    }

    private Object readPrimitive(char code) throws IOException {
        switch (code) {
            case 'Z': return Boolean.valueOf(readBoolean());
            case 'B': return Byte.valueOf(readByte());
            case 'C': return Character.valueOf(readChar());
            case 'S': return Short.valueOf(readShort());
            case 'I': return Integer.valueOf(readInt());
            case 'J': return Long.valueOf(readLong());
            case 'F': return Float.valueOf(readFloat());
            default: return Double.valueOf(readDouble());
        }
    }

    // Skips what a writeObject or writeExternal method wrote beyond what was read, up to
    // and including the end-of-data mark.
    private void skipCustomData() throws IOException, ClassNotFoundException {
        boolean oldMode = blockMode;
        try {
            while (true) {
                blockMode = true;
                if (blkRemaining > 0) {
                    skipBlock();
                    continue;
                }
                int tc = peekRaw();
                if (tc == TC_BLOCKDATA || tc == TC_BLOCKDATALONG) {
                    refill();
                    continue;
                }
                if (tc == TC_ENDBLOCKDATA) {
                    readRawByte();
                    return;
                }
                blockMode = false;
                readObject0(false);
            }
        } finally {
            blockMode = oldMode;
        }
    }

    private Object invoke(Method m, Object obj) throws IOException, ClassNotFoundException {
        try {
            return m.invoke(obj);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        } catch (InvocationTargetException e) {
            throw rethrow(e.getCause());
        }
    }

    private void invokeWithStream(Method m, Object obj) throws IOException, ClassNotFoundException {
        try {
            m.invoke(obj, this);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        } catch (InvocationTargetException e) {
            throw rethrow(e.getCause());
        }
    }

    private static IOException rethrow(Throwable t) throws ClassNotFoundException {
        if (t instanceof ClassNotFoundException) {
            throw (ClassNotFoundException) t;
        }
        return ObjectOutputStream.rethrow(t);
    }

    public void defaultReadObject() throws IOException, ClassNotFoundException {
        if (curObj == null) {
            throw new NotActiveException("not in call to readObject");
        }
        boolean oldMode = blockMode;
        blockMode = false;
        try {
            defaultReadFields(curObj, curDesc, curDesc.getLocalDesc());
        } finally {
            blockMode = oldMode;
        }
    }

    public ObjectInputStream.GetField readFields() throws IOException, ClassNotFoundException {
        if (curObj == null) {
            throw new NotActiveException("not in call to readObject");
        }
        Object[] values;
        boolean oldMode = blockMode;
        blockMode = false;
        try {
            values = readFieldValues(curDesc.fields());
        } finally {
            blockMode = oldMode;
        }
        return new GetFieldImpl(curDesc, values);
    }

    /** The values of the persistent fields read for the class whose readObject method runs. */
    public abstract static class GetField {
        public GetField() {
        }

        public abstract ObjectStreamClass getObjectStreamClass();

        public abstract boolean defaulted(String name) throws IOException;

        public abstract boolean get(String name, boolean val) throws IOException;

        public abstract byte get(String name, byte val) throws IOException;

        public abstract char get(String name, char val) throws IOException;

        public abstract short get(String name, short val) throws IOException;

        public abstract int get(String name, int val) throws IOException;

        public abstract long get(String name, long val) throws IOException;

        public abstract float get(String name, float val) throws IOException;

        public abstract double get(String name, double val) throws IOException;

        public abstract Object get(String name, Object val) throws IOException;
    }

    private static final class GetFieldImpl extends GetField {
        private final ObjectStreamClass desc;
        private final Object[] values;

        GetFieldImpl(ObjectStreamClass desc, Object[] values) {
            this.desc = desc;
            this.values = values;
        }

        public ObjectStreamClass getObjectStreamClass() {
            return desc;
        }

        // The index of the named field of that type; -1 when the stream has none, which
        // is an error when the local class has no such field either.
        private int index(String name, char code) {
            ObjectStreamField[] fields = desc.fields();
            for (int i = 0; i < fields.length; i++) {
                if (fields[i].getName().equals(name)) {
                    boolean ok = code == 'L' ? !fields[i].isPrimitive() : fields[i].getTypeCode() == code;
                    if (ok) {
                        return i;
                    }
                }
            }
            ObjectStreamClass local = desc.getLocalDesc();
            ObjectStreamField lf = local == null ? null : local.getField(name);
            boolean ok = lf != null && (code == 'L' ? !lf.isPrimitive() : lf.getTypeCode() == code);
            if (!ok) {
                throw new IllegalArgumentException("no such field " + name + " with type " + code);
            }
            return -1;
        }

        public boolean defaulted(String name) {
            ObjectStreamField[] fields = desc.fields();
            for (int i = 0; i < fields.length; i++) {
                if (fields[i].getName().equals(name)) {
                    return false;
                }
            }
            ObjectStreamClass local = desc.getLocalDesc();
            if (local == null || local.getField(name) == null) {
                throw new IllegalArgumentException("no such field " + name);
            }
            return true;
        }

        public boolean get(String name, boolean val) {
            int i = index(name, 'Z');
            return i < 0 ? val : ((Boolean) values[i]).booleanValue();
        }

        public byte get(String name, byte val) {
            int i = index(name, 'B');
            return i < 0 ? val : ((Byte) values[i]).byteValue();
        }

        public char get(String name, char val) {
            int i = index(name, 'C');
            return i < 0 ? val : ((Character) values[i]).charValue();
        }

        public short get(String name, short val) {
            int i = index(name, 'S');
            return i < 0 ? val : ((Short) values[i]).shortValue();
        }

        public int get(String name, int val) {
            int i = index(name, 'I');
            return i < 0 ? val : ((Integer) values[i]).intValue();
        }

        public long get(String name, long val) {
            int i = index(name, 'J');
            return i < 0 ? val : ((Long) values[i]).longValue();
        }

        public float get(String name, float val) {
            int i = index(name, 'F');
            return i < 0 ? val : ((Float) values[i]).floatValue();
        }

        public double get(String name, double val) {
            int i = index(name, 'D');
            return i < 0 ? val : ((Double) values[i]).doubleValue();
        }

        public Object get(String name, Object val) {
            int i = index(name, 'L');
            return i < 0 ? val : values[i];
        }
    }

    // ---- the byte layer

    private int peekRaw() throws IOException {
        if (peeked == -2) {
            peeked = in.read();
        }
        return peeked;
    }

    private int readRawByte() throws IOException {
        int b = peekRaw();
        peeked = -2;
        if (b < 0) {
            throw new EOFException();
        }
        return b;
    }

    private int readRawShort() throws IOException {
        return (readRawByte() << 8) | readRawByte();
    }

    private int readRawInt() throws IOException {
        return (readRawShort() << 16) | readRawShort();
    }

    private long readRawLong() throws IOException {
        return ((long) readRawInt() << 32) | (readRawInt() & 0xFFFFFFFFL);
    }

    private int readRawBytes(byte[] b, int off, int len) throws IOException {
        if (len == 0) {
            return 0;
        }
        if (peeked != -2) {
            int p = peeked;
            peeked = -2;
            if (p < 0) {
                return -1;
            }
            b[off] = (byte) p;
            return 1;
        }
        return in.read(b, off, len);
    }

    private void readFullyRaw(byte[] b, int off, int len) throws IOException {
        while (len > 0) {
            int n = blockMode ? read(b, off, len) : readRawBytes(b, off, len);
            if (n < 0) {
                throw new EOFException();
            }
            off += n;
            len -= n;
        }
    }

    private void skipBlock() throws IOException {
        byte[] b = new byte[Math.min(blkRemaining, 4096)];
        while (blkRemaining > 0) {
            int r = readRawBytes(b, 0, Math.min(blkRemaining, b.length));
            if (r < 0) {
                throw new StreamCorruptedException("unexpected EOF in middle of data block");
            }
            blkRemaining -= r;
        }
    }

    // Starts the next block of block data; false at the end of block data (another record
    // or the end of the stream follows).
    private boolean refill() throws IOException {
        while (blkRemaining == 0) {
            int tc = peekRaw();
            if (tc == TC_BLOCKDATA) {
                readRawByte();
                blkRemaining = readHeaderByte();
            } else if (tc == TC_BLOCKDATALONG) {
                readRawByte();
                int n = (readHeaderByte() << 24) | (readHeaderByte() << 16) | (readHeaderByte() << 8) | readHeaderByte();
                if (n < 0) {
                    throw new StreamCorruptedException("illegal block data header length: " + n);
                }
                blkRemaining = n;
            } else if (tc == TC_RESET && depth == 0) {
                readRawByte();
                handles.clear();
            } else {
                return false;
            }
        }
        return true;
    }

    private int readHeaderByte() throws IOException {
        int b = peekRaw();
        peeked = -2;
        if (b < 0) {
            throw new StreamCorruptedException("unexpected EOF while reading block data header");
        }
        return b;
    }

    public int read() throws IOException {
        if (!blockMode) {
            int b = peekRaw();
            peeked = -2;
            return b;
        }
        if (!refill()) {
            return -1;
        }
        blkRemaining--;
        int b = peekRaw();
        peeked = -2;
        if (b < 0) {
            throw new StreamCorruptedException("unexpected EOF in middle of data block");
        }
        return b;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        if (!blockMode) {
            return readRawBytes(b, off, len);
        }
        if (!refill()) {
            return -1;
        }
        int n = readRawBytes(b, off, Math.min(len, blkRemaining));
        if (n < 0) {
            throw new StreamCorruptedException("unexpected EOF in middle of data block");
        }
        blkRemaining -= n;
        return n;
    }

    public int available() throws IOException {
        if (blockMode) {
            if (blkRemaining == 0 && in.available() > 0) {
                refill();
            }
            return blkRemaining;
        }
        return in.available();
    }

    public void close() throws IOException {
        if (in != null) {
            in.close();
        }
    }

    private int readByteChecked() throws IOException {
        int b = read();
        if (b < 0) {
            throw new EOFException();
        }
        return b;
    }

    public boolean readBoolean() throws IOException {
        return readByteChecked() != 0;
    }

    public byte readByte() throws IOException {
        return (byte) readByteChecked();
    }

    public int readUnsignedByte() throws IOException {
        return readByteChecked();
    }

    public char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public int readUnsignedShort() throws IOException {
        return (readByteChecked() << 8) | readByteChecked();
    }

    public int readInt() throws IOException {
        return (readUnsignedShort() << 16) | readUnsignedShort();
    }

    public long readLong() throws IOException {
        return ((long) readInt() << 32) | (readInt() & 0xFFFFFFFFL);
    }

    public float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }

    public void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public void readFully(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        readFullyRaw(b, off, len);
    }

    public int skipBytes(int len) throws IOException {
        int done = 0;
        while (done < len) {
            if (read() < 0) {
                break;
            }
            done++;
        }
        return done;
    }

    @Deprecated
    public String readLine() throws IOException {
        StringBuilder s = new StringBuilder();
        int c = read();
        if (c < 0) {
            return null;
        }
        while (c >= 0 && c != '\n') {
            if (c == '\r') {
                break;
            }
            s.append((char) c);
            c = read();
        }
        return s.toString();
    }

    public String readUTF() throws IOException {
        int length = readUnsignedShort();
        byte[] b = new byte[length];
        readFullyRaw(b, 0, length);
        return SerialText.decode(b, length);
    }
}
