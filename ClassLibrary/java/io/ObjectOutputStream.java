package java.io;

/**
 * Writes primitive values and objects to a serialization stream. The object part of the
 * stream format is not implemented yet: writeObject refuses with an exception unless a
 * subclass supplies writeObjectOverride.
 */
public class ObjectOutputStream extends OutputStream implements ObjectOutput {
    private final DataOutputStream data;
    private final boolean overridden;

    public ObjectOutputStream(OutputStream out) throws IOException {
        data = new DataOutputStream(out);
        overridden = false;
    }

    protected ObjectOutputStream() throws IOException {
        data = null;
        overridden = true;
    }

    public final void writeObject(Object obj) throws IOException {
        if (overridden) {
            writeObjectOverride(obj);
            return;
        }
        throw new NotSerializableException("object streams are not supported");
    }

    protected void writeObjectOverride(Object obj) throws IOException {
        throw new NotSerializableException("object streams are not supported");
    }

    public void write(int b) throws IOException {
        data.write(b);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        data.write(b, off, len);
    }

    public void flush() throws IOException {
        if (data != null) {
            data.flush();
        }
    }

    public void close() throws IOException {
        if (data != null) {
            data.close();
        }
    }

    public void writeBoolean(boolean v) throws IOException {
        data.writeBoolean(v);
    }

    public void writeByte(int v) throws IOException {
        data.writeByte(v);
    }

    public void writeChar(int v) throws IOException {
        data.writeChar(v);
    }

    public void writeShort(int v) throws IOException {
        data.writeShort(v);
    }

    public void writeInt(int v) throws IOException {
        data.writeInt(v);
    }

    public void writeLong(long v) throws IOException {
        data.writeLong(v);
    }

    public void writeFloat(float v) throws IOException {
        data.writeFloat(v);
    }

    public void writeDouble(double v) throws IOException {
        data.writeDouble(v);
    }
}
