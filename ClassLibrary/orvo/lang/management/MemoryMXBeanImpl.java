package orvo.lang.management;

/** The heap's management view; the virtual machine registers its memory managers here. */
public final class MemoryMXBeanImpl {
    private MemoryManagerMXBeanImpl[] managers = new MemoryManagerMXBeanImpl[0];

    public MemoryMXBeanImpl() {
    }

    /** Called by the virtual machine for each memory manager it makes. */
    private synchronized void addManagerHelper(MemoryManagerMXBeanImpl manager) {
        MemoryManagerMXBeanImpl[] grown = new MemoryManagerMXBeanImpl[managers.length + 1];
        System.arraycopy(managers, 0, grown, 0, managers.length);
        grown[managers.length] = manager;
        managers = grown;
    }

    public synchronized MemoryManagerMXBeanImpl[] getMemoryManagers() {
        MemoryManagerMXBeanImpl[] copy = new MemoryManagerMXBeanImpl[managers.length];
        System.arraycopy(managers, 0, copy, 0, copy.length);
        return copy;
    }
}
