package java.util;

import java.io.BufferedWriter;
import java.io.Closeable;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.Flushable;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.UnsupportedEncodingException;

/**
 * printf-style formatting to an Appendable destination (a StringBuilder unless one is
 * given; files and streams through a buffered writer).
 *
 * format parses the whole format string before it prints anything, so a faulty specifier
 * leaves the destination untouched; faults that depend on an argument's type show up while
 * printing, after the text before them has gone out. An IOException from the destination
 * ends the call and is kept for ioException. After close, every method but close and
 * ioException throws FormatterClosedException.
 */
public final class Formatter implements Closeable, Flushable {
    /** The two forms of a java.math.BigDecimal's text. */
    public static enum BigDecimalLayoutForm {
        DECIMAL_FLOAT,
        SCIENTIFIC
    }

    private final Appendable out;
    private final Locale locale;
    private IOException lastException;
    private boolean closed;

    public Formatter() {
        this(null, Locale.getDefault());
    }

    public Formatter(Appendable a) {
        this(a, Locale.getDefault());
    }

    public Formatter(Locale l) {
        this(null, l);
    }

    public Formatter(Appendable a, Locale l) {
        this.out = a != null ? a : new StringBuilder();
        this.locale = l;
    }

    public Formatter(String fileName) throws FileNotFoundException {
        this(open(new File(fileName)), Locale.getDefault());
    }

    public Formatter(String fileName, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(fileName, csn, Locale.getDefault());
    }

    public Formatter(String fileName, String csn, Locale l) throws FileNotFoundException, UnsupportedEncodingException {
        this(open(new File(fileName), charset(csn)), l);
    }

    public Formatter(File file) throws FileNotFoundException {
        this(open(file), Locale.getDefault());
    }

    public Formatter(File file, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(file, csn, Locale.getDefault());
    }

    public Formatter(File file, String csn, Locale l) throws FileNotFoundException, UnsupportedEncodingException {
        this(open(file, charset(csn)), l);
    }

    public Formatter(PrintStream ps) {
        this(printStream(ps), Locale.getDefault());
    }

    public Formatter(OutputStream os) {
        this(new BufferedWriter(new OutputStreamWriter(os)), Locale.getDefault());
    }

    public Formatter(OutputStream os, String csn) throws UnsupportedEncodingException {
        this(os, csn, Locale.getDefault());
    }

    public Formatter(OutputStream os, String csn, Locale l) throws UnsupportedEncodingException {
        this(new BufferedWriter(new OutputStreamWriter(os, csn)), l);
    }

    /** csn, once the writers are known to have that charset (checked before a file is made). */
    private static String charset(String csn) throws UnsupportedEncodingException {
        if (csn == null) {
            throw new NullPointerException("charsetName");
        }
        "".getBytes(csn);
        return csn;
    }

    private static Appendable open(File file) throws FileNotFoundException {
        return new BufferedWriter(new OutputStreamWriter(new FileOutputStream(file)));
    }

    private static Appendable open(File file, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        return new BufferedWriter(new OutputStreamWriter(new FileOutputStream(file), csn));
    }

    private static Appendable printStream(PrintStream ps) {
        if (ps == null) {
            throw new NullPointerException();
        }
        return ps;
    }

    private void ensureOpen() {
        if (closed) {
            throw new FormatterClosedException();
        }
    }

    public Locale locale() {
        ensureOpen();
        return locale;
    }

    public Appendable out() {
        ensureOpen();
        return out;
    }

    public String toString() {
        ensureOpen();
        return out.toString();
    }

    public void flush() {
        ensureOpen();
        if (out instanceof Flushable) {
            try {
                ((Flushable) out).flush();
            } catch (IOException e) {
                lastException = e;
            }
        }
    }

    public void close() {
        if (closed) {
            return;
        }
        closed = true;
        if (out instanceof Closeable) {
            try {
                ((Closeable) out).close();
            } catch (IOException e) {
                lastException = e;
            }
        }
    }

    public IOException ioException() {
        return lastException;
    }

    public Formatter format(String format, Object... args) {
        return format(locale, format, args);
    }

    public Formatter format(Locale l, String format, Object... args) {
        ensureOpen();
        FormatSpec[] specs = parse(format);
        int ordinary = 0;
        int last = -1;
        int text = 0;
        try {
            for (int k = 0; k < specs.length && specs[k] != null; k++) {
                FormatSpec spec = specs[k];
                if (spec.start > text) {
                    out.append(format, text, spec.start);
                }
                text = spec.end;
                if (spec.category == FormatSpec.PERCENT) {
                    justify(spec, "%");
                    continue;
                }
                if (spec.category == FormatSpec.LINE) {
                    String separator = System.getProperty("line.separator");
                    out.append(separator != null ? separator : "\n");
                    continue;
                }
                int i;
                if (spec.index == FormatSpec.RELATIVE) {
                    i = last;
                } else if (spec.index == FormatSpec.ORDINARY) {
                    i = ordinary++;
                } else {
                    i = spec.index - 1;
                }
                if (i < 0 || (args != null && i >= args.length)) {
                    throw new MissingFormatArgumentException(spec.toString());
                }
                last = i;
                print(spec, args == null ? null : args[i], l);
            }
            if (text < format.length()) {
                out.append(format, text, format.length());
            }
        } catch (IOException e) {
            lastException = e;
        }
        return this;
    }

    /** Every specifier of format in order; unused slots at the end are null. */
    private static FormatSpec[] parse(String format) {
        FormatSpec[] specs = new FormatSpec[4];
        int count = 0;
        int at = format.indexOf('%');
        while (at >= 0) {
            FormatSpec spec = FormatSpec.parse(format, at);
            if (count == specs.length) {
                FormatSpec[] larger = new FormatSpec[count * 2];
                System.arraycopy(specs, 0, larger, 0, count);
                specs = larger;
            }
            specs[count++] = spec;
            at = format.indexOf('%', spec.end);
        }
        return specs;
    }

    private void print(FormatSpec spec, Object arg, Locale l) throws IOException {
        String text;
        // %b of null is "false"; every other conversion, %tb among them, prints "null".
        if (arg == null && (spec.conversion != 'b' || spec.category != FormatSpec.GENERAL)) {
            if (spec.conversion == 's') {
                // Only a Formattable takes '#'.
                spec.refuse(FormatSpec.ALTERNATE);
            }
            text = "null";
        } else {
            switch (spec.category) {
            case FormatSpec.GENERAL:
                if (arg instanceof Formattable && spec.conversion == 's') {
                    formatTo(spec, (Formattable) arg);
                    return;
                }
                text = general(spec, arg);
                break;
            case FormatSpec.CHARACTER:
                text = character(spec, arg);
                break;
            case FormatSpec.INTEGRAL:
                text = FormatNumbers.integral(spec, arg);
                break;
            case FormatSpec.FLOAT:
                text = FormatFloats.floating(spec, arg);
                break;
            default:
                text = FormatDates.date(spec, arg, l);
                break;
            }
        }
        // The precision of the general conversions (and of "null") is a maximum length.
        boolean cut = arg == null || spec.category == FormatSpec.GENERAL;
        if (cut && spec.precision != -1 && spec.precision < text.length()) {
            text = text.substring(0, spec.precision);
        }
        if (spec.has(FormatSpec.UPPER)) {
            text = upperCase(text, l);
        }
        justify(spec, text);
    }

    /**
     * text in upper case by the rules of the locale's language: Turkish and Azerbaijani
     * give the small dotted i a capital dotted I; every other language the common mapping.
     */
    private static String upperCase(String text, Locale l) {
        String language = l != null ? l.getLanguage() : "";
        if (language.equals("tr") || language.equals("az")) {
            text = text.replace('i', '\u0130');
        }
        return text.toUpperCase();
    }

    /**
     * The flag bits of FormatSpec for '-', upper case and '#' are those of FormattableFlags.
     * A relative index ('<') reaches formatTo as the bit 256, as Java programs see it.
     */
    private void formatTo(FormatSpec spec, Formattable arg) {
        int flags = spec.flags & (FormatSpec.LEFT | FormatSpec.UPPER | FormatSpec.ALTERNATE | FormatSpec.PREVIOUS);
        arg.formatTo(this, flags, spec.width, spec.precision);
    }

    private static String general(FormatSpec spec, Object arg) {
        if (spec.conversion == 'b') {
            return arg instanceof Boolean ? arg.toString() : String.valueOf(arg != null);
        }
        if (spec.conversion == 'h') {
            return Integer.toHexString(arg.hashCode());
        }
        spec.refuse(FormatSpec.ALTERNATE);
        // A toString that returns null prints as a null argument does.
        String text = arg.toString();
        return text != null ? text : "null";
    }

    private static String character(FormatSpec spec, Object arg) {
        if (arg instanceof Character) {
            return String.valueOf(((Character) arg).charValue());
        }
        int codePoint;
        if (arg instanceof Integer) {
            codePoint = ((Integer) arg).intValue();
        } else if (arg instanceof Byte) {
            codePoint = ((Byte) arg).byteValue();
        } else if (arg instanceof Short) {
            codePoint = ((Short) arg).shortValue();
        } else {
            throw new IllegalFormatConversionException(spec.conversion, arg.getClass());
        }
        if (!Character.isValidCodePoint(codePoint)) {
            throw new IllegalFormatCodePointException(codePoint);
        }
        return new String(Character.toChars(codePoint));
    }

    /** text padded with spaces to the width, on the right with the '-' flag. */
    private void justify(FormatSpec spec, String text) throws IOException {
        int pad = spec.width - text.length();
        if (pad <= 0) {
            out.append(text);
            return;
        }
        StringBuilder padded = new StringBuilder(spec.width);
        if (spec.has(FormatSpec.LEFT)) {
            padded.append(text);
        }
        for (int i = 0; i < pad; i++) {
            padded.append(' ');
        }
        if (!spec.has(FormatSpec.LEFT)) {
            padded.append(text);
        }
        out.append(padded);
    }
}
