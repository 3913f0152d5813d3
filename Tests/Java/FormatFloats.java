import java.util.Random;

/**
 * The floating-point conversions %e, %f, %g and %a of doubles and floats: edge values,
 * every precision from 0 to 20, the flags and widths, rounding ties of the shortest
 * decimal digits, the boundaries where %g changes form, and a seeded sweep of values and
 * specifiers. Doubles of binary exponent 84 are left out: their Double.toString digits
 * differ from the host's (Tests/ClassLibrary/known_float_text_differences.txt).
 */
public class FormatFloats {
    static final double[] EDGES = {
        0.0, -0.0, Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.MIN_VALUE, -Double.MIN_VALUE,
        Double.MAX_VALUE, -Double.MAX_VALUE, Double.MIN_NORMAL, 2.225073858507201E-308, 3 * Double.MIN_VALUE, 1e-310,
        1.0, -1.0, 1.5, -2.5, 0.1, 0.5, 0.05, 0.25, 0.125, 0.375, 0.95, 9.95, 1.005, 2.675, 1.125, 1.135, 9.5, 8.5,
        9.995, 99.5, 999.5, 99999.95, 999999.5, 999999.4, 12345.65, 12345.75, 0.1 + 0.2, 1 / 3.0, 2 / 3.0, Math.PI, -Math.E,
        1e-5, 9.99995e-5, 9.9999e-5, 1e-4, 1.00005e-4, 123456.789, 1234567.0, 1e7, 1e15, 1e16, 1e17, 1.2345678901234567e17,
        9.223372036854776E18, 1e21, 1e22, 1e23, 1e25, 1e100, -1e-100, 1e300, 1e-300, 4.35, 0.3, 1234.5678,
    };

    static final float[] FLOATS = {
        0.1f, -0.1f, 1.0e10f, 0.3f, -2.5f, 1234.5678f, Float.MIN_VALUE, Float.MAX_VALUE, 1.17549435E-38f, 3.0e-5f,
        16777216.0f, Float.NaN, Float.NEGATIVE_INFINITY,
    };

    static final String[] SPECIFIERS = {
        "%e", "%E", "%f", "%g", "%G", "%a", "%A", "%+e", "% f", "%(g", "%(f", "%+.3a", "% .2A", "%012.3e", "%-12.3f|",
        "%,f", "%,.2f", "%(,015.2f", "%#.0f", "%#.0e", "%+,20.4f|", "%015e", "%-+14.2e|", "%,g", "%,.10g", "%010g",
        "%-10.1g|", "%010a", "%012.3a", "%-15a|", "%12.3a|", "%(,.0f", "%.0e", "%.0g", "%.0a",
    };

    static void show(String format, Object arg) {
        String result;
        try {
            result = "[" + String.format(format, arg) + "]";
        } catch (RuntimeException e) {
            result = e.getClass().getName() + ": " + e.getMessage();
        }
        System.out.println(format + " " + arg + " -> " + result);
    }

    static boolean knownTextDifference(double v) {
        int exponent = (int) ((Double.doubleToRawLongBits(v) >>> 52) & 0x7ff) - 1023;
        return exponent == 84;
    }

    public static void main(String[] args) {
        System.out.println("-- specifiers over edge values");
        for (int i = 0; i < SPECIFIERS.length; i++) {
            for (int k = 0; k < EDGES.length; k++) {
                show(SPECIFIERS[i], Double.valueOf(EDGES[k]));
            }
        }

        System.out.println("-- floats, widened to double");
        String[] floatSpecifiers = {"%e", "%.10f", "%g", "%.12g", "%a", "%.2a", "%+,.3f"};
        for (int i = 0; i < floatSpecifiers.length; i++) {
            for (int k = 0; k < FLOATS.length; k++) {
                show(floatSpecifiers[i], Float.valueOf(FLOATS[k]));
            }
        }

        System.out.println("-- precisions 0 to 20");
        double[] swept = {0.0, -0.0, 0.1, 1.005, 2.5, 123.456, -9.87654321e-7, 6.02214076e23, 1.7976931348623157e308,
            Double.MIN_VALUE, 1e-4, 99999.5, 0x1.fffffffffffffp0, 0x1.08p0, 0x1.18p0, 0x0.0000000000003p-1022};
        String[] conversions = {"e", "f", "g", "a"};
        for (int k = 0; k < swept.length; k++) {
            for (int c = 0; c < conversions.length; c++) {
                StringBuilder row = new StringBuilder();
                row.append(conversions[c]).append(' ').append(swept[k]).append(':');
                for (int p = 0; p <= 20; p++) {
                    row.append(' ').append(String.format("%." + p + conversions[c], Double.valueOf(swept[k])));
                }
                System.out.println(row);
            }
        }

        System.out.println("-- %g at 10^-4 and 10^precision");
        for (int p = 1; p <= 8; p++) {
            double power = Double.parseDouble("1e" + p);
            // 10^p - 0.5 rounds up to 10^p at p significant digits; 10^p - 0.6 does not.
            double[] around = {power, power - 0.5, power - 0.6, power * (1 - 1e-12), power * 0.99999, 1e-4, 9.9999e-5,
                0.000099999949, 0.00009999995, 0.0000999995};
            StringBuilder row = new StringBuilder("p=" + p + ":");
            for (int k = 0; k < around.length; k++) {
                row.append(' ').append(String.format("%." + p + "g", Double.valueOf(around[k])));
            }
            System.out.println(row);
        }

        System.out.println("-- half-up ties of the shortest digits");
        double[] ties = {0.5, 1.5, 2.5, 3.5, -0.5, 0.05, 0.15, 0.25, 0.35, 0.45, 1.45, 2.675, 1.115, 0.0005, 0.00015, 1e-7,
            5e-7, 4.4999999, 45.5, 1234.5};
        for (int k = 0; k < ties.length; k++) {
            System.out.println(ties[k] + ": " + String.format("%.0f %.1f %.2f %.3f %.0e %.1e %.1g %.2g", Double.valueOf(ties[k]),
                Double.valueOf(ties[k]), Double.valueOf(ties[k]), Double.valueOf(ties[k]), Double.valueOf(ties[k]),
                Double.valueOf(ties[k]), Double.valueOf(ties[k]), Double.valueOf(ties[k])));
        }

        System.out.println("-- seeded sweep");
        Random random = new Random(20240611L);
        String flags = "-#+ 0,(";
        String letters = "efgaEGA";
        int shown = 0;
        while (shown < 1000) {
            double v;
            switch (random.nextInt(5)) {
            case 0:
                v = Double.longBitsToDouble(random.nextLong());
                break;
            case 1:
                v = random.nextInt(2000000) / Double.parseDouble("1e" + random.nextInt(12));
                break;
            case 2:
                v = (random.nextInt(20000) * 2 + 1) * 5 / Double.parseDouble("1e" + (1 + random.nextInt(8)));
                break;
            case 3:
                v = random.nextDouble() * Double.parseDouble("1e" + (random.nextInt(60) - 30));
                break;
            default:
                v = Double.longBitsToDouble(random.nextLong() & 0x000FFFFFFFFFFFFFL);
                break;
            }
            if (random.nextBoolean()) {
                v = -v;
            }
            StringBuilder specifier = new StringBuilder("%");
            for (int k = 0; k < flags.length(); k++) {
                if (random.nextInt(6) == 0) {
                    specifier.append(flags.charAt(k));
                }
            }
            if (random.nextInt(3) == 0 || specifier.indexOf("-") >= 0 || specifier.indexOf("0") >= 0) {
                specifier.append(1 + random.nextInt(30));
            }
            if (random.nextInt(4) != 0) {
                specifier.append('.').append(random.nextInt(22));
            }
            specifier.append(letters.charAt(random.nextInt(letters.length())));
            if (knownTextDifference(v)) {
                continue;
            }
            shown++;
            show(specifier.toString(), Double.valueOf(v));
        }
    }
}
