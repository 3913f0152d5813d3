package java.text;

/**
 * Decomposition, reordering and composition of text by the Unicode data in
 * NormalizerTables, which is read into sorted arrays the first time it is needed. Text is
 * handled as code points; Hangul syllables are decomposed and composed by their formula.
 */
final class NormalizerData {
    private static final int S_BASE = 0xAC00;
    private static final int L_BASE = 0x1100;
    private static final int V_BASE = 0x1161;
    private static final int T_BASE = 0x11A7;
    private static final int L_COUNT = 19;
    private static final int V_COUNT = 21;
    private static final int T_COUNT = 28;
    private static final int N_COUNT = V_COUNT * T_COUNT;
    private static final int S_COUNT = L_COUNT * N_COUNT;

    private static NormalizerData instance;

    private int[] decompositionKeys;
    /** Per key: the mapping's start in mappings, its length in the low 15 bits, 0x8000 for compatibility. */
    private int[] decompositionStarts;
    private int[] decompositionInfo;
    private char[] mappings;
    private int[] classKeys;
    private int[] classValues;
    /** Sorted first << 21 | second of the canonical pairs that compose, with their composites. */
    private long[] pairKeys;
    private int[] pairComposites;
    /** The code units that can be the second of a composing pair, sorted. */
    private char[] secondUnits;

    private NormalizerData() {
    }

    static synchronized NormalizerData get() {
        if (instance == null) {
            NormalizerData data = new NormalizerData();
            data.load();
            instance = data;
        }
        return instance;
    }

    private static String join(String[] parts) {
        StringBuilder all = new StringBuilder();
        for (String part : parts) {
            all.append(part);
        }
        return all.toString();
    }

    private void load() {
        String d = join(NormalizerTables.DECOMPOSITIONS);
        int count = 0;
        for (int i = 0; i < d.length(); i += 3 + (d.charAt(i + 2) & 0x7FFF)) {
            count++;
        }
        decompositionKeys = new int[count];
        decompositionStarts = new int[count];
        decompositionInfo = new int[count];
        mappings = d.toCharArray();
        int k = 0;
        for (int i = 0; i < d.length(); i += 3 + (d.charAt(i + 2) & 0x7FFF)) {
            decompositionKeys[k] = d.charAt(i) << 16 | d.charAt(i + 1);
            decompositionStarts[k] = i + 3;
            decompositionInfo[k] = d.charAt(i + 2);
            k++;
        }
        String c = join(NormalizerTables.COMBINING_CLASSES);
        classKeys = new int[c.length() / 3];
        classValues = new int[c.length() / 3];
        for (int i = 0; i < classKeys.length; i++) {
            classKeys[i] = c.charAt(3 * i) << 16 | c.charAt(3 * i + 1);
            classValues[i] = c.charAt(3 * i + 2);
        }
        loadCompositions(join(NormalizerTables.EXCLUDED_COMPOSITIONS));
    }

    /** The canonical two-code-point mappings whose first code point is a starter, less the exclusions. */
    private void loadCompositions(String excludedText) {
        java.util.HashSet<Integer> excluded = new java.util.HashSet<Integer>();
        for (int i = 0; i < excludedText.length(); i += 2) {
            excluded.add(Integer.valueOf(excludedText.charAt(i) << 16 | excludedText.charAt(i + 1)));
        }
        long[] keys = new long[decompositionKeys.length];
        int n = 0;
        for (int i = 0; i < decompositionKeys.length; i++) {
            if ((decompositionInfo[i] & 0x8000) != 0 || excluded.contains(Integer.valueOf(decompositionKeys[i]))) {
                continue;
            }
            int start = decompositionStarts[i];
            int end = start + (decompositionInfo[i] & 0x7FFF);
            int first = codePointAt(mappings, start, end);
            int afterFirst = start + Character.charCount(first);
            if (afterFirst >= end) {
                continue;
            }
            int second = codePointAt(mappings, afterFirst, end);
            if (afterFirst + Character.charCount(second) != end || combiningClass(first) != 0) {
                continue;
            }
            // The pair in the high bits sorts the entries, the composite rides along below.
            keys[n++] = ((long) first << 21 | second) << 21 | decompositionKeys[i];
        }
        keys = java.util.Arrays.copyOf(keys, n);
        java.util.Arrays.sort(keys);
        pairKeys = new long[n];
        pairComposites = new int[n];
        java.util.TreeSet<Character> seconds = new java.util.TreeSet<Character>();
        for (int i = 0; i < n; i++) {
            pairKeys[i] = keys[i] >>> 21;
            pairComposites[i] = (int) (keys[i] & 0x1FFFFF);
            int second = (int) (pairKeys[i] & 0x1FFFFF);
            if (second <= 0xFFFF) {
                seconds.add(Character.valueOf((char) second));
            }
        }
        secondUnits = new char[seconds.size()];
        int k = 0;
        for (Character second : seconds) {
            secondUnits[k++] = second.charValue();
        }
    }

    private static int codePointAt(char[] chars, int index, int limit) {
        char c = chars[index];
        if (Character.isHighSurrogate(c) && index + 1 < limit && Character.isLowSurrogate(chars[index + 1])) {
            return Character.toCodePoint(c, chars[index + 1]);
        }
        return c;
    }

    int combiningClass(int cp) {
        int at = java.util.Arrays.binarySearch(classKeys, cp);
        return at >= 0 ? classValues[at] : 0;
    }

    /**
     * The text in the form, with few allocations: decomposed into one buffer, reordered and
     * composed in place.
     */
    String normalize(CharSequence text, boolean compatibility, boolean composed) {
        IntList cps = decomposeToList(text, compatibility);
        int n = composed ? compose(cps.values, cps.size) : cps.size;
        int units = 0;
        for (int i = 0; i < n; i++) {
            units += cps.values[i] > 0xFFFF ? 2 : 1;
        }
        char[] chars = new char[units];
        int at = 0;
        for (int i = 0; i < n; i++) {
            int cp = cps.values[i];
            if (cp > 0xFFFF) {
                chars[at++] = (char) (0xD7C0 + (cp >> 10));
                chars[at++] = (char) (0xDC00 | (cp & 0x3FF));
            } else {
                chars[at++] = (char) cp;
            }
        }
        return new String(chars);
    }

    private IntList decomposeToList(CharSequence text, boolean compatibility) {
        IntList out = new IntList(text.length() * 2 + 4);
        for (int i = 0; i < text.length();) {
            int cp = Character.codePointAt(text, i);
            i += Character.charCount(cp);
            decompose(cp, compatibility, out);
        }
        reorder(out.values, out.size);
        return out;
    }

    private void decompose(int cp, boolean compatibility, IntList out) {
        int s = cp - S_BASE;
        if (s >= 0 && s < S_COUNT) {
            out.add(L_BASE + s / N_COUNT);
            out.add(V_BASE + (s % N_COUNT) / T_COUNT);
            if (s % T_COUNT != 0) {
                out.add(T_BASE + s % T_COUNT);
            }
            return;
        }
        int at = java.util.Arrays.binarySearch(decompositionKeys, cp);
        if (at < 0 || ((decompositionInfo[at] & 0x8000) != 0 && !compatibility)) {
            out.add(cp);
            return;
        }
        int start = decompositionStarts[at];
        int end = start + (decompositionInfo[at] & 0x7FFF);
        for (int i = start; i < end;) {
            int part = codePointAt(mappings, i, end);
            i += Character.charCount(part);
            decompose(part, compatibility, out);
        }
    }

    /** Sorts each run of combining marks by combining class, keeping equal classes in order. */
    private void reorder(int[] cps, int size) {
        for (int i = 1; i < size; i++) {
            int cc = combiningClass(cps[i]);
            if (cc == 0) {
                continue;
            }
            int j = i;
            while (j > 0) {
                int before = combiningClass(cps[j - 1]);
                if (before <= cc) {
                    break;
                }
                int swap = cps[j - 1];
                cps[j - 1] = cps[j];
                cps[j] = swap;
                j--;
            }
        }
    }

    /**
     * Composes decomposed, reordered code points in place, returning how many are left: each
     * mark or starter joins the last starter when a composite exists and no character between
     * them has a class of 0 or one at least as high.
     */
    int compose(int[] cps, int size) {
        if (size == 0) {
            return 0;
        }
        int starterPos = 0;
        int starter = cps[0];
        int lastClass = combiningClass(starter) == 0 ? 0 : 256;
        int n = 1;
        for (int i = 1; i < size; i++) {
            int cp = cps[i];
            int cc = combiningClass(cp);
            int composite = composite(starter, cp);
            if (composite >= 0 && (lastClass < cc || lastClass == 0)) {
                cps[starterPos] = composite;
                starter = composite;
                continue;
            }
            if (cc == 0) {
                starterPos = n;
                starter = cp;
            }
            lastClass = cc;
            cps[n++] = cp;
        }
        return n;
    }

    private int composite(int first, int second) {
        int l = first - L_BASE;
        int v = second - V_BASE;
        if (l >= 0 && l < L_COUNT && v >= 0 && v < V_COUNT) {
            return S_BASE + (l * V_COUNT + v) * T_COUNT;
        }
        int s = first - S_BASE;
        int t = second - T_BASE;
        if (s >= 0 && s < S_COUNT && s % T_COUNT == 0 && t > 0 && t < T_COUNT) {
            return first + t;
        }
        long key = (long) first << 21 | second;
        int at = java.util.Arrays.binarySearch(pairKeys, key);
        return at >= 0 ? pairComposites[at] : -1;
    }

    /**
     * Whether the text is surely unchanged by the form, found without allocating: no code
     * unit is a surrogate, a Hangul syllable or jamo, has a decomposition the form applies or
     * a combining class other than 0, or can join a preceding character in a composition.
     */
    boolean isQuickNormalized(CharSequence text, boolean compatibility) {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0xA0) {
                continue;
            }
            if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0x1100 && c < 0x1200) || (c >= S_BASE && c < S_BASE + S_COUNT)
                || combiningClass(c) != 0 || java.util.Arrays.binarySearch(secondUnits, c) >= 0) {
                return false;
            }
            int at = java.util.Arrays.binarySearch(decompositionKeys, c);
            if (at >= 0 && (compatibility || (decompositionInfo[at] & 0x8000) == 0)) {
                return false;
            }
        }
        return true;
    }

    /**
     * The code points of the BMP with a canonical decomposition (Hangul syllables aside) and
     * their full decompositions, made once: the code points in canonicalKeys, the
     * decomposition of the i-th in canonicalChars from canonicalStarts[i] to
     * canonicalStarts[i + 1].
     */
    int[] canonicalKeys;
    int[] canonicalStarts;
    char[] canonicalChars;

    synchronized void loadCanonicalDecompositions() {
        if (canonicalKeys != null) {
            return;
        }
        IntList keys = new IntList(decompositionKeys.length);
        StringBuilder chars = new StringBuilder();
        IntList starts = new IntList(decompositionKeys.length + 1);
        for (int i = 0; i < decompositionKeys.length; i++) {
            int cp = decompositionKeys[i];
            if ((decompositionInfo[i] & 0x8000) == 0 && cp <= 0xFFFF) {
                keys.add(cp);
                starts.add(chars.length());
                chars.append(normalize(String.valueOf((char) cp), false, false));
            }
        }
        starts.add(chars.length());
        canonicalStarts = starts.toArray();
        canonicalChars = chars.toString().toCharArray();
        canonicalKeys = keys.toArray();
    }

    /** A growing list of ints. */
    private static final class IntList {
        int[] values;
        int size;

        IntList(int capacity) {
            values = new int[Math.max(capacity, 4)];
        }

        void add(int value) {
            if (size == values.length) {
                values = java.util.Arrays.copyOf(values, size * 2);
            }
            values[size++] = value;
        }

        int[] toArray() {
            return java.util.Arrays.copyOf(values, size);
        }
    }
}
