package orvo.io;

/**
 * The file layer's state for one java.io.FileInputStream: the virtual machine makes it and keeps
 * its handle here; Java code only passes it along.
 */
public final class FileInputStreamProxy {
    private int handle;

    private FileInputStreamProxy() {
    }
}
