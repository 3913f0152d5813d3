// A weak global reference made by native code is cleared once its object is no longer
// strongly reachable and collections have run, while a global reference keeps its object.
public class JNIWeakClear {
    static {
        System.loadLibrary("jnibasics");
    }

    static void collect() {
        for (int i = 0; i < 3; i++) {
            System.gc();
            byte[][] garbage = new byte[200][];
            for (int j = 0; j < garbage.length; j++) {
                garbage[j] = new byte[512];
            }
        }
    }

    static native void hold(Object weakOnly, Object global);
    static native boolean weakCleared();
    static native Object weakTarget();
    static native Object takeGlobal();
    static native void dropWeak();

    static void holdBoth() {
        hold(new StringBuilder("weak only"), new StringBuilder("held globally"));
    }

    public static void main(String[] args) {
        holdBoth();
        boolean cleared = false;
        for (int i = 0; i < 50 && !cleared; i++) {
            collect();
            cleared = weakCleared();
        }
        System.out.println("weak cleared: " + cleared + " " + weakTarget());
        System.out.println("global kept: " + takeGlobal());
        dropWeak();
    }
}
