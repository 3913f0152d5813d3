package orvo.lang.management;

import java.lang.management.CompilationMXBean;

/** The compilation bean, for a virtual machine that compiles methods. */
public final class CompilationMXBeanImpl implements CompilationMXBean {
    public CompilationMXBeanImpl() {
    }

    private native long getTotalCompilationTimeImpl();

    public String getName() {
        return "varne JIT";
    }

    public boolean isCompilationTimeMonitoringSupported() {
        return true;
    }

    /** Milliseconds spent compiling (the compiler counts whole seconds). */
    public long getTotalCompilationTime() {
        return getTotalCompilationTimeImpl() * 1000;
    }
}
