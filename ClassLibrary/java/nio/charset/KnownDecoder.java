package java.nio.charset;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;

import orvo.io.TextCoding;
import orvo.io.TextDecoder;

/**
 * The decoder of a charset of the class library: the converter the streams and strings
 * use, driven over the buffers' arrays, or over a copy for buffers without one.
 */
final class KnownDecoder extends CharsetDecoder {
    private static final int CHUNK = 1024;

    private final TextDecoder coder;
    private byte[] inCopy;
    private char[] outCopy;

    KnownDecoder(Charset charset, int kind, float averageCharsPerByte, float maxCharsPerByte) {
        super(charset, averageCharsPerByte, maxCharsPerByte);
        this.coder = new TextDecoder(kind);
    }

    protected void implReset() {
        coder.reset();
    }

    /** The CoderResult for a converter's result. */
    static CoderResult result(int result, int errorLength) {
        switch (result) {
            case TextCoding.UNDERFLOW:
                return CoderResult.UNDERFLOW;
            case TextCoding.OVERFLOW:
                return CoderResult.OVERFLOW;
            case TextCoding.MALFORMED:
                return CoderResult.malformedForLength(errorLength);
            default:
                return CoderResult.unmappableForLength(errorLength);
        }
    }

    protected CoderResult decodeLoop(ByteBuffer in, CharBuffer out) {
        if (in.hasArray() && out.hasArray()) {
            int inBase = in.arrayOffset();
            int outBase = out.arrayOffset();
            int result = coder.decode(in.array(), inBase + in.position(), inBase + in.limit(), out.array(),
                    outBase + out.position(), outBase + out.limit());
            in.position(coder.inPosition() - inBase);
            out.position(coder.outPosition() - outBase);
            return result(result, coder.errorLength());
        }
        return decodeCopies(in, out);
    }

    // A chunk at a time through arrays of our own: the chunk is long enough for any
    // sequence, so a result that only the chunk's bounds caused is never the last.
    private CoderResult decodeCopies(ByteBuffer in, CharBuffer out) {
        if (inCopy == null) {
            inCopy = new byte[CHUNK];
            outCopy = new char[CHUNK];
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
            int result = coder.decode(inCopy, 0, count, outCopy, 0, room);
            in.position(start + coder.inPosition());
            out.put(outCopy, 0, coder.outPosition());
            if (result == TextCoding.UNDERFLOW && !lastChunk) {
                continue;
            }
            if (result == TextCoding.OVERFLOW && !allRoom) {
                continue;
            }
            return result(result, coder.errorLength());
        }
    }
}
