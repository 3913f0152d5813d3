package orvo.lang.management;

import java.lang.management.MemoryUsage;

/** A memory pool of the virtual machine; id is its number there. */
public final class MemoryPoolMXBeanImpl {
    private final String name;
    private final int id;

    MemoryPoolMXBeanImpl(String name, int id) {
        this.name = name;
        this.id = id;
    }

    public String getName() {
        return name;
    }

    public MemoryUsage getUsage() {
        return getUsage(id);
    }

    private static native MemoryUsage getUsage(int id);
}
