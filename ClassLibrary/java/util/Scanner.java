package java.util;

import java.io.Closeable;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.io.UnsupportedEncodingException;
import java.math.BigDecimal;
import java.math.BigInteger;
import java.nio.CharBuffer;
import java.util.regex.MatchResult;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Breaks text into tokens separated by a delimiter pattern (white space unless told
 * otherwise) and reads them as strings, numbers or booleans, or matches patterns against
 * the input directly.
 *
 * A stream or Readable source is read in pieces into a buffer as tokens need them: a token ends only
 * where a delimiter begins, so the scanner reads on until it sees one (or the end), and
 * while a match touches the end of what was read it reads more before deciding. Input
 * already consumed is dropped from the buffer when it needs room. An IOException from
 * the source counts as its end; ioException returns it.
 *
 * Numbers follow the locale's syntax as the Java 6 documentation gives it: digits of the
 * radix and any other Unicode digits, group separators between groups of three, the
 * decimal separator, the locale's NaN and infinity. The symbols are those of the root and
 * English locales for every locale.
 */
public final class Scanner implements Iterator<String> {
    private static final int CHUNK = 1024;
    private static final Pattern BLANKS = Pattern.compile("\\p{javaWhitespace}+");
    private static final Pattern EVERYTHING = Pattern.compile("(?s).*");
    private static final Pattern LINE_END = Pattern.compile("\r\n|[\n\r\u2028\u2029\u0085]");
    private static final Pattern LINE_WITH_END = Pattern.compile(".*(\r\n|[\n\r\u2028\u2029\u0085])|.+$");
    private static final Pattern TRUE_OR_FALSE = Pattern.compile("true|false", Pattern.CASE_INSENSITIVE);
    private static final String RADIX_DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";

    private char[] chars = new char[CHUNK];
    private int filled;
    private int cursor;
    private int mark = -1;
    private Reader source;
    private Readable readable;      // a source that is not a Reader
    private boolean exhausted;
    private boolean wantsMore;
    private boolean delimiterSkipped;
    private boolean closed;
    private boolean haveMatch;
    private IOException ioFailure;
    private final Matcher matcher;

    private Pattern delimiter = BLANKS;
    private Locale locale;
    private int radix = 10;

    // What a hasNext found, kept for the next() that follows it.
    private Pattern peekedPattern;
    private String peekedToken;
    private int afterPeek;
    private Object peekedValue;

    // The locale's number symbols, as regular expressions.
    private String groupRegex;
    private String decimalRegex;
    private String nanRegex;
    private String infinityRegex;
    private String plusPrefixRegex;
    private String minusPrefixRegex;
    private String plusSuffixRegex;
    private String minusSuffixRegex;
    private char groupChar;
    private char decimalChar;
    private Pattern[] integerPatterns = new Pattern[Character.MAX_RADIX + 1];
    private int integerRadix;
    private Pattern floatPattern;
    private Pattern decimalPattern;

    public Scanner(Readable source) {
        this(source instanceof Reader ? (Reader) source : null);
        if (source == null) {
            throw new NullPointerException("source");
        }
        if (!(source instanceof Reader)) {
            readable = source;
        }
    }

    public Scanner(InputStream source) {
        this(new InputStreamReader(checkSource(source)));
    }

    public Scanner(InputStream source, String charsetName) {
        this(reader(checkSource(source), charsetName));
    }

    public Scanner(java.nio.channels.ReadableByteChannel source) {
        this(new InputStreamReader(java.nio.channels.Channels.newInputStream(checkSource(source))));
    }

    public Scanner(java.nio.channels.ReadableByteChannel source, String charsetName) {
        this(reader(java.nio.channels.Channels.newInputStream(checkSource(source)), charsetName));
    }

        public Scanner(File source) throws FileNotFoundException {
        this(new InputStreamReader(new FileInputStream(source)));
    }

    public Scanner(File source, String charsetName) throws FileNotFoundException {
        this(reader(new FileInputStream(source), charsetName));
    }

    public Scanner(String source) {
        this((Reader) null);
        chars = source.toCharArray();
        filled = chars.length;
        exhausted = true;
        rebindMatcher();
    }

    private Scanner(Reader source) {
        this.source = source;
        matcher = BLANKS.matcher("");
        matcher.useTransparentBounds(true);
        matcher.useAnchoringBounds(false);
        useLocale(Locale.getDefault());
    }

    private static java.nio.channels.ReadableByteChannel checkSource(java.nio.channels.ReadableByteChannel source) {
        if (source == null) {
            throw new NullPointerException("source");
        }
        return source;
    }

        private static InputStream checkSource(InputStream source) {
        if (source == null) {
            throw new NullPointerException("source");
        }
        return source;
    }

    private static Reader reader(InputStream in, String charsetName) {
        try {
            return new InputStreamReader(in, charsetName);
        } catch (UnsupportedEncodingException e) {
            throw new IllegalArgumentException(e);
        }
    }

    // The buffer and the source.

    /** The matcher reads the buffer as it is now. */
    private void rebindMatcher() {
        matcher.reset(new String(chars, 0, filled));
    }

    /** Reads one more piece of the source into the buffer; at its end the source is closed. */
    private void fill() {
        if (filled == chars.length) {
            compact();
        }
        int n;
        try {
            if (readable != null) {
                n = readable.read(CharBuffer.wrap(chars, filled, chars.length - filled));
            } else {
                n = source.read(chars, filled, chars.length - filled);
            }
        } catch (IOException e) {
            ioFailure = e;
            n = -1;
        }
        if (n < 0) {
            exhausted = true;
        } else {
            filled += n;
            rebindMatcher();
        }
        wantsMore = false;
    }

    /** Drops the consumed input (up to a saved cursor), or grows the buffer when there is none. */
    private void compact() {
        forgetPeek();
        int offset = mark < 0 ? cursor : mark;
        if (offset > 0) {
            System.arraycopy(chars, offset, chars, 0, filled - offset);
            filled -= offset;
            cursor -= offset;
            if (mark >= 0) {
                mark -= offset;
            }
        } else {
            char[] bigger = new char[chars.length * 2];
            System.arraycopy(chars, 0, bigger, 0, filled);
            chars = bigger;
        }
        rebindMatcher();
    }

    private void checkOpen() {
        if (closed) {
            throw new IllegalStateException("Scanner closed");
        }
    }

    private void markCursor() {
        mark = cursor;
    }

    private boolean resetToMark(boolean result) {
        cursor = mark;
        mark = -1;
        delimiterSkipped = false;
        return result;
    }

    private void forgetPeek() {
        peekedPattern = null;
        peekedValue = null;
    }

    private void rememberPeek(String result) {
        peekedToken = result;
        afterPeek = matcher.end();
        peekedPattern = matcher.pattern();
    }

    private String takePeek() {
        cursor = afterPeek;
        peekedPattern = null;
        peekedValue = null;
        return peekedToken;
    }

    private void failToken() {
        delimiterSkipped = false;
        if (exhausted && cursor == filled) {
            throw new NoSuchElementException();
        }
        throw new InputMismatchException();
    }

    // Finding tokens and matches in the buffer. Each returns null and sets wantsMore when
    // more input could change the answer.

    /**
     * The token at the cursor (after the delimiters) when it matches pattern (any text
     * when null); null when it does not, or when more input is needed to see its end.
     */
    private String tokenAt(Pattern pattern) {
        haveMatch = false;
        matcher.usePattern(delimiter);
        if (!delimiterSkipped) {
            matcher.region(cursor, filled);
            if (matcher.lookingAt()) {
                if (matcher.hitEnd() && !exhausted) {
                    wantsMore = true;
                    return null;
                }
                delimiterSkipped = true;
                cursor = matcher.end();
            }
        }
        if (cursor == filled) {
            wantsMore = !exhausted;
            return null;
        }
        matcher.region(cursor, filled);
        boolean foundDelimiter = matcher.find();
        if (foundDelimiter && matcher.end() == cursor) {
            foundDelimiter = matcher.find();
        }
        int tokenEnd;
        if (foundDelimiter) {
            if (matcher.requireEnd() && !exhausted) {
                wantsMore = true;
                return null;
            }
            tokenEnd = matcher.start();
        } else if (exhausted) {
            tokenEnd = filled;
        } else {
            wantsMore = true;
            return null;
        }
        matcher.usePattern(pattern == null ? EVERYTHING : pattern);
        matcher.region(cursor, tokenEnd);
        if (!matcher.matches()) {
            return null;
        }
        cursor = matcher.end();
        return matcher.group();
    }

    /** The next match of pattern within horizon characters (0: no bound), ignoring delimiters. */
    private String searchBuffered(Pattern pattern, int horizon) {
        haveMatch = false;
        matcher.usePattern(pattern);
        int horizonLimit = -1;
        int searchLimit = filled;
        if (horizon > 0) {
            horizonLimit = cursor + horizon;
            if (horizonLimit < filled) {
                searchLimit = horizonLimit;
            }
        }
        matcher.region(cursor, searchLimit);
        if (matcher.find()) {
            if (matcher.hitEnd() && !exhausted) {
                // The match could grow, or go away, with more input.
                if (searchLimit != horizonLimit || matcher.requireEnd()) {
                    wantsMore = true;
                    return null;
                }
            }
            cursor = matcher.end();
            return matcher.group();
        }
        if (!exhausted && (horizon == 0 || searchLimit != horizonLimit)) {
            wantsMore = true;
        }
        return null;
    }

    /** A match of pattern right at the cursor. */
    private String anchorBuffered(Pattern pattern) {
        haveMatch = false;
        matcher.usePattern(pattern);
        matcher.region(cursor, filled);
        if (matcher.lookingAt()) {
            if (matcher.hitEnd() && !exhausted) {
                wantsMore = true;
                return null;
            }
            cursor = matcher.end();
            return matcher.group();
        }
        wantsMore = !exhausted;
        return null;
    }

    // Tokens.

    public boolean hasNext() {
        checkOpen();
        markCursor();
        while (true) {
            haveMatch = false;
            matcher.usePattern(delimiter);
            matcher.region(cursor, filled);
            if (matcher.lookingAt()) {
                cursor = matcher.end();
            }
            if (cursor != filled) {
                return resetToMark(true);
            }
            if (exhausted) {
                return resetToMark(false);
            }
            fill();
        }
    }

    public String next() {
        checkOpen();
        forgetPeek();
        return takeToken(null);
    }

    /** The next token (matching pattern unless null), read as far as it takes; fails when there is none. */
    private String takeToken(Pattern pattern) {
        String token;
        while ((token = tokenAt(pattern)) == null) {
            if (!readMoreIfWanted()) {
                failToken();
            }
        }
        haveMatch = true;
        delimiterSkipped = false;
        return token;
    }

    /** Reads more input when the last search asked for it; false when more cannot help. */
    private boolean readMoreIfWanted() {
        if (!wantsMore) {
            return false;
        }
        fill();
        return true;
    }

    public void remove() {
        throw new UnsupportedOperationException();
    }

    public boolean hasNext(String pattern) {
        return hasNext(Pattern.compile(pattern));
    }

    public String next(String pattern) {
        return next(Pattern.compile(pattern));
    }

    public boolean hasNext(Pattern pattern) {
        checkOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        peekedPattern = null;
        markCursor();
        String token;
        while ((token = tokenAt(pattern)) == null) {
            if (!readMoreIfWanted()) {
                return resetToMark(false);
            }
        }
        haveMatch = true;
        rememberPeek(token);
        return resetToMark(true);
    }

    public String next(Pattern pattern) {
        checkOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        if (peekedPattern == pattern) {
            return takePeek();
        }
        forgetPeek();
        return takeToken(pattern);
    }

    // Lines, finds and skips.

    public boolean hasNextLine() {
        markCursor();
        String result = findWithinHorizon(LINE_WITH_END, 0);
        if (result != null) {
            String separator = matcher.group(1);
            if (separator != null) {
                result = result.substring(0, result.length() - separator.length());
            }
            rememberPeek(result);
        }
        resetToMark(false);
        return result != null;
    }

    public String nextLine() {
        if (peekedPattern == LINE_WITH_END) {
            return takePeek();
        }
        forgetPeek();
        String result = findWithinHorizon(LINE_WITH_END, 0);
        if (result == null) {
            throw new NoSuchElementException("No line found");
        }
        String separator = matcher.group(1);
        if (separator != null) {
            result = result.substring(0, result.length() - separator.length());
        }
        return result;
    }

    public String findInLine(String pattern) {
        return findInLine(Pattern.compile(pattern));
    }

    /** The next match of pattern before the next line separator; null (nothing consumed) when none. */
    public String findInLine(Pattern pattern) {
        checkOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        forgetPeek();
        int end = -1;
        markCursor();
        while (end < 0) {
            if (searchBuffered(LINE_END, 0) != null) {
                end = matcher.start();
            } else if (!readMoreIfWanted()) {
                end = filled;
            }
        }
        resetToMark(false);
        int horizon = end - cursor;
        if (horizon == 0) {
            return null;
        }
        return findWithinHorizon(pattern, horizon);
    }

    public String findWithinHorizon(String pattern, int horizon) {
        return findWithinHorizon(Pattern.compile(pattern), horizon);
    }

    public String findWithinHorizon(Pattern pattern, int horizon) {
        checkOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        if (horizon < 0) {
            throw new IllegalArgumentException("horizon < 0");
        }
        forgetPeek();
        String token;
        while ((token = searchBuffered(pattern, horizon)) == null) {
            if (!readMoreIfWanted()) {
                return null;
            }
        }
        haveMatch = true;
        return token;
    }

    public Scanner skip(String pattern) {
        return skip(Pattern.compile(pattern));
    }

    /** Skips input that matches pattern right at the cursor, ignoring delimiters. */
    public Scanner skip(Pattern pattern) {
        checkOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        forgetPeek();
        while (anchorBuffered(pattern) == null) {
            if (!readMoreIfWanted()) {
                throw new NoSuchElementException();
            }
        }
        haveMatch = true;
        return this;
    }

    public MatchResult match() {
        if (!haveMatch) {
            throw new IllegalStateException("No match result available");
        }
        return matcher.toMatchResult();
    }

    // Settings.

    public Pattern delimiter() {
        return delimiter;
    }

    public Scanner useDelimiter(Pattern pattern) {
        delimiter = pattern;
        return this;
    }

    public Scanner useDelimiter(String pattern) {
        delimiter = Pattern.compile(pattern);
        return this;
    }

    public Locale locale() {
        return locale;
    }

    /**
     * Sets the locale of number syntax. The symbols are the root and English locales'
     * (',' between groups, '.' before the fraction, '-' for negative numbers, "NaN" and
     * the infinity sign) for every locale.
     */
    public Scanner useLocale(Locale newLocale) {
        if (newLocale.equals(locale)) {
            return this;
        }
        locale = newLocale;
        groupChar = ',';
        decimalChar = '.';
        groupRegex = "\\" + groupChar;
        decimalRegex = "\\" + decimalChar;
        nanRegex = "\\QNaN\\E";
        infinityRegex = "\\Q\u221e\\E";
        plusPrefixRegex = "";
        minusPrefixRegex = "\\Q-\\E";
        plusSuffixRegex = "";
        minusSuffixRegex = "";
        integerPatterns = new Pattern[Character.MAX_RADIX + 1];
        floatPattern = null;
        return this;
    }

    public int radix() {
        return radix;
    }

    public Scanner useRadix(int newRadix) {
        if (newRadix < Character.MIN_RADIX || newRadix > Character.MAX_RADIX) {
            throw new IllegalArgumentException("radix:" + newRadix);
        }
        radix = newRadix;
        return this;
    }

    /** Back to white space as delimiter, the default locale and radix 10. */
    public Scanner reset() {
        delimiter = BLANKS;
        useLocale(Locale.getDefault());
        useRadix(10);
        forgetPeek();
        return this;
    }

    public IOException ioException() {
        return ioFailure;
    }

    public void close() {
        if (closed) {
            return;
        }
        Object from = readable != null ? readable : source;
        if (from instanceof Closeable) {
            try {
                ((Closeable) from).close();
            } catch (IOException e) {
                ioFailure = e;
            }
        }
        source = null;
        readable = null;
        exhausted = true;
        closed = true;
    }

    public String toString() {
        return "java.util.Scanner[delimiters=" + delimiter + "][position=" + cursor + "][match valid=" + haveMatch
            + "][need input=" + wantsMore + "][source closed=" + exhausted + "][skipped=" + delimiterSkipped
            + "][group separator=" + groupRegex + "][decimal separator=" + decimalRegex
            + "][positive prefix=" + plusPrefixRegex + "][negative prefix=" + minusPrefixRegex + "][positive suffix="
            + plusSuffixRegex + "][negative suffix=" + minusSuffixRegex + "][NaN string=" + nanRegex
            + "][infinity string=" + infinityRegex + "]";
    }

    // Numbers and booleans.

    private void checkRadix(int r) {
        if (r < Character.MIN_RADIX || r > Character.MAX_RADIX) {
            throw new IllegalArgumentException("radix:" + r);
        }
    }

    /**
     * Integer :: ( [-+]? Numeral ) | PositivePrefix Numeral PositiveSuffix
     *          | NegativePrefix Numeral NegativeSuffix
     * Numeral :: Digit+ | Non0Digit Digit? Digit? ( GroupSeparator Digit Digit Digit )+
     */
    private Pattern integerPattern(int r) {
        integerRadix = r;
        Pattern integerPattern = integerPatterns[r];
        if (integerPattern == null) {
            String digits = RADIX_DIGITS.substring(0, r);
            String other = "[\\p{javaDigit}&&[^\\x00-\\x7f]]";
            String digit = "(?:(?i:[" + digits + "])|" + other + ")";
            String nonZero = "(?:(?i:[" + digits.substring(1) + "])|" + other + ")";
            String numeral = "(?:" + digit + "++|" + nonZero + digit + "?" + digit + "?(?:" + groupRegex + digit
                + digit + digit + ")+)";
            integerPattern = Pattern.compile("[-+]?" + numeral + "|" + plusPrefixRegex + numeral + plusSuffixRegex + "|"
                + minusPrefixRegex + numeral + minusSuffixRegex);
            integerPatterns[r] = integerPattern;
        }
        return integerPattern;
    }

    /**
     * Float :: Decimal | HexFloat | SignedNonNumber, with
     * Decimal :: ( [-+]? DecimalNumeral Exponent? ) | the prefixed and suffixed forms
     * DecimalNumeral :: Numeral | Numeral DecimalSeparator Digit* | DecimalSeparator Digit+
     */
    private Pattern floatPattern() {
        if (floatPattern == null) {
            String digit = "(?:[0-9]|\\p{javaDigit})";
            String numeral = "(?:" + digit + "++|[\\p{javaDigit}&&[^0]]" + digit + "?" + digit + "?(?:" + groupRegex
                + digit + digit + digit + ")+)";
            String decimalNumeral = "(?:" + numeral + "|" + numeral + decimalRegex + digit + "*+|" + decimalRegex
                + digit + "++)";
            String exponent = "(?:[eE][+-]?" + digit + "+)?";
            String decimal = "[-+]?" + decimalNumeral + exponent + "|" + plusPrefixRegex + decimalNumeral + plusSuffixRegex
                + exponent + "|" + minusPrefixRegex + decimalNumeral + minusSuffixRegex + exponent;
            String hexFloat = "[-+]?0[xX][0-9a-fA-F]*\\.[0-9a-fA-F]+(?:[pP][-+]?[0-9]+)?";
            String nonNumber = "(?:NaN|" + nanRegex + "|Infinity|" + infinityRegex + ")";
            String signedNonNumber = "[-+]?" + nonNumber + "|" + plusPrefixRegex + nonNumber + plusSuffixRegex + "|"
                + minusPrefixRegex + nonNumber + minusSuffixRegex;
            floatPattern = Pattern.compile(decimal + "|" + hexFloat + "|" + signedNonNumber);
            decimalPattern = Pattern.compile(decimal);
        }
        return floatPattern;
    }

    /** The Decimal part of the Float syntax: what nextBigDecimal reads. */
    private Pattern decimalPattern() {
        floatPattern();
        return decimalPattern;
    }

    /**
     * An integer token in plain form for the parse methods: no group separators or
     * prefixes, a '-' for negative numbers, ASCII digits.
     */
    private String plainInteger(String token) {
        StringBuilder b = new StringBuilder(token.length());
        int start = 0;
        int end = token.length();
        boolean negative = false;
        if (token.startsWith("-")) {
            negative = true;
            start = 1;
        } else if (token.startsWith("+")) {
            start = 1;
        }
        for (int i = start; i < end; i++) {
            char c = token.charAt(i);
            if (c == groupChar) {
                continue;
            }
            b.append(c < 128 ? c : Character.forDigit(Character.digit(c, 10), 10));
        }
        return negative ? "-" + b : b.toString();
    }

    /** A float token in the form Double.parseDouble reads. */
    private String plainFloat(String token) {
        StringBuilder b = new StringBuilder(token.length());
        for (int i = 0; i < token.length(); i++) {
            char c = token.charAt(i);
            if (c == groupChar) {
                continue;
            }
            if (c == decimalChar) {
                b.append('.');
            } else if (c >= 128 && Character.isDigit(c)) {
                b.append(Character.forDigit(Character.digit(c, 10), 10));
            } else {
                b.append(c);
            }
        }
        String plain = b.toString();
        boolean negative = plain.startsWith("-");
        String body = negative || plain.startsWith("+") ? plain.substring(1) : plain;
        if (body.equals("\u221e")) {
            return negative ? "-Infinity" : "Infinity";
        }
        return negative ? plain : body;
    }

    /** The value of an integer token, checked against [min, max]. */
    private long integerValue(String token, int r, long min, long max) {
        long value = Long.parseLong(plainInteger(token), r);
        if (value < min || value > max) {
            throw new NumberFormatException("Value out of range. Value:\"" + token + "\" Radix:" + r);
        }
        return value;
    }

    private boolean hasNextInteger(int r, long min, long max) {
        checkRadix(r);
        boolean result = hasNext(integerPattern(r));
        if (result) {
            try {
                peekedValue = new IntegerToken(integerValue(peekedToken, r, min, max), r);
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    private long nextInteger(int r, long min, long max) {
        checkRadix(r);
        if (peekedValue instanceof IntegerToken && ((IntegerToken) peekedValue).radix == r) {
            long value = ((IntegerToken) peekedValue).value;
            if (value >= min && value <= max) {
                checkOpen();
                takePeek();
                return value;
            }
        }
        forgetPeek();
        String token = next(integerPattern(r));
        try {
            return integerValue(token, r, min, max);
        } catch (NumberFormatException e) {
            cursor = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    /** A parsed integer token, kept by hasNextXxx for the nextXxx that follows. */
    private static final class IntegerToken {
        final long value;
        final int radix;

        IntegerToken(long value, int radix) {
            this.value = value;
            this.radix = radix;
        }
    }

    public boolean hasNextByte() {
        return hasNextByte(radix);
    }

    public boolean hasNextByte(int r) {
        return hasNextInteger(r, Byte.MIN_VALUE, Byte.MAX_VALUE);
    }

    public byte nextByte() {
        return nextByte(radix);
    }

    public byte nextByte(int r) {
        return (byte) nextInteger(r, Byte.MIN_VALUE, Byte.MAX_VALUE);
    }

    public boolean hasNextShort() {
        return hasNextShort(radix);
    }

    public boolean hasNextShort(int r) {
        return hasNextInteger(r, Short.MIN_VALUE, Short.MAX_VALUE);
    }

    public short nextShort() {
        return nextShort(radix);
    }

    public short nextShort(int r) {
        return (short) nextInteger(r, Short.MIN_VALUE, Short.MAX_VALUE);
    }

    public boolean hasNextInt() {
        return hasNextInt(radix);
    }

    public boolean hasNextInt(int r) {
        return hasNextInteger(r, Integer.MIN_VALUE, Integer.MAX_VALUE);
    }

    public int nextInt() {
        return nextInt(radix);
    }

    public int nextInt(int r) {
        return (int) nextInteger(r, Integer.MIN_VALUE, Integer.MAX_VALUE);
    }

    public boolean hasNextLong() {
        return hasNextLong(radix);
    }

    public boolean hasNextLong(int r) {
        return hasNextInteger(r, Long.MIN_VALUE, Long.MAX_VALUE);
    }

    public long nextLong() {
        return nextLong(radix);
    }

    public long nextLong(int r) {
        return nextInteger(r, Long.MIN_VALUE, Long.MAX_VALUE);
    }

    public boolean hasNextBigInteger() {
        return hasNextBigInteger(radix);
    }

    public boolean hasNextBigInteger(int r) {
        checkRadix(r);
        boolean result = hasNext(integerPattern(r));
        if (result) {
            peekedValue = bigInteger(peekedToken, r);
        }
        return result;
    }

    public BigInteger nextBigInteger() {
        return nextBigInteger(radix);
    }

    public BigInteger nextBigInteger(int r) {
        checkRadix(r);
        if (peekedValue instanceof BigInteger && integerRadix == r) {
            BigInteger value = (BigInteger) peekedValue;
            checkOpen();
            takePeek();
            return value;
        }
        forgetPeek();
        return bigInteger(next(integerPattern(r)), r);
    }

    /** An integer token of any size as a BigInteger, its magnitude built digit by digit. */
    private BigInteger bigInteger(String token, int r) {
        String plain = plainInteger(token);
        boolean negative = plain.startsWith("-");
        byte[] magnitude = new byte[plain.length() + 1];
        for (int i = negative ? 1 : 0; i < plain.length(); i++) {
            int carry = Character.digit(plain.charAt(i), r);
            for (int j = magnitude.length - 1; j >= 0; j--) {
                int v = (magnitude[j] & 0xff) * r + carry;
                magnitude[j] = (byte) v;
                carry = v >>> 8;
            }
        }
        return new BigInteger(negative ? -1 : 1, magnitude);
    }

    public boolean hasNextFloat() {
        boolean result = hasNext(floatPattern());
        if (result) {
            try {
                peekedValue = Float.valueOf(Float.parseFloat(plainFloat(peekedToken)));
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    public float nextFloat() {
        if (peekedValue instanceof Float) {
            float value = ((Float) peekedValue).floatValue();
            checkOpen();
            takePeek();
            return value;
        }
        forgetPeek();
        String token = next(floatPattern());
        try {
            return Float.parseFloat(plainFloat(token));
        } catch (NumberFormatException e) {
            cursor = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    public boolean hasNextDouble() {
        boolean result = hasNext(floatPattern());
        if (result) {
            try {
                peekedValue = Double.valueOf(Double.parseDouble(plainFloat(peekedToken)));
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    public double nextDouble() {
        if (peekedValue instanceof Double) {
            double value = ((Double) peekedValue).doubleValue();
            checkOpen();
            takePeek();
            return value;
        }
        forgetPeek();
        String token = next(floatPattern());
        try {
            return Double.parseDouble(plainFloat(token));
        } catch (NumberFormatException e) {
            cursor = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    public boolean hasNextBigDecimal() {
        boolean result = hasNext(decimalPattern());
        if (result) {
            try {
                peekedValue = new BigDecimal(plainFloat(peekedToken));
            } catch (NumberFormatException e) {
                // An exponent beyond the int range.
                result = false;
            }
        }
        return result;
    }

    public BigDecimal nextBigDecimal() {
        if (peekedValue instanceof BigDecimal) {
            BigDecimal value = (BigDecimal) peekedValue;
            checkOpen();
            takePeek();
            return value;
        }
        forgetPeek();
        String token = next(decimalPattern());
        try {
            return new BigDecimal(plainFloat(token));
        } catch (NumberFormatException e) {
            cursor = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    public boolean hasNextBoolean() {
        return hasNext(TRUE_OR_FALSE);
    }

    public boolean nextBoolean() {
        forgetPeek();
        return Boolean.parseBoolean(next(TRUE_OR_FALSE));
    }
}
