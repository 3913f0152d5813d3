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
 * and the descriptors of the three pipes. A daemon thread waits for the child and reaps it
 * as soon as it ends, so no ended child lingers and waitFor can be interrupted.
 */
public final class UnixProcess extends Process {
    private int processID;
    private FileDescriptor mFdStdin;
    private FileDescriptor mFdStdout;
    private FileDescriptor mFdStderr;

    private boolean exited;
    private int exitCode;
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
        Thread reaper = new Thread("process reaper") {
            public void run() {
                int code = waitForNative();
                synchronized (UnixProcess.this) {
                    exitCode = code;
                    exited = true;
                    UnixProcess.this.notifyAll();
                }
            }
        };
        reaper.setDaemon(true);
        reaper.start();
    }

    private native int execNative(String[] command, String[] environment, String directory,
                                  boolean redirectErrorStream) throws IOException;

    /** Blocks until the child has ended and reaps it; its exit status or signal number. */
    private native int waitForNative();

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

    public synchronized int waitFor() throws InterruptedException {
        while (!exited) {
            wait();
        }
        return exitCode;
    }

    public synchronized int exitValue() {
        if (!exited) {
            throw new IllegalThreadStateException("process hasn't exited");
        }
        return exitCode;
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
