import java.lang.ref.PhantomReference;
import java.lang.ref.Reference;
import java.lang.ref.ReferenceQueue;
import java.lang.ref.SoftReference;
import java.lang.ref.WeakReference;

// Weak, soft and phantom references through collections, and the reference queue.
// Collections are asked for in a loop with a generous bound: a referent may stay alive
// for a while through a stale copy somewhere, but never for good.
public class References {
    static Object strong;
    static Object sink;

    static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
    }

    // Overwrites the stack below the caller with unrelated values.
    static int scrub(int depth) {
        int[] local = new int[4];
        local[0] = depth;
        return depth == 0 ? local[0] : scrub(depth - 1) + local[0];
    }

    static void collect() {
        for (int i = 0; i < 200; i++) {
            sink = new int[16];
        }
        sink = null;
        scrub(100);
        System.gc();
        System.runFinalization();
    }

    static boolean waitCleared(Reference<?>[] refs) {
        for (int round = 0; round < 100; round++) {
            boolean all = true;
            for (Reference<?> r : refs) {
                all &= r.get() == null;
            }
            if (all) {
                return true;
            }
            collect();
            sleep(10);
        }
        return false;
    }

    static WeakReference<Object> weakToGarbage(ReferenceQueue<Object> queue) {
        return new WeakReference<Object>(new StringBuffer("garbage"), queue);
    }

    static int drain(ReferenceQueue<Object> queue, Reference<?>[] expected) throws InterruptedException {
        int found = 0;
        for (int i = 0; i < expected.length; i++) {
            Reference<?> r = queue.remove(20000);
            if (r == null) {
                break;
            }
            for (Reference<?> e : expected) {
                if (e == r) {
                    found++;
                }
            }
        }
        return found;
    }

    public static void main(String[] args) throws InterruptedException {
        ReferenceQueue<Object> queue = new ReferenceQueue<Object>();

        // Weakly reachable referents are cleared and their references queued.
        WeakReference<?>[] weak = new WeakReference<?>[5];
        for (int i = 0; i < weak.length; i++) {
            weak[i] = weakToGarbage(queue);
        }
        System.out.println("weak cleared: " + waitCleared(weak));
        System.out.println("weak queued: " + drain(queue, weak));
        System.out.println("queue empty after drain: " + (queue.poll() == null));
        System.out.println("dequeued not enqueued: " + weak[0].isEnqueued());

        // A strongly held referent stays.
        strong = new StringBuffer("held");
        WeakReference<Object> held = new WeakReference<Object>(strong, queue);
        for (int i = 0; i < 3; i++) {
            collect();
        }
        System.out.println("held kept: " + (held.get() == strong));
        System.out.println("held not queued: " + (queue.poll() == null));

        // Without a queue a reference is cleared and nothing is queued.
        WeakReference<?>[] unqueued = { new WeakReference<Object>(new StringBuffer("alone")) };
        System.out.println("unqueued cleared: " + waitCleared(unqueued));
        System.out.println("unqueued enqueue: " + unqueued[0].enqueue());

        // Soft references stay while memory is plentiful.
        SoftReference<Object> soft = new SoftReference<Object>(new StringBuffer("soft"));
        collect();
        System.out.println("soft kept: " + (soft.get() != null));
        System.out.println("soft text: " + soft.get());

        // A phantom reference never hands out its referent, and is queued once the
        // referent is unreachable.
        ReferenceQueue<Object> phantomQueue = new ReferenceQueue<Object>();
        PhantomReference<Object> phantom = new PhantomReference<Object>(new StringBuffer("ghost"), phantomQueue);
        System.out.println("phantom get: " + phantom.get());
        Reference<?> ghost = null;
        for (int round = 0; round < 100 && ghost == null; round++) {
            collect();
            ghost = phantomQueue.remove(10);
        }
        System.out.println("phantom queued: " + (ghost == phantom));

        // Explicit enqueues: once each, last in first out.
        ReferenceQueue<Object> manual = new ReferenceQueue<Object>();
        WeakReference<Object> a = new WeakReference<Object>(strong, manual);
        WeakReference<Object> b = new WeakReference<Object>(strong, manual);
        WeakReference<Object> c = new WeakReference<Object>(strong, manual);
        System.out.println("enqueue a: " + a.enqueue() + " again: " + a.enqueue());
        b.enqueue();
        c.enqueue();
        System.out.println("a queued: " + a.isEnqueued());
        Reference<?> first = manual.poll();
        Reference<?> second = manual.poll();
        Reference<?> third = manual.poll();
        System.out.println("order c b a: " + (first == c && second == b && third == a));
        System.out.println("then empty: " + (manual.poll() == null));
        System.out.println("enqueue after dequeue: " + a.enqueue());

        // A timed remove on an empty queue gives up.
        System.out.println("timed remove: " + manual.remove(50));

        held.clear();
        System.out.println("cleared get: " + held.get());
        System.out.println("strong still: " + strong);
    }
}
