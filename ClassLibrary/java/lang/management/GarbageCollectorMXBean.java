package java.lang.management;

/** A collector: a memory manager that reclaims memory. */
public interface GarbageCollectorMXBean extends MemoryManagerMXBean {
    long getCollectionCount();

    long getCollectionTime();
}
