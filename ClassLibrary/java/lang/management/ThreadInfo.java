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

    /** The lock the thread is blocked on or waits for: its class name and hash after the '@' of the lock name. */
    public LockInfo getLockInfo() {
        if (lockName == null) {
            return null;
        }
        int at = lockName.lastIndexOf('@');
        if (at < 0) {
            return new LockInfo(lockName, 0);
        }
        return new LockInfo(lockName.substring(0, at), (int) Long.parseLong(lockName.substring(at + 1), 16));
    }

    /** Monitors held are not recorded by this virtual machine: none. */
    public MonitorInfo[] getLockedMonitors() {
        return new MonitorInfo[0];
    }

    public LockInfo[] getLockedSynchronizers() {
        return new LockInfo[0];
    }

    /**
     * A ThreadInfo from composite data whose items carry the getters' names ("threadId",
     * "threadState" as the state's name, "stackTrace" as composite data of "className",
     * "methodName", "fileName" and "lineNumber"); null for null.
     */
    public static ThreadInfo from(javax.management.openmbean.CompositeData cd) {
        if (cd == null) {
            return null;
        }
        Object[] frames = (Object[]) cd.get("stackTrace");
        StackTraceElement[] trace = new StackTraceElement[frames == null ? 0 : frames.length];
        for (int i = 0; i < trace.length; i++) {
            javax.management.openmbean.CompositeData f = (javax.management.openmbean.CompositeData) frames[i];
            trace[i] = new StackTraceElement((String) f.get("className"), (String) f.get("methodName"),
                    (String) f.get("fileName"), ((Integer) f.get("lineNumber")).intValue());
        }
        return new ThreadInfo(((Long) cd.get("threadId")).longValue(), (String) cd.get("threadName"),
                Thread.State.valueOf((String) cd.get("threadState")), ((Boolean) cd.get("suspended")).booleanValue(),
                ((Boolean) cd.get("inNative")).booleanValue(), ((Long) cd.get("blockedCount")).longValue(),
                ((Long) cd.get("blockedTime")).longValue(), ((Long) cd.get("waitedCount")).longValue(),
                ((Long) cd.get("waitedTime")).longValue(), (String) cd.get("lockName"),
                ((Long) cd.get("lockOwnerId")).longValue(), (String) cd.get("lockOwnerName"), trace);
    }

    public String toString() {
        StringBuilder sb = new StringBuilder("\"" + threadName + "\" Id=" + threadId + " " + threadState);
        if (lockName != null) {
            sb.append(" on ").append(lockName);
        }
        if (lockOwnerName != null) {
            sb.append(" owned by \"").append(lockOwnerName).append("\" Id=").append(lockOwnerId);
        }
        if (suspended) {
            sb.append(" (suspended)");
        }
        if (inNative) {
            sb.append(" (in native)");
        }
        sb.append('\n');
        for (int i = 0; i < stackTrace.length && i < 8; i++) {
            sb.append("\tat ").append(stackTrace[i]).append('\n');
        }
        if (stackTrace.length > 8) {
            sb.append("\t...").append('\n');
        }
        sb.append('\n');
        return sb.toString();
    }
}
