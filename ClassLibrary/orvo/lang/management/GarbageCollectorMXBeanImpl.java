package orvo.lang.management;

/** A collector of the virtual machine, with its run count and accumulated time. */
public final class GarbageCollectorMXBeanImpl extends MemoryManagerMXBeanImpl {
    GarbageCollectorMXBeanImpl(String name, int id, MemoryMXBeanImpl memoryBean) {
        super(name, id, memoryBean);
    }

    public long getCollectionCount() {
        return getCollectionCount(getId());
    }

    public long getCollectionTime() {
        return getCollectionTime(getId());
    }

    private static native long getCollectionCount(int id);

    private static native long getCollectionTime(int id);
}
