package java.nio.channels;

import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Reader;
import java.io.Writer;
import java.nio.ByteBuffer;
import java.nio.charset.Charset;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CharsetEncoder;

/**
 * Streams over channels and channels over streams. Closing the one closes the other. The
 * file streams of exactly those classes already have channels: newChannel returns theirs.
 */
public final class Channels {
    private Channels() {
    }

    /** An unbuffered stream that reads from the channel; available is 0 except for a file channel. */
    public static InputStream newInputStream(final ReadableByteChannel ch) {
        if (ch == null) {
            throw new NullPointerException("ch");
        }
        return new InputStream() {
            private final byte[] one = new byte[1];

            public synchronized int read() throws IOException {
                int n = read(one, 0, 1);
                return n <= 0 ? -1 : one[0] & 0xff;
            }

            public synchronized int read(byte[] b, int off, int len) throws IOException {
                if (off < 0 || len < 0 || off > b.length - len) {
                    throw new IndexOutOfBoundsException();
                }
                if (len == 0) {
                    return 0;
                }
                ByteBuffer buffer = ByteBuffer.wrap(b, off, len);
                int n;
                do {
                    n = ch.read(buffer);
                } while (n == 0);
                return n;
            }

            public int available() throws IOException {
                if (ch instanceof FileChannel) {
                    FileChannel file = (FileChannel) ch;
                    long left = file.size() - file.position();
                    return left <= 0 ? 0 : (int) Math.min(left, Integer.MAX_VALUE);
                }
                return 0;
            }

            public void close() throws IOException {
                ch.close();
            }
        };
    }

    /** An unbuffered stream that writes to the channel; each write hands over every byte. */
    public static OutputStream newOutputStream(final WritableByteChannel ch) {
        if (ch == null) {
            throw new NullPointerException("ch");
        }
        return new OutputStream() {
            private final byte[] one = new byte[1];

            public synchronized void write(int b) throws IOException {
                one[0] = (byte) b;
                write(one, 0, 1);
            }

            public synchronized void write(byte[] b, int off, int len) throws IOException {
                if (off < 0 || len < 0 || off > b.length - len) {
                    throw new IndexOutOfBoundsException();
                }
                ByteBuffer buffer = ByteBuffer.wrap(b, off, len);
                while (buffer.hasRemaining()) {
                    ch.write(buffer);
                }
            }

            public void close() throws IOException {
                ch.close();
            }
        };
    }

    /**
     * A channel that reads from the stream. A read returns what the stream gave at once: it
     * reads more only while the stream says more is available.
     */
    public static ReadableByteChannel newChannel(InputStream in) {
        if (in == null) {
            throw new NullPointerException("in");
        }
        if (in.getClass() == FileInputStream.class) {
            return ((FileInputStream) in).getChannel();
        }
        return new InputChannel(in);
    }

    /** A channel that writes to the stream; a write hands over every remaining byte. */
    public static WritableByteChannel newChannel(OutputStream out) {
        if (out == null) {
            throw new NullPointerException("out");
        }
        if (out.getClass() == FileOutputStream.class) {
            return ((FileOutputStream) out).getChannel();
        }
        return new OutputChannel(out);
    }

    /**
     * A reader that decodes what the channel delivers with the decoder, which reports
     * malformed input as its actions say. The buffer size is the reader's own choice.
     */
    public static Reader newReader(ReadableByteChannel ch, CharsetDecoder dec, int minBufferCap) {
        if (dec == null) {
            throw new NullPointerException("dec");
        }
        return new InputStreamReader(newInputStream(ch), dec.reset());
    }

    /** A reader with a new decoder of the named charset: malformed input is reported. */
    public static Reader newReader(ReadableByteChannel ch, String csName) {
        if (csName == null) {
            throw new NullPointerException("csName");
        }
        return newReader(ch, Charset.forName(csName).newDecoder(), -1);
    }

    /** A writer that encodes into the channel with the encoder, which reports as its actions say. */
    public static Writer newWriter(WritableByteChannel ch, CharsetEncoder enc, int minBufferCap) {
        if (enc == null) {
            throw new NullPointerException("enc");
        }
        return new OutputStreamWriter(newOutputStream(ch), enc.reset());
    }

    /** A writer with a new encoder of the named charset: unmappable characters are reported. */
    public static Writer newWriter(WritableByteChannel ch, String csName) {
        if (csName == null) {
            throw new NullPointerException("csName");
        }
        return newWriter(ch, Charset.forName(csName).newEncoder(), -1);
    }

    /** The most bytes a stream channel moves through one array. */
    private static final int TRANSFER = 8192;

    private static final class InputChannel extends java.nio.channels.spi.AbstractInterruptibleChannel
            implements ReadableByteChannel {
        private final InputStream in;

        InputChannel(InputStream in) {
            this.in = in;
        }

        public int read(ByteBuffer dst) throws IOException {
            ensureOpen(this);
            int wanted = dst.remaining();
            int total = 0;
            while (total < wanted) {
                if (total > 0 && in.available() <= 0) {
                    break;
                }
                byte[] b = new byte[Math.min(wanted - total, TRANSFER)];
                int n;
                boolean done = false;
                begin();
                try {
                    n = in.read(b, 0, b.length);
                    done = true;
                } finally {
                    end(done);
                }
                if (n < 0) {
                    return total == 0 ? -1 : total;
                }
                dst.put(b, 0, n);
                total += n;
            }
            return total;
        }

        protected void implCloseChannel() throws IOException {
            in.close();
        }
    }

    private static final class OutputChannel extends java.nio.channels.spi.AbstractInterruptibleChannel
            implements WritableByteChannel {
        private final OutputStream out;

        OutputChannel(OutputStream out) {
            this.out = out;
        }

        public int write(ByteBuffer src) throws IOException {
            ensureOpen(this);
            int total = 0;
            while (src.hasRemaining()) {
                byte[] b = new byte[Math.min(src.remaining(), TRANSFER)];
                src.get(b);
                boolean done = false;
                begin();
                try {
                    out.write(b, 0, b.length);
                    done = true;
                } finally {
                    end(done);
                }
                total += b.length;
            }
            return total;
        }

        protected void implCloseChannel() throws IOException {
            out.close();
        }
    }

    private static void ensureOpen(Channel channel) throws ClosedChannelException {
        if (!channel.isOpen()) {
            throw new ClosedChannelException();
        }
    }
}
