package java.util;

import java.lang.reflect.Array;

/**
 * Sorting, searching, comparing, filling, copying and printing of arrays. Objects sort with a
 * stable merge sort; primitives with an introspective quicksort on int or long keys (doubles
 * and floats through keys that order as their compare methods do: -0.0 before 0.0, NaN last).
 */
public class Arrays {
    private Arrays() {
    }

    /** Equality that allows nulls, as collections compare their elements. */
    static boolean same(Object a, Object b) {
        return a == null ? b == null : a.equals(b);
    }

    @SuppressWarnings("unchecked")
    static <T> T[] newArrayLike(T[] a, int length) {
        return (T[]) Array.newInstance(a.getClass().getComponentType(), length);
    }

    static void checkSpan(int length, int fromIndex, int toIndex) {
        if (fromIndex > toIndex) {
            throw new IllegalArgumentException("fromIndex(" + fromIndex + ") > toIndex(" + toIndex + ")");
        }
        if (fromIndex < 0) {
            throw new ArrayIndexOutOfBoundsException("Array index out of range: " + fromIndex);
        }
        if (toIndex > length) {
            throw new ArrayIndexOutOfBoundsException("Array index out of range: " + toIndex);
        }
    }

    /** The bits of d with every NaN folded into one, as Double.doubleToLongBits gives them. */
    static long bits(double d) {
        return d != d ? 0x7ff8000000000000L : Double.doubleToRawLongBits(d);
    }

    static int bits(float f) {
        return f != f ? 0x7fc00000 : Float.floatToRawIntBits(f);
    }

    /** A key whose signed order is the total order of doubles; applying it twice gives the bits back. */
    private static long orderKey(long bits) {
        return bits ^ ((bits >> 63) & 0x7fffffffffffffffL);
    }

    private static int orderKey(int bits) {
        return bits ^ ((bits >> 31) & 0x7fffffff);
    }

    static int compare(double a, double b) {
        long x = orderKey(bits(a));
        long y = orderKey(bits(b));
        return x < y ? -1 : x == y ? 0 : 1;
    }

    static int compare(float a, float b) {
        int x = orderKey(bits(a));
        int y = orderKey(bits(b));
        return x < y ? -1 : x == y ? 0 : 1;
    }

    // Sorting of primitives.

    public static void sort(int[] a) {
        sortKeys(a, 0, a.length);
    }

    public static void sort(int[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortKeys(a, fromIndex, toIndex);
    }

    private static void sortKeys(int[] a, int from, int to) {
        int depth = 2;
        for (int n = to - from; n > 1; n >>= 1) {
            depth += 2;
        }
        introSort(a, from, to, depth);
    }

    /** Quicksort on [from, to) that hands a range to heap sort once it has split too often. */
    private static void introSort(int[] a, int from, int to, int depth) {
        while (to - from > 16) {
            if (depth-- == 0) {
                heapSort(a, from, to);
                return;
            }
            int mid = (from + to) >>> 1;
            int x = a[from];
            int y = a[mid];
            int z = a[to - 1];
            int pivot = x < y ? (y < z ? y : x < z ? z : x) : (x < z ? x : y < z ? z : y);
            int i = from;
            int j = to - 1;
            while (i <= j) {
                while (a[i] < pivot) {
                    i++;
                }
                while (a[j] > pivot) {
                    j--;
                }
                if (i <= j) {
                    int s = a[i];
                    a[i] = a[j];
                    a[j] = s;
                    i++;
                    j--;
                }
            }
            // Recurse into the smaller side, loop on the larger.
            if (j + 1 - from < to - i) {
                introSort(a, from, j + 1, depth);
                from = i;
            } else {
                introSort(a, i, to, depth);
                to = j + 1;
            }
        }
        for (int i = from + 1; i < to; i++) {
            int v = a[i];
            int j = i - 1;
            while (j >= from && a[j] > v) {
                a[j + 1] = a[j];
                j--;
            }
            a[j + 1] = v;
        }
    }

    private static void heapSort(int[] a, int from, int to) {
        int n = to - from;
        for (int i = n / 2 - 1; i >= 0; i--) {
            siftDown(a, from, i, n);
        }
        for (int end = n - 1; end > 0; end--) {
            int s = a[from];
            a[from] = a[from + end];
            a[from + end] = s;
            siftDown(a, from, 0, end);
        }
    }

    private static void siftDown(int[] a, int base, int i, int n) {
        int v = a[base + i];
        while (2 * i + 1 < n) {
            int child = 2 * i + 1;
            if (child + 1 < n && a[base + child + 1] > a[base + child]) {
                child++;
            }
            if (a[base + child] <= v) {
                break;
            }
            a[base + i] = a[base + child];
            i = child;
        }
        a[base + i] = v;
    }

    public static void sort(long[] a) {
        sortKeys(a, 0, a.length);
    }

    public static void sort(long[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortKeys(a, fromIndex, toIndex);
    }

    private static void sortKeys(long[] a, int from, int to) {
        int depth = 2;
        for (int n = to - from; n > 1; n >>= 1) {
            depth += 2;
        }
        introSort(a, from, to, depth);
    }

    /** Quicksort on [from, to) that hands a range to heap sort once it has split too often. */
    private static void introSort(long[] a, int from, int to, int depth) {
        while (to - from > 16) {
            if (depth-- == 0) {
                heapSort(a, from, to);
                return;
            }
            int mid = (from + to) >>> 1;
            long x = a[from];
            long y = a[mid];
            long z = a[to - 1];
            long pivot = x < y ? (y < z ? y : x < z ? z : x) : (x < z ? x : y < z ? z : y);
            int i = from;
            int j = to - 1;
            while (i <= j) {
                while (a[i] < pivot) {
                    i++;
                }
                while (a[j] > pivot) {
                    j--;
                }
                if (i <= j) {
                    long s = a[i];
                    a[i] = a[j];
                    a[j] = s;
                    i++;
                    j--;
                }
            }
            // Recurse into the smaller side, loop on the larger.
            if (j + 1 - from < to - i) {
                introSort(a, from, j + 1, depth);
                from = i;
            } else {
                introSort(a, i, to, depth);
                to = j + 1;
            }
        }
        for (int i = from + 1; i < to; i++) {
            long v = a[i];
            int j = i - 1;
            while (j >= from && a[j] > v) {
                a[j + 1] = a[j];
                j--;
            }
            a[j + 1] = v;
        }
    }

    private static void heapSort(long[] a, int from, int to) {
        int n = to - from;
        for (int i = n / 2 - 1; i >= 0; i--) {
            siftDown(a, from, i, n);
        }
        for (int end = n - 1; end > 0; end--) {
            long s = a[from];
            a[from] = a[from + end];
            a[from + end] = s;
            siftDown(a, from, 0, end);
        }
    }

    private static void siftDown(long[] a, int base, int i, int n) {
        long v = a[base + i];
        while (2 * i + 1 < n) {
            int child = 2 * i + 1;
            if (child + 1 < n && a[base + child + 1] > a[base + child]) {
                child++;
            }
            if (a[base + child] <= v) {
                break;
            }
            a[base + i] = a[base + child];
            i = child;
        }
        a[base + i] = v;
    }

    public static void sort(short[] a) {
        sortWidened(a, 0, a.length);
    }

    public static void sort(short[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortWidened(a, fromIndex, toIndex);
    }

    private static void sortWidened(short[] a, int from, int to) {
        int[] keys = new int[to - from];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = a[from + i];
        }
        sortKeys(keys, 0, keys.length);
        for (int i = 0; i < keys.length; i++) {
            a[from + i] = (short) keys[i];
        }
    }

    public static void sort(char[] a) {
        sortWidened(a, 0, a.length);
    }

    public static void sort(char[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortWidened(a, fromIndex, toIndex);
    }

    private static void sortWidened(char[] a, int from, int to) {
        int[] keys = new int[to - from];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = a[from + i];
        }
        sortKeys(keys, 0, keys.length);
        for (int i = 0; i < keys.length; i++) {
            a[from + i] = (char) keys[i];
        }
    }

    public static void sort(byte[] a) {
        sortWidened(a, 0, a.length);
    }

    public static void sort(byte[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortWidened(a, fromIndex, toIndex);
    }

    private static void sortWidened(byte[] a, int from, int to) {
        int[] keys = new int[to - from];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = a[from + i];
        }
        sortKeys(keys, 0, keys.length);
        for (int i = 0; i < keys.length; i++) {
            a[from + i] = (byte) keys[i];
        }
    }

    public static void sort(double[] a) {
        sortWidened(a, 0, a.length);
    }

    public static void sort(double[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortWidened(a, fromIndex, toIndex);
    }

    private static void sortWidened(double[] a, int from, int to) {
        long[] keys = new long[to - from];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = orderKey(bits(a[from + i]));
        }
        sortKeys(keys, 0, keys.length);
        for (int i = 0; i < keys.length; i++) {
            a[from + i] = Double.longBitsToDouble(orderKey(keys[i]));
        }
    }

    public static void sort(float[] a) {
        sortWidened(a, 0, a.length);
    }

    public static void sort(float[] a, int fromIndex, int toIndex) {
        checkSpan(a.length, fromIndex, toIndex);
        sortWidened(a, fromIndex, toIndex);
    }

    private static void sortWidened(float[] a, int from, int to) {
        int[] keys = new int[to - from];
        for (int i = 0; i < keys.length; i++) {
            keys[i] = orderKey(bits(a[from + i]));
        }
        sortKeys(keys, 0, keys.length);
        for (int i = 0; i < keys.length; i++) {
            a[from + i] = Float.intBitsToFloat(orderKey(keys[i]));
        }
    }

    // Sorting of objects: a stable merge sort that sets each left half aside while merging.

    public static void sort(Object[] a) {
        sort(a, 0, a.length, null);
    }

    public static void sort(Object[] a, int fromIndex, int toIndex) {
        sort(a, fromIndex, toIndex, null);
    }

    public static <T> void sort(T[] a, Comparator<? super T> c) {
        sort(a, 0, a.length, c);
    }

    @SuppressWarnings("unchecked")
    public static <T> void sort(T[] a, int fromIndex, int toIndex, Comparator<? super T> c) {
        checkSpan(a.length, fromIndex, toIndex);
        Object[] leftHalves = new Object[(toIndex - fromIndex + 1) / 2];
        stableSort(a, fromIndex, toIndex, leftHalves, (Comparator<Object>) c);
    }

    @SuppressWarnings("unchecked")
    private static int compareObjects(Object x, Object y, Comparator<Object> c) {
        return c == null ? ((Comparable<Object>) x).compareTo(y) : c.compare(x, y);
    }

    /**
     * Sorts a[from, to) keeping equal elements in their order. Short ranges are sorted by
     * insertion; a longer one has both halves sorted, then the left half is set aside in
     * leftHalves and merged back with the right one, the set-aside element winning ties.
     */
    private static void stableSort(Object[] a, int from, int to, Object[] leftHalves, Comparator<Object> c) {
        if (to - from < 8) {
            for (int i = from + 1; i < to; i++) {
                Object v = a[i];
                int j = i;
                while (j > from && compareObjects(a[j - 1], v, c) > 0) {
                    a[j] = a[j - 1];
                    j--;
                }
                a[j] = v;
            }
            return;
        }
        int mid = (from + to) >>> 1;
        stableSort(a, from, mid, leftHalves, c);
        stableSort(a, mid, to, leftHalves, c);
        int leftCount = mid - from;
        System.arraycopy(a, from, leftHalves, 0, leftCount);
        int l = 0;
        int r = mid;
        int out = from;
        while (l < leftCount && r < to) {
            a[out++] = compareObjects(leftHalves[l], a[r], c) <= 0 ? leftHalves[l++] : a[r++];
        }
        System.arraycopy(leftHalves, l, a, out, leftCount - l);
    }

    // Binary search: the index of a key in a sorted range, or -(insertion point) - 1.

    public static int binarySearch(long[] a, long key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(long[] a, int fromIndex, int toIndex, long key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (a[mid] < key) {
                low = mid + 1;
            } else if (a[mid] > key) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(int[] a, int key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(int[] a, int fromIndex, int toIndex, int key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (a[mid] < key) {
                low = mid + 1;
            } else if (a[mid] > key) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(short[] a, short key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(short[] a, int fromIndex, int toIndex, short key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (a[mid] < key) {
                low = mid + 1;
            } else if (a[mid] > key) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(char[] a, char key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(char[] a, int fromIndex, int toIndex, char key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (a[mid] < key) {
                low = mid + 1;
            } else if (a[mid] > key) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(byte[] a, byte key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(byte[] a, int fromIndex, int toIndex, byte key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (a[mid] < key) {
                low = mid + 1;
            } else if (a[mid] > key) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(double[] a, double key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(double[] a, int fromIndex, int toIndex, double key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (compare(a[mid], key) < 0) {
                low = mid + 1;
            } else if (compare(a[mid], key) > 0) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(float[] a, float key) {
        return binarySearch(a, 0, a.length, key);
    }

    public static int binarySearch(float[] a, int fromIndex, int toIndex, float key) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (compare(a[mid], key) < 0) {
                low = mid + 1;
            } else if (compare(a[mid], key) > 0) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    public static int binarySearch(Object[] a, Object key) {
        return binarySearch(a, 0, a.length, key, null);
    }

    public static int binarySearch(Object[] a, int fromIndex, int toIndex, Object key) {
        return binarySearch(a, fromIndex, toIndex, key, null);
    }

    public static <T> int binarySearch(T[] a, T key, Comparator<? super T> c) {
        return binarySearch(a, 0, a.length, key, c);
    }

    @SuppressWarnings("unchecked")
    public static <T> int binarySearch(T[] a, int fromIndex, int toIndex, T key, Comparator<? super T> c) {
        checkSpan(a.length, fromIndex, toIndex);
        int low = fromIndex;
        int high = toIndex - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            int cmp = compareObjects(a[mid], key, (Comparator<Object>) c);
            if (cmp < 0) {
                low = mid + 1;
            } else if (cmp > 0) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -(low + 1);
    }

    // Equality, filling, copying and hashing.

    public static boolean equals(long[] a, long[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(long[] a, long value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(long[] a, int fromIndex, int toIndex, long value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(long[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + (int) (a[i] ^ (a[i] >>> 32));
        }
        return h;
    }

    public static long[] copyOf(long[] original, int newLength) {
        long[] copy = new long[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static long[] copyOfRange(long[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        long[] copy = new long[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(int[] a, int[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(int[] a, int value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(int[] a, int fromIndex, int toIndex, int value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(int[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + a[i];
        }
        return h;
    }

    public static int[] copyOf(int[] original, int newLength) {
        int[] copy = new int[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static int[] copyOfRange(int[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        int[] copy = new int[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(short[] a, short[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(short[] a, short value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(short[] a, int fromIndex, int toIndex, short value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(short[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + a[i];
        }
        return h;
    }

    public static short[] copyOf(short[] original, int newLength) {
        short[] copy = new short[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static short[] copyOfRange(short[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        short[] copy = new short[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(char[] a, char[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(char[] a, char value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(char[] a, int fromIndex, int toIndex, char value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(char[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + a[i];
        }
        return h;
    }

    public static char[] copyOf(char[] original, int newLength) {
        char[] copy = new char[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static char[] copyOfRange(char[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        char[] copy = new char[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(byte[] a, byte[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(byte[] a, byte value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(byte[] a, int fromIndex, int toIndex, byte value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(byte[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + a[i];
        }
        return h;
    }

    public static byte[] copyOf(byte[] original, int newLength) {
        byte[] copy = new byte[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static byte[] copyOfRange(byte[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        byte[] copy = new byte[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(boolean[] a, boolean[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    public static void fill(boolean[] a, boolean value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(boolean[] a, int fromIndex, int toIndex, boolean value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(boolean[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + (a[i] ? 1231 : 1237);
        }
        return h;
    }

    public static boolean[] copyOf(boolean[] original, int newLength) {
        boolean[] copy = new boolean[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static boolean[] copyOfRange(boolean[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        boolean[] copy = new boolean[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(double[] a, double[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (bits(a[i]) != bits(b[i])) {
                return false;
            }
        }
        return true;
    }

    public static void fill(double[] a, double value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(double[] a, int fromIndex, int toIndex, double value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(double[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + (int) (bits(a[i]) ^ (bits(a[i]) >>> 32));
        }
        return h;
    }

    public static double[] copyOf(double[] original, int newLength) {
        double[] copy = new double[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static double[] copyOfRange(double[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        double[] copy = new double[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(float[] a, float[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (bits(a[i]) != bits(b[i])) {
                return false;
            }
        }
        return true;
    }

    public static void fill(float[] a, float value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(float[] a, int fromIndex, int toIndex, float value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(float[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + bits(a[i]);
        }
        return h;
    }

    public static float[] copyOf(float[] original, int newLength) {
        float[] copy = new float[newLength];
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    public static float[] copyOfRange(float[] original, int from, int to) {
        int newLength = checkCopyRange(original.length, from, to);
        float[] copy = new float[newLength];
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    public static boolean equals(Object[] a, Object[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (!same(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }

    public static void fill(Object[] a, Object value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = value;
        }
    }

    public static void fill(Object[] a, int fromIndex, int toIndex, Object value) {
        checkSpan(a.length, fromIndex, toIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            a[i] = value;
        }
    }

    public static int hashCode(Object[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            h = 31 * h + (a[i] == null ? 0 : a[i].hashCode());
        }
        return h;
    }

    private static int checkCopyRange(int length, int from, int to) {
        if (from > to) {
            throw new IllegalArgumentException(from + " > " + to);
        }
        if (from < 0 || from > length) {
            throw new ArrayIndexOutOfBoundsException("Array index out of range: " + from);
        }
        return to - from;
    }

    @SuppressWarnings("unchecked")
    public static <T> T[] copyOf(T[] original, int newLength) {
        return (T[]) copyOf(original, newLength, original.getClass());
    }

    @SuppressWarnings("unchecked")
    public static <T, U> T[] copyOf(U[] original, int newLength, Class<? extends T[]> newType) {
        T[] copy = (Object) newType == (Object) Object[].class ? (T[]) new Object[newLength]
                : (T[]) Array.newInstance(newType.getComponentType(), newLength);
        System.arraycopy(original, 0, copy, 0, Math.min(original.length, newLength));
        return copy;
    }

    @SuppressWarnings("unchecked")
    public static <T> T[] copyOfRange(T[] original, int from, int to) {
        return (T[]) copyOfRange(original, from, to, original.getClass());
    }

    @SuppressWarnings("unchecked")
    public static <T, U> T[] copyOfRange(U[] original, int from, int to, Class<? extends T[]> newType) {
        int newLength = checkCopyRange(original.length, from, to);
        T[] copy = (Object) newType == (Object) Object[].class ? (T[]) new Object[newLength]
                : (T[]) Array.newInstance(newType.getComponentType(), newLength);
        System.arraycopy(original, from, copy, 0, Math.min(original.length - from, newLength));
        return copy;
    }

    // Printing.

    public static String toString(long[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(int[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(short[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(char[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(byte[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(boolean[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(a[i]);
        }
        return b.append(']').toString();
    }

    public static String toString(double[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(Double.valueOf(a[i]));
        }
        return b.append(']').toString();
    }

    public static String toString(float[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(Float.valueOf(a[i]));
        }
        return b.append(']').toString();
    }

    public static String toString(Object[] a) {
        if (a == null) {
            return "null";
        }
        if (a.length == 0) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(String.valueOf(a[i]));
        }
        return b.append(']').toString();
    }

    public static String deepToString(Object[] a) {
        if (a == null) {
            return "null";
        }
        StringBuilder b = new StringBuilder();
        deepToString(a, b, new ArrayList<Object[]>());
        return b.toString();
    }

    /** Appends a; arrays already being printed further out show as "[...]". */
    private static void deepToString(Object[] a, StringBuilder b, List<Object[]> outer) {
        outer.add(a);
        b.append('[');
        for (int i = 0; i < a.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            Object e = a[i];
            if (e instanceof Object[]) {
                boolean printing = false;
                for (int j = 0; j < outer.size(); j++) {
                    if (outer.get(j) == e) {
                        printing = true;
                    }
                }
                if (printing) {
                    b.append("[...]");
                } else {
                    deepToString((Object[]) e, b, outer);
                }
            } else {
                b.append(primitiveArrayText(e));
            }
        }
        b.append(']');
        outer.remove(outer.size() - 1);
    }

    /** The text of a primitive array, or String.valueOf for anything else. */
    private static String primitiveArrayText(Object e) {
        if (e instanceof int[]) {
            return toString((int[]) e);
        } else if (e instanceof long[]) {
            return toString((long[]) e);
        } else if (e instanceof short[]) {
            return toString((short[]) e);
        } else if (e instanceof char[]) {
            return toString((char[]) e);
        } else if (e instanceof byte[]) {
            return toString((byte[]) e);
        } else if (e instanceof boolean[]) {
            return toString((boolean[]) e);
        } else if (e instanceof double[]) {
            return toString((double[]) e);
        } else if (e instanceof float[]) {
            return toString((float[]) e);
        }
        return String.valueOf(e);
    }

    public static boolean deepEquals(Object[] a, Object[] b) {
        if (a == b) {
            return true;
        }
        if (a == null || b == null || a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (!deepEqualElements(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }

    private static boolean deepEqualElements(Object x, Object y) {
        if (x == y) {
            return true;
        }
        if (x == null || y == null) {
            return false;
        }
        if (x instanceof Object[] && y instanceof Object[]) {
            return deepEquals((Object[]) x, (Object[]) y);
        } else if (x instanceof int[] && y instanceof int[]) {
            return equals((int[]) x, (int[]) y);
        } else if (x instanceof long[] && y instanceof long[]) {
            return equals((long[]) x, (long[]) y);
        } else if (x instanceof short[] && y instanceof short[]) {
            return equals((short[]) x, (short[]) y);
        } else if (x instanceof char[] && y instanceof char[]) {
            return equals((char[]) x, (char[]) y);
        } else if (x instanceof byte[] && y instanceof byte[]) {
            return equals((byte[]) x, (byte[]) y);
        } else if (x instanceof boolean[] && y instanceof boolean[]) {
            return equals((boolean[]) x, (boolean[]) y);
        } else if (x instanceof double[] && y instanceof double[]) {
            return equals((double[]) x, (double[]) y);
        } else if (x instanceof float[] && y instanceof float[]) {
            return equals((float[]) x, (float[]) y);
        }
        return x.equals(y);
    }

    public static int deepHashCode(Object[] a) {
        if (a == null) {
            return 0;
        }
        int h = 1;
        for (int i = 0; i < a.length; i++) {
            Object e = a[i];
            int eh;
            if (e instanceof Object[]) {
                eh = deepHashCode((Object[]) e);
            } else if (e instanceof int[]) {
                eh = hashCode((int[]) e);
            } else if (e instanceof long[]) {
                eh = hashCode((long[]) e);
            } else if (e instanceof short[]) {
                eh = hashCode((short[]) e);
            } else if (e instanceof char[]) {
                eh = hashCode((char[]) e);
            } else if (e instanceof byte[]) {
                eh = hashCode((byte[]) e);
            } else if (e instanceof boolean[]) {
                eh = hashCode((boolean[]) e);
            } else if (e instanceof double[]) {
                eh = hashCode((double[]) e);
            } else if (e instanceof float[]) {
                eh = hashCode((float[]) e);
            } else {
                eh = e == null ? 0 : e.hashCode();
            }
            h = 31 * h + eh;
        }
        return h;
    }

    // A fixed-size list view of an array.

    public static <T> List<T> asList(T... a) {
        return new ArrayView<T>(a);
    }

    private static final class ArrayView<E> extends AbstractList<E> implements RandomAccess, java.io.Serializable {
        private final E[] a;

        ArrayView(E[] array) {
            if (array == null) {
                throw new NullPointerException();
            }
            a = array;
        }

        public int size() {
            return a.length;
        }

        public Object[] toArray() {
            return copyOf(a, a.length, Object[].class);
        }

        @SuppressWarnings("unchecked")
        public <T> T[] toArray(T[] target) {
            if (target.length < a.length) {
                return (T[]) copyOf(a, a.length, target.getClass());
            }
            System.arraycopy(a, 0, target, 0, a.length);
            if (target.length > a.length) {
                target[a.length] = null;
            }
            return target;
        }

        public E get(int index) {
            return a[index];
        }

        public E set(int index, E element) {
            E old = a[index];
            a[index] = element;
            return old;
        }

        public int indexOf(Object o) {
            for (int i = 0; i < a.length; i++) {
                if (same(o, a[i])) {
                    return i;
                }
            }
            return -1;
        }

        public boolean contains(Object o) {
            return indexOf(o) != -1;
        }
    }
}
