package java.text;

/**
 * A collator built from rules (see CollationTable for how they are read).
 *
 * compare walks the collation elements of both strings side by side, as the platform does:
 * elements with different primary weights decide at once, except that an element ignorable
 * at the primary strength is passed over on its side, counting as a secondary difference
 * (the string holding it greater) if none has been seen yet, and a completely ignorable
 * element facing one that is not is passed over without counting. Elements with the same
 * primary weight (both ignorable ones among them) record the first secondary difference,
 * else the first tertiary one, a secondary difference outranking a tertiary one. Under
 * French secondary order the last secondary difference counts instead. At IDENTICAL
 * strength equal strings are finally told apart as String.compareTo does. The decomposition
 * mode applies first: canonical or full decomposition of both strings, or none; and the
 * elements keep only the weights the strength looks at.
 *
 * A collation key holds the weights level by level instead, leaving completely ignorable
 * elements out, as the platform's keys do; for the rare strings where ignorable elements
 * stand at different places, keys and compare may then disagree, on the platform as here.
 */
public class RuleBasedCollator extends Collator {
    private final CollationTable table;
    /** Reused by compare, which is synchronized, so that comparing allocates nothing. */
    private transient CollationTable.ElementList sourceBuffer = new CollationTable.ElementList();
    private transient CollationTable.ElementList targetBuffer = new CollationTable.ElementList();

    public RuleBasedCollator(String rules) throws ParseException {
        this(CollationTable.build(rules));
    }

    RuleBasedCollator(CollationTable table) {
        this.table = table;
    }

    public String getRules() {
        return table.rules;
    }

    /** The elements of the text as this collator compares them: decomposed, and masked by the strength. */
    public CollationElementIterator getCollationElementIterator(String source) {
        return new CollationElementIterator(source, this);
    }

    public CollationElementIterator getCollationElementIterator(CharacterIterator source) {
        return new CollationElementIterator(CollationElementIterator.textOf(source), this);
    }

    CollationTable table() {
        return table;
    }

    public synchronized int compare(String source, String target) {
        if (source == null || target == null) {
            throw new NullPointerException();
        }
        CollationTable.ElementList s = elements(source, sourceBuffer);
        CollationTable.ElementList t = elements(target, targetBuffer);
        int strength = getStrength();
        boolean french = table.frenchSecondary;
        boolean checkSecondary = strength >= SECONDARY;
        boolean checkTertiary = strength >= TERTIARY;
        int result = 0;
        int i = 0;
        int j = 0;
        while (i < s.size && j < t.size) {
            int so = s.elements[i];
            int to = t.elements[j];
            if (so == to) {
                i++;
                j++;
                continue;
            }
            int ps = so >>> 16;
            int pt = to >>> 16;
            if (ps != pt) {
                if (so == 0) {
                    i++;
                } else if (to == 0) {
                    j++;
                } else if (ps == 0) {
                    if (checkSecondary) {
                        result = 1;
                        checkSecondary = french;
                    }
                    i++;
                } else if (pt == 0) {
                    if (checkSecondary) {
                        result = -1;
                        checkSecondary = french;
                    }
                    j++;
                } else {
                    return ps < pt ? -1 : 1;
                }
                continue;
            }
            if (checkSecondary) {
                int ss = (so >> 8) & 0xFF;
                int st = (to >> 8) & 0xFF;
                if (ss != st) {
                    result = ss < st ? -1 : 1;
                    checkSecondary = french;
                    checkTertiary = false;
                } else if (checkTertiary && (so & 0xFF) != (to & 0xFF)) {
                    result = (so & 0xFF) < (to & 0xFF) ? -1 : 1;
                    checkTertiary = false;
                }
            }
            i++;
            j++;
        }
        for (; i < s.size; i++) {
            int so = s.elements[i];
            if ((so >>> 16) != 0) {
                return 1;
            }
            if (checkSecondary && ((so >> 8) & 0xFF) != 0) {
                result = 1;
                checkSecondary = french;
            }
        }
        for (; j < t.size; j++) {
            int to = t.elements[j];
            if ((to >>> 16) != 0) {
                return -1;
            }
            if (checkSecondary && ((to >> 8) & 0xFF) != 0) {
                result = -1;
                checkSecondary = french;
            }
        }
        if (result == 0 && strength == IDENTICAL) {
            return decomposed(source).compareTo(decomposed(target));
        }
        return result;
    }

    CollationTable.ElementList elements(String text) {
        return elements(text, new CollationTable.ElementList());
    }

    private CollationTable.ElementList elements(String text, CollationTable.ElementList list) {
        list.size = 0;
        table.appendElements(decomposed(text), list);
        list.mask(strengthMask());
        return list;
    }

    /** The bits of an element the strength looks at: the others read as 0. */
    private int strengthMask() {
        switch (getStrength()) {
            case PRIMARY:
                return 0xFFFF0000;
            case SECONDARY:
                return 0xFFFFFF00;
            default:
                return 0xFFFFFFFF;
        }
    }

    /** The text as the decomposition mode has it: as it is, or canonically or fully decomposed. */
    private String decomposed(String text) {
        int mode = getDecomposition();
        if (mode == NO_DECOMPOSITION) {
            return text;
        }
        return Normalizer.normalize(text, mode == CANONICAL_DECOMPOSITION ? Normalizer.Form.NFD : Normalizer.Form.NFKD);
    }

    /**
     * The weights of one level in order: primaries of the elements that have one, secondary
     * or tertiary weights of the elements that are not completely ignorable.
     */
    private int[] weights(CollationTable.ElementList list, int level) {
        int[] out = new int[list.size];
        int n = 0;
        for (int i = 0; i < list.size; i++) {
            int element = list.elements[i];
            if (level == 0) {
                if ((element >>> 16) != 0) {
                    out[n++] = element >>> 16;
                }
            } else if (element != 0) {
                out[n++] = level == 1 ? (element >> 8) & 0xFF : element & 0xFF;
            }
        }
        if (level == 1 && table.frenchSecondary) {
            for (int i = 0, j = n - 1; i < j; i++, j--) {
                int swap = out[i];
                out[i] = out[j];
                out[j] = swap;
            }
        }
        return java.util.Arrays.copyOf(out, n);
    }

    public synchronized CollationKey getCollationKey(String source) {
        if (source == null) {
            return null;
        }
        CollationTable.ElementList list = elements(source);
        int strength = getStrength();
        StringBuilder key = new StringBuilder();
        for (int w : weights(list, 0)) {
            key.append((char) w);
        }
        if (strength >= SECONDARY) {
            key.append('\u0000');
            for (int w : weights(list, 1)) {
                key.append((char) (w + 1));
            }
        }
        if (strength >= TERTIARY) {
            key.append('\u0000');
            for (int w : weights(list, 2)) {
                key.append((char) (w + 1));
            }
        }
        if (strength == IDENTICAL) {
            key.append('\u0000').append(decomposed(source));
        }
        return new RuleBasedCollationKey(source, key.toString());
    }

    public Object clone() {
        RuleBasedCollator copy = (RuleBasedCollator) super.clone();
        copy.sourceBuffer = new CollationTable.ElementList();
        copy.targetBuffer = new CollationTable.ElementList();
        return copy;
    }

    public boolean equals(Object obj) {
        return super.equals(obj) && getRules().equals(((RuleBasedCollator) obj).getRules());
    }

    public int hashCode() {
        return getRules().hashCode();
    }
}
