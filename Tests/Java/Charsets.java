import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.Reader;
import java.io.UnsupportedEncodingException;
import java.nio.charset.Charset;
import java.util.zip.CRC32;

// Encoding and decoding through the named charsets, by String and by the readers and
// writers: round trips of every character, malformed input, input cut at every byte,
// the Charset lookup, and readUTF.
public class Charsets {
    static final String[] NAMES = {"UTF-8", "ISO-8859-1", "US-ASCII", "UTF-16", "UTF-16BE", "UTF-16LE"};

    static String hex(byte[] bytes) {
        StringBuilder s = new StringBuilder();
        for (byte b : bytes) {
            s.append(Integer.toHexString((b & 0xff) | 0x100).substring(1));
        }
        return s.toString();
    }

    static String units(String text) {
        StringBuilder s = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) {
                s.append(' ');
            }
            s.append(Integer.toHexString(text.charAt(i) | 0x10000).substring(1));
        }
        return s.toString();
    }

    static long crc(byte[] bytes) {
        CRC32 crc = new CRC32();
        crc.update(bytes);
        return crc.getValue();
    }

    static long crc(String text) throws Exception {
        return crc(text.getBytes("UTF-16BE"));
    }

    static String allCharacters() {
        StringBuilder s = new StringBuilder();
        for (int c = 0; c < 0x10000; c++) {
            if (c < 0xd800 || c > 0xdfff) {
                s.append((char) c);
            }
        }
        for (int c = 0x10000; c <= 0x10ffff; c += 0x3fb) {
            s.appendCodePoint(c);
        }
        s.appendCodePoint(0x10ffff);
        return s.toString();
    }

    static void roundTrips() throws Exception {
        String all = allCharacters();
        for (String name : NAMES) {
            byte[] bytes = all.getBytes(name);
            String back = new String(bytes, name);
            ByteArrayOutputStream written = new ByteArrayOutputStream();
            OutputStreamWriter writer = new OutputStreamWriter(written, name);
            for (int i = 0; i < all.length(); i += 1000) {
                writer.write(all, i, Math.min(1000, all.length() - i));
            }
            writer.close();
            String read = readAll(new InputStreamReader(new ByteArrayInputStream(bytes), name));
            System.out.println(name + ": " + bytes.length + " bytes crc " + crc(bytes) + " back equal "
                    + back.equals(all) + " crc " + crc(back) + " writer same " + hex(written.toByteArray()).equals(hex(bytes))
                    + " reader same " + read.equals(back));
        }
    }

    static String readAll(Reader reader) throws Exception {
        StringBuilder s = new StringBuilder();
        char[] buffer = new char[777];
        int n;
        while ((n = reader.read(buffer)) > 0) {
            s.append(buffer, 0, n);
        }
        reader.close();
        return s.toString();
    }

    static byte[] bytes(int... values) {
        byte[] b = new byte[values.length];
        for (int i = 0; i < values.length; i++) {
            b[i] = (byte) values[i];
        }
        return b;
    }

    static void malformed() throws Exception {
        byte[][] utf8 = {
            bytes(0x80), bytes(0xbf, 0x41), bytes(0xc0, 0x80), bytes(0xc1, 0xbf), bytes(0xc2), bytes(0xc2, 0x41),
            bytes(0xc3, 0xa9, 0xa9), bytes(0xe0, 0x80, 0x80), bytes(0xe0, 0x9f, 0xbf), bytes(0xe0, 0xa0),
            bytes(0xe2, 0x82), bytes(0xe2, 0x82, 0x41), bytes(0xe2, 0x41, 0xac), bytes(0xed, 0xa0, 0x80),
            bytes(0xed, 0xbf, 0xbf), bytes(0xed, 0xa0, 0x41), bytes(0xed, 0x9f, 0xbf), bytes(0xef, 0xbf, 0xbf),
            bytes(0xf0, 0x80, 0x80, 0x80), bytes(0xf0, 0x8f, 0xbf, 0xbf), bytes(0xf0, 0x90, 0x80),
            bytes(0xf0, 0x90, 0x80, 0x41), bytes(0xf0, 0x90, 0x41), bytes(0xf4, 0x8f, 0xbf, 0xbf),
            bytes(0xf4, 0x90, 0x80, 0x80), bytes(0xf5, 0x80, 0x80, 0x80), bytes(0xf8, 0x88, 0x80, 0x80, 0x80),
            bytes(0xfc, 0x84, 0x80, 0x80, 0x80, 0x80), bytes(0xfe), bytes(0xff, 0x41), bytes(0x41, 0xe2, 0x82, 0xac, 0xe2),
        };
        for (byte[] b : utf8) {
            System.out.println("UTF-8 " + hex(b) + " -> " + units(new String(b, "UTF-8")) + " | reader "
                    + units(readAll(new InputStreamReader(new ByteArrayInputStream(b), "UTF-8"))));
        }
        byte[][] wide = {
            bytes(0x00), bytes(0x00, 0x41, 0x00), bytes(0xfe, 0xff, 0x00, 0x41), bytes(0xff, 0xfe, 0x41, 0x00),
            bytes(0xfe, 0xff), bytes(0x00, 0x41, 0xfe, 0xff), bytes(0xd8, 0x00), bytes(0xd8, 0x00, 0x00, 0x41),
            bytes(0xd8, 0x00, 0xd8, 0x00, 0xdc, 0x00), bytes(0xdc, 0x00, 0x00, 0x41), bytes(0xd8, 0x3d, 0xde, 0x00),
            bytes(0xd8, 0x3d, 0xde), bytes(0xff, 0xfe, 0x3d, 0xd8, 0x00, 0xde),
        };
        for (String name : new String[] {"UTF-16", "UTF-16BE", "UTF-16LE"}) {
            for (byte[] b : wide) {
                System.out.println(name + " " + hex(b) + " -> " + units(new String(b, name)) + " | reader "
                        + units(readAll(new InputStreamReader(new ByteArrayInputStream(b), name))));
            }
        }
        byte[] high = bytes(0x41, 0x80, 0xff);
        System.out.println("ASCII " + units(new String(high, "US-ASCII")) + " Latin-1 " + units(new String(high, "ISO-8859-1")));
        String[] unpaired = {"a\ud800", "\ud800b", "\udc00", "\udc00\ud800", "x\ud83d\ude00y", "\ud800\ud800\udc00"};
        for (String s : unpaired) {
            StringBuilder line = new StringBuilder(units(s) + " ->");
            for (String name : NAMES) {
                line.append(' ').append(name).append('=').append(hex(s.getBytes(name)));
            }
            System.out.println(line);
        }
        for (String name : NAMES) {
            System.out.println("empty " + name + ": [" + hex("".getBytes(name)) + "] [" + units(new String(new byte[0], name)) + "]");
        }
    }

    // A stream that hands out one byte a read, so the reader meets every cut.
    static final class Trickle extends InputStream {
        private final byte[] bytes;
        private int next;

        Trickle(byte[] bytes) {
            this.bytes = bytes;
        }

        public int read() {
            return next < bytes.length ? bytes[next++] & 0xff : -1;
        }

        public int read(byte[] b, int off, int len) {
            if (next >= bytes.length) {
                return -1;
            }
            b[off] = bytes[next++];
            return 1;
        }
    }

    static void cutInput() throws Exception {
        String text = "a\u00e9\u20ac\ud83d\ude00z\u0800\uffff";
        for (String name : NAMES) {
            byte[] whole = text.getBytes(name);
            CRC32 crc = new CRC32();
            boolean trickleSame = true;
            for (int cut = 0; cut <= whole.length; cut++) {
                byte[] part = new byte[cut];
                System.arraycopy(whole, 0, part, 0, cut);
                String decoded = new String(part, name);
                crc.update(decoded.getBytes("UTF-16BE"));
                if (!readAll(new InputStreamReader(new Trickle(part), name)).equals(decoded)) {
                    trickleSame = false;
                }
            }
            System.out.println("cut " + name + ": " + whole.length + " bytes crc " + crc.getValue()
                    + " trickle same " + trickleSame + " last " + units(new String(whole, 0, whole.length - 1, name)));
        }
    }

    static void lookups() throws Exception {
        String[] names = {"utf-8", "UTF8", "unicode-1-1-utf-8", "latin1", "ISO8859_1", "iso-8859-1", "ASCII", "us-ascii",
                          "646", "UTF-16", "utf-16be", "UnicodeBigUnmarked", "UTF_16LE", "x-utf-16le", "unicode"};
        for (String name : names) {
            Charset cs = Charset.forName(name);
            System.out.println(name + " -> " + cs.name() + " " + cs + " registered " + cs.isRegistered()
                    + " alias " + cs.aliases().contains(name) + " same " + (cs == Charset.forName(cs.name())));
        }
        String[] bad = {"no-such-charset", "", "bad name", "-dash", null, "x\u00e9", "a+b:c_d.e"};
        for (int i = 0; i < bad.length; i++) {
            try {
                System.out.println(i + " supported " + Charset.isSupported(bad[i]));
                Charset.forName(bad[i]);
            } catch (Exception e) {
                System.out.println(i + ": " + e.getClass().getName() + " " + units(String.valueOf(e.getMessage())));
            }
        }
        try {
            "x".getBytes("no-such-charset");
        } catch (UnsupportedEncodingException e) {
            System.out.println("getBytes: UnsupportedEncodingException " + e.getMessage());
        }
        try {
            new InputStreamReader(new ByteArrayInputStream(new byte[0]), "no-such-charset");
        } catch (UnsupportedEncodingException e) {
            System.out.println("reader: UnsupportedEncodingException " + e.getMessage());
        }
        Charset utf16 = Charset.forName("UTF-16LE");
        byte[] b = "h\u00e9".getBytes(utf16);
        System.out.println("Charset forms: " + hex(b) + " " + units(new String(b, utf16)) + " "
                + units(new String(b, 2, 2, utf16)) + " reader "
                + units(readAll(new InputStreamReader(new ByteArrayInputStream(b), utf16))));
        Charset latin = Charset.forName("ISO-8859-1");
        Charset ascii = Charset.forName("US-ASCII");
        Charset utf8 = Charset.forName("UTF-8");
        System.out.println("contains: " + latin.contains(ascii) + " " + ascii.contains(latin) + " " + utf8.contains(latin)
                + " " + utf8.contains(utf16) + " compare " + Integer.signum(utf8.compareTo(latin)));
        System.out.println("available has " + Charset.availableCharsets().containsKey("utf-16be") + " "
                + Charset.availableCharsets().get("iso-8859-1"));
        String[] encodings = {"UTF8", "ISO-8859-1", "US-ASCII", "UTF-16", "UTF-16BE", "UTF-16LE"};
        for (String name : encodings) {
            System.out.println("getEncoding " + name + ": "
                    + new OutputStreamWriter(new ByteArrayOutputStream(), name).getEncoding() + " "
                    + new InputStreamReader(new ByteArrayInputStream(new byte[0]), name).getEncoding());
        }
    }

    static void modifiedUTF8() throws Exception {
        String[] texts = {"", "plain", "\u0000nul", "\u00e9\u07ff\u0800\uffff", "\ud83d\ude00", "\udc00\ud800"};
        for (String text : texts) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            new DataOutputStream(out).writeUTF(text);
            byte[] b = out.toByteArray();
            String back = new DataInputStream(new ByteArrayInputStream(b)).readUTF();
            System.out.println("writeUTF " + units(text) + " -> " + hex(b) + " back " + back.equals(text));
        }
        byte[][] bad = {
            bytes(0, 1, 0x80), bytes(0, 2, 0xc3), bytes(0, 2, 0xe2, 0x82), bytes(0, 3, 0xe2, 0x41, 0x41),
            bytes(0, 1, 0xf0), bytes(0, 4, 0x41), bytes(0, 2, 0xc3, 0xa9), bytes(0, 2, 0xc0, 0x80), bytes(0, 3, 0xed, 0xa0, 0x80),
        };
        for (byte[] b : bad) {
            try {
                String s = new DataInputStream(new ByteArrayInputStream(b)).readUTF();
                System.out.println("readUTF " + hex(b) + " -> " + units(s));
            } catch (Exception e) {
                System.out.println("readUTF " + hex(b) + " -> " + e.getClass().getName());
            }
        }
    }

    public static void main(String[] args) throws Exception {
        roundTrips();
        malformed();
        cutInput();
        lookups();
        modifiedUTF8();
    }
}
