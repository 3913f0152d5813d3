import java.lang.management.ClassLoadingMXBean;
import java.lang.management.GarbageCollectorMXBean;
import java.lang.management.ManagementFactory;
import java.lang.management.MemoryMXBean;
import java.lang.management.MemoryManagerMXBean;
import java.lang.management.MemoryNotificationInfo;
import java.lang.management.MemoryPoolMXBean;
import java.lang.management.MemoryType;
import java.lang.management.MemoryUsage;
import java.lang.management.ThreadInfo;
import java.lang.management.ThreadMXBean;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;
import javax.management.Notification;
import javax.management.NotificationEmitter;
import javax.management.NotificationListener;
import javax.management.openmbean.CompositeData;

/** The beans' names and the counts a program can predict, and one memory-threshold
 *  notification delivered to a listener. */
public class ManagementBeans {
    static final Object lock = new Object();
    static int received;
    static String seen;
    static Object[] keep = new Object[64];
    static final Object ready = new Object();
    static int running;

    /** The full collector is "FullCompacting" when compaction is configured, which the
     *  collector's compacting test mode does through its variable; it shows as FULL here. */
    static final String FULL = "1".equals(System.getenv("VARNECOMPACT")) ? "FullCompacting" : "Full";

    static void show(String what, Object value) {
        System.out.println((what + " = " + value).replace(FULL, "FULL"));
    }

    static String attempt(Runnable r) {
        try {
            r.run();
            return "done";
        } catch (RuntimeException ex) {
            return ex.getClass().getName();
        }
    }

    static void pools() {
        List<MemoryPoolMXBean> pools = ManagementFactory.getMemoryPoolMXBeans();
        for (Iterator<MemoryPoolMXBean> it = pools.iterator(); it.hasNext();) {
            final MemoryPoolMXBean p = it.next();
            MemoryUsage u = p.getUsage();
            show("pool " + p.getName(), p.getType() + " managers " + Arrays.asList(p.getMemoryManagerNames())
                 + " valid " + p.isValid() + " threshold supported " + p.isUsageThresholdSupported() + " "
                 + p.isCollectionUsageThresholdSupported() + " usage sane "
                 + (u.getUsed() <= u.getCommitted() && u.getUsed() >= 0));
            if (p.isUsageThresholdSupported()) {
                show("pool " + p.getName() + " thresholds", p.getUsageThreshold() + " " + p.getUsageThresholdCount()
                     + " " + p.getCollectionUsageThreshold() + " " + p.isUsageThresholdExceeded());
            } else {
                show("pool " + p.getName() + " threshold", attempt(new Runnable() {
                    public void run() { p.getUsageThreshold(); } }));
            }
        }
        for (Iterator<MemoryManagerMXBean> it = ManagementFactory.getMemoryManagerMXBeans().iterator(); it.hasNext();) {
            MemoryManagerMXBean m = it.next();
            show("manager " + m.getName(), Arrays.asList(m.getMemoryPoolNames()) + " valid " + m.isValid() + " collector "
                 + (m instanceof GarbageCollectorMXBean));
        }
        for (Iterator<GarbageCollectorMXBean> it = ManagementFactory.getGarbageCollectorMXBeans().iterator();
             it.hasNext();) {
            GarbageCollectorMXBean g = it.next();
            show("collector " + g.getName(), (g.getCollectionCount() >= 0) + " " + (g.getCollectionTime() >= 0));
        }
        MemoryMXBean memory = ManagementFactory.getMemoryMXBean();
        MemoryUsage heap = memory.getHeapMemoryUsage();
        show("heap usage", (heap.getUsed() > 0) + " " + (heap.getUsed() <= heap.getCommitted()) + " "
             + (heap.getMax() == -1 || heap.getCommitted() <= heap.getMax()));
        show("pending finalization", memory.getObjectPendingFinalizationCount() >= 0);
        show("MemoryType", MemoryType.HEAP + " " + MemoryType.NON_HEAP + " " + MemoryType.valueOf("HEAP"));
    }

    static void threads() throws InterruptedException {
        ThreadMXBean t = ManagementFactory.getThreadMXBean();
        int count = t.getThreadCount();
        int daemons = t.getDaemonThreadCount();
        long started = t.getTotalStartedThreadCount();
        final Object gate = new Object();
        Thread[] workers = new Thread[3];
        synchronized (gate) {
            for (int i = 0; i < workers.length; i++) {
                workers[i] = new Thread(new Runnable() {
                    public void run() {
                        synchronized (ready) {
                            running++;
                            ready.notifyAll();
                        }
                        synchronized (gate) {
                        }
                    }
                }, "worker" + i);
                workers[i].setDaemon(i == 0);
                workers[i].start();
            }
            // A started thread is counted, and has its id, once it runs.
            synchronized (ready) {
                while (running < workers.length) {
                    ready.wait();
                }
            }
            show("threads while three run", (t.getThreadCount() - count) + " " + (t.getDaemonThreadCount() - daemons)
                 + " " + (t.getTotalStartedThreadCount() - started) + " peak " + (t.getPeakThreadCount() >= count + 3));
            long id = workers[1].getId();
            ThreadInfo info = t.getThreadInfo(id);
            show("worker1 info", info.getThreadName() + " " + (info.getThreadId() == id));
            long[] ids = t.getAllThreadIds();
            boolean all = true;
            for (int i = 0; i < workers.length; i++) {
                boolean found = false;
                for (int j = 0; j < ids.length; j++) {
                    found |= ids[j] == workers[i].getId();
                }
                all &= found;
            }
            show("all ids listed", all + " " + (ids.length == t.getThreadCount()));
        }
        for (int i = 0; i < workers.length; i++) {
            workers[i].join();
        }
        show("unknown id", t.getThreadInfo(Long.MAX_VALUE));
        show("deadlocked", t.findMonitorDeadlockedThreads());
        ThreadInfo own = t.getThreadInfo(Thread.currentThread().getId());
        show("own info", own.getThreadName() + " " + own.getThreadState() + " waited " + own.getWaitedTime());
        show("cpu time", t.isThreadCpuTimeSupported() + " " + t.isCurrentThreadCpuTimeSupported() + " "
             + (t.getCurrentThreadCpuTime() >= 0) + " " + (t.getCurrentThreadUserTime() >= 0)
             + " contention " + t.isThreadContentionMonitoringSupported());
        t.resetPeakThreadCount();
        show("peak after reset", t.getPeakThreadCount() == t.getThreadCount());
    }

    static void others() {
        ClassLoadingMXBean c = ManagementFactory.getClassLoadingMXBean();
        show("classes", (c.getLoadedClassCount() > 100) + " " + (c.getTotalLoadedClassCount() >= c.getLoadedClassCount())
             + " " + c.getUnloadedClassCount());
        show("runtime", (ManagementFactory.getRuntimeMXBean().getUptime() >= 0) + " "
             + (ManagementFactory.getRuntimeMXBean().getStartTime() > 0));
        show("os", ManagementFactory.getOperatingSystemMXBean().getAvailableProcessors() > 0);
        show("names", ManagementFactory.MEMORY_MXBEAN_NAME + " " + ManagementFactory.THREAD_MXBEAN_NAME + " "
             + ManagementFactory.GARBAGE_COLLECTOR_MXBEAN_DOMAIN_TYPE + " " + ManagementFactory.MEMORY_POOL_MXBEAN_DOMAIN_TYPE);
    }

    static void threshold() throws Exception {
        MemoryMXBean memory = ManagementFactory.getMemoryMXBean();
        NotificationListener listener = new NotificationListener() {
            public void handleNotification(Notification n, Object handback) {
                MemoryNotificationInfo info = MemoryNotificationInfo.from((CompositeData) n.getUserData());
                synchronized (lock) {
                    received++;
                    seen = n.getType() + " " + handback + " pool " + info.getPoolName() + " count " + info.getCount()
                           + " over " + (info.getUsage().getUsed() > 0);
                    lock.notifyAll();
                }
            }
        };
        ((NotificationEmitter) memory).addNotificationListener(listener, null, "handback");
        MemoryPoolMXBean heapPool = null;
        for (Iterator<MemoryPoolMXBean> it = ManagementFactory.getMemoryPoolMXBeans().iterator(); it.hasNext();) {
            MemoryPoolMXBean p = it.next();
            if (heapPool == null && p.getType() == MemoryType.HEAP && p.isUsageThresholdSupported()) {
                heapPool = p;
            }
        }
        heapPool.setUsageThreshold(1);
        show("exceeded once set", heapPool.isUsageThresholdExceeded());
        keep[0] = new byte[4096];
        synchronized (lock) {
            long waited = 0;
            while (received == 0 && waited < 120000) {
                lock.wait(100);
                waited += 100;
            }
            show("notification", received + " " + seen);
        }
        for (int i = 1; i < keep.length; i++) {
            keep[i] = new byte[1024];
        }
        show("crossings after more allocations", heapPool.getUsageThresholdCount());
        heapPool.setUsageThreshold(0);
        show("threshold off", heapPool.getUsageThreshold() + " " + heapPool.isUsageThresholdExceeded());
        final MemoryPoolMXBean p = heapPool;
        show("negative threshold", attempt(new Runnable() { public void run() { p.setUsageThreshold(-1); } }));
        ((NotificationEmitter) memory).removeNotificationListener(listener);
    }

    public static void main(String[] args) throws Exception {
        pools();
        threads();
        others();
        threshold();
    }
}
