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
    private boolean destroyed;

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
        if (parent == null) {
            throw new NullPointerException();
        }
        if (parent.isDestroyed()) {
            throw new IllegalThreadStateException();
        }
        this.parent = parent;
        this.name = name;
        this.maxPriority = parent.maxPriority;
        this.isDaemon = parent.isDaemon;
        nativeInit();
        parent.addGroup(this);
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

    /** Lowers (or raises, up to the parent's) the maximum of this group and of every subgroup. */
    public final void setMaxPriority(int p) {
        if (p < Thread.MIN_PRIORITY || p > Thread.MAX_PRIORITY) {
            return;
        }
        ThreadGroup[] subgroups;
        int n;
        synchronized (this) {
            maxPriority = parent != null && p > parent.maxPriority ? parent.maxPriority : p;
            subgroups = groups.clone();
            n = groupCount;
        }
        for (int i = 0; i < n; i++) {
            subgroups[i].setMaxPriority(p);
        }
    }

    public final boolean parentOf(ThreadGroup g) {
        for (; g != null; g = g.parent) {
            if (g == this) {
                return true;
            }
        }
        return false;
    }

    /** No security manager is ever installed, so every thread may change this group. */
    public final void checkAccess() {
    }

    public synchronized boolean isDestroyed() {
        return destroyed;
    }

    public final boolean isDaemon() {
        return isDaemon;
    }

    public final void setDaemon(boolean daemon) {
        isDaemon = daemon;
    }

    /** The live threads of this group and its subgroups (an estimate: threads come and go). */
    public synchronized int activeCount() {
        int n = 0;
        for (int i = 0; i < threadCount; i++) {
            if (threads[i].isAlive()) {
                n++;
            }
        }
        for (int i = 0; i < groupCount; i++) {
            n += groups[i].activeCount();
        }
        return n;
    }

    public synchronized int activeGroupCount() {
        int n = groupCount;
        for (int i = 0; i < groupCount; i++) {
            n += groups[i].activeGroupCount();
        }
        return n;
    }

    public int enumerate(Thread[] list) {
        return enumerate(list, 0, true);
    }

    public int enumerate(Thread[] list, boolean recurse) {
        return enumerate(list, 0, recurse);
    }

    /** Copies live threads into list from index at; the index after the last one copied. */
    private synchronized int enumerate(Thread[] list, int at, boolean recurse) {
        for (int i = 0; i < threadCount && at < list.length; i++) {
            if (threads[i].isAlive()) {
                list[at++] = threads[i];
            }
        }
        for (int i = 0; recurse && i < groupCount && at < list.length; i++) {
            at = groups[i].enumerate(list, at, true);
        }
        return at;
    }

    public int enumerate(ThreadGroup[] list) {
        return enumerate(list, 0, true);
    }

    public int enumerate(ThreadGroup[] list, boolean recurse) {
        return enumerate(list, 0, recurse);
    }

    private synchronized int enumerate(ThreadGroup[] list, int at, boolean recurse) {
        for (int i = 0; i < groupCount && at < list.length; i++) {
            list[at++] = groups[i];
            if (recurse) {
                at = groups[i].enumerate(list, at, true);
            }
        }
        return at;
    }

    /** The live threads of this group and of all subgroups, at this moment. */
    private Thread[] liveThreads() {
        Thread[] all = new Thread[activeCount() + 4];
        int n = enumerate(all);
        while (n == all.length) {
            all = new Thread[all.length * 2];
            n = enumerate(all);
        }
        Thread[] live = new Thread[n];
        System.arraycopy(all, 0, live, 0, n);
        return live;
    }

    public final void interrupt() {
        Thread[] live = liveThreads();
        for (int i = 0; i < live.length; i++) {
            live[i].interrupt();
        }
    }

    /** @deprecated unsafe, as Thread.stop is; the calling thread, when in the group, is stopped last. */
    public final void stop() {
        boolean self = forEachOther(0);
        if (self) {
            Thread.currentThread().stop();
        }
    }

    /** @deprecated prone to deadlock, as Thread.suspend is; the calling thread is suspended last. */
    public final void suspend() {
        boolean self = forEachOther(1);
        if (self) {
            Thread.currentThread().suspend();
        }
    }

    /** @deprecated used only with suspend. */
    public final void resume() {
        forEachOther(2);
    }

    /** Stops (0), suspends (1) or resumes (2) every live thread but the caller; true when the caller is among them. */
    @SuppressWarnings("deprecation")
    private boolean forEachOther(int action) {
        Thread current = Thread.currentThread();
        boolean self = false;
        Thread[] live = liveThreads();
        for (int i = 0; i < live.length; i++) {
            Thread t = live[i];
            if (t == current) {
                self = true;
            } else if (action == 0) {
                t.stop();
            } else if (action == 1) {
                t.suspend();
            } else {
                t.resume();
            }
        }
        return self;
    }

    /** @deprecated has no effect; always true. */
    public boolean allowThreadSuspension(boolean b) {
        return true;
    }

    /** Prints the group, its threads and its subgroups to System.out, indented by depth. */
    public void list() {
        list(System.out, 0);
    }

    private void list(java.io.PrintStream out, int indent) {
        Thread[] ts;
        ThreadGroup[] gs;
        int nt;
        int ng;
        synchronized (this) {
            ts = threads.clone();
            nt = threadCount;
            gs = groups.clone();
            ng = groupCount;
        }
        out.println(spaces(indent) + this);
        for (int i = 0; i < nt; i++) {
            if (ts[i].isAlive()) {
                out.println(spaces(indent + 4) + ts[i]);
            }
        }
        for (int i = 0; i < ng; i++) {
            gs[i].list(out, indent + 4);
        }
    }

    private static String spaces(int n) {
        StringBuilder b = new StringBuilder(n);
        for (int i = 0; i < n; i++) {
            b.append(' ');
        }
        return b.toString();
    }

    synchronized void add(Thread t) {
        if (destroyed) {
            throw new IllegalThreadStateException();
        }
        if (threadCount == threads.length) {
            Thread[] grown = new Thread[threads.length * 2];
            System.arraycopy(threads, 0, grown, 0, threadCount);
            threads = grown;
        }
        threads[threadCount++] = t;
        nativeAddThread(t);
    }

    void remove(Thread t) {
        boolean emptyDaemon;
        synchronized (this) {
            int i = 0;
            while (i < threadCount && threads[i] != t) {
                i++;
            }
            if (i == threadCount) {
                return;
            }
            System.arraycopy(threads, i + 1, threads, i, threadCount - i - 1);
            threads[--threadCount] = null;
            nativeRemoveThread(t);
            emptyDaemon = isDaemon && threadCount == 0 && groupCount == 0 && !destroyed;
        }
        // A daemon group goes away with its last thread.
        if (emptyDaemon && parent != null) {
            try {
                destroy();
            } catch (IllegalThreadStateException e) {
                // A thread or group was added meanwhile: the group stays.
            }
        }
    }

    private synchronized void addGroup(ThreadGroup g) {
        if (destroyed) {
            throw new IllegalThreadStateException();
        }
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

    /**
     * Destroys this group and its subgroups, which must hold no threads, and takes it out
     * of its parent. A destroyed group takes no more threads or groups.
     */
    public final void destroy() {
        ThreadGroup[] subgroups;
        int n;
        synchronized (this) {
            if (destroyed || threadCount != 0) {
                throw new IllegalThreadStateException();
            }
            subgroups = groups.clone();
            n = groupCount;
        }
        for (int i = 0; i < n; i++) {
            subgroups[i].destroy();
        }
        synchronized (this) {
            if (threadCount != 0 || groupCount != 0) {
                throw new IllegalThreadStateException();
            }
            destroyed = true;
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
