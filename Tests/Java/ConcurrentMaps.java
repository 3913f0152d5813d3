import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.NavigableMap;
import java.util.NavigableSet;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ConcurrentMap;
import java.util.concurrent.ConcurrentNavigableMap;
import java.util.concurrent.ConcurrentSkipListMap;
import java.util.concurrent.ConcurrentSkipListSet;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.CopyOnWriteArraySet;
import java.util.concurrent.CountDownLatch;

/**
 * Concurrent maps, sets and lists: eight threads hammer each map with their own keys,
 * shared counters changed by compare-and-replace, putIfAbsent races and removals, and the
 * final contents must be exact. Then the single-thread contracts: nulls refused, the
 * atomic operations' results, weakly consistent iteration while the map changes, the
 * sorted map's navigation and views, and the copy-on-write list's snapshots.
 */
public class ConcurrentMaps {
    static final int THREADS = 8;
    static final int PER_THREAD = 800;
    static final int COUNTERS = 16;

    static void hammer(final String label, final ConcurrentMap<String, Integer> map) throws Exception {
        final CountDownLatch start = new CountDownLatch(1);
        final int[] firstWins = new int[THREADS];
        Thread[] threads = new Thread[THREADS];
        for (int t = 0; t < THREADS; t++) {
            final int id = t;
            threads[t] = new Thread() {
                public void run() {
                    try {
                        start.await();
                    } catch (InterruptedException e) {
                        return;
                    }
                    for (int i = 0; i < PER_THREAD; i++) {
                        map.put("t" + id + "-" + i, i);
                        String counter = "c" + (i % COUNTERS);
                        for (;;) {
                            Integer old = map.putIfAbsent(counter, 1);
                            if (old == null || map.replace(counter, old, old + 1)) {
                                break;
                            }
                        }
                        if (map.putIfAbsent("once" + (i % 100), id) == null) {
                            firstWins[id]++;
                        }
                        if (i % 3 == 0) {
                            map.remove("t" + id + "-" + i);
                        }
                        if (i % 5 == 0) {
                            // A value that is not there: nothing is removed.
                            map.remove("t" + id + "-" + (i + 1), -1);
                        }
                    }
                }
            };
            threads[t].start();
        }
        start.countDown();
        for (Thread t : threads) {
            t.join();
        }
        int own = 0;
        long ownSum = 0;
        long counterSum = 0;
        int once = 0;
        for (Map.Entry<String, Integer> e : map.entrySet()) {
            String k = e.getKey();
            if (k.startsWith("t")) {
                own++;
                ownSum += e.getValue();
                int i = Integer.parseInt(k.substring(k.indexOf('-') + 1));
                if (i % 3 == 0 || e.getValue() != i) {
                    System.out.println(label + ": wrong entry " + k + "=" + e.getValue());
                }
            } else if (k.startsWith("c")) {
                counterSum += e.getValue();
                if (e.getValue() != THREADS * PER_THREAD / COUNTERS) {
                    System.out.println(label + ": counter " + k + " is " + e.getValue());
                }
            } else {
                once++;
            }
        }
        int wins = 0;
        for (int w : firstWins) {
            wins += w;
        }
        System.out.println(label + ": size " + map.size() + " own " + own + " sum " + ownSum
                + " counters " + counterSum + " once " + once + " first wins " + wins);
    }

    static void nulls(String label, ConcurrentMap<String, Integer> map) {
        Object[][] cases = {
            { "put null key", 0 }, { "put null value", 1 }, { "get null", 2 }, { "putIfAbsent null value", 3 },
            { "replace null", 4 }, { "containsValue null", 5 }, { "remove null key", 6 },
        };
        for (Object[] c : cases) {
            try {
                switch ((Integer) c[1]) {
                case 0: map.put(null, 1); break;
                case 1: map.put("k", null); break;
                case 2: map.get(null); break;
                case 3: map.putIfAbsent("k", null); break;
                case 4: map.replace("k", 1, null); break;
                case 5: map.containsValue(null); break;
                default: map.remove(null); break;
                }
                System.out.println(label + " " + c[0] + ": accepted");
            } catch (NullPointerException e) {
                System.out.println(label + " " + c[0] + ": NullPointerException");
            }
        }
    }

    static void atomicOps(String label, ConcurrentMap<String, Integer> map) {
        List<Object> r = new ArrayList<Object>();
        r.add(map.putIfAbsent("a", 1));
        r.add(map.putIfAbsent("a", 2));
        r.add(map.replace("a", 5, 6));
        r.add(map.replace("a", 1, 7));
        r.add(map.replace("b", 3));
        r.add(map.replace("a", 8));
        r.add(map.remove("a", 7));
        r.add(map.remove("a", 8));
        r.add(map.containsKey("a"));
        System.out.println(label + " atomic: " + r + " empty " + map.isEmpty());
    }

    /** Removing and adding while iterating: never a ConcurrentModificationException. */
    static void weakIteration(String label, ConcurrentMap<String, Integer> map) {
        for (int i = 0; i < 200; i++) {
            map.put("k" + i, i);
        }
        java.util.Set<String> seen = new java.util.HashSet<String>();
        boolean twice = false;
        for (Iterator<String> it = map.keySet().iterator(); it.hasNext();) {
            String k = it.next();
            twice |= !seen.add(k);
            if (k.startsWith("k")) {
                int i = Integer.parseInt(k.substring(1));
                it.remove();
                map.remove("k" + (i ^ 1));
                map.put("n" + i, i);
            }
        }
        int old = 0;
        for (String k : map.keySet()) {
            if (k.startsWith("k")) {
                old++;
            }
        }
        System.out.println(label + " weak iteration: a key seen twice " + twice + ", old keys left " + old);
        for (Map.Entry<String, Integer> e : map.entrySet()) {
            try {
                e.setValue(e.getValue() + 1000);
            } catch (UnsupportedOperationException snapshotEntry) {
                map.put(e.getKey(), e.getValue() + 1000);
            }
        }
        int over = 0;
        for (Integer v : map.values()) {
            if (v >= 1000) {
                over++;
            }
        }
        System.out.println(label + " every value changed: " + (over == map.size()));
        map.clear();
    }

    static void skipList() {
        ConcurrentSkipListMap<Integer, String> m = new ConcurrentSkipListMap<Integer, String>();
        for (int i = 10; i >= 0; i -= 2) {
            m.put(i, "v" + i);
        }
        System.out.println("skip list " + m);
        System.out.println("first " + m.firstKey() + " last " + m.lastKey() + " lower(5) " + m.lowerKey(5)
                + " floor(6) " + m.floorKey(6) + " ceiling(7) " + m.ceilingKey(7) + " higher(10) " + m.higherKey(10));
        System.out.println("head(4) " + m.headMap(4) + " tail(6,false) " + m.tailMap(6, false)
                + " sub(2,8) " + m.subMap(2, 8) + " descending " + m.descendingMap());
        ConcurrentNavigableMap<Integer, String> sub = m.subMap(2, true, 8, true);
        sub.put(5, "five");
        try {
            sub.put(9, "out");
            System.out.println("sub put 9: accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("sub put 9: IllegalArgumentException");
        }
        System.out.println("after sub put " + m + " sub size " + sub.size());
        Map.Entry<Integer, String> e = m.pollFirstEntry();
        try {
            e.setValue("x");
            System.out.println("entry setValue: accepted");
        } catch (UnsupportedOperationException x) {
            System.out.println("polled " + e.getKey() + "=" + e.getValue() + ", setValue refused");
        }
        NavigableSet<Integer> keys = m.descendingKeySet();
        System.out.println("descending keys " + keys + " first " + keys.first());
        for (Iterator<Integer> it = m.keySet().iterator(); it.hasNext();) {
            int k = it.next();
            m.put(k - 100, "earlier");
            if (k % 4 == 0) {
                it.remove();
            }
        }
        System.out.println("after iteration " + m.keySet());
        ConcurrentSkipListSet<String> s = new ConcurrentSkipListSet<String>(Collections.reverseOrder());
        s.addAll(Arrays.asList("pear", "apple", "fig", "apple", "kiwi"));
        System.out.println("set " + s + " add again " + s.add("fig") + " headSet(fig) " + s.headSet("fig")
                + " pollFirst " + s.pollFirst() + " descending " + s.descendingSet());
        NavigableMap<Integer, String> copy = new TreeMap<Integer, String>(m.clone());
        System.out.println("clone equal " + copy.equals(m));
    }

    static void copyOnWrite() throws Exception {
        final CopyOnWriteArrayList<Integer> list = new CopyOnWriteArrayList<Integer>(new Integer[] { 1, 2, 3 });
        Iterator<Integer> snapshot = list.iterator();
        list.add(4);
        list.remove(Integer.valueOf(1));
        StringBuilder sb = new StringBuilder();
        while (snapshot.hasNext()) {
            sb.append(snapshot.next());
        }
        System.out.println("snapshot " + sb + " now " + list);
        try {
            list.iterator().remove();
            System.out.println("iterator remove: accepted");
        } catch (UnsupportedOperationException e) {
            System.out.println("iterator remove: UnsupportedOperationException");
        } catch (IllegalStateException e) {
            System.out.println("iterator remove: IllegalStateException");
        }
        System.out.println("addIfAbsent 2: " + list.addIfAbsent(2) + ", 9: " + list.addIfAbsent(9)
                + " addAllAbsent " + list.addAllAbsent(Arrays.asList(9, 10, 10, 11)) + " -> " + list
                + " indexOf(9, 1) " + list.indexOf(9, 1) + " lastIndexOf " + list.lastIndexOf(10));
        Thread[] threads = new Thread[THREADS];
        final CopyOnWriteArraySet<Integer> set = new CopyOnWriteArraySet<Integer>();
        for (int t = 0; t < THREADS; t++) {
            final int id = t;
            threads[t] = new Thread() {
                public void run() {
                    for (int i = 0; i < 200; i++) {
                        list.add(id * 1000 + i);
                        set.add(i);
                    }
                }
            };
            threads[t].start();
        }
        for (Thread t : threads) {
            t.join();
        }
        long sum = 0;
        for (int v : list) {
            sum += v;
        }
        System.out.println("list size " + list.size() + " sum " + sum + " set size " + set.size());
        try {
            list.get(list.size());
        } catch (IndexOutOfBoundsException e) {
            System.out.println("get past end: IndexOutOfBoundsException");
        }
    }

    public static void main(String[] args) throws Exception {
        hammer("hash", new ConcurrentHashMap<String, Integer>());
        hammer("hash(1 segment)", new ConcurrentHashMap<String, Integer>(4, 0.75f, 1));
        hammer("skip list", new ConcurrentSkipListMap<String, Integer>());
        nulls("hash", new ConcurrentHashMap<String, Integer>());
        nulls("skip list", new ConcurrentSkipListMap<String, Integer>());
        atomicOps("hash", new ConcurrentHashMap<String, Integer>());
        atomicOps("skip list", new ConcurrentSkipListMap<String, Integer>());
        weakIteration("hash", new ConcurrentHashMap<String, Integer>());
        weakIteration("skip list", new ConcurrentSkipListMap<String, Integer>());
        skipList();
        copyOnWrite();
        try {
            new ConcurrentHashMap<String, String>(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("negative capacity: IllegalArgumentException");
        }
    }
}
