package java.text;

import java.math.BigDecimal;
import java.math.BigInteger;
import java.math.RoundingMode;
import java.util.Currency;
import java.util.Locale;

/**
 * Formats and parses decimal numbers by a pattern (see DecimalPattern for its syntax):
 * prefixes and suffixes, grouping, digit limits, percent and per mille, currency, and
 * scientific notation.
 *
 * A double is written from its shortest digits (those of Double.toString), rounded by the
 * rounding mode to the fraction digits, or in scientific notation to as many significant
 * digits as the maximum integer and fraction digits add up to. Doubles and longs use at most
 * 309 integer and 340 fraction digits whatever the limits say; a BigInteger or BigDecimal uses
 * the limits as they are and is rounded from its exact digits. In scientific notation a maximum of integer digits above the minimum and above
 * 1 makes the exponent a multiple of that maximum (engineering notation); otherwise the
 * minimum integer digits stand before the decimal point.
 *
 * Parsing accepts either affix pair, the longer match winning, skips grouping separators,
 * reads an exponent with an optional minus sign, and gives a Long when the value is a whole
 * number a long holds (not -0), a Double otherwise; or, with setParseBigDecimal(true), a
 * BigDecimal with every digit and the scale the text shows (infinity and NaN stay Doubles).
 *
 * A format keeps scratch state while it works: like the platform's, it is not safe to use
 * from several threads at once.
 */
public class DecimalFormat extends NumberFormat {
    private static final long serialVersionUID = 864413376551465018L;

    static final int DOUBLE_INTEGER_LIMIT = 309;
    static final int DOUBLE_FRACTION_LIMIT = 340;

    // What matchNumber read: NO_NUMBER, or flags saying the negative affixes matched and the
    // infinity symbol stood in place of the digits.
    private static final int NO_NUMBER = -1;
    private static final int NEGATIVE = 1;
    private static final int INFINITE = 2;

    private DecimalFormatSymbols symbols;
    private String positivePrefix = "";
    private String positiveSuffix = "";
    private String negativePrefix = "-";
    private String negativeSuffix = "";
    /** The affixes in pattern form (DecimalAffix); null for an affix set as plain text. */
    private String posPrefixPattern;
    private String posSuffixPattern;
    private String negPrefixPattern;
    private String negSuffixPattern;
    private int multiplier = 1;
    private int groupingSize = 3;
    private boolean decimalSeparatorAlwaysShown;
    private boolean useExponentialNotation;
    private int minExponentDigits;
    private boolean isCurrencyFormat;
    private RoundingMode roundingMode = RoundingMode.HALF_EVEN;
    /** The digit limits as set; NumberFormat holds them clamped to the double limits. */
    private int maximumIntegerDigits = Integer.MAX_VALUE;
    private int minimumIntegerDigits = 1;
    private int maximumFractionDigits = 3;
    private int minimumFractionDigits;
    private boolean parseBigDecimal;
    private transient DecimalDigits scratch = new DecimalDigits();

    public DecimalFormat() {
        this("#,##0.###", DecimalFormatSymbols.getInstance(Locale.getDefault()));
    }

    public DecimalFormat(String pattern) {
        this(pattern, DecimalFormatSymbols.getInstance(Locale.getDefault()));
    }

    public DecimalFormat(String pattern, DecimalFormatSymbols symbols) {
        this.symbols = (DecimalFormatSymbols) symbols.clone();
        applyPattern(pattern, false);
    }

    // Formatting.

    public final StringBuffer format(Object number, StringBuffer toAppendTo, FieldPosition pos) {
        pos.setBeginIndex(0);
        pos.setEndIndex(0);
        return formatObject(number, toAppendTo, FieldRecorder.forPosition(pos));
    }

    private StringBuffer formatObject(Object number, StringBuffer out, FieldRecorder recorder) {
        if (number instanceof Long || number instanceof Integer || number instanceof Short
            || number instanceof Byte
            || (number instanceof BigInteger && ((BigInteger) number).bitLength() < 64)) {
            return formatLong(((Number) number).longValue(), out, recorder);
        }
        if (number instanceof BigInteger) {
            return formatBigInteger((BigInteger) number, out, recorder);
        }
        if (number instanceof BigDecimal) {
            return formatBigDecimal((BigDecimal) number, out, recorder);
        }
        if (number instanceof Number) {
            return formatDouble(((Number) number).doubleValue(), out, recorder);
        }
        throw new IllegalArgumentException("Cannot format given Object as a Number");
    }

    public StringBuffer format(double number, StringBuffer result, FieldPosition fieldPosition) {
        fieldPosition.setBeginIndex(0);
        fieldPosition.setEndIndex(0);
        return formatDouble(number, result, FieldRecorder.forPosition(fieldPosition));
    }

    public StringBuffer format(long number, StringBuffer result, FieldPosition fieldPosition) {
        fieldPosition.setBeginIndex(0);
        fieldPosition.setEndIndex(0);
        return formatLong(number, result, FieldRecorder.forPosition(fieldPosition));
    }

    public AttributedCharacterIterator formatToCharacterIterator(Object obj) {
        if (obj == null) {
            throw new NullPointerException("formatToCharacterIterator must be passed non-null object");
        }
        FieldRecorder recorder = FieldRecorder.forAttributes();
        StringBuffer text = formatObject(obj, new StringBuffer(), recorder);
        return recorder.iterator(text.toString());
    }

    private StringBuffer formatDouble(double number, StringBuffer out, FieldRecorder recorder) {
        boolean negative = (number < 0.0 || (number == 0.0 && 1 / number < 0.0)) ^ (multiplier < 0);
        if (multiplier != 1) {
            number *= multiplier;
        }
        if (Double.isNaN(number)) {
            // NaN, also as infinity times a zero multiplier, is written without affixes.
            int start = out.length();
            out.append(symbols.getNaN());
            recorder.record(Field.INTEGER, INTEGER_FIELD, start, out.length());
            return out;
        }
        if (Double.isInfinite(number)) {
            writeAffix(out, recorder, negative ? negativePrefix : positivePrefix,
                negative ? negPrefixPattern : posPrefixPattern);
            int start = out.length();
            out.append(symbols.getInfinity());
            recorder.record(Field.INTEGER, INTEGER_FIELD, start, out.length());
            writeAffix(out, recorder, negative ? negativeSuffix : positiveSuffix,
                negative ? negSuffixPattern : posSuffixPattern);
            return out;
        }
        if (negative) {
            number = -number;
        }
        int maxInt = Math.min(maximumIntegerDigits, DOUBLE_INTEGER_LIMIT);
        int minInt = Math.min(minimumIntegerDigits, DOUBLE_INTEGER_LIMIT);
        int maxFrac = Math.min(maximumFractionDigits, DOUBLE_FRACTION_LIMIT);
        int minFrac = Math.min(minimumFractionDigits, DOUBLE_FRACTION_LIMIT);
        DecimalDigits digits = scratch;
        if (useExponentialNotation) {
            digits.setDouble(number);
            digits.round(maxInt + maxFrac, roundingMode, negative);
        } else if (!digits.setRoundedToFraction(number, maxFrac, roundingMode, negative)) {
            digits.setDouble(number);
            digits.roundToFraction(maxFrac, roundingMode, negative);
        }
        return formatDigits(out, recorder, digits, negative, false, maxInt, minInt, maxFrac, minFrac);
    }

    private StringBuffer formatLong(long number, StringBuffer out, FieldRecorder recorder) {
        boolean negative = number < 0;
        DecimalDigits digits = scratch;
        digits.setUnsigned(negative ? -number : number);
        scale(digits);
        if (multiplier < 0) {
            negative = !negative;
        }
        if (digits.isZero()) {
            negative = false;
        }
        int maxInt = Math.min(maximumIntegerDigits, DOUBLE_INTEGER_LIMIT);
        int minInt = Math.min(minimumIntegerDigits, DOUBLE_INTEGER_LIMIT);
        int maxFrac = Math.min(maximumFractionDigits, DOUBLE_FRACTION_LIMIT);
        int minFrac = Math.min(minimumFractionDigits, DOUBLE_FRACTION_LIMIT);
        if (useExponentialNotation && maxInt + maxFrac > 0) {
            digits.round(maxInt + maxFrac, roundingMode, negative);
        }
        return formatDigits(out, recorder, digits, negative, true, maxInt, minInt, maxFrac, minFrac);
    }

    private StringBuffer formatBigInteger(BigInteger number, StringBuffer out, FieldRecorder recorder) {
        boolean negative = number.signum() < 0;
        DecimalDigits digits = scratch;
        digits.setInteger(WordArithmetic.toDecimal(WordArithmetic.ofBytes(number.abs().toByteArray())));
        scale(digits);
        if (multiplier < 0) {
            negative = !negative;
        }
        if (digits.isZero()) {
            negative = false;
        }
        int significant = maximumIntegerDigits + maximumFractionDigits;
        if (useExponentialNotation && significant != 0) {
            digits.round(significant < 0 ? Integer.MAX_VALUE : significant, roundingMode, negative);
        }
        return formatDigits(out, recorder, digits, negative, true, maximumIntegerDigits, minimumIntegerDigits,
            maximumFractionDigits, minimumFractionDigits);
    }

    /**
     * A BigDecimal from its exact digits. The sign is the value's even when it rounds to
     * zero (-0.001 prints as -0.00), as Java programs see it; only zero itself has none.
     */
    private StringBuffer formatBigDecimal(BigDecimal number, StringBuffer out, FieldRecorder recorder) {
        boolean negative = number.signum() < 0;
        DecimalDigits digits = scratch;
        digits.setInteger(number.unscaledValue().abs().toString());
        if (!digits.isZero()) {
            digits.pointAt -= number.scale();
        }
        scale(digits);
        if (multiplier < 0) {
            negative = !negative;
        }
        if (digits.isZero()) {
            negative = false;
        }
        if (useExponentialNotation) {
            int significant = maximumIntegerDigits + maximumFractionDigits;
            if (significant != 0) {
                digits.round(significant < 0 ? Integer.MAX_VALUE : significant, roundingMode, negative);
            }
        } else {
            digits.roundToFraction(maximumFractionDigits, roundingMode, negative);
        }
        return formatDigits(out, recorder, digits, negative, false, maximumIntegerDigits, minimumIntegerDigits,
            maximumFractionDigits, minimumFractionDigits);
    }

    /** Multiplies exact digits by the multiplier's magnitude (its sign is the caller's). */
    private void scale(DecimalDigits digits) {
        if (multiplier == 0) {
            digits.clear();
        } else if (multiplier != 1 && multiplier != -1) {
            digits.multiply(Math.abs((long) multiplier));
        }
    }

    private StringBuffer formatDigits(StringBuffer out, FieldRecorder recorder, DecimalDigits digits,
                                   boolean negative, boolean isInteger, int maxInt, int minInt, int maxFrac,
                                   int minFrac) {
        writeAffix(out, recorder, negative ? negativePrefix : positivePrefix,
            negative ? negPrefixPattern : posPrefixPattern);
        if (useExponentialNotation) {
            writeScientific(out, recorder, digits, maxInt, minInt, minFrac);
        } else {
            writeFixed(out, recorder, digits, isInteger, maxInt, minInt, maxFrac, minFrac);
        }
        writeAffix(out, recorder, negative ? negativeSuffix : positiveSuffix,
            negative ? negSuffixPattern : posSuffixPattern);
        return out;
    }

    private void writeAffix(StringBuffer out, FieldRecorder recorder, String text, String pattern) {
        int start = out.length();
        out.append(text);
        if (recorder != null && pattern != null) {
            DecimalAffix.recordFields(pattern, symbols, start, recorder);
        }
    }

    private char decimalSeparator() {
        return isCurrencyFormat ? symbols.getMonetaryDecimalSeparator() : symbols.getDecimalSeparator();
    }

    /**
     * The integer digits (at least minInt, the low maxInt of them when there are more), grouped,
     * then the fraction (at least minFrac digits). With neither integer digits nor a fraction
     * to show, a single zero is written.
     */
    private void writeFixed(StringBuffer out, FieldRecorder recorder, DecimalDigits digits, boolean isInteger,
                            int maxInt, int minInt, int maxFrac, int minFrac) {
        char zero = symbols.getZeroDigit();
        int zeroDelta = zero - '0';
        char[] d = digits.figures;
        int integerBegin = out.length();
        int count = minInt;
        int digitIndex = 0;
        if (digits.pointAt > 0 && count < digits.pointAt) {
            count = digits.pointAt;
        }
        if (count > maxInt) {
            count = maxInt;
            digitIndex = digits.pointAt - count;
        }
        boolean grouped = isGroupingUsed() && groupingSize > 0;
        for (int i = count - 1; i >= 0; i--) {
            if (i < digits.pointAt && digitIndex < digits.used) {
                out.append((char) (d[digitIndex++] + zeroDelta));
            } else {
                out.append(zero);
            }
            if (grouped && i > 0 && i % groupingSize == 0) {
                int at = out.length();
                out.append(symbols.getGroupingSeparator());
                recorder.record(Field.GROUPING_SEPARATOR, -1, at, at + 1);
            }
        }
        boolean fractionPresent = minFrac > 0 || (!isInteger && digitIndex < digits.used);
        if (!fractionPresent && out.length() == integerBegin) {
            out.append(zero);
        }
        recorder.record(Field.INTEGER, INTEGER_FIELD, integerBegin, out.length());
        if (decimalSeparatorAlwaysShown || fractionPresent) {
            int at = out.length();
            out.append(decimalSeparator());
            recorder.record(Field.DECIMAL_SEPARATOR, -1, at, at + 1);
        }
        int fractionBegin = out.length();
        for (int i = 0; i < maxFrac; i++) {
            if (i >= minFrac && (isInteger || digitIndex >= digits.used)) {
                break;
            }
            if (i < -digits.pointAt) {
                out.append(zero);
            } else if (!isInteger && digitIndex < digits.used) {
                out.append((char) (d[digitIndex++] + zeroDelta));
            } else {
                out.append(zero);
            }
        }
        recorder.record(Field.FRACTION, FRACTION_FIELD, fractionBegin, out.length());
    }

    private void writeScientific(StringBuffer out, FieldRecorder recorder, DecimalDigits digits, int maxInt,
                                 int minInt, int minFrac) {
        char zero = symbols.getZeroDigit();
        int zeroDelta = zero - '0';
        int exponent = digits.pointAt;
        int minimumIntegerDigits = minInt;
        if (maxInt > 1 && maxInt > minInt) {
            // Engineering notation: the exponent is a multiple of maxInt.
            if (exponent >= 1) {
                exponent = ((exponent - 1) / maxInt) * maxInt;
            } else {
                exponent = ((exponent - maxInt) / maxInt) * maxInt;
            }
            minimumIntegerDigits = 1;
        } else {
            exponent -= minimumIntegerDigits;
        }
        int minimumDigits = minInt + minFrac;
        if (minimumDigits < 0) {
            minimumDigits = Integer.MAX_VALUE;
        }
        int integerDigits = digits.isZero() ? minimumIntegerDigits : digits.pointAt - exponent;
        if (minimumDigits < integerDigits) {
            minimumDigits = integerDigits;
        }
        int totalDigits = Math.max(digits.used, minimumDigits);
        int integerBegin = out.length();
        int fractionBegin = -1;
        for (int i = 0; i < totalDigits; i++) {
            if (i == integerDigits) {
                fractionBegin = writeDecimalSeparator(out, recorder, integerBegin);
            }
            out.append(i < digits.used ? (char) (digits.figures[i] + zeroDelta) : zero);
        }
        if (decimalSeparatorAlwaysShown && totalDigits == integerDigits) {
            fractionBegin = writeDecimalSeparator(out, recorder, integerBegin);
        }
        if (fractionBegin < 0) {
            recorder.record(Field.INTEGER, INTEGER_FIELD, integerBegin, out.length());
            fractionBegin = out.length();
        }
        recorder.record(Field.FRACTION, FRACTION_FIELD, fractionBegin, out.length());

        int at = out.length();
        out.append(symbols.getExponentSeparator());
        recorder.record(Field.EXPONENT_SYMBOL, -1, at, out.length());
        if (digits.isZero()) {
            exponent = 0;
        }
        if (exponent < 0) {
            exponent = -exponent;
            at = out.length();
            out.append(symbols.getMinusSign());
            recorder.record(Field.EXPONENT_SIGN, -1, at, at + 1);
        }
        at = out.length();
        String exponentDigits = Integer.toString(exponent);
        for (int i = exponentDigits.length(); i < minExponentDigits; i++) {
            out.append(zero);
        }
        for (int i = 0; i < exponentDigits.length(); i++) {
            out.append((char) (exponentDigits.charAt(i) + zeroDelta));
        }
        recorder.record(Field.EXPONENT, -1, at, out.length());
    }

    /** Ends the integer part with the decimal separator; returns where the fraction begins. */
    private int writeDecimalSeparator(StringBuffer out, FieldRecorder recorder, int integerBegin) {
        recorder.record(Field.INTEGER, INTEGER_FIELD, integerBegin, out.length());
        int at = out.length();
        out.append(decimalSeparator());
        recorder.record(Field.DECIMAL_SEPARATOR, -1, at, at + 1);
        return out.length();
    }

    // Parsing.

    public Number parse(String text, ParsePosition pos) {
        int start = pos.getIndex();
        String nan = symbols.getNaN();
        if (text.regionMatches(start, nan, 0, nan.length())) {
            pos.setIndex(start + nan.length());
            return Double.valueOf(Double.NaN);
        }
        DecimalDigits digits = new DecimalDigits();
        int found = matchNumber(text, pos, positivePrefix, negativePrefix, digits, false);
        if (found == NO_NUMBER) {
            return null;
        }
        boolean positive = (found & NEGATIVE) == 0;
        if ((found & INFINITE) != 0) {
            return Double.valueOf(positive == (multiplier >= 0) ? Double.POSITIVE_INFINITY
                : Double.NEGATIVE_INFINITY);
        }
        if (multiplier == 0) {
            if (digits.isZero()) {
                return Double.valueOf(Double.NaN);
            }
            return Double.valueOf(positive ? Double.POSITIVE_INFINITY : Double.NEGATIVE_INFINITY);
        }
        if (parseBigDecimal) {
            return toBigDecimal(digits, positive);
        }
        return toNumber(digits, positive);
    }

    /**
     * The parsed digits as a BigDecimal whose scale counts the fraction digits read (less the
     * exponent), divided by the multiplier: exactly when the quotient ends, else at that
     * scale by the rounding mode.
     */
    private BigDecimal toBigDecimal(DecimalDigits digits, boolean positive) {
        // Trailing zeros are among the digits read; zero keeps only its places (pointAt).
        BigInteger unscaled = BigInteger.ZERO;
        int scale = -digits.pointAt;
        if (!digits.isZero()) {
            unscaled = new BigInteger(new String(digits.figures, 0, digits.used));
            scale = digits.used - digits.pointAt;
        }
        BigDecimal value = new BigDecimal(positive ? unscaled : unscaled.negate(), scale);
        if (multiplier == 1) {
            return value;
        }
        BigDecimal divisor = BigDecimal.valueOf(multiplier);
        try {
            return value.divide(divisor);
        } catch (ArithmeticException e) {
            return value.divide(divisor, value.scale(), roundingMode);
        }
    }

    /**
     * The parsed digits with their sign, divided by the multiplier: a Long when they make a
     * whole number that fits and divides evenly, otherwise the quotient through wholeIfExact.
     */
    private Number toNumber(DecimalDigits digits, boolean positive) {
        boolean integerOnly = isParseIntegerOnly();
        if (digits.isLongValue(positive, integerOnly)) {
            long value = digits.toLong();
            // Only 2^63 reads back negative (as Long.MIN_VALUE), and it carries its sign already.
            boolean signed = value < 0;
            if (multiplier == 1 || value % multiplier == 0) {
                value /= multiplier;
                return Long.valueOf(positive || signed ? value : -value);
            }
            double quotient = (double) value / multiplier;
            return wholeIfExact(positive || signed ? quotient : -quotient, integerOnly);
        }
        double value = digits.toDouble();
        if (multiplier == 1) {
            return Double.valueOf(positive ? value : -value);
        }
        value /= multiplier;
        return wholeIfExact(positive ? value : -value, integerOnly);
    }

    /**
     * A quotient that is a whole number (other than -0.0) comes back as a Long, and so does
     * every quotient, truncated, when only integers are parsed.
     */
    private static Number wholeIfExact(double value, boolean integerOnly) {
        long whole = (long) value;
        boolean keepDouble = (value != (double) whole || (value == 0.0 && 1 / value < 0.0)) && !integerOnly;
        return keepDouble ? (Number) Double.valueOf(value) : (Number) Long.valueOf(whole);
    }

    /**
     * Reads affixes and digits from pos into digits and says what it found: NO_NUMBER, or
     * the NEGATIVE and INFINITE flags. An exponent is read by a nested call with the prefixes
     * "" and the minus sign and no suffixes. On failure pos keeps its index and gets the error
     * index.
     */
    private int matchNumber(String text, ParsePosition pos, String posPrefix, String negPrefix,
                            DecimalDigits digits, boolean isExponent) {
        int position = pos.getIndex();
        int begin = position;
        boolean positiveMatch = text.regionMatches(position, posPrefix, 0, posPrefix.length());
        boolean negativeMatch = text.regionMatches(position, negPrefix, 0, negPrefix.length());
        if (positiveMatch && negativeMatch) {
            if (posPrefix.length() > negPrefix.length()) {
                negativeMatch = false;
            } else if (posPrefix.length() < negPrefix.length()) {
                positiveMatch = false;
            }
        }
        if (positiveMatch) {
            position += posPrefix.length();
        } else if (negativeMatch) {
            position += negPrefix.length();
        } else {
            pos.setErrorIndex(position);
            return NO_NUMBER;
        }
        int found = 0;
        String infinity = symbols.getInfinity();
        if (!isExponent && text.regionMatches(position, infinity, 0, infinity.length())) {
            position += infinity.length();
            found |= INFINITE;
        } else {
            position = readDigits(text, position, digits, isExponent);
            if (position < 0) {
                pos.setIndex(begin);
                pos.setErrorIndex(begin);
                return NO_NUMBER;
            }
        }
        if (!isExponent) {
            if (positiveMatch) {
                positiveMatch = text.regionMatches(position, positiveSuffix, 0, positiveSuffix.length());
            }
            if (negativeMatch) {
                negativeMatch = text.regionMatches(position, negativeSuffix, 0, negativeSuffix.length());
            }
            if (positiveMatch && negativeMatch) {
                if (positiveSuffix.length() > negativeSuffix.length()) {
                    negativeMatch = false;
                } else if (positiveSuffix.length() < negativeSuffix.length()) {
                    positiveMatch = false;
                }
            }
            if (positiveMatch == negativeMatch) {
                pos.setErrorIndex(position);
                return NO_NUMBER;
            }
            pos.setIndex(position + (positiveMatch ? positiveSuffix.length() : negativeSuffix.length()));
        } else {
            pos.setIndex(position);
        }
        if (!positiveMatch) {
            found |= NEGATIVE;
        }
        if (pos.getIndex() == begin) {
            pos.setErrorIndex(position);
            return NO_NUMBER;
        }
        return found;
    }

    /**
     * Reads digits (any Unicode decimal digit), the decimal separator, grouping separators and
     * an exponent from position; returns where reading stopped, or -1 when no digit was read.
     * A grouping separator that ends the number is left unread.
     */
    private int readDigits(String text, int position, DecimalDigits digits, boolean isExponent) {
        digits.clear();
        char zero = symbols.getZeroDigit();
        char decimal = decimalSeparator();
        char grouping = symbols.getGroupingSeparator();
        String exponentString = symbols.getExponentSeparator();
        boolean inFraction = false;
        boolean hasExponent = false;
        boolean anyDigit = false;
        int exponent = 0;
        int digitCount = 0;
        int groupingAt = -1;
        for (; position < text.length(); position++) {
            char ch = text.charAt(position);
            int digit = ch - zero;
            if (digit < 0 || digit > 9) {
                digit = Character.digit(ch, 10);
            }
            if (digit == 0) {
                groupingAt = -1;
                anyDigit = true;
                if (digits.used == 0) {
                    // Leading zeros count only after the decimal separator, as places.
                    if (inFraction) {
                        digits.pointAt--;
                    }
                } else {
                    digitCount++;
                    digits.append('0');
                }
            } else if (digit > 0 && digit <= 9) {
                anyDigit = true;
                digitCount++;
                digits.append((char) ('0' + digit));
                groupingAt = -1;
            } else if (!isExponent && ch == decimal) {
                if (isParseIntegerOnly() || inFraction) {
                    break;
                }
                digits.pointAt = digitCount;
                inFraction = true;
            } else if (!isExponent && ch == grouping && isGroupingUsed()) {
                if (inFraction) {
                    break;
                }
                groupingAt = position;
            } else if (!isExponent && !hasExponent && exponentString.length() > 0
                       && text.regionMatches(position, exponentString, 0, exponentString.length())) {
                ParsePosition exponentPos = new ParsePosition(position + exponentString.length());
                DecimalDigits exponentDigits = new DecimalDigits();
                int exponentFound = matchNumber(text, exponentPos, "", String.valueOf(symbols.getMinusSign()),
                                                exponentDigits, true);
                boolean exponentPositive = (exponentFound & NEGATIVE) == 0;
                if (exponentFound != NO_NUMBER && exponentDigits.isLongValue(exponentPositive, true)) {
                    position = exponentPos.getIndex();
                    exponent = (int) exponentDigits.toLong();
                    if (!exponentPositive) {
                        exponent = -exponent;
                    }
                    hasExponent = true;
                }
                break;
            } else {
                break;
            }
        }
        if (groupingAt != -1) {
            position = groupingAt;
        }
        if (!inFraction) {
            digits.pointAt = digitCount;
        }
        digits.pointAt += exponent;
        if (!anyDigit && digitCount == 0) {
            return -1;
        }
        return position;
    }

    public boolean isParseBigDecimal() {
        return parseBigDecimal;
    }

    public void setParseBigDecimal(boolean newValue) {
        parseBigDecimal = newValue;
    }

    // Patterns.

    public void applyPattern(String pattern) {
        applyPattern(pattern, false);
    }

    public void applyLocalizedPattern(String pattern) {
        applyPattern(pattern, true);
    }

    private void applyPattern(String pattern, boolean localized) {
        DecimalPattern parsed = DecimalPattern.parse(pattern, localized, symbols);
        posPrefixPattern = parsed.positivePrefix;
        posSuffixPattern = parsed.positiveSuffix;
        negPrefixPattern = parsed.negativePrefix;
        negSuffixPattern = parsed.negativeSuffix;
        useExponentialNotation = parsed.useExponentialNotation;
        isCurrencyFormat = parsed.currencyFormat;
        if (!parsed.empty) {
            multiplier = parsed.multiplier;
            decimalSeparatorAlwaysShown = parsed.decimalSeparatorAlwaysShown;
            minExponentDigits = parsed.minExponentDigits;
            setGroupingUsed(parsed.groupingUsed);
            groupingSize = parsed.groupingSize;
        }
        setMinimumIntegerDigits(parsed.minimumIntegerDigits);
        setMaximumIntegerDigits(parsed.maximumIntegerDigits);
        setMaximumFractionDigits(parsed.maximumFractionDigits);
        setMinimumFractionDigits(parsed.minimumFractionDigits);
        refreshAffixes();
    }

    private void refreshAffixes() {
        if (posPrefixPattern != null) {
            positivePrefix = DecimalAffix.expand(posPrefixPattern, symbols);
        }
        if (posSuffixPattern != null) {
            positiveSuffix = DecimalAffix.expand(posSuffixPattern, symbols);
        }
        if (negPrefixPattern != null) {
            negativePrefix = DecimalAffix.expand(negPrefixPattern, symbols);
        }
        if (negSuffixPattern != null) {
            negativeSuffix = DecimalAffix.expand(negSuffixPattern, symbols);
        }
    }

    public String toPattern() {
        return toPattern(false);
    }

    public String toLocalizedPattern() {
        return toPattern(true);
    }

    /**
     * The pattern that gives this format's settings, in the platform's canonical form: one
     * more integer place than the larger of the grouping size and the minimum integer digits
     * ('#' before the zeros), or the maximum integer digits in scientific notation; the
     * negative subpattern only where the negative affixes are not the minus sign before the
     * positive ones.
     */
    private String toPattern(boolean localized) {
        StringBuffer out = new StringBuffer();
        char zero = localized ? symbols.getZeroDigit() : '0';
        char digit = localized ? symbols.getDigit() : '#';
        char grouping = localized ? symbols.getGroupingSeparator() : ',';
        char decimal = localized ? decimalSeparator() : '.';
        for (int part = 0; part < 2; part++) {
            boolean positive = part == 0;
            appendAffixPattern(out, positive ? posPrefixPattern : negPrefixPattern,
                positive ? positivePrefix : negativePrefix, localized);
            int minInt = getMinimumIntegerDigits();
            int digitCount = useExponentialNotation ? getMaximumIntegerDigits() : Math.max(groupingSize, minInt) + 1;
            for (int i = digitCount; i > 0; i--) {
                if (i != digitCount && isGroupingUsed() && groupingSize != 0 && i % groupingSize == 0) {
                    out.append(grouping);
                }
                out.append(i <= minInt ? zero : digit);
            }
            int maxFrac = getMaximumFractionDigits();
            int minFrac = getMinimumFractionDigits();
            if (maxFrac > 0 || decimalSeparatorAlwaysShown) {
                out.append(decimal);
            }
            for (int i = 0; i < maxFrac; i++) {
                out.append(i < minFrac ? zero : digit);
            }
            if (useExponentialNotation) {
                out.append(localized ? symbols.getExponentSeparator() : "E");
                for (int i = 0; i < minExponentDigits; i++) {
                    out.append(zero);
                }
            }
            appendAffixPattern(out, positive ? posSuffixPattern : negSuffixPattern,
                positive ? positiveSuffix : negativeSuffix, localized);
            if (positive) {
                if (negativeIsDefault()) {
                    break;
                }
                out.append(localized ? symbols.getPatternSeparator() : ';');
            }
        }
        return out.toString();
    }

    private void appendAffixPattern(StringBuffer out, String pattern, String text, boolean localized) {
        if (pattern == null) {
            DecimalAffix.appendLiteral(out, text, localized, symbols);
        } else {
            DecimalAffix.appendPattern(out, pattern, localized, symbols);
        }
    }

    /** Whether the negative affixes are the minus sign before the positive prefix, and the suffix. */
    private boolean negativeIsDefault() {
        boolean sameSuffix = negSuffixPattern == null && posSuffixPattern == null
            ? negativeSuffix.equals(positiveSuffix)
            : negSuffixPattern != null && negSuffixPattern.equals(posSuffixPattern);
        if (!sameSuffix) {
            return false;
        }
        if (negPrefixPattern != null && posPrefixPattern != null) {
            return negPrefixPattern.equals("'-" + posPrefixPattern);
        }
        return negPrefixPattern == null && posPrefixPattern == null
            && negativePrefix.equals(symbols.getMinusSign() + positivePrefix);
    }

    // What date formats ask of their number format.

    char zeroDigit() {
        return symbols.getZeroDigit();
    }

    /**
     * Whether format(long) writes a value that is not negative as its decimal digits alone,
     * from the zero digit on, with no affix, grouping, fraction or exponent: the state in
     * which a date format's integer format writes the numbers of a date.
     */
    boolean writesPlainIntegers() {
        return multiplier == 1 && !useExponentialNotation && (!isGroupingUsed() || groupingSize == 0)
            && positivePrefix.length() == 0 && positiveSuffix.length() == 0 && minimumFractionDigits == 0
            && !decimalSeparatorAlwaysShown;
    }

    // Properties.

    public DecimalFormatSymbols getDecimalFormatSymbols() {
        return (DecimalFormatSymbols) symbols.clone();
    }

    public void setDecimalFormatSymbols(DecimalFormatSymbols newSymbols) {
        symbols = (DecimalFormatSymbols) newSymbols.clone();
        refreshAffixes();
    }

    public String getPositivePrefix() {
        return positivePrefix;
    }

    public void setPositivePrefix(String newValue) {
        positivePrefix = newValue;
        posPrefixPattern = null;
    }

    public String getNegativePrefix() {
        return negativePrefix;
    }

    public void setNegativePrefix(String newValue) {
        negativePrefix = newValue;
        negPrefixPattern = null;
    }

    public String getPositiveSuffix() {
        return positiveSuffix;
    }

    public void setPositiveSuffix(String newValue) {
        positiveSuffix = newValue;
        posSuffixPattern = null;
    }

    public String getNegativeSuffix() {
        return negativeSuffix;
    }

    public void setNegativeSuffix(String newValue) {
        negativeSuffix = newValue;
        negSuffixPattern = null;
    }

    public int getMultiplier() {
        return multiplier;
    }

    public void setMultiplier(int newValue) {
        multiplier = newValue;
    }

    public int getGroupingSize() {
        return groupingSize;
    }

    /** The size is kept in a byte, as on the platform: 0 to 127. */
    public void setGroupingSize(int newValue) {
        if (newValue < 0 || newValue > Byte.MAX_VALUE) {
            throw new IllegalArgumentException("newValue is out of valid range. value: " + newValue);
        }
        groupingSize = newValue;
    }

    public boolean isDecimalSeparatorAlwaysShown() {
        return decimalSeparatorAlwaysShown;
    }

    public void setDecimalSeparatorAlwaysShown(boolean newValue) {
        decimalSeparatorAlwaysShown = newValue;
    }

    /** The currency of the symbols. */
    public Currency getCurrency() {
        return symbols.getCurrency();
    }

    /**
     * Sets the currency of the symbols, which currency affixes then show; the fraction
     * digits stay as they are.
     */
    public void setCurrency(Currency currency) {
        if (currency != symbols.getCurrency()) {
            symbols.setCurrency(currency);
            if (isCurrencyFormat) {
                refreshAffixes();
            }
        }
    }

    public RoundingMode getRoundingMode() {
        return roundingMode;
    }

    public void setRoundingMode(RoundingMode roundingMode) {
        if (roundingMode == null) {
            throw new NullPointerException();
        }
        this.roundingMode = roundingMode;
    }

    public int getMaximumIntegerDigits() {
        return maximumIntegerDigits;
    }

    public void setMaximumIntegerDigits(int newValue) {
        maximumIntegerDigits = Math.max(0, newValue);
        super.setMaximumIntegerDigits(Math.min(maximumIntegerDigits, DOUBLE_INTEGER_LIMIT));
        if (minimumIntegerDigits > maximumIntegerDigits) {
            minimumIntegerDigits = maximumIntegerDigits;
            super.setMinimumIntegerDigits(Math.min(minimumIntegerDigits, DOUBLE_INTEGER_LIMIT));
        }
    }

    public int getMinimumIntegerDigits() {
        return minimumIntegerDigits;
    }

    public void setMinimumIntegerDigits(int newValue) {
        minimumIntegerDigits = Math.max(0, newValue);
        super.setMinimumIntegerDigits(Math.min(minimumIntegerDigits, DOUBLE_INTEGER_LIMIT));
        if (minimumIntegerDigits > maximumIntegerDigits) {
            maximumIntegerDigits = minimumIntegerDigits;
            super.setMaximumIntegerDigits(Math.min(maximumIntegerDigits, DOUBLE_INTEGER_LIMIT));
        }
    }

    public int getMaximumFractionDigits() {
        return maximumFractionDigits;
    }

    public void setMaximumFractionDigits(int newValue) {
        maximumFractionDigits = Math.max(0, newValue);
        super.setMaximumFractionDigits(Math.min(maximumFractionDigits, DOUBLE_FRACTION_LIMIT));
        if (minimumFractionDigits > maximumFractionDigits) {
            minimumFractionDigits = maximumFractionDigits;
            super.setMinimumFractionDigits(Math.min(minimumFractionDigits, DOUBLE_FRACTION_LIMIT));
        }
    }

    public int getMinimumFractionDigits() {
        return minimumFractionDigits;
    }

    public void setMinimumFractionDigits(int newValue) {
        minimumFractionDigits = Math.max(0, newValue);
        super.setMinimumFractionDigits(Math.min(minimumFractionDigits, DOUBLE_FRACTION_LIMIT));
        if (minimumFractionDigits > maximumFractionDigits) {
            maximumFractionDigits = minimumFractionDigits;
            super.setMaximumFractionDigits(Math.min(maximumFractionDigits, DOUBLE_FRACTION_LIMIT));
        }
    }

    // Object.

    public Object clone() {
        DecimalFormat copy = (DecimalFormat) super.clone();
        copy.symbols = (DecimalFormatSymbols) symbols.clone();
        copy.scratch = new DecimalDigits();
        return copy;
    }

    public boolean equals(Object obj) {
        if (!super.equals(obj)) {
            return false;
        }
        DecimalFormat other = (DecimalFormat) obj;
        return sameAffix(posPrefixPattern, other.posPrefixPattern, positivePrefix, other.positivePrefix)
            && sameAffix(posSuffixPattern, other.posSuffixPattern, positiveSuffix, other.positiveSuffix)
            && sameAffix(negPrefixPattern, other.negPrefixPattern, negativePrefix, other.negativePrefix)
            && sameAffix(negSuffixPattern, other.negSuffixPattern, negativeSuffix, other.negativeSuffix)
            && multiplier == other.multiplier && groupingSize == other.groupingSize
            && decimalSeparatorAlwaysShown == other.decimalSeparatorAlwaysShown
            && useExponentialNotation == other.useExponentialNotation
            && (!useExponentialNotation || minExponentDigits == other.minExponentDigits)
            && maximumIntegerDigits == other.maximumIntegerDigits
            && minimumIntegerDigits == other.minimumIntegerDigits
            && maximumFractionDigits == other.maximumFractionDigits
            && minimumFractionDigits == other.minimumFractionDigits
            && parseBigDecimal == other.parseBigDecimal && roundingMode == other.roundingMode
            && symbols.equals(other.symbols);
    }

    /** Affixes are the same when their pattern forms are, or both are plain texts that are. */
    private static boolean sameAffix(String pattern, String otherPattern, String text, String otherText) {
        if (pattern == null || otherPattern == null) {
            return pattern == otherPattern && text.equals(otherText);
        }
        return pattern.equals(otherPattern);
    }

    public int hashCode() {
        return super.hashCode() * 37 + positivePrefix.hashCode();
    }
}
