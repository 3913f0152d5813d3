package orvo.lang.rm;

/**
 * Resource management by object heaps per thread, thread group or class loader. This
 * virtual machine supports none: every thread uses the one object heap, and the calls
 * answer 0 and change nothing.
 */
public final class ResourceManager {
    private ResourceManager() {
    }

    /** CPU time of the thread in microseconds; not measured here (0). */
    public static long getThreadUsedTimeMicros(Thread t) {
        return nativeGetThreadUsedTimeMicros(t);
    }

    private static native long nativeGetThreadUsedTimeMicros(Thread t);

    private static native long nativeGetObjectHeap(Thread t);

    private static native long nativeGetObjectHeap(ClassLoader loader);

    private static native long nativeSetObjectHeapForThread(ObjectHeap heap, Thread t);

    private static native long nativeSetObjectHeapForThreadGroup(ObjectHeap heap, ThreadGroup group);

    private static native long nativeSetObjectHeapForClassLoader(ObjectHeap heap, ClassLoader loader);

    private static native long nativeDeleteObjectHeap(ObjectHeap heap);

    /** The heap of the thread: none of its own here. */
    public static ObjectHeap getObjectHeap(Thread t) {
        nativeGetObjectHeap(t);
        return null;
    }

    public static ObjectHeap getObjectHeap(ClassLoader loader) {
        nativeGetObjectHeap(loader);
        return null;
    }

    /** Refused: there are no heaps to assign. */
    public static boolean setObjectHeap(ObjectHeap heap, Thread t) {
        return nativeSetObjectHeapForThread(heap, t) != 0;
    }

    public static boolean setObjectHeap(ObjectHeap heap, ThreadGroup group) {
        return nativeSetObjectHeapForThreadGroup(heap, group) != 0;
    }

    public static boolean setObjectHeap(ObjectHeap heap, ClassLoader loader) {
        return nativeSetObjectHeapForClassLoader(heap, loader) != 0;
    }

    public static boolean deleteObjectHeap(ObjectHeap heap) {
        return nativeDeleteObjectHeap(heap) != 0;
    }
}
