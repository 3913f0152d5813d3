package java.io;

public interface ObjectOutput {
    void writeObject(Object obj) throws IOException;

    void write(int b) throws IOException;

    void flush() throws IOException;

    void close() throws IOException;
}
