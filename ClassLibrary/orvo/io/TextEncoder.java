package orvo.io;

/**
 * Chars to bytes for the built-in charsets, on array regions. A call converts until the
 * input is used up, the output is full or an error stops it, and leaves a high surrogate
 * at the end of the input unread until its partner comes. An error is reported with its
 * length in chars and never replaced here: a surrogate without its partner is malformed,
 * and a character the charset cannot hold (both halves, for a pair) is unmappable.
 * UTF-16 writes its big-endian byte-order mark before the first character of a text.
 */
public final class TextEncoder {
    private final int kind;
    private boolean markPending;
    // Where the last call stopped, and the length of the error it reported.
    private int inPosition;
    private int outPosition;
    private int errorLength;

    public TextEncoder(int kind) {
        if (kind < TextCoding.UTF8 || kind > TextCoding.UTF16LE) {
            throw new IllegalArgumentException("charset kind " + kind);
        }
        this.kind = kind;
        reset();
    }

    /** Starts a new text: UTF-16 owes its mark again. */
    public void reset() {
        markPending = kind == TextCoding.UTF16;
    }

    public int inPosition() {
        return inPosition;
    }

    public int outPosition() {
        return outPosition;
    }

    public int errorLength() {
        return errorLength;
    }

    /** The bytes that stand for what the charset cannot hold: '?', or U+FFFD in UTF-16. */
    public byte[] replacement() {
        switch (kind) {
            case TextCoding.UTF16:
            case TextCoding.UTF16BE:
                return new byte[] {(byte) 0xff, (byte) 0xfd};
            case TextCoding.UTF16LE:
                return new byte[] {(byte) 0xfd, (byte) 0xff};
            default:
                return new byte[] {(byte) '?'};
        }
    }

    /**
     * Encodes in[inStart, inEnd) into out[outStart, outEnd); the TextCoding result. The
     * positions reached and the error's length are read afterwards.
     */
    public int encode(char[] in, int inStart, int inEnd, byte[] out, int outStart, int outEnd) {
        if (inStart < 0 || inStart > inEnd || inEnd > in.length || outStart < 0 || outStart > outEnd
                || outEnd > out.length) {
            throw new ArrayIndexOutOfBoundsException();
        }
        switch (kind) {
            case TextCoding.UTF8:
                return encodeUTF8(in, inStart, inEnd, out, outStart, outEnd);
            case TextCoding.LATIN1:
                return encodeNarrow(in, inStart, inEnd, out, outStart, outEnd, 0x100);
            case TextCoding.ASCII:
                return encodeNarrow(in, inStart, inEnd, out, outStart, outEnd, 0x80);
            default:
                return encodeUTF16(in, inStart, inEnd, out, outStart, outEnd);
        }
    }

    private int stop(int ip, int op, int result, int length) {
        inPosition = ip;
        outPosition = op;
        errorLength = length;
        return result;
    }

    // A surrogate at ip that does not start a complete pair: UNDERFLOW for a high one at
    // the end of the input, else MALFORMED; -1 when a pair starts there.
    private int surrogateError(char[] in, int ip, int il, int op) {
        char c = in[ip];
        if (c <= 0xdbff) {
            if (ip + 1 >= il) {
                return stop(ip, op, TextCoding.UNDERFLOW, 0);
            }
            char low = in[ip + 1];
            if (low >= 0xdc00 && low <= 0xdfff) {
                return -1;
            }
        }
        return stop(ip, op, TextCoding.MALFORMED, 1);
    }

    private int encodeNarrow(char[] in, int ip, int il, byte[] out, int op, int ol, int limit) {
        while (ip < il) {
            char c = in[ip];
            if (c < limit) {
                if (op >= ol) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = (byte) c;
                ip++;
                continue;
            }
            if (c >= 0xd800 && c <= 0xdfff) {
                int error = surrogateError(in, ip, il, op);
                if (error >= 0) {
                    return error;
                }
                return stop(ip, op, TextCoding.UNMAPPABLE, 2);
            }
            return stop(ip, op, TextCoding.UNMAPPABLE, 1);
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }

    private int encodeUTF8(char[] in, int ip, int il, byte[] out, int op, int ol) {
        while (ip < il) {
            char c = in[ip];
            if (c < 0x80) {
                if (op >= ol) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = (byte) c;
                ip++;
            } else if (c < 0x800) {
                if (ol - op < 2) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = (byte) (0xc0 | c >> 6);
                out[op++] = (byte) (0x80 | (c & 0x3f));
                ip++;
            } else if (c >= 0xd800 && c <= 0xdfff) {
                int error = surrogateError(in, ip, il, op);
                if (error >= 0) {
                    return error;
                }
                if (ol - op < 4) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                int v = 0x10000 + ((c - 0xd800) << 10) + (in[ip + 1] - 0xdc00);
                out[op++] = (byte) (0xf0 | v >> 18);
                out[op++] = (byte) (0x80 | (v >> 12 & 0x3f));
                out[op++] = (byte) (0x80 | (v >> 6 & 0x3f));
                out[op++] = (byte) (0x80 | (v & 0x3f));
                ip += 2;
            } else {
                if (ol - op < 3) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = (byte) (0xe0 | c >> 12);
                out[op++] = (byte) (0x80 | (c >> 6 & 0x3f));
                out[op++] = (byte) (0x80 | (c & 0x3f));
                ip++;
            }
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }

    private int putUnit(char c, byte[] out, int op) {
        if (kind == TextCoding.UTF16LE) {
            out[op] = (byte) c;
            out[op + 1] = (byte) (c >> 8);
        } else {
            out[op] = (byte) (c >> 8);
            out[op + 1] = (byte) c;
        }
        return op + 2;
    }

    private int encodeUTF16(char[] in, int ip, int il, byte[] out, int op, int ol) {
        if (markPending && ip < il) {
            if (ol - op < 2) {
                return stop(ip, op, TextCoding.OVERFLOW, 0);
            }
            op = putUnit('\ufeff', out, op);
            markPending = false;
        }
        while (ip < il) {
            char c = in[ip];
            if (c < 0xd800 || c > 0xdfff) {
                if (ol - op < 2) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                op = putUnit(c, out, op);
                ip++;
                continue;
            }
            int error = surrogateError(in, ip, il, op);
            if (error >= 0) {
                return error;
            }
            if (ol - op < 4) {
                return stop(ip, op, TextCoding.OVERFLOW, 0);
            }
            op = putUnit(in[ip + 1], out, putUnit(c, out, op));
            ip += 2;
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }
}
