import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.ConcurrentModificationException;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.NavigableMap;
import java.util.NavigableSet;
import java.util.Random;
import java.util.SortedMap;
import java.util.SortedSet;
import java.util.TreeMap;
import java.util.TreeSet;

/**
 * Navigable maps and sets: every navigation method on the map and on its head, tail, sub
 * and descending views (bounds included or not, views of views), range errors, live
 * views, snapshot entries, iterator removal through every view, and fail-fast iterators.
 */
public class NavigableTest {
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
            // The library's own messages are compared; the VM's (class casts) are its own.
            boolean own = e instanceof IllegalArgumentException;
            System.out.println(label + " threw " + name(e) + (own ? ": " + e.getMessage() : ""));
        }
    }

    static TreeMap<Integer, String> decades() {
        TreeMap<Integer, String> m = new TreeMap<Integer, String>();
        for (int k = 100; k >= 10; k -= 10) {
            m.put(k, "v" + k);
        }
        return m;
    }

    static final int[] PROBES = { 5, 10, 15, 30, 50, 55, 70, 100, 105 };

    /** Everything a view says about itself, the navigation methods at each probe included. */
    static void describe(String label, final NavigableMap<Integer, String> v) {
        System.out.println("== " + label + " " + v + " size=" + v.size() + " empty=" + v.isEmpty());
        attempt(" firstKey", new Action() {
            public Object run() {
                return v.firstKey();
            }
        });
        attempt(" lastKey", new Action() {
            public Object run() {
                return v.lastKey();
            }
        });
        System.out.println(" firstEntry=" + v.firstEntry() + " lastEntry=" + v.lastEntry() + " keySet=" + v.keySet()
                + " navigableKeySet=" + v.navigableKeySet() + " descendingKeySet=" + v.descendingKeySet()
                + " values=" + v.values() + " entrySet=" + v.entrySet());
        Comparator<? super Integer> c = v.comparator();
        System.out.println(" comparator " + (c == null ? "natural" : "compare(1,2)=" + Integer.signum(c.compare(1, 2))));
        StringBuilder b = new StringBuilder(" probes");
        for (int p : PROBES) {
            b.append(' ').append(p).append(":").append(v.lowerKey(p)).append('/').append(v.floorKey(p)).append('/')
                    .append(v.ceilingKey(p)).append('/').append(v.higherKey(p));
            b.append('|').append(v.lowerEntry(p)).append('/').append(v.floorEntry(p)).append('/')
                    .append(v.ceilingEntry(p)).append('/').append(v.higherEntry(p));
            b.append('|').append(v.containsKey(p)).append('/').append(v.get(p));
        }
        System.out.println(b);
    }

    static void views() {
        TreeMap<Integer, String> m = decades();
        describe("map", m);
        describe("descendingMap", m.descendingMap());
        describe("descendingMap.descendingMap", m.descendingMap().descendingMap());
        describe("headMap(50)", m.headMap(50, false));
        describe("headMap(50,true)", m.headMap(50, true));
        describe("tailMap(50,false)", m.tailMap(50, false));
        describe("tailMap(50,true)", m.tailMap(50, true));
        describe("subMap(20,true,80,false)", m.subMap(20, true, 80, false));
        describe("subMap(20,false,80,true)", m.subMap(20, false, 80, true));
        describe("subMap(25,true,75,true)", m.subMap(25, true, 75, true));
        describe("subMap(55,true,58,true) empty", m.subMap(55, true, 58, true));
        describe("subMap(50,false,50,false) empty", m.subMap(50, false, 50, false));
        describe("subMap(1,true,5,true) below all", m.subMap(1, true, 5, true));
        describe("descendingMap.headMap(50,true)", m.descendingMap().headMap(50, true));
        describe("descendingMap.tailMap(50,false)", m.descendingMap().tailMap(50, false));
        describe("descendingMap.subMap(80,true,30,false)", m.descendingMap().subMap(80, true, 30, false));
        NavigableMap<Integer, String> sub = m.subMap(20, true, 80, true);
        describe("sub.headMap(60,false).tailMap(40,true)", sub.headMap(60, false).tailMap(40, true));
        describe("sub.descendingMap.subMap(70,true,30,false)", sub.descendingMap().subMap(70, true, 30, false));
        describe("sub.descendingMap.subMap(70,true,30,false).descendingMap",
                sub.descendingMap().subMap(70, true, 30, false).descendingMap());
        describe("sub.descendingMap.headMap(40,false)", sub.descendingMap().headMap(40, false));
        describe("sub.tailMap(45,true).descendingMap.tailMap(60,true)",
                sub.tailMap(45, true).descendingMap().tailMap(60, true));
        SortedMap<Integer, String> sorted = m.subMap(30, 70);
        System.out.println("SortedMap subMap(30,70)=" + sorted + " headMap(50)=" + sorted.headMap(50) + " tailMap(50)="
                + sorted.tailMap(50) + " headMap(70)=" + m.headMap(70) + " tailMap(70)=" + m.tailMap(70));
    }

    static void rangeErrors() {
        final TreeMap<Integer, String> m = decades();
        final NavigableMap<Integer, String> sub = m.subMap(20, true, 80, false);
        final NavigableMap<Integer, String> desc = m.descendingMap().subMap(80, false, 20, true);
        final NavigableMap<Integer, String> open = m.subMap(20, false, 80, false);
        Object[][] cases = {
                { "subMap(80,20)", new Action() { public Object run() { return m.subMap(80, 20); } } },
                { "subMap(50,false,40,false)", new Action() { public Object run() { return m.subMap(50, false, 40, false); } } },
                { "descendingMap.subMap(20,80)", new Action() { public Object run() { return m.descendingMap().subMap(20, 80); } } },
                { "sub.put(80)", new Action() { public Object run() { return sub.put(80, "x"); } } },
                { "sub.put(10)", new Action() { public Object run() { return sub.put(10, "x"); } } },
                { "sub.put(20)", new Action() { public Object run() { return sub.put(20, "twenty"); } } },
                { "sub.put(79)", new Action() { public Object run() { return sub.put(79, "x"); } } },
                { "sub.subMap(10,50)", new Action() { public Object run() { return sub.subMap(10, 50); } } },
                { "sub.subMap(30,90)", new Action() { public Object run() { return sub.subMap(30, 90); } } },
                { "sub.subMap(30,true,80,true)", new Action() { public Object run() { return sub.subMap(30, true, 80, true); } } },
                { "sub.subMap(30,true,80,false)", new Action() { public Object run() { return sub.subMap(30, true, 80, false); } } },
                { "sub.subMap(60,40)", new Action() { public Object run() { return sub.subMap(60, 40); } } },
                { "sub.headMap(80,true)", new Action() { public Object run() { return sub.headMap(80, true); } } },
                { "sub.headMap(80,false)", new Action() { public Object run() { return sub.headMap(80, false); } } },
                { "sub.headMap(90)", new Action() { public Object run() { return sub.headMap(90); } } },
                { "sub.headMap(10)", new Action() { public Object run() { return sub.headMap(10); } } },
                { "sub.tailMap(10)", new Action() { public Object run() { return sub.tailMap(10); } } },
                { "sub.tailMap(80,false)", new Action() { public Object run() { return sub.tailMap(80, false); } } },
                { "sub.tailMap(80,true)", new Action() { public Object run() { return sub.tailMap(80, true); } } },
                { "open.tailMap(20,false)", new Action() { public Object run() { return open.tailMap(20, false); } } },
                { "open.tailMap(20,true)", new Action() { public Object run() { return open.tailMap(20, true); } } },
                { "desc=" + desc, new Action() { public Object run() { return desc.headMap(40); } } },
                { "desc.headMap(10)", new Action() { public Object run() { return desc.headMap(10); } } },
                { "desc.tailMap(80,true)", new Action() { public Object run() { return desc.tailMap(80, true); } } },
                { "desc.tailMap(80,false)", new Action() { public Object run() { return desc.tailMap(80, false); } } },
                { "desc.subMap(30,60)", new Action() { public Object run() { return desc.subMap(30, 60); } } },
                { "desc.subMap(60,30)", new Action() { public Object run() { return desc.subMap(60, 30); } } },
                { "desc.put(90)", new Action() { public Object run() { return desc.put(90, "x"); } } },
                { "empty view firstKey", new Action() { public Object run() { return m.subMap(55, 58).firstKey(); } } },
                { "empty view lastKey", new Action() { public Object run() { return m.descendingMap().subMap(58, 55).lastKey(); } } },
                { "get(null)", new Action() { public Object run() { return m.get(null); } } },
                { "ceilingKey(null)", new Action() { public Object run() { return m.ceilingKey(null); } } },
                { "empty ceilingKey(null)", new Action() { public Object run() { return new TreeMap<Integer, String>().ceilingKey(null); } } },
                { "empty descending floorEntry(null)", new Action() { public Object run() { return new TreeMap<Integer, String>().descendingMap().floorEntry(null); } } },
                { "headMap(null)", new Action() { public Object run() { return m.headMap(null); } } },
                { "sub.get(null)", new Action() { public Object run() { return sub.get(null); } } },
                { "put(null)", new Action() { public Object run() { return m.put(null, "x"); } } },
                { "empty put(null)", new Action() { public Object run() { return new TreeMap<Integer, String>().put(null, "x"); } } },
                { "raw get(\"x\")", new Action() { @SuppressWarnings({ "unchecked", "rawtypes" }) public Object run() { return ((Map) m).get("x"); } } },
                { "raw tailMap(\"x\")", new Action() { @SuppressWarnings({ "unchecked", "rawtypes" }) public Object run() { return ((NavigableMap) m).tailMap("x", true); } } },
                { "raw put(Object) into empty", new Action() { @SuppressWarnings({ "unchecked", "rawtypes" }) public Object run() { return ((Map) new TreeMap()).put(new Object(), "x"); } } },
                { "sub.remove(90)", new Action() { public Object run() { return sub.remove(90) + " " + m.containsKey(90); } } },
                { "sub.containsKey(90)", new Action() { public Object run() { return sub.containsKey(90); } } },
        };
        for (Object[] c : cases) {
            attempt((String) c[0], (Action) c[1]);
        }
        System.out.println("after errors " + m);
    }

    /** Changes through the map show in the views and the other way round. */
    static void liveViews() {
        TreeMap<Integer, String> m = decades();
        NavigableMap<Integer, String> sub = m.subMap(30, true, 70, true);
        NavigableMap<Integer, String> desc = sub.descendingMap();
        NavigableSet<Integer> keys = desc.navigableKeySet();
        m.put(35, "new35");
        m.remove(40);
        sub.put(45, "new45");
        desc.put(65, "new65");
        System.out.println("live " + m + " / " + sub + " / " + desc + " / " + keys);
        System.out.println("keys.remove(50)=" + keys.remove(50) + " keys.remove(90)=" + keys.remove(90)
                + " keys.pollFirst=" + keys.pollFirst() + " keys.pollLast=" + keys.pollLast() + " -> " + m);
        System.out.println("desc.pollFirstEntry=" + desc.pollFirstEntry() + " desc.pollLastEntry=" + desc.pollLastEntry()
                + " sub.pollFirstEntry=" + sub.pollFirstEntry() + " -> " + m + " sub size " + sub.size());
        sub.clear();
        System.out.println("sub.clear -> " + m + " sub " + sub + " empty " + sub.isEmpty() + " pollFirst "
                + sub.pollFirstEntry());
        NavigableMap<Integer, String> tail = m.tailMap(80, true);
        tail.entrySet().remove(new java.util.AbstractMap.SimpleEntry<Integer, String>(90, "v90"));
        tail.entrySet().remove(new java.util.AbstractMap.SimpleEntry<Integer, String>(100, "other"));
        tail.entrySet().remove(new java.util.AbstractMap.SimpleEntry<Integer, String>(10, "v10"));
        tail.values().remove("v80");
        System.out.println("entry and value removal -> " + m + " tail " + tail + " contains 100 entry "
                + tail.entrySet().contains(new java.util.AbstractMap.SimpleEntry<Integer, String>(100, "v100"))
                + " contains 10 entry " + tail.entrySet().contains(new java.util.AbstractMap.SimpleEntry<Integer, String>(10, "v10")));
        NavigableSet<Integer> dks = m.descendingKeySet();
        System.out.println("descendingKeySet " + dks + " first " + dks.first() + " last " + dks.last() + " lower(20) "
                + dks.lower(20) + " higher(20) " + dks.higher(20) + " headSet(20) " + dks.headSet(20) + " tailSet(20,false) "
                + dks.tailSet(20, false) + " descendingSet " + dks.descendingSet());
        try {
            dks.add(5);
            System.out.println("keySet add accepted");
        } catch (UnsupportedOperationException e) {
            System.out.println("keySet add threw " + name(e));
        }
        System.out.println("equals " + m.headMap(60).equals(m.subMap(0, 60)) + " " + m.descendingMap().equals(m)
                + " hash " + (m.descendingMap().hashCode() == m.hashCode()));
    }

    static void entries() {
        TreeMap<Integer, String> m = decades();
        final Map.Entry<Integer, String>[] got = snapshots(m);
        for (int i = 0; i < got.length; i++) {
            final Map.Entry<Integer, String> e = got[i];
            attempt("snapshot " + i + " " + e + " setValue", new Action() {
                public Object run() {
                    return e.setValue("changed");
                }
            });
        }
        Map.Entry<Integer, String> live = m.entrySet().iterator().next();
        System.out.println("live entry setValue " + live.setValue("ten") + " -> " + m.get(10));
        Map.Entry<Integer, String> descLive = m.descendingMap().entrySet().iterator().next();
        System.out.println("descending live entry setValue " + descLive.setValue("hundred") + " -> " + m.get(100));
        Map.Entry<Integer, String> polled = m.pollFirstEntry();
        System.out.println("polled " + polled + " equals " + polled.equals(new java.util.AbstractMap.SimpleEntry<Integer, String>(10, "ten"))
                + " hash " + polled.hashCode() + " map " + m);
        System.out.println("empty " + new TreeMap<Integer, String>().firstEntry() + " " + new TreeMap<Integer, String>().pollLastEntry());
    }

    @SuppressWarnings("unchecked")
    static Map.Entry<Integer, String>[] snapshots(TreeMap<Integer, String> m) {
        NavigableMap<Integer, String> sub = m.subMap(20, true, 80, true);
        return new Map.Entry[] { m.firstEntry(), m.lastEntry(), m.ceilingEntry(33), m.floorEntry(33),
                m.higherEntry(50), m.lowerEntry(50), sub.firstEntry(), sub.descendingMap().firstEntry(),
                sub.ceilingEntry(55) };
    }

    /** Removes every key for which keep says no through it, and prints what it saw. */
    static String removeThrough(Iterator<?> it, int modulus) {
        StringBuilder seen = new StringBuilder();
        int i = 0;
        while (it.hasNext()) {
            Object o = it.next();
            seen.append(o instanceof Map.Entry ? ((Map.Entry<?, ?>) o).getKey() : o).append(' ');
            if (i++ % modulus == 0) {
                it.remove();
            }
        }
        return seen.toString().trim();
    }

    static void iteratorRemoval() {
        String[] labels = { "map keys", "map entries", "map values", "descendingMap keys", "descendingKeySet iterator",
                "keySet descendingIterator", "sub(20..80) keys", "sub(20..80] entries", "sub desc keys",
                "sub desc descendingIterator", "tail(50) values", "head(60] desc entries", "sub.sub(40..70) keys" };
        for (int which = 0; which < labels.length; which++) {
            for (int modulus = 1; modulus <= 3; modulus++) {
                TreeMap<Integer, String> m = decades();
                Iterator<?> it;
                switch (which) {
                case 0: it = m.keySet().iterator(); break;
                case 1: it = m.entrySet().iterator(); break;
                case 2: it = m.values().iterator(); break;
                case 3: it = m.descendingMap().keySet().iterator(); break;
                case 4: it = m.descendingKeySet().iterator(); break;
                case 5: it = m.navigableKeySet().descendingIterator(); break;
                case 6: it = m.subMap(20, 80).keySet().iterator(); break;
                case 7: it = m.subMap(20, false, 80, true).entrySet().iterator(); break;
                case 8: it = m.subMap(20, true, 80, false).descendingMap().keySet().iterator(); break;
                case 9: it = m.subMap(20, true, 80, false).navigableKeySet().descendingIterator(); break;
                case 10: it = m.tailMap(50).values().iterator(); break;
                case 11: it = m.headMap(60, true).descendingMap().entrySet().iterator(); break;
                default: it = m.subMap(20, true, 80, true).subMap(40, 70).keySet().iterator(); break;
                }
                String seen = removeThrough(it, modulus);
                System.out.println(labels[which] + " every " + modulus + ": saw " + seen + " left " + m.keySet());
            }
        }
        final Iterator<Integer> twice = decades().keySet().iterator();
        attempt("remove before next", new Action() {
            public Object run() {
                twice.remove();
                return "removed";
            }
        });
        attempt("remove twice", new Action() {
            public Object run() {
                twice.next();
                twice.remove();
                twice.remove();
                return "removed";
            }
        });
        final Iterator<Integer> ended = decades().headMap(20).keySet().iterator();
        attempt("next past the end", new Action() {
            public Object run() {
                ended.next();
                return ended.next();
            }
        });
    }

    /**
     * The entry a walk would go to next must stay the entry past the range after removing
     * a node with two children: in a tree of 1..63 built in order many inner nodes have
     * two children, and each bound puts the last in-range key on a different node. Each
     * walk removes either every key or only that last key.
     */
    static void removalAtTheBound() {
        StringBuilder out = new StringBuilder();
        int wrong = 0;
        for (int bound = 2; bound <= 62; bound++) {
            for (int mode = 0; mode < 8; mode++) {
                TreeMap<Integer, Integer> m = new TreeMap<Integer, Integer>();
                for (int k = 1; k <= 63; k++) {
                    m.put(k, k);
                }
                Iterator<Integer> it;
                int last;
                switch (mode % 4) {
                case 0: it = m.headMap(bound).keySet().iterator(); last = bound - 1; break;
                case 1: it = m.subMap(1, true, bound, true).keySet().iterator(); last = bound; break;
                case 2: it = m.tailMap(bound, true).descendingKeySet().iterator(); last = bound; break;
                default: it = m.descendingMap().headMap(bound, false).keySet().iterator(); last = bound + 1; break;
                }
                int seen = 0;
                while (it.hasNext()) {
                    int k = it.next();
                    boolean inside = mode % 4 < 2 ? k <= last : k >= last;
                    if (!inside) {
                        wrong++;
                    }
                    seen++;
                    if (mode < 4 || k == last) {
                        it.remove();
                    }
                }
                if (bound % 16 == 0) {
                    out.append(" bound ").append(bound).append(" mode ").append(mode).append(" saw ").append(seen)
                            .append(" left ").append(m.size());
                }
            }
        }
        System.out.println("removal at the bound: wrong keys " + wrong + out);
    }

    static void failFast() {
        final TreeMap<Integer, String> m = decades();
        String[] kinds = { "keySet", "descendingMap entrySet", "subMap values", "descendingKeySet of sub" };
        for (int i = 0; i < kinds.length; i++) {
            Iterator<?> it;
            switch (i) {
            case 0: it = m.keySet().iterator(); break;
            case 1: it = m.descendingMap().entrySet().iterator(); break;
            case 2: it = m.subMap(20, 90).values().iterator(); break;
            default: it = m.subMap(20, true, 90, false).descendingKeySet().iterator(); break;
            }
            it.next();
            m.put(55 + i, "x");
            try {
                it.next();
                System.out.println(kinds[i] + ": no exception");
            } catch (ConcurrentModificationException e) {
                System.out.println(kinds[i] + ": " + name(e));
            }
            try {
                it.remove();
                System.out.println(kinds[i] + " remove: no exception");
            } catch (ConcurrentModificationException e) {
                System.out.println(kinds[i] + " remove: " + name(e));
            }
        }
        Iterator<Integer> it = m.keySet().iterator();
        it.next();
        m.put(10, "same key, new value");
        System.out.println("value change keeps the walk: " + it.next());
    }

    static void sets() {
        TreeSet<String> s = new TreeSet<String>();
        Collections.addAll(s, "delta", "alpha", "echo", "charlie", "bravo", "golf", "foxtrot");
        System.out.println("set " + s + " lower(c)=" + s.lower("c") + " floor(charlie)=" + s.floor("charlie")
                + " ceiling(c)=" + s.ceiling("c") + " higher(golf)=" + s.higher("golf") + " first=" + s.first() + " last="
                + s.last());
        NavigableSet<String> desc = s.descendingSet();
        System.out.println("descendingSet " + desc + " first " + desc.first() + " lower(charlie)=" + desc.lower("charlie")
                + " ceiling(c)=" + desc.ceiling("c") + " descendingSet " + desc.descendingSet() + " comparator sign "
                + Integer.signum(desc.comparator().compare("a", "b")));
        NavigableSet<String> sub = s.subSet("b", true, "f", false);
        System.out.println("subSet[b,f) " + sub + " headSet(d,true) " + sub.headSet("delta", true) + " tailSet(d,false) "
                + sub.tailSet("delta", false) + " descendingSet " + sub.descendingSet() + " subSet(b,e) " + s.subSet("b", "e")
                + " headSet(d) " + s.headSet("d") + " tailSet(d) " + s.tailSet("d"));
        System.out.println("sub add charlie2 " + sub.add("charlie2") + " add charlie " + sub.add("charlie") + " -> " + s);
        try {
            sub.add("zulu");
        } catch (IllegalArgumentException e) {
            System.out.println("sub add zulu threw " + name(e) + ": " + e.getMessage());
        }
        try {
            desc.subSet("a", "z");
        } catch (IllegalArgumentException e) {
            System.out.println("desc subSet(a,z) threw " + name(e) + ": " + e.getMessage());
        }
        System.out.println("sub pollFirst " + sub.pollFirst() + " pollLast " + sub.pollLast() + " desc pollFirst "
                + desc.pollFirst() + " -> " + s + " sub " + sub);
        Iterator<String> it = desc.iterator();
        it.next();
        it.next();
        it.remove();
        System.out.println("desc iterator remove -> " + s);
        for (Iterator<String> d = sub.descendingIterator(); d.hasNext();) {
            if (d.next().startsWith("c")) {
                d.remove();
            }
        }
        System.out.println("sub descendingIterator remove c* -> " + s + " sub " + sub + " size " + sub.size());
        @SuppressWarnings("unchecked")
        TreeSet<String> copy = (TreeSet<String>) ((TreeSet<String>) desc).clone();
        copy.add("aardvark");
        System.out.println("clone of descending view " + copy + " comparator sign "
                + Integer.signum(copy.comparator().compare("a", "b")) + " original " + s);
        @SuppressWarnings("unchecked")
        TreeSet<String> subCopy = (TreeSet<String>) ((TreeSet<String>) sub).clone();
        subCopy.add("zulu");
        System.out.println("clone of sub view " + subCopy + " equals " + subCopy.equals(sub) + " original " + s);
        SortedSet<String> bySorted = new TreeSet<String>((SortedSet<String>) desc);
        bySorted.add("hotel");
        System.out.println("TreeSet(SortedSet) keeps the order " + bySorted);
        TreeSet<String> all = new TreeSet<String>(s);
        all.addAll(desc);
        System.out.println("TreeSet(Collection) " + all + " equals " + all.equals(s) + " hash " + (all.hashCode() == s.hashCode()));
        TreeSet<Integer> empty = new TreeSet<Integer>();
        System.out.println("empty pollFirst " + empty.pollFirst() + " pollLast " + empty.pollLast() + " lower(1) "
                + empty.lower(1) + " descending " + empty.descendingSet() + " " + empty.headSet(5, true));
        try {
            empty.first();
        } catch (RuntimeException e) {
            System.out.println("empty first threw " + name(e));
        }
        try {
            empty.descendingSet().last();
        } catch (RuntimeException e) {
            System.out.println("empty descending last threw " + name(e));
        }
    }

    /** A map under a reversed comparator, and one whose comparator takes null. */
    static void comparators() {
        TreeMap<Integer, String> rev = new TreeMap<Integer, String>(Collections.<Integer>reverseOrder());
        for (int k = 1; k <= 9; k++) {
            rev.put(k * 10, "r" + k);
        }
        describe("reverse-ordered", rev);
        describe("reverse-ordered headMap(50,true)", rev.headMap(50, true));
        describe("reverse-ordered descendingMap", rev.descendingMap());
        Comparator<Integer> nullsFirst = new Comparator<Integer>() {
            public int compare(Integer a, Integer b) {
                if (a == null || b == null) {
                    return a == null ? (b == null ? 0 : -1) : 1;
                }
                return a.compareTo(b);
            }
        };
        TreeMap<Integer, String> nulls = new TreeMap<Integer, String>(nullsFirst);
        nulls.put(5, "five");
        nulls.put(null, "null");
        nulls.put(1, "one");
        System.out.println("null key " + nulls + " get(null)=" + nulls.get(null) + " higherKey(null)=" + nulls.higherKey(null)
                + " headMap(1) " + nulls.headMap(1) + " tail(null,false) " + nulls.tailMap(null, false));
    }

    /** Seeded runs of navigation on random views of a changing map against the same on a plain list. */
    static void randomViews() {
        Random r = new Random(42);
        TreeMap<Integer, Integer> m = new TreeMap<Integer, Integer>();
        long checksum = 0;
        List<String> log = new ArrayList<String>();
        for (int step = 0; step < 3000; step++) {
            int a = r.nextInt(200);
            int b = a + r.nextInt(60);
            NavigableMap<Integer, Integer> v;
            switch (r.nextInt(5)) {
            case 0: v = m.subMap(a, r.nextBoolean(), b, r.nextBoolean()); break;
            case 1: v = m.headMap(b, r.nextBoolean()); break;
            case 2: v = m.tailMap(a, r.nextBoolean()); break;
            case 3: v = m.descendingMap().subMap(b, r.nextBoolean(), a, r.nextBoolean()); break;
            default: v = m.subMap(a, true, b + 40, true).descendingMap().headMap(b, r.nextBoolean()); break;
            }
            int k = r.nextInt(260);
            try {
                switch (r.nextInt(8)) {
                case 0: v.put(k, step); break;
                case 1: m.put(k, step); break;
                case 2: checksum += String.valueOf(v.remove(k)).hashCode(); break;
                case 3: checksum += String.valueOf(v.lowerKey(k)).hashCode() * 3 + String.valueOf(v.ceilingEntry(k)).hashCode(); break;
                case 4: checksum += String.valueOf(v.floorKey(k)).hashCode() * 5 + String.valueOf(v.higherEntry(k)).hashCode(); break;
                case 5: checksum += v.size() * 7 + String.valueOf(v.pollFirstEntry()).hashCode(); break;
                case 6: checksum += removeThrough(v.keySet().iterator(), 3).hashCode(); break;
                default: checksum += v.toString().hashCode() + String.valueOf(v.lastEntry()).hashCode(); break;
                }
            } catch (IllegalArgumentException e) {
                checksum += 11;
            } catch (java.util.NoSuchElementException e) {
                checksum += 13;
            }
            if (step % 500 == 499) {
                log.add("step " + step + " size " + m.size() + " checksum " + checksum);
            }
        }
        System.out.println("random views " + log + " final " + m.headMap(40));
    }

    public static void main(String[] args) {
        views();
        rangeErrors();
        liveViews();
        entries();
        iteratorRemoval();
        removalAtTheBound();
        failFast();
        sets();
        comparators();
        randomViews();
    }
}
