import java.util.*;

// ThreadLocal and InheritableThreadLocal from several threads: initial values once per
// thread, values of their own per thread, remove and initialValue again, many thread
// locals at once (the table grows), a child thread's inherited copies made when the Thread
// object is created (childValue), a context class loader inherited the same way, and
// thread locals that nothing refers to any more.
public class ThreadLocals {
    static int initialCalls;

    static final ThreadLocal<Integer> COUNTER = new ThreadLocal<Integer>() {
        protected synchronized Integer initialValue() {
            initialCalls++;
            return Integer.valueOf(0);
        }
    };

    static final InheritableThreadLocal<List<String>> PATH = new InheritableThreadLocal<List<String>>() {
        protected List<String> childValue(List<String> parent) {
            List<String> copy = new ArrayList<String>(parent);
            copy.add("child");
            return copy;
        }
    };

    static final InheritableThreadLocal<String> NAME = new InheritableThreadLocal<String>();
    static final ThreadLocal<String> PLAIN = new ThreadLocal<String>();

    static final String[] results = new String[8];

    public static void main(String[] args) throws Exception {
        PATH.set(new ArrayList<String>(Arrays.asList("main")));
        NAME.set("from main");
        PLAIN.set("main only");
        Thread[] workers = new Thread[8];
        for (int i = 0; i < workers.length; i++) {
            final int id = i;
            workers[i] = new Thread() {
                public void run() {
                    for (int k = 0; k <= id; k++) {
                        COUNTER.set(COUNTER.get() + 1);
                    }
                    String before = NAME.get();
                    NAME.set("worker " + id);
                    List<ThreadLocal<Integer>> many = new ArrayList<ThreadLocal<Integer>>();
                    for (int k = 0; k < 100; k++) {
                        ThreadLocal<Integer> t = new ThreadLocal<Integer>();
                        t.set(k * id);
                        many.add(t);
                    }
                    int sum = 0;
                    for (ThreadLocal<Integer> t : many) {
                        sum += t.get();
                    }
                    many.get(50).remove();
                    results[id] = "worker " + id + ": counter " + COUNTER.get() + " inherited " + before + " path "
                            + PATH.get() + " plain " + PLAIN.get() + " own " + NAME.get() + " sum " + sum + " removed "
                            + many.get(50).get() + " kept " + many.get(51).get();
                }
            };
        }
        // The children copy what the creating thread holds when the Thread object is made.
        NAME.set("changed after the workers were made");
        for (Thread t : workers) {
            t.start();
        }
        for (Thread t : workers) {
            t.join();
        }
        for (String r : results) {
            System.out.println(r);
        }
        System.out.println("main: counter " + COUNTER.get() + " name " + NAME.get() + " path " + PATH.get()
                + " initial calls " + initialCalls);
        COUNTER.set(41);
        COUNTER.remove();
        System.out.println("after remove " + COUNTER.get() + " initial calls " + initialCalls);

        final String[] nested = new String[1];
        Thread outer = new Thread() {
            public void run() {
                PATH.get().add("outer");
                Thread inner = new Thread() {
                    public void run() {
                        nested[0] = "inner path " + PATH.get() + " name " + NAME.get();
                    }
                };
                inner.start();
                try {
                    inner.join();
                } catch (InterruptedException e) {
                    throw new RuntimeException(e);
                }
            }
        };
        outer.start();
        outer.join();
        System.out.println(nested[0] + "; main path " + PATH.get());

        ClassLoader loader = new ClassLoader() {
        };
        Thread.currentThread().setContextClassLoader(loader);
        final boolean[] same = new boolean[1];
        Thread child = new Thread() {
            public void run() {
                same[0] = getContextClassLoader() == Thread.currentThread().getContextClassLoader();
            }
        };
        child.start();
        child.join();
        System.out.println("context loader inherited: " + (child.getContextClassLoader() == loader) + " " + same[0]);
        Thread.currentThread().setContextClassLoader(null);
        System.out.println("null context loader: " + (Thread.currentThread().getContextClassLoader() == null));

        // Thread locals that nothing refers to do not keep their values; the table stays usable.
        for (int round = 0; round < 2000; round++) {
            ThreadLocal<byte[]> garbage = new ThreadLocal<byte[]>();
            garbage.set(new byte[1000]);
        }
        System.gc();
        ThreadLocal<String> last = new ThreadLocal<String>();
        last.set("still works");
        System.out.println(last.get() + " " + PLAIN.get());
    }
}
