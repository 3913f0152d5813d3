package java.nio.charset;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;

import orvo.io.TextCoding;
import orvo.io.TextEncoder;

/**
 * The encoder of a charset of the class library: the converter the streams and strings
 * use, driven over the buffers' arrays, or over a copy for buffers without one.
 */
final class KnownEncoder extends CharsetEncoder {
    private static final int CHUNK = 1024;

    private final int kind;
    private final TextEncoder coder;
    private char[] inCopy;
    private byte[] outCopy;

    KnownEncoder(Charset charset, int kind, float averageBytesPerChar, float maxBytesPerChar) {
        this(charset, kind, new TextEncoder(kind), averageBytesPerChar, maxBytesPerChar);
    }

    private KnownEncoder(Charset charset, int kind, TextEncoder coder, float averageBytesPerChar,
                         float maxBytesPerChar) {
        super(charset, averageBytesPerChar, maxBytesPerChar, coder.replacement(), true);
        this.kind = kind;
        this.coder = coder;
    }

    /**
     * Whether the charset holds the char by itself; a surrogate never does. A question
     * about one char needs no coding, so it may be asked in the middle of a text.
     */
    public boolean canEncode(char c) {
        if (c >= 0xd800 && c <= 0xdfff) {
            return false;
        }
        switch (kind) {
            case TextCoding.LATIN1:
                return c < 0x100;
            case TextCoding.ASCII:
                return c < 0x80;
            default:
                return true;
        }
    }

    protected void implReset() {
        coder.reset();
    }

    protected CoderResult encodeLoop(CharBuffer in, ByteBuffer out) {
        if (in.hasArray() && out.hasArray()) {
            int inBase = in.arrayOffset();
            int outBase = out.arrayOffset();
            int result = coder.encode(in.array(), inBase + in.position(), inBase + in.limit(), out.array(),
                    outBase + out.position(), outBase + out.limit());
            in.position(coder.inPosition() - inBase);
            out.position(coder.outPosition() - outBase);
            return KnownDecoder.result(result, coder.errorLength());
        }
        return encodeCopies(in, out);
    }

    // A chunk at a time through arrays of our own: the chunk is long enough for any
    // sequence, so a result that only the chunk's bounds caused is never the last.
    private CoderResult encodeCopies(CharBuffer in, ByteBuffer out) {
        if (inCopy == null) {
            inCopy = new char[CHUNK];
            outCopy = new byte[CHUNK];
        }
        for (;;) {
            int start = in.position();
            int count = Math.min(in.remaining(), CHUNK);
            boolean lastChunk = count == in.remaining();
            int room = Math.min(out.remaining(), CHUNK);
            boolean allRoom = room == out.remaining();
            for (int i = 0; i < count; i++) {
                inCopy[i] = in.get(start + i);
            }
            int result = coder.encode(inCopy, 0, count, outCopy, 0, room);
            in.position(start + coder.inPosition());
            out.put(outCopy, 0, coder.outPosition());
            if (result == TextCoding.UNDERFLOW && !lastChunk) {
                continue;
            }
            if (result == TextCoding.OVERFLOW && !allRoom) {
                continue;
            }
            return KnownDecoder.result(result, coder.errorLength());
        }
    }
}
