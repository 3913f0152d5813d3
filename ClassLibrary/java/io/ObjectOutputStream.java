package java.io;

import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.IdentityHashMap;

/**
 * Writes primitive values and object graphs in the serialization stream format. Bytes
 * pass through one 1024-byte buffer; in block-data mode (between objects, and inside
 * writeObject and writeExternal methods) each full or drained buffer goes out as one
 * block-data record. Objects get handles in the order they are written, so that a second
 * write of one object writes a reference to its handle.
 */
public class ObjectOutputStream extends OutputStream implements ObjectOutput, ObjectStreamConstants {
    private static final int MAX_BLOCK = 1024;

    private final OutputStream out;
    private final boolean overridden;
    private final byte[] buf = new byte[MAX_BLOCK];
    private int pos;
    private boolean blockMode;
    private final IdentityHashMap<Object, Integer> handles = new IdentityHashMap<Object, Integer>();
    private final IdentityHashMap<Object, Object> subs = new IdentityHashMap<Object, Object>();
    private int nextHandle;
    private int depth;
    private int protocol = PROTOCOL_VERSION_2;
    private boolean enableReplace;

    // The object and class whose writeObject method runs, and its put-fields.
    private Object curObj;
    private ObjectStreamClass curDesc;
    private PutFieldImpl curPut;

    public ObjectOutputStream(OutputStream out) throws IOException {
        if (out == null) {
            throw new NullPointerException();
        }
        this.out = out;
        overridden = false;
        writeStreamHeader();
        setBlockMode(true);
    }

    protected ObjectOutputStream() throws IOException {
        out = null;
        overridden = true;
    }

    public void useProtocolVersion(int version) throws IOException {
        if (!handles.isEmpty()) {
            throw new IllegalStateException("stream non-empty");
        }
        if (version != PROTOCOL_VERSION_1 && version != PROTOCOL_VERSION_2) {
            throw new IllegalArgumentException("unknown version: " + version);
        }
        protocol = version;
    }

    protected void writeStreamHeader() throws IOException {
        writeRawShort(STREAM_MAGIC);
        writeRawShort(STREAM_VERSION);
    }

    protected boolean enableReplaceObject(boolean enable) {
        boolean old = enableReplace;
        enableReplace = enable;
        return old;
    }

    protected Object replaceObject(Object obj) throws IOException {
        return obj;
    }

    protected void annotateClass(Class<?> cl) throws IOException {
    }

    protected void annotateProxyClass(Class<?> cl) throws IOException {
    }

    protected void writeObjectOverride(Object obj) throws IOException {
    }

    public final void writeObject(Object obj) throws IOException {
        if (overridden) {
            writeObjectOverride(obj);
            return;
        }
        try {
            writeObject0(obj, false);
        } catch (IOException e) {
            if (depth == 0) {
                writeFatalException(e);
            }
            throw e;
        }
    }

    public void writeUnshared(Object obj) throws IOException {
        try {
            writeObject0(obj, true);
        } catch (IOException e) {
            if (depth == 0) {
                writeFatalException(e);
            }
            throw e;
        }
    }

    // The stream records the failure so that its reader fails the same way.
    private void writeFatalException(IOException e) throws IOException {
        clearHandles();
        boolean old = setBlockMode(false);
        writeRawByte(TC_EXCEPTION);
        try {
            writeObject0(e, false);
        } catch (IOException ignored) {
            // The failure itself could not be written; the reader sees a cut stream.
        }
        clearHandles();
        setBlockMode(old);
    }

    public void reset() throws IOException {
        if (depth != 0) {
            throw new IOException("stream active");
        }
        setBlockMode(false);
        writeRawByte(TC_RESET);
        clearHandles();
        setBlockMode(true);
    }

    // Forgets every object written, as the reader does at a reset or a failure record.
    private void clearHandles() {
        handles.clear();
        subs.clear();
        nextHandle = 0;
    }

    private void assign(Object obj) {
        if (obj != null) {
            handles.put(obj, Integer.valueOf(nextHandle));
        }
        nextHandle++;
    }

    private boolean writeShared(Object obj) throws IOException {
        if (obj == null) {
            writeRawByte(TC_NULL);
            return true;
        }
        Integer h = handles.get(obj);
        if (h != null) {
            writeRawByte(TC_REFERENCE);
            writeRawInt(baseWireHandle + h.intValue());
            return true;
        }
        return false;
    }

    private void writeObject0(Object obj, boolean unshared) throws IOException {
        boolean oldMode = setBlockMode(false);
        depth++;
        try {
            if (obj != null && subs.containsKey(obj)) {
                obj = subs.get(obj);
            }
            if (writeWithoutDesc(obj, unshared)) {
                return;
            }
            Object orig = obj;
            Class<?> cl = obj.getClass();
            ObjectStreamClass desc;
            while (true) {
                desc = ObjectStreamClass.lookupAny(cl);
                Method m = desc.writeReplaceMethod();
                if (m == null) {
                    break;
                }
                obj = invoke(m, obj);
                if (obj == null || obj.getClass() == cl) {
                    break;
                }
                cl = obj.getClass();
            }
            // Here desc describes obj's class already (unless obj is null).
            if (enableReplace) {
                Object rep = replaceObject(obj);
                if (rep != obj && rep != null) {
                    desc = ObjectStreamClass.lookupAny(rep.getClass());
                }
                obj = rep;
            }
            if (obj != orig) {
                subs.put(orig, obj);
                if (writeWithoutDesc(obj, unshared)) {
                    return;
                }
            }
            if (obj instanceof String) {
                writeString((String) obj, unshared);
            } else if (obj.getClass().isArray()) {
                writeArray(obj, desc, unshared);
            } else if (obj instanceof Enum) {
                writeEnum((Enum<?>) obj, desc, unshared);
            } else if (obj instanceof Serializable) {
                writeOrdinaryObject(obj, desc, unshared);
            } else {
                throw new NotSerializableException(obj.getClass().getName());
            }
        } finally {
            depth--;
            setBlockMode(oldMode);
        }
    }

    // Writes null, an object written before, a class or a class description: none of them
    // needs a description of its own class. False, with nothing written, for anything else.
    private boolean writeWithoutDesc(Object obj, boolean unshared) throws IOException {
        if (obj == null || (!unshared && handles.containsKey(obj))) {
            writeShared(obj);
            return true;
        }
        if (obj instanceof Class) {
            writeClass((Class<?>) obj, unshared);
            return true;
        }
        if (obj instanceof ObjectStreamClass) {
            writeClassDesc((ObjectStreamClass) obj, unshared);
            return true;
        }
        return false;
    }

    private void writeClass(Class<?> cl, boolean unshared) throws IOException {
        writeRawByte(TC_CLASS);
        writeClassDesc(ObjectStreamClass.lookupAny(cl), false);
        assign(unshared ? null : cl);
    }

    private void writeClassDesc(ObjectStreamClass desc, boolean unshared) throws IOException {
        if (desc == null || (!unshared && handles.containsKey(desc))) {
            writeShared(desc);
            return;
        }
        Class<?> described = desc.forClass();
        if (described != null && java.lang.reflect.Proxy.isProxyClass(described)) {
            writeProxyDesc(desc, unshared);
            return;
        }
        writeRawByte(TC_CLASSDESC);
        assign(unshared ? null : desc);
        writeClassDescriptor(desc);
        Class<?> cl = desc.forClass();
        setBlockMode(true);
        annotateClass(cl);
        setBlockMode(false);
        writeRawByte(TC_ENDBLOCKDATA);
        writeClassDesc(desc.getSuperDesc(), false);
    }

    // A proxy class is described by its interfaces; the reader makes its own proxy class.
    private void writeProxyDesc(ObjectStreamClass desc, boolean unshared) throws IOException {
        writeRawByte(TC_PROXYCLASSDESC);
        assign(unshared ? null : desc);
        Class<?> cl = desc.forClass();
        Class<?>[] interfaces = cl.getInterfaces();
        writeInt(interfaces.length);
        for (int i = 0; i < interfaces.length; i++) {
            writeUTF(interfaces[i].getName());
        }
        setBlockMode(true);
        annotateProxyClass(cl);
        setBlockMode(false);
        writeRawByte(TC_ENDBLOCKDATA);
        writeClassDesc(desc.getSuperDesc(), false);
    }

    protected void writeClassDescriptor(ObjectStreamClass desc) throws IOException {
        writeUTF(desc.getName());
        writeLong(desc.getSerialVersionUID());
        writeByte(desc.flags(protocol));
        ObjectStreamField[] fields = desc.fields();
        writeShort(fields.length);
        for (int i = 0; i < fields.length; i++) {
            ObjectStreamField f = fields[i];
            writeByte(f.getTypeCode());
            writeUTF(f.getName());
            if (!f.isPrimitive()) {
                String sig = f.getSignature();
                if (!writeShared(sig)) {
                    writeString(sig, false);
                }
            }
        }
    }

    private void writeString(String s, boolean unshared) throws IOException {
        assign(unshared ? null : s);
        long length = SerialText.utfLength(s);
        if (length <= 0xFFFF) {
            writeRawByte(TC_STRING);
            writeRawShort((int) length);
        } else {
            writeRawByte(TC_LONGSTRING);
            writeRawLong(length);
        }
        writeRaw(SerialText.encode(s, (int) length), 0, (int) length);
    }

    private void writeArray(Object array, ObjectStreamClass desc, boolean unshared) throws IOException {
        writeRawByte(TC_ARRAY);
        writeClassDesc(desc, false);
        assign(unshared ? null : array);
        Class<?> type = array.getClass().getComponentType();
        int n = java.lang.reflect.Array.getLength(array);
        writeRawInt(n);
        if (!type.isPrimitive()) {
            Object[] objects = (Object[]) array;
            for (int i = 0; i < n; i++) {
                writeObject0(objects[i], false);
            }
        } else if (type == Byte.TYPE) {
            writeRaw((byte[]) array, 0, n);
        } else {
            for (int i = 0; i < n; i++) {
                writePrimitive(type, java.lang.reflect.Array.get(array, i));
            }
        }
    }

    private void writePrimitive(Class<?> type, Object v) throws IOException {
        if (type == Integer.TYPE) {
            writeInt(((Integer) v).intValue());
        } else if (type == Long.TYPE) {
            writeLong(((Long) v).longValue());
        } else if (type == Double.TYPE) {
            writeDouble(((Double) v).doubleValue());
        } else if (type == Float.TYPE) {
            writeFloat(((Float) v).floatValue());
        } else if (type == Boolean.TYPE) {
            writeBoolean(((Boolean) v).booleanValue());
        } else if (type == Character.TYPE) {
            writeChar(((Character) v).charValue());
        } else if (type == Short.TYPE) {
            writeShort(((Short) v).shortValue());
        } else {
            writeByte(((Byte) v).byteValue());
        }
    }

    private void writeEnum(Enum<?> en, ObjectStreamClass desc, boolean unshared) throws IOException {
        writeRawByte(TC_ENUM);
        ObjectStreamClass sdesc = desc.getSuperDesc();
        writeClassDesc(sdesc.forClass() == Enum.class ? desc : sdesc, false);
        assign(unshared ? null : en);
        writeString(en.name(), false);
    }

    private void writeOrdinaryObject(Object obj, ObjectStreamClass desc, boolean unshared) throws IOException {
        writeRawByte(TC_OBJECT);
        writeClassDesc(desc, false);
        assign(unshared ? null : obj);
        if (desc.isExternalizable()) {
            writeExternalData((Externalizable) obj);
        } else {
            writeSerialData(obj, desc);
        }
    }

    private void writeExternalData(Externalizable obj) throws IOException {
        Object savedObj = curObj;
        ObjectStreamClass savedDesc = curDesc;
        PutFieldImpl savedPut = curPut;
        curObj = null;
        curDesc = null;
        curPut = null;
        try {
            if (protocol == PROTOCOL_VERSION_1) {
                obj.writeExternal(this);
            } else {
                setBlockMode(true);
                obj.writeExternal(this);
                setBlockMode(false);
                writeRawByte(TC_ENDBLOCKDATA);
            }
        } finally {
            curObj = savedObj;
            curDesc = savedDesc;
            curPut = savedPut;
        }
    }

    private void writeSerialData(Object obj, ObjectStreamClass desc) throws IOException {
        ArrayList<ObjectStreamClass> chain = new ArrayList<ObjectStreamClass>();
        for (ObjectStreamClass d = desc; d != null; d = d.getSuperDesc()) {
            chain.add(0, d);
        }
        for (int i = 0; i < chain.size(); i++) {
            ObjectStreamClass slot = chain.get(i);
            Method m = slot.writeObjectMethod();
            if (m == null) {
                defaultWriteFields(obj, slot);
                continue;
            }
            Object savedObj = curObj;
            ObjectStreamClass savedDesc = curDesc;
            PutFieldImpl savedPut = curPut;
            curObj = obj;
            curDesc = slot;
            curPut = null;
            try {
                setBlockMode(true);
                invokeWithStream(m, obj);
                setBlockMode(false);
                writeRawByte(TC_ENDBLOCKDATA);
            } finally {
                curObj = savedObj;
                curDesc = savedDesc;
                curPut = savedPut;
            }
        }
    }

    private void defaultWriteFields(Object obj, ObjectStreamClass desc) throws IOException {
        ObjectStreamField[] fields = desc.fields();
        Field[] reflect = desc.reflectFields();
        Object[] values = new Object[fields.length];
        for (int i = 0; i < fields.length; i++) {
            Field f = reflect[i];
            if (f != null) {
                values[i] = get(f, obj);
            } else if (fields[i].isPrimitive()) {
                values[i] = defaultValue(fields[i].getTypeCode());
            }
        }
        writeFieldValues(fields, values);
    }

    // The values of the fields, indexed as the fields are: the primitive values first,
    // then the objects.
    private void writeFieldValues(ObjectStreamField[] fields, Object[] values) throws IOException {
        for (int i = 0; i < fields.length; i++) {
            if (fields[i].isPrimitive()) {
                writePrimitive(fields[i].getType(), values[i]);
            }
        }
        for (int i = 0; i < fields.length; i++) {
            if (!fields[i].isPrimitive()) {
                writeObject0(values[i], fields[i].isUnshared());
            }
        }
    }

    static Object defaultValue(char code) {
        switch (code) {
            case 'Z': return Boolean.FALSE;
            case 'B': return Byte.valueOf((byte) 0);
            case 'C': return Character.valueOf((char) 0);
            case 'S': return Short.valueOf((short) 0);
            case 'I': return Integer.valueOf(0);
            case 'J': return Long.valueOf(0);
            case 'F': return Float.valueOf(0);
            default: return Double.valueOf(0);
        }
    }

    private static Object get(Field f, Object obj) {
        try {
            return f.get(obj);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        }
    }

    private Object invoke(Method m, Object obj) throws IOException {
        try {
            return m.invoke(obj);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        } catch (InvocationTargetException e) {
            throw rethrow(e.getCause());
        }
    }

    private void invokeWithStream(Method m, Object obj) throws IOException {
        try {
            m.invoke(obj, this);
        } catch (IllegalAccessException e) {
            throw new InternalError();
        } catch (InvocationTargetException e) {
            throw rethrow(e.getCause());
        }
    }

    static IOException rethrow(Throwable t) {
        if (t instanceof IOException) {
            return (IOException) t;
        }
        if (t instanceof RuntimeException) {
            throw (RuntimeException) t;
        }
        if (t instanceof Error) {
            throw (Error) t;
        }
        throw new InternalError(String.valueOf(t));
    }

    public void defaultWriteObject() throws IOException {
        if (curObj == null) {
            throw new NotActiveException("not in call to writeObject");
        }
        setBlockMode(false);
        defaultWriteFields(curObj, curDesc);
        setBlockMode(true);
    }

    public ObjectOutputStream.PutField putFields() throws IOException {
        if (curPut == null) {
            if (curObj == null) {
                throw new NotActiveException("not in call to writeObject");
            }
            curPut = new PutFieldImpl(curDesc);
        }
        return curPut;
    }

    public void writeFields() throws IOException {
        if (curPut == null) {
            throw new NotActiveException("no current PutField object");
        }
        setBlockMode(false);
        curPut.writeValues();
        setBlockMode(true);
    }

    // ---- the byte layer

    private boolean setBlockMode(boolean mode) throws IOException {
        if (blockMode == mode) {
            return mode;
        }
        drain();
        blockMode = mode;
        return !mode;
    }

    protected void drain() throws IOException {
        if (pos == 0) {
            return;
        }
        if (blockMode) {
            if (pos <= 0xFF) {
                out.write(TC_BLOCKDATA);
                out.write(pos);
            } else {
                out.write(TC_BLOCKDATALONG);
                out.write(pos >>> 24);
                out.write(pos >>> 16);
                out.write(pos >>> 8);
                out.write(pos);
            }
        }
        out.write(buf, 0, pos);
        pos = 0;
    }

    private void put(int b) throws IOException {
        if (pos >= MAX_BLOCK) {
            drain();
        }
        buf[pos++] = (byte) b;
    }

    private void writeRaw(byte[] b, int off, int len) throws IOException {
        if (!blockMode) {
            drain();
            out.write(b, off, len);
            return;
        }
        while (len > 0) {
            if (pos >= MAX_BLOCK) {
                drain();
            }
            int n = Math.min(len, MAX_BLOCK - pos);
            System.arraycopy(b, off, buf, pos, n);
            pos += n;
            off += n;
            len -= n;
        }
    }

    private void writeRawByte(int b) throws IOException {
        put(b);
    }

    private void writeRawShort(int v) throws IOException {
        put(v >>> 8);
        put(v);
    }

    private void writeRawInt(int v) throws IOException {
        put(v >>> 24);
        put(v >>> 16);
        put(v >>> 8);
        put(v);
    }

    private void writeRawLong(long v) throws IOException {
        writeRawInt((int) (v >>> 32));
        writeRawInt((int) v);
    }

    public void write(int b) throws IOException {
        put(b);
    }

    public void write(byte[] b) throws IOException {
        write(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        writeRaw(b, off, len);
    }

    public void flush() throws IOException {
        drain();
        out.flush();
    }

    public void close() throws IOException {
        flush();
        out.close();
    }

    public void writeBoolean(boolean v) throws IOException {
        put(v ? 1 : 0);
    }

    public void writeByte(int v) throws IOException {
        put(v);
    }

    public void writeChar(int v) throws IOException {
        writeRawShort(v);
    }

    public void writeShort(int v) throws IOException {
        writeRawShort(v);
    }

    public void writeInt(int v) throws IOException {
        writeRawInt(v);
    }

    public void writeLong(long v) throws IOException {
        writeRawLong(v);
    }

    public void writeFloat(float v) throws IOException {
        writeRawInt(Float.floatToIntBits(v));
    }

    public void writeDouble(double v) throws IOException {
        writeRawLong(Double.doubleToLongBits(v));
    }

    public void writeBytes(String s) throws IOException {
        int n = s.length();
        for (int i = 0; i < n; i++) {
            put(s.charAt(i));
        }
    }

    public void writeChars(String s) throws IOException {
        int n = s.length();
        for (int i = 0; i < n; i++) {
            writeRawShort(s.charAt(i));
        }
    }

    public void writeUTF(String s) throws IOException {
        long length = SerialText.utfLength(s);
        if (length > 0xFFFF) {
            throw new UTFDataFormatException();
        }
        writeRawShort((int) length);
        writeRaw(SerialText.encode(s, (int) length), 0, (int) length);
    }

    /** The values of the persistent fields of the class whose writeObject method runs. */
    public abstract static class PutField {
        public PutField() {
        }

        public abstract void put(String name, boolean val);

        public abstract void put(String name, byte val);

        public abstract void put(String name, char val);

        public abstract void put(String name, short val);

        public abstract void put(String name, int val);

        public abstract void put(String name, long val);

        public abstract void put(String name, float val);

        public abstract void put(String name, double val);

        public abstract void put(String name, Object val);

        @Deprecated
        public abstract void write(ObjectOutput out) throws IOException;
    }

    private final class PutFieldImpl extends PutField {
        private final ObjectStreamClass desc;
        private final Object[] values;

        PutFieldImpl(ObjectStreamClass desc) {
            this.desc = desc;
            ObjectStreamField[] fields = desc.fields();
            values = new Object[fields.length];
            for (int i = 0; i < fields.length; i++) {
                values[i] = fields[i].isPrimitive() ? defaultValue(fields[i].getTypeCode()) : null;
            }
        }

        private void set(String name, char code, Object v) {
            ObjectStreamField[] fields = desc.fields();
            for (int i = 0; i < fields.length; i++) {
                if (fields[i].getName().equals(name)) {
                    boolean ok = code == 'L' ? !fields[i].isPrimitive() : fields[i].getTypeCode() == code;
                    if (!ok) {
                        break;
                    }
                    values[i] = v;
                    return;
                }
            }
            throw new IllegalArgumentException("no such field " + name + " with type " + code);
        }

        public void put(String name, boolean val) {
            set(name, 'Z', Boolean.valueOf(val));
        }

        public void put(String name, byte val) {
            set(name, 'B', Byte.valueOf(val));
        }

        public void put(String name, char val) {
            set(name, 'C', Character.valueOf(val));
        }

        public void put(String name, short val) {
            set(name, 'S', Short.valueOf(val));
        }

        public void put(String name, int val) {
            set(name, 'I', Integer.valueOf(val));
        }

        public void put(String name, long val) {
            set(name, 'J', Long.valueOf(val));
        }

        public void put(String name, float val) {
            set(name, 'F', Float.valueOf(val));
        }

        public void put(String name, double val) {
            set(name, 'D', Double.valueOf(val));
        }

        public void put(String name, Object val) {
            set(name, 'L', val);
        }

        public void write(ObjectOutput output) throws IOException {
            if (output != ObjectOutputStream.this) {
                throw new IllegalArgumentException("wrong stream");
            }
            writeValues();
        }

        void writeValues() throws IOException {
            writeFieldValues(desc.fields(), values);
        }
    }
}
