package java.io;

public interface ObjectInput {
    Object readObject() throws ClassNotFoundException, IOException;

    int read() throws IOException;

    void close() throws IOException;
}
