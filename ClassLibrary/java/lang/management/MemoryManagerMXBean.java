package java.lang.management;

/** A memory manager, which manages one or more memory pools. */
public interface MemoryManagerMXBean {
    String getName();

    boolean isValid();

    String[] getMemoryPoolNames();
}
