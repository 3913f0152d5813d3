package java.text;

import java.util.ArrayList;
import java.util.HashMap;

/**
 * The collation elements that a RuleBasedCollator's rules give each character and
 * contraction. An element is primary << 16 | secondary << 8 | tertiary.
 *
 * Building: the rules are read as relations ('<' primary, ';' secondary, ',' tertiary, '='
 * identical) each followed by a text, resets ('&' text) that move the insertion point to
 * just after an entry already there (looked up when the next relation comes), and the
 * modifier '@' (secondary differences compared
 * from the end, as French does). Entries go into one ordered list: a relation inserts its
 * text at the insertion point, taking it out of its old place if it was there. A reset to a
 * text that is not an entry itself moves to its longest prefix that is, and the rest of the
 * text is added, as an expansion, to the elements of every entry up to the next reset. A
 * text given twice in a row with a relation other than '=' is an error. The
 * weights are then counted along the list: a primary relation starts a new primary weight
 * with secondary and tertiary 0, a secondary relation the next secondary weight, a tertiary
 * relation the next tertiary weight. Entries before the first primary relation have primary
 * weight 0: they are ignorable.
 *
 * Texts in the rules are read in canonical decomposition; a character the rules do not name
 * but whose decomposition they do sorts as that decomposition (addCanonicalEquivalents). An
 * expansion is looked up character by character when the table is built.
 *
 * A character the rules do not mention gets two elements, UNMAPPED and its code unit as a
 * primary weight, so it sorts after every mentioned one, by code unit.
 */
final class CollationTable {
    static final int RESET = 0;
    static final int PRIMARY = 1;
    static final int SECONDARY = 2;
    static final int TERTIARY = 3;
    static final int IDENTICAL = 4;

    static final int UNMAPPED = 0x7FFF0000;

    private static CollationTable defaultTable;

    final String rules;
    final boolean frenchSecondary;
    /** The elements of each single character the rules mention. */
    private final CollationCharTable singles = new CollationCharTable();
    /** The contractions (texts of two characters or more) by first character, longest first. */
    private final HashMap<Character, String[]> contractionsByFirst = new HashMap<Character, String[]>();
    private final HashMap<String, int[]> contractions = new HashMap<String, int[]>();
    /** The second characters of the contractions, sorted, to pass over the others quickly. */
    private char[] continuations = new char[0];
    /** The first characters of the contractions, sorted. */
    private char[] contractionFirsts = new char[0];
    /** For each element that ends an expansion, the longest such expansion. */
    private final HashMap<Integer, Integer> maxExpansions = new HashMap<Integer, Integer>();

    private CollationTable(String rules, boolean frenchSecondary) {
        this.rules = rules;
        this.frenchSecondary = frenchSecondary;
    }

    /** The table of the root and English rules, built once. */
    static synchronized CollationTable defaultTable() {
        if (defaultTable == null) {
            try {
                defaultTable = build(CollationRules.DEFAULT);
            } catch (ParseException e) {
                throw new InternalError("default collation rules: " + e.getMessage());
            }
        }
        return defaultTable;
    }

    /** One entry of the ordered list the rules build. */
    private static final class Entry {
        final String text;
        final int relation;
        final String expansion;
        int order;
        int[] elements;

        Entry(String text, int relation, String expansion) {
            this.text = text;
            this.relation = relation;
            this.expansion = expansion;
        }
    }

    static CollationTable build(String rules) throws ParseException {
        CollationRuleReader reader = new CollationRuleReader(rules);
        ArrayList<Entry> order = new ArrayList<Entry>();
        HashMap<String, Entry> byText = new HashMap<String, Entry>();
        int insertAt = 0;
        String expansion = null;
        String pendingReset = null;
        String previousText = null;
        int previousRelation = RESET;
        NormalizerData normalizer = NormalizerData.get();
        while (reader.next()) {
            // The rules are taken in canonical decomposition, as the platform takes them.
            String text = normalizer.normalize(reader.text(), false, false);
            int relation = reader.relation();
            if (text.equals(previousText) && relation != IDENTICAL && relation != RESET) {
                throw new ParseException("The entries " + display(previousRelation, text) + " and "
                    + display(relation, text) + " are adjacent in the rules, but have conflicting strengths: "
                    + "A character can't be unequal to itself.", -1);
            }
            previousText = text;
            previousRelation = relation;
            if (relation == RESET) {
                // Looked up when a relation follows: a reset at the very end is harmless.
                pendingReset = text;
                continue;
            }
            // An entry given again leaves its old place first, so a reset cannot find it there;
            // made identical to itself right where it stands, it stays.
            Entry existing = byText.get(text);
            if (existing != null && relation == IDENTICAL
                && (pendingReset != null ? pendingReset.equals(text)
                    : insertAt > 0 && order.get(insertAt - 1) == existing)) {
                insertAt = order.indexOf(existing) + 1;
                expansion = null;
                pendingReset = null;
                continue;
            }
            byText.remove(text);
            if (existing != null) {
                int at = order.indexOf(existing);
                order.remove(at);
                if (at < insertAt) {
                    insertAt--;
                }
            }
            if (pendingReset != null) {
                Entry target = byText.get(pendingReset);
                int prefix = pendingReset.length();
                while (target == null && --prefix > 0) {
                    target = byText.get(pendingReset.substring(0, prefix));
                }
                if (target == null) {
                    throw new ParseException("couldn't find: " + display(RESET, pendingReset), -1);
                }
                insertAt = order.indexOf(target) + 1;
                expansion = prefix < pendingReset.length() ? pendingReset.substring(prefix) : null;
                pendingReset = null;
            }
            Entry entry = new Entry(text, relation, expansion);
            order.add(insertAt++, entry);
            byText.put(text, entry);
        }
        CollationTable table = new CollationTable(rules, reader.frenchSecondary());
        table.assignWeights(order);
        return table;
    }

    /** An entry as the error messages show it: its relation and its text, quoted where needed. */
    private static String display(int relation, String text) {
        boolean quote = false;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            quote |= c <= 0x20 || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60)
                || (c >= 0x7B && c <= 0x7E);
        }
        return relationChar(relation) + (quote ? "'" + text + "'" : text);
    }

    private static char relationChar(int relation) {
        switch (relation) {
            case PRIMARY:
                return '<';
            case SECONDARY:
                return ';';
            case TERTIARY:
                return ',';
            case IDENTICAL:
                return '=';
            default:
                return '&';
        }
    }

    private void assignWeights(ArrayList<Entry> order) {
        int primary = 0;
        int secondary = 0;
        int tertiary = 0;
        for (Entry entry : order) {
            switch (entry.relation) {
                case PRIMARY:
                    primary++;
                    secondary = 0;
                    tertiary = 0;
                    break;
                case SECONDARY:
                    secondary++;
                    tertiary = 0;
                    break;
                case TERTIARY:
                    tertiary++;
                    break;
                default:
                    break;
            }
            entry.order = (primary & 0xFFFF) << 16 | (secondary & 0xFF) << 8 | (tertiary & 0xFF);
            entry.elements = new int[] { entry.order };
        }
        for (Entry entry : order) {
            if (entry.text.length() == 1) {
                singles.put(entry.text.charAt(0), entry.elements);
            } else {
                contractions.put(entry.text, entry.elements);
            }
        }
        HashMap<Character, ArrayList<String>> byFirst = new HashMap<Character, ArrayList<String>>();
        java.util.TreeSet<Character> seconds = new java.util.TreeSet<Character>();
        for (String text : contractions.keySet()) {
            seconds.add(Character.valueOf(text.charAt(1)));
            Character first = Character.valueOf(text.charAt(0));
            ArrayList<String> list = byFirst.get(first);
            if (list == null) {
                list = new ArrayList<String>();
                byFirst.put(first, list);
            }
            list.add(text);
        }
        for (Character first : byFirst.keySet()) {
            ArrayList<String> list = byFirst.get(first);
            String[] texts = list.toArray(new String[list.size()]);
            java.util.Arrays.sort(texts, new java.util.Comparator<String>() {
                public int compare(String a, String b) {
                    return b.length() != a.length() ? b.length() - a.length() : a.compareTo(b);
                }
            });
            contractionsByFirst.put(first, texts);
        }
        continuations = new char[seconds.size()];
        int k = 0;
        for (Character second : seconds) {
            continuations[k++] = second.charValue();
        }
        contractionFirsts = new char[byFirst.size()];
        k = 0;
        for (Character first : byFirst.keySet()) {
            contractionFirsts[k++] = first.charValue();
        }
        java.util.Arrays.sort(contractionFirsts);
        for (Entry entry : order) {
            resolve(entry);
        }
        addCanonicalEquivalents();
        singles.forEach(new CollationCharTable.Visitor() {
            public void visit(int[] elements) {
                noteExpansion(elements);
            }
        });
        for (int[] elements : contractions.values()) {
            noteExpansion(elements);
        }
    }

    private void noteExpansion(int[] elements) {
        if (elements.length > 1) {
            Integer last = Integer.valueOf(elements[elements.length - 1]);
            Integer known = maxExpansions.get(last);
            if (known == null || known.intValue() < elements.length) {
                maxExpansions.put(last, Integer.valueOf(elements.length));
            }
        }
    }

    /** Gives an entry with an expansion its own element followed by the expansion's elements. */
    private void resolve(Entry entry) {
        if (entry.expansion == null) {
            return;
        }
        // The expansion is taken character by character, as the platform does: "\u0308\u0301"
        // in an expansion stays two marks even where the rules make it a contraction.
        ElementList list = new ElementList();
        list.add(entry.order, 0, 0);
        for (int i = 0; i < entry.expansion.length(); i++) {
            appendElements(entry.expansion.substring(i, i + 1), list);
        }
        entry.elements = list.elements();
        if (entry.text.length() == 1) {
            singles.put(entry.text.charAt(0), entry.elements);
        } else {
            contractions.put(entry.text, entry.elements);
        }
    }

    /**
     * Gives each character that the rules do not mention, but whose canonical decomposition
     * they do, the elements of that decomposition: of the entry for the whole decomposition
     * where there is one (the rules are read decomposed, so "\u00e4" in them is the entry
     * "a\u0308"), else of its characters one by one. So a precomposed letter sorts as its
     * base letter followed by its marks wherever the rules put that letter.
     */
    private void addCanonicalEquivalents() {
        NormalizerData normalizer = NormalizerData.get();
        normalizer.loadCanonicalDecompositions();
        int[] keys = normalizer.canonicalKeys;
        int[] starts = normalizer.canonicalStarts;
        char[] chars = normalizer.canonicalChars;
        for (int i = 0; i < keys.length; i++) {
            char c = (char) keys[i];
            int start = starts[i];
            int end = starts[i + 1];
            if (singles.contains(c)) {
                continue;
            }
            int[] elements = null;
            if (end - start == 1) {
                elements = singles.get(chars[start]);
            } else {
                if (java.util.Arrays.binarySearch(contractionFirsts, chars[start]) >= 0) {
                    elements = contractions.get(new String(chars, start, end - start));
                }
                if (elements == null) {
                    elements = elementsOfEach(chars, start, end);
                }
            }
            if (elements != null) {
                singles.put(c, elements);
            }
        }
    }

    /** The elements of the characters one by one, or null if one is not mentioned. */
    private int[] elementsOfEach(char[] chars, int start, int end) {
        int length = 0;
        for (int i = start; i < end; i++) {
            int[] elements = singles.get(chars[i]);
            if (elements == null) {
                return null;
            }
            length += elements.length;
        }
        int[] all = new int[length];
        int at = 0;
        for (int i = start; i < end; i++) {
            int[] elements = singles.get(chars[i]);
            System.arraycopy(elements, 0, all, at, elements.length);
            at += elements.length;
        }
        return all;
    }

    /** The longest expansion ending with the element, 1 where no expansion ends with it. */
    int maxExpansion(int order) {
        Integer length = maxExpansions.get(Integer.valueOf(order));
        return length == null ? 1 : length.intValue();
    }

    /**
     * Appends the elements of the text, each with the range of the text it comes from: at
     * each position the longest contraction that matches, else the character's own elements,
     * else the elements of an unmentioned character.
     */
    void appendElements(String text, ElementList out) {
        int i = 0;
        int n = text.length();
        while (i < n) {
            char c = text.charAt(i);
            int[] elements = null;
            int length = 1;
            String[] candidates = null;
            if (i + 1 < n && continuations.length > 0
                && java.util.Arrays.binarySearch(continuations, text.charAt(i + 1)) >= 0) {
                candidates = contractionsByFirst.get(Character.valueOf(c));
            }
            if (candidates != null) {
                for (String candidate : candidates) {
                    if (text.startsWith(candidate, i)) {
                        elements = contractions.get(candidate);
                        length = candidate.length();
                        break;
                    }
                }
            }
            if (elements == null) {
                elements = singles.get(c);
            }
            if (elements == null) {
                out.add(UNMAPPED, i, i + 1);
                out.add(c << 16, i, i + 1);
            } else {
                for (int element : elements) {
                    out.add(element, i, i + length);
                }
            }
            i += length;
        }
    }

    /** Collation elements with the text ranges they come from. */
    static final class ElementList {
        int[] elements = new int[16];
        int[] starts = new int[16];
        int[] ends = new int[16];
        int size;

        void add(int element, int start, int end) {
            if (size == elements.length) {
                elements = java.util.Arrays.copyOf(elements, size * 2);
                starts = java.util.Arrays.copyOf(starts, size * 2);
                ends = java.util.Arrays.copyOf(ends, size * 2);
            }
            elements[size] = element;
            starts[size] = start;
            ends[size] = end;
            size++;
        }

        int[] elements() {
            return java.util.Arrays.copyOf(elements, size);
        }

        void mask(int bits) {
            for (int i = 0; i < size; i++) {
                elements[i] &= bits;
            }
        }
    }
}
