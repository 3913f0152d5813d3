package java.text;

import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.text.AttributedCharacterIterator.Attribute;

/**
 * Text with attributes on ranges of its characters.
 *
 * The attributes are kept as spans: spanStarts[i] is the first character of span i, which ends
 * where the next span starts, and spanValues[i] holds what its characters carry (null for
 * nothing). Adding an attribute splits the spans at the range's ends; spans are never merged
 * back, so the iterators find the runs a caller asks about by comparing neighbouring spans.
 */
public class AttributedString {
    private static final String ZERO_LENGTH = "Can't add attribute to 0-length text";
    private static final String BAD_RANGE = "Invalid substring range";

    private final String text;
    private int spanCount;
    private int[] spanStarts;
    private Map<Attribute, Object>[] spanValues;

    public AttributedString(String text) {
        if (text == null) {
            throw new NullPointerException();
        }
        this.text = text;
    }

    public AttributedString(String text, Map<? extends Attribute, ?> attributes) {
        this(text);
        if (attributes.isEmpty()) {
            return;
        }
        if (text.length() == 0) {
            throw new IllegalArgumentException(ZERO_LENGTH);
        }
        addAttributes(attributes, 0, text.length());
    }

    public AttributedString(AttributedCharacterIterator text) {
        this(text, text.getBeginIndex(), text.getEndIndex(), null);
    }

    public AttributedString(AttributedCharacterIterator text, int beginIndex, int endIndex) {
        this(text, beginIndex, endIndex, null);
    }

    /**
     * The characters beginIndex to endIndex of the iterator with those of their attributes
     * that are listed (all when the list is null). An Annotation is copied only when its whole
     * range lies inside.
     */
    public AttributedString(AttributedCharacterIterator text, int beginIndex, int endIndex,
            Attribute[] attributes) {
        this(charactersOf(text, beginIndex, endIndex));
        Set<Attribute> wanted = null;
        if (attributes != null) {
            wanted = new HashSet<Attribute>();
            Collections.addAll(wanted, attributes);
        }
        int index = beginIndex;
        while (index < endIndex) {
            text.setIndex(index);
            int limit = Math.min(text.getRunLimit(), endIndex);
            for (Map.Entry<Attribute, Object> entry : text.getAttributes().entrySet()) {
                Attribute key = entry.getKey();
                Object value = entry.getValue();
                if (wanted != null && !wanted.contains(key)) {
                    continue;
                }
                if (value instanceof Annotation
                        && (text.getRunStart(key) < beginIndex || text.getRunLimit(key) > endIndex)) {
                    continue;
                }
                addAttribute(key, value, index - beginIndex, limit - beginIndex);
            }
            index = limit;
        }
    }

    private static String charactersOf(AttributedCharacterIterator text, int beginIndex, int endIndex) {
        if (beginIndex < text.getBeginIndex() || endIndex > text.getEndIndex() || beginIndex > endIndex) {
            throw new IllegalArgumentException(BAD_RANGE);
        }
        StringBuilder characters = new StringBuilder(endIndex - beginIndex);
        for (int i = beginIndex; i < endIndex; i++) {
            characters.append(text.setIndex(i));
        }
        return characters.toString();
    }

    public void addAttribute(Attribute attribute, Object value) {
        if (attribute == null) {
            throw new NullPointerException();
        }
        if (text.length() == 0) {
            throw new IllegalArgumentException(ZERO_LENGTH);
        }
        put(attribute, value, 0, text.length());
    }

    public void addAttribute(Attribute attribute, Object value, int beginIndex, int endIndex) {
        if (attribute == null) {
            throw new NullPointerException();
        }
        if (beginIndex < 0 || endIndex > text.length() || beginIndex >= endIndex) {
            throw new IllegalArgumentException(BAD_RANGE);
        }
        put(attribute, value, beginIndex, endIndex);
    }

    public void addAttributes(Map<? extends Attribute, ?> attributes, int beginIndex, int endIndex) {
        if (attributes == null) {
            throw new NullPointerException();
        }
        if (beginIndex < 0 || endIndex > text.length() || beginIndex > endIndex) {
            throw new IllegalArgumentException(BAD_RANGE);
        }
        if (beginIndex == endIndex) {
            if (!attributes.isEmpty()) {
                throw new IllegalArgumentException(ZERO_LENGTH);
            }
            return;
        }
        for (Map.Entry<? extends Attribute, ?> entry : attributes.entrySet()) {
            put(entry.getKey(), entry.getValue(), beginIndex, endIndex);
        }
    }

    private void put(Attribute attribute, Object value, int beginIndex, int endIndex) {
        int first = splitAt(beginIndex);
        int limit = endIndex == text.length() ? spanCount : splitAt(endIndex);
        for (int run = first; run < limit; run++) {
            if (spanValues[run] == null) {
                spanValues[run] = new HashMap<Attribute, Object>(4);
            }
            spanValues[run].put(attribute, value);
        }
    }

    /** Makes a run start at the index (inside the text) and returns that run. */
    @SuppressWarnings("unchecked")
    private int splitAt(int index) {
        if (spanCount == 0) {
            spanStarts = new int[4];
            spanValues = new Map[4];
            spanCount = 1;
        }
        int run = spanAt(index);
        if (spanStarts[run] == index) {
            return run;
        }
        if (spanCount == spanStarts.length) {
            int[] starts = new int[spanCount * 2];
            Map<Attribute, Object>[] attributes = new Map[spanCount * 2];
            System.arraycopy(spanStarts, 0, starts, 0, spanCount);
            System.arraycopy(spanValues, 0, attributes, 0, spanCount);
            spanStarts = starts;
            spanValues = attributes;
        }
        System.arraycopy(spanStarts, run + 1, spanStarts, run + 2, spanCount - run - 1);
        System.arraycopy(spanValues, run + 1, spanValues, run + 2, spanCount - run - 1);
        spanStarts[run + 1] = index;
        Map<Attribute, Object> old = spanValues[run];
        spanValues[run + 1] = old == null ? null : new HashMap<Attribute, Object>(old);
        spanCount++;
        return run + 1;
    }

    /** The run holding the character at the index; there is at least one run. */
    private int spanAt(int index) {
        int low = 0;
        int high = spanCount - 1;
        while (low < high) {
            int middle = (low + high + 1) >>> 1;
            if (spanStarts[middle] <= index) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        return low;
    }

    private int spanLimit(int run) {
        return run + 1 < spanCount ? spanStarts[run + 1] : text.length();
    }

    private Object valueAt(int run, Attribute attribute) {
        Map<Attribute, Object> attributes = spanValues[run];
        return attributes == null ? null : attributes.get(attribute);
    }

    /** Whether two values continue one run: equal, but Annotations only when the same object. */
    private static boolean sameRun(Object a, Object b) {
        if (a == b) {
            return true;
        }
        return a != null && !(a instanceof Annotation) && a.equals(b);
    }

    public AttributedCharacterIterator getIterator() {
        return getIterator(null, 0, text.length());
    }

    public AttributedCharacterIterator getIterator(Attribute[] attributes) {
        return getIterator(attributes, 0, text.length());
    }

    public AttributedCharacterIterator getIterator(Attribute[] attributes, int beginIndex, int endIndex) {
        if (beginIndex < 0 || endIndex > text.length() || beginIndex > endIndex) {
            throw new IllegalArgumentException(BAD_RANGE);
        }
        return new RunIterator(beginIndex, endIndex);
    }

    /**
     * An iterator over a range of the text. The attributes a caller lists when it asks for an
     * iterator are those it needs; every iterator shows them all.
     */
    private final class RunIterator implements AttributedCharacterIterator {
        private final int begin;
        private final int end;
        private int index;

        RunIterator(int begin, int end) {
            this.begin = begin;
            this.end = end;
            this.index = begin;
        }

        public char first() {
            index = begin;
            return current();
        }

        public char last() {
            index = end > begin ? end - 1 : end;
            return current();
        }

        public char current() {
            return index >= begin && index < end ? text.charAt(index) : DONE;
        }

        public char next() {
            if (index < end) {
                index++;
            }
            return current();
        }

        public char previous() {
            if (index > begin) {
                index--;
                return current();
            }
            return DONE;
        }

        public char setIndex(int position) {
            if (position < begin || position > end) {
                throw new IllegalArgumentException("Invalid index");
            }
            index = position;
            return current();
        }

        public int getBeginIndex() {
            return begin;
        }

        public int getEndIndex() {
            return end;
        }

        public int getIndex() {
            return index;
        }

        private boolean sameRuns(int run, int other, Set<? extends Attribute> attributes) {
            for (Attribute attribute : attributes) {
                if (!sameRun(valueAt(run, attribute), valueAt(other, attribute))) {
                    return false;
                }
            }
            return true;
        }

        public int getRunStart() {
            return getRunStart(getAllAttributeKeys());
        }

        public int getRunStart(Attribute attribute) {
            return getRunStart(Collections.singleton(attribute));
        }

        public int getRunStart(Set<? extends Attribute> attributes) {
            if (index >= end) {
                return end;
            }
            if (spanCount == 0) {
                return begin;
            }
            int run = spanAt(index);
            while (run > 0 && spanStarts[run] > begin && sameRuns(run - 1, run, attributes)) {
                run--;
            }
            return Math.max(spanStarts[run], begin);
        }

        public int getRunLimit() {
            return getRunLimit(getAllAttributeKeys());
        }

        public int getRunLimit(Attribute attribute) {
            return getRunLimit(Collections.singleton(attribute));
        }

        public int getRunLimit(Set<? extends Attribute> attributes) {
            if (index >= end || spanCount == 0) {
                return end;
            }
            int run = spanAt(index);
            while (run + 1 < spanCount && spanLimit(run) < end && sameRuns(run + 1, run, attributes)) {
                run++;
            }
            return Math.min(spanLimit(run), end);
        }

        public Map<Attribute, Object> getAttributes() {
            if (index < begin || index >= end || spanCount == 0 || spanValues[spanAt(index)] == null) {
                return new HashMap<Attribute, Object>();
            }
            return new HashMap<Attribute, Object>(spanValues[spanAt(index)]);
        }

        public Object getAttribute(Attribute attribute) {
            if (index < begin || index >= end || spanCount == 0) {
                return null;
            }
            return valueAt(spanAt(index), attribute);
        }

        public Set<Attribute> getAllAttributeKeys() {
            Set<Attribute> keys = new HashSet<Attribute>();
            if (spanCount == 0 || begin == end) {
                return keys;
            }
            for (int run = spanAt(begin); run < spanCount && spanStarts[run] < end; run++) {
                if (spanValues[run] != null) {
                    keys.addAll(spanValues[run].keySet());
                }
            }
            return keys;
        }

        public boolean equals(Object obj) {
            if (this == obj) {
                return true;
            }
            if (!(obj instanceof RunIterator)) {
                return false;
            }
            RunIterator other = (RunIterator) obj;
            return owner() == other.owner() && begin == other.begin && end == other.end && index == other.index;
        }

        private AttributedString owner() {
            return AttributedString.this;
        }

        public int hashCode() {
            return text.hashCode() ^ index ^ begin ^ end;
        }

        public Object clone() {
            try {
                return super.clone();
            } catch (CloneNotSupportedException e) {
                throw new InternalError();
            }
        }
    }
}
