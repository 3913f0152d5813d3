import java.util.*;

// Hashtable and Properties list their entries in the platform's order for the same
// capacity, load factor and sequence of insertions and removals: toString, keys(),
// elements(), the views' iterators, clone, the copy constructor and putAll.
public class HashtableOrder {
    // Keys whose hash codes collide in small tables, and strings.
    static Object key(Random r, int kind) {
        switch (kind) {
        case 0:
            return "k" + r.nextInt(200);
        case 1:
            return Integer.valueOf(r.nextInt(64) * 16);
        default:
            return Long.valueOf(r.nextInt(5000) - 2500);
        }
    }

    static String enumerated(Hashtable<?, ?> t) {
        StringBuilder b = new StringBuilder();
        for (Enumeration<?> e = t.keys(); e.hasMoreElements();) {
            b.append(e.nextElement()).append(' ');
        }
        b.append('|');
        for (Enumeration<?> e = t.elements(); e.hasMoreElements();) {
            b.append(' ').append(e.nextElement());
        }
        return b.toString();
    }

    static String iterated(Map<?, ?> t) {
        StringBuilder b = new StringBuilder();
        for (Object k : t.keySet()) {
            b.append(k).append(' ');
        }
        for (Object v : t.values()) {
            b.append(v).append(' ');
        }
        for (Map.Entry<?, ?> e : t.entrySet()) {
            b.append(e).append(' ');
        }
        return b.toString();
    }

    static void run(String label, Hashtable<Object, Object> t, long seed, int kind, int steps) {
        Random r = new Random(seed);
        for (int i = 0; i < steps; i++) {
            Object k = key(r, kind);
            if (r.nextInt(5) == 0) {
                t.remove(k);
            } else {
                t.put(k, Integer.valueOf(i));
            }
            if (i == steps / 2) {
                System.out.println(label + " after " + (i + 1) + ": " + t);
            }
        }
        System.out.println(label + " enumerated: " + enumerated(t));
        System.out.println(label + " iterated: " + iterated(t));
        System.out.println(label + " clone: " + t.clone());
    }

    public static void main(String[] args) {
        int[] capacities = {0, 1, 5, 11, 16, 101};
        for (int kind = 0; kind < 3; kind++) {
            for (int c = 0; c < capacities.length; c++) {
                run("table " + kind + "/" + capacities[c], new Hashtable<Object, Object>(capacities[c]), 7 * c + kind,
                        kind, 150);
            }
            run("loaded " + kind, new Hashtable<Object, Object>(7, 0.5f), 99 + kind, kind, 120);
            run("full " + kind, new Hashtable<Object, Object>(3, 2.0f), 199 + kind, kind, 120);
            run("properties " + kind, new Properties(), 299 + kind, kind, 200);
        }

        Properties p = new Properties();
        for (int i = 0; i < 40; i++) {
            p.setProperty("name." + i, "v" + i);
        }
        System.out.println("properties: " + p);
        System.out.println("properties clone: " + p.clone());
        Properties bulk = new Properties();
        bulk.putAll(p);
        System.out.println("properties putAll: " + bulk);
        Hashtable<Object, Object> copy = new Hashtable<Object, Object>(p);
        System.out.println("hashtable of properties: " + copy);
        Properties withDefaults = new Properties(p);
        withDefaults.setProperty("own", "1");
        System.out.println("with defaults: " + withDefaults + " " + withDefaults.getProperty("name.3"));

        // Many keys in one bucket of a small table in the Properties layout.
        Properties crowded = new Properties();
        for (int i = 0; i < 12; i++) {
            crowded.put(Integer.valueOf(i * 64), "c" + i);
        }
        System.out.println("crowded: " + crowded);

        Hashtable<String, String> self = new Hashtable<String, String>();
        self.put("a", "b");
        System.out.println(self + " " + self.hashCode());
    }
}
