package orvo.lang.management;

import java.lang.management.MemoryManagerMXBean;

/** A memory manager of the virtual machine; id is its number there (1, 2 object heap, 3 system heap). */
public class MemoryManagerMXBeanImpl implements MemoryManagerMXBean {
    private final String name;
    final int id;
    private final MemoryMXBeanImpl memoryBean;

    MemoryManagerMXBeanImpl(String name, int id, MemoryMXBeanImpl memoryBean) {
        this.name = name;
        this.id = id;
        this.memoryBean = memoryBean;
    }

    private native boolean isValidImpl();

    public String getName() {
        return name;
    }

    public boolean isValid() {
        return isValidImpl();
    }

    public String[] getMemoryPoolNames() {
        return new String[] { id == 3 ? MemoryMXBeanImpl.SYSTEM_HEAP : MemoryMXBeanImpl.OBJECT_HEAP };
    }

    MemoryMXBeanImpl getMemoryBean() {
        return memoryBean;
    }

    int getId() {
        return id;
    }
}
