package java.nio.charset;

import java.nio.BufferOverflowException;
import java.nio.BufferUnderflowException;

/**
 * How a coding step ended: the input was used up (underflow), the output was full
 * (overflow), or the input held a malformed or unmappable stretch of a given length.
 */
public class CoderResult {
    private static final int KIND_UNDERFLOW = 0;
    private static final int KIND_OVERFLOW = 1;
    private static final int KIND_MALFORMED = 2;
    private static final int KIND_UNMAPPABLE = 3;
    private static final String[] NAMES = {"UNDERFLOW", "OVERFLOW", "MALFORMED", "UNMAPPABLE"};

    public static final CoderResult UNDERFLOW = new CoderResult(KIND_UNDERFLOW, 0);
    public static final CoderResult OVERFLOW = new CoderResult(KIND_OVERFLOW, 0);

    // Errors of the lengths coders report all the time are made once.
    private static final CoderResult[] MALFORMED = new CoderResult[8];
    private static final CoderResult[] UNMAPPABLE = new CoderResult[8];

    private final int kind;
    private final int length;

    private CoderResult(int kind, int length) {
        this.kind = kind;
        this.length = length;
    }

    public boolean isUnderflow() {
        return kind == KIND_UNDERFLOW;
    }

    public boolean isOverflow() {
        return kind == KIND_OVERFLOW;
    }

    public boolean isError() {
        return kind >= KIND_MALFORMED;
    }

    public boolean isMalformed() {
        return kind == KIND_MALFORMED;
    }

    public boolean isUnmappable() {
        return kind == KIND_UNMAPPABLE;
    }

    /** The length of the erroneous input; only errors have one. */
    public int length() {
        if (!isError()) {
            throw new UnsupportedOperationException();
        }
        return length;
    }

    public static CoderResult malformedForLength(int length) {
        return error(MALFORMED, KIND_MALFORMED, length);
    }

    public static CoderResult unmappableForLength(int length) {
        return error(UNMAPPABLE, KIND_UNMAPPABLE, length);
    }

    private static CoderResult error(CoderResult[] cache, int kind, int length) {
        if (length <= 0) {
            throw new IllegalArgumentException("Non-positive length");
        }
        if (length >= cache.length) {
            return new CoderResult(kind, length);
        }
        synchronized (cache) {
            CoderResult result = cache[length];
            if (result == null) {
                result = new CoderResult(kind, length);
                cache[length] = result;
            }
            return result;
        }
    }

    /** Throws the exception that stands for this result. */
    public void throwException() throws CharacterCodingException {
        switch (kind) {
            case KIND_UNDERFLOW:
                throw new BufferUnderflowException();
            case KIND_OVERFLOW:
                throw new BufferOverflowException();
            case KIND_MALFORMED:
                throw new MalformedInputException(length);
            default:
                throw new UnmappableCharacterException(length);
        }
    }

    public String toString() {
        return isError() ? NAMES[kind] + "[" + length + "]" : NAMES[kind];
    }
}
