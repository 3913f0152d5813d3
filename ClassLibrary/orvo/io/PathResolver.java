package orvo.io;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.RandomAccessFile;

/**
 * The file layer's records held in private fields of the java.io file classes, for the
 * class library's path resolution. Only code of the boot class path may call it.
 */
public final class PathResolver {
    private PathResolver() {
    }

    public static native FileProxy getProxy(File file);

    public static native FileInputStreamProxy getProxy(FileInputStream stream);

    public static native FileOutputStreamProxy getProxy(FileOutputStream stream);

    public static native RandomAccessFileProxy getProxy(RandomAccessFile file);

    public static native FileDescriptorProxy getProxy(FileDescriptor descriptor);

    public static native void setProxy(FileDescriptor descriptor, FileDescriptorProxy proxy);
}
