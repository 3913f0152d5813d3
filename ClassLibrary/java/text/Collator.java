package java.text;

import java.util.Comparator;
import java.util.Locale;

/**
 * Locale-sensitive comparison of strings. A collator compares at a strength: PRIMARY tells
 * base letters apart, SECONDARY also accents, TERTIARY also case, and IDENTICAL finally the
 * code units themselves.
 *
 * The collators of this class library are RuleBasedCollators; every locale gets the rules of
 * the root and English locales (CollationRules), which order the characters of Latin-1, the
 * letters made of them with combining marks, and a few symbols as the platform does for
 * English, and sort every other character after them by code point.
 */
public abstract class Collator implements Comparator<Object>, Cloneable {
    public static final int PRIMARY = 0;
    public static final int SECONDARY = 1;
    public static final int TERTIARY = 2;
    public static final int IDENTICAL = 3;

    public static final int NO_DECOMPOSITION = 0;
    public static final int CANONICAL_DECOMPOSITION = 1;
    public static final int FULL_DECOMPOSITION = 2;

    private int strength = TERTIARY;
    private int decomposition = CANONICAL_DECOMPOSITION;

    protected Collator() {
    }

    public static synchronized Collator getInstance() {
        return getInstance(Locale.getDefault());
    }

    /** A new collator with the locale's rules, TERTIARY strength and no decomposition. */
    public static synchronized Collator getInstance(Locale desiredLocale) {
        if (desiredLocale == null) {
            throw new NullPointerException();
        }
        RuleBasedCollator collator = new RuleBasedCollator(CollationTable.defaultTable());
        collator.setDecomposition(NO_DECOMPOSITION);
        return collator;
    }

    public abstract int compare(String source, String target);

    public int compare(Object o1, Object o2) {
        return compare((String) o1, (String) o2);
    }

    public abstract CollationKey getCollationKey(String source);

    public boolean equals(String source, String target) {
        return compare(source, target) == 0;
    }

    public synchronized int getStrength() {
        return strength;
    }

    public synchronized void setStrength(int newStrength) {
        if (newStrength != PRIMARY && newStrength != SECONDARY && newStrength != TERTIARY
            && newStrength != IDENTICAL) {
            throw new IllegalArgumentException("Incorrect comparison level.");
        }
        strength = newStrength;
    }

    public synchronized int getDecomposition() {
        return decomposition;
    }

    /**
     * Sets whether text is decomposed before it is compared: not at all, canonically (NFD) or
     * also by compatibility (NFKD).
     */
    public synchronized void setDecomposition(int decompositionMode) {
        if (decompositionMode != NO_DECOMPOSITION && decompositionMode != CANONICAL_DECOMPOSITION
            && decompositionMode != FULL_DECOMPOSITION) {
            throw new IllegalArgumentException("Wrong decomposition mode.");
        }
        decomposition = decompositionMode;
    }

    public static synchronized Locale[] getAvailableLocales() {
        return Locale.getAvailableLocales();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public boolean equals(Object that) {
        if (this == that) {
            return true;
        }
        if (that == null || getClass() != that.getClass()) {
            return false;
        }
        Collator other = (Collator) that;
        return strength == other.strength && decomposition == other.decomposition;
    }

    public abstract int hashCode();
}
