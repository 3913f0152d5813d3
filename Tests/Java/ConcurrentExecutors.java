import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.Callable;
import java.util.concurrent.CancellationException;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorCompletionService;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.FutureTask;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.RejectedExecutionHandler;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.ThreadPoolExecutor;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Thread pools and futures: a fixed pool runs 10,000 tasks and their futures' sum is
 * exact; invokeAll and invokeAny; shutdown lets queued tasks finish while shutdownNow hands
 * them back and interrupts the running one; a task's exception reaches its future, and a
 * worker killed by a task that throws is replaced; the rejection policies; a scheduled
 * task at a fixed rate cancelled after N runs, one-shot delays and fixed-delay tasks.
 */
public class ConcurrentExecutors {
    static Callable<Integer> value(final int v) {
        return new Callable<Integer>() {
            public Integer call() {
                return v;
            }
        };
    }

    static void fixedPoolSum() throws Exception {
        ExecutorService pool = Executors.newFixedThreadPool(4);
        List<Future<Integer>> futures = new ArrayList<Future<Integer>>();
        for (int i = 1; i <= 10000; i++) {
            futures.add(pool.submit(value(i)));
        }
        long sum = 0;
        for (Future<Integer> f : futures) {
            sum += f.get();
        }
        pool.shutdown();
        System.out.println("fixed pool: sum " + sum + " terminated " + pool.awaitTermination(60, TimeUnit.SECONDS)
                + " completed " + ((ThreadPoolExecutor) pool).getCompletedTaskCount());
    }

    static void invoke() throws Exception {
        ExecutorService pool = Executors.newCachedThreadPool();
        List<Callable<Integer>> tasks = new ArrayList<Callable<Integer>>();
        for (int i = 0; i < 6; i++) {
            tasks.add(value(i * i));
        }
        tasks.add(new Callable<Integer>() {
            public Integer call() {
                throw new IllegalStateException("bad task");
            }
        });
        List<Integer> results = new ArrayList<Integer>();
        for (Future<Integer> f : pool.invokeAll(tasks)) {
            try {
                results.add(f.get());
            } catch (ExecutionException e) {
                System.out.println("invokeAll: task failed with " + e.getCause());
            }
        }
        System.out.println("invokeAll: " + results);
        List<Callable<Integer>> failing = new ArrayList<Callable<Integer>>();
        for (int i = 0; i < 3; i++) {
            failing.add(new Callable<Integer>() {
                public Integer call() throws Exception {
                    throw new java.io.IOException("no");
                }
            });
        }
        List<Callable<Integer>> oneGood = new ArrayList<Callable<Integer>>(failing);
        oneGood.add(value(42));
        System.out.println("invokeAny with one good task: " + pool.invokeAny(oneGood));
        try {
            pool.invokeAny(failing);
        } catch (ExecutionException e) {
            System.out.println("invokeAny, all fail: " + e.getCause());
        }
        final CountDownLatch never = new CountDownLatch(1);
        List<Callable<Integer>> slow = Collections.<Callable<Integer>>singletonList(new Callable<Integer>() {
            public Integer call() throws Exception {
                never.await();
                return 1;
            }
        });
        List<Future<Integer>> timedOut = pool.invokeAll(slow, 50, TimeUnit.MILLISECONDS);
        System.out.println("invokeAll timed out: cancelled " + timedOut.get(0).isCancelled());
        try {
            pool.invokeAny(slow, 50, TimeUnit.MILLISECONDS);
        } catch (TimeoutException e) {
            System.out.println("invokeAny timed out: TimeoutException");
        }
        pool.shutdown();
        System.out.println("cached pool terminated " + pool.awaitTermination(60, TimeUnit.SECONDS));
    }

    static void shutdowns() throws Exception {
        final CountDownLatch started = new CountDownLatch(1);
        final CountDownLatch release = new CountDownLatch(1);
        final AtomicInteger ran = new AtomicInteger();
        ThreadPoolExecutor pool = new ThreadPoolExecutor(1, 1, 0, TimeUnit.SECONDS, new LinkedBlockingQueue<Runnable>());
        pool.execute(new Runnable() {
            public void run() {
                started.countDown();
                try {
                    release.await();
                } catch (InterruptedException e) {
                    System.out.println("shutdown interrupted the running task");
                }
                ran.incrementAndGet();
            }
        });
        for (int i = 0; i < 5; i++) {
            pool.execute(new Runnable() {
                public void run() {
                    ran.incrementAndGet();
                }
            });
        }
        started.await();
        pool.shutdown();
        try {
            pool.execute(new Runnable() {
                public void run() {
                }
            });
        } catch (RejectedExecutionException e) {
            System.out.println("execute after shutdown: RejectedExecutionException");
        }
        System.out.println("after shutdown: shutdown " + pool.isShutdown() + " terminated " + pool.isTerminated()
                + " wait 50ms " + pool.awaitTermination(50, TimeUnit.MILLISECONDS));
        release.countDown();
        System.out.println("shutdown: terminated " + pool.awaitTermination(60, TimeUnit.SECONDS) + " ran " + ran.get());

        final CountDownLatch started2 = new CountDownLatch(1);
        ThreadPoolExecutor pool2 = new ThreadPoolExecutor(1, 1, 0, TimeUnit.SECONDS, new LinkedBlockingQueue<Runnable>());
        pool2.execute(new Runnable() {
            public void run() {
                started2.countDown();
                try {
                    new CountDownLatch(1).await();
                } catch (InterruptedException e) {
                    System.out.println("shutdownNow interrupted the running task");
                }
            }
        });
        for (int i = 0; i < 4; i++) {
            pool2.submit(value(i));
        }
        started2.await();
        List<Runnable> left = pool2.shutdownNow();
        System.out.println("shutdownNow handed back " + left.size() + ", terminated "
                + pool2.awaitTermination(60, TimeUnit.SECONDS));
    }

    /** Names each thread and keeps what reaches its uncaught-exception handler. */
    static final class Factory implements ThreadFactory {
        final AtomicInteger made = new AtomicInteger();
        final List<String> uncaught = Collections.synchronizedList(new ArrayList<String>());
        final CountDownLatch died = new CountDownLatch(1);

        public Thread newThread(Runnable r) {
            Thread t = new Thread(r, "worker-" + made.incrementAndGet());
            t.setUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
                public void uncaughtException(Thread t, Throwable e) {
                    uncaught.add(e.toString());
                    died.countDown();
                }
            });
            return t;
        }
    }

    static void failures() throws Exception {
        Factory factory = new Factory();
        ThreadPoolExecutor pool = new ThreadPoolExecutor(2, 2, 0, TimeUnit.SECONDS,
                new LinkedBlockingQueue<Runnable>(), factory);
        Future<?> f = pool.submit(new Runnable() {
            public void run() {
                throw new ArithmeticException("in a future");
            }
        });
        try {
            f.get();
        } catch (ExecutionException e) {
            System.out.println("future holds " + e.getCause());
        }
        pool.execute(new Runnable() {
            public void run() {
                throw new IllegalStateException("kills its worker");
            }
        });
        final CountDownLatch done = new CountDownLatch(20);
        for (int i = 0; i < 20; i++) {
            pool.execute(new Runnable() {
                public void run() {
                    done.countDown();
                }
            });
        }
        done.await();
        factory.died.await();
        System.out.println("uncaught in a worker: " + factory.uncaught);
        pool.shutdown();
        pool.awaitTermination(60, TimeUnit.SECONDS);
        System.out.println("after a worker died: all 20 ran, threads made " + factory.made.get()
                + ", largest pool " + pool.getLargestPoolSize());

        FutureTask<String> task = new FutureTask<String>(new Callable<String>() {
            public String call() {
                return "never";
            }
        });
        System.out.println("cancel before run " + task.cancel(false) + " again " + task.cancel(true)
                + " done " + task.isDone());
        task.run();
        try {
            task.get();
        } catch (CancellationException e) {
            System.out.println("get of cancelled task: CancellationException");
        }
        FutureTask<String> pending = new FutureTask<String>(new Runnable() {
            public void run() {
            }
        }, "result");
        try {
            pending.get(10, TimeUnit.MILLISECONDS);
        } catch (TimeoutException e) {
            System.out.println("get before run: TimeoutException");
        }
        pending.run();
        System.out.println("after run: " + pending.get() + " cancel now " + pending.cancel(true));
    }

    static void rejections() throws Exception {
        final CountDownLatch block = new CountDownLatch(1);
        final List<String> order = Collections.synchronizedList(new ArrayList<String>());
        Object[][] policies = {
            { "Abort", new ThreadPoolExecutor.AbortPolicy() },
            { "CallerRuns", new ThreadPoolExecutor.CallerRunsPolicy() },
            { "Discard", new ThreadPoolExecutor.DiscardPolicy() },
            { "DiscardOldest", new ThreadPoolExecutor.DiscardOldestPolicy() },
        };
        for (Object[] p : policies) {
            order.clear();
            final CountDownLatch started = new CountDownLatch(1);
            ThreadPoolExecutor pool = new ThreadPoolExecutor(1, 1, 0, TimeUnit.SECONDS,
                    new ArrayBlockingQueue<Runnable>(1), (RejectedExecutionHandler) p[1]);
            pool.execute(new Runnable() {
                public void run() {
                    started.countDown();
                    try {
                        block.await();
                    } catch (InterruptedException e) {
                    }
                }
            });
            started.await();
            String result = "accepted";
            for (final String name : Arrays.asList("queued", "extra")) {
                try {
                    pool.execute(new Runnable() {
                        public void run() {
                            order.add(name + (Thread.currentThread().getName().startsWith("main") ? " in caller" : ""));
                        }
                    });
                } catch (RejectedExecutionException e) {
                    result = "RejectedExecutionException";
                }
            }
            List<Runnable> left = pool.shutdownNow();
            for (Runnable r : left) {
                r.run();
            }
            pool.awaitTermination(60, TimeUnit.SECONDS);
            System.out.println(p[0] + ": " + result + ", ran " + order);
        }
        block.countDown();
    }

    static void scheduled() throws Exception {
        ScheduledExecutorService ses = Executors.newScheduledThreadPool(2);
        final AtomicInteger runs = new AtomicInteger();
        final CountDownLatch fiveRuns = new CountDownLatch(5);
        ScheduledFuture<?> rate = ses.scheduleAtFixedRate(new Runnable() {
            public void run() {
                runs.incrementAndGet();
                fiveRuns.countDown();
            }
        }, 0, 10, TimeUnit.MILLISECONDS);
        fiveRuns.await();
        System.out.println("fixed rate: cancel " + rate.cancel(false) + " cancelled " + rate.isCancelled()
                + " done " + rate.isDone());
        int afterCancel = runs.get();
        Thread.sleep(100);
        // A run already under way when cancel came may still finish; none starts later.
        System.out.println("fixed rate: ran at least 5 " + (afterCancel >= 5) + ", at most one after cancel "
                + (runs.get() - afterCancel <= 1));

        final List<String> order = Collections.synchronizedList(new ArrayList<String>());
        ScheduledFuture<String> later = ses.schedule(new Callable<String>() {
            public String call() {
                order.add("later");
                return "later done";
            }
        }, 150, TimeUnit.MILLISECONDS);
        ScheduledFuture<?> sooner = ses.schedule(new Runnable() {
            public void run() {
                order.add("sooner");
            }
        }, 20, TimeUnit.MILLISECONDS);
        System.out.println("delayed: " + later.get() + ", sooner result " + sooner.get() + ", order " + order
                + ", delay left <= 0 " + (later.getDelay(TimeUnit.NANOSECONDS) <= 0));

        final CountDownLatch threeRuns = new CountDownLatch(3);
        ScheduledFuture<?> delay = ses.scheduleWithFixedDelay(new Runnable() {
            public void run() {
                threeRuns.countDown();
            }
        }, 5, 5, TimeUnit.MILLISECONDS);
        threeRuns.await();
        delay.cancel(true);

        final AtomicInteger failing = new AtomicInteger();
        ScheduledFuture<?> throwing = ses.scheduleAtFixedRate(new Runnable() {
            public void run() {
                if (failing.incrementAndGet() == 2) {
                    throw new IllegalStateException("second run");
                }
            }
        }, 0, 5, TimeUnit.MILLISECONDS);
        try {
            throwing.get();
        } catch (ExecutionException e) {
            System.out.println("periodic task stopped by " + e.getCause() + " after " + failing.get() + " runs");
        }

        ScheduledFuture<?> pendingAtShutdown = ses.schedule(new Runnable() {
            public void run() {
                order.add("delayed task after shutdown");
            }
        }, 30, TimeUnit.MILLISECONDS);
        ScheduledFuture<?> periodicAtShutdown = ses.scheduleAtFixedRate(new Runnable() {
            public void run() {
            }
        }, 1, 1, TimeUnit.HOURS);
        ses.shutdown();
        System.out.println("shutdown: terminated " + ses.awaitTermination(60, TimeUnit.SECONDS)
                + ", delayed task ran " + pendingAtShutdown.isDone() + " " + order.contains("delayed task after shutdown")
                + ", periodic task cancelled " + periodicAtShutdown.isCancelled());
        try {
            ses.schedule(new Runnable() {
                public void run() {
                }
            }, 1, TimeUnit.SECONDS);
        } catch (RejectedExecutionException e) {
            System.out.println("schedule after shutdown: RejectedExecutionException");
        }
    }

    static void completionService() throws Exception {
        ExecutorService pool = Executors.newFixedThreadPool(3);
        ExecutorCompletionService<Integer> ecs = new ExecutorCompletionService<Integer>(pool);
        for (int i = 1; i <= 10; i++) {
            ecs.submit(value(i));
        }
        int sum = 0;
        for (int i = 0; i < 10; i++) {
            sum += ecs.take().get();
        }
        System.out.println("completion service: sum " + sum + ", then poll " + ecs.poll()
                + ", timed poll " + ecs.poll(10, TimeUnit.MILLISECONDS));
        pool.shutdown();
        pool.awaitTermination(60, TimeUnit.SECONDS);
    }

    public static void main(String[] args) throws Exception {
        fixedPoolSum();
        invoke();
        shutdowns();
        failures();
        rejections();
        scheduled();
        completionService();
        try {
            new ThreadPoolExecutor(2, 1, 0, TimeUnit.SECONDS, new LinkedBlockingQueue<Runnable>());
        } catch (IllegalArgumentException e) {
            System.out.println("maximum below core: IllegalArgumentException");
        }
        ExecutorService single = Executors.newSingleThreadExecutor();
        System.out.println("single thread: " + single.submit(value(7)).get() + ", configurable "
                + (single instanceof ThreadPoolExecutor));
        single.shutdown();
        single.awaitTermination(60, TimeUnit.SECONDS);
    }
}
