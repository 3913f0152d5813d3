// Threads that compute in parallel and are joined; join on threads that never started or
// have ended returns at once; states before, during and after a thread's life.
public class ThreadJoin {
    static class Summer extends Thread {
        private final int from;
        private final int to;
        long sum;

        Summer(int from, int to) {
            super("summer-" + from);
            this.from = from;
            this.to = to;
        }

        public void run() {
            for (int i = from; i < to; i++) {
                sum += i;
            }
        }
    }

    public static void main(String[] args) throws Exception {
        Summer[] parts = new Summer[4];
        for (int i = 0; i < parts.length; i++) {
            parts[i] = new Summer(i * 1000, (i + 1) * 1000);
        }
        System.out.println("before start: " + parts[0].getState() + " alive=" + parts[0].isAlive());
        for (Summer part : parts) {
            part.start();
        }
        long total = 0;
        for (Summer part : parts) {
            part.join();
            total += part.sum;
            System.out.println(part.getName() + " " + part.sum + " alive=" + part.isAlive());
        }
        System.out.println("total " + total);
        System.out.println("after join: " + parts[0].getState());
        parts[0].join();
        parts[0].join(10);
        System.out.println("joined again");

        Thread never = new Thread("never");
        never.join();
        never.join(5);
        System.out.println("never started: " + never.getState() + " alive=" + never.isAlive());

        try {
            parts[1].start();
            System.out.println("restarted");
        } catch (IllegalThreadStateException e) {
            System.out.println("second start: IllegalThreadStateException");
        }

        final Object lock = new Object();
        final boolean[] seen = new boolean[1];
        Thread holder = new Thread(new Runnable() {
            public void run() {
                synchronized (lock) {
                    seen[0] = Thread.holdsLock(lock);
                }
            }
        }, "holder");
        holder.start();
        holder.join();
        System.out.println("holdsLock inside: " + seen[0] + ", outside: " + Thread.holdsLock(lock));
        System.out.println("main: " + Thread.currentThread().getName() + " "
                + Thread.currentThread().getThreadGroup().getName());
    }
}
