package java.io;

public interface Closeable {
    void close() throws IOException;
}
