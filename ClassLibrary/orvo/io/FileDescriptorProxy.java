package orvo.io;

/**
 * The file layer's state for one java.io.FileDescriptor: the virtual machine makes it and keeps
 * its handle here; Java code only passes it along.
 */
public final class FileDescriptorProxy {
    private int handle;

    private FileDescriptorProxy() {
    }
}
