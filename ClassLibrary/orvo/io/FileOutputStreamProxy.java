package orvo.io;

/**
 * The file layer's state for one java.io.FileOutputStream: the virtual machine makes it and keeps
 * its handle here; Java code only passes it along.
 */
public final class FileOutputStreamProxy {
    private int handle;

    private FileOutputStreamProxy() {
    }
}
