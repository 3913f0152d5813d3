package orvo.lang;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * A child process. The constructor starts the program; the native side fills processID
 * and the descriptors of the three pipes. One thread at a time waits natively for the
 * child; the others wait for that thread.
 */
public final class UnixProcess extends Process {
    private int processID;
    private FileDescriptor mFdStdin;
    private FileDescriptor mFdStdout;
    private FileDescriptor mFdStderr;

    private final Object waitLock = new Object();
    private volatile boolean exited;
    private volatile int exitCode;
    private final OutputStream stdin;
    private final InputStream stdout;
    private final InputStream stderr;

    public UnixProcess(String[] command, String[] environment, File directory, boolean redirectErrorStream)
            throws IOException {
        mFdStdin = new FileDescriptor();
        mFdStdout = new FileDescriptor();
        mFdStderr = new FileDescriptor();
        execNative(command, environment, directory == null ? null : directory.getPath(), redirectErrorStream);
        stdin = new BufferedOutputStream(new FileOutputStream(mFdStdin));
        stdout = new BufferedInputStream(new FileInputStream(mFdStdout));
        stderr = new FileInputStream(mFdStderr);
    }

    private native int execNative(String[] command, String[] environment, String directory,
                                  boolean redirectErrorStream) throws IOException;

    /** Blocks until the child has ended and reaps it; its exit status or signal number. */
    private native int waitForNative();

    /** Whether the child has ended, without reaping it. */
    private native boolean hasExitedNative();

    /** SIGTERM to the child unless it has been reaped. */
    private native void destroyNative();

    public OutputStream getOutputStream() {
        return stdin;
    }

    public InputStream getInputStream() {
        return stdout;
    }

    public InputStream getErrorStream() {
        return stderr;
    }

    public int waitFor() throws InterruptedException {
        synchronized (waitLock) {
            if (!exited) {
                exitCode = waitForNative();
                exited = true;
            }
            return exitCode;
        }
    }

    public int exitValue() {
        if (exited) {
            return exitCode;
        }
        if (!hasExitedNative()) {
            throw new IllegalThreadStateException("process hasn't exited");
        }
        try {
            return waitFor();
        } catch (InterruptedException e) {
            throw new IllegalThreadStateException("process hasn't exited");
        }
    }

    /** Ends the child; the pipes to it are closed as well. */
    public void destroy() {
        destroyNative();
        closeQuietly(stdin);
        closeQuietly(stdout);
        closeQuietly(stderr);
    }

    private static void closeQuietly(java.io.Closeable stream) {
        try {
            stream.close();
        } catch (IOException ignored) {
            // A pipe that cannot be closed is already gone.
        }
    }
}
