import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CharsetEncoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.MalformedInputException;
import java.nio.charset.UnmappableCharacterException;
import java.util.zip.CRC32;

// The buffer coders of every charset: their figures, round trips, malformed and
// unmappable input under each action with the lengths reported, input cut at every
// position, small output buffers, the order of calls they insist on, and the replacing
// conveniences of Charset.
public class CharsetCoders {
    static final String[] NAMES = {"UTF-8", "ISO-8859-1", "US-ASCII", "UTF-16", "UTF-16BE", "UTF-16LE"};
    static final CodingErrorAction[] ACTIONS = {CodingErrorAction.REPORT, CodingErrorAction.IGNORE,
        CodingErrorAction.REPLACE};

    static String hex(ByteBuffer bytes) {
        StringBuilder s = new StringBuilder();
        for (int i = bytes.position(); i < bytes.limit(); i++) {
            s.append(Integer.toHexString((bytes.get(i) & 0xff) | 0x100).substring(1));
        }
        return s.toString();
    }

    static String hex(byte[] bytes) {
        return hex(ByteBuffer.wrap(bytes));
    }

    static String units(CharSequence text) {
        StringBuilder s = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) {
                s.append(' ');
            }
            s.append(Integer.toHexString(text.charAt(i) | 0x10000).substring(1));
        }
        return s.toString();
    }

    static byte[] bytes(int... values) {
        byte[] b = new byte[values.length];
        for (int i = 0; i < values.length; i++) {
            b[i] = (byte) values[i];
        }
        return b;
    }

    static byte[] remaining(ByteBuffer b) {
        byte[] out = new byte[b.remaining()];
        b.get(out);
        return out;
    }

    static long crc(ByteBuffer b) {
        CRC32 crc = new CRC32();
        crc.update(remaining(b.duplicate()));
        return crc.getValue();
    }

    static void figures() {
        System.out.println("== figures");
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            CharsetEncoder e = cs.newEncoder();
            CharsetDecoder d = cs.newDecoder();
            System.out.println(name + " enc " + e.averageBytesPerChar() + "/" + e.maxBytesPerChar() + " repl "
                    + hex(e.replacement()) + " " + e.malformedInputAction() + " " + e.unmappableCharacterAction()
                    + " charset " + e.charset() + " canEncode " + cs.canEncode());
            System.out.println(name + " dec " + d.averageCharsPerByte() + "/" + d.maxCharsPerByte() + " repl "
                    + units(d.replacement()) + " " + d.malformedInputAction() + " " + d.unmappableCharacterAction()
                    + " charset " + d.charset() + " auto " + d.isAutoDetecting());
            try {
                d.isCharsetDetected();
            } catch (UnsupportedOperationException x) {
                System.out.println(name + " isCharsetDetected " + x.getClass().getName());
            }
        }
    }

    // Every BMP character a charset can hold and a spread of supplementary ones, encoded
    // and decoded under REPORT.
    static void roundTrips() throws Exception {
        System.out.println("== round trips");
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            CharsetEncoder e = cs.newEncoder();
            StringBuilder text = new StringBuilder();
            int refused = 0;
            for (int c = 0; c < 0x10000; c++) {
                if (c >= 0xd800 && c <= 0xdfff) {
                    continue;
                }
                if (e.canEncode((char) c)) {
                    text.append((char) c);
                } else {
                    refused++;
                }
            }
            boolean wide = name.startsWith("UTF");
            if (wide) {
                for (int c = 0x10000; c <= 0x10ffff; c += 0x3fb) {
                    text.appendCodePoint(c);
                }
                text.appendCodePoint(0x10ffff);
            }
            ByteBuffer encoded = e.encode(CharBuffer.wrap(text));
            CharBuffer decoded = cs.newDecoder().decode(encoded.duplicate());
            System.out.println(name + " refused " + refused + " chars " + text.length() + " bytes "
                    + encoded.remaining() + " crc " + crc(encoded) + " back " + decoded.toString().equals(text.toString())
                    + " same as String " + hex(encoded).equals(hex(text.toString().getBytes(cs))));
        }
    }

    // Decodes the bytes as one text under the action; REPORT shows where it stopped.
    static String decodeAll(Charset cs, byte[] input, CodingErrorAction action) {
        CharsetDecoder d = cs.newDecoder().onMalformedInput(action).onUnmappableCharacter(action);
        ByteBuffer in = ByteBuffer.wrap(input);
        CharBuffer out = CharBuffer.allocate(input.length * 2 + 4);
        CoderResult r = d.decode(in, out, true);
        if (r.isUnderflow()) {
            r = d.flush(out);
        }
        out.flip();
        return r + " at " + in.position() + " -> [" + units(out) + "]";
    }

    static String encodeAll(Charset cs, String input, CodingErrorAction action) {
        CharsetEncoder e = cs.newEncoder().onMalformedInput(action).onUnmappableCharacter(action);
        CharBuffer in = CharBuffer.wrap(input);
        ByteBuffer out = ByteBuffer.allocate(input.length() * 4 + 4);
        CoderResult r = e.encode(in, out, true);
        if (r.isUnderflow()) {
            r = e.flush(out);
        }
        out.flip();
        return r + " at " + in.position() + " -> " + hex(out);
    }

    static final byte[][] BAD_BYTES = {
        bytes(0x41, 0x80, 0x42),
        bytes(0xc0, 0x80),
        bytes(0xc1, 0xbf, 0x41),
        bytes(0xc3, 0x41),
        bytes(0xe0, 0x80, 0x80),
        bytes(0xe0, 0xa0, 0x41),
        bytes(0xed, 0xa0, 0x80, 0x41),
        bytes(0xef, 0xbf, 0xbf),
        bytes(0xf0, 0x80, 0x80, 0x80),
        bytes(0xf0, 0x90, 0x80, 0x41),
        bytes(0xf0, 0x90, 0x41),
        bytes(0xf4, 0x90, 0x80, 0x80),
        bytes(0xf5, 0x80, 0x80, 0x80),
        bytes(0xf8, 0x88, 0x80, 0x80, 0x80),
        bytes(0xff, 0xfe, 0x41),
        bytes(0xe2, 0x82),
        bytes(0xf0, 0x9f, 0x98),
        bytes(0x00, 0x41, 0xd8, 0x00, 0x00, 0x42),
        bytes(0x00, 0x41, 0xdc, 0x00, 0x00, 0x42),
        bytes(0xfe, 0xff, 0xd8, 0x3d, 0xde, 0x00),
        bytes(0xff, 0xfe, 0x41, 0x00, 0x3d, 0xd8, 0x00, 0xde),
        bytes(0x00, 0x41, 0xff, 0xfe, 0x00),
        bytes(0xd8, 0x00),
    };

    static final String[] BAD_CHARS = {
        "a\ud800b", "a\udc00b", "\ud800", "x\ud800\ud800\udc00", "\u00e9\u0100\u20ac", "\ud83d\ude00!", "\ufffd\uffff",
    };

    static void errors() {
        System.out.println("== errors");
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            for (byte[] input : BAD_BYTES) {
                for (CodingErrorAction action : ACTIONS) {
                    System.out.println(name + " dec " + hex(input) + " " + action + ": "
                            + decodeAll(cs, input, action));
                }
                System.out.println(name + " String " + units(new String(input, cs)) + " Charset.decode "
                        + units(cs.decode(ByteBuffer.wrap(input))));
            }
            for (String input : BAD_CHARS) {
                for (CodingErrorAction action : ACTIONS) {
                    System.out.println(name + " enc " + units(input) + " " + action + ": "
                            + encodeAll(cs, input, action));
                }
                System.out.println(name + " getBytes " + hex(input.getBytes(cs)) + " Charset.encode "
                        + hex(cs.encode(input)));
            }
        }
    }

    // The first cut bytes given without endOfInput, then the rest with it: what the first
    // call leaves unread comes again with the rest.
    static void cuts() {
        System.out.println("== cuts");
        byte[] utf8 = bytes(0x41, 0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x98, 0x80, 0xe2, 0x82, 0x41, 0xf0, 0x90,
                0x42, 0xed, 0xa0, 0x80, 0xe2, 0x82);
        byte[] utf16 = bytes(0xfe, 0xff, 0x00, 0x41, 0xd8, 0x3d, 0xde, 0x00, 0xdc, 0x00, 0xd8, 0x00, 0x00, 0x42, 0x20,
                0xac, 0xd8);
        byte[][] inputs = {utf8, utf16, bytes(0x41, 0xe9, 0x80, 0x7f)};
        String[][] charsets = {{"UTF-8"}, {"UTF-16", "UTF-16BE", "UTF-16LE"}, {"ISO-8859-1", "US-ASCII"}};
        for (int n = 0; n < inputs.length; n++) {
            byte[] input = inputs[n];
            for (String name : charsets[n]) {
                Charset cs = Charset.forName(name);
                for (CodingErrorAction action : ACTIONS) {
                    CharsetDecoder d = cs.newDecoder().onMalformedInput(action).onUnmappableCharacter(action);
                    StringBuilder line = new StringBuilder(name + " " + action + ":");
                    for (int cut = 0; cut <= input.length; cut++) {
                        d.reset();
                        ByteBuffer in = ByteBuffer.wrap(input, 0, cut);
                        CharBuffer out = CharBuffer.allocate(64);
                        CoderResult first = d.decode(in, out, false);
                        line.append(" ").append(cut).append(":").append(first).append("@").append(in.position());
                        if (first.isError()) {
                            continue;
                        }
                        ByteBuffer rest = ByteBuffer.wrap(input, in.position(), input.length - in.position());
                        CoderResult second = d.decode(rest, out, true);
                        if (second.isUnderflow()) {
                            second = d.flush(out);
                        }
                        out.flip();
                        String whole = decodeAll(cs, input, action);
                        String split = second + " at " + rest.position() + " -> [" + units(out) + "]";
                        boolean same = whole.substring(whole.indexOf(" -> ")).equals(split.substring(split.indexOf(" -> ")));
                        line.append(same ? "=" : "!" + split);
                    }
                    System.out.println(line);
                }
            }
        }
        // Chars cut inside a surrogate pair: the high half waits for its partner.
        String text = "a\ud83d\ude00\u00e9\ud800";
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            CharsetEncoder e = cs.newEncoder().onMalformedInput(CodingErrorAction.REPLACE)
                    .onUnmappableCharacter(CodingErrorAction.REPLACE);
            StringBuilder line = new StringBuilder(name + " enc:");
            for (int cut = 0; cut <= text.length(); cut++) {
                e.reset();
                CharBuffer in = CharBuffer.wrap(text.toCharArray(), 0, cut);
                ByteBuffer out = ByteBuffer.allocate(64);
                CoderResult first = e.encode(in, out, false);
                CharBuffer rest = CharBuffer.wrap(text, in.position(), text.length());
                CoderResult second = e.encode(rest, out, true);
                e.flush(out);
                out.flip();
                line.append(" ").append(cut).append(":").append(first).append("@").append(in.position())
                        .append(second).append(" ").append(hex(out));
            }
            System.out.println(line);
        }
    }

    // Output buffers of one to a few units: each call fills what it can, OVERFLOW asks for
    // room, and the pieces make the whole.
    static void smallBuffers() throws Exception {
        System.out.println("== small buffers");
        String text = "A\u00e9\u20ac\ud83d\ude00\u0100z";
        byte[] utf8 = text.getBytes("UTF-8");
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            for (int size = 1; size <= 4; size++) {
                CharsetEncoder e = cs.newEncoder().onUnmappableCharacter(CodingErrorAction.REPLACE);
                CharBuffer in = CharBuffer.wrap(text);
                ByteBuffer out = ByteBuffer.allocate(size);
                StringBuilder line = new StringBuilder(name + " enc room " + size + ":");
                StringBuilder all = new StringBuilder();
                for (int step = 0; step < 40; step++) {
                    CoderResult r = e.encode(in, out, true);
                    if (r.isUnderflow()) {
                        r = e.flush(out);
                    }
                    out.flip();
                    line.append(" ").append(r.isOverflow() ? "O" : r.toString()).append(out.remaining());
                    all.append(hex(out));
                    out.clear();
                    if (!r.isOverflow()) {
                        break;
                    }
                }
                System.out.println(line + " = " + all);
            }
            byte[] input = text.getBytes(cs);
            for (int size = 1; size <= 3; size++) {
                CharsetDecoder d = cs.newDecoder().onMalformedInput(CodingErrorAction.REPLACE);
                ByteBuffer in = ByteBuffer.wrap(input);
                CharBuffer out = CharBuffer.allocate(size);
                StringBuilder line = new StringBuilder(name + " dec room " + size + ":");
                StringBuilder all = new StringBuilder();
                for (int step = 0; step < 40; step++) {
                    CoderResult r = d.decode(in, out, true);
                    if (r.isUnderflow()) {
                        r = d.flush(out);
                    }
                    out.flip();
                    line.append(" ").append(r.isOverflow() ? "O" : r.toString()).append(out.remaining());
                    all.append(out.toString());
                    out.clear();
                    if (!r.isOverflow()) {
                        break;
                    }
                }
                System.out.println(line + " = " + units(all));
            }
        }
        // No room at all, under REPORT: what each coder checks before it asks for room.
        byte[][] inputs = {bytes(0xc3, 0x41), bytes(0xe0, 0x80, 0x80), bytes(0xe2, 0x82, 0x41), bytes(0xf5, 0x80),
            bytes(0xf0, 0x90, 0x41, 0x41), bytes(0xf0, 0x90, 0x80, 0x41), bytes(0xed, 0xa0, 0x80), bytes(0x80),
            bytes(0xdc, 0x00), bytes(0xd8, 0x00, 0x00, 0x41), bytes(0xd8, 0x00, 0xdc, 0x00)};
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            StringBuilder line = new StringBuilder(name + " dec no room:");
            for (byte[] input : inputs) {
                ByteBuffer in = ByteBuffer.wrap(input);
                CoderResult r = cs.newDecoder().decode(in, CharBuffer.allocate(0), false);
                line.append(" ").append(r).append("@").append(in.position());
            }
            System.out.println(line);
            line = new StringBuilder(name + " enc no room:");
            for (String input : BAD_CHARS) {
                CharBuffer in = CharBuffer.wrap(input);
                CoderResult r = cs.newEncoder().encode(in, ByteBuffer.allocate(0), false);
                line.append(" ").append(r).append("@").append(in.position());
            }
            System.out.println(line);
        }
    }

    interface Step {
        Object run() throws Exception;
    }

    static void attempt(String what, Step step) {
        try {
            System.out.println(what + ": " + step.run());
        } catch (Throwable x) {
            System.out.println(what + ": " + x.getClass().getName() + ": " + x.getMessage());
        }
    }

    static void states() {
        System.out.println("== states");
        final CharsetEncoder e = Charset.forName("UTF-8").newEncoder();
        final CharsetDecoder d = Charset.forName("UTF-8").newDecoder();
        final ByteBuffer bytes = ByteBuffer.allocate(16);
        final CharBuffer chars = CharBuffer.allocate(16);
        attempt("enc flush before end", new Step() {
            public Object run() {
                return e.flush(bytes);
            }
        });
        attempt("enc coding", new Step() {
            public Object run() {
                return e.encode(CharBuffer.wrap("ab"), bytes, false);
            }
        });
        attempt("enc flush while coding", new Step() {
            public Object run() {
                return e.flush(bytes);
            }
        });
        attempt("enc canEncode while coding", new Step() {
            public Object run() {
                return e.canEncode('x');
            }
        });
        attempt("enc canEncode text while coding", new Step() {
            public Object run() {
                return e.canEncode("x");
            }
        });
        attempt("enc end", new Step() {
            public Object run() {
                return e.encode(CharBuffer.wrap("c"), bytes, true);
            }
        });
        attempt("enc end again", new Step() {
            public Object run() {
                return e.encode(CharBuffer.wrap("d"), bytes, true);
            }
        });
        attempt("enc coding after end", new Step() {
            public Object run() {
                return e.encode(CharBuffer.wrap("e"), bytes, false);
            }
        });
        attempt("enc flush", new Step() {
            public Object run() {
                return e.flush(bytes);
            }
        });
        attempt("enc flush again", new Step() {
            public Object run() {
                return e.flush(bytes);
            }
        });
        attempt("enc after flush", new Step() {
            public Object run() {
                return e.encode(CharBuffer.wrap("f"), bytes, true);
            }
        });
        attempt("enc canEncode after flush", new Step() {
            public Object run() {
                return e.canEncode("\ud800") + " " + e.canEncode("ok\ud800\udc00");
            }
        });
        attempt("enc reset and code", new Step() {
            public Object run() {
                e.reset();
                CoderResult r = e.encode(CharBuffer.wrap("g"), bytes, false);
                return r + " " + e.encode(CharBuffer.wrap(""), bytes, true) + " " + e.flush(bytes) + " "
                        + bytes.position();
            }
        });
        attempt("dec flush before end", new Step() {
            public Object run() {
                return d.flush(chars);
            }
        });
        attempt("dec end", new Step() {
            public Object run() {
                return d.decode(ByteBuffer.wrap(bytes(0x61)), chars, true);
            }
        });
        attempt("dec coding after end", new Step() {
            public Object run() {
                return d.decode(ByteBuffer.wrap(bytes(0x62)), chars, false);
            }
        });
        attempt("dec flush", new Step() {
            public Object run() {
                return d.flush(chars) + " " + d.flush(chars);
            }
        });
        attempt("dec after flush", new Step() {
            public Object run() {
                return d.decode(ByteBuffer.wrap(bytes(0x63)), chars, false);
            }
        });
        attempt("dec whole resets", new Step() {
            public Object run() throws Exception {
                return d.decode(ByteBuffer.wrap(bytes(0x64, 0x65))) + " " + d.decode(ByteBuffer.wrap(bytes(0x66)));
            }
        });
        attempt("dec whole malformed", new Step() {
            public Object run() throws Exception {
                return d.decode(ByteBuffer.wrap(bytes(0x64, 0xff)));
            }
        });
        attempt("enc whole unmappable", new Step() {
            public Object run() throws Exception {
                return hex(Charset.forName("US-ASCII").newEncoder().encode(CharBuffer.wrap("ab\u00e9")));
            }
        });
        attempt("enc whole malformed end", new Step() {
            public Object run() throws Exception {
                return hex(Charset.forName("UTF-16LE").newEncoder().encode(CharBuffer.wrap("ab\ud800")));
            }
        });
        attempt("enc whole empty", new Step() {
            public Object run() throws Exception {
                ByteBuffer b = Charset.forName("UTF-16").newEncoder().encode(CharBuffer.wrap(""));
                return b.position() + " " + b.limit();
            }
        });
    }

    static void replacements() {
        System.out.println("== replacements");
        final CharsetEncoder e = Charset.forName("UTF-8").newEncoder();
        final CharsetDecoder d = Charset.forName("UTF-16").newDecoder();
        attempt("enc null", new Step() {
            public Object run() {
                return e.replaceWith(null);
            }
        });
        attempt("enc empty", new Step() {
            public Object run() {
                return e.replaceWith(new byte[0]);
            }
        });
        attempt("enc too long", new Step() {
            public Object run() {
                return e.replaceWith(bytes(0x41, 0x42, 0x43, 0x44));
            }
        });
        attempt("enc illegal", new Step() {
            public Object run() {
                return e.replaceWith(bytes(0xff));
            }
        });
        attempt("enc legal?", new Step() {
            public Object run() {
                return e.isLegalReplacement(bytes(0xc3, 0xa9)) + " " + e.isLegalReplacement(bytes(0xc3));
            }
        });
        attempt("enc custom", new Step() {
            public Object run() throws Exception {
                e.replaceWith(bytes(0xc3, 0xa9)).onMalformedInput(CodingErrorAction.REPLACE);
                return hex(e.encode(CharBuffer.wrap("a\udc00b\ud800"))) + " " + hex(e.replacement());
            }
        });
        attempt("enc null action", new Step() {
            public Object run() {
                return e.onUnmappableCharacter(null);
            }
        });
        attempt("dec null", new Step() {
            public Object run() {
                return d.replaceWith(null);
            }
        });
        attempt("dec empty", new Step() {
            public Object run() {
                return d.replaceWith("");
            }
        });
        attempt("dec too long", new Step() {
            public Object run() {
                return d.replaceWith("ab");
            }
        });
        attempt("dec custom", new Step() {
            public Object run() throws Exception {
                d.replaceWith("?").onMalformedInput(CodingErrorAction.REPLACE);
                return units(d.decode(ByteBuffer.wrap(bytes(0x00, 0x41, 0xdc, 0x00, 0x00, 0x42, 0x00)))) + " "
                        + d.replacement();
            }
        });
        attempt("latin1 custom", new Step() {
            public Object run() throws Exception {
                CharsetEncoder l = Charset.forName("ISO-8859-1").newEncoder().replaceWith(bytes(0xbf))
                        .onUnmappableCharacter(CodingErrorAction.REPLACE);
                return hex(l.encode(CharBuffer.wrap("x\u0100\ud83d\ude00y")));
            }
        });
    }

    static void results() {
        System.out.println("== results");
        CoderResult[] all = {CoderResult.UNDERFLOW, CoderResult.OVERFLOW, CoderResult.malformedForLength(3),
            CoderResult.unmappableForLength(2), CoderResult.malformedForLength(100)};
        for (final CoderResult r : all) {
            System.out.println(r + " under " + r.isUnderflow() + " over " + r.isOverflow() + " error " + r.isError()
                    + " malformed " + r.isMalformed() + " unmappable " + r.isUnmappable());
            attempt(r + " length", new Step() {
                public Object run() {
                    return r.length();
                }
            });
            attempt(r + " throw", new Step() {
                public Object run() throws Exception {
                    r.throwException();
                    return "nothing";
                }
            });
        }
        System.out.println("same " + (CoderResult.malformedForLength(1).equals(CoderResult.malformedForLength(1))));
        attempt("malformed 0", new Step() {
            public Object run() {
                return CoderResult.malformedForLength(0);
            }
        });
        attempt("unmappable -1", new Step() {
            public Object run() {
                return CoderResult.unmappableForLength(-1);
            }
        });
        MalformedInputException m = new MalformedInputException(7);
        UnmappableCharacterException u = new UnmappableCharacterException(5);
        System.out.println(m.getInputLength() + " " + m.getMessage() + " " + (m instanceof CharacterCodingException)
                + " " + u.getInputLength() + " " + u.getMessage());
    }

    // Buffers without an accessible array: a direct byte buffer, a read-only one, chars
    // wrapped around a String, each longer than one piece of the copying path.
    static void otherBuffers() throws Exception {
        System.out.println("== other buffers");
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 3000; i++) {
            text.append((char) ('a' + i % 26));
            if (i % 7 == 0) {
                text.append('\u00e9');
            }
            if (i % 11 == 0) {
                text.append("\ud83d\ude00");
            }
        }
        String s = text.toString();
        for (String name : NAMES) {
            Charset cs = Charset.forName(name);
            CharsetEncoder e = cs.newEncoder().onUnmappableCharacter(CodingErrorAction.REPLACE);
            ByteBuffer viaString = e.encode(CharBuffer.wrap(s));
            ByteBuffer viaArray = e.encode(CharBuffer.wrap(s.toCharArray()));
            ByteBuffer direct = ByteBuffer.allocateDirect(viaArray.remaining());
            direct.put(viaArray.duplicate());
            direct.flip();
            CharsetDecoder d = cs.newDecoder();
            String fromDirect = d.decode(direct).toString();
            String fromReadOnly = d.decode(viaArray.asReadOnlyBuffer()).toString();
            String fromArray = d.decode(viaArray.duplicate()).toString();
            System.out.println(name + " " + viaString.remaining() + " " + crc(viaString) + " " + viaString.equals(viaArray)
                    + " " + fromDirect.equals(fromArray) + " " + fromReadOnly.equals(fromArray) + " "
                    + fromArray.length());
            // Slices, whose arrays start before them.
            ByteBuffer padded = ByteBuffer.allocate(viaArray.remaining() + 8);
            padded.position(5);
            ByteBuffer slice = padded.slice();
            slice.put(viaArray.duplicate());
            slice.flip();
            CharBuffer charsPadded = CharBuffer.allocate(fromArray.length() + 6);
            charsPadded.position(3);
            CharBuffer charSlice = charsPadded.slice();
            CoderResult sliced = cs.newDecoder().decode(slice, charSlice, true);
            charSlice.flip();
            ByteBuffer bytesPadded = ByteBuffer.allocate(viaArray.remaining() + 6);
            bytesPadded.position(4);
            ByteBuffer byteSlice = bytesPadded.slice();
            CharBuffer source = CharBuffer.wrap(("..." + s).toCharArray());
            source.position(3);
            CoderResult encodedSlice = e.reset().encode(source.slice(), byteSlice, true);
            e.flush(byteSlice);
            byteSlice.flip();
            System.out.println(name + " slices " + sliced + " " + charSlice.toString().equals(fromArray) + " "
                    + encodedSlice + " " + byteSlice.equals(viaArray));
            // Into a direct buffer with little room, a piece at a time.
            CharBuffer in = CharBuffer.wrap(s);
            ByteBuffer out = ByteBuffer.allocateDirect(7);
            e.reset();
            int total = 0;
            int overflows = 0;
            for (;;) {
                CoderResult r = e.encode(in, out, true);
                total += out.position();
                out.clear();
                if (!r.isOverflow()) {
                    System.out.println(name + " direct pieces " + r + " " + total + " " + (overflows > 0));
                    break;
                }
                overflows++;
            }
        }
    }

    static String readAll(java.io.Reader reader) {
        StringBuilder text = new StringBuilder();
        try {
            char[] buffer = new char[5];
            int n;
            while ((n = reader.read(buffer, 0, buffer.length)) >= 0) {
                text.append(buffer, 0, n);
            }
            return "[" + units(text) + "]";
        } catch (java.io.IOException x) {
            return x.getClass().getName() + ": " + x.getMessage();
        }
    }

    // Readers and writers made with a coder: they code through it, and what it reports
    // throws.
    static void streams() throws Exception {
        System.out.println("== streams");
        byte[] good = "ab\u00e9\ud83d\ude00\u20ac".getBytes("UTF-8");
        byte[] bad = bytes(0x61, 0x62, 0xc3, 0xa9, 0xff, 0x63);
        byte[] cut = bytes(0x61, 0xe2, 0x82);
        Charset utf8 = Charset.forName("UTF-8");
        for (byte[] input : new byte[][] {good, bad, cut}) {
            for (CodingErrorAction action : ACTIONS) {
                CharsetDecoder d = utf8.newDecoder().onMalformedInput(action);
                java.io.InputStreamReader reader = new java.io.InputStreamReader(new java.io.ByteArrayInputStream(input), d);
                System.out.println("reader " + hex(input) + " " + action + " " + reader.getEncoding() + ": "
                        + readAll(reader));
            }
        }
        String[] texts = {"ab\u00e9\u20ac", "x\u0100y", "\ud83d", "a\udc00"};
        for (String name : new String[] {"US-ASCII", "UTF-16LE"}) {
            for (String text : texts) {
                for (CodingErrorAction action : ACTIONS) {
                    CharsetEncoder e = Charset.forName(name).newEncoder().onMalformedInput(action)
                            .onUnmappableCharacter(action);
                    java.io.ByteArrayOutputStream sink = new java.io.ByteArrayOutputStream();
                    java.io.OutputStreamWriter writer = new java.io.OutputStreamWriter(sink, e);
                    String outcome;
                    try {
                        for (int i = 0; i < text.length(); i++) {
                            writer.write(text.charAt(i));
                        }
                        writer.close();
                        outcome = hex(sink.toByteArray());
                    } catch (java.io.IOException x) {
                        outcome = x.getClass().getName() + ": " + x.getMessage();
                    }
                    System.out.println("writer " + name + " " + units(text) + " " + action + " " + writer.getEncoding()
                            + ": " + outcome);
                }
            }
        }
        // A pair split between two writes.
        java.io.ByteArrayOutputStream sink = new java.io.ByteArrayOutputStream();
        java.io.OutputStreamWriter writer = new java.io.OutputStreamWriter(sink, utf8.newEncoder());
        writer.write("a\ud83d");
        writer.write("\ude00b".toCharArray());
        writer.close();
        System.out.println("writer split pair: " + hex(sink.toByteArray()));
        // A print stream keeps its encoder: one byte-order mark, and a pair printed in
        // two halves stays one character; a half left at the close is replaced.
        for (String name : new String[] {"UTF-16", "ISO-8859-1"}) {
            sink = new java.io.ByteArrayOutputStream();
            java.io.PrintStream printer = new java.io.PrintStream(sink, true, name);
            printer.print("a");
            printer.println("b");
            printer.print('c');
            printer.print("\ud83d");
            printer.print("\ude00");
            printer.print("\ud83d");
            printer.close();
            System.out.println("print stream " + name + ": " + hex(sink.toByteArray()));
        }
    }

    public static void main(String[] args) throws Exception {
        figures();
        roundTrips();
        errors();
        cuts();
        smallBuffers();
        states();
        replacements();
        results();
        otherBuffers();
        streams();
    }
}
