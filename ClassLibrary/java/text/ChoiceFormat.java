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

    /**
     * Reads the pattern character by character into the limit text or the choice text: a
     * separator ends the limit text and switches to the choice text, '|' ends the choice and
     * switches back. A '|' met while still reading a limit adds a choice with an empty text
     * under the limit read last (0 at first) and keeps the limit text read so far.
     */
    public void applyPattern(String newPattern) {
        java.util.ArrayList<Double> limits = new java.util.ArrayList<Double>();
        java.util.ArrayList<String> texts = new java.util.ArrayList<String>();
        StringBuilder limitText = new StringBuilder();
        StringBuilder choiceText = new StringBuilder();
        StringBuilder target = limitText;
        double limit = 0;
        boolean quoted = false;
        int length = newPattern.length();
        for (int i = 0; i < length; i++) {
            char ch = newPattern.charAt(i);
            if (ch == '\'') {
                if (i + 1 < length && newPattern.charAt(i + 1) == '\'') {
                    target.append(ch);
                    i++;
                } else {
                    quoted = !quoted;
                }
            } else if (quoted) {
                target.append(ch);
            } else if (ch == '<' || ch == '#' || ch == '\u2264') {
                limit = readLimit(limitText, ch == '<', limits);
                limitText.setLength(0);
                target = choiceText;
            } else if (ch == '|') {
                limits.add(limit);
                texts.add(choiceText.toString());
                choiceText.setLength(0);
                target = limitText;
            } else {
                target.append(ch);
            }
        }
        if (target == choiceText) {
            limits.add(limit);
            texts.add(choiceText.toString());
        }
        choiceLimits = new double[limits.size()];
        for (int i = 0; i < choiceLimits.length; i++) {
            choiceLimits[i] = limits.get(i);
        }
        choiceFormats = texts.toArray(new String[texts.size()]);
    }

    /**
     * The limit a limit text gives; an exclusive one starts just above its number. Limits must
     * rise from one choice to the next.
     */
    private static double readLimit(StringBuilder text, boolean exclusive, java.util.List<Double> earlier) {
        if (text.length() == 0) {
            throw new IllegalArgumentException("Each interval must contain a number before a format");
        }
        double value = parseLimit(text.toString());
        if (exclusive && !Double.isInfinite(value)) {
            value = nextDouble(value);
        }
        if (!earlier.isEmpty() && value <= earlier.get(earlier.size() - 1)) {
            throw new IllegalArgumentException("Incorrect order of intervals, must be in ascending order");
        }
        return value;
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
            appendLimit(result, choiceLimits[i]);
            appendChoiceText(result, choiceFormats[i]);
        }
        return result.toString();
    }

    private static void appendLimit(StringBuilder out, double limit) {
        double below = previousDouble(limit);
        if (distanceToWhole(limit) < distanceToWhole(below)) {
            out.append(Double.toString(limit)).append('#');
            return;
        }
        if (Double.isInfinite(limit)) {
            out.append(limit > 0 ? "\u221E" : "-\u221E");
        } else {
            out.append(Double.toString(below));
        }
        out.append('<');
    }

    private static double distanceToWhole(double x) {
        return Math.abs(Math.IEEEremainder(x, 1.0));
    }

    private static void appendChoiceText(StringBuilder out, String text) {
        boolean quote = false;
        for (int k = 0; k < text.length() && !quote; k++) {
            char c = text.charAt(k);
            quote = c == '<' || c == '#' || c == '\u2264' || c == '|';
        }
        if (quote) {
            out.append('\'');
        }
        for (int k = 0; k < text.length(); k++) {
            char c = text.charAt(k);
            out.append(c);
            if (c == '\'') {
                out.append(c);
            }
        }
        if (quote) {
            out.append('\'');
        }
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
