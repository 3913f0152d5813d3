package java.nio.charset;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;

/**
 * Turns chars of a charset into bytes, a buffer at a time. One text is coded by reset,
 * any number of encode calls with endOfInput false, one or more with endOfInput true, and
 * flush; the calls in any other order throw IllegalStateException. Malformed and
 * unmappable input is skipped, replaced or reported as each action says (REPORT unless
 * set otherwise).
 */
public abstract class CharsetEncoder {
    // The steps of coding one text, in the order they may follow each other.
    private static final int RESET = 0;
    private static final int CODING = 1;
    private static final int END = 2;
    private static final int FLUSHED = 3;
    private static final String[] STATE_NAMES = {"RESET", "CODING", "CODING_END", "FLUSHED"};

    private final Charset charset;
    private final float averageBytesPerChar;
    private final float maxBytesPerChar;
    private byte[] replacement;
    private CodingErrorAction malformedInputAction = CodingErrorAction.REPORT;
    private CodingErrorAction unmappableCharacterAction = CodingErrorAction.REPORT;
    private int state = RESET;

    protected CharsetEncoder(Charset cs, float averageBytesPerChar, float maxBytesPerChar, byte[] replacement) {
        this(cs, averageBytesPerChar, maxBytesPerChar);
        replaceWith(replacement);
    }

    protected CharsetEncoder(Charset cs, float averageBytesPerChar, float maxBytesPerChar) {
        if (averageBytesPerChar <= 0.0f) {
            throw new IllegalArgumentException("Non-positive averageBytesPerChar");
        }
        if (maxBytesPerChar <= 0.0f) {
            throw new IllegalArgumentException("Non-positive maxBytesPerChar");
        }
        if (averageBytesPerChar > maxBytesPerChar) {
            throw new IllegalArgumentException("averageBytesPerChar exceeds maxBytesPerChar");
        }
        this.charset = cs;
        this.averageBytesPerChar = averageBytesPerChar;
        this.maxBytesPerChar = maxBytesPerChar;
        this.replacement = new byte[] {(byte) '?'};
    }

    // The charsets of the class library know their replacement is legal, and skip making
    // a decoder to prove it.
    CharsetEncoder(Charset cs, float averageBytesPerChar, float maxBytesPerChar, byte[] replacement,
                   boolean known) {
        this(cs, averageBytesPerChar, maxBytesPerChar);
        this.replacement = replacement;
    }

    public final Charset charset() {
        return charset;
    }

    public final byte[] replacement() {
        return (byte[]) replacement.clone();
    }

    /** Sets the bytes that stand for input that is replaced; they must decode cleanly. */
    public final CharsetEncoder replaceWith(byte[] newReplacement) {
        if (newReplacement == null) {
            throw new IllegalArgumentException("Null replacement");
        }
        if (newReplacement.length == 0) {
            throw new IllegalArgumentException("Empty replacement");
        }
        if (newReplacement.length > maxBytesPerChar) {
            throw new IllegalArgumentException("Replacement too long");
        }
        if (!isLegalReplacement(newReplacement)) {
            throw new IllegalArgumentException("Illegal replacement");
        }
        replacement = (byte[]) newReplacement.clone();
        implReplaceWith(replacement());
        return this;
    }

    protected void implReplaceWith(byte[] newReplacement) {
    }

    /** Whether the bytes decode without error in this charset. */
    public boolean isLegalReplacement(byte[] repl) {
        CharsetDecoder decoder = charset().newDecoder();
        decoder.onMalformedInput(CodingErrorAction.REPORT);
        decoder.onUnmappableCharacter(CodingErrorAction.REPORT);
        ByteBuffer in = ByteBuffer.wrap(repl);
        CharBuffer out = CharBuffer.allocate((int) (in.remaining() * decoder.maxCharsPerByte()) + 1);
        CoderResult result = decoder.decode(in, out, true);
        return !result.isError();
    }

    public CodingErrorAction malformedInputAction() {
        return malformedInputAction;
    }

    public final CharsetEncoder onMalformedInput(CodingErrorAction newAction) {
        if (newAction == null) {
            throw new IllegalArgumentException("Null action");
        }
        malformedInputAction = newAction;
        implOnMalformedInput(newAction);
        return this;
    }

    protected void implOnMalformedInput(CodingErrorAction newAction) {
    }

    public CodingErrorAction unmappableCharacterAction() {
        return unmappableCharacterAction;
    }

    public final CharsetEncoder onUnmappableCharacter(CodingErrorAction newAction) {
        if (newAction == null) {
            throw new IllegalArgumentException("Null action");
        }
        unmappableCharacterAction = newAction;
        implOnUnmappableCharacter(newAction);
        return this;
    }

    protected void implOnUnmappableCharacter(CodingErrorAction newAction) {
    }

    public final float averageBytesPerChar() {
        return averageBytesPerChar;
    }

    public final float maxBytesPerChar() {
        return maxBytesPerChar;
    }

    private void refuse(int newState) {
        throw new IllegalStateException("Current state = " + STATE_NAMES[state] + ", new state = "
                + STATE_NAMES[newState]);
    }

    /**
     * Encodes as much of in into out as fits; an error stops at its start under REPORT and
     * is skipped or replaced otherwise. With endOfInput, input left over that cannot
     * start a character is malformed.
     */
    public final CoderResult encode(CharBuffer in, ByteBuffer out, boolean endOfInput) {
        int newState = endOfInput ? END : CODING;
        if (state != RESET && state != CODING && !(endOfInput && state == END)) {
            refuse(newState);
        }
        state = newState;
        for (;;) {
            CoderResult result;
            try {
                result = encodeLoop(in, out);
            } catch (RuntimeException e) {
                throw new CoderMalfunctionError(e);
            }
            if (result.isOverflow()) {
                return result;
            }
            if (result.isUnderflow()) {
                if (!endOfInput || !in.hasRemaining()) {
                    return result;
                }
                result = CoderResult.malformedForLength(in.remaining());
            }
            CodingErrorAction action = result.isMalformed() ? malformedInputAction : unmappableCharacterAction;
            if (action == CodingErrorAction.REPORT) {
                return result;
            }
            if (action == CodingErrorAction.REPLACE) {
                if (out.remaining() < replacement.length) {
                    return CoderResult.OVERFLOW;
                }
                out.put(replacement);
            }
            in.position(in.position() + result.length());
        }
    }

    /** Writes what the coder still holds once the input has ended. */
    public final CoderResult flush(ByteBuffer out) {
        if (state == END) {
            CoderResult result = implFlush(out);
            if (result.isUnderflow()) {
                state = FLUSHED;
            }
            return result;
        }
        if (state != FLUSHED) {
            refuse(FLUSHED);
        }
        return CoderResult.UNDERFLOW;
    }

    protected CoderResult implFlush(ByteBuffer out) {
        return CoderResult.UNDERFLOW;
    }

    /** Forgets the text coded so far, for a new one. */
    public final CharsetEncoder reset() {
        implReset();
        state = RESET;
        return this;
    }

    protected void implReset() {
    }

    /** Encodes until the input ends, the output is full or an error is found. */
    protected abstract CoderResult encodeLoop(CharBuffer in, ByteBuffer out);

    /** The bytes of all that in holds, as one text; errors throw under REPORT. */
    public final ByteBuffer encode(CharBuffer in) throws CharacterCodingException {
        int size = (int) (in.remaining() * averageBytesPerChar());
        ByteBuffer out = ByteBuffer.allocate(size);
        if (size == 0 && in.remaining() == 0) {
            return out;
        }
        reset();
        for (;;) {
            CoderResult result = in.hasRemaining() ? encode(in, out, true) : CoderResult.UNDERFLOW;
            if (result.isUnderflow()) {
                result = flush(out);
            }
            if (result.isUnderflow()) {
                break;
            }
            if (result.isOverflow()) {
                size = 2 * size + 1;
                ByteBuffer larger = ByteBuffer.allocate(size);
                out.flip();
                larger.put(out);
                out = larger;
                continue;
            }
            result.throwException();
        }
        out.flip();
        return out;
    }

    public boolean canEncode(char c) {
        CharBuffer in = CharBuffer.allocate(1);
        in.put(c);
        in.flip();
        return canEncode(in);
    }

    public boolean canEncode(CharSequence cs) {
        return canEncode(CharBuffer.wrap(cs));
    }

    // Encodes the text under REPORT; an error means it cannot. Not allowed in the middle
    // of another text.
    private boolean canEncode(CharBuffer in) {
        if (state == FLUSHED) {
            reset();
        } else if (state != RESET) {
            refuse(CODING);
        }
        CodingErrorAction malformed = malformedInputAction;
        CodingErrorAction unmappable = unmappableCharacterAction;
        try {
            onMalformedInput(CodingErrorAction.REPORT);
            onUnmappableCharacter(CodingErrorAction.REPORT);
            encode(in);
            return true;
        } catch (CharacterCodingException e) {
            return false;
        } finally {
            onMalformedInput(malformed);
            onUnmappableCharacter(unmappable);
            reset();
        }
    }
}
