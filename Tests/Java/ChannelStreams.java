import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.channels.Channels;
import java.nio.channels.ClosedChannelException;
import java.nio.channels.FileChannel;
import java.nio.channels.ReadableByteChannel;
import java.nio.channels.WritableByteChannel;
import java.util.Scanner;

// Streams over channels and channels over streams: what each reads and writes, what closing
// one does to the other, the file streams' own channels, and a Scanner over a channel.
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
