package orvo.lang;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * A child process. The constructor forks and executes the command; the native side
 * fills processID and the three pipe descriptors.
 */
public final class UnixProcess extends Process {
    private int processID;
    private FileDescriptor mFdStdin;
    private FileDescriptor mFdStdout;
    private FileDescriptor mFdStderr;

    private boolean exited;
    private int exitCode;
    private OutputStream stdin;
    private InputStream stdout;
    private InputStream stderr;

    public UnixProcess(String[] command, String[] environment, File directory, boolean redirectErrorStream)
            throws IOException {
        mFdStdin = new FileDescriptor();
        mFdStdout = new FileDescriptor();
        mFdStderr = new FileDescriptor();
        forkAndExec(command, environment, directory == null ? null : directory.getPath(), redirectErrorStream);
        stdin = new FileOutputStream(mFdStdin);
        stdout = new FileInputStream(mFdStdout);
        stderr = new FileInputStream(mFdStderr);
    }

    private native void forkAndExec(String[] command, String[] environment, String directory,
                                    boolean redirectErrorStream) throws IOException;

    /** Blocks until the child has ended; its exit status. */
    private native int waitForExit(int pid);

    private native void kill(int pid);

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
        synchronized (this) {
            if (exited) {
                return exitCode;
            }
        }
        int code = waitForExit(processID);
        synchronized (this) {
            exited = true;
            exitCode = code;
            return code;
        }
    }

    public synchronized int exitValue() {
        if (!exited) {
            throw new IllegalThreadStateException("process has not exited");
        }
        return exitCode;
    }

    public void destroy() {
        synchronized (this) {
            if (exited) {
                return;
            }
        }
        kill(processID);
    }
}
