package java.util;

/**
 * A vector of bits that grows as needed. Bit i lives in the long bits[i >> 6] at position
 * i & 63; inUse counts the longs up to the last non-zero one, so that length, equality and
 * the hash ignore trailing zero longs. size() reports the capacity in bits: a set made with
 * an explicit size keeps its array through clone, one that grew is trimmed by clone.
 */
public class BitSet implements Cloneable, java.io.Serializable {
    private long[] bits;
    private transient int inUse;
    private transient boolean fixedSize;

    public BitSet() {
        bits = new long[1];
    }

    public BitSet(int nbits) {
        if (nbits < 0) {
            throw new NegativeArraySizeException("nbits < 0: " + nbits);
        }
        bits = new long[wordOf(nbits - 1) + 1];
        fixedSize = true;
    }

    private static int wordOf(int bitIndex) {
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

    /** Drops trailing zero longs from the count in use. */
    private void dropTrailingZeros() {
        int i = inUse - 1;
        while (i >= 0 && bits[i] == 0) {
            i--;
        }
        inUse = i + 1;
    }

    /** Grows the array to at least wordsRequired longs, doubling at least. */
    private void reserve(int wordsRequired) {
        if (bits.length < wordsRequired) {
            bits = Arrays.copyOf(bits, Math.max(2 * bits.length, wordsRequired));
            fixedSize = false;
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
        int w = wordOf(bitIndex);
        useWords(w + 1);
        bits[w] ^= 1L << bitIndex;
        dropTrailingZeros();
    }

    public void flip(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) {
            return;
        }
        int first = wordOf(fromIndex);
        int last = wordOf(toIndex - 1);
        useWords(last + 1);
        for (int w = first; w <= last; w++) {
            bits[w] ^= rangeMask(w, first, last, fromIndex, toIndex);
        }
        dropTrailingZeros();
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
        int w = wordOf(bitIndex);
        useWords(w + 1);
        bits[w] |= 1L << bitIndex;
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
        int first = wordOf(fromIndex);
        int last = wordOf(toIndex - 1);
        useWords(last + 1);
        for (int w = first; w <= last; w++) {
            bits[w] |= rangeMask(w, first, last, fromIndex, toIndex);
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
        int w = wordOf(bitIndex);
        if (w >= inUse) {
            return;
        }
        bits[w] &= ~(1L << bitIndex);
        dropTrailingZeros();
    }

    public void clear(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) {
            return;
        }
        int first = wordOf(fromIndex);
        if (first >= inUse) {
            return;
        }
        int last = wordOf(toIndex - 1);
        if (last >= inUse) {
            toIndex = length();
            last = inUse - 1;
        }
        for (int w = first; w <= last; w++) {
            bits[w] &= ~rangeMask(w, first, last, fromIndex, toIndex);
        }
        dropTrailingZeros();
    }

    public void clear() {
        while (inUse > 0) {
            bits[--inUse] = 0;
        }
    }

    public boolean get(int bitIndex) {
        checkIndex(bitIndex);
        int w = wordOf(bitIndex);
        return w < inUse && (bits[w] & (1L << bitIndex)) != 0;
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
        int n = wordOf(toIndex - fromIndex - 1) + 1;
        int shift = fromIndex & 63;
        int source = wordOf(fromIndex);
        for (int i = 0; i < n; i++, source++) {
            long low = bits[source] >>> shift;
            long high = shift != 0 && source + 1 < inUse ? bits[source + 1] << -shift : 0;
            result.bits[i] = low | high;
        }
        result.bits[n - 1] &= maskBelow(toIndex - fromIndex);
        result.inUse = n;
        result.dropTrailingZeros();
        return result;
    }

    public int nextSetBit(int fromIndex) {
        if (fromIndex < 0) {
            throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        }
        int w = wordOf(fromIndex);
        if (w >= inUse) {
            return -1;
        }
        long word = bits[w] & maskFrom(fromIndex);
        while (word == 0) {
            if (++w == inUse) {
                return -1;
            }
            word = bits[w];
        }
        return w * 64 + Long.numberOfTrailingZeros(word);
    }

    public int nextClearBit(int fromIndex) {
        if (fromIndex < 0) {
            throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        }
        int w = wordOf(fromIndex);
        if (w >= inUse) {
            return fromIndex;
        }
        long word = ~bits[w] & maskFrom(fromIndex);
        while (word == 0) {
            if (++w == inUse) {
                return inUse * 64;
            }
            word = ~bits[w];
        }
        return w * 64 + Long.numberOfTrailingZeros(word);
    }

    /** One past the highest set bit, or 0 when none is set. */
    public int length() {
        if (inUse == 0) {
            return 0;
        }
        return 64 * (inUse - 1) + (64 - Long.numberOfLeadingZeros(bits[inUse - 1]));
    }

    public boolean isEmpty() {
        return inUse == 0;
    }

    public boolean intersects(BitSet set) {
        for (int i = Math.min(inUse, set.inUse) - 1; i >= 0; i--) {
            if ((bits[i] & set.bits[i]) != 0) {
                return true;
            }
        }
        return false;
    }

    public int cardinality() {
        int n = 0;
        for (int i = 0; i < inUse; i++) {
            n += Long.bitCount(bits[i]);
        }
        return n;
    }

    public void and(BitSet set) {
        if (this == set) {
            return;
        }
        while (inUse > set.inUse) {
            bits[--inUse] = 0;
        }
        for (int i = 0; i < inUse; i++) {
            bits[i] &= set.bits[i];
        }
        dropTrailingZeros();
    }

    public void or(BitSet set) {
        if (this == set) {
            return;
        }
        useWords(set.inUse);
        for (int i = 0; i < set.inUse; i++) {
            bits[i] |= set.bits[i];
        }
    }

    public void xor(BitSet set) {
        useWords(set.inUse);
        for (int i = 0; i < set.inUse; i++) {
            bits[i] ^= set.bits[i];
        }
        dropTrailingZeros();
    }

    public void andNot(BitSet set) {
        for (int i = Math.min(inUse, set.inUse) - 1; i >= 0; i--) {
            bits[i] &= ~set.bits[i];
        }
        dropTrailingZeros();
    }

    private void useWords(int n) {
        if (inUse < n) {
            reserve(n);
            inUse = n;
        }
    }

    /** The documented hash: the bits in use folded with their positions. */
    public int hashCode() {
        long h = 1234;
        for (int i = inUse; --i >= 0;) {
            h ^= bits[i] * (i + 1);
        }
        return (int) ((h >> 32) ^ h);
    }

    public int size() {
        return bits.length * 64;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof BitSet)) {
            return false;
        }
        if (this == obj) {
            return true;
        }
        BitSet set = (BitSet) obj;
        if (inUse != set.inUse) {
            return false;
        }
        for (int i = 0; i < inUse; i++) {
            if (bits[i] != set.bits[i]) {
                return false;
            }
        }
        return true;
    }

    public Object clone() {
        if (!fixedSize && bits.length != inUse) {
            bits = Arrays.copyOf(bits, inUse);
        }
        try {
            BitSet copy = (BitSet) super.clone();
            copy.bits = bits.clone();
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
