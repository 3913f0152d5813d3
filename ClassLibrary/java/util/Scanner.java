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
    private static final int BUFFER_SIZE = 1024;
    private static final Pattern WHITESPACE = Pattern.compile("\\p{javaWhitespace}+");
    private static final Pattern ANY = Pattern.compile("(?s).*");
    private static final Pattern LINE_SEPARATOR = Pattern.compile("\r\n|[\n\r\u2028\u2029\u0085]");
    private static final Pattern LINE = Pattern.compile(".*(\r\n|[\n\r\u2028\u2029\u0085])|.+$");
    private static final Pattern BOOLEAN = Pattern.compile("true|false", Pattern.CASE_INSENSITIVE);
    private static final String DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";

    private char[] buf = new char[BUFFER_SIZE];
    private int limit;
    private int position;
    private int savedPosition = -1;
    private Reader source;
    private Readable readable;      // a source that is not a Reader
    private boolean sourceClosed;
    private boolean needInput;
    private boolean skipped;
    private boolean closed;
    private boolean matchValid;
    private IOException lastException;
    private final Matcher matcher;

    private Pattern delimiter = WHITESPACE;
    private Locale locale;
    private int radix = 10;

    // What a hasNext found, kept for the next() that follows it.
    private Pattern hasNextPattern;
    private String hasNextResult;
    private int hasNextPosition;
    private Object typeCache;

    // The locale's number symbols, as regular expressions.
    private String groupSeparator;
    private String decimalSeparator;
    private String nanString;
    private String infinityString;
    private String positivePrefix;
    private String negativePrefix;
    private String positiveSuffix;
    private String negativeSuffix;
    private char groupChar;
    private char decimalChar;
    private Pattern[] integerPatterns = new Pattern[Character.MAX_RADIX + 1];
    private int integerRadix;
    private Pattern floatPattern;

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

    public Scanner(File source) throws FileNotFoundException {
        this(new InputStreamReader(new FileInputStream(source)));
    }

    public Scanner(File source, String charsetName) throws FileNotFoundException {
        this(reader(new FileInputStream(source), charsetName));
    }

    public Scanner(String source) {
        this((Reader) null);
        buf = source.toCharArray();
        limit = buf.length;
        sourceClosed = true;
        bufferChanged();
    }

    private Scanner(Reader source) {
        this.source = source;
        matcher = WHITESPACE.matcher("");
        matcher.useTransparentBounds(true);
        matcher.useAnchoringBounds(false);
        useLocale(Locale.getDefault());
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
    private void bufferChanged() {
        matcher.reset(new String(buf, 0, limit));
    }

    /** Reads one more piece of the source into the buffer; at its end the source is closed. */
    private void readInput() {
        if (limit == buf.length) {
            makeSpace();
        }
        int n;
        try {
            if (readable != null) {
                n = readable.read(CharBuffer.wrap(buf, limit, buf.length - limit));
            } else {
                n = source.read(buf, limit, buf.length - limit);
            }
        } catch (IOException e) {
            lastException = e;
            n = -1;
        }
        if (n < 0) {
            sourceClosed = true;
        } else {
            limit += n;
            bufferChanged();
        }
        needInput = false;
    }

    /** Drops the consumed input (up to a saved position), or grows the buffer when there is none. */
    private void makeSpace() {
        clearCaches();
        int offset = savedPosition < 0 ? position : savedPosition;
        if (offset > 0) {
            System.arraycopy(buf, offset, buf, 0, limit - offset);
            limit -= offset;
            position -= offset;
            if (savedPosition >= 0) {
                savedPosition -= offset;
            }
        } else {
            char[] bigger = new char[buf.length * 2];
            System.arraycopy(buf, 0, bigger, 0, limit);
            buf = bigger;
        }
        bufferChanged();
    }

    private void ensureOpen() {
        if (closed) {
            throw new IllegalStateException("Scanner closed");
        }
    }

    private void saveState() {
        savedPosition = position;
    }

    private boolean revertState(boolean result) {
        position = savedPosition;
        savedPosition = -1;
        skipped = false;
        return result;
    }

    private void clearCaches() {
        hasNextPattern = null;
        typeCache = null;
    }

    private void cacheResult(String result) {
        hasNextResult = result;
        hasNextPosition = matcher.end();
        hasNextPattern = matcher.pattern();
    }

    private String useCachedResult() {
        position = hasNextPosition;
        hasNextPattern = null;
        typeCache = null;
        return hasNextResult;
    }

    private void throwFor() {
        skipped = false;
        if (sourceClosed && position == limit) {
            throw new NoSuchElementException();
        }
        throw new InputMismatchException();
    }

    // Finding tokens and matches in the buffer. Each returns null and sets needInput when
    // more input could change the answer.

    /**
     * The token at the position (after the delimiters) when it matches pattern (any text
     * when null); null when it does not, or when more input is needed to see its end.
     */
    private String completeToken(Pattern pattern) {
        matchValid = false;
        matcher.usePattern(delimiter);
        if (!skipped) {
            matcher.region(position, limit);
            if (matcher.lookingAt()) {
                if (matcher.hitEnd() && !sourceClosed) {
                    needInput = true;
                    return null;
                }
                skipped = true;
                position = matcher.end();
            }
        }
        if (position == limit) {
            needInput = !sourceClosed;
            return null;
        }
        matcher.region(position, limit);
        boolean foundDelimiter = matcher.find();
        if (foundDelimiter && matcher.end() == position) {
            foundDelimiter = matcher.find();
        }
        int tokenEnd;
        if (foundDelimiter) {
            if (matcher.requireEnd() && !sourceClosed) {
                needInput = true;
                return null;
            }
            tokenEnd = matcher.start();
        } else if (sourceClosed) {
            tokenEnd = limit;
        } else {
            needInput = true;
            return null;
        }
        matcher.usePattern(pattern == null ? ANY : pattern);
        matcher.region(position, tokenEnd);
        if (!matcher.matches()) {
            return null;
        }
        position = matcher.end();
        return matcher.group();
    }

    /** The next match of pattern within horizon characters (0: no bound), ignoring delimiters. */
    private String findInBuffer(Pattern pattern, int horizon) {
        matchValid = false;
        matcher.usePattern(pattern);
        int horizonLimit = -1;
        int searchLimit = limit;
        if (horizon > 0) {
            horizonLimit = position + horizon;
            if (horizonLimit < limit) {
                searchLimit = horizonLimit;
            }
        }
        matcher.region(position, searchLimit);
        if (matcher.find()) {
            if (matcher.hitEnd() && !sourceClosed) {
                // The match could grow, or go away, with more input.
                if (searchLimit != horizonLimit || matcher.requireEnd()) {
                    needInput = true;
                    return null;
                }
            }
            position = matcher.end();
            return matcher.group();
        }
        if (!sourceClosed && (horizon == 0 || searchLimit != horizonLimit)) {
            needInput = true;
        }
        return null;
    }

    /** A match of pattern right at the position. */
    private String matchInBuffer(Pattern pattern) {
        matchValid = false;
        matcher.usePattern(pattern);
        matcher.region(position, limit);
        if (matcher.lookingAt()) {
            if (matcher.hitEnd() && !sourceClosed) {
                needInput = true;
                return null;
            }
            position = matcher.end();
            return matcher.group();
        }
        needInput = !sourceClosed;
        return null;
    }

    // Tokens.

    public boolean hasNext() {
        ensureOpen();
        saveState();
        while (true) {
            matchValid = false;
            matcher.usePattern(delimiter);
            matcher.region(position, limit);
            if (matcher.lookingAt()) {
                position = matcher.end();
            }
            if (position != limit) {
                return revertState(true);
            }
            if (sourceClosed) {
                return revertState(false);
            }
            readInput();
        }
    }

    public String next() {
        ensureOpen();
        clearCaches();
        while (true) {
            String token = completeToken(null);
            if (token != null) {
                matchValid = true;
                skipped = false;
                return token;
            }
            if (needInput) {
                readInput();
            } else {
                throwFor();
            }
        }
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
        ensureOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        hasNextPattern = null;
        saveState();
        while (true) {
            String token = completeToken(pattern);
            if (token != null) {
                matchValid = true;
                cacheResult(token);
                return revertState(true);
            }
            if (needInput) {
                readInput();
            } else {
                return revertState(false);
            }
        }
    }

    public String next(Pattern pattern) {
        ensureOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        if (hasNextPattern == pattern) {
            return useCachedResult();
        }
        clearCaches();
        while (true) {
            String token = completeToken(pattern);
            if (token != null) {
                matchValid = true;
                skipped = false;
                return token;
            }
            if (needInput) {
                readInput();
            } else {
                throwFor();
            }
        }
    }

    // Lines, finds and skips.

    public boolean hasNextLine() {
        saveState();
        String result = findWithinHorizon(LINE, 0);
        if (result != null) {
            String separator = matcher.group(1);
            if (separator != null) {
                result = result.substring(0, result.length() - separator.length());
            }
            cacheResult(result);
        }
        revertState(false);
        return result != null;
    }

    public String nextLine() {
        if (hasNextPattern == LINE) {
            return useCachedResult();
        }
        clearCaches();
        String result = findWithinHorizon(LINE, 0);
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
        ensureOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        clearCaches();
        int end;
        saveState();
        while (true) {
            if (findInBuffer(LINE_SEPARATOR, 0) != null) {
                end = matcher.start();
                break;
            }
            if (needInput) {
                readInput();
            } else {
                end = limit;
                break;
            }
        }
        revertState(false);
        int horizon = end - position;
        if (horizon == 0) {
            return null;
        }
        return findWithinHorizon(pattern, horizon);
    }

    public String findWithinHorizon(String pattern, int horizon) {
        return findWithinHorizon(Pattern.compile(pattern), horizon);
    }

    public String findWithinHorizon(Pattern pattern, int horizon) {
        ensureOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        if (horizon < 0) {
            throw new IllegalArgumentException("horizon < 0");
        }
        clearCaches();
        while (true) {
            String token = findInBuffer(pattern, horizon);
            if (token != null) {
                matchValid = true;
                return token;
            }
            if (needInput) {
                readInput();
            } else {
                return null;
            }
        }
    }

    public Scanner skip(String pattern) {
        return skip(Pattern.compile(pattern));
    }

    /** Skips input that matches pattern right at the position, ignoring delimiters. */
    public Scanner skip(Pattern pattern) {
        ensureOpen();
        if (pattern == null) {
            throw new NullPointerException();
        }
        clearCaches();
        while (true) {
            if (matchInBuffer(pattern) != null) {
                matchValid = true;
                return this;
            }
            if (needInput) {
                readInput();
            } else {
                throw new NoSuchElementException();
            }
        }
    }

    public MatchResult match() {
        if (!matchValid) {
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
        groupSeparator = "\\" + groupChar;
        decimalSeparator = "\\" + decimalChar;
        nanString = "\\QNaN\\E";
        infinityString = "\\Q\u221e\\E";
        positivePrefix = "";
        negativePrefix = "\\Q-\\E";
        positiveSuffix = "";
        negativeSuffix = "";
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
        delimiter = WHITESPACE;
        useLocale(Locale.getDefault());
        useRadix(10);
        clearCaches();
        return this;
    }

    public IOException ioException() {
        return lastException;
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
                lastException = e;
            }
        }
        source = null;
        readable = null;
        sourceClosed = true;
        closed = true;
    }

    public String toString() {
        return "java.util.Scanner[delimiters=" + delimiter + "][position=" + position + "][match valid=" + matchValid
            + "][need input=" + needInput + "][source closed=" + sourceClosed + "][skipped=" + skipped
            + "][group separator=" + groupSeparator + "][decimal separator=" + decimalSeparator
            + "][positive prefix=" + positivePrefix + "][negative prefix=" + negativePrefix + "][positive suffix="
            + positiveSuffix + "][negative suffix=" + negativeSuffix + "][NaN string=" + nanString
            + "][infinity string=" + infinityString + "]";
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
            String digits = DIGITS.substring(0, r);
            String other = "[\\p{javaDigit}&&[^\\x00-\\x7f]]";
            String digit = "(?:(?i:[" + digits + "])|" + other + ")";
            String nonZero = "(?:(?i:[" + digits.substring(1) + "])|" + other + ")";
            String numeral = "(?:" + digit + "++|" + nonZero + digit + "?" + digit + "?(?:" + groupSeparator + digit
                + digit + digit + ")+)";
            integerPattern = Pattern.compile("[-+]?" + numeral + "|" + positivePrefix + numeral + positiveSuffix + "|"
                + negativePrefix + numeral + negativeSuffix);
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
            String numeral = "(?:" + digit + "++|[\\p{javaDigit}&&[^0]]" + digit + "?" + digit + "?(?:" + groupSeparator
                + digit + digit + digit + ")+)";
            String decimalNumeral = "(?:" + numeral + "|" + numeral + decimalSeparator + digit + "*+|" + decimalSeparator
                + digit + "++)";
            String exponent = "(?:[eE][+-]?" + digit + "+)?";
            String decimal = "[-+]?" + decimalNumeral + exponent + "|" + positivePrefix + decimalNumeral + positiveSuffix
                + exponent + "|" + negativePrefix + decimalNumeral + negativeSuffix + exponent;
            String hexFloat = "[-+]?0[xX][0-9a-fA-F]*\\.[0-9a-fA-F]+(?:[pP][-+]?[0-9]+)?";
            String nonNumber = "(?:NaN|" + nanString + "|Infinity|" + infinityString + ")";
            String signedNonNumber = "[-+]?" + nonNumber + "|" + positivePrefix + nonNumber + positiveSuffix + "|"
                + negativePrefix + nonNumber + negativeSuffix;
            floatPattern = Pattern.compile(decimal + "|" + hexFloat + "|" + signedNonNumber);
        }
        return floatPattern;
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
                typeCache = new IntegerToken(integerValue(hasNextResult, r, min, max), r);
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    private long nextInteger(int r, long min, long max) {
        checkRadix(r);
        if (typeCache instanceof IntegerToken && ((IntegerToken) typeCache).radix == r) {
            long value = ((IntegerToken) typeCache).value;
            if (value >= min && value <= max) {
                ensureOpen();
                useCachedResult();
                return value;
            }
        }
        clearCaches();
        String token = next(integerPattern(r));
        try {
            return integerValue(token, r, min, max);
        } catch (NumberFormatException e) {
            position = matcher.start();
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
            typeCache = bigInteger(hasNextResult, r);
        }
        return result;
    }

    public BigInteger nextBigInteger() {
        return nextBigInteger(radix);
    }

    public BigInteger nextBigInteger(int r) {
        checkRadix(r);
        if (typeCache instanceof BigInteger && integerRadix == r) {
            BigInteger value = (BigInteger) typeCache;
            ensureOpen();
            useCachedResult();
            return value;
        }
        clearCaches();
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
                typeCache = Float.valueOf(Float.parseFloat(plainFloat(hasNextResult)));
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    public float nextFloat() {
        if (typeCache instanceof Float) {
            float value = ((Float) typeCache).floatValue();
            ensureOpen();
            useCachedResult();
            return value;
        }
        clearCaches();
        String token = next(floatPattern());
        try {
            return Float.parseFloat(plainFloat(token));
        } catch (NumberFormatException e) {
            position = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    public boolean hasNextDouble() {
        boolean result = hasNext(floatPattern());
        if (result) {
            try {
                typeCache = Double.valueOf(Double.parseDouble(plainFloat(hasNextResult)));
            } catch (NumberFormatException e) {
                result = false;
            }
        }
        return result;
    }

    public double nextDouble() {
        if (typeCache instanceof Double) {
            double value = ((Double) typeCache).doubleValue();
            ensureOpen();
            useCachedResult();
            return value;
        }
        clearCaches();
        String token = next(floatPattern());
        try {
            return Double.parseDouble(plainFloat(token));
        } catch (NumberFormatException e) {
            position = matcher.start();
            throw new InputMismatchException(e.getMessage());
        }
    }

    public boolean hasNextBoolean() {
        return hasNext(BOOLEAN);
    }

    public boolean nextBoolean() {
        clearCaches();
        return Boolean.parseBoolean(next(BOOLEAN));
    }
}
