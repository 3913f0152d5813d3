package java.io;

/**
 * Reads primitive values and objects from a serialization stream. The object part of the
 * stream format is not implemented yet: readObject refuses with an exception unless a
 * subclass supplies readObjectOverride.
 */
public class ObjectInputStream extends InputStream implements ObjectInput {
    private final DataInputStream data;
    private final boolean overridden;

    public ObjectInputStream(InputStream in) throws IOException {
        data = new DataInputStream(in);
        overridden = false;
    }

    protected ObjectInputStream() throws IOException {
        data = null;
        overridden = true;
    }

    public final Object readObject() throws IOException, ClassNotFoundException {
        if (overridden) {
            return readObjectOverride();
        }
        throw new NotSerializableException("object streams are not supported");
    }

    protected Object readObjectOverride() throws IOException, ClassNotFoundException {
        throw new NotSerializableException("object streams are not supported");
    }

    public int read() throws IOException {
        return data.read();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return data.read(b, off, len);
    }

    public int available() throws IOException {
        return data.available();
    }

    public void close() throws IOException {
        if (data != null) {
            data.close();
        }
    }

    public boolean readBoolean() throws IOException {
        return data.readBoolean();
    }

    public byte readByte() throws IOException {
        return data.readByte();
    }

    public char readChar() throws IOException {
        return data.readChar();
    }

    public short readShort() throws IOException {
        return data.readShort();
    }

    public int readInt() throws IOException {
        return data.readInt();
    }

    public long readLong() throws IOException {
        return data.readLong();
    }

    public float readFloat() throws IOException {
        return data.readFloat();
    }

    public double readDouble() throws IOException {
        return data.readDouble();
    }
}
