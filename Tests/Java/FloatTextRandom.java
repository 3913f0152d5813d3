/**
 * Decimal text of pseudo-random doubles and floats: raw bit patterns over the whole range,
 * and values of everyday size (money amounts, measurements, quotients).
 */
public class FloatTextRandom {
    static long seed = 20261217L;

    static long next() {
        seed = seed * 6364136223846793005L + 1442695040888963407L;
        return seed ^ (seed >>> 29);
    }

    public static void main(String[] args) {
        StringBuilder row = new StringBuilder();
        for (int i = 0; i < 400; i++) {
            double d = Double.longBitsToDouble(next());
            float f = Float.intBitsToFloat((int) (next() >>> 17));
            row.setLength(0);
            row.append(d).append(' ').append(f);
            System.out.println(row);
        }
        for (int i = 0; i < 300; i++) {
            long n = next() >>> 1;
            double cents = (n % 10000000) / 100.0;
            double ratio = (double) (n % 1000 + 1) / (n % 97 + 1);
            double tiny = (n % 100000) * 1e-9;
            float measure = (float) ((n % 1000000) / 1000.0);
            System.out.println(cents + " " + ratio + " " + tiny + " " + measure + " " + (float) ratio);
        }
    }
}
