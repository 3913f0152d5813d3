import java.util.BitSet;
import java.util.Random;

/**
 * BitSet: ranges across word boundaries for every range operation, the searches, the
 * set operations, length against size as the set grows and is cloned, equality and the
 * documented hash, the errors, and a seeded run of mixed operations.
 */
public class BitSetTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    static String show(BitSet b) {
        return b + " len=" + b.length() + " size=" + b.size() + " card=" + b.cardinality() + " empty=" + b.isEmpty()
                + " hash=" + b.hashCode();
    }

    /** A set with bits 3, 63, 64, 65, 127, 128 and 200 to 203. */
    static BitSet base() {
        BitSet b = new BitSet();
        for (int i : new int[] { 3, 63, 64, 65, 127, 128, 200, 201, 202, 203 }) {
            b.set(i);
        }
        return b;
    }

    static final int[][] RANGES = { { 0, 0 }, { 0, 1 }, { 5, 5 }, { 0, 64 }, { 63, 64 }, { 63, 65 }, { 64, 128 },
            { 1, 127 }, { 60, 130 }, { 100, 300 }, { 190, 202 }, { 202, 500 }, { 300, 400 }, { 0, 256 }, { 129, 199 } };

    static void ranges() {
        for (int[] r : RANGES) {
            int from = r[0];
            int to = r[1];
            BitSet s = base();
            s.set(from, to);
            BitSet c = base();
            c.clear(from, to);
            BitSet f = base();
            f.flip(from, to);
            BitSet t = base();
            t.set(from, to, false);
            BitSet g = base().get(from, to);
            System.out.println("[" + from + "," + to + ") set " + show(s));
            System.out.println("  clear " + show(c) + " same as set(false) " + c.equals(t));
            System.out.println("  flip " + show(f));
            System.out.println("  get " + show(g));
            BitSet fresh = new BitSet();
            fresh.set(from, to, true);
            fresh.flip(from, to);
            System.out.println("  fresh set+flip " + show(fresh));
        }
    }

    static void searches() {
        BitSet b = base();
        StringBuilder s = new StringBuilder("nextSetBit/nextClearBit:");
        for (int i : new int[] { 0, 3, 4, 62, 63, 64, 66, 127, 128, 129, 199, 200, 203, 204, 255, 256, 1000 }) {
            s.append(' ').append(i).append("->").append(b.nextSetBit(i)).append('/').append(b.nextClearBit(i));
        }
        System.out.println(s);
        BitSet full = new BitSet();
        full.set(0, 128);
        System.out.println("full words: nextClearBit(0)=" + full.nextClearBit(0) + " nextClearBit(127)="
                + full.nextClearBit(127) + " nextSetBit(128)=" + full.nextSetBit(128));
        StringBuilder walk = new StringBuilder("walk:");
        for (int i = b.nextSetBit(0); i >= 0; i = b.nextSetBit(i + 1)) {
            walk.append(' ').append(i);
        }
        System.out.println(walk + " empty nextSetBit " + new BitSet().nextSetBit(0) + " nextClearBit "
                + new BitSet().nextClearBit(7));
    }

    static void logic() {
        BitSet a = base();
        BitSet b = new BitSet();
        b.set(0, 10);
        b.set(60, 70);
        b.set(300);
        BitSet and = (BitSet) a.clone();
        and.and(b);
        BitSet or = (BitSet) a.clone();
        or.or(b);
        BitSet xor = (BitSet) a.clone();
        xor.xor(b);
        BitSet andNot = (BitSet) a.clone();
        andNot.andNot(b);
        System.out.println("a " + show(a));
        System.out.println("b " + show(b));
        System.out.println("and " + show(and));
        System.out.println("or " + show(or));
        System.out.println("xor " + show(xor));
        System.out.println("andNot " + show(andNot));
        BitSet self = base();
        self.xor(self);
        BitSet selfAnd = base();
        selfAnd.and(selfAnd);
        BitSet shorter = base();
        shorter.and(new BitSet());
        BitSet longer = new BitSet(10);
        longer.or(a);
        System.out.println("self xor " + show(self) + " | self and " + show(selfAnd) + " | and empty " + show(shorter)
                + " | small or big " + show(longer));
        BitSet high = new BitSet();
        high.set(500);
        System.out.println("intersects a,b " + a.intersects(b) + " a,high " + a.intersects(high) + " b,and "
                + b.intersects(and) + " empty,empty " + new BitSet().intersects(new BitSet()));
    }

    static void sizes() {
        int[] made = { 0, 1, 63, 64, 65, 129 };
        for (int n : made) {
            BitSet b = new BitSet(n);
            String before = "new BitSet(" + n + ") " + show(b);
            b.set(n + 70);
            BitSet copy = (BitSet) b.clone();
            System.out.println(before + " then set(" + (n + 70) + ") " + show(b) + " clone " + show(copy));
        }
        BitSet grown = new BitSet();
        StringBuilder s = new StringBuilder("growing:");
        for (int i : new int[] { 0, 64, 65, 200, 1000, 70, 5000 }) {
            grown.set(i);
            s.append(' ').append(i).append("->").append(grown.size());
        }
        grown.clear(5000);
        grown.clear(1000);
        s.append(" cleared len=").append(grown.length()).append(" size=").append(grown.size());
        BitSet trimmed = (BitSet) grown.clone();
        s.append(" clone size=").append(trimmed.size()).append(" original size=").append(grown.size());
        trimmed.clear();
        s.append(" cleared clone ").append(show(trimmed));
        System.out.println(s);
        BitSet a = new BitSet(1000);
        a.set(5);
        BitSet b = new BitSet();
        b.set(5);
        System.out.println("equal across capacities " + a.equals(b) + " hashes " + (a.hashCode() == b.hashCode())
                + " equals null " + a.equals(null) + " equals string " + a.equals("{5}"));
        b.set(700);
        b.clear(700);
        System.out.println("after set and clear of a high bit " + a.equals(b) + " " + show(b));
    }

    static void errors() {
        final BitSet b = base();
        Runnable[] cases = { new Runnable() { public void run() { b.set(-1); } },
                new Runnable() { public void run() { b.get(-5); } },
                new Runnable() { public void run() { b.clear(-2); } },
                new Runnable() { public void run() { b.flip(-3); } },
                new Runnable() { public void run() { b.set(-1, 5); } },
                new Runnable() { public void run() { b.set(3, -1); } },
                new Runnable() { public void run() { b.clear(10, 5); } },
                new Runnable() { public void run() { b.flip(7, 2); } },
                new Runnable() { public void run() { b.get(9, 8); } },
                new Runnable() { public void run() { b.nextSetBit(-1); } },
                new Runnable() { public void run() { b.nextClearBit(-4); } },
                new Runnable() { public void run() { new BitSet(-1); } } };
        for (int i = 0; i < cases.length; i++) {
            try {
                cases[i].run();
                System.out.println("case " + i + ": no exception");
            } catch (RuntimeException e) {
                System.out.println("case " + i + ": " + name(e) + ": " + e.getMessage());
            }
        }
        System.out.println("unchanged " + show(b));
    }

    static void randomRun() {
        Random r = new Random(7);
        BitSet b = new BitSet();
        BitSet other = new BitSet(r.nextInt(300));
        for (int step = 0; step < 4000; step++) {
            int i = r.nextInt(400);
            int j = i + r.nextInt(200);
            switch (r.nextInt(12)) {
            case 0: b.set(i); break;
            case 1: b.clear(i); break;
            case 2: b.flip(i); break;
            case 3: b.set(i, j); break;
            case 4: b.clear(i, j); break;
            case 5: b.flip(i, j); break;
            case 6: b = b.get(Math.min(i, r.nextInt(64)), j); break;
            case 7: other.set(i, j, r.nextBoolean()); break;
            case 8: b.or(other); break;
            case 9: b.xor(other); break;
            case 10: b.andNot(other); break;
            default: b.and(other); other.flip(0, r.nextInt(500)); break;
            }
            if (step % 400 == 399) {
                System.out.println("step " + step + " " + show(b) + " other len " + other.length() + " size "
                        + other.size() + " next set/clear " + b.nextSetBit(i) + "/" + b.nextClearBit(i));
            }
        }
    }

    public static void main(String[] args) {
        ranges();
        searches();
        logic();
        sizes();
        errors();
        randomRun();
    }
}
