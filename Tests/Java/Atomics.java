import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicIntegerArray;
import java.util.concurrent.atomic.AtomicIntegerFieldUpdater;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicLongArray;
import java.util.concurrent.atomic.AtomicLongFieldUpdater;
import java.util.concurrent.atomic.AtomicMarkableReference;
import java.util.concurrent.atomic.AtomicReference;
import java.util.concurrent.atomic.AtomicReferenceArray;
import java.util.concurrent.atomic.AtomicReferenceFieldUpdater;
import java.util.concurrent.atomic.AtomicStampedReference;

/** The atomic classes alone and under races whose outcome is exact whatever the interleaving. */
public class Atomics {
    static final int THREADS = 8;
    static final int ROUNDS = 10000;

    volatile int counter;
    volatile long total;
    volatile String name = "start";
    volatile long shared;
    int plain;

    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static void runAll(Runnable[] work) throws InterruptedException {
        Thread[] threads = new Thread[work.length];
        for (int i = 0; i < work.length; i++) {
            threads[i] = new Thread(work[i]);
            threads[i].start();
        }
        for (int i = 0; i < work.length; i++) {
            threads[i].join();
        }
    }

    static void casIncrements() throws InterruptedException {
        final AtomicInteger ai = new AtomicInteger();
        final AtomicLong al = new AtomicLong(1L << 40);
        final AtomicIntegerArray arr = new AtomicIntegerArray(3);
        final AtomicLongArray larr = new AtomicLongArray(2);
        final Atomics holder = new Atomics();
        final AtomicIntegerFieldUpdater<Atomics> cu = AtomicIntegerFieldUpdater.newUpdater(Atomics.class, "counter");
        final AtomicLongFieldUpdater<Atomics> tu = AtomicLongFieldUpdater.newUpdater(Atomics.class, "total");
        Runnable[] work = new Runnable[THREADS];
        for (int t = 0; t < THREADS; t++) {
            work[t] = new Runnable() {
                public void run() {
                    for (int i = 0; i < ROUNDS; i++) {
                        int seen;
                        do {
                            seen = ai.get();
                        } while (!ai.compareAndSet(seen, seen + 1));
                        al.addAndGet(3);
                        arr.incrementAndGet(i % 3);
                        larr.getAndAdd(1, -2);
                        cu.incrementAndGet(holder);
                        long before;
                        do {
                            before = tu.get(holder);
                        } while (!tu.compareAndSet(holder, before, before + 0x100000001L));
                    }
                }
            };
        }
        runAll(work);
        show("cas increments", ai.get() + " " + al.get() + " " + arr + " " + larr);
        show("updater increments", holder.counter + " " + Long.toHexString(holder.total));
    }

    /** One thread sets fresh values while others increment by CAS: a set value is never lost
     *  and an increment either lands or is retried, so the last value is exactly known. */
    static void casAgainstSet() throws InterruptedException {
        final AtomicLong value = new AtomicLong();
        final AtomicInteger landed = new AtomicInteger();
        final AtomicBoolean stop = new AtomicBoolean();
        final AtomicReference<String> ref = new AtomicReference<String>("");
        Runnable[] work = new Runnable[4];
        work[0] = new Runnable() {
            public void run() {
                for (int i = 1; i <= 2000; i++) {
                    value.set((long) i << 32);
                    ref.set("set" + i);
                    Thread.yield();
                }
                stop.set(true);
            }
        };
        for (int t = 1; t < work.length; t++) {
            work[t] = new Runnable() {
                public void run() {
                    while (!stop.get()) {
                        long v = value.get();
                        if (value.compareAndSet(v, v + 1)) {
                            landed.incrementAndGet();
                        }
                        String s = ref.get();
                        ref.compareAndSet(s, s);
                    }
                }
            };
        }
        runAll(work);
        long last = value.get();
        show("set survives", (last >>> 32) + " " + ref.get());
        show("increments after last set fit", (last & 0xffffffffL) <= landed.get());
    }

    /** A writer flips a volatile long between two values whose halves differ; readers must
     *  only ever see one of the two. */
    static void volatileLong() throws InterruptedException {
        final Atomics holder = new Atomics();
        final long a = 0x0123456789abcdefL;
        final long b = ~a;
        holder.shared = a;
        final AtomicInteger torn = new AtomicInteger();
        final AtomicBoolean stop = new AtomicBoolean();
        Runnable[] work = new Runnable[4];
        work[0] = new Runnable() {
            public void run() {
                for (int i = 0; i < 100000; i++) {
                    holder.shared = (i & 1) == 0 ? b : a;
                }
                stop.set(true);
            }
        };
        for (int t = 1; t < work.length; t++) {
            work[t] = new Runnable() {
                public void run() {
                    while (!stop.get()) {
                        long v = holder.shared;
                        if (v != a && v != b) {
                            torn.incrementAndGet();
                        }
                    }
                }
            };
        }
        runAll(work);
        show("torn reads", torn.get());
    }

    static void api() {
        AtomicInteger ai = new AtomicInteger(5);
        show("AtomicInteger", ai.getAndIncrement() + " " + ai.incrementAndGet() + " " + ai.getAndSet(-3) + " "
             + ai.decrementAndGet() + " " + ai.getAndAdd(10) + " " + ai + " " + ai.weakCompareAndSet(6, 1) + " "
             + ai.compareAndSet(7, 2) + " " + ai.longValue() + " " + ai.doubleValue());
        ai.lazySet(9);
        show("lazySet", ai.get());
        AtomicLong al = new AtomicLong(Long.MAX_VALUE);
        show("AtomicLong", al.incrementAndGet() + " " + al.getAndDecrement() + " " + al.addAndGet(-1) + " "
             + al.compareAndSet(Long.MAX_VALUE - 1, 3) + " " + al);
        AtomicBoolean ab = new AtomicBoolean();
        show("AtomicBoolean", ab.compareAndSet(false, true) + " " + ab.getAndSet(false) + " " + ab);
        AtomicReference<String> ar = new AtomicReference<String>("x");
        String other = new String("x");
        show("AtomicReference", ar.compareAndSet(other, "y") + " " + ar.compareAndSet("x", "y") + " "
             + ar.getAndSet("z") + " " + ar + " " + new AtomicReference<Object>());
        AtomicReferenceArray<String> ra = new AtomicReferenceArray<String>(new String[] {"a", "b"});
        show("AtomicReferenceArray", ra.compareAndSet(1, "b", "c") + " " + ra.getAndSet(0, "d") + " " + ra + " "
             + ra.length());
        AtomicIntegerArray ia = new AtomicIntegerArray(new int[] {1, 2, 3});
        show("AtomicIntegerArray", ia.addAndGet(2, 5) + " " + ia.getAndDecrement(0) + " " + ia + " " + ia.length());
        AtomicStampedReference<String> sr = new AtomicStampedReference<String>("s", 1);
        int[] stamp = new int[1];
        show("AtomicStampedReference", sr.compareAndSet("s", "t", 1, 2) + " " + sr.compareAndSet("t", "u", 1, 3)
             + " " + sr.get(stamp) + " " + stamp[0] + " " + sr.attemptStamp("t", 7) + " " + sr.getStamp());
        AtomicMarkableReference<String> mr = new AtomicMarkableReference<String>("m", false);
        boolean[] mark = new boolean[1];
        show("AtomicMarkableReference", mr.compareAndSet("m", "n", false, true) + " " + mr.get(mark) + " " + mark[0]
             + " " + mr.isMarked());
        Atomics h = new Atomics();
        AtomicReferenceFieldUpdater<Atomics, String> nu =
            AtomicReferenceFieldUpdater.newUpdater(Atomics.class, String.class, "name");
        show("reference updater", nu.compareAndSet(h, "start", "next") + " " + nu.getAndSet(h, "last") + " " + h.name);
        refuse("index past end", new Runnable() { public void run() { new AtomicLongArray(2).get(2); } });
        refuse("negative index", new Runnable() { public void run() { new AtomicIntegerArray(2).set(-1, 0); } });
        refuse("updater of missing field", new Runnable() {
            public void run() { AtomicIntegerFieldUpdater.newUpdater(Atomics.class, "missing"); } });
        refuse("updater of non-volatile field", new Runnable() {
            public void run() { AtomicIntegerFieldUpdater.newUpdater(Atomics.class, "plain"); } });
        refuse("updater of wrong type", new Runnable() {
            public void run() { AtomicLongFieldUpdater.newUpdater(Atomics.class, "counter"); } });
        refuse("reference updater of wrong type", new Runnable() {
            public void run() { AtomicReferenceFieldUpdater.newUpdater(Atomics.class, Integer.class, "name"); } });
        refuse("updater on wrong object", new Runnable() {
            @SuppressWarnings({"unchecked", "rawtypes"})
            public void run() {
                AtomicIntegerFieldUpdater u = AtomicIntegerFieldUpdater.newUpdater(Atomics.class, "counter");
                u.get(new Object());
            } });
    }

    static void refuse(String what, Runnable r) {
        try {
            r.run();
            show(what, "no exception");
        } catch (RuntimeException ex) {
            show(what, ex.getClass().getName());
        }
    }

    public static void main(String[] args) throws InterruptedException {
        api();
        casIncrements();
        casAgainstSet();
        volatileLong();
    }
}
