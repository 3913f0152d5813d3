// A seed of the run-time fuzz: exceptions with typed and catch-all handlers, switches,
// synchronization and loops whose bounds are in the code, not the constant pool.
public class FuzzFlow {
    static class Failure extends RuntimeException {
        final int code;
        Failure(int code) { super("failure " + code); this.code = code; }
    }

    static int classify(int k) {
        switch (k) {
            case 0: return 10;
            case 1: return 11;
            case 2: return 12;
            case 3: return 13;
            default: return -1;
        }
    }

    static int sparse(int k) {
        switch (k) {
            case -100: return 1;
            case 7: return 2;
            case 1000: return 3;
            default: return 0;
        }
    }

    static int risky(int k) {
        if (k == 3) throw new Failure(k);
        if (k == 4) return 10 / (k - 4);
        int[] a = new int[2];
        return a[k];
    }

    public static String run() {
        StringBuffer out = new StringBuffer();
        Object lock = new Object();
        for (int k = 0; k < 6; k++) {
            synchronized (lock) {
                try {
                    out.append(risky(k));
                } catch (Failure e) {
                    out.append("F").append(e.code);
                } catch (ArithmeticException e) {
                    out.append("A");
                } catch (RuntimeException e) {
                    out.append("R");
                } finally {
                    out.append(',');
                }
            }
            out.append(classify(k)).append(sparse(k == 5 ? 7 : k));
        }
        return out.toString();
    }
}
