import java.util.Arrays;
import java.util.Random;

/** Random's sequences are fixed by the seed: every generator method, for several seeds. */
public class RandomTest {
    public static void main(String[] args) {
        long[] seeds = { 0L, 1L, 42L, -1L, 123456789012345L, Long.MIN_VALUE, 0x5DEECE66DL };
        int[] bounds = { 1, 2, 3, 7, 10, 16, 100, 1000, 1 << 20, (1 << 30) + 1, Integer.MAX_VALUE, 1500000001 };
        for (long seed : seeds) {
            Random r = new Random(seed);
            StringBuilder b = new StringBuilder("seed " + seed + "\n ints");
            for (int i = 0; i < 5; i++) {
                b.append(' ').append(r.nextInt());
            }
            b.append("\n bounded");
            for (int bound : bounds) {
                for (int i = 0; i < 3; i++) {
                    b.append(' ').append(r.nextInt(bound));
                }
            }
            b.append("\n longs");
            for (int i = 0; i < 3; i++) {
                b.append(' ').append(r.nextLong());
            }
            b.append("\n doubles");
            for (int i = 0; i < 3; i++) {
                b.append(' ').append(r.nextDouble());
            }
            b.append("\n floats");
            for (int i = 0; i < 3; i++) {
                b.append(' ').append(r.nextFloat());
            }
            b.append("\n booleans ");
            for (int i = 0; i < 16; i++) {
                b.append(r.nextBoolean() ? '1' : '0');
            }
            b.append("\n gaussians");
            for (int i = 0; i < 6; i++) {
                b.append(' ').append(r.nextGaussian());
            }
            byte[] bytes = new byte[7];
            r.nextBytes(bytes);
            b.append("\n bytes ").append(Arrays.toString(bytes));
            System.out.println(b);
        }

        // setSeed restarts the sequence and forgets a kept gaussian.
        Random r = new Random(5);
        double g1 = r.nextGaussian();
        r.setSeed(5);
        double g2 = r.nextGaussian();
        r.nextGaussian();
        r.setSeed(5);
        System.out.println("setSeed " + (g1 == g2) + " " + (r.nextGaussian() == g1));

        // Many values: the rejection loop of nextInt(bound) and the gaussian pairs over a long run.
        Random many = new Random(2024);
        long sum = 0;
        for (int i = 0; i < 200000; i++) {
            sum = sum * 31 + many.nextInt(1500000001);
        }
        double gsum = 0;
        long gbits = 0;
        for (int i = 0; i < 200000; i++) {
            double g = many.nextGaussian();
            gsum += g;
            gbits = gbits * 31 + Double.doubleToLongBits(g);
        }
        System.out.println("long run " + sum + " gaussian sum " + gsum + " bits " + gbits);

        // A subclass sees every draw through next(bits).
        final StringBuilder calls = new StringBuilder();
        Random counting = new Random(9) {
            protected int next(int bits) {
                calls.append(bits).append(',');
                return super.next(bits);
            }
        };
        counting.nextInt(10);
        counting.nextInt(8);
        counting.nextLong();
        counting.nextDouble();
        counting.nextFloat();
        counting.nextBoolean();
        counting.nextGaussian();
        System.out.println("next(bits) calls " + calls);
        try {
            new Random(1).nextInt(0);
        } catch (IllegalArgumentException e) {
            System.out.println("nextInt(0) IllegalArgumentException");
        }
    }
}
