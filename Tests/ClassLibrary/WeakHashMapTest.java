import java.util.ConcurrentModificationException;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Map;
import java.util.TreeMap;
import java.util.WeakHashMap;

/**
 * WeakHashMap: the map operations (null key and values, views, iterator removal, fail-fast
 * iterators), and keys dropped by the collector. What the collector does is not timed:
 * the program checks only what must hold whenever it runs (live keys stay with their
 * values, the size never exceeds the keys put nor falls below the live ones, the views
 * agree with the size), and waits for some dropped key to go over a bounded number of
 * collections.
 */
public class WeakHashMapTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    /** A key equal by number, never cached or interned. */
    static final class Key implements Comparable<Key> {
        final int id;

        Key(int id) {
            this.id = id;
        }

        public boolean equals(Object o) {
            return o instanceof Key && ((Key) o).id == id;
        }

        public int hashCode() {
            return id * 31;
        }

        public int compareTo(Key k) {
            return id < k.id ? -1 : id == k.id ? 0 : 1;
        }

        public String toString() {
            return "k" + id;
        }
    }

    static Object sink;

    static void basics() {
        Key[] keys = new Key[8];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = new Key(i);
        }
        WeakHashMap<Key, String> m = new WeakHashMap<Key, String>();
        for (int i = 0; i < keys.length; i++) {
            m.put(keys[i], "v" + i);
        }
        System.out.println("put null key " + m.put(null, "nothing") + " again " + m.put(null, "none") + " null value "
                + m.put(keys[3], null) + " size " + m.size());
        System.out.println("get null " + m.get(null) + " containsKey null " + m.containsKey(null) + " get k3 "
                + m.get(new Key(3)) + " containsKey k3 " + m.containsKey(new Key(3)) + " containsValue null "
                + m.containsValue(null) + " containsValue v5 " + m.containsValue("v5") + " get k99 " + m.get(new Key(99)));
        System.out.println("remove k2 " + m.remove(new Key(2)) + " remove k2 " + m.remove(new Key(2)) + " remove null "
                + m.remove(null) + " sorted " + new TreeMap<Key, String>(withoutNull(m)));
        for (Iterator<Map.Entry<Key, String>> it = m.entrySet().iterator(); it.hasNext();) {
            Map.Entry<Key, String> e = it.next();
            if (e.getKey().id % 2 == 1) {
                it.remove();
            } else {
                e.setValue(e.getValue() + "!");
            }
        }
        m.keySet().remove(keys[0]);
        m.values().remove("v4!");
        System.out.println("after view removals " + new TreeMap<Key, String>(m) + " size " + m.size());
        HashMap<Key, String> plain = new HashMap<Key, String>(m);
        System.out.println("equals HashMap " + m.equals(plain) + plain.equals(m) + " hashes " + (m.hashCode() == plain.hashCode())
                + " entrySet contains " + m.entrySet().contains(plain.entrySet().iterator().next()));
        WeakHashMap<Key, String> copy = new WeakHashMap<Key, String>(m);
        copy.putAll(plain);
        copy.put(keys[7], "seven");
        System.out.println("copy " + new TreeMap<Key, String>(copy) + " original " + new TreeMap<Key, String>(m));
        Iterator<Key> it = copy.keySet().iterator();
        it.next();
        copy.put(keys[1], "one");
        try {
            it.next();
            System.out.println("no exception");
        } catch (ConcurrentModificationException e) {
            System.out.println("changed during a walk: " + name(e));
        }
        copy.clear();
        System.out.println("cleared size " + copy.size() + " empty " + copy.isEmpty() + " " + copy);
        for (int i = 0; i < 200; i++) {
            copy.put(keys[i % 8], "x" + i);
            copy.put(new Key(1000 + (i % 50)), "y");
        }
        System.out.println("grown with live keys: size at most 58 " + (copy.size() <= 58) + " live keys there "
                + copy.containsKey(keys[5]) + " keep keys reachable " + keys.length);
        sink = keys;
    }

    static Map<Key, String> withoutNull(Map<Key, String> m) {
        Map<Key, String> copy = new HashMap<Key, String>(m);
        copy.remove(null);
        return copy;
    }

    /** Puts keys that nothing else refers to, in a frame of their own. */
    static void putGarbage(WeakHashMap<Key, Integer> m, int from, int to) {
        for (int i = from; i < to; i++) {
            m.put(new Key(i), i);
        }
    }

    static void collect() {
        for (int i = 0; i < 200; i++) {
            sink = new int[32];
        }
        sink = null;
        System.gc();
    }

    static void collected() {
        WeakHashMap<Key, Integer> m = new WeakHashMap<Key, Integer>();
        Key[] live = new Key[100];
        for (int i = 0; i < live.length; i++) {
            live[i] = new Key(i);
            m.put(live[i], i);
        }
        putGarbage(m, 100, 1000);
        boolean bounded = true;
        boolean liveStay = true;
        boolean viewsAgree = true;
        boolean dropped = false;
        for (int round = 0; round < 100 && !dropped; round++) {
            collect();
            int size = m.size();
            bounded &= size >= live.length && size <= 1000;
            int walked = 0;
            for (Map.Entry<Key, Integer> e : m.entrySet()) {
                walked++;
                viewsAgree &= e.getKey() != null && e.getKey().id == e.getValue();
            }
            viewsAgree &= walked <= size && walked >= live.length;
            for (int i = 0; i < live.length; i++) {
                liveStay &= Integer.valueOf(i).equals(m.get(live[i]));
            }
            dropped = m.size() < 1000;
        }
        System.out.println("size between the live keys and the keys put " + bounded + ", live keys stay " + liveStay
                + ", entries walked agree " + viewsAgree + ", some dropped key went " + dropped);
        putGarbage(m, 2000, 2500);
        m.put(new Key(5), -5);
        System.out.println("live key replaced " + m.get(live[5]) + " live count " + live.length + " at most "
                + (m.size() <= 1500));
    }

    public static void main(String[] args) {
        basics();
        collected();
    }
}
