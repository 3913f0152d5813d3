package java.lang;

import java.io.PrintStream;

/**
 * The root of everything that can be thrown. The virtual machine records where a throwable
 * was made in stacktrace (packed frame records that name its own method records; private,
 * and never handed out) and keeps the classes those frames name reachable through
 * collectables. The StackTraceElement objects of stackTrace are made from the record on
 * first request.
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

    /**
     * Records the current stack. The frames of this method and of the constructors making
     * this throwable are left out, so a constructor that calls it records its caller first.
     */
    public native Throwable fillInStackTrace();

    /** Records the current stack, leaving out every frame up to the throwable constructors. */
    native Throwable fillInStackTraceConstructor();

    /** The virtual machine's one-line text of recorded frame index. */
    native String traceToString(int index);

    /** A new StackTraceElement for recorded frame index. */
    private native StackTraceElement traceGetElement(int index);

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
            throw new IllegalArgumentException("Self-causation not permitted");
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
        for (int i = 0; i < trace.length; i++) {
            copy[i] = trace[i];
        }
        return copy;
    }

    public void setStackTrace(StackTraceElement[] trace) {
        StackTraceElement[] copy = new StackTraceElement[trace.length];
        for (int i = 0; i < trace.length; i++) {
            if (trace[i] == null) {
                throw new NullPointerException("stackTrace[" + i + "]");
            }
            copy[i] = trace[i];
        }
        synchronized (this) {
            stackTrace = copy;
        }
    }

    private synchronized StackTraceElement[] ownStackTrace() {
        if (stackTrace == null) {
            int[] record = stacktrace;
            int depth = record == null || record.length == 0 ? 0 : record[0];
            StackTraceElement[] trace = new StackTraceElement[depth];
            for (int i = 0; i < depth; i++) {
                trace[i] = traceGetElement(i);
            }
            stackTrace = trace;
        }
        return stackTrace;
    }

    public void printStackTrace() {
        printStackTrace(System.err);
    }

    public void printStackTrace(PrintStream s) {
        synchronized (s) {
            printTrace(s);
        }
    }

    public void printStackTrace(java.io.PrintWriter s) {
        synchronized (s) {
            printTrace(s);
        }
    }

    /** One line to a PrintStream or a PrintWriter. */
    private static void println(Object out, String line) {
        if (out instanceof PrintStream) {
            ((PrintStream) out).println(line);
        } else {
            ((java.io.PrintWriter) out).println(line);
        }
    }

    private void printTrace(Object s) {
        Throwable[] seen = new Throwable[] { this };
        println(s, String.valueOf(this));
        StackTraceElement[] trace = ownStackTrace();
        for (int i = 0; i < trace.length; i++) {
            println(s, "\tat " + trace[i]);
        }
        Throwable c = getCause();
        if (c != null) {
            c.printCauseTrace(s, trace, seen);
        }
    }

    /**
     * Prints this cause's trace, eliding the frames it shares with the enclosing trace; a
     * cause met before in the chain is named once and not followed.
     */
    private void printCauseTrace(Object s, StackTraceElement[] enclosing, Throwable[] seen) {
        for (int i = 0; i < seen.length; i++) {
            if (seen[i] == this) {
                println(s, "\t[CIRCULAR REFERENCE: " + this + "]");
                return;
            }
        }
        Throwable[] more = new Throwable[seen.length + 1];
        for (int i = 0; i < seen.length; i++) {
            more[i] = seen[i];
        }
        more[seen.length] = this;
        StackTraceElement[] trace = ownStackTrace();
        int mine = trace.length - 1;
        int theirs = enclosing.length - 1;
        while (mine >= 0 && theirs >= 0 && trace[mine].equals(enclosing[theirs])) {
            mine--;
            theirs--;
        }
        int shared = trace.length - 1 - mine;
        println(s, "Caused by: " + this);
        for (int i = 0; i <= mine; i++) {
            println(s, "\tat " + trace[i]);
        }
        if (shared != 0) {
            println(s, "\t... " + shared + " more");
        }
        Throwable c = getCause();
        if (c != null) {
            c.printCauseTrace(s, trace, more);
        }
    }
}
