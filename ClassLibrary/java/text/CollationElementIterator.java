package java.text;

/**
 * The collation elements of a text in turn, forwards or backwards. An element is primary <<
 * 16 | secondary << 8 | tertiary; an expansion gives several elements for one character, a
 * contraction one element for several.
 *
 * The offset is where the text of the next element begins; while the elements of one
 * expansion are being read forwards, it is the end of that character.
 */
public final class CollationElementIterator {
    public static final int NULLORDER = 0xffffffff;

    private final RuleBasedCollator collator;
    private String text;
    private CollationTable.ElementList elements;
    private int index;
    private boolean backwards;

    CollationElementIterator(String text, RuleBasedCollator collator) {
        this.collator = collator;
        setText(text);
    }

    static String textOf(CharacterIterator source) {
        StringBuilder text = new StringBuilder();
        for (char c = source.first(); c != CharacterIterator.DONE; c = source.next()) {
            text.append(c);
        }
        return text.toString();
    }

    public void reset() {
        index = 0;
        backwards = false;
    }

    public int next() {
        backwards = false;
        return index < elements.size ? elements.elements[index++] : NULLORDER;
    }

    public int previous() {
        backwards = true;
        return index > 0 ? elements.elements[--index] : NULLORDER;
    }

    public static final int primaryOrder(int order) {
        return order >>> 16;
    }

    public static final short secondaryOrder(int order) {
        return (short) ((order >> 8) & 0xFF);
    }

    public static final short tertiaryOrder(int order) {
        return (short) (order & 0xFF);
    }

    /** Moves to the element of the character at the offset, or of the contraction holding it. */
    public void setOffset(int newOffset) {
        int i = 0;
        while (i < elements.size && elements.ends[i] <= newOffset) {
            i++;
        }
        index = i;
        backwards = false;
    }

    public int getOffset() {
        if (index >= elements.size) {
            return text.length();
        }
        if (!backwards && index > 0 && elements.starts[index] == elements.starts[index - 1]) {
            return elements.ends[index];
        }
        return elements.starts[index];
    }

    public int getMaxExpansion(int order) {
        return collator.table().maxExpansion(order);
    }

    public void setText(String source) {
        text = source;
        elements = collator.elements(source);
        reset();
    }

    public void setText(CharacterIterator source) {
        setText(textOf(source));
    }
}
