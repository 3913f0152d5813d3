import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.DelayQueue;
import java.util.concurrent.Delayed;
import java.util.concurrent.LinkedBlockingDeque;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.PriorityBlockingQueue;
import java.util.concurrent.SynchronousQueue;
import java.util.concurrent.TimeUnit;

/**
 * Producers and consumers through each blocking queue: every item is delivered exactly
 * once, nothing is lost or duplicated, and each producer's items arrive in order where the
 * queue is first in first out. Then the single-thread contracts of each queue: capacity,
 * time-outs of offer and poll on a full or empty queue, nulls, drainTo, and the order of
 * the priority and delay queues.
 */
public class ConcurrentQueues {
    static final int PRODUCERS = 3;
    static final int CONSUMERS = 3;
    static final int ITEMS = 4000;
    static final Integer STOP = Integer.MAX_VALUE;

    static void transfer(String label, final BlockingQueue<Integer> q, final boolean fifo) throws Exception {
        final int[] delivered = new int[PRODUCERS * ITEMS];
        final boolean[] orderBroken = new boolean[1];
        Thread[] producers = new Thread[PRODUCERS];
        Thread[] consumers = new Thread[CONSUMERS];
        for (int c = 0; c < CONSUMERS; c++) {
            consumers[c] = new Thread() {
                public void run() {
                    int[] lastSeen = new int[PRODUCERS];
                    Arrays.fill(lastSeen, -1);
                    try {
                        for (;;) {
                            Integer v = q.take();
                            if (v.equals(STOP)) {
                                return;
                            }
                            synchronized (delivered) {
                                delivered[v]++;
                            }
                            int p = v / ITEMS;
                            int i = v % ITEMS;
                            if (fifo && i <= lastSeen[p]) {
                                orderBroken[0] = true;
                            }
                            lastSeen[p] = i;
                        }
                    } catch (InterruptedException e) {
                        System.out.println("consumer interrupted");
                    }
                }
            };
            consumers[c].start();
        }
        for (int p = 0; p < PRODUCERS; p++) {
            final int id = p;
            producers[p] = new Thread() {
                public void run() {
                    try {
                        for (int i = 0; i < ITEMS; i++) {
                            Integer v = id * ITEMS + i;
                            if (i % 2 == 0) {
                                q.put(v);
                            } else {
                                while (!q.offer(v, 10, TimeUnit.MILLISECONDS)) {
                                }
                            }
                        }
                    } catch (InterruptedException e) {
                        System.out.println("producer interrupted");
                    }
                }
            };
            producers[p].start();
        }
        for (Thread t : producers) {
            t.join();
        }
        for (int c = 0; c < CONSUMERS; c++) {
            q.put(STOP);
        }
        for (Thread t : consumers) {
            t.join();
        }
        int once = 0;
        int wrong = 0;
        for (int d : delivered) {
            if (d == 1) {
                once++;
            } else {
                wrong++;
            }
        }
        System.out.println(label + ": delivered once " + once + ", lost or repeated " + wrong
                + (fifo ? ", per-producer order kept " + !orderBroken[0] : "") + ", left " + q.size());
    }

    static void bounded(String label, BlockingQueue<Integer> q) throws Exception {
        System.out.println(label + ": offer " + q.offer(1) + " " + q.offer(2) + " " + q.offer(3)
                + " remaining " + q.remainingCapacity() + " timed offer " + q.offer(4, 20, TimeUnit.MILLISECONDS));
        try {
            q.add(5);
        } catch (IllegalStateException e) {
            System.out.println(label + ": add to full queue: IllegalStateException");
        }
        try {
            q.put(null);
        } catch (NullPointerException e) {
            System.out.println(label + ": put null: NullPointerException");
        }
        List<Integer> drained = new ArrayList<Integer>();
        System.out.println(label + ": drained " + q.drainTo(drained, 2) + " " + drained + " peek " + q.peek()
                + " poll " + q.poll() + " timed poll " + q.poll(20, TimeUnit.MILLISECONDS) + " contains "
                + q.contains(1));
        Thread.currentThread().interrupt();
        try {
            q.take();
        } catch (InterruptedException e) {
            System.out.println(label + ": take while interrupted: InterruptedException");
        }
    }

    /** Items whose delay runs out at fixed points of a shared clock. */
    static final class Timed implements Delayed {
        final long due;
        final String name;

        Timed(String name, long delayMillis) {
            this.name = name;
            this.due = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(delayMillis);
        }

        public long getDelay(TimeUnit unit) {
            return unit.convert(due - System.nanoTime(), TimeUnit.NANOSECONDS);
        }

        public int compareTo(Delayed o) {
            long d = due - ((Timed) o).due;
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
    }

    static void delays() throws Exception {
        DelayQueue<Timed> q = new DelayQueue<Timed>();
        q.put(new Timed("late", 300));
        q.put(new Timed("early", 100));
        q.put(new Timed("now", 0));
        q.put(new Timed("past", -50));
        StringBuilder sb = new StringBuilder();
        sb.append(q.take().name).append(' ').append(q.take().name).append(' ');
        sb.append("poll before due " + (q.poll() == null) + ' ');
        sb.append(q.take().name).append(' ').append(q.take().name);
        System.out.println("delay queue: " + sb + ", empty " + q.isEmpty());
    }

    static void priorities() throws Exception {
        PriorityBlockingQueue<String> q = new PriorityBlockingQueue<String>(4, String.CASE_INSENSITIVE_ORDER);
        for (String s : "delta Alpha charlie Bravo echo".split(" ")) {
            q.put(s);
        }
        List<String> out = new ArrayList<String>();
        q.drainTo(out);
        System.out.println("priority queue drains " + out + " comparator kept " + (q.comparator() != null));
    }

    static void deque() throws Exception {
        LinkedBlockingDeque<Integer> d = new LinkedBlockingDeque<Integer>(4);
        d.putFirst(2);
        d.putLast(3);
        d.offerFirst(1);
        d.push(0);
        System.out.println("deque " + d + " full offerLast " + d.offerLast(9, 10, TimeUnit.MILLISECONDS)
                + " takeLast " + d.takeLast() + " pollFirst " + d.pollFirst() + " pop " + d.pop()
                + " peekLast " + d.peekLast() + " size " + d.size());
    }

    static void synchronous() throws Exception {
        final SynchronousQueue<String> q = new SynchronousQueue<String>();
        System.out.println("synchronous: offer without taker " + q.offer("x") + ", poll without giver " + q.poll()
                + ", size " + q.size() + ", remaining " + q.remainingCapacity());
        final CountDownLatch taken = new CountDownLatch(1);
        Thread taker = new Thread() {
            public void run() {
                try {
                    System.out.println("synchronous: taker got " + q.take());
                    taken.countDown();
                } catch (InterruptedException e) {
                    System.out.println("taker interrupted");
                }
            }
        };
        taker.start();
        q.put("hand over");
        taken.await();
        taker.join();
    }

    /**
     * Iterator removal takes out the very element last returned, not an equal one earlier
     * in the queue; a second remove and a next past the end throw.
     */
    static void iteratorRemoval(String label, java.util.Queue<Integer> q) {
        Integer first20 = new Integer(20);
        Integer second20 = new Integer(20);
        q.add(10);
        q.add(first20);
        q.add(30);
        q.add(second20);
        java.util.Iterator<Integer> it = q.iterator();
        StringBuilder seen = new StringBuilder();
        while (it.hasNext()) {
            seen.append(it.next()).append(' ');
        }
        it.remove();
        String again;
        try {
            it.remove();
            again = "no exception";
        } catch (IllegalStateException e) {
            again = "IllegalStateException";
        }
        String past;
        try {
            it.next();
            past = "no exception";
        } catch (java.util.NoSuchElementException e) {
            past = "NoSuchElementException";
        }
        Object[] left = q.toArray();
        System.out.println(label + ": saw " + seen + "left " + Arrays.toString(left) + " kept the first 20 "
                + (left.length == 3 && left[1] == first20) + ", second remove " + again + ", next at end " + past);
    }

    static void delayedIteratorRemoval() {
        DelayQueue<Timed> q = new DelayQueue<Timed>();
        for (String name : "a b c d".split(" ")) {
            q.add(new Timed(name, -1000));
        }
        for (java.util.Iterator<Timed> it = q.iterator(); it.hasNext();) {
            if (it.next().name.equals("b")) {
                it.remove();
            }
        }
        StringBuilder taken = new StringBuilder();
        Timed t;
        while ((t = q.poll()) != null) {
            taken.append(t.name);
        }
        System.out.println("delay queue after removing b by its iterator: " + taken.length() + " left, b among them "
                + (taken.indexOf("b") >= 0));
        LinkedBlockingDeque<Integer> d = new LinkedBlockingDeque<Integer>(Arrays.asList(1, 2, 3, 4));
        StringBuilder back = new StringBuilder();
        for (java.util.Iterator<Integer> it = d.descendingIterator(); it.hasNext();) {
            Integer x = it.next();
            back.append(x).append(' ');
            if (x == 3) {
                it.remove();
            }
        }
        System.out.println("deque backwards: " + back + "then " + d);
    }

    public static void main(String[] args) throws Exception {
        transfer("ArrayBlockingQueue(16)", new ArrayBlockingQueue<Integer>(16), true);
        transfer("ArrayBlockingQueue(4, fair)", new ArrayBlockingQueue<Integer>(4, true), true);
        transfer("LinkedBlockingQueue", new LinkedBlockingQueue<Integer>(), true);
        transfer("LinkedBlockingQueue(2)", new LinkedBlockingQueue<Integer>(2), true);
        transfer("LinkedBlockingDeque(8)", new LinkedBlockingDeque<Integer>(8), true);
        transfer("PriorityBlockingQueue", new PriorityBlockingQueue<Integer>(), false);
        transfer("SynchronousQueue", new SynchronousQueue<Integer>(), true);
        transfer("SynchronousQueue(fair)", new SynchronousQueue<Integer>(true), true);
        bounded("ArrayBlockingQueue", new ArrayBlockingQueue<Integer>(3));
        bounded("LinkedBlockingQueue", new LinkedBlockingQueue<Integer>(3));
        bounded("LinkedBlockingDeque", new LinkedBlockingDeque<Integer>(3));
        delays();
        priorities();
        deque();
        synchronous();
        ConcurrentLinkedQueue<Integer> clq = new ConcurrentLinkedQueue<Integer>(Arrays.asList(1, 2, 3));
        clq.offer(4);
        System.out.println("linked queue " + clq + " poll " + clq.poll() + " peek " + clq.peek() + " remove(3) "
                + clq.remove(3) + " size " + clq.size());
        try {
            new ArrayBlockingQueue<Integer>(0);
        } catch (IllegalArgumentException e) {
            System.out.println("zero capacity: IllegalArgumentException");
        }
        iteratorRemoval("ArrayBlockingQueue", new ArrayBlockingQueue<Integer>(8));
        iteratorRemoval("LinkedBlockingQueue", new LinkedBlockingQueue<Integer>());
        iteratorRemoval("LinkedBlockingDeque", new LinkedBlockingDeque<Integer>());
        iteratorRemoval("ConcurrentLinkedQueue", new ConcurrentLinkedQueue<Integer>());
        delayedIteratorRemoval();
    }
}
