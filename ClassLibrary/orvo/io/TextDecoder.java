package orvo.io;

/**
 * Bytes to chars for the built-in charsets, on array regions. A call converts until the
 * input is used up, the output is full or an error stops it, and leaves an unfinished
 * sequence at the end of the input unread, so that the caller can supply more bytes or
 * call the rest malformed. An error is reported with its length in bytes and never
 * replaced here: replacing, skipping or refusing it is the caller's choice.
 *
 * Malformed UTF-8 is measured the common way: the bytes up to the first one that cannot
 * continue the sequence (an encoded surrogate is malformed as a whole). Where the input
 * ends or the output is full before a sequence is complete, what is already known to be
 * malformed is reported first.
 */
public final class TextDecoder {
    private final int kind;
    // UTF-16: the byte order, and whether a byte-order mark may still come.
    private boolean littleEndian;
    private boolean markChecked;
    // Where the last call stopped, and the length of the error it reported.
    private int inPosition;
    private int outPosition;
    private int errorLength;

    public TextDecoder(int kind) {
        if (kind < TextCoding.UTF8 || kind > TextCoding.UTF16LE) {
            throw new IllegalArgumentException("charset kind " + kind);
        }
        this.kind = kind;
        reset();
    }

    /** Forgets the byte order a mark chose, for a new text. */
    public void reset() {
        littleEndian = kind == TextCoding.UTF16LE;
        markChecked = kind != TextCoding.UTF16;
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

    /**
     * Decodes in[inStart, inEnd) into out[outStart, outEnd); the TextCoding result. The
     * positions reached and the error's length are read afterwards.
     */
    public int decode(byte[] in, int inStart, int inEnd, char[] out, int outStart, int outEnd) {
        if (inStart < 0 || inStart > inEnd || inEnd > in.length || outStart < 0 || outStart > outEnd
                || outEnd > out.length) {
            throw new ArrayIndexOutOfBoundsException();
        }
        switch (kind) {
            case TextCoding.UTF8:
                return decodeUTF8(in, inStart, inEnd, out, outStart, outEnd);
            case TextCoding.LATIN1:
                return decodeLatin1(in, inStart, inEnd, out, outStart, outEnd);
            case TextCoding.ASCII:
                return decodeASCII(in, inStart, inEnd, out, outStart, outEnd);
            default:
                return decodeUTF16(in, inStart, inEnd, out, outStart, outEnd);
        }
    }

    private int stop(int ip, int op, int result, int length) {
        inPosition = ip;
        outPosition = op;
        errorLength = length;
        return result;
    }

    private int decodeLatin1(byte[] in, int ip, int il, char[] out, int op, int ol) {
        int n = Math.min(il - ip, ol - op);
        for (int i = 0; i < n; i++) {
            out[op + i] = (char) (in[ip + i] & 0xff);
        }
        return stop(ip + n, op + n, ip + n < il ? TextCoding.OVERFLOW : TextCoding.UNDERFLOW, 0);
    }

    private int decodeASCII(byte[] in, int ip, int il, char[] out, int op, int ol) {
        while (ip < il) {
            // Room is asked for before the byte is judged.
            if (op >= ol) {
                return stop(ip, op, TextCoding.OVERFLOW, 0);
            }
            byte b = in[ip];
            if (b < 0) {
                return stop(ip, op, TextCoding.MALFORMED, 1);
            }
            out[op++] = (char) b;
            ip++;
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }

    private int decodeUTF8(byte[] in, int ip, int il, char[] out, int op, int ol) {
        while (ip < il) {
            int b1 = in[ip];
            if (b1 >= 0) {
                if (op >= ol) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = (char) b1;
                ip++;
                continue;
            }
            b1 &= 0xff;
            int need;
            if (b1 >= 0xc2 && b1 <= 0xdf) {
                need = 2;
            } else if (b1 >= 0xe0 && b1 <= 0xef) {
                need = 3;
            } else if (b1 >= 0xf0 && b1 <= 0xf7) {
                need = 4;
            } else {
                return stop(ip, op, TextCoding.MALFORMED, 1);
            }
            int available = il - ip;
            int room = need == 4 ? 2 : 1;
            if (available < need || ol - op < room) {
                // Only the bytes before the last one are judged; a sequence that may still
                // be good waits for more input or more room.
                int bad = malformedLength(in, ip, Math.min(available, need - 1), b1);
                if (bad > 0) {
                    return stop(ip, op, TextCoding.MALFORMED, bad);
                }
                return stop(ip, op, available < need ? TextCoding.UNDERFLOW : TextCoding.OVERFLOW, 0);
            }
            int bad = malformedLength(in, ip, need, b1);
            if (bad > 0) {
                return stop(ip, op, TextCoding.MALFORMED, bad);
            }
            int b2 = in[ip + 1] & 0x3f;
            if (need == 2) {
                out[op++] = (char) ((b1 & 0x1f) << 6 | b2);
            } else if (need == 3) {
                int c = (b1 & 0x0f) << 12 | b2 << 6 | (in[ip + 2] & 0x3f);
                if (c >= 0xd800 && c <= 0xdfff) {
                    return stop(ip, op, TextCoding.MALFORMED, 3);
                }
                out[op++] = (char) c;
            } else {
                int v = (b1 & 0x07) << 18 | b2 << 12 | (in[ip + 2] & 0x3f) << 6 | (in[ip + 3] & 0x3f);
                v -= 0x10000;
                out[op++] = (char) (0xd800 + (v >> 10));
                out[op++] = (char) (0xdc00 + (v & 0x3ff));
            }
            ip += need;
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }

    // How many of the first count bytes of the sequence at ip form its malformed part, or
    // 0 when they may start a legal sequence: the second byte must keep the value shortest
    // and within U+10FFFF, and every byte after the lead must be a continuation byte.
    private static int malformedLength(byte[] in, int ip, int count, int lead) {
        if (lead > 0xf4) {
            return 1;
        }
        if (count < 2) {
            return 0;
        }
        int b2 = in[ip + 1] & 0xff;
        if ((b2 & 0xc0) != 0x80 || (lead == 0xe0 && b2 < 0xa0) || (lead == 0xf0 && b2 < 0x90)
                || (lead == 0xf4 && b2 > 0x8f)) {
            return 1;
        }
        if (count < 3) {
            return 0;
        }
        if ((in[ip + 2] & 0xc0) != 0x80) {
            return 2;
        }
        if (count < 4) {
            return 0;
        }
        return (in[ip + 3] & 0xc0) != 0x80 ? 3 : 0;
    }

    private char unit(byte[] in, int ip) {
        int a = in[ip] & 0xff;
        int b = in[ip + 1] & 0xff;
        return littleEndian ? (char) (b << 8 | a) : (char) (a << 8 | b);
    }

    private int decodeUTF16(byte[] in, int ip, int il, char[] out, int op, int ol) {
        while (il - ip >= 2) {
            char c = unit(in, ip);
            if (!markChecked) {
                // Only the first unit of the text may be a mark; without one the text is
                // big-endian.
                markChecked = true;
                if (c == 0xfeff) {
                    ip += 2;
                    continue;
                }
                if (c == 0xfffe) {
                    littleEndian = true;
                    ip += 2;
                    continue;
                }
            }
            if (c >= 0xd800 && c <= 0xdfff) {
                if (c >= 0xdc00) {
                    return stop(ip, op, TextCoding.MALFORMED, 2);
                }
                if (il - ip < 4) {
                    return stop(ip, op, TextCoding.UNDERFLOW, 0);
                }
                char low = unit(in, ip + 2);
                if (low < 0xdc00 || low > 0xdfff) {
                    // The unit after a lone high surrogate goes with it.
                    return stop(ip, op, TextCoding.MALFORMED, 4);
                }
                if (ol - op < 2) {
                    return stop(ip, op, TextCoding.OVERFLOW, 0);
                }
                out[op++] = c;
                out[op++] = low;
                ip += 4;
                continue;
            }
            if (op >= ol) {
                return stop(ip, op, TextCoding.OVERFLOW, 0);
            }
            out[op++] = c;
            ip += 2;
        }
        return stop(ip, op, TextCoding.UNDERFLOW, 0);
    }
}
