import java.util.concurrent.BlockingQueue;
import java.util.concurrent.DelayQueue;
import java.util.concurrent.Delayed;
import java.util.concurrent.ThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * A pool without core threads over a delay queue: its one worker times out while the queued
 * task is not due, stays because the task is queued, and must then wait for the task instead
 * of polling the queue again and again until it is due. When the task is removed, the
 * waiting worker ends. (Hand-written expectation: the count of polls is this pool's own.)
 */
public class PoolKeptWorker {
    static final class Task implements Runnable, Delayed {
        final long due;
        volatile boolean ran;

        Task(long delayMillis) {
            due = System.nanoTime() + delayMillis * 1000000L;
        }

        public void run() {
            ran = true;
        }

        public long getDelay(TimeUnit unit) {
            return unit.convert(due - System.nanoTime(), TimeUnit.NANOSECONDS);
        }

        public int compareTo(Delayed other) {
            long d = getDelay(TimeUnit.NANOSECONDS) - other.getDelay(TimeUnit.NANOSECONDS);
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
    }

    static final class CountingQueue extends DelayQueue<Task> {
        volatile int timedPolls;
        volatile int takes;

        public Task poll(long timeout, TimeUnit unit) throws InterruptedException {
            timedPolls++;
            return super.poll(timeout, unit);
        }

        public Task take() throws InterruptedException {
            takes++;
            return super.take();
        }
    }

    @SuppressWarnings("unchecked")
    public static void main(String[] args) throws Exception {
        CountingQueue queue = new CountingQueue();
        BlockingQueue<Runnable> work = (BlockingQueue<Runnable>) (BlockingQueue<?>) queue;
        ThreadPoolExecutor pool = new ThreadPoolExecutor(0, 1, 0, TimeUnit.NANOSECONDS, work);

        Task soon = new Task(300);
        pool.execute(soon);
        while (!soon.ran || pool.getPoolSize() != 0) {
            Thread.sleep(5);
        }
        System.out.println("the delayed task ran, and the worker ended afterwards");
        System.out.println("timed polls: " + (queue.timedPolls <= 3 ? "a few" : queue.timedPolls));

        int waitsBefore = queue.takes;
        Task late = new Task(3600 * 1000L);
        pool.execute(late);
        while (queue.takes == waitsBefore) {
            Thread.sleep(5);
        }
        System.out.println("removed: " + pool.remove(late));
        while (pool.getPoolSize() != 0) {
            Thread.sleep(5);
        }
        System.out.println("the waiting worker ended once its task was removed; it ran: " + late.ran);
        pool.shutdown();
        System.out.println("terminated: " + pool.awaitTermination(60, TimeUnit.SECONDS));
    }
}
