// JNI kernels: "emptycall" calls an empty native method from a loop; "callint" has native
// code call a Java method through CallIntMethod in a loop. Each warms up at a tenth of the
// size, then prints "NAME MS CHECKSUM".
public class JNIKernels {
    static {
        System.loadLibrary("jnibench");
    }

    static native void empty();

    static native int callInts(JNIKernels target, int count);

    int next(int i) {
        return i & 7;
    }

    static long emptyCalls(int count) {
        for (int i = 0; i < count; i++) {
            empty();
        }
        return count;
    }

    public static void main(String[] args) {
        String kernel = args[0];
        int count = Integer.parseInt(args[1]);
        JNIKernels target = new JNIKernels();
        long checksum;
        if (kernel.equals("emptycall")) {
            emptyCalls(count / 10);
            long start = System.nanoTime();
            checksum = emptyCalls(count);
            System.out.println(kernel + " " + (System.nanoTime() - start) / 1000000 + " " + checksum);
        } else {
            callInts(target, count / 10);
            long start = System.nanoTime();
            checksum = callInts(target, count);
            System.out.println(kernel + " " + (System.nanoTime() - start) / 1000000 + " " + checksum);
        }
    }
}
