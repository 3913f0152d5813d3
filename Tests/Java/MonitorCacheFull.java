// A small fixed monitor cache (-Xmonitorcachesize:20, ten of them a reserve). Records of
// objects that died come back at the collection the cache runs when it reaches its
// reserve; when every locked object is still alive, locking one more throws
// OutOfMemoryError; OutOfMemoryError objects may still use the reserve, and once every
// record is handed out the VM ends with a fatal message and a failure status.
public class MonitorCacheFull {
    static Object[] kept = new Object[40];

    public static void main(String[] args) {
        for (int i = 0; i < 300; i++) {
            Object shortLived = new Object();
            synchronized (shortLived) {
                kept[0] = null;
            }
        }
        System.out.println("300 short-lived objects locked");

        int locked = 0;
        try {
            while (locked < kept.length) {
                Object o = new Object();
                kept[locked] = o;
                synchronized (o) {
                    locked++;
                }
            }
            System.out.println("every live object got a monitor");
        } catch (OutOfMemoryError e) {
            System.out.println("OutOfMemoryError while locking a live object");
        }
        if (locked > 5 && locked < 20) System.out.println("some live objects were locked first");

        OutOfMemoryError[] errors = new OutOfMemoryError[20];
        for (int i = 0; i < errors.length; i++) {
            errors[i] = new OutOfMemoryError();
            synchronized (errors[i]) {
                kept[0] = errors[i];
            }
        }
        System.out.println("not reached: the reserve has ten records");
    }
}
