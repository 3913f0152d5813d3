import java.io.PrintWriter;

/** Decimal text of doubles and floats through every path that prints them. */
public class FloatText {
    static final double[] DOUBLES = {
        0.0, -0.0, 1.0, -1.0, 100.0, 0.5, 0.1, 0.2, 0.3, 0.1 + 0.2, 1 / 3.0, 2 / 3.0, 10 / 3.0,
        1e7, 9999999.0, 9999999.999, 1e-3, 0.001, 0.00099, 0.0009999, 1.0E-4, 1e-5, 123456.789,
        1234567.0, 12345678.0, 1e21, 1e22, 1e23, 2e23, 1e100, 1e-100, 1.7976931348623157E308,
        Double.MAX_VALUE, Double.MIN_VALUE, 2.2250738585072014E-308, 2.225073858507201E-308,
        Math.PI, Math.E, -Math.PI * 1e10, 3.0e-5, 0.7, 4.35, 2.675, 1.005, 5e-324, 1e-320,
        9.007199254740993E15, 4.503599627370496E15, 123e-310, 6.02214076e23, 1.602176634e-19,
        Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 0.0 / 0.0, -1.0 / 0.0,
    };

    static final float[] FLOATS = {
        0.0f, -0.0f, 1.0f, -1.0f, 100.0f, 0.1f, 0.2f, 0.1f + 0.2f, 1 / 3.0f, 2 / 3.0f, 1e7f,
        9999999.0f, 1e-3f, 0.001f, 1.0E-4f, 123456.79f, 3.4028235e38f, Float.MAX_VALUE,
        Float.MIN_VALUE, 1.17549435E-38f, 1.1754942E-38f, (float) Math.PI, 16777216.0f, 1e38f,
        1e-38f, 1e-45f, 3e-45f, 0.3f, 2.5f, 1.0E20f, 33554432.0f, 1.0E-10f, -3.0E29f, 1.23456789E8f,
        (float) 1e12, 9.2233720E18f, 3376200.25f,
        Float.NaN, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY,
    };

    public static void main(String[] args) {
        System.out.println("-- doubles");
        for (int i = 0; i < DOUBLES.length; i++) {
            System.out.println(Double.toString(DOUBLES[i]));
        }
        System.out.println("-- floats");
        for (int i = 0; i < FLOATS.length; i++) {
            System.out.println(Float.toString(FLOATS[i]));
        }

        System.out.println("-- powers of ten");
        StringBuilder row = new StringBuilder();
        for (int i = -30; i <= 30; i++) {
            double p = Double.parseDouble("1e" + i);
            row.setLength(0);
            row.append(i).append(' ').append(p).append(' ').append((float) p).append(' ').append(-p * 3);
            System.out.println(row);
        }
        for (int i = 290; i <= 308; i += 3) {
            System.out.println(Double.parseDouble("1e" + i) + " " + Double.parseDouble("1e-" + i));
        }

        System.out.println("-- powers of two");
        double two = 1.0;
        float twoF = 1.0f;
        for (int i = 0; i <= 64; i++) {
            System.out.println(i + " " + two + " " + 1 / two + " " + twoF + " " + 1 / twoF);
            two *= 2;
            twoF *= 2;
        }

        System.out.println("-- neighbours of the boundaries");
        long[] around = {
            Double.doubleToLongBits(1e-3), Double.doubleToLongBits(1e7),
            Double.doubleToLongBits(1.0), Double.doubleToLongBits(0.1),
            Double.doubleToLongBits(Double.MAX_VALUE) - 2, Double.doubleToLongBits(2.2250738585072014E-308),
        };
        for (int i = 0; i < around.length; i++) {
            for (long b = around[i] - 2; b <= around[i] + 2; b++) {
                System.out.print(Double.longBitsToDouble(b));
                System.out.print(' ');
            }
            System.out.println();
        }
        int[] aroundF = {
            Float.floatToIntBits(1e-3f), Float.floatToIntBits(1e7f - 1), Float.floatToIntBits(1.0f),
            Float.floatToIntBits(0.1f), Float.floatToIntBits(Float.MAX_VALUE) - 2, 0x00800000,
        };
        for (int i = 0; i < aroundF.length; i++) {
            for (int b = aroundF[i] - 2; b <= aroundF[i] + 2; b++) {
                System.out.print(Float.intBitsToFloat(b));
                System.out.print(' ');
            }
            System.out.println();
        }

        System.out.println("-- subnormals");
        for (long b = 1; b <= 12; b++) {
            System.out.print(Double.longBitsToDouble(b * 7 + 3) + " ");
        }
        System.out.println();
        for (int b = 1; b <= 12; b++) {
            System.out.print(Float.intBitsToFloat(b * 7 + 3) + " ");
        }
        System.out.println();

        System.out.println("-- decimal fractions");
        for (int i = 0; i <= 400; i += 7) {
            double d = i / 1000.0;
            System.out.println(d + " " + (float) d + " " + d * 1e5 + " " + -d / 7);
        }

        System.out.println("-- sums and quotients");
        double acc = 0;
        for (int i = 0; i < 30; i++) {
            acc += 0.1;
            System.out.println(acc + " " + (i + 1) / 7.0 + " " + (float) acc + " " + 1.0 / (i + 1));
        }

        System.out.println("-- read back");
        int same = 0;
        long seed = 12345;
        for (int i = 0; i < 200; i++) {
            seed = seed * 6364136223846793005L + 1442695040888963407L;
            double d = Double.longBitsToDouble(seed);
            if (d != d) {
                same++;
                continue;
            }
            if (Double.parseDouble(Double.toString(d)) == d) {
                same++;
            } else {
                System.out.println("does not read back: " + Long.toHexString(seed));
            }
        }
        System.out.println("read back " + same + " of 200");

        System.out.println("-- other paths");
        StringBuffer buffer = new StringBuffer();
        buffer.append(0.1).append(' ').append(1.5f).append(' ').append(-2e-9).append(' ').append(Float.MIN_VALUE);
        System.out.println(buffer);
        System.out.println(String.valueOf(1e10) + " " + String.valueOf(1e10f) + " " + Double.valueOf(3.25)
            + " " + Float.valueOf(-7.5f) + " " + Double.valueOf(1e-7).toString());
        System.out.print(2.5);
        System.out.print(' ');
        System.out.print(2.5f);
        System.out.println();
        System.out.println(1e-9f);
        PrintWriter writer = new PrintWriter(System.out);
        writer.print(0.25);
        writer.print(' ');
        writer.print(0.25f);
        writer.print(' ');
        writer.println(-1e300);
        writer.println(3.0e-44f);
        writer.flush();
        System.out.println(Double.parseDouble("  1.25e2 ") + " " + Double.valueOf("-0.0") + " " + Float.parseFloat("1e-3"));
    }
}
