// finally blocks compiled as subroutines (jsr and ret, language level 1.4): normal
// completion, return from inside try, exceptions through nested finally blocks, and
// break and continue out of a try inside a loop.
public class Subroutines {
    static int calls;

    static int early(int x) {
        try {
            if (x > 0) return x * 10;
            return -x;
        } finally {
            calls++;
        }
    }

    static String nested(boolean fail) {
        StringBuffer trail = new StringBuffer();
        try {
            try {
                trail.append("a");
                if (fail) throw new RuntimeException("x");
                trail.append("b");
            } finally {
                trail.append("c");
            }
            trail.append("d");
        } catch (RuntimeException e) {
            trail.append("e");
        } finally {
            trail.append("f");
        }
        return trail.toString();
    }

    static int loop() {
        int sum = 0;
        for (int i = 0; i < 10; i++) {
            try {
                if (i == 3) continue;
                if (i == 7) break;
                sum += i;
            } finally {
                sum += 100;
            }
        }
        return sum;
    }

    static long wide(long v) {
        long result = v;
        try {
            result = v * 2;
            return result;
        } finally {
            result = -1;
        }
    }

    public static void main(String[] args) {
        System.out.println("early(5) = " + early(5) + ", early(-4) = " + early(-4) + ", calls = " + calls);
        System.out.println("nested(false) = " + nested(false));
        System.out.println("nested(true) = " + nested(true));
        System.out.println("loop() = " + loop());
        System.out.println("wide = " + wide(0x123456789L));
    }
}
