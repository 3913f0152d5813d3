package java.text;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.Map;
import java.util.TreeSet;

/**
 * Takes the fields a format reports while it writes: fills in a FieldPosition with the first
 * field that matches it, and collects the non-empty fields as the attributes of the text that
 * formatToCharacterIterator returns. A FieldPosition that names an attribute matches that
 * attribute only; one that names none matches the field's integer constant.
 */
final class FieldRecorder {
    private final FieldPosition position;
    private boolean positionFilled;
    private final ArrayList<Object[]> spans;

    private FieldRecorder(FieldPosition position, boolean collect) {
        this.position = position;
        this.spans = collect ? new ArrayList<Object[]>() : null;
    }

    static FieldRecorder forPosition(FieldPosition position) {
        return new FieldRecorder(position, false);
    }

    static FieldRecorder forAttributes() {
        return new FieldRecorder(null, true);
    }

    void record(Format.Field field, int fieldId, int begin, int end) {
        if (position != null && !positionFilled && matches(field, fieldId)) {
            position.setBeginIndex(begin);
            position.setEndIndex(end);
            positionFilled = true;
        }
        recordAttribute(field, field, begin, end);
    }

    /**
     * Collects an attribute with its own value over [begin, end), for the iterator only. A
     * later attribute of the same key overrides an earlier one where they overlap.
     */
    void recordAttribute(AttributedCharacterIterator.Attribute attribute, Object value, int begin, int end) {
        if (spans != null && begin < end) {
            spans.add(new Object[] { attribute, value, Integer.valueOf(begin), Integer.valueOf(end) });
        }
    }

    private boolean matches(Format.Field field, int fieldId) {
        Format.Field wanted = position.getFieldAttribute();
        if (wanted != null) {
            return wanted.equals(field);
        }
        return fieldId >= 0 && position.getField() == fieldId;
    }

    /**
     * The text with the collected attributes, in runs as long as the attributes stay the same:
     * the text is cut wherever a field begins or ends, and neighbouring pieces that carry
     * the same attributes are joined again (two minus signs make one sign run).
     */
    AttributedCharacterIterator iterator(String text) {
        TreeSet<Integer> cuts = new TreeSet<Integer>();
        cuts.add(Integer.valueOf(0));
        cuts.add(Integer.valueOf(text.length()));
        for (Object[] span : spans) {
            cuts.add((Integer) span[2]);
            cuts.add((Integer) span[3]);
        }
        Integer[] points = cuts.toArray(new Integer[cuts.size()]);
        AttributedString attributed = new AttributedString(text);
        Map<AttributedCharacterIterator.Attribute, Object> run = null;
        int runStart = 0;
        for (int k = 0; k + 1 < points.length; k++) {
            int begin = points[k].intValue();
            Map<AttributedCharacterIterator.Attribute, Object> piece = attributesAt(begin);
            if (run == null) {
                run = piece;
            } else if (!run.equals(piece)) {
                addRun(attributed, run, runStart, begin);
                run = piece;
                runStart = begin;
            }
        }
        if (run != null) {
            addRun(attributed, run, runStart, text.length());
        }
        return attributed.getIterator();
    }

    private Map<AttributedCharacterIterator.Attribute, Object> attributesAt(int index) {
        Map<AttributedCharacterIterator.Attribute, Object> attributes =
            new HashMap<AttributedCharacterIterator.Attribute, Object>();
        for (Object[] span : spans) {
            if (((Integer) span[2]).intValue() <= index && index < ((Integer) span[3]).intValue()) {
                attributes.put((AttributedCharacterIterator.Attribute) span[0], span[1]);
            }
        }
        return attributes;
    }

    private static void addRun(AttributedString attributed, Map<AttributedCharacterIterator.Attribute, Object> run,
                               int begin, int end) {
        if (!run.isEmpty() && begin < end) {
            attributed.addAttributes(run, begin, end);
        }
    }

    /** Adds the attributes of another iterator's text, which begins at start in this one. */
    void recordAll(AttributedCharacterIterator part, int start) {
        for (char c = part.first(); c != CharacterIterator.DONE; c = part.setIndex(part.getRunLimit())) {
            for (Map.Entry<AttributedCharacterIterator.Attribute, Object> entry
                     : part.getAttributes().entrySet()) {
                recordAttribute(entry.getKey(), entry.getValue(), start + part.getRunStart(),
                    start + part.getRunLimit());
            }
        }
    }
}
