package java.lang.management;

/** The compilation system of the virtual machine. */
public interface CompilationMXBean {
    String getName();

    boolean isCompilationTimeMonitoringSupported();

    long getTotalCompilationTime();
}
