package java.util;

/** An EnumSet as a bit vector: bit i of the words stands for the constant of ordinal i. */
final class EnumBitSet<E extends Enum<E>> extends EnumSet<E> {
    private long[] words;
    private int size;

    EnumBitSet(Class<E> elementType, Enum<?>[] allConstants) {
        super(elementType, allConstants);
        words = new long[(allConstants.length + 63) >>> 6];
    }

    private boolean has(int ordinal) {
        return (words[ordinal >>> 6] & (1L << ordinal)) != 0;
    }

    /** The ordinal of o when it is a constant of this set's type, else -1. */
    private int ordinalOf(Object o) {
        if (o == null) {
            return -1;
        }
        Class<?> c = o.getClass();
        if (c != elementType && c.getSuperclass() != elementType) {
            return -1;
        }
        return ((Enum<?>) o).ordinal();
    }

    /** Lets in only constants of the type, as the platform's collections refuse others. */
    private int checkedOrdinal(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        int ordinal = ordinalOf(e);
        if (ordinal < 0) {
            throw new ClassCastException(e.getClass() + " != " + elementType);
        }
        return ordinal;
    }

    private void recount() {
        int n = 0;
        for (long w : words) {
            n += Long.bitCount(w);
        }
        size = n;
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    public boolean contains(Object o) {
        int ordinal = ordinalOf(o);
        return ordinal >= 0 && has(ordinal);
    }

    public boolean add(E e) {
        int ordinal = checkedOrdinal(e);
        if (has(ordinal)) {
            return false;
        }
        words[ordinal >>> 6] |= 1L << ordinal;
        size++;
        return true;
    }

    public boolean remove(Object o) {
        int ordinal = ordinalOf(o);
        if (ordinal < 0 || !has(ordinal)) {
            return false;
        }
        words[ordinal >>> 6] &= ~(1L << ordinal);
        size--;
        return true;
    }

    public void clear() {
        Arrays.fill(words, 0L);
        size = 0;
    }

    /** The same type's set, or null when c is anything else. */
    private EnumBitSet<?> sameType(Collection<?> c) {
        if (c instanceof EnumBitSet && ((EnumBitSet<?>) c).elementType == elementType) {
            return (EnumBitSet<?>) c;
        }
        return null;
    }

    public boolean containsAll(Collection<?> c) {
        EnumBitSet<?> other = sameType(c);
        if (other == null) {
            return super.containsAll(c);
        }
        for (int i = 0; i < words.length; i++) {
            if ((other.words[i] & ~words[i]) != 0) {
                return false;
            }
        }
        return true;
    }

    public boolean addAll(Collection<? extends E> c) {
        EnumBitSet<?> other = sameType(c);
        if (other == null) {
            if (c instanceof EnumBitSet && !c.isEmpty()) {
                // A set of another type: its first element is refused as a single add would be.
                throw new ClassCastException(((EnumBitSet<?>) c).elementType + " != " + elementType);
            }
            return super.addAll(c);
        }
        for (int i = 0; i < words.length; i++) {
            words[i] |= other.words[i];
        }
        return changedSize();
    }

    public boolean removeAll(Collection<?> c) {
        EnumBitSet<?> other = sameType(c);
        if (other == null) {
            return c instanceof EnumBitSet ? false : super.removeAll(c);
        }
        for (int i = 0; i < words.length; i++) {
            words[i] &= ~other.words[i];
        }
        return changedSize();
    }

    public boolean retainAll(Collection<?> c) {
        EnumBitSet<?> other = sameType(c);
        if (other == null) {
            if (c instanceof EnumBitSet) {
                boolean changed = size != 0;
                clear();
                return changed;
            }
            return super.retainAll(c);
        }
        for (int i = 0; i < words.length; i++) {
            words[i] &= other.words[i];
        }
        return changedSize();
    }

    private boolean changedSize() {
        int old = size;
        recount();
        return size != old;
    }

    public boolean equals(Object o) {
        if (o instanceof EnumBitSet) {
            EnumBitSet<?> other = (EnumBitSet<?>) o;
            if (other.elementType != elementType) {
                return size == 0 && other.size == 0;
            }
            return Arrays.equals(words, other.words);
        }
        return super.equals(o);
    }

    void addEverything() {
        addRange(0, allConstants.length - 1);
    }

    void addRange(int first, int last) {
        for (int i = first; i <= last; i++) {
            words[i >>> 6] |= 1L << i;
        }
        recount();
    }

    void complement() {
        for (int i = 0; i < words.length; i++) {
            words[i] = ~words[i];
        }
        // Bits past the last constant stay clear.
        int tail = allConstants.length & 63;
        if (tail != 0) {
            words[words.length - 1] &= (1L << tail) - 1;
        }
        recount();
    }

    public EnumSet<E> clone() {
        EnumBitSet<E> copy = (EnumBitSet<E>) super.clone();
        copy.words = words.clone();
        return copy;
    }

    /**
     * Walks the ordinals upwards over the live bits: changes made meanwhile show when they
     * lie ahead of the walk, and none is an error.
     */
    public Iterator<E> iterator() {
        return new Iterator<E>() {
            private int next = nextFrom(0);
            private int lastReturned = -1;

            public boolean hasNext() {
                return next >= 0;
            }

            @SuppressWarnings("unchecked")
            public E next() {
                if (next < 0) {
                    throw new NoSuchElementException();
                }
                lastReturned = next;
                next = nextFrom(next + 1);
                return (E) allConstants[lastReturned];
            }

            public void remove() {
                if (lastReturned < 0) {
                    throw new IllegalStateException();
                }
                if (has(lastReturned)) {
                    words[lastReturned >>> 6] &= ~(1L << lastReturned);
                    size--;
                }
                lastReturned = -1;
            }
        };
    }

    /** The least ordinal from i on that is in the set, or -1. */
    private int nextFrom(int i) {
        while (i < allConstants.length) {
            long w = words[i >>> 6] >>> i;
            if (w != 0) {
                return i + Long.numberOfTrailingZeros(w);
            }
            i = (i | 63) + 1;
        }
        return -1;
    }
}
