package java.lang;

import java.io.PrintStream;

/**
 * The root of everything that can be thrown. The virtual machine fills the raw trace
 * (stacktrace: its packed frame records; collectables: the classes those frames name, so
 * that they stay reachable) and makes the StackTraceElement objects of stackTrace on demand.
 */
public class Throwable implements java.io.Serializable {
    private static final long serialVersionUID = -3042686055658047285L;

    private String detailMessage;
    private Throwable cause = this;
    private transient int[] stacktrace;
    private transient Class<?>[] collectables;
    private StackTraceElement[] stackTrace;

    public Throwable() {
        fillInStackTrace();
    }

    public Throwable(String message) {
        fillInStackTrace();
        detailMessage = message;
    }

    public Throwable(String message, Throwable cause) {
        fillInStackTrace();
        detailMessage = message;
        this.cause = cause;
    }

    public Throwable(Throwable cause) {
        fillInStackTrace();
        detailMessage = cause == null ? null : cause.toString();
        this.cause = cause;
    }

    public native Throwable fillInStackTrace();

    /** The elements of the recorded trace, made by the virtual machine from stacktrace. */
    private native StackTraceElement[] makeStackTrace();

    public String getMessage() {
        return detailMessage;
    }

    public String getLocalizedMessage() {
        return getMessage();
    }

    public Throwable getCause() {
        return cause == this ? null : cause;
    }

    public Throwable initCause(Throwable c) {
        if (cause != this) {
            throw new IllegalStateException();
        }
        if (c == this) {
            throw new IllegalArgumentException();
        }
        cause = c;
        return this;
    }

    public String toString() {
        String name = getClass().getName();
        String message = getLocalizedMessage();
        return message == null ? name : name.concat(": ").concat(message);
    }

    public StackTraceElement[] getStackTrace() {
        StackTraceElement[] trace = ownStackTrace();
        StackTraceElement[] copy = new StackTraceElement[trace.length];
        System.arraycopy(trace, 0, copy, 0, trace.length);
        return copy;
    }

    public void setStackTrace(StackTraceElement[] trace) {
        StackTraceElement[] copy = new StackTraceElement[trace.length];
        for (int i = 0; i < trace.length; i++) {
            if (trace[i] == null) {
                throw new NullPointerException();
            }
            copy[i] = trace[i];
        }
        stackTrace = copy;
    }

    private synchronized StackTraceElement[] ownStackTrace() {
        if (stackTrace == null) {
            stackTrace = stacktrace == null ? new StackTraceElement[0] : makeStackTrace();
        }
        return stackTrace;
    }

    public void printStackTrace() {
        printStackTrace(System.err);
    }

    public void printStackTrace(PrintStream s) {
        synchronized (s) {
            s.println(this);
            StackTraceElement[] trace = ownStackTrace();
            for (int i = 0; i < trace.length; i++) {
                s.println("\tat " + trace[i]);
            }
            Throwable c = getCause();
            if (c != null) {
                c.printCauseTrace(s, trace);
            }
        }
    }

    /** Prints this cause's trace, eliding the frames it shares with the enclosing trace. */
    private void printCauseTrace(PrintStream s, StackTraceElement[] enclosing) {
        StackTraceElement[] trace = ownStackTrace();
        int mine = trace.length - 1;
        int theirs = enclosing.length - 1;
        while (mine >= 0 && theirs >= 0 && trace[mine].equals(enclosing[theirs])) {
            mine--;
            theirs--;
        }
        int shared = trace.length - 1 - mine;
        s.println("Caused by: " + this);
        for (int i = 0; i <= mine; i++) {
            s.println("\tat " + trace[i]);
        }
        if (shared != 0) {
            s.println("\t... " + shared + " more");
        }
        Throwable c = getCause();
        if (c != null) {
            c.printCauseTrace(s, trace);
        }
    }
}
