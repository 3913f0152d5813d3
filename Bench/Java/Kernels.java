/**
 * CPU kernels for comparing interpreters. Run as
 *
 *     Kernels NAME [SCALE]
 *
 * Each kernel does a fixed amount of work: once at a tenth of the size to warm up (class
 * loading, constant-pool resolution, quickening), then timed at full size. It prints one
 * line, "NAME MS CHECKSUM"; the checksum depends only on the work done, so every VM must
 * print the same one. SCALE multiplies the amount of work (default 1).
 */
public class Kernels {
    static final int BASE = 4000000;

    public static void main(String[] args) {
        if (args.length < 1) {
            System.err.println("usage: Kernels NAME [SCALE]");
            System.exit(2);
        }
        String name = args[0];
        int scale = args.length > 1 ? Integer.parseInt(args[1]) : 1;
        long work = (long) BASE * scale;
        if (run(name, work / 10) == null) {
            System.err.println("unknown kernel: " + name);
            System.exit(2);
        }
        long start = System.nanoTime();
        String checksum = run(name, work);
        long elapsed = System.nanoTime() - start;
        System.out.println(name + " " + (elapsed / 1000000L) + " " + checksum);
    }

    static String run(String name, long work) {
        int n = (int) work;
        if (name.equals("intloop")) return String.valueOf(intLoop(n * 4));
        if (name.equals("arraysum")) return String.valueOf(arraySum(n * 4));
        if (name.equals("staticcall")) return String.valueOf(staticCalls(n));
        if (name.equals("virtualcall")) return String.valueOf(virtualCalls(n));
        if (name.equals("interfacecall")) return String.valueOf(interfaceCalls(n));
        if (name.equals("fieldaccess")) return String.valueOf(fieldAccess(n));
        if (name.equals("floatmath")) return String.valueOf(floatMath(n));
        if (name.equals("doublemath")) return String.valueOf(doubleMath(n));
        if (name.equals("scimark")) return String.valueOf(FloatKernels.sciMark(n / 1000));
        if (name.equals("subnormalmath")) return String.valueOf(FloatKernels.subnormalMath(n));
        if (name.equals("format")) return String.valueOf(formatLoop(n / 200));
        if (name.equals("spawntrue")) return String.valueOf(spawnTrue(n / 40000));
        if (name.equals("utf8decode")) return String.valueOf(utf8Decode(n / 2 * 5));
        if (name.equals("decimalformat")) return String.valueOf(decimalFormat(n / 200));
        if (name.equals("bigmultiply")) return String.valueOf(bigMultiply(n / 400));
        if (name.equals("modpow")) return String.valueOf(modPow(n / 40000));
        if (name.equals("mathsqrt")) return String.valueOf(mathSqrt(n));
        if (name.equals("mathsin")) return String.valueOf(mathSin(n / 4));
        if (name.equals("mathpow")) return String.valueOf(mathPow(n / 4));
        if (name.equals("atomicinc")) return String.valueOf(atomicIncrements(n));
        if (name.equals("reflectinvoke")) return String.valueOf(reflectInvoke(n / 20));
        if (name.equals("reflectfield")) return String.valueOf(reflectField(n / 20));
        if (name.equals("proxycall")) return String.valueOf(proxyCalls(n / 20));
        return null;
    }

    // Local-variable arithmetic, shifts and a backward branch: the dispatch loop itself.
    static int intLoop(int n) {
        int x = 1;
        for (int i = 0; i < n; i++) {
            x = x * 31 + i;
            x ^= x >>> 7;
        }
        return x;
    }

    // Array loads with bounds checks over a small array that stays in the cache.
    static long arraySum(int n) {
        int[] a = new int[1024];
        for (int i = 0; i < a.length; i++) a[i] = i * 7 - 300;
        long sum = 0;
        int passes = n / a.length;
        for (int p = 0; p < passes; p++) {
            for (int i = 0; i < a.length; i++) sum += a[i];
        }
        return sum;
    }

    static int add(int a, int b) {
        return a + b;
    }

    static int staticCalls(int n) {
        int x = 0;
        for (int i = 0; i < n; i++) x = add(x, i);
        return x;
    }

    abstract static class Op {
        abstract int apply(int x, int i);
    }

    static final class Plus extends Op {
        int apply(int x, int i) { return x + i; }
    }

    static final class Xor extends Op {
        int apply(int x, int i) { return (x ^ i) * 3; }
    }

    // Two receiver classes alternate, so a call site never sees only one.
    static int virtualCalls(int n) {
        Op[] ops = { new Plus(), new Xor() };
        int x = 0;
        for (int i = 0; i < n; i++) x = ops[i & 1].apply(x, i);
        return x;
    }

    interface Step {
        int step(int x, int i);
    }

    static final class Minus implements Step {
        public int step(int x, int i) { return x - i; }
    }

    static final class Rotate implements Step {
        public int step(int x, int i) { return (x << 3 | x >>> 29) + i; }
    }

    static int interfaceCalls(int n) {
        Step[] steps = { new Minus(), new Rotate() };
        int x = 0;
        for (int i = 0; i < n; i++) x = steps[i & 1].step(x, i);
        return x;
    }

    static final class Counter {
        int a;
        int b;
        long c;
    }

    static int shared;

    // Instance and static field loads and stores.
    static long fieldAccess(int n) {
        Counter k = new Counter();
        shared = 0;
        for (int i = 0; i < n; i++) {
            k.a += i;
            k.b ^= k.a;
            k.c += k.b;
            shared += k.a & 15;
        }
        return k.c + shared;
    }

    // Values stay well inside the normal range, so no result depends on how a VM handles
    // overflow or denormals.
    static int floatMath(int n) {
        float f = 1.0f;
        float g = 0.5f;
        for (int i = 0; i < n; i++) {
            f = f * 0.999f + g;
            g = g * 0.75f + f / 1024.0f - (float) (i & 7);
            if (g < -100.0f || g > 100.0f) g = 0.5f;
        }
        return Float.floatToIntBits(f + g);
    }

    static long doubleMath(int n) {
        double d = 1.0;
        double e = 0.25;
        for (int i = 0; i < n; i++) {
            d = d * 0.9999 + e;
            e = e * 0.5 + d / 3.0 - (double) (i & 15);
            if (e < -1000.0 || e > 1000.0) e = 0.25;
        }
        return Double.doubleToLongBits(d + e);
    }

    // String.format with a mix of conversions: an int, a string, a double rounded to two
    // places and a zero-padded hexadecimal int. Every VM formats the same texts.
    static long formatLoop(int n) {
        String[] names = {"alpha", "beta", "gamma", "delta"};
        long sum = 0;
        for (int i = 0; i < n; i++) {
            String text = String.format("%d %s %.2f %08x", Integer.valueOf(i), names[i & 3], Double.valueOf(i * 0.37),
                Integer.valueOf(i * 0x9E3779B1));
            sum = sum * 31 + text.hashCode();
        }
        return sum;
    }

    // DecimalFormat.format of doubles and longs: digits, rounding to two places, grouping and
    // a negative subpattern, the class library's number formatting from end to end.
    static long decimalFormat(int n) {
        java.text.DecimalFormat f = new java.text.DecimalFormat("#,##0.00;(#,##0.00)",
            java.text.DecimalFormatSymbols.getInstance(java.util.Locale.US));
        long sum = 0;
        for (int i = 0; i < n; i++) {
            String s;
            if ((i & 3) == 3) {
                s = f.format((long) i * 1234567L - 5000000000L);
            } else {
                double x = (i % 100000) * 12.345 + i / 1000.0;
                s = f.format((i & 1) == 0 ? x : -x / 7);
            }
            sum = sum * 31 + s.hashCode();
        }
        return sum;
    }

    static java.math.BigInteger bigOperand(int bits, int seed) {
        java.math.BigInteger x = java.math.BigInteger.valueOf(seed | 1);
        while (x.bitLength() < bits) x = x.shiftLeft(61).add(java.math.BigInteger.valueOf(seed * 2654435761L + x.bitLength()));
        return x;
    }

    // Schoolbook-sized products of about 1500 and 1100 bits.
    static long bigMultiply(int n) {
        java.math.BigInteger a = bigOperand(1500, 7);
        java.math.BigInteger b = bigOperand(1100, 11);
        long sum = 0;
        for (int i = 0; i < n; i++) {
            java.math.BigInteger p = a.multiply(b.add(java.math.BigInteger.valueOf(i)));
            sum += p.bitCount() + p.getLowestSetBit();
        }
        return sum;
    }

    // 512-bit modular exponentiation with an odd modulus, as in RSA-style arithmetic.
    static long modPow(int n) {
        java.math.BigInteger m = bigOperand(512, 13).setBit(0);
        java.math.BigInteger base = bigOperand(500, 17);
        java.math.BigInteger e = bigOperand(512, 19);
        long sum = 0;
        for (int i = 0; i < n; i++) {
            sum += base.add(java.math.BigInteger.valueOf(i)).modPow(e, m).bitCount();
        }
        return sum;
    }

    // Math.sqrt is correctly rounded everywhere, so its bits are the checksum.
    static long mathSqrt(int n) {
        long sum = 0;
        double x = 1.0;
        for (int i = 0; i < n; i++) {
            sum += Double.doubleToLongBits(Math.sqrt(x));
            x += 1.25;
        }
        return sum;
    }

    // Math.sin and Math.pow may differ from StrictMath by an ulp on another VM, so the
    // checksum is the sum rounded far above that.
    static long mathSin(int n) {
        double sum = 0;
        for (int i = 0; i < n; i++) sum += Math.sin(i * 0.001);
        return Math.round(sum * 1000);
    }

    static long mathPow(int n) {
        double sum = 0;
        for (int i = 0; i < n; i++) sum += Math.pow(1.0 + (i & 1023) / 1024.0, 0.5 + (i & 31) / 8.0);
        return Math.round(sum * 1000);
    }

    static long atomicIncrements(int n) {
        java.util.concurrent.atomic.AtomicInteger a = new java.util.concurrent.atomic.AtomicInteger();
        java.util.concurrent.atomic.AtomicLong b = new java.util.concurrent.atomic.AtomicLong();
        for (int i = 0; i < n; i++) {
            a.incrementAndGet();
            b.addAndGet(i);
        }
        return a.get() + b.get();
    }
    public int counter;

    public int step(int by) {
        counter += by;
        return counter;
    }

    // Method.invoke of an instance method: argument unboxing, the access check of a public
    // member, the call and the boxing of the result.
    static long reflectInvoke(int n) {
        try {
            Kernels target = new Kernels();
            java.lang.reflect.Method step = Kernels.class.getMethod("step", new Class[] {int.class});
            Object[] arguments = new Object[1];
            long sum = 0;
            for (int i = 0; i < n; i++) {
                arguments[0] = Integer.valueOf(i & 7);
                sum += ((Integer) step.invoke(target, arguments)).intValue();
            }
            return sum;
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    // Field.getInt and Field.setInt of a public instance field.
    static long reflectField(int n) {
        try {
            Kernels target = new Kernels();
            java.lang.reflect.Field counter = Kernels.class.getField("counter");
            long sum = 0;
            for (int i = 0; i < n; i++) {
                counter.setInt(target, counter.getInt(target) + (i & 7));
                sum += counter.getInt(target);
            }
            return sum;
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    public interface Stepper {
        int step(int by);
    }

    // A call through a dynamic proxy: the proxy class's method, the handler, and a
    // Method.invoke from the handler to the real object.
    static long proxyCalls(int n) {
        final Kernels target = new Kernels();
        Stepper stepper = (Stepper) java.lang.reflect.Proxy.newProxyInstance(Kernels.class.getClassLoader(),
                new Class[] {Stepper.class}, new java.lang.reflect.InvocationHandler() {
                    public Object invoke(Object proxy, java.lang.reflect.Method method, Object[] args) {
                        return Integer.valueOf(target.step(((Integer) args[0]).intValue()));
                    }
                });
        long sum = 0;
        for (int i = 0; i < n; i++) {
            sum += stepper.step(i & 7);
        }
        return sum;
    }

    static long spawnTrue(int count) {
        try {
            return ProcessTextKernels.spawnTrue(count);
        } catch (Exception e) {
            throw new RuntimeException(e.toString());
        }
    }

    static long utf8Decode(int size) {
        try {
            return ProcessTextKernels.utf8Decode(size);
        } catch (Exception e) {
            throw new RuntimeException(e.toString());
        }
    }
}
