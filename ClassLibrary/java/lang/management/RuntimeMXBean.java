package java.lang.management;

/** The running virtual machine. */
public interface RuntimeMXBean {
    String getName();

    String getVmName();

    String getVmVendor();

    String getVmVersion();

    String getSpecName();

    String getSpecVendor();

    String getSpecVersion();

    String getManagementSpecVersion();

    String getClassPath();

    String getLibraryPath();

    boolean isBootClassPathSupported();

    String getBootClassPath();

    java.util.List<String> getInputArguments();

    long getUptime();

    long getStartTime();

    java.util.Map<String, String> getSystemProperties();
}
