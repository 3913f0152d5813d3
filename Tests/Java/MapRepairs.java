import java.util.*;

// Two repaired behaviours. A sub-map's iterator stops at the sub-map's upper bound after
// it removed an entry whose node has two children (the removal moves the next entry's
// contents into that node). HashMap.clone copies without calling an overriding put.
public class MapRepairs {
    static void subMapRemoval(int size, int from, int to, int removeEvery) {
        TreeMap<Integer, String> map = new TreeMap<Integer, String>();
        for (int i = 0; i < size; i++) {
            map.put(i, "v" + i);
        }
        SortedMap<Integer, String> sub = map.subMap(from, to);
        StringBuilder seen = new StringBuilder();
        int n = 0;
        for (Iterator<Integer> it = sub.keySet().iterator(); it.hasNext();) {
            Integer k = it.next();
            seen.append(k).append(' ');
            if (n++ % removeEvery == 0) {
                it.remove();
            }
        }
        System.out.println("subMap(" + from + "," + to + ") of " + size + " removing every " + removeEvery + ": "
                + seen + "| left " + sub.keySet() + " | map " + map.size() + " " + map.firstKey() + ".."
                + map.lastKey());
    }

    static void headAndTail() {
        TreeMap<String, Integer> map = new TreeMap<String, Integer>();
        for (char c = 'a'; c <= 'o'; c++) {
            map.put(String.valueOf(c), (int) c);
        }
        for (Iterator<Map.Entry<String, Integer>> it = map.headMap("h").entrySet().iterator(); it.hasNext();) {
            Map.Entry<String, Integer> e = it.next();
            it.remove();
            System.out.print(e.getKey());
        }
        System.out.println(" -> " + map.keySet());
        for (Iterator<String> it = map.tailMap("j").keySet().iterator(); it.hasNext();) {
            String k = it.next();
            if (!k.equals("l")) {
                it.remove();
            }
        }
        System.out.println(map);
    }

    /** Counts the puts made on it: a clone must not make any. */
    static class CountingMap<K, V> extends HashMap<K, V> {
        int puts;

        public V put(K key, V value) {
            puts++;
            return super.put(key, value);
        }
    }

    static class RefusingMap<K, V> extends HashMap<K, V> {
        boolean sealed;

        public V put(K key, V value) {
            if (sealed) {
                throw new IllegalStateException("sealed");
            }
            return super.put(key, value);
        }
    }

    public static void main(String[] args) {
        int[][] cases = {{16, 2, 9, 1}, {16, 2, 9, 2}, {31, 5, 20, 3}, {31, 0, 30, 1}, {64, 10, 40, 1}, {64, 10, 11, 1},
            {64, 20, 60, 2}, {7, 3, 4, 1}, {100, 1, 99, 5}};
        for (int[] c : cases) {
            subMapRemoval(c[0], c[1], c[2], c[3]);
        }
        headAndTail();

        CountingMap<String, Integer> counting = new CountingMap<String, Integer>();
        for (int i = 0; i < 20; i++) {
            counting.put("k" + i, i);
        }
        counting.puts = 0;
        @SuppressWarnings("unchecked")
        CountingMap<String, Integer> copy = (CountingMap<String, Integer>) counting.clone();
        System.out.println("puts during clone: " + counting.puts + " " + copy.puts + ", equal: " + copy.equals(counting)
                + ", size " + copy.size());
        copy.put("extra", 1);
        System.out.println("original unchanged: " + !counting.containsKey("extra") + " " + counting.size());

        RefusingMap<Integer, Integer> refusing = new RefusingMap<Integer, Integer>();
        for (int i = 0; i < 50; i++) {
            refusing.put(i, i * i);
        }
        refusing.sealed = true;
        @SuppressWarnings("unchecked")
        Map<Integer, Integer> sealedCopy = (Map<Integer, Integer>) refusing.clone();
        System.out.println("sealed clone: " + sealedCopy.size() + " " + sealedCopy.get(7) + " " + sealedCopy.get(49));

        LinkedHashMap<String, Integer> linked = new LinkedHashMap<String, Integer>();
        for (String s : new String[] {"z", "y", "x", "w"}) {
            linked.put(s, s.length());
        }
        System.out.println("linked clone: " + linked.clone());
    }
}
