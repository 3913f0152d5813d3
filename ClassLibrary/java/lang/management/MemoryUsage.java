package java.lang.management;

/** A snapshot of a memory area: initial, used, committed and maximum sizes in bytes (-1: undefined). */
public class MemoryUsage {
    private final long init;
    private final long used;
    private final long committed;
    private final long max;

    public MemoryUsage(long init, long used, long committed, long max) {
        if (init < -1 || max < -1 || used < 0 || committed < 0 || used > committed
                || (max >= 0 && committed > max)) {
            throw new IllegalArgumentException("inconsistent memory usage");
        }
        this.init = init;
        this.used = used;
        this.committed = committed;
        this.max = max;
    }

    public long getInit() {
        return init;
    }

    public long getUsed() {
        return used;
    }

    public long getCommitted() {
        return committed;
    }

    public long getMax() {
        return max;
    }

    /** From the items "init", "used", "committed" and "max"; null for null. */
    public static MemoryUsage from(javax.management.openmbean.CompositeData cd) {
        if (cd == null) {
            return null;
        }
        return new MemoryUsage(((Long) cd.get("init")).longValue(), ((Long) cd.get("used")).longValue(),
                ((Long) cd.get("committed")).longValue(), ((Long) cd.get("max")).longValue());
    }

    public String toString() {
        return "init = " + init + "(" + (init >> 10) + "K) used = " + used + "(" + (used >> 10)
                + "K) committed = " + committed + "(" + (committed >> 10) + "K) max = " + max + "("
                + (max >> 10) + "K)";
    }
}
