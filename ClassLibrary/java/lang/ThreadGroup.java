package java.lang;

/**
 * A named group of threads and groups. The virtual machine makes the root group itself
 * and stores it in system; nativeRef is its handle for the group's native counterpart,
 * which mirrors the lists kept here for the virtual machine's own use.
 */
public class ThreadGroup implements Thread.UncaughtExceptionHandler {
    static ThreadGroup system;

    private final ThreadGroup parent;
    private final String name;
    private int nativeRef;
    private boolean isDaemon;
    private int maxPriority;

    private Thread[] threads = new Thread[4];
    private int threadCount;
    private ThreadGroup[] groups = new ThreadGroup[4];
    private int groupCount;

    /** The root group, made by the virtual machine. */
    private ThreadGroup() {
        this.parent = null;
        this.name = "system";
        this.maxPriority = Thread.MAX_PRIORITY;
        nativeInit();
    }

    public ThreadGroup(String name) {
        this(Thread.currentThread().getThreadGroup(), name);
    }

    public ThreadGroup(ThreadGroup parent, String name) {
        this.parent = parent;
        this.name = name;
        nativeInit();
        if (parent != null) {
            this.maxPriority = parent.maxPriority;
            this.isDaemon = parent.isDaemon;
            parent.addGroup(this);
        } else {
            this.maxPriority = Thread.MAX_PRIORITY;
        }
    }

    public final String getName() {
        return name;
    }

    public final ThreadGroup getParent() {
        return parent;
    }

    public final int getMaxPriority() {
        return maxPriority;
    }

    public final void setMaxPriority(int p) {
        if (p >= Thread.MIN_PRIORITY && p <= Thread.MAX_PRIORITY) {
            maxPriority = parent != null && p > parent.maxPriority ? parent.maxPriority : p;
        }
    }

    public final boolean isDaemon() {
        return isDaemon;
    }

    public final void setDaemon(boolean daemon) {
        isDaemon = daemon;
    }

    public synchronized int activeCount() {
        int n = threadCount;
        for (int i = 0; i < groupCount; i++) {
            n += groups[i].activeCount();
        }
        return n;
    }

    synchronized void add(Thread t) {
        if (threadCount == threads.length) {
            Thread[] grown = new Thread[threads.length * 2];
            System.arraycopy(threads, 0, grown, 0, threadCount);
            threads = grown;
        }
        threads[threadCount++] = t;
        nativeAddThread(t);
    }

    synchronized void remove(Thread t) {
        for (int i = 0; i < threadCount; i++) {
            if (threads[i] == t) {
                System.arraycopy(threads, i + 1, threads, i, threadCount - i - 1);
                threads[--threadCount] = null;
                nativeRemoveThread(t);
                return;
            }
        }
    }

    private synchronized void addGroup(ThreadGroup g) {
        if (groupCount == groups.length) {
            ThreadGroup[] grown = new ThreadGroup[groups.length * 2];
            System.arraycopy(groups, 0, grown, 0, groupCount);
            groups = grown;
        }
        groups[groupCount++] = g;
        nativeAddThreadGroup(g);
    }

    private synchronized void removeGroup(ThreadGroup g) {
        for (int i = 0; i < groupCount; i++) {
            if (groups[i] == g) {
                System.arraycopy(groups, i + 1, groups, i, groupCount - i - 1);
                groups[--groupCount] = null;
                nativeRemoveThreadGroup(g);
                return;
            }
        }
    }

    /** Takes this group, which must hold no threads, out of its parent. */
    public final void destroy() {
        synchronized (this) {
            if (threadCount != 0) {
                throw new IllegalThreadStateException();
            }
        }
        if (parent != null) {
            parent.removeGroup(this);
        }
    }

    protected void finalize() {
        nativeFinalize();
    }

    private native void nativeInit();

    private native void nativeAddThreadGroup(ThreadGroup g);

    private native void nativeRemoveThreadGroup(ThreadGroup g);

    private native void nativeAddThread(Thread t);

    private native void nativeRemoveThread(Thread t);

    private native void nativeFinalize();

    /**
     * Called by the virtual machine after its threads were re-created from scratch (the
     * old native threads are gone): drops from this group and every subgroup the threads
     * that had ended, so that only live threads are listed again.
     */
    private synchronized void pell_restartThreads() {
        for (int i = threadCount - 1; i >= 0; i--) {
            if (!threads[i].isAlive()) {
                remove(threads[i]);
            }
        }
        for (int i = 0; i < groupCount; i++) {
            groups[i].pell_restartThreads();
        }
    }

    public void uncaughtException(Thread t, Throwable e) {
        if (parent != null) {
            parent.uncaughtException(t, e);
            return;
        }
        Thread.UncaughtExceptionHandler h = Thread.getDefaultUncaughtExceptionHandler();
        if (h != null) {
            h.uncaughtException(t, e);
        } else if (!(e instanceof ThreadDeath)) {
            System.err.print("Exception in thread \"" + t.getName() + "\" ");
            e.printStackTrace(System.err);
        }
    }

    public String toString() {
        return getClass().getName() + "[name=" + name + ",maxpri=" + maxPriority + "]";
    }
}
