package java.lang.management;

import java.util.ArrayList;
import java.util.List;
import orvo.lang.management.ClassLoadingMXBeanImpl;
import orvo.lang.management.MemoryMXBeanImpl;
import orvo.lang.management.OperatingSystemMXBeanImpl;
import orvo.lang.management.RuntimeMXBeanImpl;
import orvo.lang.management.ThreadMXBeanImpl;

/**
 * The platform's management beans, one of each kind per virtual machine, made on first
 * use. This virtual machine interprets its code, so it has no compilation bean.
 */
public class ManagementFactory {
    public static final String CLASS_LOADING_MXBEAN_NAME = "java.lang:type=ClassLoading";
    public static final String COMPILATION_MXBEAN_NAME = "java.lang:type=Compilation";
    public static final String MEMORY_MXBEAN_NAME = "java.lang:type=Memory";
    public static final String OPERATING_SYSTEM_MXBEAN_NAME = "java.lang:type=OperatingSystem";
    public static final String RUNTIME_MXBEAN_NAME = "java.lang:type=Runtime";
    public static final String THREAD_MXBEAN_NAME = "java.lang:type=Threading";
    public static final String GARBAGE_COLLECTOR_MXBEAN_DOMAIN_TYPE = "java.lang:type=GarbageCollector";
    public static final String MEMORY_MANAGER_MXBEAN_DOMAIN_TYPE = "java.lang:type=MemoryManager";
    public static final String MEMORY_POOL_MXBEAN_DOMAIN_TYPE = "java.lang:type=MemoryPool";

    private static ClassLoadingMXBean classLoading;
    private static MemoryMXBeanImpl memory;
    private static OperatingSystemMXBean operatingSystem;
    private static RuntimeMXBean runtime;
    private static ThreadMXBean threads;

    private ManagementFactory() {
    }

    public static synchronized ClassLoadingMXBean getClassLoadingMXBean() {
        if (classLoading == null) {
            classLoading = new ClassLoadingMXBeanImpl();
        }
        return classLoading;
    }

    public static MemoryMXBean getMemoryMXBean() {
        return memoryBean();
    }

    private static synchronized MemoryMXBeanImpl memoryBean() {
        if (memory == null) {
            memory = new MemoryMXBeanImpl();
        }
        return memory;
    }

    public static synchronized ThreadMXBean getThreadMXBean() {
        if (threads == null) {
            threads = new ThreadMXBeanImpl();
        }
        return threads;
    }

    public static synchronized RuntimeMXBean getRuntimeMXBean() {
        if (runtime == null) {
            runtime = new RuntimeMXBeanImpl();
        }
        return runtime;
    }

    /** Null: no compilation system. */
    public static CompilationMXBean getCompilationMXBean() {
        return null;
    }

    public static synchronized OperatingSystemMXBean getOperatingSystemMXBean() {
        if (operatingSystem == null) {
            operatingSystem = new OperatingSystemMXBeanImpl();
        }
        return operatingSystem;
    }

    public static List<MemoryPoolMXBean> getMemoryPoolMXBeans() {
        List<MemoryPoolMXBean> list = new ArrayList<MemoryPoolMXBean>();
        MemoryPoolMXBean[] pools = memoryBean().getMemoryPools();
        for (int i = 0; i < pools.length; i++) {
            list.add(pools[i]);
        }
        return list;
    }

    public static List<MemoryManagerMXBean> getMemoryManagerMXBeans() {
        List<MemoryManagerMXBean> list = new ArrayList<MemoryManagerMXBean>();
        MemoryManagerMXBean[] managers = memoryBean().getMemoryManagers();
        for (int i = 0; i < managers.length; i++) {
            list.add(managers[i]);
        }
        return list;
    }

    public static List<GarbageCollectorMXBean> getGarbageCollectorMXBeans() {
        List<GarbageCollectorMXBean> list = new ArrayList<GarbageCollectorMXBean>();
        MemoryManagerMXBean[] managers = memoryBean().getMemoryManagers();
        for (int i = 0; i < managers.length; i++) {
            if (managers[i] instanceof GarbageCollectorMXBean) {
                list.add((GarbageCollectorMXBean) managers[i]);
            }
        }
        return list;
    }
}
