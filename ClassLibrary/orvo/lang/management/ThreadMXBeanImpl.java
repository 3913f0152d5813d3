package orvo.lang.management;

import java.lang.management.ThreadInfo;
import java.lang.management.ThreadMXBean;

/**
 * The thread bean. Thread ids are the system's thread ids (Thread.getId()); CPU times come
 * from the threads' /proc stat files. Contention monitoring is not supported: blocked
 * times are -1 and waits are not counted.
 */
public final class ThreadMXBeanImpl implements ThreadMXBean {
    public ThreadMXBeanImpl() {
    }

    private native int getThreadCountImpl();

    private native int getDaemonThreadCountImpl();

    private native int getPeakThreadCountImpl();

    private native long getTotalStartedThreadCountImpl();

    private native void resetPeakThreadCountImpl();

    private native long[] getAllThreadIdsImpl();

    private native Thread getThreadByIdImpl(long id);

    private native long getThreadCpuTimeImpl(long id);

    private native long getThreadUserTimeImpl(long id);

    private native Object getObjectThreadIsBlockedOnImpl(Thread t);

    private native Thread getThreadOwningObjectImpl(Object o);

    private native boolean isSuspendedImpl(Thread t);

    private native long getThreadBlockedCountImpl(Thread t);

    private native long getThreadBlockedTimeImpl(Thread t);

    private native long getThreadWaitedCountImpl(Thread t);

    private native long getThreadWaitedTimeImpl(Thread t);

    private native long[] findMonitorDeadlockedThreadsImpl();

    private native ThreadInfo createThreadInfoImpl(long id, String name, Thread.State state, boolean suspended,
                                                   boolean inNative, long blockedCount, long blockedTime,
                                                   long waitedCount, long waitedTime, String lockName,
                                                   long lockOwnerId, String lockOwnerName,
                                                   StackTraceElement[] stackTrace);

    private native boolean isCurrentThreadCpuTimeSupportedImpl();

    private native boolean isThreadCpuTimeSupportedImpl();

    private native boolean isThreadCpuTimeEnabledImpl();

    private native boolean isThreadContentionMonitoringSupportedImpl();

    private native boolean isThreadContentionMonitoringEnabledImpl();

    private native void setThreadContentionMonitoringEnabledImpl(boolean enable);

    private native void setThreadCpuTimeEnabledImpl(boolean enable);

    public int getThreadCount() {
        return getThreadCountImpl();
    }

    public int getPeakThreadCount() {
        return getPeakThreadCountImpl();
    }

    public long getTotalStartedThreadCount() {
        return getTotalStartedThreadCountImpl();
    }

    public int getDaemonThreadCount() {
        return getDaemonThreadCountImpl();
    }

    public long[] getAllThreadIds() {
        return getAllThreadIdsImpl();
    }

    private static void checkId(long id) {
        if (id <= 0) {
            throw new IllegalArgumentException("Invalid thread ID parameter: " + id);
        }
    }

    private static void checkDepth(int maxDepth) {
        if (maxDepth < 0) {
            throw new IllegalArgumentException("Invalid maxDepth parameter: " + maxDepth);
        }
    }

    public ThreadInfo getThreadInfo(long id) {
        return getThreadInfo(id, 0);
    }

    public ThreadInfo[] getThreadInfo(long[] ids) {
        return getThreadInfo(ids, 0);
    }

    /** What the thread with the id does now, its stack cut to maxDepth frames; null for no such thread. */
    public ThreadInfo getThreadInfo(long id, int maxDepth) {
        checkId(id);
        checkDepth(maxDepth);
        return info(id, maxDepth);
    }

    public ThreadInfo[] getThreadInfo(long[] ids, int maxDepth) {
        for (int i = 0; i < ids.length; i++) {
            checkId(ids[i]);
        }
        checkDepth(maxDepth);
        ThreadInfo[] infos = new ThreadInfo[ids.length];
        for (int i = 0; i < ids.length; i++) {
            infos[i] = info(ids[i], maxDepth);
        }
        return infos;
    }

    private ThreadInfo info(long id, int maxDepth) {
        Thread t = getThreadByIdImpl(id);
        if (t == null) {
            return null;
        }
        Object lock = getObjectThreadIsBlockedOnImpl(t);
        String lockName = null;
        long ownerId = -1;
        String ownerName = null;
        if (lock != null) {
            lockName = lock.getClass().getName() + '@' + Integer.toHexString(System.identityHashCode(lock));
            Thread owner = getThreadOwningObjectImpl(lock);
            if (owner != null) {
                ownerId = owner.getId();
                ownerName = owner.getName();
            }
        }
        StackTraceElement[] trace = new StackTraceElement[0];
        if (maxDepth > 0) {
            StackTraceElement[] full = t.getStackTrace();
            trace = new StackTraceElement[Math.min(maxDepth, full.length)];
            System.arraycopy(full, 0, trace, 0, trace.length);
        }
        return createThreadInfoImpl(id, t.getName(), t.getState(), isSuspendedImpl(t), false,
                getThreadBlockedCountImpl(t), getThreadBlockedTimeImpl(t), getThreadWaitedCountImpl(t),
                getThreadWaitedTimeImpl(t), lockName, ownerId, ownerName, trace);
    }

    public ThreadInfo[] getThreadInfo(long[] ids, boolean lockedMonitors, boolean lockedSynchronizers) {
        if (lockedMonitors && !isObjectMonitorUsageSupported()) {
            throw new UnsupportedOperationException("Monitoring of Object Monitor Usage is not supported.");
        }
        if (lockedSynchronizers && !isSynchronizerUsageSupported()) {
            throw new UnsupportedOperationException("Monitoring of Synchronizer Usage is not supported.");
        }
        return getThreadInfo(ids, Integer.MAX_VALUE);
    }

    public ThreadInfo[] dumpAllThreads(boolean lockedMonitors, boolean lockedSynchronizers) {
        return getThreadInfo(getAllThreadIds(), lockedMonitors, lockedSynchronizers);
    }

    public boolean isThreadContentionMonitoringSupported() {
        return isThreadContentionMonitoringSupportedImpl();
    }

    public boolean isThreadContentionMonitoringEnabled() {
        if (!isThreadContentionMonitoringSupported()) {
            throw new UnsupportedOperationException("Thread contention monitoring is not supported.");
        }
        return isThreadContentionMonitoringEnabledImpl();
    }

    public void setThreadContentionMonitoringEnabled(boolean enable) {
        if (!isThreadContentionMonitoringSupported()) {
            throw new UnsupportedOperationException("Thread contention monitoring is not supported.");
        }
        setThreadContentionMonitoringEnabledImpl(enable);
    }

    public long getCurrentThreadCpuTime() {
        return getThreadCpuTimeImpl(Thread.currentThread().getId());
    }

    public long getCurrentThreadUserTime() {
        return getThreadUserTimeImpl(Thread.currentThread().getId());
    }

    /** Nanoseconds; -1 for a thread that is not alive. */
    public long getThreadCpuTime(long id) {
        checkId(id);
        return getThreadByIdImpl(id) == null ? -1 : getThreadCpuTimeImpl(id);
    }

    public long getThreadUserTime(long id) {
        checkId(id);
        return getThreadByIdImpl(id) == null ? -1 : getThreadUserTimeImpl(id);
    }

    public boolean isThreadCpuTimeSupported() {
        return isThreadCpuTimeSupportedImpl();
    }

    public boolean isCurrentThreadCpuTimeSupported() {
        return isCurrentThreadCpuTimeSupportedImpl();
    }

    public boolean isThreadCpuTimeEnabled() {
        return isThreadCpuTimeEnabledImpl();
    }

    public void setThreadCpuTimeEnabled(boolean enable) {
        setThreadCpuTimeEnabledImpl(enable);
    }

    /** Deadlocks are not detected: null. */
    public long[] findMonitorDeadlockedThreads() {
        return findMonitorDeadlockedThreadsImpl();
    }

    public void resetPeakThreadCount() {
        resetPeakThreadCountImpl();
    }

    public long[] findDeadlockedThreads() {
        return findMonitorDeadlockedThreadsImpl();
    }

    public boolean isObjectMonitorUsageSupported() {
        return false;
    }

    public boolean isSynchronizerUsageSupported() {
        return false;
    }
}
