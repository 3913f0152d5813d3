import java.lang.management.GarbageCollectorMXBean;
import java.lang.management.ManagementFactory;
import java.util.Iterator;
import orvo.lang.VMSupport;
import orvo.lang.rm.ResourceManager;

/** The VM's support natives at their edges. Runs from the boot class path (see the
 *  .vmargs file), the only code these natives serve. */
public class VMSupportEdges {
    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static long collections() {
        long n = 0;
        for (Iterator<GarbageCollectorMXBean> it = ManagementFactory.getGarbageCollectorMXBeans().iterator();
             it.hasNext();) {
            n += it.next().getCollectionCount();
        }
        return n;
    }

    /** Whether a forced collection runs now: the collectors' counts tell. */
    static boolean gcRuns() {
        long before = collections();
        VMSupport.compactAndRunFinalizer(false);
        return collections() > before;
    }

    VMSupportEdges(int a) {
    }

    public static void main(String[] args) throws Exception {
        show("loader", VMSupportEdges.class.getClassLoader());
        VMSupport.getVMStatus("malloc_watermark_timestamp");
        show("watermark time after a reset", VMSupport.getVMStatus("malloc_watermark_timestamp"));
        show("unknown and null keys", VMSupport.getVMStatus("no such key") + " " + VMSupport.getVMStatus(null));

        show("collects at first", gcRuns());
        VMSupport.enableGC(false);
        VMSupport.enableGC(false);
        show("collects when disabled twice", gcRuns());
        VMSupport.enableGC(true);
        show("collects after one enable", gcRuns());
        VMSupport.enableGC(true);
        show("collects after a second enable", gcRuns());
        VMSupport.enableGC(false);
        long before = collections();
        VMSupport.garbageCollect(4);
        show("garbageCollect while disabled", collections() > before);
        show("still disabled after it", gcRuns());
        VMSupport.enableGC(true);
        show("enabled again", gcRuns());

        show("processors, big endian", VMSupport.availableProcessors() + " " + VMSupport.isBigEndian());
        show("declared constructor", VMSupport.getDeclaredConstructor(VMSupportEdges.class, new Class<?>[] {int.class})
             != null);
        show("missing constructor", VMSupport.getDeclaredConstructor(VMSupportEdges.class, new Class<?>[0]));
        try {
            VMSupportEdges.class.getDeclaredConstructor(new Class<?>[0]);
            show("Class.getDeclaredConstructor", "no exception");
        } catch (NoSuchMethodException ex) {
            show("Class.getDeclaredConstructor", "NoSuchMethodException");
        }
        show("thread id", VMSupport.nativeGetId(Thread.currentThread()) != 0);
        Thread unstarted = VMSupport.createThread(Thread.currentThread().getThreadGroup(), null, "made", 0);
        show("created thread", unstarted.getName() + " " + unstarted.isAlive() + " "
             + VMSupport.nativeGetId(unstarted));
        try {
            VMSupport.nativeGetId(null);
            show("null thread", "no exception");
        } catch (NullPointerException ex) {
            show("null thread", "NullPointerException");
        }
        show("calling class", VMSupport.getCallingClass(0).getName() + " " + VMSupport.getCallingClass(1000));
        show("resumed, suspend", VMSupport.isResumedState() + " " + VMSupport.suspendVMState("x"));
        show("method profiler", VMSupport.methodProfilerStart(3) + " "
             + VMSupport.methodProfilerStart(Thread.currentThread(), 1, true));
        VMSupport.unpark(Thread.currentThread());
        VMSupport.parkThreadFor(1000000000000L);
        show("park after unpark returns", true);
        VMSupport.parkThreadFor(-1);
        VMSupport.parkThreadUntil(0);
        show("negative park and past deadline return", true);
        show("resource manager", ResourceManager.getThreadUsedTimeMicros(Thread.currentThread()) + " "
             + ResourceManager.getObjectHeap(Thread.currentThread()) + " "
             + ResourceManager.setObjectHeap(null, Thread.currentThread()));
        System.out.flush();
        show("parameter passing",
             VMSupport.assertParameterPassingToNative(1, 2.0, 3, 4.0f, 5L, 6, 7, 8.0, 9.0, 10L, 11) + " "
             + VMSupport.assertParameterPassingToNative(1, 2.0, 0, 4.0f, 5L, 6, 7, 8.0, 9.0, 10L, 11) + " "
             + VMSupport.assertParameterPassingToNative(1, 2.0, 3, 4.0f, 5L, 6, 7, 8.0, Double.NaN, 10L, 11));
    }
}
