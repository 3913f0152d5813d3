import java.util.*;

// The collection classes as a program uses them: lists, maps and sets of every kind,
// iterators that remove and that detect concurrent changes, the Collections helpers with
// a seeded Random, read-only views, Properties, StringTokenizer and the old synchronized
// classes. Hash-based containers are printed through their sorted keys only.
public class Collections {
    // As String.CASE_INSENSITIVE_ORDER, which our String leaves out (see known_differences.txt).
    static final Comparator<String> IGNORING_CASE = new Comparator<String>() {
        public int compare(String a, String b) {
            return a.compareToIgnoreCase(b);
        }
    };

    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static String[] words(String text) {
        StringTokenizer st = new StringTokenizer(text, " ");
        String[] words = new String[st.countTokens()];
        for (int i = 0; i < words.length; i++) {
            words[i] = st.nextToken();
        }
        return words;
    }

    static <T extends Comparable<? super T>> String sorted(Collection<T> c) {
        List<T> list = new ArrayList<T>(c);
        java.util.Collections.sort(list);
        return list.toString();
    }

    static String sortedEntries(Map<String, Integer> map) {
        List<String> keys = new ArrayList<String>(map.keySet());
        java.util.Collections.sort(keys);
        StringBuilder sb = new StringBuilder("{");
        for (String key : keys) {
            if (sb.length() > 1) {
                sb.append(", ");
            }
            sb.append(key).append('=').append(map.get(key));
        }
        return sb.append('}').toString();
    }

    static void arrayLists() {
        ArrayList<String> list = new ArrayList<String>();
        for (String s : words("delta alpha echo bravo charlie")) {
            list.add(s);
        }
        list.add(2, "foxtrot");
        show("list", list);
        show("get(3) indexOf(echo) contains(zulu)", list.get(3) + " " + list.indexOf("echo") + " "
                + list.contains("zulu"));
        show("set returns", list.set(0, "DELTA"));
        show("remove(1) returns", list.remove(1));
        show("remove(echo)", list.remove("echo") + " " + list);
        list.addAll(1, Arrays.asList("x", "y", "x"));
        show("addAll at 1", list + " lastIndexOf(x)=" + list.lastIndexOf("x"));
        show("subList(1,4)", list.subList(1, 4));
        list.subList(1, 4).clear();
        show("after subList clear", list);
        Object[] plain = list.toArray();
        String[] typed = list.toArray(new String[0]);
        show("toArray", plain.length + " " + typed.length + " " + typed.getClass().getName());
        try {
            list.get(list.size());
            show("get past end", "no exception");
        } catch (IndexOutOfBoundsException e) {
            show("get past end", "IndexOutOfBoundsException");
        }
        ArrayList<Integer> numbers = new ArrayList<Integer>();
        for (int i = 0; i < 40; i++) {
            numbers.add(i * 7 % 13);
        }
        numbers.ensureCapacity(100);
        numbers.trimToSize();
        show("numbers", numbers);
        numbers.removeAll(Arrays.asList(0, 1, 2));
        numbers.retainAll(Arrays.asList(3, 5, 7, 9, 11));
        show("removeAll/retainAll", numbers + " size " + numbers.size());
        show("equals/hashCode", numbers.equals(new ArrayList<Integer>(numbers)) + " "
                + (numbers.hashCode() == new LinkedList<Integer>(numbers).hashCode()));
        list.clear();
        show("cleared", list + " " + list.isEmpty());
    }

    static void linkedLists() {
        LinkedList<Integer> list = new LinkedList<Integer>();
        for (int i = 0; i < 6; i++) {
            list.add(i);
        }
        list.addFirst(-1);
        list.addLast(99);
        show("linked", list);
        show("first/last", list.getFirst() + " " + list.getLast());
        show("removeFirst/removeLast", list.removeFirst() + " " + list.removeLast() + " " + list);
        show("peek/poll/offer", list.peek() + " " + list.poll() + " " + list.offer(42) + " " + list);
        ListIterator<Integer> it = list.listIterator();
        while (it.hasNext()) {
            int v = it.next();
            if (v % 2 == 0) {
                it.set(v * 10);
            } else {
                it.add(-v);
            }
        }
        show("after listIterator", list);
        StringBuilder back = new StringBuilder();
        while (it.hasPrevious()) {
            back.append(it.previous()).append(it.hasPrevious() ? "," : "");
        }
        show("backwards", back);
        show("indexOf(-3) get(4)", list.indexOf(-3) + " " + list.get(4));
        list.remove(Integer.valueOf(42));
        list.remove(0);
        show("removes", list);
        LinkedList<String> deque = new LinkedList<String>();
        deque.offerFirst("b");
        deque.offerLast("c");
        deque.push("a");
        deque.addLast("a");
        show("linked deque", deque + " peekLast " + deque.peekLast() + " pollLast " + deque.pollLast()
                + " pop " + deque.pop() + " " + deque);
        deque.addAll(Arrays.asList("x", "b", "y", "b"));
        show("remove first/last occurrence", deque.removeFirstOccurrence("b") + " " + deque.removeLastOccurrence("b")
                + " " + deque + " " + deque.removeFirstOccurrence("zzz"));
        StringBuilder rev = new StringBuilder();
        for (Iterator<String> d = deque.descendingIterator(); d.hasNext();) {
            rev.append(d.next());
        }
        show("linked descending", rev + " element " + deque.element() + " pollFirst " + deque.pollFirst());
        try {
            new LinkedList<String>().getFirst();
            show("getFirst on empty", "no exception");
        } catch (NoSuchElementException e) {
            show("getFirst on empty", "NoSuchElementException");
        }
    }

    static void hashed() {
        HashMap<String, Integer> map = new HashMap<String, Integer>();
        String text = "the quick brown fox jumps over the lazy dog the end fox";
        for (String word : words(text)) {
            Integer n = map.get(word);
            map.put(word, n == null ? 1 : n + 1);
        }
        show("word counts", sortedEntries(map));
        show("size containsKey containsValue", map.size() + " " + map.containsKey("fox") + " "
                + map.containsValue(3) + " " + map.containsValue(7));
        show("put returns old", map.put("fox", 10));
        show("remove returns", map.remove("lazy") + " " + map.remove("nothing"));
        map.put(null, -1);
        show("null key", map.get(null) + " " + map.containsKey(null));
        map.remove(null);
        int sum = 0;
        for (Map.Entry<String, Integer> e : map.entrySet()) {
            sum += e.getValue();
            if (e.getKey().equals("dog")) {
                e.setValue(100);
            }
        }
        show("value sum", sum + " dog=" + map.get("dog"));
        map.keySet().remove("the");
        map.values().remove(100);
        show("through views", sortedEntries(map));
        HashMap<String, Integer> copy = new HashMap<String, Integer>(map);
        show("copy equals", copy.equals(map) + " " + (copy.hashCode() == map.hashCode()));

        HashMap<Integer, Integer> big = new HashMap<Integer, Integer>();
        for (int i = 0; i < 2000; i++) {
            big.put(i * 31, i);
        }
        for (int i = 0; i < 2000; i += 2) {
            big.remove(i * 31);
        }
        long total = 0;
        for (int v : big.values()) {
            total += v;
        }
        show("big map", big.size() + " " + total + " " + big.get(31 * 1999) + " " + big.get(31 * 1998));

        HashSet<String> set = new HashSet<String>(Arrays.asList(words(text)));
        show("set", sorted(set) + " size " + set.size());
        show("add existing/new", set.add("fox") + " " + set.add("cat"));
        HashSet<String> other = new HashSet<String>(Arrays.asList("cat", "dog", "emu"));
        HashSet<String> both = new HashSet<String>(set);
        both.retainAll(other);
        show("intersection", sorted(both));
        both = new HashSet<String>(set);
        both.addAll(other);
        show("union size", both.size() + " containsAll " + both.containsAll(other));

        LinkedHashMap<String, Integer> ordered = new LinkedHashMap<String, Integer>();
        for (String word : words(text)) {
            ordered.put(word, word.length());
        }
        show("linked hash map", ordered);
        LinkedHashSet<Integer> insertion = new LinkedHashSet<Integer>();
        for (int i = 10; i > 0; i -= 3) {
            insertion.add(i);
            insertion.add(i);
        }
        show("linked hash set", insertion);
    }

    static void trees() {
        TreeMap<String, Integer> map = new TreeMap<String, Integer>();
        for (String s : words("pear apple fig banana cherry grape kiwi")) {
            map.put(s, s.length());
        }
        show("tree map", map);
        show("first/last key", map.firstKey() + " " + map.lastKey());
        show("headMap(fig)", map.headMap("fig"));
        show("tailMap(grape)", map.tailMap("grape"));
        show("subMap(b,h)", map.subMap("b", "h"));
        map.headMap("c").clear();
        show("after headMap clear", map);

        Comparator<String> byLength = new Comparator<String>() {
            public int compare(String a, String b) {
                if (a.length() != b.length()) {
                    return a.length() - b.length();
                }
                return a.compareTo(b);
            }
        };
        TreeMap<String, String> lengths = new TreeMap<String, String>(byLength);
        for (String s : words("pear apple fig banana cherry grape kiwi")) {
            lengths.put(s, s.toUpperCase());
        }
        show("by length", lengths);
        show("comparator kept", lengths.comparator() == byLength);

        TreeSet<Integer> set = new TreeSet<Integer>(java.util.Collections.reverseOrder());
        for (int i = 0; i < 12; i++) {
            set.add(i * 5 % 11);
        }
        show("reverse tree set", set);
        show("first/last", set.first() + " " + set.last());
        show("headSet(5) tailSet(5)", set.headSet(5) + " " + set.tailSet(5));
        Iterator<Integer> it = set.iterator();
        while (it.hasNext()) {
            if (it.next() % 3 == 0) {
                it.remove();
            }
        }
        show("without multiples of 3", set);
        TreeMap<Integer, String> sparse = new TreeMap<Integer, String>();
        for (int k = 10; k <= 50; k += 10) {
            sparse.put(k, "v" + k);
        }
        show("floor/ceiling/lower/higher of 30", sparse.floorKey(30) + " " + sparse.ceilingKey(30) + " "
                + sparse.lowerKey(30) + " " + sparse.higherKey(30));
        show("floor/ceiling of 35", sparse.floorEntry(35) + " " + sparse.ceilingEntry(35) + " lower(10) "
                + sparse.lowerEntry(10) + " higher(50) " + sparse.higherEntry(50));
        show("first/last entry", sparse.firstEntry() + " " + sparse.lastEntry());
        show("poll first/last", sparse.pollFirstEntry() + " " + sparse.pollLastEntry() + " " + sparse);
        TreeSet<Integer> navigable = new TreeSet<Integer>(Arrays.asList(5, 1, 9, 3, 7));
        show("set floor/ceiling/lower/higher", navigable.floor(4) + " " + navigable.ceiling(4) + " "
                + navigable.lower(1) + " " + navigable.higher(9) + " " + navigable.floor(5));
        StringBuilder down = new StringBuilder();
        for (Iterator<Integer> d = navigable.descendingIterator(); d.hasNext();) {
            down.append(d.next());
        }
        show("set descending, polls", down + " " + navigable.pollFirst() + " " + navigable.pollLast() + " "
                + navigable);
        TreeSet<String> words = new TreeSet<String>(IGNORING_CASE);
        words.addAll(Arrays.asList("b", "A", "a", "C", "B", "c"));
        show("case-insensitive", words);
        try {
            new TreeSet<Object>().add(new Object());
            new TreeSet<Object>(Arrays.asList(new Object(), new Object()));
            show("incomparable", "no exception");
        } catch (ClassCastException e) {
            show("incomparable", "ClassCastException");
        }
    }

    static void iterators() {
        List<Integer> list = new ArrayList<Integer>();
        for (int i = 0; i < 10; i++) {
            list.add(i);
        }
        for (Iterator<Integer> it = list.iterator(); it.hasNext();) {
            if (it.next() % 3 == 0) {
                it.remove();
            }
        }
        show("iterator remove", list);
        Iterator<Integer> twice = list.iterator();
        try {
            twice.remove();
            show("remove before next", "no exception");
        } catch (IllegalStateException e) {
            show("remove before next", "IllegalStateException");
        }
        twice.next();
        twice.remove();
        try {
            twice.remove();
            show("remove twice", "no exception");
        } catch (IllegalStateException e) {
            show("remove twice", "IllegalStateException");
        }
        try {
            for (Integer v : list) {
                if (v == 4) {
                    list.remove(v);
                }
            }
            show("remove during for-each", "no exception");
        } catch (ConcurrentModificationException e) {
            show("remove during for-each", "ConcurrentModificationException");
        }
        Map<String, Integer> map = new TreeMap<String, Integer>();
        map.put("a", 1);
        map.put("b", 2);
        map.put("c", 3);
        try {
            for (String key : map.keySet()) {
                map.put(key + key, 0);
            }
            show("put during tree iteration", "no exception");
        } catch (ConcurrentModificationException e) {
            show("put during tree iteration", "ConcurrentModificationException");
        }
        Map<Integer, Integer> hash = new HashMap<Integer, Integer>();
        for (int i = 0; i < 5; i++) {
            hash.put(i, i);
        }
        try {
            for (Integer key : hash.keySet()) {
                hash.remove(key == 0 ? 1 : 0);
            }
            show("remove during hash iteration", "no exception");
        } catch (ConcurrentModificationException e) {
            show("remove during hash iteration", "ConcurrentModificationException");
        }
        try {
            list.iterator();
            Iterator<Integer> done = new ArrayList<Integer>().iterator();
            done.next();
            show("next past end", "no exception");
        } catch (NoSuchElementException e) {
            show("next past end", "NoSuchElementException");
        }
    }

    static void helpers() {
        List<Integer> list = new ArrayList<Integer>();
        for (int i = 0; i < 20; i++) {
            list.add(i);
        }
        java.util.Collections.shuffle(list, new Random(42));
        show("shuffled(42)", list);
        java.util.Collections.sort(list);
        show("sorted", list);
        java.util.Collections.reverse(list);
        show("reversed", list);
        LinkedList<Integer> linked = new LinkedList<Integer>(list);
        java.util.Collections.shuffle(linked, new Random(7));
        show("linked shuffled(7)", linked);
        java.util.Collections.sort(linked, java.util.Collections.reverseOrder());
        show("sorted reverse", linked);
        java.util.Collections.sort(list);
        show("binarySearch 13 / 25", java.util.Collections.binarySearch(list, 13) + " "
                + java.util.Collections.binarySearch(list, 25));
        show("min/max", java.util.Collections.min(list) + " " + java.util.Collections.max(list));
        java.util.Collections.rotate(list, 3);
        show("rotate 3", list);
        java.util.Collections.swap(list, 0, 19);
        show("swap", list);
        show("frequency", java.util.Collections.frequency(Arrays.asList(1, 2, 1, 3, 1), 1));
        show("nCopies", java.util.Collections.nCopies(3, "ab"));
        List<String> words = new ArrayList<String>(Arrays.asList("kiwi", "Fig", "apple", "Banana"));
        java.util.Collections.sort(words);
        show("natural", words);
        java.util.Collections.sort(words, IGNORING_CASE);
        show("case-insensitive", words);
        java.util.Collections.fill(words, "z");
        show("fill", words);
        show("empty", java.util.Collections.emptyList() + " " + java.util.Collections.emptySet() + " "
                + java.util.Collections.emptyMap());
        show("singleton", java.util.Collections.singleton(5) + " "
                + java.util.Collections.singletonList("x") + " " + java.util.Collections.singletonMap("k", "v"));
        Random random = new Random(12345);
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < 6; i++) {
            sb.append(random.nextInt(100)).append(' ');
        }
        sb.append(random.nextInt()).append(' ').append(random.nextLong()).append(' ')
                .append(random.nextBoolean());
        show("random(12345)", sb);
    }

    static void unmodifiable() {
        List<String> base = new ArrayList<String>(Arrays.asList("a", "b"));
        List<String> view = java.util.Collections.unmodifiableList(base);
        base.add("c");
        show("view follows", view);
        String[] attempts = {"add", "set", "remove", "clear", "iterator remove"};
        for (String attempt : attempts) {
            try {
                if (attempt.equals("add")) {
                    view.add("d");
                } else if (attempt.equals("set")) {
                    view.set(0, "z");
                } else if (attempt.equals("remove")) {
                    view.remove(0);
                } else if (attempt.equals("clear")) {
                    view.clear();
                } else {
                    Iterator<String> it = view.iterator();
                    it.next();
                    it.remove();
                }
                show("unmodifiable " + attempt, "allowed");
            } catch (UnsupportedOperationException e) {
                show("unmodifiable " + attempt, "UnsupportedOperationException");
            }
        }
        Map<String, Integer> map = new TreeMap<String, Integer>();
        map.put("one", 1);
        Map<String, Integer> mapView = java.util.Collections.unmodifiableMap(map);
        try {
            mapView.put("two", 2);
        } catch (UnsupportedOperationException e) {
            show("unmodifiable map put", "UnsupportedOperationException");
        }
        try {
            mapView.entrySet().iterator().next().setValue(5);
        } catch (UnsupportedOperationException e) {
            show("unmodifiable entry setValue", "UnsupportedOperationException");
        }
        Set<Integer> setView = java.util.Collections.unmodifiableSet(new TreeSet<Integer>(Arrays.asList(3, 1, 2)));
        show("set view", setView + " " + setView.contains(2));
        try {
            setView.remove(1);
        } catch (UnsupportedOperationException e) {
            show("unmodifiable set remove", "UnsupportedOperationException");
        }
        List<Integer> fixed = Arrays.asList(4, 5, 6);
        fixed.set(1, 50);
        show("asList set", fixed);
        try {
            fixed.add(7);
        } catch (UnsupportedOperationException e) {
            show("asList add", "UnsupportedOperationException");
        }
        List<Integer> synced = java.util.Collections.synchronizedList(new ArrayList<Integer>());
        synced.add(1);
        synced.add(2);
        show("synchronized list", synced);
    }

    static void properties() {
        Properties defaults = new Properties();
        defaults.setProperty("color", "blue");
        defaults.setProperty("size", "medium");
        Properties props = new Properties(defaults);
        props.setProperty("size", "large");
        props.setProperty("name", "widget");
        show("getProperty", props.getProperty("size") + " " + props.getProperty("color") + " "
                + props.getProperty("missing") + " " + props.getProperty("missing", "fallback"));
        show("own get(color)", props.get("color"));
        List<String> names = new ArrayList<String>();
        for (Enumeration<?> e = props.propertyNames(); e.hasMoreElements();) {
            names.add((String) e.nextElement());
        }
        java.util.Collections.sort(names);
        show("propertyNames", names);
        show("own size", props.size());
    }

    static void tokenizer() {
        StringTokenizer st = new StringTokenizer("  one two\tthree\nfour  ");
        show("countTokens", st.countTokens());
        StringBuilder sb = new StringBuilder();
        while (st.hasMoreTokens()) {
            sb.append('[').append(st.nextToken()).append(']');
        }
        show("default delimiters", sb);
        st = new StringTokenizer("a=1;b=2;;c", ";=", true);
        sb.setLength(0);
        while (st.hasMoreElements()) {
            sb.append('<').append(st.nextElement()).append('>');
        }
        show("returning delimiters", sb);
        st = new StringTokenizer("x,y;z", ",");
        show("change delimiters", st.nextToken() + " " + st.nextToken(";") + " " + st.nextToken());
        try {
            st.nextToken();
        } catch (NoSuchElementException e) {
            show("past the end", "NoSuchElementException");
        }
    }

    static void legacy() {
        Vector<String> vector = new Vector<String>();
        vector.addElement("x");
        vector.addElement("y");
        vector.insertElementAt("w", 0);
        vector.add("z");
        show("vector", vector + " first " + vector.firstElement() + " last " + vector.lastElement()
                + " at(1) " + vector.elementAt(1));
        vector.removeElement("y");
        vector.setElementAt("W", 0);
        StringBuilder sb = new StringBuilder();
        for (Enumeration<String> e = vector.elements(); e.hasMoreElements();) {
            sb.append(e.nextElement());
        }
        show("vector elements", sb + " size " + vector.size() + " indexOf(z) " + vector.indexOf("z"));

        Hashtable<String, Integer> table = new Hashtable<String, Integer>();
        table.put("one", 1);
        table.put("two", 2);
        table.put("three", 3);
        show("hashtable", sortedEntries(table) + " contains(2) " + table.contains(2));
        try {
            table.put("four", null);
        } catch (NullPointerException e) {
            show("hashtable null value", "NullPointerException");
        }
        try {
            table.put(null, 4);
        } catch (NullPointerException e) {
            show("hashtable null key", "NullPointerException");
        }
        List<String> keys = new ArrayList<String>();
        for (Enumeration<String> e = table.keys(); e.hasMoreElements();) {
            keys.add(e.nextElement());
        }
        java.util.Collections.sort(keys);
        show("hashtable keys", keys);

        Stack<Integer> stack = new Stack<Integer>();
        for (int i = 1; i <= 4; i++) {
            stack.push(i * i);
        }
        show("stack", stack + " peek " + stack.peek() + " search(4) " + stack.search(4) + " search(7) "
                + stack.search(7));
        show("pops", stack.pop() + " " + stack.pop() + " " + stack + " empty " + stack.empty());
        stack.clear();
        try {
            stack.pop();
        } catch (EmptyStackException e) {
            show("pop empty", "EmptyStackException");
        }
    }

    static void queues() {
        ArrayDeque<Integer> deque = new ArrayDeque<Integer>();
        for (int i = 0; i < 20; i++) {
            if (i % 2 == 0) {
                deque.addFirst(i);
            } else {
                deque.addLast(i);
            }
        }
        show("deque", deque);
        show("poll both ends", deque.pollFirst() + " " + deque.pollLast() + " " + deque.peekFirst() + " "
                + deque.peekLast() + " size " + deque.size());
        deque.push(100);
        show("push/pop", deque.pop() + " " + deque.pop());
        StringBuilder sb = new StringBuilder();
        for (Iterator<Integer> it = deque.descendingIterator(); it.hasNext();) {
            sb.append(it.next()).append(' ');
        }
        show("descending", sb.toString().trim());
        try {
            deque.addFirst(null);
        } catch (NullPointerException e) {
            show("deque null", "NullPointerException");
        }

        PriorityQueue<Integer> heap = new PriorityQueue<Integer>();
        Random random = new Random(99);
        for (int i = 0; i < 15; i++) {
            heap.offer(random.nextInt(50));
        }
        sb.setLength(0);
        while (!heap.isEmpty()) {
            sb.append(heap.poll()).append(' ');
        }
        show("heap order", sb.toString().trim());
        PriorityQueue<String> byLength = new PriorityQueue<String>(4, new Comparator<String>() {
            public int compare(String a, String b) {
                return b.length() - a.length() != 0 ? b.length() - a.length() : a.compareTo(b);
            }
        });
        byLength.addAll(Arrays.asList("a", "ccc", "bb", "dddd", "ee", "f"));
        show("longest first", byLength.peek() + " size " + byLength.size());
        byLength.remove("dddd");
        sb.setLength(0);
        while (byLength.size() > 0) {
            sb.append(byLength.remove()).append(' ');
        }
        show("after remove", sb.toString().trim());
    }

    public static void main(String[] args) {
        arrayLists();
        linkedLists();
        hashed();
        trees();
        iterators();
        helpers();
        unmodifiable();
        properties();
        tokenizer();
        legacy();
        queues();
        System.out.println("done");
    }
}
