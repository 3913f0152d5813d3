import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Collections;
import java.util.Comparator;
import java.util.Deque;
import java.util.HashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.LinkedList;
import java.util.List;
import java.util.ListIterator;
import java.util.Map;
import java.util.PriorityQueue;
import java.util.Queue;
import java.util.Set;
import java.util.SortedMap;
import java.util.SortedSet;
import java.util.TreeMap;
import java.util.TreeSet;

/**
 * The type-checked and synchronized sorted views of Collections, sets made from maps, the
 * last-in first-out view of a deque, the Deque operations on both deques (the same table
 * of operations on each), and PriorityQueue.
 */
public class WrappersQueuesTest {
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
            // The library's own messages are compared; the VM's (class casts, indexes) are its own.
            boolean own = e instanceof ClassCastException || e instanceof IllegalArgumentException
                    || e instanceof IllegalStateException;
            System.out.println(label + " threw " + name(e) + (own ? ": " + e.getMessage() : ""));
        }
    }

    @SuppressWarnings({ "unchecked", "rawtypes" })
    static void checked() {
        final List<String> backing = new ArrayList<String>(Arrays.asList("b", "a"));
        final List<String> list = Collections.checkedList(backing, String.class);
        final List raw = list;
        attempt("list add Integer", new Action() { public Object run() { return raw.add(1); } });
        attempt("list add null", new Action() { public Object run() { return raw.add(null); } });
        attempt("list add(0, Integer)", new Action() { public Object run() { raw.add(0, 2); return "added"; } });
        attempt("list set(0, Long)", new Action() { public Object run() { return raw.set(0, 3L); } });
        attempt("list addAll mixed", new Action() { public Object run() { return raw.addAll(Arrays.asList("c", 4, "d")); } });
        attempt("list addAll(1, mixed)", new Action() { public Object run() { return raw.addAll(1, Arrays.asList("c", 'x')); } });
        attempt("list addAll strings", new Action() { public Object run() { return raw.addAll(Arrays.asList("c", "d")); } });
        attempt("listIterator add Integer", new Action() { public Object run() { ListIterator it = raw.listIterator(); it.next(); it.add(5); return "added"; } });
        attempt("listIterator set Double", new Action() { public Object run() { ListIterator it = raw.listIterator(); it.next(); it.set(1.5); return "set"; } });
        attempt("listIterator add and set strings", new Action() { public Object run() { ListIterator it = raw.listIterator(); it.next(); it.set("B"); it.add("ab"); return backing; } });
        attempt("subList add Integer", new Action() { public Object run() { return raw.subList(0, 2).add(6); } });
        System.out.println("checked list " + list + " equals backing " + list.equals(backing) + " hash "
                + (list.hashCode() == backing.hashCode()) + " random access " + (list instanceof java.util.RandomAccess)
                + " linked " + (Collections.checkedList(new LinkedList<String>(), String.class) instanceof java.util.RandomAccess));
        final Collection rawColl = Collections.checkedCollection(new ArrayList<Number>(), Number.class);
        attempt("collection add Integer, Double, String", new Action() { public Object run() { rawColl.add(1); rawColl.add(2.5); return rawColl.add("3"); } });
        final Set rawSet = Collections.checkedSet(new TreeSet<String>(), String.class);
        attempt("set add StringBuilder", new Action() { public Object run() { return rawSet.add(new StringBuilder("x")); } });
        final SortedSet<String> sortedSet = Collections.checkedSortedSet(new TreeSet<String>(Arrays.asList("m", "c", "x")), String.class);
        attempt("sortedSet headSet(n) add Character", new Action() { public Object run() { return ((Set) sortedSet.headSet("n")).add('d'); } });
        attempt("sortedSet tailSet(c) add d", new Action() { public Object run() { return sortedSet.tailSet("c").add("d") + " " + sortedSet + " first " + sortedSet.first() + " last " + sortedSet.last(); } });

        final Map<String, Integer> mapBacking = new TreeMap<String, Integer>();
        final Map<String, Integer> map = Collections.checkedMap(mapBacking, String.class, Integer.class);
        final Map rawMap = map;
        attempt("map put(1, 1)", new Action() { public Object run() { return rawMap.put(1, 1); } });
        attempt("map put(a, a)", new Action() { public Object run() { return rawMap.put("a", "a"); } });
        attempt("map put(a, 1)", new Action() { public Object run() { return rawMap.put("a", 1); } });
        attempt("map put(b, null)", new Action() { public Object run() { return rawMap.put("b", null); } });
        attempt("map putAll with one bad value", new Action() {
            public Object run() {
                Map other = new LinkedHashMap();
                other.put("c", 3);
                other.put("d", "four");
                rawMap.putAll(other);
                return map;
            }
        });
        attempt("map entry setValue string", new Action() { public Object run() { Map.Entry e = (Map.Entry) rawMap.entrySet().iterator().next(); return e.setValue("x"); } });
        attempt("map entry setValue 10", new Action() { public Object run() { Map.Entry e = (Map.Entry) rawMap.entrySet().iterator().next(); return e.setValue(10) + " " + map; } });
        attempt("map entrySet add", new Action() { public Object run() { return rawMap.entrySet().add(new java.util.AbstractMap.SimpleEntry("z", 1)); } });
        System.out.println("checked map " + map + " equals " + map.equals(mapBacking) + " keySet " + map.keySet() + " values "
                + map.values() + " containsKey a " + map.containsKey("a"));
        final SortedMap<String, Integer> sortedMap = Collections.checkedSortedMap(new TreeMap<String, Integer>(), String.class, Integer.class);
        sortedMap.put("k", 1);
        sortedMap.put("q", 2);
        attempt("sortedMap headMap(p) put(a, 1.0)", new Action() { public Object run() { return ((Map) sortedMap.headMap("p")).put("a", 1.0); } });
        attempt("sortedMap tailMap(l) put(m, 3)", new Action() { public Object run() { return sortedMap.tailMap("l").put("m", 3) + " " + sortedMap + " " + sortedMap.firstKey() + sortedMap.lastKey(); } });
    }

    static void synchronizedSorted() {
        SortedSet<Integer> set = Collections.synchronizedSortedSet(new TreeSet<Integer>(Arrays.asList(5, 1, 9, 3)));
        SortedSet<Integer> head = set.headSet(6);
        head.add(2);
        synchronized (set) {
            StringBuilder b = new StringBuilder();
            for (Integer i : set) {
                b.append(i).append(' ');
            }
            System.out.println("synchronized set walk " + b + "first " + set.first() + " last " + set.last() + " sub "
                    + set.subSet(2, 9) + " tail " + set.tailSet(5) + " comparator " + set.comparator());
        }
        SortedMap<String, Integer> map = Collections.synchronizedSortedMap(new TreeMap<String, Integer>(Collections.<String>reverseOrder()));
        map.put("a", 1);
        map.put("c", 3);
        map.put("b", 2);
        SortedMap<String, Integer> tail = map.tailMap("b");
        tail.put("a0", 0);
        System.out.println("synchronized map " + map + " first " + map.firstKey() + " last " + map.lastKey() + " head(b) "
                + map.headMap("b") + " sub(c,a) " + map.subMap("c", "a") + " tail " + tail + " keySet " + map.keySet()
                + " comparator sign " + map.comparator().compare("a", "b"));
    }

    static void setsFromMaps() {
        Set<String> linked = Collections.newSetFromMap(new LinkedHashMap<String, Boolean>());
        Set<String> sorted = Collections.newSetFromMap(new TreeMap<String, Boolean>());
        for (String s : new String[] { "pear", "apple", "fig", "apple", "kiwi" }) {
            System.out.print(linked.add(s) + "/" + sorted.add(s) + " ");
        }
        System.out.println();
        System.out.println("linked " + linked + " sorted " + sorted + " remove fig " + linked.remove("fig") + sorted.remove("fig")
                + " again " + linked.remove("fig") + " contains kiwi " + linked.contains("kiwi") + " equals " + linked.equals(sorted)
                + " hash " + (linked.hashCode() == sorted.hashCode()) + " size " + linked.size());
        linked.retainAll(Arrays.asList("kiwi", "pear", "plum"));
        sorted.removeAll(Arrays.asList("kiwi"));
        System.out.println("retainAll " + linked + " removeAll " + sorted + " toArray " + Arrays.toString(linked.toArray())
                + " " + Arrays.toString(sorted.toArray(new String[0])));
        attempt("newSetFromMap of a filled map", new Action() {
            public Object run() {
                Map<String, Boolean> m = new HashMap<String, Boolean>();
                m.put("x", true);
                return Collections.newSetFromMap(m);
            }
        });
    }

    static String dequeRun(Deque<Integer> d) {
        StringBuilder b = new StringBuilder();
        d.addFirst(1);
        d.addLast(2);
        b.append(d.offerFirst(0)).append(d.offerLast(3)).append(d.offer(4)).append(d.add(2)).append(' ');
        d.push(-1);
        b.append(d).append(" peek ").append(d.peek()).append(d.peekFirst()).append(d.peekLast());
        b.append(" element ").append(d.element()).append(" getFirst ").append(d.getFirst()).append(" getLast ").append(d.getLast());
        b.append(" pop ").append(d.pop()).append(" remove ").append(d.remove()).append(" poll ").append(d.poll());
        b.append(" -> ").append(d);
        d.addLast(1);
        d.addLast(3);
        b.append(" removeFirstOccurrence(3) ").append(d.removeFirstOccurrence(3)).append(' ').append(d);
        b.append(" removeLastOccurrence(2) ").append(d.removeLastOccurrence(2)).append(' ').append(d);
        b.append(" removeLastOccurrence(9) ").append(d.removeLastOccurrence(9));
        b.append(" removeFirstOccurrence(null) ").append(d.removeFirstOccurrence(null));
        b.append(" remove(1) ").append(d.remove((Object) 1)).append(' ').append(d);
        d.addLast(5);
        d.addLast(6);
        b.append(" contains 4 ").append(d.contains(4)).append(" size ").append(d.size());
        for (Iterator<Integer> it = d.descendingIterator(); it.hasNext();) {
            int x = it.next();
            b.append(" <").append(x);
            if (x == 4) {
                it.remove();
            }
        }
        b.append(" -> ").append(d).append(" removeLast ").append(d.removeLast()).append(" pollLast ").append(d.pollLast());
        b.append(" removeFirst ").append(d.removeFirst()).append(" pollFirst ").append(d.pollFirst()).append(" pollLast ")
                .append(d.pollLast()).append(" peekFirst ").append(d.peekFirst()).append(" peekLast ").append(d.peekLast());
        return b.toString();
    }

    static void deques() {
        System.out.println("ArrayDeque: " + dequeRun(new ArrayDeque<Integer>(2)));
        System.out.println("LinkedList: " + dequeRun(new LinkedList<Integer>()));
        for (final Deque<Integer> d : new Deque[] { new ArrayDeque<Integer>(), new LinkedList<Integer>() }) {
            String kind = d instanceof ArrayDeque ? "ArrayDeque" : "LinkedList";
            attempt(kind + " removeFirst empty", new Action() { public Object run() { return d.removeFirst(); } });
            attempt(kind + " getLast empty", new Action() { public Object run() { return d.getLast(); } });
            attempt(kind + " pop empty", new Action() { public Object run() { return d.pop(); } });
            attempt(kind + " element empty", new Action() { public Object run() { return d.element(); } });
            attempt(kind + " descendingIterator next empty", new Action() { public Object run() { return d.descendingIterator().next(); } });
            attempt(kind + " descendingIterator remove first", new Action() { public Object run() { d.add(1); Iterator<Integer> it = d.descendingIterator(); it.remove(); return d; } });
            d.clear();
        }
        LinkedList<String> withNulls = new LinkedList<String>(Arrays.asList("a", null, "b", null));
        System.out.println("nulls " + withNulls.removeLastOccurrence(null) + " " + withNulls + " " + withNulls.removeFirstOccurrence(null)
                + " " + withNulls + " offerFirst null " + withNulls.offerFirst(null) + " " + withNulls + " peekFirst " + withNulls.peekFirst());
        Queue<Integer> lifo = Collections.asLifoQueue(new ArrayDeque<Integer>());
        Queue<Integer> lifoList = Collections.asLifoQueue(new LinkedList<Integer>());
        for (int i = 1; i <= 4; i++) {
            lifo.add(i);
            lifoList.offer(i * 10);
        }
        System.out.println("lifo " + lifo + " peek " + lifo.peek() + " element " + lifo.element() + " poll " + lifo.poll()
                + " remove " + lifo.remove() + " -> " + lifo + " size " + lifo.size() + " contains 1 " + lifo.contains(1)
                + " list-backed " + lifoList + " " + lifoList.poll() + " remove(10) " + lifoList.remove(10) + " " + lifoList);
        lifo.clear();
        System.out.println("lifo cleared " + lifo + " poll " + lifo.poll() + " empty " + lifo.isEmpty());
    }

    static void priorityQueues() {
        Comparator<String> byLength = new Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() - b.length();
            }
        };
        PriorityQueue<String> pq = new PriorityQueue<String>(3, byLength);
        for (String s : new String[] { "ccc", "a", "bb", "dddd", "e", "ff", "ggggg", "hh" }) {
            pq.offer(s);
        }
        PriorityQueue<String> copy = new PriorityQueue<String>(pq);
        System.out.println("comparator kept " + (copy.comparator() == byLength) + " peek " + pq.peek() + " size " + pq.size()
                + " contains ff " + pq.contains("ff") + " remove ff " + pq.remove("ff") + " remove zz " + pq.remove("zz"));
        StringBuilder order = new StringBuilder();
        while (!pq.isEmpty()) {
            order.append(pq.poll().length());
        }
        System.out.println("lengths in poll order " + order + " poll empty " + pq.poll() + " peek empty " + pq.peek());
        PriorityQueue<Integer> ints = new PriorityQueue<Integer>(Arrays.asList(9, 2, 7, 2, 5, 8, 1, 6, 3, 4));
        for (Iterator<Integer> it = ints.iterator(); it.hasNext();) {
            if (it.next() % 2 == 0) {
                it.remove();
            }
        }
        Integer[] sized = ints.toArray(new Integer[ints.size() + 2]);
        System.out.println("after removing evens size " + ints.size() + " toArray tail null " + (sized[ints.size()] == null)
                + " sorted " + sortedCopy(ints));
        StringBuilder drained = new StringBuilder();
        while (ints.size() > 0) {
            drained.append(ints.remove()).append(' ');
        }
        System.out.println("drained " + drained);
        PriorityQueue<String> fromSorted = new PriorityQueue<String>(new TreeSet<String>(Collections.<String>reverseOrder()) {
            {
                add("x");
                add("y");
                add("a");
            }
        });
        System.out.println("from a reverse-ordered set: first " + fromSorted.poll() + " then " + fromSorted.poll());
        final PriorityQueue<Object> mixed = new PriorityQueue<Object>();
        attempt("offer null", new Action() { public Object run() { return mixed.offer(null); } });
        attempt("new PriorityQueue(0)", new Action() { public Object run() { return new PriorityQueue<Integer>(0); } });
        attempt("remove() empty", new Action() { public Object run() { return mixed.remove(); } });
    }

    static List<Integer> sortedCopy(Collection<Integer> c) {
        List<Integer> l = new ArrayList<Integer>(c);
        Collections.sort(l);
        return l;
    }

    public static void main(String[] args) {
        checked();
        synchronizedSorted();
        setsFromMaps();
        deques();
        priorityQueues();
    }
}
