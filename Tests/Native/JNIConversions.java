// Calls and field accesses through JNI whose types differ from the member's, and the
// corner cases of objects, exceptions and frames, as this VM defines them.
public class JNIConversions {
    static {
        System.loadLibrary("jniconversions");
    }

    byte b = -1;
    int i;
    double d = 3.9;
    double nd = -3.9;
    boolean z;
    long j;
    Object o;
    static int si;

    JNIConversions() {
    }

    JNIConversions(boolean fail) {
        if (fail) {
            throw new IllegalStateException("constructor failed");
        }
    }

    long bigLong() {
        return (1L << 32) + 5;
    }

    double half() {
        return 0.5;
    }

    int three() {
        return 3;
    }

    int seven() {
        return 7;
    }

    double big() {
        return 1e30;
    }

    void thrower() {
        throw new ArithmeticException("from Java");
    }

    String name() {
        return "JNIConversions.name";
    }

    static float floatArg(float f) {
        return f;
    }

    static String many(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12,
            int a13, int a14, int a15, int a16, int a17, int a18, int a19, int a20, int a21, int a22, int a23, int a24, float f) {
        return a1 + "," + a12 + "," + a24 + "," + f;
    }

    static native String run(JNIConversions self);

    static native String define(byte[] classFile);

    public static void main(String[] args) throws java.io.IOException {
        System.out.print(run(new JNIConversions()));
        java.io.InputStream in = ClassLoader.getSystemResourceAsStream("ConversionsDefined.class");
        java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
        for (int b = in.read(); b >= 0; b = in.read()) {
            bytes.write(b);
        }
        System.out.print(define(bytes.toByteArray()));
    }
}

// A throwable whose message constructor itself throws.
class ConversionsBadThrowable extends RuntimeException {
    ConversionsBadThrowable(String message) {
        throw new UnsupportedOperationException("no message constructor");
    }
}

// Defined by native code from its class file, never loaded by name before.
class ConversionsDefined {
    static int answer() {
        return 42;
    }
}

// A throwable whose printStackTrace itself throws.
class ConversionsBadPrint extends RuntimeException {
    ConversionsBadPrint(String message) {
        super(message);
    }

    public void printStackTrace() {
        throw new IllegalStateException("printStackTrace failed");
    }
}
