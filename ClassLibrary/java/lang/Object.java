package java.lang;

public class Object {
    public Object() {
    }

    public final native Class<?> getClass();

    public native int hashCode();

    public boolean equals(Object other) {
        return this == other;
    }

    protected native Object clone() throws CloneNotSupportedException;

    public String toString() {
        return getClass().getName().concat("@").concat(String.toHex(hashCode()));
    }

    public final native void notify();

    public final native void notifyAll();

    public final void wait() throws InterruptedException {
        wait(0L);
    }

    public final void wait(long millis) throws InterruptedException {
        nativeWait(millis);
    }

    // A negative time-out throws IllegalArgumentException; 0 waits without a time-out.
    private final native void nativeWait(long millis) throws InterruptedException;

    public final void wait(long millis, int nanos) throws InterruptedException {
        if (millis < 0 || nanos < 0 || nanos > 999999) {
            throw new IllegalArgumentException();
        }
        if (nanos > 0 && millis < Long.MAX_VALUE) {
            millis++;
        }
        wait(millis);
    }

    protected void finalize() throws Throwable {
    }

    /**
     * Runs o's finalizer for the collector's finalizer thread. What the finalizer throws
     * is dropped, since nobody waits for its outcome.
     */
    static void callFinalize(Object o) {
        try {
            o.finalize();
        } catch (Throwable ignored) {
            // A finalizer's exception ends that finalizer only.
        }
    }
}
