package java.text;

/**
 * Chooses a text for a number by ranges: formats[i] for limits[i] <= x < limits[i + 1], the
 * first text below limits[0] (and for NaN), the last at and above the last limit.
 *
 * Pattern: choices separated by '|', each a limit, a separator and its text. The limit is a
 * number, "\u221E" or "-\u221E"; '#' or '\u2264' makes it inclusive, '<' exclusive (the
 * limit becomes the next double above). In the texts a quote starts or ends quoted text and
 * two quotes stand for one.
 */
public class ChoiceFormat extends NumberFormat {
    private static final long serialVersionUID = 1795184449645032964L;

    private double[] choiceLimits;
    private String[] choiceFormats;

    public ChoiceFormat(String newPattern) {
        applyPattern(newPattern);
    }

    public ChoiceFormat(double[] limits, String[] formats) {
        setChoices(limits, formats);
    }

    public void applyPattern(String newPattern) {
        StringBuilder[] segments = { new StringBuilder(), new StringBuilder() };
        double[] limits = new double[30];
        String[] formats = new String[30];
        int count = 0;
        int part = 0;
        double startValue = 0;
        double oldStartValue = Double.NaN;
        boolean inQuote = false;
        for (int i = 0; i < newPattern.length(); i++) {
            char ch = newPattern.charAt(i);
            if (ch == '\'') {
                if (i + 1 < newPattern.length() && newPattern.charAt(i + 1) == ch) {
                    segments[part].append(ch);
                    i++;
                } else {
                    inQuote = !inQuote;
                }
            } else if (inQuote) {
                segments[part].append(ch);
            } else if (ch == '<' || ch == '#' || ch == '\u2264') {
                if (segments[0].length() == 0) {
                    throw new IllegalArgumentException("Each interval must contain a number before a format");
                }
                startValue = parseLimit(segments[0].toString());
                if (ch == '<' && !Double.isInfinite(startValue)) {
                    startValue = nextDouble(startValue);
                }
                if (startValue <= oldStartValue) {
                    throw new IllegalArgumentException("Incorrect order of intervals, must be in ascending order");
                }
                segments[0].setLength(0);
                part = 1;
            } else if (ch == '|') {
                if (count == limits.length) {
                    limits = grow(limits);
                    formats = grow(formats);
                }
                limits[count] = startValue;
                formats[count] = segments[1].toString();
                count++;
                oldStartValue = startValue;
                segments[1].setLength(0);
                part = 0;
            } else {
                segments[part].append(ch);
            }
        }
        if (part == 1) {
            if (count == limits.length) {
                limits = grow(limits);
                formats = grow(formats);
            }
            limits[count] = startValue;
            formats[count] = segments[1].toString();
            count++;
        }
        choiceLimits = new double[count];
        System.arraycopy(limits, 0, choiceLimits, 0, count);
        choiceFormats = new String[count];
        System.arraycopy(formats, 0, choiceFormats, 0, count);
    }

    private static double parseLimit(String text) {
        if (text.equals("\u221E")) {
            return Double.POSITIVE_INFINITY;
        }
        if (text.equals("-\u221E")) {
            return Double.NEGATIVE_INFINITY;
        }
        return Double.parseDouble(text);
    }

    private static double[] grow(double[] array) {
        double[] larger = new double[array.length * 2];
        System.arraycopy(array, 0, larger, 0, array.length);
        return larger;
    }

    private static String[] grow(String[] array) {
        String[] larger = new String[array.length * 2];
        System.arraycopy(array, 0, larger, 0, array.length);
        return larger;
    }

    /**
     * The pattern of the choices. Each limit is written as the limit with '#' or as the double
     * below it with '<', whichever is nearer to a whole number; texts holding a separator are
     * quoted, and quotes are doubled.
     */
    public String toPattern() {
        StringBuilder result = new StringBuilder();
        for (int i = 0; i < choiceLimits.length; i++) {
            if (i != 0) {
                result.append('|');
            }
            double limit = choiceLimits[i];
            double less = previousDouble(limit);
            double inclusiveDistance = Math.abs(Math.IEEEremainder(limit, 1.0));
            double exclusiveDistance = Math.abs(Math.IEEEremainder(less, 1.0));
            if (inclusiveDistance < exclusiveDistance) {
                result.append(Double.toString(limit)).append('#');
            } else {
                if (limit == Double.POSITIVE_INFINITY) {
                    result.append('\u221E');
                } else if (limit == Double.NEGATIVE_INFINITY) {
                    result.append("-\u221E");
                } else {
                    result.append(Double.toString(less));
                }
                result.append('<');
            }
            String text = choiceFormats[i];
            boolean quote = text.indexOf('<') >= 0 || text.indexOf('#') >= 0 || text.indexOf('\u2264') >= 0
                || text.indexOf('|') >= 0;
            if (quote) {
                result.append('\'');
            }
            for (int k = 0; k < text.length(); k++) {
                char c = text.charAt(k);
                result.append(c);
                if (c == '\'') {
                    result.append(c);
                }
            }
            if (quote) {
                result.append('\'');
            }
        }
        return result.toString();
    }

    public void setChoices(double[] limits, String[] formats) {
        if (limits.length != formats.length) {
            throw new IllegalArgumentException("Array and limit arrays must be of the same length.");
        }
        choiceLimits = limits.clone();
        choiceFormats = formats.clone();
    }

    public double[] getLimits() {
        return choiceLimits.clone();
    }

    public Object[] getFormats() {
        return choiceFormats.clone();
    }

    public StringBuffer format(long number, StringBuffer toAppendTo, FieldPosition status) {
        return format((double) number, toAppendTo, status);
    }

    public StringBuffer format(double number, StringBuffer toAppendTo, FieldPosition status) {
        int i;
        for (i = 0; i < choiceLimits.length; i++) {
            if (!(number >= choiceLimits[i])) {
                break;
            }
        }
        i--;
        if (i < 0) {
            i = 0;
        }
        return toAppendTo.append(choiceFormats[i]);
    }

    /**
     * The limit of the longest text that stands at the position, as a Double; NaN, with the
     * error index set, when none does.
     */
    public Number parse(String text, ParsePosition status) {
        int start = status.getIndex();
        int furthest = start;
        double bestNumber = Double.NaN;
        for (int i = 0; i < choiceFormats.length; i++) {
            String choice = choiceFormats[i];
            if (text.regionMatches(start, choice, 0, choice.length())) {
                int end = start + choice.length();
                if (end > furthest) {
                    furthest = end;
                    bestNumber = choiceLimits[i];
                    if (furthest == text.length()) {
                        break;
                    }
                }
            }
        }
        status.setIndex(furthest);
        if (furthest == start) {
            status.setErrorIndex(furthest);
        }
        return Double.valueOf(bestNumber);
    }

    public static final double nextDouble(double d) {
        return nextDouble(d, true);
    }

    public static final double previousDouble(double d) {
        return nextDouble(d, false);
    }

    /** The neighbouring double above (positive) or below; infinities and NaN stay. */
    public static double nextDouble(double d, boolean positive) {
        if (Double.isNaN(d)) {
            return d;
        }
        if (d == 0.0) {
            double smallest = Double.longBitsToDouble(1L);
            return positive ? smallest : -smallest;
        }
        if ((positive && d == Double.POSITIVE_INFINITY) || (!positive && d == Double.NEGATIVE_INFINITY)) {
            return d;
        }
        long bits = Double.doubleToLongBits(d);
        // Away from zero is one up in the bits, towards zero one down.
        bits += (d > 0) == positive ? 1 : -1;
        return Double.longBitsToDouble(bits);
    }

    public Object clone() {
        ChoiceFormat copy = (ChoiceFormat) super.clone();
        copy.choiceLimits = choiceLimits.clone();
        copy.choiceFormats = choiceFormats.clone();
        return copy;
    }

    public int hashCode() {
        int result = choiceLimits.length;
        if (choiceFormats.length > 0) {
            result ^= choiceFormats[choiceFormats.length - 1].hashCode();
        }
        return result;
    }

    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (obj == null || getClass() != obj.getClass()) {
            return false;
        }
        ChoiceFormat other = (ChoiceFormat) obj;
        return java.util.Arrays.equals(choiceLimits, other.choiceLimits)
            && java.util.Arrays.equals(choiceFormats, other.choiceFormats);
    }
}
