package orvo.lang.management;

import java.lang.management.MemoryMXBean;
import java.lang.management.MemoryNotificationInfo;
import java.lang.management.MemoryType;
import java.lang.management.MemoryUsage;
import java.util.ArrayList;
import javax.management.ListenerNotFoundException;
import javax.management.MBeanNotificationInfo;
import javax.management.Notification;
import javax.management.NotificationEmitter;
import javax.management.NotificationFilter;
import javax.management.NotificationListener;

/**
 * The memory bean: the object heap (pool "Object heap", collected by "Quick" and "Full",
 * or "FullCompacting" with -Xcompactgc) and the system heap beside it (pool "System
 * heap", managed by "Native"). The virtual machine makes the managers and registers them
 * here; threshold crossings of the object heap arrive from the memory notification
 * thread, which starts with the first listener.
 */
public final class MemoryMXBeanImpl implements MemoryMXBean, NotificationEmitter {
    static final String OBJECT_HEAP = "Object heap";
    static final String SYSTEM_HEAP = "System heap";

    private MemoryManagerMXBeanImpl[] managers = new MemoryManagerMXBeanImpl[0];
    private final MemoryPoolMXBeanImpl[] pools;
    private final ArrayList<Registration> registrations = new ArrayList<Registration>();
    private MemoryNotificationThread notificationThread;

    public MemoryMXBeanImpl() {
        createMemoryManagersImpl();
        java.util.ArrayList<String> heapManagers = new java.util.ArrayList<String>();
        java.util.ArrayList<String> systemManagers = new java.util.ArrayList<String>();
        for (int i = 0; i < managers.length; i++) {
            (managers[i].getId() == 3 ? systemManagers : heapManagers).add(managers[i].getName());
        }
        pools = new MemoryPoolMXBeanImpl[] {
            new MemoryPoolMXBeanImpl(OBJECT_HEAP, 1, MemoryType.HEAP, this, heapManagers.toArray(new String[0])),
            new MemoryPoolMXBeanImpl(SYSTEM_HEAP, 3, MemoryType.NON_HEAP, this, systemManagers.toArray(new String[0])),
        };
    }

    private native void createMemoryManagersImpl();

    private native MemoryUsage getNonHeapMemoryUsageImpl();

    private native long getHeapInitialSize();

    private native long getNonHeapInitialSize();

    private native int getObjectPendingFinalizationCountImpl();

    private native boolean isVerboseImpl();

    private native void setVerboseImpl(boolean on);

    /** Called by the virtual machine for each memory manager it makes. */
    private synchronized void addManagerHelper(MemoryManagerMXBeanImpl manager) {
        MemoryManagerMXBeanImpl[] grown = new MemoryManagerMXBeanImpl[managers.length + 1];
        System.arraycopy(managers, 0, grown, 0, managers.length);
        grown[managers.length] = manager;
        managers = grown;
    }

    public synchronized MemoryManagerMXBeanImpl[] getMemoryManagers() {
        return (MemoryManagerMXBeanImpl[]) managers.clone();
    }

    public MemoryPoolMXBeanImpl[] getMemoryPools() {
        return (MemoryPoolMXBeanImpl[]) pools.clone();
    }

    public int getObjectPendingFinalizationCount() {
        return getObjectPendingFinalizationCountImpl();
    }

    /** The object heap: committed is the heap's current size, used what is not free in it. */
    public MemoryUsage getHeapMemoryUsage() {
        Runtime r = Runtime.getRuntime();
        long free = r.freeMemory();
        long total = r.totalMemory();
        return new MemoryUsage(getHeapInitialSize(), Math.max(0, total - free), total, r.maxMemory());
    }

    public MemoryUsage getNonHeapMemoryUsage() {
        return getNonHeapMemoryUsageImpl();
    }

    public boolean isVerbose() {
        return isVerboseImpl();
    }

    public void setVerbose(boolean value) {
        setVerboseImpl(value);
    }

    public void gc() {
        System.gc();
    }

    // ---- Notifications.

    private static final class Registration {
        final NotificationListener listener;
        final NotificationFilter filter;
        final Object handback;

        Registration(NotificationListener listener, NotificationFilter filter, Object handback) {
            this.listener = listener;
            this.filter = filter;
            this.handback = handback;
        }
    }

    public void addNotificationListener(NotificationListener listener, NotificationFilter filter, Object handback) {
        if (listener == null) {
            throw new IllegalArgumentException("Listener can't be null");
        }
        synchronized (registrations) {
            registrations.add(new Registration(listener, filter, handback));
            if (notificationThread == null) {
                notificationThread = MemoryNotificationThread.start(this);
            }
        }
    }

    public void removeNotificationListener(NotificationListener listener) throws ListenerNotFoundException {
        synchronized (registrations) {
            boolean found = false;
            for (int i = registrations.size() - 1; i >= 0; i--) {
                if (registrations.get(i).listener == listener) {
                    registrations.remove(i);
                    found = true;
                }
            }
            if (!found) {
                throw new ListenerNotFoundException("Listener not registered");
            }
        }
    }

    public void removeNotificationListener(NotificationListener listener, NotificationFilter filter, Object handback)
            throws ListenerNotFoundException {
        synchronized (registrations) {
            for (int i = 0; i < registrations.size(); i++) {
                Registration r = registrations.get(i);
                if (r.listener == listener && r.filter == filter && r.handback == handback) {
                    registrations.remove(i);
                    return;
                }
            }
            throw new ListenerNotFoundException("Listener not registered");
        }
    }

    public MBeanNotificationInfo[] getNotificationInfo() {
        return new MBeanNotificationInfo[] {
            new MBeanNotificationInfo(new String[] { MemoryNotificationInfo.MEMORY_THRESHOLD_EXCEEDED,
                    MemoryNotificationInfo.MEMORY_COLLECTION_THRESHOLD_EXCEEDED }, Notification.class.getName(),
                    "Memory Notification"),
        };
    }

    /** One threshold crossing of the object heap, delivered to every listener that wants it. */
    void deliver(MemoryUsage usage, long count, long sequence, boolean collectionUsage) {
        String type = collectionUsage ? MemoryNotificationInfo.MEMORY_COLLECTION_THRESHOLD_EXCEEDED
                : MemoryNotificationInfo.MEMORY_THRESHOLD_EXCEEDED;
        String message = collectionUsage ? "Memory usage exceeds collection usage threshold"
                : "Memory usage exceeds usage threshold";
        Notification n = new Notification(type, "java.lang:type=Memory", sequence, message);
        n.setUserData(new NotificationData(OBJECT_HEAP, usage, count));
        Registration[] current;
        synchronized (registrations) {
            current = registrations.toArray(new Registration[registrations.size()]);
        }
        for (int i = 0; i < current.length; i++) {
            Registration r = current[i];
            if (r.filter == null || r.filter.isNotificationEnabled(n)) {
                r.listener.handleNotification(n, r.handback);
            }
        }
    }
}
