package java.lang.management;

/** The operating system the virtual machine runs on. */
public interface OperatingSystemMXBean {
    String getName();

    String getArch();

    String getVersion();

    int getAvailableProcessors();

    double getSystemLoadAverage();
}
