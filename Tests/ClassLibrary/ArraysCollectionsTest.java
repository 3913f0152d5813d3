import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Collections;
import java.util.Comparator;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.LinkedList;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;

/** The static helpers of Arrays and Collections. */
public class ArraysCollectionsTest {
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

    static final class Person {
        final String name;
        final int age;

        Person(String name, int age) {
            this.name = name;
            this.age = age;
        }

        public String toString() {
            return name + ":" + age;
        }
    }

    static final Comparator<Person> BY_AGE = new Comparator<Person>() {
        public int compare(Person a, Person b) {
            return a.age - b.age;
        }
    };

    public static void main(String[] args) {
        sorting();
        searchingAndComparing();
        collections();
    }

    static void sorting() {
        Random r = new Random(99);
        for (int n : new int[] { 0, 1, 2, 5, 17, 100, 3000 }) {
            int[] ints = new int[n];
            long[] longs = new long[n];
            short[] shorts = new short[n];
            char[] chars = new char[n];
            byte[] bytes = new byte[n];
            double[] doubles = new double[n];
            float[] floats = new float[n];
            for (int i = 0; i < n; i++) {
                ints[i] = n > 50 && i % 3 == 0 ? r.nextInt(10) : r.nextInt();
                longs[i] = r.nextLong();
                shorts[i] = (short) r.nextInt();
                chars[i] = (char) r.nextInt();
                bytes[i] = (byte) r.nextInt();
                doubles[i] = r.nextGaussian();
                floats[i] = r.nextFloat() - 0.5f;
            }
            Arrays.sort(ints);
            Arrays.sort(longs);
            Arrays.sort(shorts);
            Arrays.sort(chars);
            Arrays.sort(bytes);
            Arrays.sort(doubles);
            Arrays.sort(floats);
            System.out.println("n=" + n + " hashes " + Arrays.hashCode(ints) + " " + Arrays.hashCode(longs) + " "
                    + Arrays.hashCode(shorts) + " " + Arrays.hashCode(chars) + " " + Arrays.hashCode(bytes) + " "
                    + Arrays.hashCode(doubles) + " " + Arrays.hashCode(floats));
            if (n <= 5) {
                System.out.println(Arrays.toString(ints) + Arrays.toString(longs) + Arrays.toString(shorts)
                        + Arrays.toString(bytes) + Arrays.toString(doubles) + Arrays.toString(floats));
            }
        }
        // Sorted and reverse-sorted input, and many equal keys.
        int[] up = new int[5000];
        int[] down = new int[5000];
        int[] flat = new int[5000];
        for (int i = 0; i < up.length; i++) {
            up[i] = i;
            down[i] = -i;
            flat[i] = i % 2;
        }
        Arrays.sort(up);
        Arrays.sort(down);
        Arrays.sort(flat);
        System.out.println("patterns " + Arrays.hashCode(up) + " " + Arrays.hashCode(down) + " " + Arrays.hashCode(flat));
        double[] special = { 3.0, Double.NaN, -0.0, 0.0, Double.NEGATIVE_INFINITY, -1.5, Double.POSITIVE_INFINITY, 0.0,
                -0.0, Double.MIN_VALUE, -Double.MAX_VALUE };
        Arrays.sort(special);
        float[] fspecial = { 1f, Float.NaN, 0f, -0f, -2f, Float.NEGATIVE_INFINITY };
        Arrays.sort(fspecial);
        System.out.println(Arrays.toString(special) + " " + Arrays.toString(fspecial));
        int[] part = { 9, 8, 7, 6, 5, 4, 3, 2, 1 };
        Arrays.sort(part, 2, 6);
        System.out.println("range sort " + Arrays.toString(part));
        final int[] bad = new int[3];
        attempt("sort(3,1)", new Action() {
            public Object run() {
                Arrays.sort(bad, 3, 1);
                return "?";
            }
        });
        attempt("sort(-1,2)", new Action() {
            public Object run() {
                Arrays.sort(bad, -1, 2);
                return "?";
            }
        });
        attempt("sort(0,4)", new Action() {
            public Object run() {
                Arrays.sort(bad, 0, 4);
                return "?";
            }
        });

        // Objects: natural order, a comparator, stability.
        String[] words = new String[] {"delta", "alpha", "echo", "bravo", "charlie", "alpha", "foxtrot"};
        Arrays.sort(words);
        System.out.println(Arrays.toString(words));
        Person[] people = new Person[40];
        for (int i = 0; i < people.length; i++) {
            people[i] = new Person("p" + i, r.nextInt(6));
        }
        Arrays.sort(people, BY_AGE);
        System.out.println("stable " + Arrays.toString(people));
        Person[] some = Arrays.copyOfRange(people, 0, 10);
        Collections.shuffle(Arrays.asList(some), new Random(1));
        Arrays.sort(some, 2, 8, Collections.reverseOrder(BY_AGE));
        System.out.println("range with comparator " + Arrays.toString(some));
        final Object[] mixed = { "a", 1 };
        attempt("sort mixed", new Action() {
            public Object run() {
                Arrays.sort(mixed);
                return "?";
            }
        });
        List<Person> plist = new LinkedList<Person>(Arrays.asList(people));
        Collections.shuffle(plist, new Random(4));
        Collections.sort(plist, BY_AGE);
        System.out.println("Collections.sort stable " + plist.subList(0, 12));
        List<Integer> ints = new ArrayList<Integer>();
        for (int i = 0; i < 30; i++) {
            ints.add(r.nextInt(50));
        }
        Collections.sort(ints);
        System.out.println("sorted " + ints);
        Collections.sort(ints, Collections.<Integer>reverseOrder());
        System.out.println("reversed order " + ints);
    }

    static void searchingAndComparing() {
        int[] a = { 1, 3, 3, 3, 5, 8, 13 };
        System.out.println("binarySearch int " + Arrays.binarySearch(a, 3) + " " + Arrays.binarySearch(a, 4) + " "
                + Arrays.binarySearch(a, 0) + " " + Arrays.binarySearch(a, 14) + " " + Arrays.binarySearch(a, 1, 4, 5));
        long[] l = { -5, 0, 5 };
        char[] c = { 'a', 'c', 'e' };
        double[] d = { -0.0, 0.0, 1.5, Double.NaN };
        float[] f = { 1f, 2f };
        byte[] b = { 1, 2, 3 };
        short[] s = { 10, 20 };
        System.out.println("binarySearch " + Arrays.binarySearch(l, 5) + " " + Arrays.binarySearch(c, 'b') + " "
                + Arrays.binarySearch(d, 0.0) + " " + Arrays.binarySearch(d, -0.0) + " "
                + Arrays.binarySearch(d, Double.NaN) + " " + Arrays.binarySearch(f, 3f) + " "
                + Arrays.binarySearch(b, (byte) 2) + " " + Arrays.binarySearch(s, (short) 15));
        String[] words = { "ant", "bee", "cat", "dog" };
        System.out.println("binarySearch objects " + Arrays.binarySearch(words, "cat") + " "
                + Arrays.binarySearch(words, "cow") + " "
                + Arrays.binarySearch(new String[] { "dog", "cat", "ant" }, "ant", Collections.reverseOrder()));

        System.out.println("equals " + Arrays.equals(a, a.clone()) + Arrays.equals(a, new int[] { 1 })
                + Arrays.equals((int[]) null, null) + Arrays.equals(a, null)
                + Arrays.equals(new double[] { Double.NaN }, new double[] { Double.NaN })
                + Arrays.equals(new double[] { 0.0 }, new double[] { -0.0 })
                + Arrays.equals(new Object[] { "x", null }, new Object[] { "x", null })
                + Arrays.equals(new boolean[] { true }, new boolean[] { false }));
        System.out.println("hashCode " + Arrays.hashCode((int[]) null) + " " + Arrays.hashCode(new boolean[] { true, false })
                + " " + Arrays.hashCode(new Object[] { "a", null, 3 }) + " " + Arrays.hashCode(new double[] { -0.0, 2.5 })
                + " " + Arrays.hashCode(new float[] { Float.NaN }) + " "
                + Arrays.asList("a", null, 3).hashCode());

        int[] filled = new int[6];
        Arrays.fill(filled, 7);
        Arrays.fill(filled, 1, 3, -1);
        Object[] ofill = new String[3];
        Arrays.fill(ofill, "s");
        char[] cfill = new char[4];
        Arrays.fill(cfill, 'z');
        boolean[] bfill = new boolean[2];
        Arrays.fill(bfill, true);
        System.out.println("fill " + Arrays.toString(filled) + Arrays.toString(ofill) + Arrays.toString(cfill)
                + Arrays.toString(bfill));
        final Object[] strings = new String[2];
        attempt("fill wrong type", new Action() {
            public Object run() {
                Arrays.fill(strings, 1);
                return "?";
            }
        });
        attempt("fill(2,1)", new Action() {
            public Object run() {
                Arrays.fill(new int[3], 2, 1, 0);
                return "?";
            }
        });

        System.out.println("copyOf " + Arrays.toString(Arrays.copyOf(a, 3)) + Arrays.toString(Arrays.copyOf(a, 9))
                + Arrays.toString(Arrays.copyOf(new boolean[] { true }, 2))
                + Arrays.toString(Arrays.copyOf(new double[] { 1.5 }, 2))
                + Arrays.toString(Arrays.copyOfRange(a, 2, 5)) + Arrays.toString(Arrays.copyOfRange(a, 5, 9))
                + Arrays.toString(Arrays.copyOf(new String[] { "x", "y" }, 3)));
        String[] typed = Arrays.copyOf(new String[] { "x" }, 2);
        Object[] widened = Arrays.copyOf(new String[] { "x" }, 2, Object[].class);
        System.out.println("copy types " + typed.getClass().getComponentType().getName() + " "
                + widened.getClass().getComponentType().getName() + " "
                + Arrays.copyOfRange(new Integer[] { 1, 2, 3 }, 1, 3).getClass().getComponentType().getName());
        attempt("copyOf(-1)", new Action() {
            public Object run() {
                return Arrays.copyOf(new int[1], -1);
            }
        });
        attempt("copyOfRange(3,1)", new Action() {
            public Object run() {
                return Arrays.copyOfRange(new int[4], 3, 1);
            }
        });
        attempt("copyOfRange(5,6) of 4", new Action() {
            public Object run() {
                return Arrays.copyOfRange(new int[4], 5, 6);
            }
        });

        System.out.println("toString " + Arrays.toString((int[]) null) + " " + Arrays.toString(new int[0]) + " "
                + Arrays.toString(new char[] { 'h', 'i' }) + " " + Arrays.toString(new Object[] { null, "q", 2 }) + " "
                + Arrays.toString(new long[] { Long.MIN_VALUE }));
        Object[] nested = { 1, new int[] { 2, 3 }, new Object[] { "x", new double[] { 0.5 }, null },
                new boolean[] { true }, new String[0], null, new byte[] { -1 }, new char[] { 'c' }, new float[] { 2f },
                new short[] { 4 }, new long[] { 5 } };
        System.out.println("deepToString " + Arrays.deepToString(nested));
        Object[] loop = new Object[2];
        loop[0] = "self";
        loop[1] = loop;
        Object[] holder = { loop, loop };
        System.out.println("cycle " + Arrays.deepToString(loop) + " " + Arrays.deepToString(holder) + " "
                + Arrays.deepToString(null));
        Object[] nested2 = { 1, new int[] { 2, 3 }, new Object[] { "x", new double[] { 0.5 }, null },
                new boolean[] { true }, new String[0], null, new byte[] { -1 }, new char[] { 'c' }, new float[] { 2f },
                new short[] { 4 }, new long[] { 5 } };
        System.out.println("deepEquals " + Arrays.deepEquals(nested, nested2) + " "
                + Arrays.deepEquals(new Object[] { new int[] { 1 } }, new Object[] { new int[] { 2 } }) + " "
                + Arrays.deepEquals(new Object[] { new int[] { 1 } }, new Object[] { new long[] { 1 } })
                + " deepHashCode " + Arrays.deepHashCode(nested) + " " + Arrays.deepHashCode(nested2));
    }

    static void collections() {
        List<String> base = Arrays.asList("a", "b", "c", "d", "e", "f", "g", "h", "i", "j");
        for (long seed : new long[] { 0, 1, 42, 1234567 }) {
            List<String> al = new ArrayList<String>(base);
            List<String> ll = new LinkedList<String>(base);
            List<String> small = new LinkedList<String>(base.subList(0, 4));
            Collections.shuffle(al, new Random(seed));
            Collections.shuffle(ll, new Random(seed));
            Collections.shuffle(small, new Random(seed));
            System.out.println("shuffle " + seed + " " + al + " " + ll + " " + small);
        }
        List<Integer> big = new ArrayList<Integer>();
        for (int i = 0; i < 1000; i++) {
            big.add(i);
        }
        Random r = new Random(77);
        Collections.shuffle(big, r);
        Collections.shuffle(big, r);
        System.out.println("shuffle twice " + big.hashCode() + " " + big.subList(0, 10));

        List<String> rev = new ArrayList<String>(base);
        Collections.reverse(rev);
        List<String> lrev = new LinkedList<String>(base.subList(0, 5));
        Collections.reverse(lrev);
        System.out.println("reverse " + rev + " " + lrev);
        Collections.swap(rev, 0, 9);
        Collections.rotate(lrev, 2);
        List<String> rot = new ArrayList<String>(base);
        Collections.rotate(rot, -3);
        System.out.println("swap " + rev + " rotate(2) " + lrev + " rotate(-3) " + rot);
        List<String> target = new ArrayList<String>(Collections.nCopies(12, "-"));
        Collections.copy(target, base);
        Collections.fill(lrev, "F");
        System.out.println("copy " + target + " fill " + lrev + " nCopies " + Collections.nCopies(3, "ab"));
        final List<String> tooSmall = new ArrayList<String>(Collections.nCopies(2, "-"));
        attempt("copy into smaller", new Action() {
            public Object run() {
                Collections.copy(tooSmall, Arrays.asList("a", "b", "c"));
                return "?";
            }
        });
        List<String> repl = new ArrayList<String>(Arrays.asList("x", "y", "x", null));
        System.out.println("replaceAll " + Collections.replaceAll(repl, "x", "z") + " " + repl + " "
                + Collections.replaceAll(repl, null, "n") + " " + repl);
        System.out.println("indexOfSubList " + Collections.indexOfSubList(base, Arrays.asList("c", "d")) + " "
                + Collections.lastIndexOfSubList(Arrays.asList(1, 2, 1, 2), Arrays.asList(1, 2)) + " "
                + Collections.indexOfSubList(base, Arrays.asList("z")));
        List<String> counted = Arrays.asList("a", "b", "a", null, "a");
        System.out.println("frequency " + Collections.frequency(counted, "a") + " " + Collections.frequency(counted, null)
                + " disjoint " + Collections.disjoint(base, Arrays.asList("x", "y")) + " "
                + Collections.disjoint(base, counted));

        List<Integer> nums = Arrays.asList(5, -3, 12, 7, 12, 0);
        Comparator<Integer> byAbsDesc = new Comparator<Integer>() {
            public int compare(Integer a, Integer b) {
                return Math.abs(b) - Math.abs(a);
            }
        };
        System.out.println("max " + Collections.max(nums) + " min " + Collections.min(nums) + " max(cmp) "
                + Collections.max(nums, byAbsDesc) + " min(cmp) " + Collections.min(nums, byAbsDesc)
                + " max(null cmp) " + Collections.max(nums, null));
        attempt("max of empty", new Action() {
            public Object run() {
                return Collections.max(new ArrayList<Integer>());
            }
        });
        List<Integer> sortedNums = new ArrayList<Integer>(nums);
        Collections.sort(sortedNums);
        System.out.println("binarySearch " + Collections.binarySearch(sortedNums, 7) + " "
                + Collections.binarySearch(sortedNums, 6) + " "
                + Collections.binarySearch(new LinkedList<Integer>(sortedNums), 12) + " "
                + Collections.binarySearch(Arrays.asList(9, 5, 1), 5, Collections.reverseOrder()));

        // Empty and single-element collections.
        List<String> el = Collections.emptyList();
        Set<String> es = Collections.emptySet();
        Map<String, String> em = Collections.emptyMap();
        System.out.println("empty " + el + es + em + " sizes " + el.size() + es.size() + em.size() + " equal "
                + el.equals(new ArrayList<String>()) + es.equals(new TreeSet<String>()) + em.equals(new HashMap<String, String>())
                + " hashes " + el.hashCode() + " " + es.hashCode() + " " + em.hashCode() + " same "
                + (Collections.EMPTY_LIST == el) + " iterator " + el.iterator().hasNext() + " get " + em.get("x"));
        final List<String> one = Collections.singletonList("solo");
        Set<Integer> oneSet = Collections.singleton(1);
        Map<String, Integer> oneMap = Collections.singletonMap("k", 2);
        System.out.println("singletons " + one + oneSet + oneMap + " " + one.get(0) + one.contains("solo")
                + oneSet.contains(2) + oneMap.get("k") + oneMap.containsKey("z") + " keySet " + oneMap.keySet()
                + " entrySet " + oneMap.entrySet() + " hashes " + one.hashCode() + " " + oneSet.hashCode() + " "
                + oneMap.hashCode());
        attempt("singletonList add", new Action() {
            public Object run() {
                return one.add("x");
            }
        });
        attempt("singletonList get(1)", new Action() {
            public Object run() {
                return one.get(1);
            }
        });
        attempt("emptyList get(0)", new Action() {
            public Object run() {
                return Collections.emptyList().get(0);
            }
        });
        attempt("nCopies(-1)", new Action() {
            public Object run() {
                return Collections.nCopies(-1, "x");
            }
        });

        // Unmodifiable views show changes to the backing collection and refuse their own.
        final List<String> backing = new ArrayList<String>(Arrays.asList("u", "v"));
        final List<String> ul = Collections.unmodifiableList(backing);
        final Map<String, Integer> backingMap = new TreeMap<String, Integer>();
        backingMap.put("m", 1);
        final Map<String, Integer> um = Collections.unmodifiableMap(backingMap);
        final Set<String> us = Collections.unmodifiableSet(new TreeSet<String>(backing));
        final Collection<String> uc = Collections.unmodifiableCollection(backing);
        backing.add("w");
        backingMap.put("n", 2);
        System.out.println("unmodifiable " + ul + um + us + uc + " equals " + ul.equals(backing) + backing.equals(ul)
                + um.equals(backingMap) + " hash " + (ul.hashCode() == backing.hashCode()) + " sub " + ul.subList(1, 3)
                + " sorted " + Collections.unmodifiableSortedSet(new TreeSet<String>(backing)).headSet("w")
                + Collections.unmodifiableSortedMap(new TreeMap<String, Integer>(backingMap)).tailMap("n"));
        attempt("ul.add", new Action() {
            public Object run() {
                return ul.add("x");
            }
        });
        attempt("ul.set", new Action() {
            public Object run() {
                return ul.set(0, "x");
            }
        });
        attempt("ul.iterator.remove", new Action() {
            public Object run() {
                java.util.Iterator<String> it = ul.iterator();
                it.next();
                it.remove();
                return "?";
            }
        });
        attempt("ul.listIterator.set", new Action() {
            public Object run() {
                java.util.ListIterator<String> it = ul.listIterator();
                it.next();
                it.set("q");
                return "?";
            }
        });
        attempt("um.put", new Action() {
            public Object run() {
                return um.put("x", 1);
            }
        });
        attempt("um.entry.setValue", new Action() {
            public Object run() {
                return um.entrySet().iterator().next().setValue(5);
            }
        });
        attempt("um.keySet.remove", new Action() {
            public Object run() {
                return um.keySet().remove("m");
            }
        });
        attempt("us.clear", new Action() {
            public Object run() {
                us.clear();
                return "?";
            }
        });
        attempt("uc.remove", new Action() {
            public Object run() {
                return uc.remove("u");
            }
        });

        // Synchronized views behave like what they wrap.
        List<String> sl = Collections.synchronizedList(new ArrayList<String>());
        sl.add("s1");
        sl.add(0, "s0");
        Map<String, Integer> sm = Collections.synchronizedMap(new TreeMap<String, Integer>());
        sm.put("b", 2);
        sm.put("a", 1);
        Set<Integer> ss = Collections.synchronizedSet(new TreeSet<Integer>(Arrays.asList(3, 1, 2)));
        Collection<String> sc = Collections.synchronizedCollection(new ArrayList<String>(Arrays.asList("c")));
        synchronized (sl) {
            System.out.println("synchronized " + sl + sm + ss + sc + " " + sm.keySet() + sm.values() + sm.entrySet() + " "
                    + sl.equals(Arrays.asList("s0", "s1")) + " " + sl.subList(0, 1) + " " + sl.indexOf("s1"));
        }

        // Enumerations and the rest.
        Enumeration<String> en = Collections.enumeration(Arrays.asList("e1", "e2"));
        ArrayList<String> fromEnum = Collections.list(en);
        List<String> added = new ArrayList<String>();
        boolean changed = Collections.addAll(added, "p", "q");
        Set<String> addedSet = new TreeSet<String>(Arrays.asList("p"));
        System.out.println("enumeration " + fromEnum + " addAll " + changed + added + " "
                + Collections.addAll(addedSet, "p") + " reverseOrder " + sortedReverse());
    }

    static List<String> sortedReverse() {
        List<String> l = new ArrayList<String>(Arrays.asList("b", "c", "a"));
        Collections.sort(l, Collections.reverseOrder(new Comparator<String>() {
            public int compare(String a, String b) {
                return a.compareTo(b);
            }
        }));
        return l;
    }
}
