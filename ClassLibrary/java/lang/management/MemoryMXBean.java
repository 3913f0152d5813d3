package java.lang.management;

/** The memory system of the virtual machine: its heap and the memory beside it. */
public interface MemoryMXBean {
    int getObjectPendingFinalizationCount();

    MemoryUsage getHeapMemoryUsage();

    MemoryUsage getNonHeapMemoryUsage();

    boolean isVerbose();

    void setVerbose(boolean value);

    void gc();
}
