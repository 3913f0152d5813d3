import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.LinkedList;
import java.util.List;
import java.util.ListIterator;
import java.util.Map;
import java.util.PriorityQueue;
import java.util.Random;
import java.util.SortedMap;
import java.util.TreeMap;
import java.util.Vector;

/**
 * Long seeded runs of mixed operations; every few steps the state is printed, so the first
 * step where our classes and the host's part ways shows in the difference.
 */
public class RandomOperationsTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    static void lists(List<Integer> list, long seed) {
        Random r = new Random(seed);
        StringBuilder log = new StringBuilder();
        for (int step = 0; step < 4000; step++) {
            int size = list.size();
            try {
                switch (r.nextInt(9)) {
                case 0:
                    list.add(r.nextInt(50));
                    break;
                case 1:
                    list.add(r.nextInt(size + 2) - 1, r.nextInt(50));
                    break;
                case 2:
                    list.remove(r.nextInt(size + 2) - 1);
                    break;
                case 3:
                    list.remove(Integer.valueOf(r.nextInt(50)));
                    break;
                case 4: {
                    int from = r.nextInt(size + 1);
                    int to = from + r.nextInt(size - from + 1);
                    List<Integer> sub = list.subList(from, to);
                    if (r.nextBoolean()) {
                        sub.clear();
                    } else {
                        Collections.reverse(sub);
                        sub.add(r.nextInt(50));
                    }
                    break;
                }
                case 5: {
                    ListIterator<Integer> it = list.listIterator(r.nextInt(size + 1));
                    for (int k = 0; k < 5; k++) {
                        int op = r.nextInt(4);
                        if (op == 0 && it.hasNext()) {
                            it.next();
                            it.set(-1);
                        } else if (op == 1 && it.hasPrevious()) {
                            it.previous();
                            it.remove();
                        } else if (op == 2) {
                            it.add(r.nextInt(50));
                        } else if (it.hasNext()) {
                            it.next();
                        }
                    }
                    break;
                }
                case 6:
                    list.set(r.nextInt(size + 1), r.nextInt(50));
                    break;
                case 7:
                    log.append(list.indexOf(r.nextInt(50))).append(list.lastIndexOf(r.nextInt(50)));
                    break;
                default:
                    if (size > 200) {
                        list.subList(0, size / 2).clear();
                    }
                }
            } catch (RuntimeException e) {
                log.append(name(e).charAt(0));
            }
            if (step % 500 == 499) {
                System.out.println(step + " size " + list.size() + " hash " + list.hashCode() + " log " + log.toString().hashCode());
            }
        }
        System.out.println("final " + list.subList(0, Math.min(20, list.size())) + " log " + log.substring(0, Math.min(300, log.length())));
    }

    public static void main(String[] args) {
        for (long seed : new long[] { 1, 2 }) {
            lists(new ArrayList<Integer>(), seed);
            lists(new LinkedList<Integer>(), seed);
            lists(new Vector<Integer>(), seed);
        }

        // Sorted maps and their views under random changes.
        Random r = new Random(5);
        TreeMap<Integer, Integer> tm = new TreeMap<Integer, Integer>();
        LinkedHashMap<Integer, Integer> lru = new LinkedHashMap<Integer, Integer>(16, 0.75f, true) {
            protected boolean removeEldestEntry(Map.Entry<Integer, Integer> e) {
                return size() > 40;
            }
        };
        PriorityQueue<Integer> pq = new PriorityQueue<Integer>();
        ArrayDeque<Integer> dq = new ArrayDeque<Integer>();
        for (int step = 0; step < 6000; step++) {
            int k = r.nextInt(300);
            int lo = r.nextInt(300);
            SortedMap<Integer, Integer> view = r.nextBoolean() ? tm.subMap(lo, lo + 50) : tm.tailMap(lo);
            switch (r.nextInt(6)) {
            case 0:
                tm.put(k, step);
                break;
            case 1:
                tm.remove(k);
                break;
            case 2:
                try {
                    view.put(k, -step);
                } catch (IllegalArgumentException e) {
                    // outside the view
                }
                break;
            case 3:
                for (Iterator<Integer> it = view.keySet().iterator(); it.hasNext();) {
                    if (it.next() % 3 == 0) {
                        it.remove();
                    }
                }
                break;
            case 4:
                lru.put(k % 60, step);
                lru.get(r.nextInt(60));
                break;
            default:
                if (r.nextBoolean()) {
                    pq.offer(k);
                    dq.offerFirst(k);
                } else {
                    pq.poll();
                    dq.pollLast();
                }
                if (r.nextInt(10) == 0) {
                    pq.remove(Integer.valueOf(r.nextInt(300)));
                    dq.remove(Integer.valueOf(r.nextInt(300)));
                }
            }
            if (step % 1000 == 999) {
                System.out.println(step + " tree " + tm.size() + " " + tm.hashCode() + " view " + view.size() + " "
                        + (view.isEmpty() ? "-" : view.firstKey() + ".." + view.lastKey()) + " lru " + lru.keySet()
                        + " heap " + pq + " deque " + dq);
            }
        }
    }
}
