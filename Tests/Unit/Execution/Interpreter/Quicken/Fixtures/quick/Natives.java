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
    static native Object same(Object o);
    static synchronized native double halfLocked(double x);
    static synchronized native void failLocked();
    static native long sum16(long a0, long a1, long a2, long a3, long a4, long a5, long a6, long a7, long a8, long a9, long a10, long a11, long a12, long a13, long a14, long a15);
    static native long sum17(long a0, long a1, long a2, long a3, long a4, long a5, long a6, long a7, long a8, long a9, long a10, long a11, long a12, long a13, long a14, long a15, long a16);
    static native int reenter(int depth);
    static native void extendedPrecision();
    static native void failExtended();
    static native int controlWord();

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
    static int sameCall() { Object o = "same"; return same(o) == o ? 1 : 0; }
    static double halfLockedCall(double x) { double below = 0.5; return below + halfLocked(x); }
    static int failLockedCall() { failLocked(); return 1; }
    // 32 argument words: the most a generated stub addresses; 34 take the generic path.
    static long sum16Call() { int under = 5; return under + sum16(0x100000003L, 0x200000006L, 0x300000009L, 0x40000000CL, 0x50000000FL, 0x600000012L, 0x700000015L, 0x800000018L, 0x90000001BL, 0xA0000001EL, 0xB00000021L, 0xC00000024L, 0xD00000027L, 0xE0000002AL, 0xF0000002DL, 0x1000000030L); }
    static long sum17Call() { int under = 5; return under + sum17(0x100000003L, 0x200000006L, 0x300000009L, 0x40000000CL, 0x50000000FL, 0x600000012L, 0x700000015L, 0x800000018L, 0x90000001BL, 0xA0000001EL, 0xB00000021L, 0xC00000024L, 0xD00000027L, 0xE0000002AL, 0xF0000002DL, 0x1000000030L, 0x1100000033L); }
    // A native that leaves the x87 unit at 64-bit precision, returning or throwing: the
    // caller's arithmetic (and the next native) runs at Java's 53 bits again.
    static int precisionCall() { extendedPrecision(); return controlWord(); }
    static int precisionAfterThrowCall() {
        try { failExtended(); } catch (Oops e) { }
        return controlWord();
    }
    // Java and native frames in turn, each native calling back into Java from C.
    static int descend(int depth) { return reenter(depth + 1); }
}
