package orvo.lang.management;

import java.lang.management.MemoryPoolMXBean;
import java.lang.management.MemoryType;
import java.lang.management.MemoryUsage;

/**
 * A memory pool of the virtual machine; id is its number there: 1 the object heap, whose
 * usage and collection-usage thresholds are supported, 3 the system heap, which has none.
 */
public final class MemoryPoolMXBeanImpl implements MemoryPoolMXBean {
    private final String name;
    final int id;
    private final MemoryType type;
    private final MemoryMXBeanImpl memoryBean;
    private final String[] managerNames;

    MemoryPoolMXBeanImpl(String name, int id, MemoryType type, MemoryMXBeanImpl memoryBean, String[] managerNames) {
        this.name = name;
        this.id = id;
        this.type = type;
        this.memoryBean = memoryBean;
        this.managerNames = managerNames;
    }

    private native long getUsageThresholdImpl();

    private native long getCollectionUsageThresholdImpl();

    private native long getCollectionUsageThresholdCountImpl();

    private native long getUsageThresholdCountImpl();

    private native MemoryUsage getCollectionUsageImpl();

    private native MemoryUsage getPeakUsageImpl();

    private native boolean isUsageThresholdExceededImpl();

    private native boolean isCollectionUsageThresholdExceededImpl();

    private native boolean isUsageThresholdSupportedImpl();

    private native boolean isCollectionUsageThresholdSupportedImpl();

    private native void resetPeakUsageImpl();

    private native void setUsageThresholdImpl(long threshold);

    private native void setCollectionUsageThresholdImpl(long threshold);

    private native boolean isValidImpl();

    public String getName() {
        return name;
    }

    public MemoryType getType() {
        return type;
    }

    public MemoryUsage getUsage() {
        return id == 3 ? memoryBean.getNonHeapMemoryUsage() : memoryBean.getHeapMemoryUsage();
    }

    public MemoryUsage getPeakUsage() {
        return getPeakUsageImpl();
    }

    public void resetPeakUsage() {
        resetPeakUsageImpl();
    }

    public boolean isValid() {
        return isValidImpl();
    }

    public String[] getMemoryManagerNames() {
        return (String[]) managerNames.clone();
    }

    private void usageThresholdSupported() {
        if (!isUsageThresholdSupportedImpl()) {
            throw new UnsupportedOperationException("Usage threshold is not supported");
        }
    }

    private void collectionThresholdSupported() {
        if (!isCollectionUsageThresholdSupportedImpl()) {
            throw new UnsupportedOperationException("CollectionUsage threshold is not supported");
        }
    }

    public long getUsageThreshold() {
        usageThresholdSupported();
        return getUsageThresholdImpl();
    }

    /** Notification when usage goes above the threshold; 0 turns it off. */
    public void setUsageThreshold(long threshold) {
        usageThresholdSupported();
        if (threshold < 0) {
            throw new IllegalArgumentException("Invalid threshold: " + threshold);
        }
        long max = getUsage().getMax();
        if (max >= 0 && threshold > max) {
            throw new IllegalArgumentException("threshold > max");
        }
        setUsageThresholdImpl(threshold);
    }

    public boolean isUsageThresholdExceeded() {
        usageThresholdSupported();
        return isUsageThresholdExceededImpl();
    }

    public long getUsageThresholdCount() {
        usageThresholdSupported();
        return getUsageThresholdCountImpl();
    }

    public boolean isUsageThresholdSupported() {
        return isUsageThresholdSupportedImpl();
    }

    public long getCollectionUsageThreshold() {
        collectionThresholdSupported();
        return getCollectionUsageThresholdImpl();
    }

    public void setCollectionUsageThreshold(long threshold) {
        collectionThresholdSupported();
        if (threshold < 0) {
            throw new IllegalArgumentException("Invalid threshold: " + threshold);
        }
        long max = getUsage().getMax();
        if (max >= 0 && threshold > max) {
            throw new IllegalArgumentException("threshold > max");
        }
        setCollectionUsageThresholdImpl(threshold);
    }

    public boolean isCollectionUsageThresholdExceeded() {
        collectionThresholdSupported();
        return isCollectionUsageThresholdExceededImpl();
    }

    public long getCollectionUsageThresholdCount() {
        collectionThresholdSupported();
        return getCollectionUsageThresholdCountImpl();
    }

    /** The object heap's usage after its last collection; null for a pool that is not collected. */
    public MemoryUsage getCollectionUsage() {
        return id == 3 ? null : getCollectionUsageImpl();
    }

    public boolean isCollectionUsageThresholdSupported() {
        return isCollectionUsageThresholdSupportedImpl();
    }
}
