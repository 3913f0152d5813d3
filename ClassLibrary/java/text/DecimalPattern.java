package java.text;

/**
 * A DecimalFormat pattern taken apart: the affixes in their pattern form (see DecimalAffix)
 * and the settings the number part gives.
 *
 * The text is read as prefix, number and suffix, then optionally ';' and the negative
 * subpattern, whose number part is skipped: only its affixes count. In the number part '#'
 * counts as an optional digit before the first '0' of the integer part and after the zeros
 * of the fraction, ',' starts a group, '.' ends the integer part and the exponent symbol
 * followed by zeros gives the minimum exponent digits. A character of the number syntax met
 * in the suffix takes the reading back into the number, so that misplaced characters are
 * reported. A number without '0' gets one: "#.##" reads as "#0.##", ".##" as ".0#".
 */
final class DecimalPattern {
    String positivePrefix = "";
    String positiveSuffix = "";
    String negativePrefix;
    String negativeSuffix;
    int minimumIntegerDigits;
    int maximumIntegerDigits = Integer.MAX_VALUE;
    int minimumFractionDigits;
    int maximumFractionDigits;
    int groupingSize;
    boolean groupingUsed;
    int multiplier = 1;
    boolean decimalSeparatorAlwaysShown;
    boolean useExponentialNotation;
    int minExponentDigits;
    boolean currencyFormat;
    /** The empty pattern, which resets the digit limits and leaves grouping as it was. */
    boolean empty;

    private final String pattern;
    private final char zero;
    private final char grouping;
    private final char decimal;
    private final char percent;
    private final char perMill;
    private final char digit;
    private final char separator;
    private final char minus;
    private final String exponent;
    private int pos;

    private DecimalPattern(String pattern, boolean localized, DecimalFormatSymbols symbols) {
        this.pattern = pattern;
        if (localized) {
            zero = symbols.getZeroDigit();
            grouping = symbols.getGroupingSeparator();
            decimal = symbols.getDecimalSeparator();
            percent = symbols.getPercent();
            perMill = symbols.getPerMill();
            digit = symbols.getDigit();
            separator = symbols.getPatternSeparator();
            minus = symbols.getMinusSign();
            exponent = symbols.getExponentSeparator();
        } else {
            zero = '0';
            grouping = ',';
            decimal = '.';
            percent = '%';
            perMill = '\u2030';
            digit = '#';
            separator = ';';
            minus = '-';
            exponent = "E";
        }
    }

    static DecimalPattern parse(String pattern, boolean localized, DecimalFormatSymbols symbols) {
        DecimalPattern result = new DecimalPattern(pattern, localized, symbols);
        result.read();
        return result;
    }

    private void read() {
        if (pattern.length() == 0) {
            empty = true;
            maximumFractionDigits = Integer.MAX_VALUE;
        } else {
            readSubpattern(true);
            if (pos < pattern.length()) {
                readSubpattern(false);
            }
        }
        if (negativePrefix == null
            || (negativePrefix.equals(positivePrefix) && negativeSuffix.equals(positiveSuffix))) {
            negativePrefix = "'-" + positivePrefix;
            negativeSuffix = positiveSuffix;
        }
    }

    /** Reads one subpattern from pos, up to and past the ';' that ends a positive one. */
    private void readSubpattern(boolean positive) {
        StringBuilder prefix = new StringBuilder();
        StringBuilder suffix = new StringBuilder();
        StringBuilder affix = prefix;
        NumberCounts counts = new NumberCounts();
        int phase = 0;
        boolean inQuote = false;
        int percents = 0;
        int subMultiplier = 1;
        for (; pos < pattern.length(); pos++) {
            char c = pattern.charAt(pos);
            if (phase == 1) {
                int taken = positive ? readNumberChar(c, counts) : skipNumberChar(c);
                if (taken != TAKEN) {
                    phase = 2;
                    affix = suffix;
                    if (taken == NOT_TAKEN) {
                        pos--;
                    }
                }
                continue;
            }
            if (inQuote) {
                if (c != DecimalAffix.QUOTE) {
                    affix.append(c);
                } else if (pos + 1 < pattern.length() && pattern.charAt(pos + 1) == DecimalAffix.QUOTE) {
                    affix.append("''");
                    pos++;
                } else {
                    inQuote = false;
                }
                continue;
            }
            if (c == digit || c == zero || c == grouping || c == decimal) {
                phase = 1;
                pos--;
                continue;
            }
            if (c == DecimalAffix.QUOTE) {
                if (pos + 1 < pattern.length() && pattern.charAt(pos + 1) == DecimalAffix.QUOTE) {
                    affix.append("''");
                    pos++;
                } else {
                    inQuote = true;
                }
            } else if (c == separator) {
                if (phase == 0 || !positive) {
                    throw new IllegalArgumentException("Unquoted special character '" + c + "' in pattern \""
                        + pattern + '"');
                }
                pos++;
                break;
            } else if (c == percent || c == perMill) {
                if (++percents > 1) {
                    throw new IllegalArgumentException("Too many percent/per mille characters in pattern \""
                        + pattern + '"');
                }
                subMultiplier = c == percent ? 100 : 1000;
                affix.append(DecimalAffix.QUOTE).append(c == percent ? DecimalAffix.PERCENT : DecimalAffix.PER_MILLE);
            } else if (c == DecimalAffix.CURRENCY) {
                currencyFormat = true;
                boolean doubled = pos + 1 < pattern.length() && pattern.charAt(pos + 1) == DecimalAffix.CURRENCY;
                if (doubled) {
                    pos++;
                }
                affix.append(DecimalAffix.QUOTE)
                    .append(doubled ? DecimalAffix.INTERNATIONAL_CURRENCY : DecimalAffix.CURRENCY);
            } else if (c == minus) {
                affix.append(DecimalAffix.QUOTE).append(DecimalAffix.MINUS);
            } else {
                affix.append(c);
            }
        }
        if (positive) {
            positivePrefix = prefix.toString();
            positiveSuffix = suffix.toString();
            multiplier = subMultiplier;
            applyCounts(counts, inQuote);
        } else {
            if (inQuote) {
                throw malformed();
            }
            negativePrefix = prefix.toString();
            negativeSuffix = suffix.toString();
        }
    }

    /** Digit counts of the number part as it is read. */
    private static final class NumberCounts {
        int digitLeft;
        int zeroDigits;
        int digitRight;
        int groupingCount = -1;
        int decimalPos = -1;
    }

    /** The character belongs to the number part, which goes on. */
    private static final int TAKEN = 0;
    /** The character does not belong to the number part, which has ended before it. */
    private static final int NOT_TAKEN = 1;
    /** The characters up to pos end the number part (the exponent). */
    private static final int TAKEN_LAST = 2;

    /** Takes one character of a positive number part, saying whether the number part goes on. */
    private int readNumberChar(char c, NumberCounts n) {
        if (c == digit) {
            if (n.zeroDigits > 0) {
                n.digitRight++;
            } else {
                n.digitLeft++;
            }
            if (n.groupingCount >= 0 && n.decimalPos < 0) {
                n.groupingCount++;
            }
        } else if (c == zero) {
            if (n.digitRight > 0) {
                throw new IllegalArgumentException("Unexpected '" + c + "' in pattern \"" + pattern + '"');
            }
            n.zeroDigits++;
            if (n.groupingCount >= 0 && n.decimalPos < 0) {
                n.groupingCount++;
            }
        } else if (c == grouping) {
            n.groupingCount = 0;
        } else if (c == decimal) {
            if (n.decimalPos >= 0) {
                throw new IllegalArgumentException("Multiple decimal separators in pattern \"" + pattern + '"');
            }
            n.decimalPos = n.digitLeft + n.zeroDigits + n.digitRight;
        } else if (exponent.length() > 0 && pattern.startsWith(exponent, pos)) {
            if (useExponentialNotation) {
                throw new IllegalArgumentException("Multiple exponential symbols in pattern \"" + pattern + '"');
            }
            useExponentialNotation = true;
            pos += exponent.length();
            minExponentDigits = 0;
            while (pos < pattern.length() && pattern.charAt(pos) == zero) {
                minExponentDigits++;
                pos++;
            }
            if (n.digitLeft + n.zeroDigits < 1 || minExponentDigits < 1) {
                throw new IllegalArgumentException("Malformed exponential pattern \"" + pattern + '"');
            }
            pos--;
            return TAKEN_LAST;
        } else {
            return NOT_TAKEN;
        }
        return TAKEN;
    }

    /** Skips a character of the negative number part, saying whether the number part goes on. */
    private int skipNumberChar(char c) {
        if (c == digit || c == zero || c == grouping || c == decimal) {
            return TAKEN;
        }
        if (exponent.length() > 0 && pattern.startsWith(exponent, pos)) {
            pos += exponent.length() - 1;
            return TAKEN;
        }
        return NOT_TAKEN;
    }

    private void applyCounts(NumberCounts n, boolean inQuote) {
        if (n.zeroDigits == 0 && n.digitLeft > 0 && n.decimalPos >= 0) {
            int integerPlaces = n.decimalPos == 0 ? 1 : n.decimalPos;
            n.digitRight = n.digitLeft - integerPlaces;
            n.digitLeft = integerPlaces - 1;
            n.zeroDigits = 1;
        }
        if ((n.decimalPos < 0 && n.digitRight > 0)
            || (n.decimalPos >= 0 && (n.decimalPos < n.digitLeft || n.decimalPos > n.digitLeft + n.zeroDigits))
            || n.groupingCount == 0 || inQuote) {
            throw malformed();
        }
        int digitTotal = n.digitLeft + n.zeroDigits + n.digitRight;
        int integerEnd = n.decimalPos >= 0 ? n.decimalPos : digitTotal;
        minimumIntegerDigits = integerEnd - n.digitLeft;
        maximumIntegerDigits = useExponentialNotation ? n.digitLeft + minimumIntegerDigits : Integer.MAX_VALUE;
        maximumFractionDigits = n.decimalPos >= 0 ? digitTotal - n.decimalPos : 0;
        minimumFractionDigits = n.decimalPos >= 0 ? n.digitLeft + n.zeroDigits - n.decimalPos : 0;
        groupingUsed = n.groupingCount > 0;
        groupingSize = n.groupingCount > 0 ? n.groupingCount : 0;
        decimalSeparatorAlwaysShown = n.decimalPos == 0 || n.decimalPos == digitTotal;
    }

    private IllegalArgumentException malformed() {
        return new IllegalArgumentException("Malformed pattern \"" + pattern + '"');
    }
}
