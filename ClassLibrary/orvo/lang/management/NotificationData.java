package orvo.lang.management;

import java.lang.management.MemoryUsage;
import java.util.Arrays;
import java.util.Collection;
import javax.management.openmbean.CompositeData;
import javax.management.openmbean.CompositeType;

/**
 * The data of a memory notification as MemoryNotificationInfo.from reads it: the items
 * "poolName", "usage" (the MemoryUsage) and "count".
 */
final class NotificationData implements CompositeData {
    private static final String[] KEYS = { "count", "poolName", "usage" };
    private final String poolName;
    private final MemoryUsage usage;
    private final Long count;

    NotificationData(String poolName, MemoryUsage usage, long count) {
        this.poolName = poolName;
        this.usage = usage;
        this.count = Long.valueOf(count);
    }

    /** The notification data is not described by an open type here. */
    public CompositeType getCompositeType() {
        return null;
    }

    public Object get(String key) {
        if ("poolName".equals(key)) {
            return poolName;
        }
        if ("usage".equals(key)) {
            return usage;
        }
        if ("count".equals(key)) {
            return count;
        }
        throw new IllegalArgumentException("no item " + key);
    }

    public Object[] getAll(String[] keys) {
        Object[] values = new Object[keys.length];
        for (int i = 0; i < keys.length; i++) {
            values[i] = get(keys[i]);
        }
        return values;
    }

    public boolean containsKey(String key) {
        return Arrays.asList(KEYS).contains(key);
    }

    public boolean containsValue(Object value) {
        return values().contains(value);
    }

    public Collection<?> values() {
        return Arrays.asList(new Object[] { count, poolName, usage });
    }

    public String toString() {
        return "{count=" + count + ", poolName=" + poolName + ", usage=" + usage + "}";
    }
}
