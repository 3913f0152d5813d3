import java.nio.ByteBuffer;

// Drives the JNI functions from a native library, group by group: argument passing,
// strings, fields, calls, arrays, exceptions, local frames and references, registration,
// mangled names, direct buffers, classes and monitors, and libraries that fail to load.
public class JNIBasics {
    static {
        System.loadLibrary("jnibasics");
    }

    int intField = 7;
    long longField = -3;
    double doubleField = 0.25;
    byte byteField = -1;
    boolean flag;
    String name = "basics";
    static int counter = 41;
    static String label = "initial";
    private final int value;

    JNIBasics() {
        this(5);
    }

    JNIBasics(int value) {
        this.value = value;
    }

    int getInt() {
        return value;
    }

    String who() {
        return "base";
    }

    static long twice(long x) {
        return 2 * x;
    }

    double scale(double d, float f) {
        return d * f;
    }

    static void fail() {
        throw new UnsupportedOperationException("thrown in Java");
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

    static boolean holds(Object lock) {
        return Thread.holdsLock(lock);
    }

    void notNative() {
    }

    static class Holder {
        int[] data;
    }

    static class Derived extends JNIBasics {
        String who() {
            return "derived";
        }
    }

    static native int onLoadVersion();
    static native int add(int a, int b);
    static native String describe(byte b, char c, short s, int i, long l, float f, double d, boolean z, String str);
    static native String reverse(String s);
    static native int utfLength(String s);
    static native String region(String s, int start, int length);
    native String fields();
    static native String calls(JNIBasics base, JNIBasics derived);
    static native int[] squares(int n);
    static native long sumAndDouble(int[] a);
    static native int badRegion(int[] a, int start, int length);
    static native String[] words(int n);
    static native int storeWrong(Integer[] integers);
    static native void throwNew(String message);
    static native String catchFromJava();
    static native int missingMember();
    static native int manyLocals(int n);
    static native String frames();
    static native void holdGlobal(Object o);
    static native Object takeGlobal();
    static native void holdWeak(Object o);
    static native boolean weakCleared();
    static native Object weakTarget();
    static native void dropWeak();
    static native int rebound();
    static native int rebind();
    static native int under_score(int x);
    static native int count(String[] a);
    static native int count(int x);
    static native int dollar$sign();
    static native int caf\u00e9();
    static native ByteBuffer directBuffer();
    static native int bufferCheck(ByteBuffer b);
    static native int classes();
    static native int monitors(Object lock);
    static native Object reflected();
    static native double half(double d);
    static native float third(float f);
    synchronized native boolean holdsOwnMonitor();
    static native int pinnedAcrossCollections(Holder h, byte[] b);

    // Characters outside ASCII as escapes (backslash, u, four hex digits), so that the output
    // does not depend on the platform's encoding.
    static String show(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 32 && c < 127) {
                b.append(c);
            } else {
                String hex = Integer.toHexString(c);
                b.append("\\u");
                for (int k = hex.length(); k < 4; k++) {
                    b.append('0');
                }
                b.append(hex);
            }
        }
        return b.toString();
    }

    public static void main(String[] args) {
        System.out.println("onLoad saw version 1.4 or later: " + (onLoadVersion() >= 0x10004));
        System.out.println("add: " + add(40, 2) + " " + add(Integer.MAX_VALUE, 1));
        System.out.println(describe((byte) -5, '\u00e9', (short) -300, 123456, 1L << 40, 1.5f, Math.PI, true, "text"));

        System.out.println("floating results: " + half(5.0) + " " + third(1.0f) + " " + half(Double.MAX_VALUE));
        System.out.println("synchronized native holds its monitor: " + new JNIBasics().holdsOwnMonitor());
        System.out.println("reverse: " + show(reverse("h\u00e9llo")));
        System.out.println("lengths: " + "h\u00e9llo".length() + " " + utfLength("h\u00e9llo") + " " + utfLength("\u0000"));
        System.out.println("region: " + show(region("h\u00e9llo", 1, 3)));
        try {
            region("short", 3, 5);
            System.out.println("region out of range: nothing thrown");
        } catch (StringIndexOutOfBoundsException e) {
            System.out.println("region out of range: " + e.getClass().getName());
        }

        JNIBasics self = new JNIBasics();
        System.out.println("fields: " + self.fields());
        System.out.println("fields after: " + self.intField + " " + self.longField + " " + self.doubleField + " " + self.byteField
                + " " + self.flag + " " + self.name + " " + counter + " " + label);

        System.out.println("calls: " + calls(new JNIBasics(9), new Derived()));

        int[] sq = squares(6);
        StringBuilder b = new StringBuilder();
        for (int v : sq) {
            b.append(v).append(' ');
        }
        System.out.println("squares: " + b.toString().trim());
        System.out.println("sum: " + sumAndDouble(sq) + " first doubled: " + sq[5]);
        System.out.println("bad region: " + badRegion(sq, 2, 3) + " " + badRegion(sq, 4, 3) + " " + badRegion(sq, -1, 1));
        Holder holder = new Holder();
        for (int i = 0; i < 64; i++) {
            // Garbage before the array gives compaction something to close up.
            new StringBuilder(i);
        }
        holder.data = new int[64];
        for (int i = 0; i < holder.data.length; i++) {
            holder.data[i] = i;
        }
        System.out.println("pinned across collections: " + pinnedAcrossCollections(holder, new byte[16]) + " " + holder.data[63]);
        String[] w = words(3);
        System.out.println("words: " + w[0] + " " + w[1] + " " + w[2]);
        System.out.println("store wrong: " + storeWrong(new Integer[2]));

        try {
            throwNew("left pending");
            System.out.println("throwNew: nothing thrown");
        } catch (IllegalStateException e) {
            System.out.println("throwNew: " + e.getClass().getName() + ": " + e.getMessage());
        }
        System.out.println("caught from Java: " + catchFromJava());
        System.out.println("missing members: " + missingMember());

        System.out.println("many locals: " + manyLocals(100));
        System.out.println("frames: " + frames());
        holdGlobal(new StringBuilder("global"));
        collect();
        System.out.println("global: " + takeGlobal());

        Object weakTarget = new StringBuilder("weakly held");
        holdWeak(weakTarget);
        collect();
        System.out.println("weak while held: " + weakCleared() + " " + weakTarget());
        weakTarget = null;
        collect();
        // Whether or not the collections cleared it, the weak reference and a local
        // reference made from it agree.
        Object seen = weakTarget();
        System.out.println("weak after release agrees: " + (weakCleared() == (seen == null)));
        seen = null;
        dropWeak();

        System.out.println("rebound before: " + rebound());
        System.out.println("rebind: " + rebind());
        System.out.println("rebound after: " + rebound() + " " + rebound());

        System.out.println("mangled: " + under_score(1) + " " + count(new String[4]) + " " + count(3) + " " + dollar$sign() + " "
                + caf\u00e9());

        ByteBuffer buffer = directBuffer();
        System.out.println("direct: " + buffer.isDirect() + " " + buffer.capacity() + " " + (char) buffer.get(0) + (char) buffer.get(1));
        buffer.put(2, (byte) 'I');
        System.out.println("direct seen natively: " + (char) bufferCheck(buffer));

        System.out.println("classes: " + classes());
        System.out.println("monitors: " + monitors(new Object()));
        System.out.println("reflected: " + reflected());

        String[] failing = {"jnibadsymbol", "jnionloaderror", "nosuchlibrary", "../jnibasics"};
        for (String library : failing) {
            try {
                System.loadLibrary(library);
                System.out.println(library + ": loaded");
            } catch (UnsatisfiedLinkError e) {
                String message = e.getMessage();
                System.out.println(library + ": " + e.getClass().getName() + ", names the library: "
                        + (message != null && message.indexOf(library.substring(library.lastIndexOf('/') + 1)) >= 0));
            }
        }
        try {
            System.load("relative/libjnibasics.so");
            System.out.println("relative load: loaded");
        } catch (UnsatisfiedLinkError e) {
            System.out.println("relative load: " + e.getClass().getName());
        }
        System.out.println("mapped: " + System.mapLibraryName("net"));
    }
}
