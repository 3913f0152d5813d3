import java.util.AbstractMap;
import java.util.ArrayList;
import java.util.Collection;
import java.util.ConcurrentModificationException;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Hashtable;
import java.util.IdentityHashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.Random;
import java.util.Set;
import java.util.SortedMap;
import java.util.TreeMap;
import java.util.TreeSet;

/** Maps: order, printing, equality, views, navigation, sub-maps and misuse. */
public class MapsTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    interface Action {
        Object run();
    }

    static void attempt(String label, Action a) {
        try {
            System.out.println(label + " -> " + a.run());
        } catch (RuntimeException e) {
            System.out.println(label + " threw " + name(e));
        }
    }

    /** A map's contents in key order, whatever its own order. */
    static <K, V> String sorted(Map<K, V> m) {
        return new TreeMap<K, V>(m).toString();
    }

    static void fill(Map<String, Integer> m) {
        String[] keys = { "pear", "apple", "fig", "kiwi", "banana", "cherry", "date" };
        for (int i = 0; i < keys.length; i++) {
            m.put(keys[i], i);
        }
    }

    /** Operations whose results do not depend on iteration order. */
    static void common(final Map<String, Integer> m) {
        String kind = m.getClass().getName();
        System.out.println("== " + kind.substring(kind.lastIndexOf('.') + 1));
        fill(m);
        System.out.println(sorted(m) + " size=" + m.size() + " hash=" + m.hashCode());
        System.out.println("put fig=" + m.put("fig", 20) + " put plum=" + m.put("plum", 21) + " get fig=" + m.get("fig")
                + " get none=" + m.get("none") + " containsKey kiwi=" + m.containsKey("kiwi") + " containsValue 21="
                + m.containsValue(21) + " containsValue 99=" + m.containsValue(99));
        System.out.println("remove apple=" + m.remove("apple") + " remove none=" + m.remove("none") + " " + sorted(m));
        int keyChars = 0;
        for (String k : m.keySet()) {
            keyChars += k.length();
        }
        int valueSum = 0;
        for (Integer v : m.values()) {
            valueSum += v;
        }
        System.out.println("keys chars=" + keyChars + " values sum=" + valueSum + " keySet size=" + m.keySet().size()
                + " values size=" + m.values().size());
        for (Map.Entry<String, Integer> e : m.entrySet()) {
            if (e.getKey().startsWith("b")) {
                System.out.println("setValue old=" + e.setValue(100) + " entry " + e + " hash=" + e.hashCode());
            }
        }
        for (Iterator<String> it = m.keySet().iterator(); it.hasNext();) {
            if (it.next().length() == 4) {
                it.remove();
            }
        }
        for (Iterator<Integer> it = m.values().iterator(); it.hasNext();) {
            if (it.next() == 100) {
                it.remove();
            }
        }
        System.out.println("after view removals " + sorted(m));
        System.out.println("keySet.remove(pear)=" + m.keySet().remove("pear") + " entrySet contains cherry=5 "
                + m.entrySet().contains(new AbstractMap.SimpleEntry<String, Integer>("cherry", 5)) + " cherry=6 "
                + m.entrySet().contains(new AbstractMap.SimpleEntry<String, Integer>("cherry", 6)) + " "
                + sorted(m));
        Map<String, Integer> other = new TreeMap<String, Integer>(m);
        System.out.println("equals TreeMap copy " + m.equals(other) + other.equals(m) + " hashes " + m.hashCode() + " "
                + other.hashCode());
        other.put("extra", 1);
        System.out.println("after extra " + m.equals(other) + other.equals(m));
        final Iterator<String> stale = m.keySet().iterator();
        m.put("new", 1);
        attempt("stale iterator", new Action() {
            public Object run() {
                return stale.next();
            }
        });
        final Iterator<Map.Entry<String, Integer>> fresh = m.entrySet().iterator();
        attempt("remove before next", new Action() {
            public Object run() {
                fresh.remove();
                return "?";
            }
        });
        m.putAll(other);
        System.out.println("putAll " + sorted(m));
        m.keySet().clear();
        System.out.println("keySet cleared " + m + " " + m.isEmpty());
    }

    public static void main(String[] args) {
        common(new HashMap<String, Integer>());
        common(new LinkedHashMap<String, Integer>());
        common(new TreeMap<String, Integer>());
        common(new Hashtable<String, Integer>());

        // HashMap takes null keys and values.
        HashMap<String, String> hm = new HashMap<String, String>();
        hm.put(null, "n");
        hm.put("k", null);
        System.out.println("null key " + hm.get(null) + " containsKey(null) " + hm.containsKey(null) + " value null "
                + hm.containsValue(null) + " get k " + hm.get("k") + " containsKey k " + hm.containsKey("k") + " size "
                + hm.size());
        @SuppressWarnings("unchecked")
        HashMap<String, String> hc = (HashMap<String, String>) hm.clone();
        hc.remove(null);
        System.out.println("clone " + hc.size() + " original " + hm.size() + " remove(null) " + hm.remove(null));
        HashMap<Integer, Integer> big = new HashMap<Integer, Integer>();
        for (int i = 0; i < 5000; i++) {
            big.put(i * 37, i);
        }
        int misses = 0;
        for (int i = 0; i < 5000; i++) {
            if (big.get(i * 37) != i) {
                misses++;
            }
            if (i % 2 == 0) {
                big.remove(i * 37);
            }
        }
        System.out.println("big size " + big.size() + " misses " + misses + " hash " + big.hashCode());

        // LinkedHashMap orders: insertion, access, and an eldest-removing cache.
        LinkedHashMap<String, Integer> lhm = new LinkedHashMap<String, Integer>();
        fill(lhm);
        lhm.put("apple", 50);
        lhm.remove("fig");
        lhm.put("fig", 60);
        System.out.println("insertion order " + lhm + " keys " + lhm.keySet() + " values " + lhm.values());
        LinkedHashMap<String, Integer> access = new LinkedHashMap<String, Integer>(16, 0.75f, true);
        fill(access);
        access.get("pear");
        access.get("fig");
        access.put("kiwi", 9);
        access.containsKey("apple");
        System.out.println("access order " + access);
        final Iterator<String> accessIt = access.keySet().iterator();
        access.get("banana");
        attempt("get reorders under an iterator", new Action() {
            public Object run() {
                return accessIt.next();
            }
        });
        LinkedHashMap<Integer, String> cache = new LinkedHashMap<Integer, String>(16, 0.75f, true) {
            protected boolean removeEldestEntry(Map.Entry<Integer, String> eldest) {
                return size() > 3;
            }
        };
        for (int i = 0; i < 6; i++) {
            cache.put(i, "v" + i);
            cache.get(i - 2);
        }
        System.out.println("cache " + cache);
        @SuppressWarnings("unchecked")
        LinkedHashMap<String, Integer> lclone = (LinkedHashMap<String, Integer>) lhm.clone();
        lclone.put("zzz", 0);
        System.out.println("clone " + lclone + " original " + lhm);
        try {
            for (String k : lhm.keySet()) {
                if (k.equals("pear")) {
                    lhm.remove("kiwi");
                }
            }
            System.out.println("no CME");
        } catch (ConcurrentModificationException e) {
            System.out.println("foreach remove " + name(e) + " " + lhm);
        }

        // TreeMap: order, navigation, views.
        final TreeMap<Integer, String> tm = new TreeMap<Integer, String>();
        for (int i = 0; i < 20; i += 2) {
            tm.put(i, "v" + i);
        }
        System.out.println(tm + " first=" + tm.firstKey() + " last=" + tm.lastKey());
        System.out.println("ceilingKey(5)=" + tm.ceilingKey(5) + " ceilingKey(6)=" + tm.ceilingKey(6) + " floorKey(5)="
                + tm.floorKey(5) + " higherKey(6)=" + tm.higherKey(6) + " lowerKey(6)=" + tm.lowerKey(6)
                + " lowerKey(0)=" + tm.lowerKey(0) + " higherKey(18)=" + tm.higherKey(18) + " ceilingKey(19)="
                + tm.ceilingKey(19) + " floorKey(-1)=" + tm.floorKey(-1));
        System.out.println("ceilingEntry(7)=" + tm.ceilingEntry(7) + " floorEntry(7)=" + tm.floorEntry(7)
                + " firstEntry=" + tm.firstEntry() + " lastEntry=" + tm.lastEntry() + " higherEntry(7)="
                + tm.higherEntry(7) + " lowerEntry(7)=" + tm.lowerEntry(7));
        final Map.Entry<Integer, String> snapshot = tm.firstEntry();
        attempt("snapshot setValue", new Action() {
            public Object run() {
                return snapshot.setValue("x");
            }
        });
        SortedMap<Integer, String> head = tm.headMap(7);
        SortedMap<Integer, String> tail = tm.tailMap(12);
        final SortedMap<Integer, String> mid = tm.subMap(4, 12);
        System.out.println("head " + head + " tail " + tail + " sub " + mid + " sizes " + head.size() + " "
                + tail.size() + " " + mid.size());
        System.out.println("mid first=" + mid.firstKey() + " last=" + mid.lastKey() + " get(4)=" + mid.get(4)
                + " get(2)=" + mid.get(2) + " containsKey(12)=" + mid.containsKey(12) + " headMap(8)="
                + mid.headMap(8) + " tailMap(8)=" + mid.tailMap(8) + " subMap(6,10)=" + mid.subMap(6, 10));
        mid.put(5, "five");
        tm.put(9, "nine");
        mid.remove(6);
        System.out.println("after writes through views " + tm + " mid " + mid + " head " + head);
        attempt("sub put out of range", new Action() {
            public Object run() {
                return mid.put(12, "x");
            }
        });
        attempt("sub headMap out of range", new Action() {
            public Object run() {
                return mid.headMap(13);
            }
        });
        attempt("subMap(5,4)", new Action() {
            public Object run() {
                return tm.subMap(5, 4);
            }
        });
        attempt("empty sub firstKey", new Action() {
            public Object run() {
                return tm.subMap(100, 200).firstKey();
            }
        });
        attempt("get(null)", new Action() {
            public Object run() {
                return tm.get(null);
            }
        });
        attempt("put(null)", new Action() {
            public Object run() {
                return tm.put(null, "x");
            }
        });
        attempt("empty firstKey", new Action() {
            public Object run() {
                return new TreeMap<String, String>().firstKey();
            }
        });
        attempt("uncomparable key", new Action() {
            public Object run() {
                TreeMap<Object, String> t = new TreeMap<Object, String>();
                t.put(new Object(), "x");
                return t;
            }
        });
        for (Iterator<Integer> it = tm.keySet().iterator(); it.hasNext();) {
            if (it.next() % 4 == 0) {
                it.remove();
            }
        }
        for (Iterator<Map.Entry<Integer, String>> it = mid.entrySet().iterator(); it.hasNext();) {
            if (it.next().getKey() == 9) {
                it.remove();
            }
        }
        System.out.println("iterator removals " + tm + " mid " + mid);
        System.out.println("pollFirst=" + tm.pollFirstEntry() + " pollLast=" + tm.pollLastEntry() + " " + tm);
        try {
            for (Integer k : tm.keySet()) {
                if (k == 5) {
                    tm.put(100, "x");
                }
            }
            System.out.println("no CME");
        } catch (ConcurrentModificationException e) {
            System.out.println("foreach put " + name(e));
        }
        TreeMap<String, Integer> byLength = new TreeMap<String, Integer>(new java.util.Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() != b.length() ? a.length() - b.length() : b.compareTo(a);
            }
        });
        fill(byLength);
        System.out.println("comparator order " + byLength + " comparator set " + (byLength.comparator() != null));
        TreeMap<String, Integer> copied = new TreeMap<String, Integer>(byLength);
        copied.put("a", 0);
        System.out.println("SortedMap copy keeps comparator " + copied.firstKey());

        // A red-black tree under random insertions and removals, against a plain list model.
        Random r = new Random(7);
        TreeMap<Integer, Integer> tree = new TreeMap<Integer, Integer>();
        List<Integer> model = new ArrayList<Integer>();
        long check = 0;
        for (int step = 0; step < 20000; step++) {
            int k = r.nextInt(500);
            if (r.nextInt(3) == 0) {
                boolean had = tree.remove(k) != null;
                if (had != model.remove(Integer.valueOf(k))) {
                    System.out.println("remove mismatch at " + step);
                }
            } else if (tree.put(k, step) == null) {
                model.add(k);
            }
            if (step % 1000 == 999) {
                java.util.Collections.sort(model);
                List<Integer> keys = new ArrayList<Integer>(tree.keySet());
                if (!keys.equals(model)) {
                    System.out.println("order mismatch at " + step);
                }
                check = check * 31 + tree.hashCode();
            }
        }
        System.out.println("random tree size " + tree.size() + " check " + check + " first " + tree.firstKey()
                + " last " + tree.lastKey() + " head(100) size " + tree.headMap(100).size());

        // Hashtable refuses nulls and still serves as a dictionary.
        final Hashtable<String, String> ht = new Hashtable<String, String>();
        ht.put("a", "1");
        ht.put("b", "2");
        attempt("Hashtable put null value", new Action() {
            public Object run() {
                return ht.put("c", null);
            }
        });
        attempt("Hashtable get null", new Action() {
            public Object run() {
                return ht.get(null);
            }
        });
        attempt("Hashtable contains null", new Action() {
            public Object run() {
                return ht.contains(null);
            }
        });
        int n = 0;
        for (java.util.Enumeration<String> e = ht.keys(); e.hasMoreElements(); e.nextElement()) {
            n++;
        }
        @SuppressWarnings("unchecked")
        Hashtable<String, String> htc = (Hashtable<String, String>) ht.clone();
        htc.put("z", "26");
        System.out.println("keys " + n + " contains(2) " + ht.contains("2") + " clone " + sorted(htc) + " original "
                + sorted(ht) + " equals HashMap " + ht.equals(new HashMap<String, String>(ht)));

        Properties defaults = new Properties();
        defaults.setProperty("colour", "red");
        defaults.setProperty("size", "big");
        Properties p = new Properties(defaults);
        p.setProperty("size", "small");
        System.out.println("properties colour=" + p.getProperty("colour") + " size=" + p.getProperty("size")
                + " missing=" + p.getProperty("missing") + " fallback=" + p.getProperty("missing", "dflt") + " own size="
                + p.size());

        // Properties read from their text form.
        String text = "# comment\n! another\n  spaced = value with spaces  \n"
                + "colon:x\nblank\nwrapped = one \\\n     two\\\r\n three\n"
                + "escaped\\ key=tab\\there\\u0041\\q\n\n\tlast  next\r\nsize=huge\nbackslash=ends\\\\\n";
        Properties loaded = new Properties(defaults);
        try {
            loaded.load(new java.io.ByteArrayInputStream(text.getBytes("ISO-8859-1")));
        } catch (java.io.IOException e) {
            System.out.println("load failed " + e);
        }
        for (String key : new TreeSet<String>(loaded.stringPropertyNames())) {
            System.out.println("loaded [" + key + "]=[" + loaded.getProperty(key) + "]");
        }
        int names = 0;
        for (Enumeration<?> e = loaded.propertyNames(); e.hasMoreElements(); e.nextElement()) {
            names++;
        }
        System.out.println("own " + loaded.size() + " with defaults " + names);

        // IdentityHashMap tells equal keys apart.
        IdentityHashMap<String, Integer> ids = new IdentityHashMap<String, Integer>();
        String k1 = new String("key");
        String k2 = new String("key");
        ids.put(k1, 1);
        ids.put(k2, 2);
        ids.put(k1, 3);
        ids.put(null, 4);
        Map<String, Integer> plain = new HashMap<String, Integer>(ids);
        System.out.println("identity size " + ids.size() + " get k1 " + ids.get(k1) + " get k2 " + ids.get(k2)
                + " get equal " + ids.get("key") + " null " + ids.get(null) + " containsKey(new) "
                + ids.containsKey(new String("key")) + " plain size " + plain.size());
        Integer big1 = new Integer(1000);
        ids.put("v", big1);
        System.out.println("containsValue same " + ids.containsValue(big1) + " equal " + ids.containsValue(new Integer(1000))
                + " remove k2 " + ids.remove(k2) + " size " + ids.size());
        int total = 0;
        for (Iterator<Map.Entry<String, Integer>> it = ids.entrySet().iterator(); it.hasNext();) {
            Map.Entry<String, Integer> e = it.next();
            total += e.getValue();
            if (e.getKey() == null) {
                it.remove();
            }
        }
        @SuppressWarnings("unchecked")
        IdentityHashMap<String, Integer> idc = (IdentityHashMap<String, Integer>) ids.clone();
        System.out.println("values total " + total + " after remove " + ids.size() + " clone equals " + idc.equals(ids)
                + " keySet contains k1 " + ids.keySet().contains(k1));

        // Unusual keys: keys equal to each other but not identical.
        Map<String, Integer> eq = new HashMap<String, Integer>();
        eq.put(new String("same"), 1);
        eq.put(new String("same"), 2);
        System.out.println("equal keys " + eq);
        Collection<Integer> vals = eq.values();
        Set<String> ks = eq.keySet();
        eq.put("other", 3);
        System.out.println("views are live: " + vals.size() + " " + ks.size());
    }
}
