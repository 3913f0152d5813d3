import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.EnumMap;
import java.util.EnumSet;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

/**
 * EnumSet and EnumMap: every factory, order, the bulk operations with sets of the same
 * type, of another type and other collections, types of more than 64 constants and
 * constants with bodies, views and their iterators, and the errors. Enum hash codes are
 * identity hashes, so hashes are only compared, never printed.
 */
public class EnumCollectionsTest {
    enum Day { MON, TUE, WED, THU, FRI, SAT, SUN }

    enum Op {
        PLUS {
            int apply(int a, int b) {
                return a + b;
            }
        },
        MINUS {
            int apply(int a, int b) {
                return a - b;
            }
        },
        TIMES {
            int apply(int a, int b) {
                return a * b;
            }
        };

        abstract int apply(int a, int b);
    }

    enum Big {
        B00, B01, B02, B03, B04, B05, B06, B07, B08, B09, B10, B11, B12, B13, B14, B15, B16, B17, B18, B19,
        B20, B21, B22, B23, B24, B25, B26, B27, B28, B29, B30, B31, B32, B33, B34, B35, B36, B37, B38, B39,
        B40, B41, B42, B43, B44, B45, B46, B47, B48, B49, B50, B51, B52, B53, B54, B55, B56, B57, B58, B59,
        B60, B61, B62, B63, B64, B65, B66, B67, B68, B69
    }

    enum None { }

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
            // NullPointerException's text is left out: the platform's comes from the VM.
            System.out.println(label + " threw " + name(e) + (e instanceof NullPointerException ? "" : ": " + e.getMessage()));
        }
    }

    static void factories() {
        System.out.println("noneOf " + EnumSet.noneOf(Day.class) + " allOf " + EnumSet.allOf(Day.class) + " allOf(None) "
                + EnumSet.allOf(None.class));
        System.out.println("of " + EnumSet.of(Day.WED) + " " + EnumSet.of(Day.SUN, Day.MON) + " "
                + EnumSet.of(Day.FRI, Day.TUE, Day.FRI) + " " + EnumSet.of(Day.SAT, Day.SUN, Day.MON, Day.TUE) + " "
                + EnumSet.of(Day.SUN, Day.SAT, Day.FRI, Day.THU, Day.WED) + " "
                + EnumSet.of(Day.THU, Day.MON, Day.SUN, Day.WED, Day.TUE, Day.SAT));
        System.out.println("range " + EnumSet.range(Day.TUE, Day.FRI) + " " + EnumSet.range(Day.SUN, Day.SUN)
                + " complementOf " + EnumSet.complementOf(EnumSet.of(Day.MON, Day.SUN)) + " "
                + EnumSet.complementOf(EnumSet.noneOf(Day.class)) + " " + EnumSet.complementOf(EnumSet.allOf(Day.class)));
        List<Day> list = new ArrayList<Day>(Arrays.asList(Day.SUN, Day.TUE, Day.SUN));
        System.out.println("copyOf list " + EnumSet.copyOf(list) + " copyOf set " + EnumSet.copyOf(EnumSet.of(Day.THU))
                + " copyOf empty EnumSet " + EnumSet.copyOf(EnumSet.noneOf(Day.class)));
        System.out.println("bodies " + EnumSet.allOf(Op.class) + " of " + EnumSet.of(Op.TIMES, Op.PLUS) + " complement "
                + EnumSet.complementOf(EnumSet.of(Op.MINUS)) + " contains " + EnumSet.of(Op.MINUS).contains(Op.MINUS)
                + " apply " + Op.TIMES.apply(6, 7));
        attempt("copyOf empty list", new Action() {
            public Object run() {
                return EnumSet.copyOf(new ArrayList<Day>());
            }
        });
        attempt("range(SAT, TUE)", new Action() {
            public Object run() {
                return EnumSet.range(Day.SAT, Day.TUE);
            }
        });
        attempt("noneOf(String)", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return EnumSet.noneOf((Class) String.class);
            }
        });
        attempt("of(null)", new Action() {
            public Object run() {
                return EnumSet.of((Day) null);
            }
        });
    }

    static void big() {
        EnumSet<Big> s = EnumSet.range(Big.B60, Big.B67);
        s.add(Big.B03);
        s.add(Big.B69);
        System.out.println("big " + s + " size " + s.size() + " contains B63 " + s.contains(Big.B63) + " B64 "
                + s.contains(Big.B64) + " B68 " + s.contains(Big.B68));
        EnumSet<Big> c = EnumSet.complementOf(s);
        System.out.println("complement size " + c.size() + " has B68 " + c.contains(Big.B68) + " has B69 " + c.contains(Big.B69)
                + " first two " + c.iterator().next());
        for (Iterator<Big> it = s.iterator(); it.hasNext();) {
            Big b = it.next();
            if (b.ordinal() % 2 == 1) {
                it.remove();
            }
        }
        System.out.println("odd removed " + s + " allOf size " + EnumSet.allOf(Big.class).size());
        EnumSet<Big> all = EnumSet.allOf(Big.class);
        all.removeAll(EnumSet.range(Big.B02, Big.B66));
        System.out.println("all minus B02..B66 " + all + " retain " + all.retainAll(EnumSet.of(Big.B00, Big.B69)) + " "
                + all);
    }

    static void operations() {
        EnumSet<Day> week = EnumSet.range(Day.MON, Day.FRI);
        EnumSet<Day> weekend = EnumSet.complementOf(week);
        Set<Day> hashed = new HashSet<Day>(Arrays.asList(Day.SAT, Day.SUN));
        System.out.println("equals " + weekend.equals(hashed) + " " + hashed.equals(weekend) + " hashes "
                + (weekend.hashCode() == hashed.hashCode()) + " week equals weekend " + week.equals(weekend));
        System.out.println("empty sets of two types equal " + EnumSet.noneOf(Day.class).equals(EnumSet.noneOf(Op.class))
                + " full ones " + EnumSet.allOf(Op.class).equals(EnumSet.allOf(Day.class)));
        EnumSet<Day> work = EnumSet.copyOf(week);
        System.out.println("add SAT " + work.add(Day.SAT) + " add SAT " + work.add(Day.SAT) + " remove MON "
                + work.remove(Day.MON) + " remove MON " + work.remove(Day.MON) + " remove null " + work.remove(null)
                + " remove PLUS " + work.remove(Op.PLUS) + " remove string " + work.remove("TUE") + " -> " + work);
        System.out.println("contains null " + work.contains(null) + " contains PLUS " + work.contains(Op.PLUS)
                + " containsAll week " + work.containsAll(week) + " containsAll [TUE,SAT] "
                + work.containsAll(Arrays.asList(Day.TUE, Day.SAT)) + " containsAll empty Op set "
                + work.containsAll(EnumSet.noneOf(Op.class)) + " containsAll Op set " + work.containsAll(EnumSet.of(Op.PLUS)));
        System.out.println("addAll week " + work.addAll(week) + " " + work + " addAll again " + work.addAll(week)
                + " addAll list " + work.addAll(Arrays.asList(Day.SUN)) + " " + work);
        System.out.println("removeAll weekend " + work.removeAll(weekend) + " " + work + " removeAll Op set "
                + work.removeAll(EnumSet.of(Op.PLUS)) + " removeAll list " + work.removeAll(Arrays.asList(Day.MON, Day.TUE))
                + " " + work);
        System.out.println("retainAll list " + work.retainAll(Arrays.asList(Day.WED, Day.THU, Day.SUN)) + " " + work
                + " retainAll same " + work.retainAll(EnumSet.range(Day.WED, Day.THU)) + " retainAll Op set "
                + work.retainAll(EnumSet.of(Op.MINUS)) + " " + work + " empty " + work.isEmpty());
        final EnumSet<Day> target = EnumSet.of(Day.MON);
        attempt("addAll of another type", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return ((Collection) target).addAll(EnumSet.of(Op.PLUS));
            }
        });
        attempt("addAll of an empty set of another type", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return ((Collection) target).addAll(EnumSet.noneOf(Op.class));
            }
        });
        attempt("add of another type", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return ((Collection) target).add(Op.MINUS);
            }
        });
        attempt("add null", new Action() {
            public Object run() {
                return target.add(null);
            }
        });
        EnumSet<Day> original = EnumSet.of(Day.TUE, Day.THU);
        EnumSet<Day> copy = original.clone();
        copy.add(Day.SAT);
        original.remove(Day.TUE);
        System.out.println("clone is independent: original " + original + " copy " + copy + " toArray "
                + Arrays.toString(copy.toArray()) + " " + Arrays.toString(copy.toArray(new Day[0])));
        final Iterator<Day> it = EnumSet.of(Day.WED).iterator();
        attempt("iterator remove before next", new Action() {
            public Object run() {
                it.remove();
                return "removed";
            }
        });
        attempt("iterator next, next", new Action() {
            public Object run() {
                it.next();
                return it.next();
            }
        });
        EnumSet<Day> all = EnumSet.allOf(Day.class);
        for (Iterator<Day> i = all.iterator(); i.hasNext();) {
            if (i.next().name().startsWith("T")) {
                i.remove();
            }
        }
        all.clear();
        all.add(Day.SUN);
        System.out.println("iterator removal then clear and add " + all + " size " + all.size());
    }

    static void maps() {
        EnumMap<Day, String> m = new EnumMap<Day, String>(Day.class);
        m.put(Day.SUN, "rest");
        m.put(Day.MON, "work");
        m.put(Day.WED, null);
        System.out.println("map " + m + " size " + m.size() + " get WED " + m.get(Day.WED) + " containsKey WED "
                + m.containsKey(Day.WED) + " containsKey TUE " + m.containsKey(Day.TUE) + " containsValue null "
                + m.containsValue(null) + " containsValue rest " + m.containsValue("rest") + " get PLUS " + m.get(Op.PLUS)
                + " get string " + m.get("MON") + " containsKey null " + m.containsKey(null) + " get null " + m.get(null));
        System.out.println("put MON " + m.put(Day.MON, "busy") + " put WED " + m.put(Day.WED, "mid") + " remove SUN "
                + m.remove(Day.SUN) + " remove SUN " + m.remove(Day.SUN) + " remove PLUS " + m.remove(Op.PLUS) + " -> " + m);
        m.put(Day.FRI, "almost");
        m.put(Day.TUE, "two");
        System.out.println("keySet " + m.keySet() + " values " + m.values() + " entrySet " + m.entrySet());
        for (Map.Entry<Day, String> e : m.entrySet()) {
            if (e.getKey() == Day.TUE) {
                System.out.println("setValue " + e.setValue("TWO") + " entry " + e + " equals "
                        + e.equals(new java.util.AbstractMap.SimpleEntry<Day, String>(Day.TUE, "TWO")));
            }
        }
        Map.Entry<Day, String> probe = new java.util.AbstractMap.SimpleEntry<Day, String>(Day.WED, "mid");
        System.out.println("entrySet contains " + m.entrySet().contains(probe) + " remove " + m.entrySet().remove(probe)
                + " again " + m.entrySet().remove(probe) + " keySet remove FRI " + m.keySet().remove(Day.FRI)
                + " values remove TWO " + m.values().remove("TWO") + " -> " + m);
        EnumMap<Day, Integer> nums = new EnumMap<Day, Integer>(Day.class);
        for (Day d : Day.values()) {
            nums.put(d, d.ordinal() * 10);
        }
        Iterator<Map.Entry<Day, Integer>> it = nums.entrySet().iterator();
        Map.Entry<Day, Integer> removedEntry = null;
        while (it.hasNext()) {
            Map.Entry<Day, Integer> e = it.next();
            if (e.getValue() % 20 == 0) {
                it.remove();
                removedEntry = e;
            }
        }
        for (Iterator<Day> k = nums.keySet().iterator(); k.hasNext();) {
            if (k.next() == Day.FRI) {
                k.remove();
            }
        }
        for (Iterator<Integer> v = nums.values().iterator(); v.hasNext();) {
            if (v.next() == 10) {
                v.remove();
            }
        }
        System.out.println("iterator removal " + nums + " size " + nums.size());
        final Map.Entry<Day, Integer> gone = removedEntry;
        attempt("entry removed by its iterator getValue", new Action() {
            public Object run() {
                return gone.getValue();
            }
        });
        HashMap<Day, Integer> plain = new HashMap<Day, Integer>(nums);
        EnumMap<Day, Integer> fromPlain = new EnumMap<Day, Integer>(plain);
        EnumMap<Day, Integer> fromEnumMap = new EnumMap<Day, Integer>((Map<Day, Integer>) nums);
        System.out.println("from HashMap " + fromPlain + " from EnumMap " + fromEnumMap + " equals " + fromPlain.equals(plain)
                + plain.equals(fromPlain) + fromPlain.equals(nums) + " hashes " + (plain.hashCode() == fromPlain.hashCode()));
        EnumMap<Day, Integer> cloned = nums.clone();
        cloned.put(Day.MON, -1);
        nums.put(Day.SUN, -7);
        System.out.println("clone independent " + cloned + " / " + nums + " equals " + cloned.equals(nums));
        EnumMap<Day, Integer> sum = new EnumMap<Day, Integer>(Day.class);
        sum.putAll(nums);
        sum.putAll(new TreeMap<Day, Integer>(cloned));
        System.out.println("putAll " + sum + " size " + sum.size());
        sum.clear();
        System.out.println("cleared " + sum + " empty " + sum.isEmpty() + " equals empty HashMap "
                + sum.equals(new HashMap<Day, Integer>()));
        EnumMap<Op, Integer> ops = new EnumMap<Op, Integer>(Op.class);
        for (Op op : Op.values()) {
            ops.put(op, op.apply(7, 3));
        }
        EnumMap<Big, Boolean> bigMap = new EnumMap<Big, Boolean>(Big.class);
        bigMap.put(Big.B69, true);
        bigMap.put(Big.B00, false);
        System.out.println("bodies " + ops + " big " + bigMap);
        final EnumMap<Day, String> errors = new EnumMap<Day, String>(Day.class);
        attempt("put null key", new Action() {
            public Object run() {
                return errors.put(null, "x");
            }
        });
        attempt("put another type's key", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return ((Map) errors).put(Op.PLUS, "x");
            }
        });
        attempt("EnumMap(empty HashMap)", new Action() {
            public Object run() {
                return new EnumMap<Day, String>(new HashMap<Day, String>());
            }
        });
        attempt("EnumMap(empty EnumMap as Map)", new Action() {
            public Object run() {
                return new EnumMap<Day, String>((Map<Day, String>) new EnumMap<Day, String>(Day.class));
            }
        });
        attempt("EnumMap(String.class)", new Action() {
            @SuppressWarnings({ "unchecked", "rawtypes" })
            public Object run() {
                return new EnumMap((Class) String.class);
            }
        });
    }

    public static void main(String[] args) {
        factories();
        big();
        operations();
        maps();
    }
}
