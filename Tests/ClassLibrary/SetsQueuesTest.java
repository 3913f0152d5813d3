import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashSet;
import java.util.LinkedList;
import java.util.List;
import java.util.PriorityQueue;
import java.util.Random;
import java.util.Set;
import java.util.SortedSet;
import java.util.StringTokenizer;
import java.util.TreeSet;

/** Sets, queues and deques: order, printing, equality, navigation and misuse. */
public class SetsQueuesTest {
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

    static <T> String sorted(Set<T> s) {
        return new TreeSet<T>(s).toString();
    }

    static void common(Set<String> s) {
        String kind = s.getClass().getName();
        System.out.println("== " + kind.substring(kind.lastIndexOf('.') + 1));
        String[] words = {"the", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog", "the", "end"};
        for (String x : words) {
            s.add(x);
        }
        System.out.println(sorted(s) + " size=" + s.size() + " hash=" + s.hashCode() + " add(fox)=" + s.add("fox")
                + " contains(dog)=" + s.contains("dog") + " remove(the)=" + s.remove("the") + " remove(cat)="
                + s.remove("cat"));
        for (Iterator<String> it = s.iterator(); it.hasNext();) {
            if (it.next().length() == 3) {
                it.remove();
            }
        }
        Set<String> other = new HashSet<String>(Arrays.asList("quick", "brown", "jumps", "over", "lazy"));
        System.out.println("after removals " + sorted(s) + " equals HashSet " + s.equals(other) + other.equals(s)
                + " hashes " + s.hashCode() + " " + other.hashCode() + " equals list " + s.equals(new ArrayList<String>(s)));
        System.out.println("removeAll " + s.removeAll(Arrays.asList("quick", "nothing")) + " retainAll "
                + s.retainAll(Arrays.asList("brown", "lazy", "over")) + " " + sorted(s) + " containsAll "
                + s.containsAll(Arrays.asList("brown", "lazy")));
        s.clear();
        System.out.println("cleared " + s + " " + s.isEmpty());
    }

    public static void main(String[] args) {
        common(new HashSet<String>());
        common(new LinkedHashSet<String>());
        common(new TreeSet<String>());

        LinkedHashSet<Integer> lhs = new LinkedHashSet<Integer>();
        for (int i : new int[] { 5, 3, 9, 3, 1, 5, 7 }) {
            lhs.add(i);
        }
        lhs.remove(9);
        lhs.add(9);
        System.out.println("linked order " + lhs + " " + new LinkedHashSet<Integer>(Arrays.asList(4, 2, 4, 8)));
        HashSet<String> withNull = new HashSet<String>();
        withNull.add(null);
        withNull.add("x");
        System.out.println("null member " + withNull.contains(null) + " " + withNull.size() + " " + withNull.remove(null)
                + " " + withNull);

        // TreeSet navigation and ranges.
        final TreeSet<Integer> ts = new TreeSet<Integer>();
        for (int i = 10; i > 0; i--) {
            ts.add(i * 3);
        }
        System.out.println(ts + " first=" + ts.first() + " last=" + ts.last() + " ceiling(10)=" + ts.ceiling(10)
                + " floor(10)=" + ts.floor(10) + " higher(12)=" + ts.higher(12) + " lower(12)=" + ts.lower(12)
                + " lower(3)=" + ts.lower(3));
        SortedSet<Integer> headSet = ts.headSet(12);
        SortedSet<Integer> tailSet = ts.tailSet(20);
        final SortedSet<Integer> subSet = ts.subSet(6, 18);
        System.out.println("head " + headSet + " tail " + tailSet + " sub " + subSet + " sub.first=" + subSet.first()
                + " sub.last=" + subSet.last() + " sub.headSet(12)=" + subSet.headSet(12));
        subSet.add(7);
        subSet.remove(9);
        ts.add(8);
        System.out.println("after writes " + ts + " sub " + subSet + " size " + subSet.size());
        attempt("subSet add out of range", new Action() {
            public Object run() {
                return subSet.add(100);
            }
        });
        StringBuilder desc = new StringBuilder();
        for (Iterator<Integer> it = ts.descendingIterator(); it.hasNext();) {
            Integer x = it.next();
            desc.append(x).append(' ');
            if (x % 2 == 0) {
                it.remove();
            }
        }
        System.out.println("descending " + desc + "-> " + ts + " pollFirst=" + ts.pollFirst() + " pollLast="
                + ts.pollLast() + " " + ts);
        TreeSet<String> rev = new TreeSet<String>(Collections.reverseOrder());
        rev.addAll(Arrays.asList("b", "d", "a", "c"));
        TreeSet<String> sameOrder = new TreeSet<String>(rev);
        sameOrder.add("e");
        System.out.println("reversed " + rev + " copy " + sameOrder + " " + (sameOrder.comparator() != null));
        @SuppressWarnings("unchecked")
        TreeSet<String> tclone = (TreeSet<String>) rev.clone();
        tclone.clear();
        System.out.println("clone cleared " + tclone + " original " + rev);
        attempt("TreeSet first empty", new Action() {
            public Object run() {
                return new TreeSet<String>().first();
            }
        });
        attempt("TreeSet add null", new Action() {
            public Object run() {
                return new TreeSet<String>().add(null);
            }
        });

        // PriorityQueue: the heap's array order shows in toString; polling gives sorted order.
        PriorityQueue<Integer> pq = new PriorityQueue<Integer>();
        Random r = new Random(3);
        for (int i = 0; i < 15; i++) {
            pq.offer(r.nextInt(100));
        }
        System.out.println("heap " + pq + " peek " + pq.peek() + " size " + pq.size());
        pq.remove(Integer.valueOf(pq.toArray()[5].toString()));
        System.out.println("after remove(elt) " + pq);
        for (Iterator<Integer> it = pq.iterator(); it.hasNext();) {
            if (it.next() % 3 == 0) {
                it.remove();
            }
        }
        System.out.println("after iterator removes " + pq);
        StringBuilder polled = new StringBuilder();
        while (!pq.isEmpty()) {
            polled.append(pq.poll()).append(' ');
        }
        System.out.println("polled " + polled + "poll empty " + pq.poll() + " peek empty " + pq.peek());
        PriorityQueue<String> byLength = new PriorityQueue<String>(4, new Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() - b.length();
            }
        });
        byLength.addAll(Arrays.asList("ccc", "a", "bbbb", "dd", "e", "ffffff"));
        System.out.println("comparator heap " + byLength + " poll " + byLength.poll() + " " + byLength.poll() + " "
                + byLength);
        PriorityQueue<Integer> heapified = new PriorityQueue<Integer>(Arrays.asList(9, 8, 7, 6, 5, 4, 3, 2, 1));
        System.out.println("heapified " + heapified + " contains 4 " + heapified.contains(4));
        final PriorityQueue<Object> odd = new PriorityQueue<Object>();
        attempt("offer null", new Action() {
            public Object run() {
                return odd.offer(null);
            }
        });
        attempt("offer uncomparable", new Action() {
            public Object run() {
                return odd.offer(new Object());
            }
        });
        attempt("remove() empty", new Action() {
            public Object run() {
                return odd.remove();
            }
        });
        attempt("element() empty", new Action() {
            public Object run() {
                return odd.element();
            }
        });

        // ArrayDeque: both ends, growth past its first capacity, iterators.
        ArrayDeque<Integer> dq = new ArrayDeque<Integer>(4);
        for (int i = 0; i < 12; i++) {
            if (i % 3 == 0) {
                dq.addFirst(i);
            } else {
                dq.addLast(i);
            }
        }
        System.out.println("deque " + dq + " size " + dq.size() + " first " + dq.peekFirst() + " last " + dq.peekLast());
        System.out.println("pollFirst " + dq.pollFirst() + " pollLast " + dq.pollLast() + " pop " + dq.pop() + " "
                + dq + " removeFirstOccurrence(5) " + dq.removeFirstOccurrence(5) + " removeLastOccurrence(0) "
                + dq.removeLastOccurrence(0) + " " + dq);
        dq.push(100);
        dq.offer(200);
        for (Iterator<Integer> it = dq.iterator(); it.hasNext();) {
            if (it.next() % 2 == 0) {
                it.remove();
            }
        }
        System.out.println("after iterator removes " + dq);
        StringBuilder back = new StringBuilder();
        for (Iterator<Integer> it = dq.descendingIterator(); it.hasNext();) {
            Integer x = it.next();
            back.append(x).append(' ');
            if (x == 7) {
                it.remove();
            }
        }
        System.out.println("descending " + back + "-> " + dq + " contains 4 " + dq.contains(4) + " contains 11 "
                + dq.contains(11));
        ArrayDeque<Integer> dclone = dq.clone();
        dclone.clear();
        System.out.println("clone cleared " + dclone + " original " + dq + " " + Arrays.toString(dq.toArray()));
        final ArrayDeque<String> ed = new ArrayDeque<String>();
        System.out.println("empty poll " + ed.poll() + " peek " + ed.peek() + " pollLast " + ed.pollLast());
        attempt("deque removeFirst empty", new Action() {
            public Object run() {
                return ed.removeFirst();
            }
        });
        attempt("deque getLast empty", new Action() {
            public Object run() {
                return ed.getLast();
            }
        });
        attempt("deque add null", new Action() {
            public Object run() {
                return ed.add(null);
            }
        });
        // A deque and a linked list fed the same way agree.
        ArrayDeque<Integer> d2 = new ArrayDeque<Integer>();
        LinkedList<Integer> l2 = new LinkedList<Integer>();
        Random rr = new Random(11);
        for (int i = 0; i < 3000; i++) {
            int op = rr.nextInt(4);
            if (op == 0) {
                d2.addFirst(i);
                l2.addFirst(i);
            } else if (op == 1) {
                d2.addLast(i);
                l2.addLast(i);
            } else if (op == 2) {
                d2.pollFirst();
                l2.pollFirst();
            } else {
                d2.pollLast();
                l2.pollLast();
            }
        }
        System.out.println("deque vs list " + new ArrayList<Integer>(d2).equals(l2) + " size " + d2.size());

        // StringTokenizer.
        StringTokenizer st = new StringTokenizer("  a quick\tbrown\n fox ");
        System.out.print("tokens(" + st.countTokens() + "):");
        while (st.hasMoreTokens()) {
            System.out.print(" [" + st.nextToken() + "]");
        }
        System.out.println();
        StringTokenizer withDelims = new StringTokenizer("a=1;;b=2", "=;", true);
        System.out.print("with delimiters(" + withDelims.countTokens() + "):");
        while (withDelims.hasMoreElements()) {
            System.out.print(" [" + withDelims.nextElement() + "]");
        }
        System.out.println();
        StringTokenizer switching = new StringTokenizer("k1=v1,k2=v2", "=");
        System.out.println("switch " + switching.nextToken() + " | " + switching.nextToken(",") + " | "
                + switching.nextToken("=") + " | " + switching.countTokens());
        final StringTokenizer done = new StringTokenizer(" , ", ", ");
        System.out.println("only delimiters: " + done.hasMoreTokens() + " " + done.countTokens());
        attempt("nextToken at end", new Action() {
            public Object run() {
                return done.nextToken();
            }
        });
        List<String> parts = new ArrayList<String>();
        for (StringTokenizer t = new StringTokenizer("x,y,,z", ","); t.hasMoreTokens();) {
            parts.add(t.nextToken());
        }
        System.out.println(parts);
    }
}
