package java.lang.management;

import javax.management.openmbean.CompositeData;

/** What a memory notification reports: the pool, its usage and the threshold's crossing count. */
public class MemoryNotificationInfo {
    public static final String MEMORY_THRESHOLD_EXCEEDED = "java.management.memory.threshold.exceeded";
    public static final String MEMORY_COLLECTION_THRESHOLD_EXCEEDED =
            "java.management.memory.collection.threshold.exceeded";

    private final String poolName;
    private final MemoryUsage usage;
    private final long count;

    public MemoryNotificationInfo(String poolName, MemoryUsage usage, long count) {
        if (poolName == null) {
            throw new NullPointerException("Null poolName");
        }
        if (usage == null) {
            throw new NullPointerException("Null usage");
        }
        this.poolName = poolName;
        this.usage = usage;
        this.count = count;
    }

    public String getPoolName() {
        return poolName;
    }

    public MemoryUsage getUsage() {
        return usage;
    }

    public long getCount() {
        return count;
    }

    /** From the items "poolName", "usage" and "count"; null for null. */
    public static MemoryNotificationInfo from(CompositeData cd) {
        if (cd == null) {
            return null;
        }
        Object usage = cd.get("usage");
        return new MemoryNotificationInfo((String) cd.get("poolName"),
                usage instanceof MemoryUsage ? (MemoryUsage) usage : MemoryUsage.from((CompositeData) usage),
                ((Long) cd.get("count")).longValue());
    }
}
