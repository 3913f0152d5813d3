package java.lang;

/**
 * A thread of execution. The virtual machine reads and writes most fields directly:
 * nativeThread is its thread record (0 before start and after the end), dead is set when
 * the thread has ended, stopping once a stop was requested, sleeper and parker are the
 * monitors that sleep and park wait on, ismain marks the main thread and issystem the
 * VM's own threads.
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

    // Fields below are the class library's own; the virtual machine knows none of them.
    /** The values of this thread's thread locals, made on first use. */
    ThreadLocal.Values threadLocals;
    /** The values of its inheritable thread locals, copied from the creating thread. */
    ThreadLocal.Values inheritableThreadLocals;
    private ClassLoader contextClassLoader;
    /** False until a context class loader is set here or in an ancestor: the system one then. */
    private boolean contextClassLoaderSet;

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

    /** Shared by every constructor; the virtual machine runs it again for threads it re-attaches. */
    private void init(ThreadGroup g, Runnable target, String name, long stackSize) {
        if (name == null) {
            throw new NullPointerException();
        }
        Thread parent = currentThread();
        if (g == null) {
            g = parent != null ? parent.getThreadGroup() : null;
            if (g == null) {
                g = ThreadGroup.system;
            }
        }
        this.group = g;
        this.target = target;
        this.name = name;
        this.stackSize = stackSize;
        this.sleeper = new Object();
        this.parker = new Object();
        int p = parent != null && parent != this ? parent.getPriority() : priority;
        if (p < MIN_PRIORITY || p > MAX_PRIORITY) {
            p = NORM_PRIORITY;
        }
        this.priority = g != null && p > g.getMaxPriority() ? g.getMaxPriority() : p;
        if (parent != null && parent != this) {
            this.daemon = parent.isDaemon();
        } else if (g != null && g.isDaemon()) {
            this.daemon = true;
        }
        if (parent != null && parent != this) {
            contextClassLoader = parent.contextClassLoader;
            contextClassLoaderSet = parent.contextClassLoaderSet;
            if (parent.inheritableThreadLocals != null) {
                inheritableThreadLocals = new ThreadLocal.Values(parent.inheritableThreadLocals);
            }
        }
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

    public static boolean interrupted() {
        return currentThread().isInterrupted(true);
    }

    public static native boolean holdsLock(Object o);

    public synchronized void start() {
        start_native();
    }

    private native void start_native();

    /** Restores the thread after the virtual machine was restarted from a snapshot; nothing here. */
    native void pell_restoreObject();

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
        // The values belong to the thread's run: nothing reads them once it has ended.
        threadLocals = null;
        inheritableThreadLocals = null;
    }

    /** Maps the virtual machine's state code to the state object. */
    private Thread.State createStateObject(int code) {
        switch (code) {
        case 2:
            return State.NEW;
        case 4:
            return State.TERMINATED;
        case 5:
            return State.TIMED_WAITING;
        case 6:
            return State.WAITING;
        case 7:
            return State.BLOCKED;
        default:
            return State.RUNNABLE;
        }
    }

    public State getState() {
        return nativeGetState();
    }

    private native State nativeGetState();

    public native long getId();

    /** Called by the virtual machine when run ends with an exception. */
    private void handleUncaughtException(Throwable e) {
        getUncaughtExceptionHandler().uncaughtException(this, e);
    }

    public void interrupt() {
        orvo.lang.ThreadInterruptListener listener = interruptListener;
        stopOrInterrupt(new InterruptedException(), true);
        if (listener != null) {
            listener.interrupted(this);
        }
    }

    public boolean isInterrupted() {
        return isInterrupted(false);
    }

    private native boolean isInterrupted(boolean clear);

    native boolean isWaiting();

    private native void stopOrInterrupt(Throwable t, boolean interrupt);

    /** @deprecated unsafe: the thread may be stopped while it holds locks. */
    public final void stop() {
        stopOrInterrupt(new ThreadDeath(), false);
    }

    /** @deprecated unsafe: the thread may be stopped while it holds locks. */
    public final void stop(Throwable t) {
        if (t == null) {
            throw new NullPointerException();
        }
        stopOrInterrupt(t, false);
    }

    /** @deprecated prone to deadlock. */
    public final void suspend() {
        suspendNative();
    }

    /** @deprecated prone to deadlock. */
    public final void resume() {
        resumeNative();
    }

    private native void suspendNative();

    private native void resumeNative();

    public final native boolean isAlive();

    /** @deprecated depends on suspend. */
    public native int countStackFrames();

    public StackTraceElement[] getStackTrace() {
        return getStackTraceElements();
    }

    private native StackTraceElement[] getStackTraceElements();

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

    public final void join(long millis, int nanos) throws InterruptedException {
        if (millis < 0 || nanos < 0 || nanos > 999999) {
            throw new IllegalArgumentException();
        }
        join(nanos > 0 ? millis + 1 : millis);
    }

    public final void setPriority(int p) {
        if (p < MIN_PRIORITY || p > MAX_PRIORITY) {
            throw new IllegalArgumentException();
        }
        ThreadGroup g = group;
        if (g != null && p > g.getMaxPriority()) {
            p = g.getMaxPriority();
        }
        priority = p;
        setPriorityNative(p);
    }

    private native void setPriorityNative(int p);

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
        setNameNative(name);
    }

    private native void setNameNative(String name);

    public final String getName() {
        return name;
    }

    public final ThreadGroup getThreadGroup() {
        return dead ? null : group;
    }

    public static int activeCount() {
        ThreadGroup g = currentThread().getThreadGroup();
        return g != null ? g.activeCount() : 0;
    }

    /** Copies the live threads of the current thread's group and its subgroups into the array. */
    public static int enumerate(Thread[] threads) {
        ThreadGroup g = currentThread().getThreadGroup();
        return g != null ? g.enumerate(threads) : 0;
    }

    /** No security manager is ever installed, so every thread may change this one. */
    public final void checkAccess() {
    }

    /**
     * @deprecated never implemented: it always throws NoSuchMethodError, as the API
     * specifies.
     */
    public void destroy() {
        throw new NoSuchMethodError();
    }

    public ClassLoader getContextClassLoader() {
        return contextClassLoaderSet ? contextClassLoader : ClassLoader.getSystemClassLoader();
    }

    public void setContextClassLoader(ClassLoader loader) {
        contextClassLoader = loader;
        contextClassLoaderSet = true;
    }

    /** The stack traces of all live threads, each as getStackTrace gives it. */
    public static java.util.Map<Thread, StackTraceElement[]> getAllStackTraces() {
        ThreadGroup root = currentThread().getThreadGroup();
        while (root != null && root.getParent() != null) {
            root = root.getParent();
        }
        java.util.Map<Thread, StackTraceElement[]> traces = new java.util.HashMap<Thread, StackTraceElement[]>();
        if (root == null) {
            return traces;
        }
        Thread[] threads = new Thread[root.activeCount() + 8];
        int n = root.enumerate(threads);
        for (int i = 0; i < n; i++) {
            if (threads[i].isAlive()) {
                traces.put(threads[i], threads[i].getStackTrace());
            }
        }
        return traces;
    }

    public static void dumpStack() {
        new Exception("Stack trace").printStackTrace();
    }

    public UncaughtExceptionHandler getUncaughtExceptionHandler() {
        UncaughtExceptionHandler h = uncaughtExceptionHandler;
        if (h != null) {
            return h;
        }
        ThreadGroup g = group;
        return g != null ? g : ThreadGroup.system;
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
