package java.text;

import java.util.Arrays;
import java.util.Locale;

/**
 * Text with numbered arguments put in: "{0} has {1,number,integer} files".
 *
 * A format element is {index}, {index,type} or {index,type,style}, where the type is number
 * (with the styles integer, currency, percent or a DecimalFormat pattern) or choice (with a
 * ChoiceFormat pattern). In the text outside the elements a quote starts or ends quoted text
 * and two quotes stand for one; inside a style quotes are kept for the subformat, and braces
 * nest. A choice whose chosen text holds '{' is itself formatted as a MessageFormat with the
 * same arguments.
 *
 * The format keeps the text without the elements and, per element, where it goes, the
 * argument's index and its subformat (null for a plain element).
 */
public class MessageFormat extends Format {
    private static final long serialVersionUID = 6479157306784022952L;

    /** The highest argument index a pattern may name, as on the platform. */
    private static final int MAX_ARGUMENT_INDEX = 10000;

    private static final int SEG_RAW = 0;
    private static final int SEG_INDEX = 1;
    private static final int SEG_TYPE = 2;
    private static final int SEG_MODIFIER = 3;

    private static final String[] TYPE_KEYWORDS = { "", "number", "date", "time", "choice" };
    private static final String[] NUMBER_MODIFIER_KEYWORDS = { "", "currency", "percent", "integer" };

    private Locale locale;
    private String pattern = "";
    private Format[] formats = new Format[10];
    private int[] offsets = new int[10];
    private int[] argumentNumbers = new int[10];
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

    public void applyPattern(String pattern) {
        StringBuilder[] segments = new StringBuilder[4];
        segments[SEG_RAW] = new StringBuilder();
        int part = SEG_RAW;
        int formatNumber = 0;
        boolean inQuote = false;
        int braceStack = 0;
        maxOffset = -1;
        for (int i = 0; i < pattern.length(); i++) {
            char ch = pattern.charAt(i);
            if (part == SEG_RAW) {
                if (ch == '\'') {
                    if (i + 1 < pattern.length() && pattern.charAt(i + 1) == '\'') {
                        segments[part].append(ch);
                        i++;
                    } else {
                        inQuote = !inQuote;
                    }
                } else if (ch == '{' && !inQuote) {
                    part = SEG_INDEX;
                    if (segments[SEG_INDEX] == null) {
                        segments[SEG_INDEX] = new StringBuilder();
                    }
                } else {
                    segments[part].append(ch);
                }
            } else if (inQuote) {
                segments[part].append(ch);
                if (ch == '\'') {
                    inQuote = false;
                }
            } else {
                switch (ch) {
                    case ',':
                        if (part < SEG_MODIFIER) {
                            part++;
                            if (segments[part] == null) {
                                segments[part] = new StringBuilder();
                            }
                        } else {
                            segments[part].append(ch);
                        }
                        break;
                    case '{':
                        braceStack++;
                        segments[part].append(ch);
                        break;
                    case '}':
                        if (braceStack == 0) {
                            part = SEG_RAW;
                            makeFormat(formatNumber, segments);
                            formatNumber++;
                            segments[SEG_INDEX] = null;
                            segments[SEG_TYPE] = null;
                            segments[SEG_MODIFIER] = null;
                        } else {
                            braceStack--;
                            segments[part].append(ch);
                        }
                        break;
                    case ' ':
                        // Spaces before the type name are dropped.
                        if (part != SEG_TYPE || segments[SEG_TYPE].length() > 0) {
                            segments[part].append(ch);
                        }
                        break;
                    case '\'':
                        // Quotes in a style are kept for the subformat's own pattern.
                        inQuote = true;
                        segments[part].append(ch);
                        break;
                    default:
                        segments[part].append(ch);
                        break;
                }
            }
        }
        if (braceStack == 0 && part != SEG_RAW) {
            maxOffset = -1;
            throw new IllegalArgumentException("Unmatched braces in the pattern.");
        }
        this.pattern = segments[SEG_RAW].toString();
    }

    private void makeFormat(int offsetNumber, StringBuilder[] textSegments) {
        String[] segments = new String[textSegments.length];
        for (int i = 0; i < textSegments.length; i++) {
            segments[i] = textSegments[i] != null ? textSegments[i].toString() : "";
        }
        int argumentNumber;
        try {
            argumentNumber = Integer.parseInt(segments[SEG_INDEX]);
        } catch (NumberFormatException e) {
            IllegalArgumentException failure =
                new IllegalArgumentException("can't parse argument number: " + segments[SEG_INDEX]);
            failure.initCause(e);
            throw failure;
        }
        if (argumentNumber < 0) {
            throw new IllegalArgumentException("negative argument number: " + argumentNumber);
        }
        if (argumentNumber >= MAX_ARGUMENT_INDEX) {
            throw new IllegalArgumentException(argumentNumber + " exceeds the ArgumentIndex implementation limit");
        }
        if (offsetNumber >= formats.length) {
            int size = formats.length * 2;
            formats = Arrays.copyOf(formats, size);
            offsets = Arrays.copyOf(offsets, size);
            argumentNumbers = Arrays.copyOf(argumentNumbers, size);
        }
        int oldMaxOffset = maxOffset;
        maxOffset = offsetNumber;
        offsets[offsetNumber] = segments[SEG_RAW].length();
        argumentNumbers[offsetNumber] = argumentNumber;
        Format newFormat = null;
        if (segments[SEG_TYPE].length() != 0) {
            try {
                newFormat = subformat(segments[SEG_TYPE], segments[SEG_MODIFIER]);
            } catch (IllegalArgumentException e) {
                maxOffset = oldMaxOffset;
                throw e;
            }
        }
        formats[offsetNumber] = newFormat;
    }

    /** The subformat a type and style name, or null for the empty type. */
    private Format subformat(String type, String style) {
        switch (findKeyword(type, TYPE_KEYWORDS)) {
            case 0:
                return null;
            case 1:
                switch (findKeyword(style, NUMBER_MODIFIER_KEYWORDS)) {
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
            case 4:
                try {
                    return new ChoiceFormat(style);
                } catch (Exception e) {
                    IllegalArgumentException failure = new IllegalArgumentException("Choice Pattern incorrect: " + style);
                    failure.initCause(e);
                    throw failure;
                }
            default:
                throw new IllegalArgumentException("unknown format type: " + type);
        }
    }

    /** The index of the keyword the text names, exactly or trimmed in lower case; -1 for none. */
    private static int findKeyword(String s, String[] list) {
        for (int i = 0; i < list.length; i++) {
            if (s.equals(list[i])) {
                return i;
            }
        }
        String lower = s.trim().toLowerCase();
        for (int i = 0; i < list.length; i++) {
            if (lower.equals(list[i])) {
                return i;
            }
        }
        return -1;
    }

    /**
     * The pattern in the platform's form: quotes doubled, '{' quoted, number subformats by
     * style name where they equal the locale's standard ones, otherwise by their patterns.
     */
    public String toPattern() {
        int lastOffset = 0;
        StringBuilder result = new StringBuilder();
        for (int i = 0; i <= maxOffset; i++) {
            copyAndFixQuotes(pattern, lastOffset, offsets[i], result);
            lastOffset = offsets[i];
            result.append('{').append(argumentNumbers[i]);
            Format format = formats[i];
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
            }
            result.append('}');
        }
        copyAndFixQuotes(pattern, lastOffset, pattern.length(), result);
        return result.toString();
    }

    private static void copyAndFixQuotes(String source, int start, int end, StringBuilder target) {
        boolean quoted = false;
        for (int i = start; i < end; i++) {
            char ch = source.charAt(i);
            if (ch == '{') {
                if (!quoted) {
                    target.append('\'');
                    quoted = true;
                }
                target.append(ch);
            } else if (ch == '\'') {
                target.append("''");
            } else {
                if (quoted) {
                    target.append('\'');
                    quoted = false;
                }
                target.append(ch);
            }
        }
        if (quoted) {
            target.append('\'');
        }
    }

    public void setFormatsByArgumentIndex(Format[] newFormats) {
        for (int i = 0; i <= maxOffset; i++) {
            int j = argumentNumbers[i];
            if (j < newFormats.length) {
                formats[i] = newFormats[j];
            }
        }
    }

    public void setFormats(Format[] newFormats) {
        int runsToCopy = Math.min(newFormats.length, maxOffset + 1);
        for (int i = 0; i < runsToCopy; i++) {
            formats[i] = newFormats[i];
        }
    }

    public void setFormatByArgumentIndex(int argumentIndex, Format newFormat) {
        for (int j = 0; j <= maxOffset; j++) {
            if (argumentNumbers[j] == argumentIndex) {
                formats[j] = newFormat;
            }
        }
    }

    public void setFormat(int formatElementIndex, Format newFormat) {
        if (formatElementIndex > maxOffset) {
            throw new ArrayIndexOutOfBoundsException(formatElementIndex);
        }
        formats[formatElementIndex] = newFormat;
    }

    public Format[] getFormatsByArgumentIndex() {
        int maximumArgumentNumber = -1;
        for (int i = 0; i <= maxOffset; i++) {
            maximumArgumentNumber = Math.max(maximumArgumentNumber, argumentNumbers[i]);
        }
        Format[] result = new Format[maximumArgumentNumber + 1];
        for (int i = 0; i <= maxOffset; i++) {
            result[argumentNumbers[i]] = formats[i];
        }
        return result;
    }

    public Format[] getFormats() {
        Format[] result = new Format[maxOffset + 1];
        System.arraycopy(formats, 0, result, 0, maxOffset + 1);
        return result;
    }

    public final StringBuffer format(Object[] arguments, StringBuffer result, FieldPosition pos) {
        return subformat(arguments, result, pos, null);
    }

    public static String format(String pattern, Object... arguments) {
        return new MessageFormat(pattern).format(arguments);
    }

    public final StringBuffer format(Object arguments, StringBuffer result, FieldPosition pos) {
        return subformat((Object[]) arguments, result, pos, null);
    }

    /** The text with a MessageFormat.Field.ARGUMENT attribute (valued the argument's index) on each argument's text, beside the attributes its subformat gives. */
    public AttributedCharacterIterator formatToCharacterIterator(Object arguments) {
        if (arguments == null) {
            throw new NullPointerException("formatToCharacterIterator must be passed non-null object");
        }
        FieldRecorder recorder = FieldRecorder.forAttributes();
        StringBuffer result = subformat((Object[]) arguments, new StringBuffer(), null, recorder);
        return recorder.iterator(result.toString());
    }

    /**
     * Writes the text with the arguments put in. A missing argument leaves its element as
     * "{n}", a null argument is "null"; an element without a subformat formats numbers with
     * the locale's number format and writes anything else by toString. The FieldPosition, if
     * it asks for MessageFormat.Field.ARGUMENT, gets the first element's text.
     */
    private StringBuffer subformat(Object[] arguments, StringBuffer result, FieldPosition fp,
                                   FieldRecorder recorder) {
        int lastOffset = 0;
        for (int i = 0; i <= maxOffset; i++) {
            result.append(pattern, lastOffset, offsets[i]);
            lastOffset = offsets[i];
            int argumentNumber = argumentNumbers[i];
            if (arguments == null || argumentNumber >= arguments.length) {
                result.append('{').append(argumentNumber).append('}');
                continue;
            }
            Object obj = arguments[argumentNumber];
            String arg = null;
            Format subFormatter = null;
            if (obj == null) {
                arg = "null";
            } else if (formats[i] != null) {
                subFormatter = formats[i];
                if (subFormatter instanceof ChoiceFormat) {
                    String chosen = subFormatter.format(obj);
                    if (chosen.indexOf('{') >= 0) {
                        subFormatter = new MessageFormat(chosen, locale);
                        obj = arguments;
                    }
                }
            } else if (obj instanceof Number) {
                subFormatter = NumberFormat.getInstance(locale);
            } else if (obj instanceof String) {
                arg = (String) obj;
            } else {
                arg = obj.toString();
                if (arg == null) {
                    arg = "null";
                }
            }
            int start = result.length();
            if (recorder != null && subFormatter != null) {
                AttributedCharacterIterator part = subFormatter.formatToCharacterIterator(obj);
                for (char c = part.first(); c != CharacterIterator.DONE; c = part.next()) {
                    result.append(c);
                }
                recorder.recordAll(part, start);
            } else {
                result.append(subFormatter != null ? subFormatter.format(obj) : arg);
            }
            if (recorder != null) {
                recorder.recordAttribute(Field.ARGUMENT, Integer.valueOf(argumentNumber), start, result.length());
            }
            if (i == 0 && fp != null && Field.ARGUMENT.equals(fp.getFieldAttribute())) {
                fp.setBeginIndex(start);
                fp.setEndIndex(result.length());
            }
        }
        result.append(pattern, lastOffset, pattern.length());
        return result;
    }

    /**
     * Reads the arguments back: the literal text must match; a plain element takes the text up
     * to the next literal text (to the end for the last), a subformat parses its own. Returns
     * null, with the error index set, where the text does not match.
     */
    public Object[] parse(String source, ParsePosition pos) {
        if (source == null) {
            return new Object[0];
        }
        int maximumArgumentNumber = -1;
        for (int i = 0; i <= maxOffset; i++) {
            maximumArgumentNumber = Math.max(maximumArgumentNumber, argumentNumbers[i]);
        }
        Object[] resultArray = new Object[maximumArgumentNumber + 1];
        int patternOffset = 0;
        int sourceOffset = pos.getIndex();
        ParsePosition tempStatus = new ParsePosition(0);
        for (int i = 0; i <= maxOffset; i++) {
            int len = offsets[i] - patternOffset;
            if (len == 0 || pattern.regionMatches(patternOffset, source, sourceOffset, len)) {
                sourceOffset += len;
                patternOffset += len;
            } else {
                pos.setErrorIndex(sourceOffset);
                return null;
            }
            if (formats[i] == null) {
                int tempLength = i != maxOffset ? offsets[i + 1] : pattern.length();
                int next;
                if (patternOffset >= tempLength) {
                    next = source.length();
                } else {
                    next = source.indexOf(pattern.substring(patternOffset, tempLength), sourceOffset);
                }
                if (next < 0) {
                    pos.setErrorIndex(sourceOffset);
                    return null;
                }
                String strValue = source.substring(sourceOffset, next);
                if (!strValue.equals("{" + argumentNumbers[i] + "}")) {
                    resultArray[argumentNumbers[i]] = strValue;
                }
                sourceOffset = next;
            } else {
                tempStatus.setIndex(sourceOffset);
                resultArray[argumentNumbers[i]] = formats[i].parseObject(source, tempStatus);
                if (tempStatus.getIndex() == sourceOffset) {
                    pos.setErrorIndex(sourceOffset);
                    return null;
                }
                sourceOffset = tempStatus.getIndex();
            }
        }
        int len = pattern.length() - patternOffset;
        if (len == 0 || pattern.regionMatches(patternOffset, source, sourceOffset, len)) {
            pos.setIndex(sourceOffset + len);
        } else {
            pos.setErrorIndex(sourceOffset);
            return null;
        }
        return resultArray;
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

    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (obj == null || getClass() != obj.getClass()) {
            return false;
        }
        MessageFormat other = (MessageFormat) obj;
        return maxOffset == other.maxOffset && pattern.equals(other.pattern)
            && (locale == null ? other.locale == null : locale.equals(other.locale))
            && Arrays.equals(offsets, other.offsets) && Arrays.equals(argumentNumbers, other.argumentNumbers)
            && Arrays.equals(formats, other.formats);
    }

    public int hashCode() {
        return pattern.hashCode();
    }
}
