package quick;

// Native methods bound to the test's own table, and the interpreted callers that call
// them with operands of their own below the arguments.
public class Natives {
    int value = 5;

    static native byte minusOne();
    static native char maxChar();
    static native short minusTwo();
    static native boolean yes();
    static native long mix(int a, long b, double c, float d, Object o);
    static native double half(double x);
    static native float twice(float x);
    native int plusValue(int add);
    static synchronized native int classLockDepth();
    synchronized native int objectLockDepth();
    static native void fail();
    static native void unbound();

    static int byteCall() { return 100 + minusOne(); }
    static int charCall() { return maxChar(); }
    static int shortCall() { return minusTwo(); }
    static int booleanCall() { return yes() ? 7 : 8; }
    // The operands below the arguments must survive the call.
    static long mixCall() { long below = 1000; int under = 3; return below + under + mix(7, 0x100000002L, 2.5, 1.5f, "x"); }
    static double halfCall(double x) { double below = 0.25; return below + half(x); }
    static float twiceCall(float x) { return twice(x) + 1; }
    static int instanceCall() { Natives n = new Natives(); return n.plusValue(10); }
    static int syncCall() { return classLockDepth(); }
    static int objectSyncCall() { return new Natives().objectLockDepth(); }
    static int failCall() { fail(); return 1; }
    static void unboundCall() { unbound(); }
}
