package java.lang.management;

/** What a thread was doing at one moment. */
public class ThreadInfo {
    private final long threadId;
    private final String threadName;
    private final Thread.State threadState;
    private final boolean suspended;
    private final boolean inNative;
    private final long blockedCount;
    private final long blockedTime;
    private final long waitedCount;
    private final long waitedTime;
    private final String lockName;
    private final long lockOwnerId;
    private final String lockOwnerName;
    private final StackTraceElement[] stackTrace;

    ThreadInfo(long threadId, String threadName, Thread.State threadState, boolean suspended, boolean inNative,
               long blockedCount, long blockedTime, long waitedCount, long waitedTime, String lockName,
               long lockOwnerId, String lockOwnerName, StackTraceElement[] stackTrace) {
        this.threadId = threadId;
        this.threadName = threadName;
        this.threadState = threadState;
        this.suspended = suspended;
        this.inNative = inNative;
        this.blockedCount = blockedCount;
        this.blockedTime = blockedTime;
        this.waitedCount = waitedCount;
        this.waitedTime = waitedTime;
        this.lockName = lockName;
        this.lockOwnerId = lockOwnerId;
        this.lockOwnerName = lockOwnerName;
        this.stackTrace = stackTrace == null ? new StackTraceElement[0] : stackTrace;
    }

    public long getThreadId() {
        return threadId;
    }

    public String getThreadName() {
        return threadName;
    }

    public Thread.State getThreadState() {
        return threadState;
    }

    public boolean isSuspended() {
        return suspended;
    }

    public boolean isInNative() {
        return inNative;
    }

    public long getBlockedCount() {
        return blockedCount;
    }

    public long getBlockedTime() {
        return blockedTime;
    }

    public long getWaitedCount() {
        return waitedCount;
    }

    public long getWaitedTime() {
        return waitedTime;
    }

    public String getLockName() {
        return lockName;
    }

    public long getLockOwnerId() {
        return lockOwnerId;
    }

    public String getLockOwnerName() {
        return lockOwnerName;
    }

    public StackTraceElement[] getStackTrace() {
        StackTraceElement[] copy = new StackTraceElement[stackTrace.length];
        System.arraycopy(stackTrace, 0, copy, 0, copy.length);
        return copy;
    }

    public String toString() {
        return "\"" + threadName + "\" Id=" + threadId + " " + threadState;
    }
}
