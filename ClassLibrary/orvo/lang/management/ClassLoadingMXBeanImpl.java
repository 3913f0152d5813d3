package orvo.lang.management;

import java.lang.management.ClassLoadingMXBean;

/** The class-loading bean: the classes the virtual machine has loaded, now and since start. */
public final class ClassLoadingMXBeanImpl implements ClassLoadingMXBean {
    public ClassLoadingMXBeanImpl() {
    }

    private native int getLoadedClassCountImpl();

    private native long getTotalLoadedClassCountImpl();

    private native long getUnloadedClassCountImpl();

    private native boolean isVerboseImpl();

    private native void setVerboseImpl(boolean on);

    public long getTotalLoadedClassCount() {
        return getTotalLoadedClassCountImpl();
    }

    public int getLoadedClassCount() {
        return getLoadedClassCountImpl();
    }

    public long getUnloadedClassCount() {
        return getUnloadedClassCountImpl();
    }

    public boolean isVerbose() {
        return isVerboseImpl();
    }

    public void setVerbose(boolean value) {
        setVerboseImpl(value);
    }
}
