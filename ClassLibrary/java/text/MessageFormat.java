package java.text;

import java.util.Arrays;
import java.util.Date;
import java.util.Locale;

/**
 * Text with numbered arguments put in: "{0} has {1,number,integer} files".
 *
 * An element is {index}, {index,type} or {index,type,style}. The types are number (styles
 * integer, currency, percent or a DecimalFormat pattern), date and time (styles short,
 * medium, long, full or a SimpleDateFormat pattern) and choice (a ChoiceFormat pattern);
 * type and style keywords are read without case and surrounding blanks. Outside the
 * elements a quote starts or ends quoted text and two quotes stand for one. Inside an
 * element, quoted text and balanced braces are kept as they are for the subformat's own
 * pattern. A choice whose chosen text holds '{' is itself formatted as a MessageFormat
 * with the same arguments. Subformats are made for the locale the format has when the
 * pattern is applied.
 *
 * The fields are the serialized form: the literal text without the elements (pattern) and,
 * for the elements 0..maxOffset, where each goes in that text, its argument's index and
 * its subformat (null for a plain element).
 */
public class MessageFormat extends Format {
    private static final long serialVersionUID = 6479157306784022952L;

    /** Argument indexes must stay below this, as on the platform. */
    private static final int ARGUMENT_LIMIT = 10000;

    private static final String[] TYPES = { "", "number", "date", "time", "choice" };
    private static final int TYPE_NONE = 0;
    private static final int TYPE_NUMBER = 1;
    private static final int TYPE_DATE = 2;
    private static final int TYPE_TIME = 3;
    private static final int TYPE_CHOICE = 4;
    private static final String[] NUMBER_STYLES = { "", "currency", "percent", "integer" };
    /** The date and time style keywords, each at the index of its DateFormat style in DATE_STYLE_VALUES. */
    private static final String[] DATE_STYLES = { "", "short", "medium", "long", "full" };
    private static final int[] DATE_STYLE_VALUES = { DateFormat.DEFAULT, DateFormat.SHORT, DateFormat.MEDIUM,
        DateFormat.LONG, DateFormat.FULL };

    private Locale locale;
    private String pattern = "";
    private Format[] formats = new Format[0];
    private int[] offsets = new int[0];
    private int[] argumentNumbers = new int[0];
    private int maxOffset = -1;

    /** The field of formatToCharacterIterator's text that an argument's text makes. */
    public static class Field extends Format.Field {
        private static final long serialVersionUID = 7899943957617360810L;

        public static final Field ARGUMENT = new Field("message argument field");

        protected Field(String name) {
            super(name);
        }

        protected Object readResolve() throws java.io.InvalidObjectException {
            if (getClass() != Field.class) {
                throw new java.io.InvalidObjectException("subclass didn't correctly implement readResolve");
            }
            return ARGUMENT;
        }
    }

    public MessageFormat(String pattern) {
        this(pattern, Locale.getDefault());
    }

    public MessageFormat(String pattern, Locale locale) {
        this.locale = locale;
        applyPattern(pattern);
    }

    public void setLocale(Locale locale) {
        this.locale = locale;
    }

    public Locale getLocale() {
        return locale;
    }

    // Reading a pattern ------------------------------------------------------------------------

    /**
     * Reads the pattern. The format changes only when the whole pattern is good: a pattern
     * with an element left open or a bad element throws IllegalArgumentException and leaves
     * the format as it was.
     */
    public void applyPattern(String newPattern) {
        StringBuilder literal = new StringBuilder();
        int count = 0;
        Format[] newFormats = new Format[4];
        int[] newOffsets = new int[4];
        int[] newArguments = new int[4];
        boolean quoted = false;
        int length = newPattern.length();
        for (int i = 0; i < length; i++) {
            char c = newPattern.charAt(i);
            if (c == '\'') {
                if (i + 1 < length && newPattern.charAt(i + 1) == '\'') {
                    literal.append('\'');
                    i++;
                } else {
                    quoted = !quoted;
                }
            } else if (c == '{' && !quoted) {
                String[] parts = new String[3];
                i = readElement(newPattern, i + 1, parts);
                if (count == newFormats.length) {
                    newFormats = Arrays.copyOf(newFormats, count * 2);
                    newOffsets = Arrays.copyOf(newOffsets, count * 2);
                    newArguments = Arrays.copyOf(newArguments, count * 2);
                }
                newOffsets[count] = literal.length();
                newArguments[count] = argumentIndex(parts[0]);
                newFormats[count] = parts[1] == null ? null : makeSubformat(parts[1], parts[2] == null ? "" : parts[2]);
                count++;
            } else {
                literal.append(c);
            }
        }
        pattern = literal.toString();
        formats = newFormats;
        offsets = newOffsets;
        argumentNumbers = newArguments;
        maxOffset = count - 1;
    }

    /**
     * Reads the element that starts at from (after its '{') into parts: the index, the type
     * and the style, each null when the element does not have it. Returns the index of the
     * closing '}'. The index and type end at a comma; the style takes the rest, commas and
     * balanced braces included. Blanks before the type are dropped. Quoted text, quotes
     * included, is kept in the part as it stands.
     */
    private static int readElement(String text, int from, String[] parts) {
        StringBuilder part = new StringBuilder();
        int partIndex = 0;
        int depth = 0;
        for (int i = from; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '\'') {
                int close = text.indexOf('\'', i + 1);
                if (close < 0) {
                    break;
                }
                part.append(text, i, close + 1);
                i = close;
            } else if (c == ',' && partIndex < 2) {
                parts[partIndex++] = part.toString();
                part.setLength(0);
            } else if (c == '{') {
                depth++;
                part.append(c);
            } else if (c == '}') {
                if (depth == 0) {
                    parts[partIndex] = part.toString();
                    return i;
                }
                depth--;
                part.append(c);
            } else if (c != ' ' || partIndex != 1 || part.length() > 0) {
                part.append(c);
            }
        }
        throw new IllegalArgumentException("Unmatched braces in the pattern.");
    }

    private static int argumentIndex(String text) {
        int index;
        try {
            index = Integer.parseInt(text);
        } catch (NumberFormatException e) {
            IllegalArgumentException failure = new IllegalArgumentException("can't parse argument number: " + text);
            failure.initCause(e);
            throw failure;
        }
        if (index < 0) {
            throw new IllegalArgumentException("negative argument number: " + index);
        }
        if (index >= ARGUMENT_LIMIT) {
            throw new IllegalArgumentException(index + " exceeds the ArgumentIndex implementation limit");
        }
        return index;
    }

    /** The subformat of an element's type and style, or null for an empty type. */
    private Format makeSubformat(String type, String style) {
        int kind = keyword(type, TYPES);
        switch (kind) {
        case TYPE_NONE:
            return null;
        case TYPE_NUMBER:
            switch (keyword(style, NUMBER_STYLES)) {
            case 0:
                return NumberFormat.getInstance(locale);
            case 1:
                return NumberFormat.getCurrencyInstance(locale);
            case 2:
                return NumberFormat.getPercentInstance(locale);
            case 3:
                return NumberFormat.getIntegerInstance(locale);
            default:
                return new DecimalFormat(style, DecimalFormatSymbols.getInstance(locale));
            }
        case TYPE_DATE:
        case TYPE_TIME:
            int dateStyle = keyword(style, DATE_STYLES);
            if (dateStyle < 0) {
                return new SimpleDateFormat(style, locale);
            }
            return standardDateFormat(kind, dateStyle);
        case TYPE_CHOICE:
            try {
                return new ChoiceFormat(style);
            } catch (RuntimeException e) {
                IllegalArgumentException failure = new IllegalArgumentException("Choice Pattern incorrect: " + style);
                failure.initCause(e);
                throw failure;
            }
        default:
            throw new IllegalArgumentException("unknown format type: " + type);
        }
    }

    /** The locale's date (kind TYPE_DATE) or time format of a style keyword's index. */
    private DateFormat standardDateFormat(int kind, int style) {
        return kind == TYPE_DATE ? DateFormat.getDateInstance(DATE_STYLE_VALUES[style], locale)
            : DateFormat.getTimeInstance(DATE_STYLE_VALUES[style], locale);
    }

    /** The index of the keyword that the text is, as it stands or trimmed in lower case; -1 for none. */
    private static int keyword(String text, String[] keywords) {
        String plain = text.trim().toLowerCase(Locale.ENGLISH);
        for (int i = 0; i < keywords.length; i++) {
            if (text.equals(keywords[i]) || plain.equals(keywords[i])) {
                return i;
            }
        }
        return -1;
    }

    // Writing the pattern ----------------------------------------------------------------------

    /**
     * The pattern in the platform's form: quotes doubled, runs of '{' quoted, subformats by
     * type and style keyword where they equal the locale's standard ones, otherwise by their
     * own patterns; a subformat that has neither is left out.
     */
    public String toPattern() {
        StringBuilder result = new StringBuilder();
        int written = 0;
        for (int i = 0; i <= maxOffset; i++) {
            appendLiteral(written, offsets[i], result);
            written = offsets[i];
            result.append('{').append(argumentNumbers[i]);
            appendStyle(formats[i], result);
            result.append('}');
        }
        appendLiteral(written, pattern.length(), result);
        return result.toString();
    }

    /** The literal text from start to end with its quotes doubled and each run of '{' in quotes. */
    private void appendLiteral(int start, int end, StringBuilder result) {
        for (int i = start; i < end; i++) {
            char c = pattern.charAt(i);
            if (c == '{') {
                result.append('\'');
                while (i < end && (pattern.charAt(i) == '{' || pattern.charAt(i) == '\'')) {
                    result.append(pattern.charAt(i) == '{' ? "{" : "''");
                    i++;
                }
                result.append('\'');
                i--;
            } else if (c == '\'') {
                result.append("''");
            } else {
                result.append(c);
            }
        }
    }

    private void appendStyle(Format format, StringBuilder result) {
        if (format instanceof ChoiceFormat) {
            result.append(",choice,").append(((ChoiceFormat) format).toPattern());
        } else if (format instanceof NumberFormat) {
            if (format.equals(NumberFormat.getInstance(locale))) {
                result.append(",number");
            } else if (format.equals(NumberFormat.getCurrencyInstance(locale))) {
                result.append(",number,currency");
            } else if (format.equals(NumberFormat.getPercentInstance(locale))) {
                result.append(",number,percent");
            } else if (format.equals(NumberFormat.getIntegerInstance(locale))) {
                result.append(",number,integer");
            } else if (format instanceof DecimalFormat) {
                result.append(",number,").append(((DecimalFormat) format).toPattern());
            }
        } else if (format instanceof DateFormat) {
            // The first standard format it equals names it, date styles before time styles;
            // else a SimpleDateFormat's pattern, which the platform writes as a date style.
            for (int kind = TYPE_DATE; kind <= TYPE_TIME; kind++) {
                for (int style = 0; style < DATE_STYLES.length; style++) {
                    if (format.equals(standardDateFormat(kind, style))) {
                        result.append(',').append(TYPES[kind]);
                        if (style > 0) {
                            result.append(',').append(DATE_STYLES[style]);
                        }
                        return;
                    }
                }
            }
            if (format instanceof SimpleDateFormat) {
                result.append(",date,").append(((SimpleDateFormat) format).toPattern());
            }
        }
    }

    // Subformats -------------------------------------------------------------------------------

    /** Sets the subformat of every element that reads an argument the array has a place for. */
    public void setFormatsByArgumentIndex(Format[] newFormats) {
        for (int i = 0; i <= maxOffset; i++) {
            if (argumentNumbers[i] < newFormats.length) {
                formats[i] = newFormats[argumentNumbers[i]];
            }
        }
    }

    /** Sets the subformats of the first elements, in pattern order, as many as both have. */
    public void setFormats(Format[] newFormats) {
        int count = Math.min(newFormats.length, maxOffset + 1);
        System.arraycopy(newFormats, 0, formats, 0, count);
    }

    public void setFormatByArgumentIndex(int argumentIndex, Format newFormat) {
        for (int i = 0; i <= maxOffset; i++) {
            if (argumentNumbers[i] == argumentIndex) {
                formats[i] = newFormat;
            }
        }
    }

    public void setFormat(int formatElementIndex, Format newFormat) {
        if (formatElementIndex > maxOffset) {
            throw new ArrayIndexOutOfBoundsException(formatElementIndex);
        }
        formats[formatElementIndex] = newFormat;
    }

    /** Per argument index, the subformat of the last element that reads it. */
    public Format[] getFormatsByArgumentIndex() {
        Format[] result = new Format[argumentCount()];
        for (int i = 0; i <= maxOffset; i++) {
            result[argumentNumbers[i]] = formats[i];
        }
        return result;
    }

    public Format[] getFormats() {
        return Arrays.copyOf(formats, maxOffset + 1);
    }

    /** One more than the highest argument index an element reads. */
    private int argumentCount() {
        int highest = -1;
        for (int i = 0; i <= maxOffset; i++) {
            highest = Math.max(highest, argumentNumbers[i]);
        }
        return highest + 1;
    }

    // Formatting -------------------------------------------------------------------------------

    public final StringBuffer format(Object[] arguments, StringBuffer result, FieldPosition pos) {
        return write(arguments, result, pos, null);
    }

    public static String format(String pattern, Object... arguments) {
        return new MessageFormat(pattern).format(arguments);
    }

    public final StringBuffer format(Object arguments, StringBuffer result, FieldPosition pos) {
        return write((Object[]) arguments, result, pos, null);
    }

    /**
     * The text with a MessageFormat.Field.ARGUMENT attribute (valued the argument's index) on
     * each argument's text, beside the attributes its subformat gives.
     */
    public AttributedCharacterIterator formatToCharacterIterator(Object arguments) {
        if (arguments == null) {
            throw new NullPointerException("formatToCharacterIterator must be passed non-null object");
        }
        FieldRecorder recorder = FieldRecorder.forAttributes();
        StringBuffer result = write((Object[]) arguments, new StringBuffer(), null, recorder);
        return recorder.iterator(result.toString());
    }

    /**
     * Writes the text with the arguments put in. A missing argument leaves its element as
     * "{n}" and a null one is "null". An element without a subformat writes numbers by the
     * locale's number format, dates by its short date and time format, and anything else by
     * toString. A FieldPosition that asks for MessageFormat.Field.ARGUMENT gets the first
     * element's text.
     */
    private StringBuffer write(Object[] arguments, StringBuffer result, FieldPosition pos, FieldRecorder recorder) {
        int written = 0;
        for (int i = 0; i <= maxOffset; i++) {
            result.append(pattern, written, offsets[i]);
            written = offsets[i];
            int index = argumentNumbers[i];
            if (arguments == null || index >= arguments.length) {
                result.append('{').append(index).append('}');
                continue;
            }
            int start = result.length();
            writeArgument(arguments, arguments[index], formats[i], result, recorder);
            if (recorder != null) {
                recorder.recordAttribute(Field.ARGUMENT, Integer.valueOf(index), start, result.length());
            }
            if (i == 0 && pos != null && Field.ARGUMENT.equals(pos.getFieldAttribute())) {
                pos.setBeginIndex(start);
                pos.setEndIndex(result.length());
            }
        }
        result.append(pattern, written, pattern.length());
        return result;
    }

    /** One argument's text by the element's subformat, or by its type where there is none. */
    private void writeArgument(Object[] arguments, Object value, Format format, StringBuffer result,
                               FieldRecorder recorder) {
        if (value == null) {
            result.append("null");
            return;
        }
        if (format == null) {
            if (value instanceof Number) {
                format = NumberFormat.getInstance(locale);
            } else if (value instanceof Date) {
                format = DateFormat.getDateTimeInstance(DateFormat.SHORT, DateFormat.SHORT, locale);
            } else {
                String text = value.toString();
                result.append(text == null ? "null" : text);
                return;
            }
        } else if (format instanceof ChoiceFormat) {
            String chosen = format.format(value);
            if (chosen.indexOf('{') >= 0) {
                format = new MessageFormat(chosen, locale);
                value = arguments;
            }
        }
        if (recorder == null) {
            result.append(format.format(value));
            return;
        }
        int start = result.length();
        AttributedCharacterIterator part = format.formatToCharacterIterator(value);
        for (char c = part.first(); c != CharacterIterator.DONE; c = part.next()) {
            result.append(c);
        }
        recorder.recordAll(part, start);
    }

    // Parsing ----------------------------------------------------------------------------------

    /**
     * Reads the arguments back. The literal text must match; a plain element takes the text
     * up to the next literal text (to the end when none follows) and a subformat reads its
     * own. An argument read by several elements keeps the last one's value; a plain element
     * whose text is its own "{n}" leaves its argument null. Returns null, with the error
     * index set, where the text does not match.
     */
    public Object[] parse(String source, ParsePosition pos) {
        if (source == null) {
            return new Object[0];
        }
        Object[] values = new Object[argumentCount()];
        int at = pos.getIndex();
        int literalStart = 0;
        ParsePosition sub = new ParsePosition(0);
        for (int i = 0; i <= maxOffset; i++) {
            int literalLength = offsets[i] - literalStart;
            if (literalLength > 0 && !pattern.regionMatches(literalStart, source, at, literalLength)) {
                pos.setErrorIndex(at);
                return null;
            }
            at += literalLength;
            literalStart = offsets[i];
            if (formats[i] == null) {
                int nextLiteralEnd = i < maxOffset ? offsets[i + 1] : pattern.length();
                int end = literalStart == nextLiteralEnd ? source.length()
                    : source.indexOf(pattern.substring(literalStart, nextLiteralEnd), at);
                if (end < 0) {
                    pos.setErrorIndex(at);
                    return null;
                }
                String text = source.substring(at, end);
                if (!text.equals("{" + argumentNumbers[i] + "}")) {
                    values[argumentNumbers[i]] = text;
                }
                at = end;
            } else {
                sub.setIndex(at);
                values[argumentNumbers[i]] = formats[i].parseObject(source, sub);
                if (sub.getIndex() == at) {
                    pos.setErrorIndex(at);
                    return null;
                }
                at = sub.getIndex();
            }
        }
        int rest = pattern.length() - literalStart;
        if (rest > 0 && !pattern.regionMatches(literalStart, source, at, rest)) {
            pos.setErrorIndex(at);
            return null;
        }
        pos.setIndex(at + rest);
        return values;
    }

    public Object[] parse(String source) throws ParseException {
        ParsePosition pos = new ParsePosition(0);
        Object[] result = parse(source, pos);
        if (pos.getIndex() == 0) {
            throw new ParseException("MessageFormat parse error!", pos.getErrorIndex());
        }
        return result;
    }

    public Object parseObject(String source, ParsePosition pos) {
        return parse(source, pos);
    }

    // Object -----------------------------------------------------------------------------------

    public Object clone() {
        MessageFormat other = (MessageFormat) super.clone();
        other.formats = formats.clone();
        for (int i = 0; i < formats.length; i++) {
            if (formats[i] != null) {
                other.formats[i] = (Format) formats[i].clone();
            }
        }
        other.offsets = offsets.clone();
        other.argumentNumbers = argumentNumbers.clone();
        return other;
    }

    /** Equal when the literal text, the locale and every element (place, argument, subformat) are. */
    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (obj == null || getClass() != obj.getClass()) {
            return false;
        }
        MessageFormat other = (MessageFormat) obj;
        if (maxOffset != other.maxOffset || !pattern.equals(other.pattern)
            || (locale == null ? other.locale != null : !locale.equals(other.locale))) {
            return false;
        }
        for (int i = 0; i <= maxOffset; i++) {
            if (offsets[i] != other.offsets[i] || argumentNumbers[i] != other.argumentNumbers[i]
                || (formats[i] == null ? other.formats[i] != null : !formats[i].equals(other.formats[i]))) {
                return false;
            }
        }
        return true;
    }

    public int hashCode() {
        return pattern.hashCode();
    }
}
