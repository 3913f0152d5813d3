// Three threads allocate through a 1 MB heap at once, so that collections stop threads
// that are running Java code and holding a monitor; their counts must all arrive.
public class GCThreads {
    static final Object lock = new Object();
    static long shared;
    public static void main(String[] args) throws Exception {
        Thread[] workers = new Thread[3];
        for (int t = 0; t < workers.length; t++) {
            final int id = t;
            workers[t] = new Thread() {
                public void run() {
                    long local = 0;
                    int[] keep = new int[100];
                    for (int i = 0; i < 3000; i++) {
                        int[] garbage = new int[200 + id];
                        garbage[i % garbage.length] = i;
                        local += garbage[i % garbage.length];
                        String s = "w" + id + ":" + i;
                        local += s.length();
                        keep[i % 100] += 1;
                        synchronized (lock) { shared += 1; }
                    }
                    synchronized (lock) { shared += local; }
                }
            };
            workers[t].start();
        }
        for (int t = 0; t < workers.length; t++) workers[t].join();
        System.out.println("shared " + shared);
    }
}
