// A seed of the run-time fuzz compiled for an old target: finally blocks as subroutines
// (jsr and ret), a synchronized block and a nested try.
public class FuzzLegacy {
    static int depth;

    static String guarded(int k) {
        StringBuffer out = new StringBuffer();
        try {
            try {
                if (k == 1) throw new IllegalStateException("inner");
                out.append("body").append(k);
            } finally {
                depth++;
                out.append("-inner");
            }
            if (k == 2) return out.append("-early").toString();
        } catch (IllegalStateException e) {
            out.append("-caught");
        } finally {
            out.append("-outer");
        }
        return out.toString();
    }

    public static String run() {
        String a = guarded(0);
        String b = guarded(1);
        String c = guarded(2);
        synchronized (FuzzLegacy.class) {
            depth += 10;
        }
        return a + " " + b + " " + c + " " + depth;
    }
}
