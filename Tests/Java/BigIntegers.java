import java.math.BigInteger;
import java.util.Random;

/** Seeded random BigIntegers through every operation, printed so the host can check them. */
public class BigIntegers {
    static final Random RND = new Random(20261217L);

    /** A random value of up to maxBits bits with a random sign, built from bytes so the
     *  construction itself does not depend on how the constructor draws from Random. */
    static BigInteger random(int maxBits) {
        int bits = RND.nextInt(maxBits + 1);
        byte[] b = new byte[bits / 8 + 1];
        RND.nextBytes(b);
        b[0] &= (byte) ((1 << (bits % 8)) - 1);
        BigInteger v = new BigInteger(1, b);
        return RND.nextBoolean() ? v.negate() : v;
    }

    static BigInteger nonZero(int maxBits) {
        BigInteger v;
        do {
            v = random(maxBits);
        } while (v.signum() == 0);
        return v;
    }

    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static void arithmetic(int round, BigInteger a, BigInteger b) {
        show(round + " a", a);
        show(round + " b", b);
        show(round + " a+b", a.add(b));
        show(round + " a-b", a.subtract(b));
        show(round + " a*b", a.multiply(b));
        show(round + " cmp", a.compareTo(b) + " " + a.equals(b) + " " + a.min(b) + " " + a.max(b));
        show(round + " hash", a.hashCode() + " " + b.hashCode());
        if (b.signum() != 0) {
            BigInteger[] qr = a.divideAndRemainder(b);
            show(round + " a/b", a.divide(b) + " " + qr[0]);
            show(round + " a%b", a.remainder(b) + " " + qr[1]);
            show(round + " a mod |b|", a.mod(b.abs()));
        }
        show(round + " gcd", a.gcd(b));
        show(round + " neg abs signum", a.negate() + " " + a.abs() + " " + a.signum());
    }

    static void bits(int round, BigInteger a, BigInteger b) {
        int n = RND.nextInt(200) - 100;
        show(round + " shifts " + n, a.shiftLeft(n) + " " + a.shiftRight(n));
        show(round + " and or", a.and(b) + " " + a.or(b));
        show(round + " xor andNot not", a.xor(b) + " " + a.andNot(b) + " " + a.not());
        show(round + " lengths", a.bitLength() + " " + a.bitCount() + " " + a.getLowestSetBit());
        int bit = RND.nextInt(300);
        show(round + " bit " + bit, a.testBit(bit) + " " + a.setBit(bit) + " " + a.clearBit(bit) + " "
             + a.flipBit(bit));
    }

    static void powers(int round, BigInteger a, BigInteger b) {
        int e = RND.nextInt(a.bitLength() > 400 ? 6 : 40);
        show(round + " pow " + e, a.pow(e));
        BigInteger m = nonZero(300).abs();
        BigInteger x = random(300).abs();
        show(round + " modPow", a.modPow(x, m));
        if (a.gcd(m).equals(BigInteger.ONE)) {
            show(round + " modInverse", a.modInverse(m) + " " + a.modPow(x.negate(), m));
        } else {
            try {
                a.modInverse(m);
                show(round + " modInverse", "no exception");
            } catch (ArithmeticException ex) {
                show(round + " modInverse", "ArithmeticException");
            }
        }
    }

    static void conversions(int round, BigInteger a) {
        int radix = 2 + RND.nextInt(35);
        String text = a.toString(radix);
        show(round + " radix " + radix, text + " back " + new BigInteger(text, radix).equals(a));
        byte[] bytes = a.toByteArray();
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < bytes.length; i++) {
            sb.append(bytes[i]).append(',');
        }
        show(round + " bytes", sb + " back " + new BigInteger(bytes).equals(a));
        show(round + " values", a.intValue() + " " + a.longValue() + " " + a.floatValue() + " "
             + a.doubleValue());
    }

    static void primes() {
        for (int bits = 2; bits <= 160; bits += 17) {
            BigInteger p = BigInteger.probablePrime(bits, RND);
            BigInteger q = new BigInteger(bits, 50, RND);
            show("prime " + bits, p.bitLength() + " " + p.isProbablePrime(50) + " " + q.bitLength() + " "
                 + q.isProbablePrime(50));
        }
        BigInteger[] known = {
            new BigInteger("170141183460469231731687303715884105727"),
            new BigInteger("170141183460469231731687303715884105729"),
            BigInteger.valueOf(561), BigInteger.valueOf(7919), BigInteger.valueOf(1), BigInteger.valueOf(2),
            new BigInteger("-13"), BigInteger.ZERO
        };
        for (int i = 0; i < known.length; i++) {
            show("isProbablePrime " + known[i], known[i].isProbablePrime(100));
            if (known[i].signum() >= 0) {
                show("nextProbablePrime " + known[i], known[i].nextProbablePrime());
            }
        }
    }

    static void refused(String what, Runnable r) {
        try {
            r.run();
            show(what, "no exception");
        } catch (RuntimeException ex) {
            show(what, ex.getClass().getName());
        }
    }

    static void errors() {
        final BigInteger seven = BigInteger.valueOf(7);
        refused("divide by zero", new Runnable() { public void run() { seven.divide(BigInteger.ZERO); } });
        refused("mod negative", new Runnable() { public void run() { seven.mod(seven.negate()); } });
        refused("modPow zero modulus", new Runnable() {
            public void run() { seven.modPow(seven, BigInteger.ZERO); } });
        refused("pow negative", new Runnable() { public void run() { seven.pow(-1); } });
        refused("pow huge", new Runnable() { public void run() { seven.pow(Integer.MAX_VALUE); } });
        refused("shiftLeft huge", new Runnable() { public void run() { seven.shiftLeft(Integer.MAX_VALUE); } });
        refused("setBit negative", new Runnable() { public void run() { seven.setBit(-1); } });
        refused("testBit negative", new Runnable() { public void run() { seven.testBit(-1); } });
        refused("parse empty", new Runnable() { public void run() { new BigInteger(""); } });
        refused("parse minus", new Runnable() { public void run() { new BigInteger("-"); } });
        refused("parse bad digit", new Runnable() { public void run() { new BigInteger("12a4"); } });
        refused("parse radix 37", new Runnable() { public void run() { new BigInteger("1", 37); } });
        refused("empty bytes", new Runnable() { public void run() { new BigInteger(new byte[0]); } });
        refused("bad signum", new Runnable() { public void run() { new BigInteger(2, new byte[] {1}); } });
        refused("signum 0 with magnitude", new Runnable() {
            public void run() { new BigInteger(0, new byte[] {1}); } });
        refused("probablePrime 1 bit", new Runnable() {
            public void run() { BigInteger.probablePrime(1, RND); } });
        refused("negative numBits", new Runnable() { public void run() { new BigInteger(-1, RND); } });
        refused("modInverse of 0", new Runnable() {
            public void run() { BigInteger.ZERO.modInverse(seven); } });
        show("pow 0 of 0", BigInteger.ZERO.pow(0));
        show("1 shift huge right", BigInteger.ONE.shiftRight(Integer.MAX_VALUE) + " "
             + BigInteger.ONE.negate().shiftRight(Integer.MAX_VALUE));
        show("zero shift huge left", BigInteger.ZERO.shiftLeft(Integer.MAX_VALUE));
    }

    static void longNumerals() {
        StringBuilder sb = new StringBuilder("-");
        for (int i = 0; i < 450; i++) {
            sb.append((char) ('0' + (i * 7 + 3) % 10));
        }
        BigInteger big = new BigInteger(sb.toString());
        show("long numeral", big);
        show("long numeral squared", big.multiply(big));
        show("long numeral radix 36", big.toString(36));
        show("long numeral / 10^200", big.divide(BigInteger.TEN.pow(200)));
        BigInteger f = BigInteger.ONE;
        for (int i = 2; i <= 300; i++) {
            f = f.multiply(BigInteger.valueOf(i));
        }
        show("300!", f);
        show("300! bits", f.bitLength() + " " + f.getLowestSetBit() + " " + f.bitCount());
    }

    public static void main(String[] args) {
        for (int round = 0; round < 60; round++) {
            int size = round < 20 ? 70 : round < 40 ? 300 : 2500;
            BigInteger a = random(size);
            BigInteger b = round % 7 == 0 ? random(40) : random(size);
            arithmetic(round, a, b);
            bits(round, a, b);
            if (round < 45) {
                powers(round, a, b);
            }
            conversions(round, a);
        }
        primes();
        errors();
        longNumerals();
        show("constants", BigInteger.ZERO + " " + BigInteger.ONE + " " + BigInteger.TEN + " "
             + BigInteger.valueOf(Long.MIN_VALUE) + " " + BigInteger.valueOf(Long.MAX_VALUE));
    }
}
