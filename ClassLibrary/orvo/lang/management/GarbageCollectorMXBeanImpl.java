package orvo.lang.management;

import java.lang.management.GarbageCollectorMXBean;

/** A collector of the object heap: 1 the quick collections, 2 the full ones. */
public final class GarbageCollectorMXBeanImpl extends MemoryManagerMXBeanImpl implements GarbageCollectorMXBean {
    GarbageCollectorMXBeanImpl(String name, int id, MemoryMXBeanImpl memoryBean) {
        super(name, id, memoryBean);
    }

    private native long getCollectionCountImpl();

    private native long getCollectionTimeImpl();

    public long getCollectionCount() {
        return getCollectionCountImpl();
    }

    /** Accumulated milliseconds. */
    public long getCollectionTime() {
        return getCollectionTimeImpl();
    }
}
