import java.util.AbstractList;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.ConcurrentModificationException;
import java.util.EmptyStackException;
import java.util.Enumeration;
import java.util.Iterator;
import java.util.LinkedList;
import java.util.List;
import java.util.ListIterator;
import java.util.NoSuchElementException;
import java.util.RandomAccess;
import java.util.Stack;
import java.util.Vector;

/** Lists: order, printing, equality, iterators, sub-lists and the exceptions of each misuse. */
public class ListsTest {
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

    static List<String> fill(List<String> list) {
        for (String s : new String[] { "d", "a", "c", null, "b", "a" }) {
            list.add(s);
        }
        return list;
    }

    /** The operations every list shares, run on each implementation. */
    static void common(final List<String> list) {
        String kind = list.getClass().getName();
        kind = kind.substring(kind.lastIndexOf('.') + 1);
        System.out.println("== " + kind + " RandomAccess=" + (list instanceof RandomAccess));
        fill(list);
        System.out.println(list + " size=" + list.size() + " hash=" + list.hashCode());
        System.out.println("indexOf a=" + list.indexOf("a") + " last=" + list.lastIndexOf("a") + " null="
                + list.indexOf(null) + " z=" + list.indexOf("z") + " contains c=" + list.contains("c"));
        list.add(0, "first");
        list.add(list.size(), "last");
        list.add(3, "mid");
        System.out.println("after inserts " + list);
        System.out.println("set 2 -> " + list.set(2, "X") + " remove 0 -> " + list.remove(0)
                + " remove(Object a) -> " + list.remove("a") + " remove(Object z) -> " + list.remove("z"));
        System.out.println(list);
        attempt("get(-1)", new Action() {
            public Object run() {
                return list.get(-1);
            }
        });
        attempt("get(size)", new Action() {
            public Object run() {
                return list.get(list.size());
            }
        });
        attempt("add(size+1)", new Action() {
            public Object run() {
                list.add(list.size() + 1, "q");
                return list;
            }
        });
        attempt("set(size)", new Action() {
            public Object run() {
                return list.set(list.size(), "q");
            }
        });
        attempt("remove(-1)", new Action() {
            public Object run() {
                return list.remove(-1);
            }
        });

        // Iterator removal and its misuse.
        Iterator<String> it = list.iterator();
        while (it.hasNext()) {
            String s = it.next();
            if (s == null || s.equals("c")) {
                it.remove();
            }
        }
        System.out.println("without null and c " + list);
        final Iterator<String> fresh = list.iterator();
        attempt("remove before next", new Action() {
            public Object run() {
                fresh.remove();
                return "?";
            }
        });
        fresh.next();
        fresh.remove();
        attempt("remove twice", new Action() {
            public Object run() {
                fresh.remove();
                return "?";
            }
        });
        final Iterator<String> end = list.iterator();
        while (end.hasNext()) {
            end.next();
        }
        attempt("next past end", new Action() {
            public Object run() {
                return end.next();
            }
        });

        // Changes behind an iterator's back.
        list.clear();
        list.addAll(Arrays.asList("p", "q", "r", "s"));
        try {
            for (String s : list) {
                if (s.equals("p")) {
                    list.remove("r");
                }
            }
            System.out.println("no CME");
        } catch (ConcurrentModificationException e) {
            System.out.println("foreach remove: " + name(e) + " " + list);
        }
        // Removing the next-to-last element ends the loop before the check.
        for (String s : list) {
            if (s.equals("q")) {
                list.remove(s);
            }
        }
        System.out.println("remove next-to-last: " + list);
        final Iterator<String> stale = list.iterator();
        list.add("t");
        attempt("stale iterator", new Action() {
            public Object run() {
                return stale.next();
            }
        });

        // ListIterator both ways, with set and add.
        list.clear();
        list.addAll(Arrays.asList("a", "b", "c", "d"));
        ListIterator<String> li = list.listIterator(1);
        System.out.println("at 1: prevIndex=" + li.previousIndex() + " nextIndex=" + li.nextIndex());
        System.out.println("next " + li.next() + " next " + li.next() + " previous " + li.previous());
        li.set("C");
        li.add("new");
        System.out.println("after set/add " + list + " nextIndex=" + li.nextIndex());
        while (li.hasPrevious()) {
            String s = li.previous();
            if (s.equals("a")) {
                li.remove();
            }
        }
        System.out.println("walked back " + list + " hasPrevious=" + li.hasPrevious());
        final ListIterator<String> li2 = list.listIterator();
        li2.next();
        li2.add("x");
        attempt("set after add", new Action() {
            public Object run() {
                li2.set("y");
                return "?";
            }
        });
        attempt("listIterator(size+1)", new Action() {
            public Object run() {
                return list.listIterator(list.size() + 1);
            }
        });
        System.out.println(list);

        // Sub-lists write through and notice outside changes.
        list.clear();
        for (int i = 0; i < 10; i++) {
            list.add("e" + i);
        }
        List<String> sub = list.subList(2, 7);
        System.out.println("sub " + sub + " size=" + sub.size() + " hash=" + sub.hashCode());
        sub.set(0, "S");
        sub.remove(1);
        sub.add("A");
        sub.add(0, "B");
        System.out.println("sub " + sub + " list " + list);
        List<String> subsub = sub.subList(1, 3);
        subsub.clear();
        System.out.println("after subsub.clear sub " + sub + " list " + list);
        ListIterator<String> sli = sub.listIterator();
        while (sli.hasNext()) {
            if (sli.next().equals("e5")) {
                sli.remove();
            }
        }
        System.out.println("sub iterator remove " + sub + " list " + list);
        sub.clear();
        System.out.println("sub cleared " + sub + " list " + list);
        final List<String> sub2 = list.subList(1, 3);
        list.add("late");
        attempt("sub after outside add", new Action() {
            public Object run() {
                return sub2.size();
            }
        });
        attempt("subList(2,1)", new Action() {
            public Object run() {
                return list.subList(2, 1);
            }
        });
        attempt("subList(-1,1)", new Action() {
            public Object run() {
                return list.subList(-1, 1);
            }
        });
        attempt("subList(0,size+1)", new Action() {
            public Object run() {
                return list.subList(0, list.size() + 1);
            }
        });

        // Bulk operations.
        list.clear();
        list.addAll(Arrays.asList("a", "b", "c", "b", "d", "e"));
        list.addAll(2, Arrays.asList("X", "Y"));
        System.out.println("addAll(2) " + list);
        System.out.println("removeAll b,X " + list.removeAll(Arrays.asList("b", "X")) + " " + list);
        System.out.println("retainAll a,d,e,z " + list.retainAll(Arrays.asList("a", "d", "e", "z")) + " " + list);
        System.out.println("containsAll " + list.containsAll(Arrays.asList("a", "e")) + " "
                + list.containsAll(Arrays.asList("a", "q")));
        Object[] plain = list.toArray();
        String[] small = list.toArray(new String[0]);
        String[] big = list.toArray(new String[] { "1", "2", "3", "4", "5" });
        System.out.println(Arrays.toString(plain) + " " + Arrays.toString(small) + " " + Arrays.toString(big)
                + " " + small.getClass().getComponentType().getName());
        System.out.println("isEmpty " + list.isEmpty() + " then " + clearAndCheck(list));
    }

    static boolean clearAndCheck(Collection<String> c) {
        c.clear();
        return c.isEmpty();
    }

    public static void main(String[] args) {
        common(new ArrayList<String>());
        common(new LinkedList<String>());
        common(new Vector<String>());
        common(new Stack<String>());

        // Equality and hashing across implementations.
        List<String> a = fill(new ArrayList<String>());
        List<String> l = fill(new LinkedList<String>());
        List<String> v = fill(new Vector<String>());
        List<String> asList = Arrays.asList("d", "a", "c", null, "b", "a");
        System.out.println("equal " + a.equals(l) + l.equals(v) + v.equals(asList) + asList.equals(a)
                + " hashes " + a.hashCode() + " " + l.hashCode() + " " + v.hashCode() + " " + asList.hashCode());
        l.add("z");
        System.out.println("after add " + a.equals(l) + l.equals(a) + " " + a.equals(new Object()));
        List<Object> self = new ArrayList<Object>();
        self.add("x");
        self.add(self);
        System.out.println("self " + self);

        // ArrayList specifics.
        ArrayList<Integer> nums = new ArrayList<Integer>(2);
        for (int i = 0; i < 50; i++) {
            nums.add(i * 7 % 50);
        }
        nums.ensureCapacity(200);
        nums.trimToSize();
        @SuppressWarnings("unchecked")
        ArrayList<Integer> copy = (ArrayList<Integer>) nums.clone();
        copy.remove(Integer.valueOf(0));
        System.out.println(nums.size() + " " + copy.size() + " " + nums.subList(0, 5) + " " + copy.subList(0, 5));
        System.out.println(new ArrayList<Integer>(nums.subList(10, 15)));
        try {
            new ArrayList<String>(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("capacity -1: " + name(e));
        }

        // Arrays.asList is fixed in size but writes through.
        String[] backing = { "x", "y", "z" };
        final List<String> view = Arrays.asList(backing);
        view.set(1, "Y");
        System.out.println(Arrays.toString(backing) + " " + view + " " + view.indexOf("z") + " " + view.contains("q"));
        attempt("asList add", new Action() {
            public Object run() {
                return view.add("w");
            }
        });
        attempt("asList remove", new Action() {
            public Object run() {
                return view.remove(0);
            }
        });

        // LinkedList as a queue and a deque.
        LinkedList<Integer> q = new LinkedList<Integer>();
        for (int i = 0; i < 5; i++) {
            q.offer(i);
            q.addFirst(-i);
        }
        System.out.println(q + " peek=" + q.peek() + " first=" + q.getFirst() + " last=" + q.getLast());
        System.out.println("poll=" + q.poll() + " pollLast=" + q.pollLast() + " pop=" + q.pop() + " removeLast="
                + q.removeLast() + " " + q);
        q.push(99);
        q.offerLast(98);
        q.add(0);
        System.out.println(q + " removeFirstOccurrence(0)=" + q.removeFirstOccurrence(0) + " "
                + q + " removeLastOccurrence(0)=" + q.removeLastOccurrence(0) + " " + q);
        StringBuilder down = new StringBuilder();
        for (Iterator<Integer> it = q.descendingIterator(); it.hasNext();) {
            Integer x = it.next();
            down.append(x).append(' ');
            if (x == -2) {
                it.remove();
            }
        }
        System.out.println("descending " + down + "-> " + q);
        @SuppressWarnings("unchecked")
        LinkedList<Integer> qc = (LinkedList<Integer>) q.clone();
        qc.clear();
        System.out.println("clone cleared " + qc + " original " + q);
        final LinkedList<Integer> empty = new LinkedList<Integer>();
        System.out.println("empty peek=" + empty.peek() + " poll=" + empty.poll() + " pollFirst=" + empty.pollFirst()
                + " peekLast=" + empty.peekLast());
        attempt("empty getFirst", new Action() {
            public Object run() {
                return empty.getFirst();
            }
        });
        attempt("empty removeLast", new Action() {
            public Object run() {
                return empty.removeLast();
            }
        });
        attempt("empty element", new Action() {
            public Object run() {
                return empty.element();
            }
        });
        attempt("empty pop", new Action() {
            public Object run() {
                return empty.pop();
            }
        });

        // Vector's element methods.
        final Vector<String> vec = new Vector<String>(3, 2);
        vec.addElement("a");
        vec.addElement("b");
        vec.insertElementAt("c", 1);
        vec.addElement("d");
        System.out.println(vec + " capacity=" + vec.capacity() + " first=" + vec.firstElement() + " last="
                + vec.lastElement() + " elementAt(1)=" + vec.elementAt(1) + " indexOf(b,2)=" + vec.indexOf("b", 2)
                + " lastIndexOf(a,0)=" + vec.lastIndexOf("a", 0));
        vec.setElementAt("C", 1);
        vec.removeElementAt(0);
        System.out.println(vec + " removeElement(b)=" + vec.removeElement("b") + " " + vec);
        vec.setSize(5);
        System.out.println("setSize(5) " + vec + " size=" + vec.size());
        vec.setSize(1);
        StringBuilder en = new StringBuilder();
        for (Enumeration<String> e = vec.elements(); e.hasMoreElements();) {
            en.append(e.nextElement());
        }
        String[] into = new String[3];
        vec.copyInto(into);
        System.out.println("setSize(1) " + vec + " enumeration " + en + " copyInto " + Arrays.toString(into));
        attempt("vector get(5)", new Action() {
            public Object run() {
                return vec.get(5);
            }
        });
        attempt("vector elementAt(5)", new Action() {
            public Object run() {
                return vec.elementAt(5);
            }
        });
        attempt("vector insertElementAt(9)", new Action() {
            public Object run() {
                vec.insertElementAt("z", 9);
                return vec;
            }
        });
        vec.removeAllElements();
        attempt("vector firstElement", new Action() {
            public Object run() {
                return vec.firstElement();
            }
        });

        // Stack.
        final Stack<String> st = new Stack<String>();
        System.out.println("empty=" + st.empty() + " push " + st.push("a") + st.push("b") + st.push("c") + " " + st
                + " peek=" + st.peek() + " search(a)=" + st.search("a") + " search(c)=" + st.search("c")
                + " search(z)=" + st.search("z"));
        System.out.println("pop " + st.pop() + st.pop() + st.pop() + " empty=" + st.empty());
        attempt("pop empty", new Action() {
            public Object run() {
                return st.pop();
            }
        });
        attempt("peek empty", new Action() {
            public Object run() {
                return st.peek();
            }
        });
        System.out.println("EmptyStackException is RuntimeException: "
                + (new EmptyStackException() instanceof RuntimeException)
                + " NoSuchElementException: " + (new NoSuchElementException("m").getMessage()));

        // A list made from AbstractList alone.
        List<Integer> squares = new AbstractList<Integer>() {
            public Integer get(int index) {
                if (index < 0 || index >= 6) {
                    throw new IndexOutOfBoundsException();
                }
                return index * index;
            }

            public int size() {
                return 6;
            }
        };
        System.out.println(squares + " " + squares.indexOf(9) + " " + squares.lastIndexOf(16) + " "
                + squares.subList(2, 5) + " " + squares.equals(Arrays.asList(0, 1, 4, 9, 16, 25)) + " "
                + squares.hashCode());
        final List<Integer> fixed = squares;
        attempt("AbstractList add", new Action() {
            public Object run() {
                return fixed.add(1);
            }
        });
        StringBuilder back = new StringBuilder();
        for (ListIterator<Integer> it = squares.listIterator(6); it.hasPrevious();) {
            back.append(it.previous()).append(',');
        }
        System.out.println("backwards " + back);
    }
}
