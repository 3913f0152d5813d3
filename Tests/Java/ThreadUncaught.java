// An exception escaping run() goes to the thread's handler, then the default handler;
// the thread still ends and is joined.
public class ThreadUncaught {
    public static void main(String[] args) throws Exception {
        Thread failing = new Thread(new Runnable() {
            public void run() {
                throw new IllegalStateException("from run");
            }
        }, "failing");
        failing.setUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                System.out.println("handler: " + e.getClass().getName() + ": " + e.getMessage()
                        + " in " + t.getName());
            }
        });
        failing.start();
        failing.join();
        System.out.println("failing alive: " + failing.isAlive() + " state " + failing.getState());

        Thread.setDefaultUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                System.out.println("default handler: " + e.getMessage() + " in " + t.getName());
            }
        });
        Thread second = new Thread(new Runnable() {
            public void run() {
                throw new RuntimeException("second");
            }
        }, "second");
        second.start();
        second.join();
        Thread.setDefaultUncaughtExceptionHandler(null);
        System.out.println("done");
    }
}
