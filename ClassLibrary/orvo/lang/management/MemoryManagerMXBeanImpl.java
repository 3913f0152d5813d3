package orvo.lang.management;

/** A memory manager of the virtual machine; id is its number there. */
public class MemoryManagerMXBeanImpl {
    private final String name;
    private final int id;
    private final MemoryMXBeanImpl memoryBean;

    MemoryManagerMXBeanImpl(String name, int id, MemoryMXBeanImpl memoryBean) {
        this.name = name;
        this.id = id;
        this.memoryBean = memoryBean;
    }

    public String getName() {
        return name;
    }

    public boolean isValid() {
        return true;
    }

    MemoryMXBeanImpl getMemoryBean() {
        return memoryBean;
    }

    int getId() {
        return id;
    }
}
