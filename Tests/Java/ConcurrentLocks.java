import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.BrokenBarrierException;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.Exchanger;
import java.util.concurrent.Semaphore;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.locks.AbstractQueuedLongSynchronizer;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;
import java.util.concurrent.locks.ReentrantReadWriteLock;

/**
 * Locks and synchronizers: mutual exclusion under contention with exact counts, reentrancy
 * and its errors, a fair lock serving waiters in arrival order, condition waits ended by a
 * signal, a time-out and an interruption (each returning with the lock held), readers
 * sharing a read-write lock while the writer is excluded, barriers with an action and
 * breaking, latches, semaphores, exchangers, and the time unit conversions.
 */
public class ConcurrentLocks {
    static void contention() throws Exception {
        final ReentrantLock[] locks = { new ReentrantLock(), new ReentrantLock(true) };
        for (final ReentrantLock lock : locks) {
            final int[] counter = new int[1];
            Thread[] threads = new Thread[4];
            for (int t = 0; t < threads.length; t++) {
                threads[t] = new Thread() {
                    public void run() {
                        for (int i = 0; i < 5000; i++) {
                            lock.lock();
                            try {
                                counter[0]++;
                            } finally {
                                lock.unlock();
                            }
                        }
                    }
                };
                threads[t].start();
            }
            for (Thread t : threads) {
                t.join();
            }
            System.out.println((lock.isFair() ? "fair" : "unfair") + " lock: count " + counter[0] + " locked "
                    + lock.isLocked() + " queued " + lock.hasQueuedThreads());
        }
    }

    static void reentrancy() throws Exception {
        final ReentrantLock lock = new ReentrantLock();
        lock.lock();
        lock.lock();
        System.out.println("holds " + lock.getHoldCount() + " mine " + lock.isHeldByCurrentThread());
        final boolean[] other = new boolean[2];
        Thread t = new Thread() {
            public void run() {
                other[0] = lock.tryLock();
                try {
                    other[1] = lock.tryLock(30, TimeUnit.MILLISECONDS);
                } catch (InterruptedException e) {
                }
                try {
                    lock.unlock();
                } catch (IllegalMonitorStateException e) {
                    System.out.println("unlock by another thread: IllegalMonitorStateException");
                }
            }
        };
        t.start();
        t.join();
        System.out.println("other thread tryLock " + other[0] + ", timed tryLock " + other[1]);
        lock.unlock();
        lock.unlock();
        System.out.println("after two unlocks: locked " + lock.isLocked() + " holds " + lock.getHoldCount());
        try {
            lock.unlock();
        } catch (IllegalMonitorStateException e) {
            System.out.println("unlock of a free lock: IllegalMonitorStateException");
        }
        try {
            lock.newCondition().await();
        } catch (IllegalMonitorStateException e) {
            System.out.println("await without the lock: IllegalMonitorStateException");
        }
    }

    static void waitUntilQueued(ReentrantLock lock, Thread t) throws InterruptedException {
        while (!lock.hasQueuedThread(t)) {
            Thread.sleep(1);
        }
    }

    /** Waiters queue one after the other; a fair lock then serves them in that order. */
    static void fairOrder() throws Exception {
        final ReentrantLock lock = new ReentrantLock(true);
        final List<String> order = Collections.synchronizedList(new ArrayList<String>());
        lock.lock();
        Thread[] threads = new Thread[4];
        for (int i = 0; i < threads.length; i++) {
            final String name = "t" + i;
            threads[i] = new Thread() {
                public void run() {
                    lock.lock();
                    order.add(name);
                    lock.unlock();
                }
            };
            threads[i].start();
            waitUntilQueued(lock, threads[i]);
        }
        System.out.println("queue length " + lock.getQueueLength());
        lock.unlock();
        for (Thread t : threads) {
            t.join();
        }
        System.out.println("fair order " + order);
    }

    static void lockInterruptibly() throws Exception {
        final ReentrantLock lock = new ReentrantLock();
        lock.lock();
        Thread t = new Thread() {
            public void run() {
                try {
                    lock.lockInterruptibly();
                    System.out.println("lockInterruptibly: acquired");
                } catch (InterruptedException e) {
                    System.out.println("lockInterruptibly: InterruptedException, holds " + lock.isHeldByCurrentThread());
                }
            }
        };
        t.start();
        waitUntilQueued(lock, t);
        t.interrupt();
        t.join();
        System.out.println("queue after the interrupted waiter left: " + lock.getQueueLength());
        lock.unlock();
    }

    static void conditions() throws Exception {
        final ReentrantLock lock = new ReentrantLock();
        final Condition ready = lock.newCondition();
        final boolean[] flag = new boolean[1];
        lock.lock();
        try {
            long start = System.nanoTime();
            boolean signalled = ready.await(50, TimeUnit.MILLISECONDS);
            long waited = System.nanoTime() - start;
            System.out.println("await with time-out: signalled " + signalled + ", waited the time "
                    + (waited >= TimeUnit.MILLISECONDS.toNanos(45)) + ", holds the lock " + lock.isHeldByCurrentThread());
            System.out.println("awaitNanos time-out returns " + (ready.awaitNanos(1000000) <= 0 ? "<= 0" : "> 0"));
        } finally {
            lock.unlock();
        }
        Thread waiter = new Thread() {
            public void run() {
                lock.lock();
                try {
                    while (!flag[0]) {
                        ready.await();
                    }
                    System.out.println("await ended by signal, holds " + lock.isHeldByCurrentThread());
                } catch (InterruptedException e) {
                    System.out.println("unexpected interruption");
                } finally {
                    lock.unlock();
                }
            }
        };
        waiter.start();
        waitForWaiters(lock, ready, 1);
        lock.lock();
        flag[0] = true;
        ready.signal();
        lock.unlock();
        waiter.join();

        final CountDownLatch done = new CountDownLatch(1);
        Thread interrupted = new Thread() {
            public void run() {
                lock.lock();
                try {
                    ready.await();
                    System.out.println("await returned normally");
                } catch (InterruptedException e) {
                    System.out.println("await ended by interrupt: InterruptedException, holds "
                            + lock.isHeldByCurrentThread() + ", interrupt cleared " + !Thread.currentThread().isInterrupted());
                } finally {
                    lock.unlock();
                    done.countDown();
                }
            }
        };
        interrupted.start();
        waitForWaiters(lock, ready, 1);
        lock.lock();
        try {
            // The waiter cannot return while this thread holds the lock.
            interrupted.interrupt();
            System.out.println("waiter still out while the lock is held: " + (done.getCount() == 1));
        } finally {
            lock.unlock();
        }
        interrupted.join();

        Thread[] many = new Thread[3];
        final AtomicInteger woken = new AtomicInteger();
        for (int i = 0; i < many.length; i++) {
            many[i] = new Thread() {
                public void run() {
                    lock.lock();
                    try {
                        ready.awaitUninterruptibly();
                        woken.incrementAndGet();
                    } finally {
                        lock.unlock();
                    }
                }
            };
            many[i].start();
        }
        waitForWaiters(lock, ready, 3);
        lock.lock();
        ready.signalAll();
        System.out.println("signalAll: waiters left " + lock.getWaitQueueLength(ready));
        lock.unlock();
        for (Thread t : many) {
            t.join();
        }
        System.out.println("signalAll woke " + woken.get());
    }

    static void waitForWaiters(ReentrantLock lock, Condition c, int n) throws InterruptedException {
        for (;;) {
            lock.lock();
            try {
                if (lock.getWaitQueueLength(c) == n) {
                    return;
                }
            } finally {
                lock.unlock();
            }
            Thread.sleep(1);
        }
    }

    /** Three readers hold the read lock at once; the writer gets in only after all left. */
    static void readWrite() throws Exception {
        final ReentrantReadWriteLock rw = new ReentrantReadWriteLock();
        final CountDownLatch allReading = new CountDownLatch(3);
        final CountDownLatch leave = new CountDownLatch(1);
        final List<String> log = Collections.synchronizedList(new ArrayList<String>());
        Thread[] readers = new Thread[3];
        for (int i = 0; i < readers.length; i++) {
            readers[i] = new Thread() {
                public void run() {
                    rw.readLock().lock();
                    try {
                        allReading.countDown();
                        allReading.await();
                        leave.await();
                        log.add("reader out");
                    } catch (InterruptedException e) {
                    } finally {
                        rw.readLock().unlock();
                    }
                }
            };
            readers[i].start();
        }
        allReading.await();
        System.out.println("readers sharing: " + rw.getReadLockCount() + ", write tryLock "
                + rw.writeLock().tryLock() + ", timed " + rw.writeLock().tryLock(20, TimeUnit.MILLISECONDS));
        Thread writer = new Thread() {
            public void run() {
                rw.writeLock().lock();
                log.add("writer in, readers " + rw.getReadLockCount());
                rw.readLock().lock();
                rw.writeLock().unlock();
                log.add("downgraded: write locked " + rw.isWriteLocked() + ", read holds " + rw.getReadHoldCount());
                rw.readLock().unlock();
            }
        };
        writer.start();
        while (!rw.hasQueuedThread(writer)) {
            Thread.sleep(1);
        }
        System.out.println("reader tryLock while a writer waits first: " + rw.readLock().tryLock());
        rw.readLock().unlock();
        leave.countDown();
        for (Thread t : readers) {
            t.join();
        }
        writer.join();
        System.out.println("log " + log);
        try {
            rw.readLock().unlock();
        } catch (IllegalMonitorStateException e) {
            System.out.println("read unlock without a hold: IllegalMonitorStateException");
        }
        try {
            rw.readLock().newCondition();
        } catch (UnsupportedOperationException e) {
            System.out.println("read lock condition: UnsupportedOperationException");
        }
        System.out.println("write lock reentrant: " + rw.writeLock().tryLock() + rw.writeLock().tryLock()
                + " holds " + rw.getWriteHoldCount() + " read tryLock by writer " + rw.readLock().tryLock());
    }

    static void barrier() throws Exception {
        final List<String> log = Collections.synchronizedList(new ArrayList<String>());
        final AtomicInteger trips = new AtomicInteger();
        final CyclicBarrier barrier = new CyclicBarrier(4, new Runnable() {
            public void run() {
                log.add("action " + trips.incrementAndGet());
            }
        });
        final int[] arrivals = new int[4];
        Thread[] parties = new Thread[4];
        for (int i = 0; i < parties.length; i++) {
            parties[i] = new Thread() {
                public void run() {
                    try {
                        for (int round = 0; round < 3; round++) {
                            int index = barrier.await();
                            synchronized (arrivals) {
                                arrivals[index]++;
                            }
                        }
                    } catch (Exception e) {
                        System.out.println("party failed " + e);
                    }
                }
            };
            parties[i].start();
        }
        for (Thread t : parties) {
            t.join();
        }
        System.out.println("barrier: " + log + ", each arrival index used " + arrivals[0] + arrivals[1] + arrivals[2]
                + arrivals[3] + ", broken " + barrier.isBroken());
        final CyclicBarrier two = new CyclicBarrier(2);
        try {
            two.await(20, TimeUnit.MILLISECONDS);
        } catch (TimeoutException e) {
            System.out.println("barrier time-out: TimeoutException, broken " + two.isBroken());
        }
        try {
            two.await();
        } catch (BrokenBarrierException e) {
            System.out.println("await on a broken barrier: BrokenBarrierException");
        }
        two.reset();
        System.out.println("after reset: broken " + two.isBroken() + " waiting " + two.getNumberWaiting());
    }

    static void synchronizers() throws Exception {
        final CountDownLatch latch = new CountDownLatch(3);
        final AtomicInteger passed = new AtomicInteger();
        Thread[] waiters = new Thread[2];
        for (int i = 0; i < waiters.length; i++) {
            waiters[i] = new Thread() {
                public void run() {
                    try {
                        latch.await();
                        passed.incrementAndGet();
                    } catch (InterruptedException e) {
                    }
                }
            };
            waiters[i].start();
        }
        System.out.println("latch timed await " + latch.await(10, TimeUnit.MILLISECONDS) + " count " + latch.getCount());
        for (int i = 0; i < 4; i++) {
            latch.countDown();
        }
        for (Thread t : waiters) {
            t.join();
        }
        System.out.println("latch released " + passed.get() + " count " + latch.getCount());

        final Semaphore sem = new Semaphore(3, true);
        final AtomicInteger inside = new AtomicInteger();
        final AtomicInteger most = new AtomicInteger();
        Thread[] users = new Thread[6];
        for (int i = 0; i < users.length; i++) {
            users[i] = new Thread() {
                public void run() {
                    for (int k = 0; k < 200; k++) {
                        sem.acquireUninterruptibly();
                        int now = inside.incrementAndGet();
                        synchronized (most) {
                            if (now > most.get()) {
                                most.set(now);
                            }
                        }
                        inside.decrementAndGet();
                        sem.release();
                    }
                }
            };
            users[i].start();
        }
        for (Thread t : users) {
            t.join();
        }
        System.out.println("semaphore: at most 3 inside " + (most.get() <= 3) + ", permits " + sem.availablePermits()
                + ", tryAcquire(4) " + sem.tryAcquire(4) + ", timed " + sem.tryAcquire(4, 10, TimeUnit.MILLISECONDS)
                + ", drain " + sem.drainPermits());
        try {
            sem.release(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("negative release: IllegalArgumentException");
        }

        final Exchanger<String> exchanger = new Exchanger<String>();
        Thread partner = new Thread() {
            public void run() {
                try {
                    System.out.println("partner got " + exchanger.exchange("from partner"));
                } catch (InterruptedException e) {
                }
            }
        };
        partner.start();
        String got = exchanger.exchange("from main");
        partner.join();
        System.out.println("main got " + got);
        try {
            exchanger.exchange("alone", 10, TimeUnit.MILLISECONDS);
        } catch (TimeoutException e) {
            System.out.println("exchange alone: TimeoutException");
        }
    }

    /** Permits counted in a long, past what an int holds. */
    static final class BigPermits extends AbstractQueuedLongSynchronizer {
        BigPermits(long n) {
            setState(n);
        }

        protected long tryAcquireShared(long n) {
            for (;;) {
                long s = getState();
                long left = s - n;
                if (left < 0 || compareAndSetState(s, left)) {
                    return left;
                }
            }
        }

        protected boolean tryReleaseShared(long n) {
            for (;;) {
                long s = getState();
                if (compareAndSetState(s, s + n)) {
                    return true;
                }
            }
        }

        long permits() {
            return getState();
        }
    }

    static void longState() throws Exception {
        final BigPermits p = new BigPermits(5000000000L);
        p.acquireShared(3000000000L);
        System.out.println("long permits left " + p.permits() + ", timed acquire of 4e9 "
                + p.tryAcquireSharedNanos(4000000000L, TimeUnit.MILLISECONDS.toNanos(10)));
        Thread t = new Thread() {
            public void run() {
                p.acquireShared(4000000000L);
            }
        };
        t.start();
        while (!p.hasQueuedThreads()) {
            Thread.sleep(1);
        }
        p.releaseShared(2000000000L);
        t.join();
        System.out.println("long permits after the waiter took 4e9: " + p.permits() + ", queued " + p.getQueueLength());
    }

    static void timeUnits() {
        long[][] cases = {
            { 1, 3, 2 }, { 1500, 2, 3 }, { 90, 3, 4 }, { 3, 6, 5 }, { Long.MAX_VALUE / 1000, 3, 0 },
            { -1, 6, 0 }, { Long.MIN_VALUE / 10, 1, 0 }, { 59, 3, 4 },
        };
        TimeUnit[] units = TimeUnit.values();
        StringBuilder sb = new StringBuilder();
        for (long[] c : cases) {
            TimeUnit from = units[(int) c[1]];
            TimeUnit to = units[(int) c[2]];
            sb.append(c[0]).append(' ').append(from).append(" = ").append(to.convert(c[0], from)).append(' ')
                    .append(to).append('\n');
        }
        sb.append("toMillis(2 DAYS) ").append(TimeUnit.DAYS.toMillis(2)).append(", toMicros(7 ns) ")
                .append(TimeUnit.NANOSECONDS.toMicros(7)).append(", valueOf ").append(TimeUnit.valueOf("HOURS"));
        System.out.println(sb);
    }

    public static void main(String[] args) throws Exception {
        contention();
        reentrancy();
        fairOrder();
        lockInterruptibly();
        conditions();
        readWrite();
        barrier();
        synchronizers();
        longState();
        timeUnits();
    }
}
