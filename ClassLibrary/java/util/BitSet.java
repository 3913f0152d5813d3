package java.util;

/**
 * A vector of bits that grows as needed. Bit i lives in words[i >> 6] at position i & 63;
 * wordsInUse counts the words up to the last non-zero one, so that length, equality and
 * the hash ignore trailing zero words. size() reports the capacity in bits: a set made with
 * an explicit size keeps its array through clone, one that grew is trimmed by clone.
 */
public class BitSet implements Cloneable, java.io.Serializable {
    private long[] words;
    private transient int wordsInUse;
    private transient boolean sizeIsSticky;

    public BitSet() {
        words = new long[1];
    }

    public BitSet(int nbits) {
        if (nbits < 0) {
            throw new NegativeArraySizeException("nbits < 0: " + nbits);
        }
        words = new long[wordIndex(nbits - 1) + 1];
        sizeIsSticky = true;
    }

    private static int wordIndex(int bitIndex) {
        return bitIndex >> 6;
    }

    private static void checkIndex(int bitIndex) {
        if (bitIndex < 0) {
            throw new IndexOutOfBoundsException("bitIndex < 0: " + bitIndex);
        }
    }

    private static void checkRange(int fromIndex, int toIndex) {
        if (fromIndex < 0) {
            throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        }
        if (toIndex < 0) {
            throw new IndexOutOfBoundsException("toIndex < 0: " + toIndex);
        }
        if (fromIndex > toIndex) {
            throw new IndexOutOfBoundsException("fromIndex: " + fromIndex + " > toIndex: " + toIndex);
        }
    }

    /** Drops trailing zero words from the count in use. */
    private void recalculateWordsInUse() {
        int i = wordsInUse - 1;
        while (i >= 0 && words[i] == 0) {
            i--;
        }
        wordsInUse = i + 1;
    }

    /** Grows the array to at least wordsRequired words, doubling at least. */
    private void ensureCapacity(int wordsRequired) {
        if (words.length < wordsRequired) {
            words = Arrays.copyOf(words, Math.max(2 * words.length, wordsRequired));
            sizeIsSticky = false;
        }
    }

    /** Makes room for the word at wordIndex and counts it as in use. */
    private void expandTo(int wordIndex) {
        int wordsRequired = wordIndex + 1;
        if (wordsInUse < wordsRequired) {
            ensureCapacity(wordsRequired);
            wordsInUse = wordsRequired;
        }
    }

    // A mask of the bits from position "from" up in a word, and of those below "to".
    private static long maskFrom(int from) {
        return -1L << from;
    }

    private static long maskBelow(int to) {
        return -1L >>> -to; // to is taken modulo 64: 0 masks the whole word
    }

    public void flip(int bitIndex) {
        checkIndex(bitIndex);
        int w = wordIndex(bitIndex);
        expandTo(w);
        words[w] ^= 1L << bitIndex;
        recalculateWordsInUse();
    }

    public void flip(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) {
            return;
        }
        int first = wordIndex(fromIndex);
        int last = wordIndex(toIndex - 1);
        expandTo(last);
        for (int w = first; w <= last; w++) {
            words[w] ^= rangeMask(w, first, last, fromIndex, toIndex);
        }
        recalculateWordsInUse();
    }

    /** The bits of word w that lie in [fromIndex, toIndex), w being between first and last. */
    private static long rangeMask(int w, int first, int last, int fromIndex, int toIndex) {
        long mask = -1L;
        if (w == first) {
            mask &= maskFrom(fromIndex);
        }
        if (w == last) {
            mask &= maskBelow(toIndex);
        }
        return mask;
    }

    public void set(int bitIndex) {
        checkIndex(bitIndex);
        int w = wordIndex(bitIndex);
        expandTo(w);
        words[w] |= 1L << bitIndex;
    }

    public void set(int bitIndex, boolean value) {
        if (value) {
            set(bitIndex);
        } else {
            clear(bitIndex);
        }
    }

    public void set(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) {
            return;
        }
        int first = wordIndex(fromIndex);
        int last = wordIndex(toIndex - 1);
        expandTo(last);
        for (int w = first; w <= last; w++) {
            words[w] |= rangeMask(w, first, last, fromIndex, toIndex);
        }
    }

    public void set(int fromIndex, int toIndex, boolean value) {
        if (value) {
            set(fromIndex, toIndex);
        } else {
            clear(fromIndex, toIndex);
        }
    }

    public void clear(int bitIndex) {
        checkIndex(bitIndex);
        int w = wordIndex(bitIndex);
        if (w >= wordsInUse) {
            return;
        }
        words[w] &= ~(1L << bitIndex);
        recalculateWordsInUse();
    }

    public void clear(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) {
            return;
        }
        int first = wordIndex(fromIndex);
        if (first >= wordsInUse) {
            return;
        }
        int last = wordIndex(toIndex - 1);
        if (last >= wordsInUse) {
            toIndex = length();
            last = wordsInUse - 1;
        }
        for (int w = first; w <= last; w++) {
            words[w] &= ~rangeMask(w, first, last, fromIndex, toIndex);
        }
        recalculateWordsInUse();
    }

    public void clear() {
        while (wordsInUse > 0) {
            words[--wordsInUse] = 0;
        }
    }

    public boolean get(int bitIndex) {
        checkIndex(bitIndex);
        int w = wordIndex(bitIndex);
        return w < wordsInUse && (words[w] & (1L << bitIndex)) != 0;
    }

    /** The bits from fromIndex up to toIndex as a new set whose bit 0 is bit fromIndex here. */
    public BitSet get(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        int len = length();
        if (len <= fromIndex || fromIndex == toIndex) {
            return new BitSet(0);
        }
        if (toIndex > len) {
            toIndex = len;
        }
        BitSet result = new BitSet(toIndex - fromIndex);
        int n = wordIndex(toIndex - fromIndex - 1) + 1;
        int shift = fromIndex & 63;
        int source = wordIndex(fromIndex);
        for (int i = 0; i < n; i++, source++) {
            long low = words[source] >>> shift;
            long high = shift != 0 && source + 1 < wordsInUse ? words[source + 1] << -shift : 0;
            result.words[i] = low | high;
        }
        result.words[n - 1] &= maskBelow(toIndex - fromIndex);
        result.wordsInUse = n;
        result.recalculateWordsInUse();
        return result;
    }

    public int nextSetBit(int fromIndex) {
        if (fromIndex < 0) {
            throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        }
        int w = wordIndex(fromIndex);
        if (w >= wordsInUse) {
            return -1;
        }
        long word = words[w] & maskFrom(fromIndex);
        while (word == 0) {
            if (++w == wordsInUse) {
                return -1;
            }
            word = words[w];
        }
        return w * 64 + Long.numberOfTrailingZeros(word);
    }

    public int nextClearBit(int fromIndex) {
        if (fromIndex < 0) {
            throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        }
        int w = wordIndex(fromIndex);
        if (w >= wordsInUse) {
            return fromIndex;
        }
        long word = ~words[w] & maskFrom(fromIndex);
        while (word == 0) {
            if (++w == wordsInUse) {
                return wordsInUse * 64;
            }
            word = ~words[w];
        }
        return w * 64 + Long.numberOfTrailingZeros(word);
    }

    /** One past the highest set bit, or 0 when none is set. */
    public int length() {
        if (wordsInUse == 0) {
            return 0;
        }
        return 64 * (wordsInUse - 1) + (64 - Long.numberOfLeadingZeros(words[wordsInUse - 1]));
    }

    public boolean isEmpty() {
        return wordsInUse == 0;
    }

    public boolean intersects(BitSet set) {
        for (int i = Math.min(wordsInUse, set.wordsInUse) - 1; i >= 0; i--) {
            if ((words[i] & set.words[i]) != 0) {
                return true;
            }
        }
        return false;
    }

    public int cardinality() {
        int n = 0;
        for (int i = 0; i < wordsInUse; i++) {
            n += Long.bitCount(words[i]);
        }
        return n;
    }

    public void and(BitSet set) {
        if (this == set) {
            return;
        }
        while (wordsInUse > set.wordsInUse) {
            words[--wordsInUse] = 0;
        }
        for (int i = 0; i < wordsInUse; i++) {
            words[i] &= set.words[i];
        }
        recalculateWordsInUse();
    }

    public void or(BitSet set) {
        if (this == set) {
            return;
        }
        growTo(set.wordsInUse);
        for (int i = 0; i < set.wordsInUse; i++) {
            words[i] |= set.words[i];
        }
    }

    public void xor(BitSet set) {
        growTo(set.wordsInUse);
        for (int i = 0; i < set.wordsInUse; i++) {
            words[i] ^= set.words[i];
        }
        recalculateWordsInUse();
    }

    public void andNot(BitSet set) {
        for (int i = Math.min(wordsInUse, set.wordsInUse) - 1; i >= 0; i--) {
            words[i] &= ~set.words[i];
        }
        recalculateWordsInUse();
    }

    private void growTo(int n) {
        if (wordsInUse < n) {
            ensureCapacity(n);
            wordsInUse = n;
        }
    }

    /** The documented hash: the words in use folded with their positions. */
    public int hashCode() {
        long h = 1234;
        for (int i = wordsInUse; --i >= 0;) {
            h ^= words[i] * (i + 1);
        }
        return (int) ((h >> 32) ^ h);
    }

    public int size() {
        return words.length * 64;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof BitSet)) {
            return false;
        }
        if (this == obj) {
            return true;
        }
        BitSet set = (BitSet) obj;
        if (wordsInUse != set.wordsInUse) {
            return false;
        }
        for (int i = 0; i < wordsInUse; i++) {
            if (words[i] != set.words[i]) {
                return false;
            }
        }
        return true;
    }

    public Object clone() {
        if (!sizeIsSticky && words.length != wordsInUse) {
            words = Arrays.copyOf(words, wordsInUse);
        }
        try {
            BitSet copy = (BitSet) super.clone();
            copy.words = words.clone();
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public String toString() {
        StringBuilder b = new StringBuilder("{");
        for (int i = nextSetBit(0); i >= 0; i = nextSetBit(i + 1)) {
            if (b.length() > 1) {
                b.append(", ");
            }
            b.append(i);
        }
        return b.append('}').toString();
    }
}
