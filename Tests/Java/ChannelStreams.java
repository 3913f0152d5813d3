import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.Reader;
import java.io.Writer;
import java.nio.ByteBuffer;
import java.nio.channels.Channels;
import java.nio.channels.ClosedChannelException;
import java.nio.channels.FileChannel;
import java.nio.channels.ReadableByteChannel;
import java.nio.channels.WritableByteChannel;
import java.nio.charset.Charset;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.MalformedInputException;
import java.nio.charset.UnmappableCharacterException;
import java.nio.charset.UnsupportedCharsetException;
import java.util.Scanner;

// Streams over channels and channels over streams: what each reads and writes, what closing
// one does to the other, the file streams' own channels, a Scanner over a channel, and
// readers and writers over channels with their coders' error reports.
public class ChannelStreams {
    static String drain(ReadableByteChannel ch, int size) throws IOException {
        StringBuilder s = new StringBuilder();
        ByteBuffer b = ByteBuffer.allocate(size);
        int n;
        while ((n = ch.read(b)) >= 0) {
            s.append(n).append('[');
            b.flip();
            while (b.hasRemaining()) {
                s.append((char) b.get());
            }
            s.append(']');
            b.clear();
        }
        return s.toString();
    }

    public static void main(String[] args) throws Exception {
        File file = File.createTempFile("streams", ".txt");

        FileOutputStream fileOut = new FileOutputStream(file);
        System.out.println("newChannel of a FileOutputStream is its channel: "
                + (Channels.newChannel(fileOut) == fileOut.getChannel()));
        OutputStream out = Channels.newOutputStream(fileOut.getChannel());
        out.write('a');
        out.write("bcdefghij".getBytes("US-ASCII"), 1, 7);
        out.write("\n12 34\n".getBytes("US-ASCII"));
        out.close();
        System.out.println("closing the stream closes the channel: " + fileOut.getChannel().isOpen());
        try {
            out.write(1);
        } catch (ClosedChannelException e) {
            System.out.println("write after close: ClosedChannelException");
        }

        FileInputStream fileIn = new FileInputStream(file);
        System.out.println("newChannel of a FileInputStream is its channel: "
                + (Channels.newChannel(fileIn) == fileIn.getChannel()));
        FileChannel channel = fileIn.getChannel();
        InputStream in = Channels.newInputStream(channel);
        System.out.println("available " + in.available() + " first " + (char) in.read());
        byte[] some = new byte[6];
        System.out.println("read " + in.read(some, 1, 4) + " " + new String(some, 1, 4, "US-ASCII") + " available "
                + in.available() + " channel position " + channel.position());
        System.out.println("empty read " + in.read(some, 0, 0));
        try {
            in.read(some, 4, 3);
        } catch (IndexOutOfBoundsException e) {
            System.out.println("bad range: IndexOutOfBoundsException");
        }
        channel.position(channel.size());
        System.out.println("at end: " + in.read() + " " + in.read(some) + " available " + in.available());
        in.close();
        System.out.println("closing the stream closes the channel and file: " + channel.isOpen() + " "
                + fileIn.getFD().valid());

        ReadableByteChannel bytesIn = Channels.newChannel(new ByteArrayInputStream("0123456789".getBytes("US-ASCII")));
        System.out.println("not a writable channel: " + (bytesIn instanceof WritableByteChannel));
        System.out.println("array stream by 4: " + drain(bytesIn, 4));
        bytesIn.close();
        try {
            bytesIn.read(ByteBuffer.allocate(1));
        } catch (ClosedChannelException e) {
            System.out.println("read after close: ClosedChannelException");
        }

        ByteArrayOutputStream sink = new ByteArrayOutputStream() {
            public void close() {
                System.out.println("sink closed");
            }
        };
        WritableByteChannel bytesOut = Channels.newChannel(sink);
        System.out.println("not a readable channel: " + (bytesOut instanceof ReadableByteChannel));
        ByteBuffer big = ByteBuffer.allocateDirect(20000);
        for (int i = 0; i < big.capacity(); i++) {
            big.put((byte) ('a' + i % 26));
        }
        big.flip();
        System.out.println("wrote " + bytesOut.write(big) + " remaining " + big.remaining() + " sink " + sink.size()
                + " last " + (char) sink.toByteArray()[19999]);
        bytesOut.close();
        bytesOut.close();
        System.out.println("open after close: " + bytesOut.isOpen());

        FileInputStream again = new FileInputStream(file);
        Scanner scanner = new Scanner(again.getChannel());
        System.out.println("scanner: " + scanner.nextLine() + " | " + (scanner.nextInt() + scanner.nextInt()));
        scanner.close();
        System.out.println("scanner closed the file: " + !again.getFD().valid());
        Scanner named = new Scanner(new FileInputStream(file).getChannel(), "UTF-8");
        System.out.println("named charset: " + named.next());
        named.close();

        FileOutputStream textOut = new FileOutputStream(file);
        Writer writer = Channels.newWriter(textOut.getChannel(), "UTF-8");
        writer.write("gr\u00fc\u00dfe \u20ac \ud83d\ude00\n");
        writer.close();
        System.out.println("a writer closes its channel: " + !textOut.getChannel().isOpen() + ", file " + file.length()
                + " bytes");
        Reader reader = Channels.newReader(new FileInputStream(file).getChannel(), "UTF-8");
        BufferedReader lines = new BufferedReader(reader);
        String line = lines.readLine();
        System.out.println("read back " + line.length() + " chars, same: "
                + line.equals("gr\u00fc\u00dfe \u20ac \ud83d\ude00"));
        lines.close();
        Writer ascii = Channels.newWriter(Channels.newChannel(new ByteArrayOutputStream()), "US-ASCII");
        try {
            ascii.write("caf\u00e9");
            ascii.flush();
            System.out.println("unmappable written");
        } catch (UnmappableCharacterException e) {
            System.out.println("unmappable: UnmappableCharacterException length " + e.getInputLength());
        }
        Reader broken = Channels.newReader(Channels.newChannel(new ByteArrayInputStream(new byte[] {'o', 'k', (byte) 0xC3})),
                "UTF-8");
        try {
            char[] got = new char[8];
            int n;
            while ((n = broken.read(got)) > 0) {
                System.out.println("decoded " + new String(got, 0, n));
            }
            System.out.println("malformed end read");
        } catch (MalformedInputException e) {
            System.out.println("malformed: MalformedInputException length " + e.getInputLength());
        }
        CharsetDecoder replacing = Charset.forName("UTF-8").newDecoder().onMalformedInput(CodingErrorAction.REPLACE);
        BufferedReader lenient = new BufferedReader(Channels.newReader(
                Channels.newChannel(new ByteArrayInputStream(new byte[] {'o', 'k', (byte) 0xFF, '!'})), replacing, -1));
        System.out.println("with a replacing decoder: " + lenient.readLine().replace('\ufffd', '#'));
        try {
            Channels.newReader(bytesIn, "no-such-charset");
        } catch (UnsupportedCharsetException e) {
            System.out.println("unknown charset: UnsupportedCharsetException " + e.getCharsetName());
        }

        Object[] nulls = {null};
        try {
            Channels.newInputStream((ReadableByteChannel) nulls[0]);
        } catch (NullPointerException e) {
            System.out.println("null channel: NullPointerException");
        }
        try {
            Channels.newChannel((InputStream) nulls[0]);
        } catch (NullPointerException e) {
            System.out.println("null stream: NullPointerException");
        }
        try {
            new Scanner((ReadableByteChannel) nulls[0]);
        } catch (NullPointerException e) {
            System.out.println("null scanner source: NullPointerException");
        }
        System.out.println("deleted: " + file.delete());
    }
}
