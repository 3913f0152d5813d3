package java.util;

/**
 * An object that prints itself for the %s conversion. formatTo receives the Formatter, the
 * FormattableFlags given, and the width and precision (-1 when absent); it does its own
 * justification.
 */
public interface Formattable {
    void formatTo(Formatter formatter, int flags, int width, int precision);
}
