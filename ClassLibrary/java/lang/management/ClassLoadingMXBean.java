package java.lang.management;

/** The class-loading system of the virtual machine. */
public interface ClassLoadingMXBean {
    long getTotalLoadedClassCount();

    int getLoadedClassCount();

    long getUnloadedClassCount();

    boolean isVerbose();

    void setVerbose(boolean value);
}
