import java.util.Comparator;
import java.util.List;

// Arrays of every primitive type and of objects: default values, stores and loads at the
// edges of each type's range, multi-dimensional and ragged arrays, clone, the
// java.util.Arrays helpers, System.arraycopy with overlap and its failures, and the
// exceptions of bad indexes, bad sizes and bad stores. Exception messages that differ
// between VMs are left out: only the exception's class is printed.
public class Arrays {
    // As String.CASE_INSENSITIVE_ORDER, which our String leaves out (see known_differences.txt).
    static final Comparator<String> IGNORING_CASE = new Comparator<String>() {
        public int compare(String a, String b) {
            return a.compareToIgnoreCase(b);
        }
    };

    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static void defaults() {
        boolean[] z = new boolean[2];
        byte[] b = new byte[2];
        char[] c = new char[2];
        short[] s = new short[2];
        int[] i = new int[2];
        long[] j = new long[2];
        float[] f = new float[2];
        double[] d = new double[2];
        Object[] o = new Object[2];
        String[] str = new String[2];
        show("defaults", z[1] + " " + b[1] + " " + (int) c[1] + " " + s[1] + " " + i[1] + " " + j[1] + " "
                + f[1] + " " + d[1] + " " + o[1] + " " + str[1]);
        show("lengths", z.length + b.length + c.length + s.length + i.length + j.length + f.length + d.length);
        show("empty", new int[0].length + " " + new Object[0].length + " " + new long[0][5].length);
        show("class names", z.getClass().getName() + " " + b.getClass().getName() + " " + c.getClass().getName()
                + " " + s.getClass().getName() + " " + i.getClass().getName() + " " + j.getClass().getName()
                + " " + f.getClass().getName() + " " + d.getClass().getName() + " " + o.getClass().getName()
                + " " + str.getClass().getName() + " " + new int[1][1].getClass().getName());
        show("component", int[].class.getComponentType() + " " + String[][].class.getComponentType().getName()
                + " " + int[].class.isArray() + " " + Object[].class.getSuperclass().getName());
    }

    static void ranges() {
        byte[] b = {Byte.MIN_VALUE, Byte.MAX_VALUE, 0};
        b[2] = (byte) 200;
        char[] c = {Character.MIN_VALUE, Character.MAX_VALUE, 'A'};
        c[2] += 2;
        short[] s = {Short.MIN_VALUE, Short.MAX_VALUE, 0};
        s[2] = (short) 40000;
        int[] i = {Integer.MIN_VALUE, Integer.MAX_VALUE, 0};
        i[2] = i[1] + 1;
        long[] j = {Long.MIN_VALUE, Long.MAX_VALUE, 0};
        j[2] = j[0] - 1;
        float[] f = {Float.MIN_VALUE, Float.MAX_VALUE, 0};
        f[2] = -f[1] * 2;
        double[] d = {Double.MIN_VALUE, Double.MAX_VALUE, 0};
        d[2] = 0.0 / 0.0;
        boolean[] z = {true, false, false};
        z[2] = !z[1];
        show("byte", b[0] + " " + b[1] + " " + b[2]);
        show("char", (int) c[0] + " " + (int) c[1] + " " + c[2]);
        show("short", s[0] + " " + s[1] + " " + s[2]);
        show("int", i[0] + " " + i[1] + " " + i[2]);
        show("long", j[0] + " " + j[1] + " " + j[2]);
        show("float bits", Float.floatToIntBits(f[0]) + " " + Float.floatToIntBits(f[1]) + " " + f[2]);
        show("double bits", Double.doubleToLongBits(d[0]) + " " + Double.doubleToLongBits(d[1]) + " "
                + Double.isNaN(d[2]));
        show("boolean", z[0] + " " + z[1] + " " + z[2]);
        int[] counts = new int[4];
        for (int k = 0; k < 100; k++) {
            counts[k % 4] += k;
            counts[k & 3]++;
        }
        show("compound stores", counts[0] + " " + counts[1] + " " + counts[2] + " " + counts[3]);
        long[] fib = new long[90];
        fib[0] = 0;
        fib[1] = 1;
        for (int k = 2; k < fib.length; k++) {
            fib[k] = fib[k - 1] + fib[k - 2];
        }
        show("fib[89]", fib[89]);
    }

    static void multi() {
        int[][] grid = new int[3][4];
        for (int r = 0; r < grid.length; r++) {
            for (int col = 0; col < grid[r].length; col++) {
                grid[r][col] = r * 10 + col;
            }
        }
        show("grid", java.util.Arrays.deepToString(grid));
        int[][][] cube = new int[2][3][];
        show("partial", cube[1].length + " " + cube[1][2]);
        cube[1][2] = new int[] {7, 8};
        show("cube", java.util.Arrays.deepToString(cube));
        double[][] ragged = new double[3][];
        for (int r = 0; r < ragged.length; r++) {
            ragged[r] = new double[r + 1];
            for (int col = 0; col <= r; col++) {
                ragged[r][col] = r + col / 4.0;
            }
        }
        show("ragged", java.util.Arrays.deepToString(ragged));
        String[][] names = {{"a", "b"}, {}, {"c", null}};
        show("strings", java.util.Arrays.deepToString(names) + " " + names[1].length);
        Object[] self = new Object[2];
        self[0] = "x";
        self[1] = self;
        show("self-containing", java.util.Arrays.deepToString(self));
        long[][] big = new long[100][100];
        long sum = 0;
        for (int r = 0; r < 100; r++) {
            for (int col = 0; col < 100; col++) {
                big[r][col] = (long) r * col;
                sum += big[r][col];
            }
        }
        show("big sum", sum);
        char[][] chars = new char[2][3];
        chars[1][2] = 'q';
        show("char grid", new String(chars[1]).replace('\0', '.'));
        Object[][] objects = new Integer[2][2];
        show("declared type", objects.getClass().getName() + " " + objects[0].getClass().getName());
    }

    static void clones() {
        int[] a = {1, 2, 3};
        int[] b = a.clone();
        b[0] = 99;
        show("int clone", a[0] + " " + b[0] + " " + (a != b));
        StringBuilder[] sbs = {new StringBuilder("x")};
        StringBuilder[] copy = sbs.clone();
        copy[0].append("y");
        show("shallow clone", sbs[0] + " " + (sbs[0] == copy[0]));
        int[][] two = {{1}, {2}};
        int[][] twoCopy = two.clone();
        twoCopy[0][0] = 5;
        twoCopy[1] = new int[] {6};
        show("2d clone", two[0][0] + " " + two[1][0]);
        double[] d = {1.5, -2.5};
        show("double clone", java.util.Arrays.toString(d.clone()) + " " + d.clone().getClass().getName());
        Object o = new char[] {'h', 'i'};
        show("clone through Object", new String((char[]) ((char[]) o).clone()));
    }

    static void helpers() {
        int[] ints = {5, -3, 9, 0, 5, 12, -7, 1};
        java.util.Arrays.sort(ints);
        show("sorted ints", java.util.Arrays.toString(ints));
        show("binarySearch 9 / 4 / -100", java.util.Arrays.binarySearch(ints, 9) + " "
                + java.util.Arrays.binarySearch(ints, 4) + " " + java.util.Arrays.binarySearch(ints, -100));
        long[] longs = {3L, Long.MIN_VALUE, Long.MAX_VALUE, -1L};
        java.util.Arrays.sort(longs);
        show("sorted longs", java.util.Arrays.toString(longs));
        double[] doubles = {2.5, -0.0, 0.0, -1.0, Double.NaN, Double.NEGATIVE_INFINITY, 1e10};
        java.util.Arrays.sort(doubles);
        show("sorted doubles", java.util.Arrays.toString(doubles));
        float[] floats = {0.5f, Float.NaN, -0.0f, 0.0f, -3f};
        java.util.Arrays.sort(floats);
        show("sorted floats", java.util.Arrays.toString(floats));
        char[] chars = "hello world".toCharArray();
        java.util.Arrays.sort(chars);
        show("sorted chars", "[" + new String(chars) + "]");
        byte[] bytes = {10, -10, 127, -128, 0};
        java.util.Arrays.sort(bytes);
        show("sorted bytes", java.util.Arrays.toString(bytes));
        short[] shorts = {300, -300, 7};
        java.util.Arrays.sort(shorts);
        show("sorted shorts", java.util.Arrays.toString(shorts));
        int[] range = {9, 8, 7, 6, 5, 4};
        java.util.Arrays.sort(range, 1, 4);
        show("sorted range", java.util.Arrays.toString(range));
        String[] words = {"pear", "Apple", "fig", "banana"};
        java.util.Arrays.sort(words);
        show("sorted strings", java.util.Arrays.toString(words));
        java.util.Arrays.sort(words, IGNORING_CASE);
        show("case-insensitive", java.util.Arrays.toString(words));
        show("binarySearch fig", java.util.Arrays.binarySearch(words, "fig", IGNORING_CASE));
        Integer[] boxed = new Integer[50];
        for (int k = 0; k < boxed.length; k++) {
            boxed[k] = (k * 37) % 50;
        }
        java.util.Arrays.sort(boxed, java.util.Collections.reverseOrder());
        show("boxed reverse", boxed[0] + " " + boxed[1] + " " + boxed[49]);

        int[] filled = new int[6];
        java.util.Arrays.fill(filled, 7);
        java.util.Arrays.fill(filled, 2, 4, -1);
        show("fill", java.util.Arrays.toString(filled));
        boolean[] flags = new boolean[3];
        java.util.Arrays.fill(flags, true);
        Object[] objs = new Object[3];
        java.util.Arrays.fill(objs, "o");
        show("fill others", java.util.Arrays.toString(flags) + " " + java.util.Arrays.toString(objs));

        show("equals", java.util.Arrays.equals(new int[] {1, 2}, new int[] {1, 2}) + " "
                + java.util.Arrays.equals(new int[] {1, 2}, new int[] {2, 1}) + " "
                + java.util.Arrays.equals(new double[] {Double.NaN}, new double[] {Double.NaN}) + " "
                + java.util.Arrays.equals(new Object[] {"a", null}, new Object[] {"a", null}) + " "
                + java.util.Arrays.equals((int[]) null, null) + " "
                + java.util.Arrays.equals(new long[0], null));
        show("deepEquals", java.util.Arrays.deepEquals(new Object[] {new int[] {1}}, new Object[] {new int[] {1}})
                + " " + java.util.Arrays.equals(new Object[] {new int[] {1}}, new Object[] {new int[] {1}}));
        show("hashCode", java.util.Arrays.hashCode(new int[] {1, 2, 3}) + " "
                + java.util.Arrays.hashCode(new long[] {1L << 40}) + " "
                + java.util.Arrays.hashCode(new Object[] {"a", "b"}) + " "
                + java.util.Arrays.deepHashCode(new Object[] {new int[] {4}}));
        List<String> list = java.util.Arrays.asList("x", "y", "z");
        show("asList", list + " " + list.size() + " " + list.indexOf("y"));
        show("toString null/empty", java.util.Arrays.toString((int[]) null) + " "
                + java.util.Arrays.toString(new char[0]) + " " + java.util.Arrays.toString(new char[] {'a', 'b'}));
    }

    static void copies() {
        int[] a = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        System.arraycopy(a, 0, a, 3, 5);
        show("overlap forward", java.util.Arrays.toString(a));
        a = new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        System.arraycopy(a, 3, a, 0, 5);
        show("overlap backward", java.util.Arrays.toString(a));
        String[] s = {"a", "b", "c", "d", "e"};
        System.arraycopy(s, 0, s, 1, 4);
        show("object overlap", java.util.Arrays.toString(s));
        long[] l = {1, 2, 3, 4};
        System.arraycopy(l, 1, l, 0, 3);
        show("long overlap", java.util.Arrays.toString(l));
        char[] c = "abcdef".toCharArray();
        System.arraycopy(c, 0, c, 2, 4);
        show("char overlap", new String(c));
        byte[] b = {1, 2, 3, 4, 5};
        System.arraycopy(b, 1, b, 2, 3);
        show("byte overlap", java.util.Arrays.toString(b));
        double[] d = {1.5, 2.5};
        double[] d2 = new double[3];
        System.arraycopy(d, 0, d2, 1, 2);
        show("double copy", java.util.Arrays.toString(d2));
        Object[] objs = new Object[3];
        System.arraycopy(new String[] {"p", "q"}, 0, objs, 1, 2);
        show("String[] into Object[]", java.util.Arrays.toString(objs));
        System.arraycopy(a, 0, a, 0, 0);
        System.arraycopy(a, 10, a, 10, 0);
        show("zero-length at end", "ok");

        Object[][] failures = {
            {"int[] into long[]", new int[2], new long[2]},
            {"Object[] holding Integer into String[]", new Object[] {"ok", 5}, new String[2]},
            {"not an array", "text", new char[2]},
            {"null source", null, new int[2]},
            {"negative length", new int[2], new int[2]},
            {"past the end", new int[2], new int[2]},
            {"negative position", new int[2], new int[2]},
        };
        for (Object[] failure : failures) {
            String label = (String) failure[0];
            int length = label.equals("negative length") ? -1 : 2;
            int srcPos = label.equals("past the end") ? 1 : 0;
            int destPos = label.equals("negative position") ? -1 : 0;
            try {
                System.arraycopy(failure[1], srcPos, failure[2], destPos, length);
                show(label, "copied");
            } catch (RuntimeException e) {
                show(label, e.getClass().getName());
            }
        }
        String[] partial = new String[3];
        try {
            System.arraycopy(new Object[] {"a", "b", 7, "d"}, 0, partial, 0, 3);
        } catch (ArrayStoreException e) {
            show("partial copy before the bad element", java.util.Arrays.toString(partial));
        }
    }

    static void failures() {
        Object[] strings = new String[2];
        try {
            strings[0] = "fine";
            strings[1] = Integer.valueOf(3);
            show("store Integer into String[]", "stored");
        } catch (ArrayStoreException e) {
            show("store Integer into String[]", "ArrayStoreException, kept " + strings[0] + " " + strings[1]);
        }
        Object[] numbers = new Number[1];
        numbers[0] = Long.valueOf(1);
        numbers[0] = null;
        show("store Long and null into Number[]", "ok");
        Object[][] nested = new Integer[1][];
        try {
            nested[0] = new String[1];
        } catch (ArrayStoreException e) {
            show("store String[] into Integer[][]", "ArrayStoreException");
        }
        int[] small = new int[3];
        int[] indexes = {-1, 3, Integer.MIN_VALUE, Integer.MAX_VALUE};
        for (int index : indexes) {
            try {
                small[index] = 1;
                show("store at " + index, "stored");
            } catch (ArrayIndexOutOfBoundsException e) {
                show("store at " + index, "ArrayIndexOutOfBoundsException");
            }
        }
        try {
            long[][] empty = new long[1][0];
            long v = empty.length;
            v += empty[0][0];
            show("load from empty", "loaded " + v);
        } catch (ArrayIndexOutOfBoundsException e) {
            show("load from empty", "ArrayIndexOutOfBoundsException");
        }
        ArrayIndexOutOfBoundsException made = new ArrayIndexOutOfBoundsException(7);
        show("made with an index", made.getMessage());
        show("made with a text", new ArrayIndexOutOfBoundsException("text").getMessage());
        show("made with nothing", new ArrayIndexOutOfBoundsException().getMessage());
        show("is an IndexOutOfBounds", made instanceof IndexOutOfBoundsException);
        int[] sizes = {-1, Integer.MIN_VALUE};
        for (int size : sizes) {
            try {
                Object o = new byte[size];
                show("new byte[" + size + "]", "made " + o);
            } catch (NegativeArraySizeException e) {
                show("new byte[" + size + "]", "NegativeArraySizeException");
            }
            try {
                Object o = new String[size];
                show("new String[" + size + "]", "made " + o);
            } catch (NegativeArraySizeException e) {
                show("new String[" + size + "]", "NegativeArraySizeException");
            }
            try {
                Object o = new int[2][size];
                show("new int[2][" + size + "]", "made " + o);
            } catch (NegativeArraySizeException e) {
                show("new int[2][" + size + "]", "NegativeArraySizeException");
            }
        }
        try {
            Object o = new int[0][-1];
            show("new int[0][-1]", "made " + o);
        } catch (NegativeArraySizeException e) {
            show("new int[0][-1]", "NegativeArraySizeException");
        }
        int[] none = null;
        try {
            none[0] = 1;
        } catch (NullPointerException e) {
            show("store into null", "NullPointerException");
        }
        try {
            show("length of null", none.length);
        } catch (NullPointerException e) {
            show("length of null", "NullPointerException");
        }
        Object notArray = "text";
        try {
            Object[] arr = (Object[]) notArray;
            show("cast String to Object[]", arr.length);
        } catch (ClassCastException e) {
            show("cast String to Object[]", "ClassCastException");
        }
        Object[] runnables = new Runnable[1];
        try {
            runnables[0] = "not runnable";
        } catch (ArrayStoreException e) {
            show("store String into Runnable[]", "ArrayStoreException");
        }
        runnables[0] = new Thread();
        Object[] comparables = new Comparable[2];
        comparables[0] = "s";
        comparables[1] = Integer.valueOf(1);
        show("Comparable[] holds String and Integer", comparables[0] + " " + comparables[1]);
        Object[][] grids = new Object[1][];
        grids[0] = new String[] {"nested"};
        Object[] serializables = new java.io.Serializable[3];
        serializables[0] = new int[1];
        serializables[1] = new String[0][0];
        serializables[2] = "s";
        show("arrays are Serializable", serializables.length);
        Object stringArrays = new String[2][2];
        show("array subtypes", (stringArrays instanceof Object[][]) + " " + (stringArrays instanceof Comparable[][])
                + " " + (stringArrays instanceof CharSequence[][]) + " " + (stringArrays instanceof Integer[][]) + " "
                + (stringArrays instanceof Cloneable) + " " + (stringArrays instanceof java.io.Serializable) + " "
                + (new int[0] instanceof Cloneable) + " " + (stringArrays instanceof Object[][][]));
        try {
            Comparable[] cs = (Comparable[]) new Object[] {"x"};
            show("cast Object[] to Comparable[]", cs.length);
        } catch (ClassCastException e) {
            show("cast Object[] to Comparable[]", "ClassCastException");
        }
        CharSequence[] seqs = (CharSequence[]) (Object) new String[] {"ok"};
        show("cast String[] to CharSequence[]", seqs[0]);
        show("assignable", Object[].class.isAssignableFrom(String[][].class) + " "
                + Comparable[].class.isAssignableFrom(Integer[].class) + " " + int[].class.isAssignableFrom(long[].class)
                + " " + Object.class.isAssignableFrom(int[].class) + " " + Object[].class.isAssignableFrom(int[].class));
        Object ints = new int[1];
        show("instanceof", (ints instanceof int[]) + " " + (ints instanceof Object[]) + " "
                + (new String[0] instanceof Object[]) + " " + (new int[0][0] instanceof Object[]));
    }

    public static void main(String[] args) {
        defaults();
        ranges();
        multi();
        clones();
        helpers();
        copies();
        failures();
        System.out.println("done");
    }
}
