// The daemon flag: set before start, inherited by threads a daemon creates, refused once
// the thread runs; a daemon still running does not keep the program alive.
public class ThreadDaemon {
    public static void main(String[] args) throws Exception {
        System.out.println("main is daemon: " + Thread.currentThread().isDaemon());
        final Thread[] child = new Thread[1];
        final Object started = new Object();
        final boolean[] running = new boolean[1];
        Thread daemon = new Thread(new Runnable() {
            public void run() {
                child[0] = new Thread("child");
                synchronized (started) {
                    running[0] = true;
                    started.notifyAll();
                }
                while (true) {
                    try {
                        Thread.sleep(600000);
                    } catch (InterruptedException e) {
                        // keeps running until the program ends
                    }
                }
            }
        }, "daemon");
        System.out.println("new thread is daemon: " + daemon.isDaemon());
        daemon.setDaemon(true);
        System.out.println("after setDaemon: " + daemon.isDaemon());
        daemon.start();
        synchronized (started) {
            while (!running[0]) {
                started.wait();
            }
        }
        System.out.println("child of daemon is daemon: " + child[0].isDaemon());
        try {
            daemon.setDaemon(false);
            System.out.println("changed a running thread");
        } catch (IllegalThreadStateException e) {
            System.out.println("setDaemon on a running thread: IllegalThreadStateException");
        }
        System.out.println("daemon alive: " + daemon.isAlive());

        Thread user = new Thread(new Runnable() {
            public void run() {
                try {
                    Thread.sleep(100);
                } catch (InterruptedException e) {
                    return;
                }
                System.out.println("user thread finished after main returned");
            }
        }, "user");
        user.start();
        System.out.println("main returns");
    }
}
