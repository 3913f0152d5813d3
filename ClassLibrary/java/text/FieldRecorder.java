package java.text;

import java.util.ArrayList;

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

    /** Collects an attribute with its own value over [begin, end), for the iterator only. */
    void recordAttribute(AttributedCharacterIterator.Attribute attribute, Object value, int begin, int end) {
        if (spans == null || begin >= end) {
            return;
        }
        // A field that goes on where the same field ended (two minus signs) makes one run.
        for (Object[] span : spans) {
            if (span[0].equals(attribute) && span[1].equals(value) && ((Integer) span[3]).intValue() == begin) {
                span[3] = Integer.valueOf(end);
                return;
            }
        }
        spans.add(new Object[] { attribute, value, Integer.valueOf(begin), Integer.valueOf(end) });
    }

    private boolean matches(Format.Field field, int fieldId) {
        Format.Field wanted = position.getFieldAttribute();
        if (wanted != null) {
            return wanted.equals(field);
        }
        return fieldId >= 0 && position.getField() == fieldId;
    }

    /** Whether the FieldPosition, if any, has been filled in. */
    boolean isPositionFilled() {
        return positionFilled;
    }

    /** The text with the collected attributes. */
    AttributedCharacterIterator iterator(String text) {
        AttributedString attributed = new AttributedString(text);
        for (Object[] span : spans) {
            attributed.addAttribute((AttributedCharacterIterator.Attribute) span[0], span[1],
                ((Integer) span[2]).intValue(), ((Integer) span[3]).intValue());
        }
        return attributed.getIterator();
    }

    /** Adds the attributes of another iterator's text, which begins at start in this one. */
    void recordAll(AttributedCharacterIterator part, int start) {
        for (char c = part.first(); c != CharacterIterator.DONE; c = part.setIndex(part.getRunLimit())) {
            for (java.util.Map.Entry<AttributedCharacterIterator.Attribute, Object> entry
                     : part.getAttributes().entrySet()) {
                recordAttribute(entry.getKey(), entry.getValue(), start + part.getRunStart(),
                    start + part.getRunLimit());
            }
        }
    }
}
