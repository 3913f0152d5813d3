package java.text;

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
 * 309 integer and 340 fraction digits whatever the limits say; a BigInteger uses the limits
 * as they are. In scientific notation a maximum of integer digits above the minimum and above
 * 1 makes the exponent a multiple of that maximum (engineering notation); otherwise the
 * minimum integer digits stand before the decimal point.
 *
 * Parsing accepts either affix pair, the longer match winning, skips grouping separators,
 * reads an exponent with an optional minus sign, and gives a Long when the value is a whole
 * number a long holds (not -0), a Double otherwise.
 *
 * A format keeps scratch state while it works: like the platform's, it is not safe to use
 * from several threads at once.
 */
public class DecimalFormat extends NumberFormat {
    private static final long serialVersionUID = 864413376551465018L;

    static final int DOUBLE_INTEGER_DIGITS = 309;
    static final int DOUBLE_FRACTION_DIGITS = 340;

    private static final int STATUS_INFINITE = 0;
    private static final int STATUS_POSITIVE = 1;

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
            appendAffix(out, recorder, negative ? negativePrefix : positivePrefix,
                negative ? negPrefixPattern : posPrefixPattern);
            int start = out.length();
            out.append(symbols.getInfinity());
            recorder.record(Field.INTEGER, INTEGER_FIELD, start, out.length());
            appendAffix(out, recorder, negative ? negativeSuffix : positiveSuffix,
                negative ? negSuffixPattern : posSuffixPattern);
            return out;
        }
        if (negative) {
            number = -number;
        }
        int maxInt = Math.min(maximumIntegerDigits, DOUBLE_INTEGER_DIGITS);
        int minInt = Math.min(minimumIntegerDigits, DOUBLE_INTEGER_DIGITS);
        int maxFrac = Math.min(maximumFractionDigits, DOUBLE_FRACTION_DIGITS);
        int minFrac = Math.min(minimumFractionDigits, DOUBLE_FRACTION_DIGITS);
        DecimalDigits digits = scratch;
        if (useExponentialNotation) {
            digits.setDouble(number);
            digits.round(maxInt + maxFrac, roundingMode, negative);
        } else if (!digits.setRoundedToFraction(number, maxFrac, roundingMode, negative)) {
            digits.setDouble(number);
            digits.roundToFraction(maxFrac, roundingMode, negative);
        }
        return subformat(out, recorder, digits, negative, false, maxInt, minInt, maxFrac, minFrac);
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
        int maxInt = Math.min(maximumIntegerDigits, DOUBLE_INTEGER_DIGITS);
        int minInt = Math.min(minimumIntegerDigits, DOUBLE_INTEGER_DIGITS);
        int maxFrac = Math.min(maximumFractionDigits, DOUBLE_FRACTION_DIGITS);
        int minFrac = Math.min(minimumFractionDigits, DOUBLE_FRACTION_DIGITS);
        if (useExponentialNotation && maxInt + maxFrac > 0) {
            digits.round(maxInt + maxFrac, roundingMode, negative);
        }
        return subformat(out, recorder, digits, negative, true, maxInt, minInt, maxFrac, minFrac);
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
        return subformat(out, recorder, digits, negative, true, maximumIntegerDigits, minimumIntegerDigits,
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

    private StringBuffer subformat(StringBuffer out, FieldRecorder recorder, DecimalDigits digits,
                                   boolean negative, boolean isInteger, int maxInt, int minInt, int maxFrac,
                                   int minFrac) {
        appendAffix(out, recorder, negative ? negativePrefix : positivePrefix,
            negative ? negPrefixPattern : posPrefixPattern);
        if (useExponentialNotation) {
            writeScientific(out, recorder, digits, maxInt, minInt, minFrac);
        } else {
            writeFixed(out, recorder, digits, isInteger, maxInt, minInt, maxFrac, minFrac);
        }
        appendAffix(out, recorder, negative ? negativeSuffix : positiveSuffix,
            negative ? negSuffixPattern : posSuffixPattern);
        return out;
    }

    private void appendAffix(StringBuffer out, FieldRecorder recorder, String text, String pattern) {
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
        char[] d = digits.digits;
        int integerBegin = out.length();
        int count = minInt;
        int digitIndex = 0;
        if (digits.decimalAt > 0 && count < digits.decimalAt) {
            count = digits.decimalAt;
        }
        if (count > maxInt) {
            count = maxInt;
            digitIndex = digits.decimalAt - count;
        }
        boolean grouped = isGroupingUsed() && groupingSize > 0;
        for (int i = count - 1; i >= 0; i--) {
            if (i < digits.decimalAt && digitIndex < digits.count) {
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
        boolean fractionPresent = minFrac > 0 || (!isInteger && digitIndex < digits.count);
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
            if (i >= minFrac && (isInteger || digitIndex >= digits.count)) {
                break;
            }
            if (i < -digits.decimalAt) {
                out.append(zero);
            } else if (!isInteger && digitIndex < digits.count) {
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
        int exponent = digits.decimalAt;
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
        int integerDigits = digits.isZero() ? minimumIntegerDigits : digits.decimalAt - exponent;
        if (minimumDigits < integerDigits) {
            minimumDigits = integerDigits;
        }
        int totalDigits = Math.max(digits.count, minimumDigits);
        int integerBegin = out.length();
        int fractionBegin = -1;
        for (int i = 0; i < totalDigits; i++) {
            if (i == integerDigits) {
                fractionBegin = writeDecimalSeparator(out, recorder, integerBegin);
            }
            out.append(i < digits.count ? (char) (digits.digits[i] + zeroDelta) : zero);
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
        boolean[] status = new boolean[2];
        DecimalDigits digits = new DecimalDigits();
        if (!subparse(text, pos, positivePrefix, negativePrefix, digits, false, status)) {
            return null;
        }
        boolean positive = status[STATUS_POSITIVE];
        if (status[STATUS_INFINITE]) {
            return Double.valueOf(positive == (multiplier >= 0) ? Double.POSITIVE_INFINITY
                : Double.NEGATIVE_INFINITY);
        }
        if (multiplier == 0) {
            if (digits.isZero()) {
                return Double.valueOf(Double.NaN);
            }
            return Double.valueOf(positive ? Double.POSITIVE_INFINITY : Double.NEGATIVE_INFINITY);
        }
        boolean gotDouble = true;
        boolean gotLongMinimum = false;
        double doubleResult = 0.0;
        long longResult = 0;
        if (digits.fitsInLong(positive, isParseIntegerOnly())) {
            gotDouble = false;
            longResult = digits.toLong();
            gotLongMinimum = longResult < 0;
        } else {
            doubleResult = digits.toDouble();
        }
        if (multiplier != 1) {
            if (gotDouble) {
                doubleResult /= multiplier;
            } else if (longResult % multiplier == 0) {
                longResult /= multiplier;
            } else {
                doubleResult = (double) longResult / multiplier;
                gotDouble = true;
            }
        }
        if (!positive && !gotLongMinimum) {
            doubleResult = -doubleResult;
            longResult = -longResult;
        }
        if (multiplier != 1 && gotDouble) {
            // A quotient that is a whole number comes back as a Long.
            longResult = (long) doubleResult;
            gotDouble = (doubleResult != (double) longResult || (doubleResult == 0.0 && 1 / doubleResult < 0.0))
                && !isParseIntegerOnly();
        }
        return gotDouble ? (Number) Double.valueOf(doubleResult) : (Number) Long.valueOf(longResult);
    }

    /**
     * Reads affixes and digits from pos into digits; status[STATUS_POSITIVE] tells which affix
     * pair matched and status[STATUS_INFINITE] whether the infinity symbol stood for the
     * digits. An exponent is read by a nested call with the prefixes "" and the minus sign and
     * no suffixes. On failure pos is left with its index and the error index set.
     */
    private boolean subparse(String text, ParsePosition pos, String posPrefix, String negPrefix,
                             DecimalDigits digits, boolean isExponent, boolean[] status) {
        int position = pos.getIndex();
        int oldStart = position;
        boolean gotPositive = text.regionMatches(position, posPrefix, 0, posPrefix.length());
        boolean gotNegative = text.regionMatches(position, negPrefix, 0, negPrefix.length());
        if (gotPositive && gotNegative) {
            if (posPrefix.length() > negPrefix.length()) {
                gotNegative = false;
            } else if (posPrefix.length() < negPrefix.length()) {
                gotPositive = false;
            }
        }
        if (gotPositive) {
            position += posPrefix.length();
        } else if (gotNegative) {
            position += negPrefix.length();
        } else {
            pos.setErrorIndex(position);
            return false;
        }
        status[STATUS_INFINITE] = false;
        String infinity = symbols.getInfinity();
        if (!isExponent && text.regionMatches(position, infinity, 0, infinity.length())) {
            position += infinity.length();
            status[STATUS_INFINITE] = true;
        } else {
            position = readDigits(text, position, digits, isExponent);
            if (position < 0) {
                pos.setIndex(oldStart);
                pos.setErrorIndex(oldStart);
                return false;
            }
        }
        if (!isExponent) {
            if (gotPositive) {
                gotPositive = text.regionMatches(position, positiveSuffix, 0, positiveSuffix.length());
            }
            if (gotNegative) {
                gotNegative = text.regionMatches(position, negativeSuffix, 0, negativeSuffix.length());
            }
            if (gotPositive && gotNegative) {
                if (positiveSuffix.length() > negativeSuffix.length()) {
                    gotNegative = false;
                } else if (positiveSuffix.length() < negativeSuffix.length()) {
                    gotPositive = false;
                }
            }
            if (gotPositive == gotNegative) {
                pos.setErrorIndex(position);
                return false;
            }
            pos.setIndex(position + (gotPositive ? positiveSuffix.length() : negativeSuffix.length()));
        } else {
            pos.setIndex(position);
        }
        status[STATUS_POSITIVE] = gotPositive;
        if (pos.getIndex() == oldStart) {
            pos.setErrorIndex(position);
            return false;
        }
        return true;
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
        boolean sawDecimal = false;
        boolean sawExponent = false;
        boolean sawDigit = false;
        int exponent = 0;
        int digitCount = 0;
        int backup = -1;
        for (; position < text.length(); position++) {
            char ch = text.charAt(position);
            int digit = ch - zero;
            if (digit < 0 || digit > 9) {
                digit = Character.digit(ch, 10);
            }
            if (digit == 0) {
                backup = -1;
                sawDigit = true;
                if (digits.count == 0) {
                    // Leading zeros count only after the decimal separator, as places.
                    if (sawDecimal) {
                        digits.decimalAt--;
                    }
                } else {
                    digitCount++;
                    digits.append('0');
                }
            } else if (digit > 0 && digit <= 9) {
                sawDigit = true;
                digitCount++;
                digits.append((char) ('0' + digit));
                backup = -1;
            } else if (!isExponent && ch == decimal) {
                if (isParseIntegerOnly() || sawDecimal) {
                    break;
                }
                digits.decimalAt = digitCount;
                sawDecimal = true;
            } else if (!isExponent && ch == grouping && isGroupingUsed()) {
                if (sawDecimal) {
                    break;
                }
                backup = position;
            } else if (!isExponent && !sawExponent && exponentString.length() > 0
                       && text.regionMatches(position, exponentString, 0, exponentString.length())) {
                ParsePosition exponentPos = new ParsePosition(position + exponentString.length());
                boolean[] exponentStatus = new boolean[2];
                DecimalDigits exponentDigits = new DecimalDigits();
                if (subparse(text, exponentPos, "", String.valueOf(symbols.getMinusSign()), exponentDigits, true,
                             exponentStatus)
                    && exponentDigits.fitsInLong(exponentStatus[STATUS_POSITIVE], true)) {
                    position = exponentPos.getIndex();
                    exponent = (int) exponentDigits.toLong();
                    if (!exponentStatus[STATUS_POSITIVE]) {
                        exponent = -exponent;
                    }
                    sawExponent = true;
                }
                break;
            } else {
                break;
            }
        }
        if (backup != -1) {
            position = backup;
        }
        if (!sawDecimal) {
            digits.decimalAt = digitCount;
        }
        digits.decimalAt += exponent;
        if (!sawDigit && digitCount == 0) {
            return -1;
        }
        return position;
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
        expandAffixes();
    }

    private void expandAffixes() {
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
        expandAffixes();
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
                expandAffixes();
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
        super.setMaximumIntegerDigits(Math.min(maximumIntegerDigits, DOUBLE_INTEGER_DIGITS));
        if (minimumIntegerDigits > maximumIntegerDigits) {
            minimumIntegerDigits = maximumIntegerDigits;
            super.setMinimumIntegerDigits(Math.min(minimumIntegerDigits, DOUBLE_INTEGER_DIGITS));
        }
    }

    public int getMinimumIntegerDigits() {
        return minimumIntegerDigits;
    }

    public void setMinimumIntegerDigits(int newValue) {
        minimumIntegerDigits = Math.max(0, newValue);
        super.setMinimumIntegerDigits(Math.min(minimumIntegerDigits, DOUBLE_INTEGER_DIGITS));
        if (minimumIntegerDigits > maximumIntegerDigits) {
            maximumIntegerDigits = minimumIntegerDigits;
            super.setMaximumIntegerDigits(Math.min(maximumIntegerDigits, DOUBLE_INTEGER_DIGITS));
        }
    }

    public int getMaximumFractionDigits() {
        return maximumFractionDigits;
    }

    public void setMaximumFractionDigits(int newValue) {
        maximumFractionDigits = Math.max(0, newValue);
        super.setMaximumFractionDigits(Math.min(maximumFractionDigits, DOUBLE_FRACTION_DIGITS));
        if (minimumFractionDigits > maximumFractionDigits) {
            minimumFractionDigits = maximumFractionDigits;
            super.setMinimumFractionDigits(Math.min(minimumFractionDigits, DOUBLE_FRACTION_DIGITS));
        }
    }

    public int getMinimumFractionDigits() {
        return minimumFractionDigits;
    }

    public void setMinimumFractionDigits(int newValue) {
        minimumFractionDigits = Math.max(0, newValue);
        super.setMinimumFractionDigits(Math.min(minimumFractionDigits, DOUBLE_FRACTION_DIGITS));
        if (minimumFractionDigits > maximumFractionDigits) {
            maximumFractionDigits = minimumFractionDigits;
            super.setMaximumFractionDigits(Math.min(maximumFractionDigits, DOUBLE_FRACTION_DIGITS));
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
            && roundingMode == other.roundingMode && symbols.equals(other.symbols);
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
