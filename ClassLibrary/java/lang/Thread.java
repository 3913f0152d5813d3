package java.lang;

/**
 * A thread of execution. The virtual machine reads and writes most fields directly:
 * nativeThread is its thread record (0 before start and after the end), dead is set by
 * end(), stopping while a stop is pending, sleeper and parker are the monitors that
 * sleep and park wait on, ismain marks the main thread and issystem the VM's own threads.
 */
public class Thread implements Runnable {
    public static final int MIN_PRIORITY = 1;
    public static final int NORM_PRIORITY = 5;
    public static final int MAX_PRIORITY = 10;

    private volatile String name;
    private ThreadGroup group;
    private int priority;
    private boolean dead;
    private boolean stopping;
    private boolean daemon;
    private Runnable target;
    private Object sleeper;
    private Object parker;
    volatile Object parkBlocker;
    private boolean ismain;
    private boolean issystem;
    private int nativeThread;
    private java.security.AccessControlContext inheritedAccessControlContext;
    private long stackSize;
    private orvo.lang.ThreadInterruptListener interruptListener;

    private boolean started;
    private UncaughtExceptionHandler uncaughtExceptionHandler;
    private static UncaughtExceptionHandler defaultUncaughtExceptionHandler;
    private static int threadNumber;

    public Thread() {
        init(null, null, nextName(), 0);
    }

    public Thread(Runnable target) {
        init(null, target, nextName(), 0);
    }

    public Thread(ThreadGroup group, Runnable target) {
        init(group, target, nextName(), 0);
    }

    public Thread(String name) {
        init(null, null, name, 0);
    }

    public Thread(ThreadGroup group, String name) {
        init(group, null, name, 0);
    }

    public Thread(Runnable target, String name) {
        init(null, target, name, 0);
    }

    public Thread(ThreadGroup group, Runnable target, String name) {
        init(group, target, name, 0);
    }

    public Thread(ThreadGroup group, Runnable target, String name, long stackSize) {
        init(group, target, name, stackSize);
    }

    private static synchronized String nextName() {
        return "Thread-" + threadNumber++;
    }

    /** Shared by every constructor; also called by the virtual machine for threads it attaches. */
    private void init(ThreadGroup g, Runnable target, String name, long stackSize) {
        if (name == null) {
            throw new NullPointerException();
        }
        Thread parent = currentThread();
        if (g == null) {
            g = parent != null ? parent.getThreadGroup() : ThreadGroup.system;
        }
        this.group = g;
        this.target = target;
        this.name = name;
        this.stackSize = stackSize;
        this.sleeper = new Object();
        this.parker = new Object();
        int p = parent != null ? parent.getPriority() : NORM_PRIORITY;
        this.priority = g != null && p > g.getMaxPriority() ? g.getMaxPriority() : p;
        this.daemon = parent != null ? parent.isDaemon() : g != null && g.isDaemon();
        if (g != null) {
            g.add(this);
        }
    }

    public static native Thread currentThread();

    public static native void yield();

    public static native void sleep(long millis) throws InterruptedException;

    public static void sleep(long millis, int nanos) throws InterruptedException {
        if (millis < 0 || nanos < 0 || nanos > 999999) {
            throw new IllegalArgumentException();
        }
        sleep(nanos > 0 ? millis + 1 : millis);
    }

    public static native boolean interrupted();

    public static native boolean holdsLock(Object o);

    public synchronized void start() {
        if (started) {
            throw new IllegalThreadStateException();
        }
        started = true;
        start0();
    }

    private native void start0();

    public void run() {
        if (target != null) {
            target.run();
        }
    }

    /** Called by the virtual machine on the thread itself when its run method has returned. */
    private void end() {
        ThreadGroup g = group;
        if (g != null) {
            g.remove(this);
        }
        synchronized (this) {
            dead = true;
            notifyAll();
        }
    }

    /** Maps the virtual machine's state code (the order of Thread.State) to the state object. */
    private Thread.State createStateObject(int code) {
        State[] states = State.values();
        return code >= 0 && code < states.length ? states[code] : State.RUNNABLE;
    }

    public State getState() {
        if (!started) {
            return State.NEW;
        }
        if (dead) {
            return State.TERMINATED;
        }
        return createStateObject(stateCode());
    }

    private native int stateCode();

    /** Called by the virtual machine when run ends with an exception. */
    private void handleUncaughtException(Throwable e) {
        getUncaughtExceptionHandler().uncaughtException(this, e);
    }

    public native void interrupt();

    public native boolean isInterrupted();

    public final boolean isAlive() {
        return started && !dead;
    }

    public final void join() throws InterruptedException {
        join(0);
    }

    public final synchronized void join(long millis) throws InterruptedException {
        if (millis < 0) {
            throw new IllegalArgumentException();
        }
        long deadline = millis == 0 ? 0 : System.currentTimeMillis() + millis;
        while (isAlive()) {
            long wait = 0;
            if (deadline != 0) {
                wait = deadline - System.currentTimeMillis();
                if (wait <= 0) {
                    return;
                }
            }
            wait(wait);
        }
    }

    public final void setPriority(int p) {
        if (p < MIN_PRIORITY || p > MAX_PRIORITY) {
            throw new IllegalArgumentException();
        }
        if (group != null && p > group.getMaxPriority()) {
            p = group.getMaxPriority();
        }
        priority = p;
        if (nativeThread != 0) {
            setPriority0(p);
        }
    }

    private native void setPriority0(int p);

    public final int getPriority() {
        return priority;
    }

    public final void setDaemon(boolean on) {
        if (isAlive()) {
            throw new IllegalThreadStateException();
        }
        daemon = on;
    }

    public final boolean isDaemon() {
        return daemon;
    }

    public final void setName(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        this.name = name;
    }

    public final String getName() {
        return name;
    }

    public final ThreadGroup getThreadGroup() {
        return dead ? null : group;
    }

    public UncaughtExceptionHandler getUncaughtExceptionHandler() {
        UncaughtExceptionHandler h = uncaughtExceptionHandler;
        return h != null ? h : group;
    }

    public void setUncaughtExceptionHandler(UncaughtExceptionHandler h) {
        uncaughtExceptionHandler = h;
    }

    public static UncaughtExceptionHandler getDefaultUncaughtExceptionHandler() {
        return defaultUncaughtExceptionHandler;
    }

    public static void setDefaultUncaughtExceptionHandler(UncaughtExceptionHandler h) {
        defaultUncaughtExceptionHandler = h;
    }

    public String toString() {
        ThreadGroup g = getThreadGroup();
        return "Thread[" + name + "," + priority + "," + (g == null ? "" : g.getName()) + "]";
    }

    public enum State {
        NEW, RUNNABLE, BLOCKED, WAITING, TIMED_WAITING, TERMINATED
    }

    public interface UncaughtExceptionHandler {
        void uncaughtException(Thread t, Throwable e);
    }
}
