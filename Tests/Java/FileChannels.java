import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.channels.ClosedChannelException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.OverlappingFileLockException;

// File channels from the three file streams in a temporary directory: reads and writes with
// and without a position, the position shared with the stream, size and truncation,
// scattering and gathering, transfers between channels, closing in both directions, locks,
// and the errors of each operation.
public class FileChannels {
    interface Action {
        Object run() throws Exception;
    }

    static void show(String label, Action action) {
        show(label, action, true);
    }

    // Some messages are the stream's or the collection's own wording: only the class is shown.
    static void show(String label, Action action, boolean withMessage) {
        String result;
        try {
            result = String.valueOf(action.run());
        } catch (Exception e) {
            result = e.getClass().getName() + (e.getMessage() == null || !withMessage ? "" : ": " + e.getMessage());
        }
        System.out.println(label + ": " + result);
    }

    static String text(ByteBuffer b) {
        StringBuilder s = new StringBuilder();
        for (int i = 0; i < b.limit(); i++) {
            s.append((char) b.get(i));
        }
        return s.toString();
    }

    static String contents(File file) throws IOException {
        FileInputStream in = new FileInputStream(file);
        StringBuilder s = new StringBuilder();
        for (int c; (c = in.read()) >= 0;) {
            s.append((char) c);
        }
        in.close();
        return s.toString();
    }

    static ByteBuffer bytes(String s) {
        ByteBuffer b = ByteBuffer.allocate(s.length());
        for (int i = 0; i < s.length(); i++) {
            b.put((byte) s.charAt(i));
        }
        b.flip();
        return b;
    }

    public static void main(String[] args) throws Exception {
        File dir = File.createTempFile("channels", ".dir");
        dir.delete();
        dir.mkdir();
        final File a = new File(dir, "a.txt");
        final File b = new File(dir, "b.txt");

        // Writing through a FileOutputStream's channel, heap and direct buffers.
        FileOutputStream out = new FileOutputStream(a);
        final FileChannel wc = out.getChannel();
        System.out.println("same channel twice: " + (wc == out.getChannel()));
        show("write heap", new Action() {
            public Object run() throws Exception {
                return wc.write(bytes("hello, "));
            }
        });
        show("write direct", new Action() {
            public Object run() throws Exception {
                ByteBuffer d = ByteBuffer.allocateDirect(6);
                d.put(bytes("world!")).flip();
                return wc.write(d) + " remaining " + d.remaining();
            }
        });
        out.write('\n');
        show("position after stream write", new Action() {
            public Object run() throws Exception {
                return wc.position() + " size " + wc.size();
            }
        });
        show("gathering write", new Action() {
            public Object run() throws Exception {
                ByteBuffer[] parts = {bytes("ab"), bytes(""), bytes("cde")};
                return wc.write(parts) + " then " + wc.write(parts, 0, 3);
            }
        });
        show("read on write-only", new Action() {
            public Object run() throws Exception {
                return wc.read(ByteBuffer.allocate(4));
            }
        });
        show("positioned read on write-only", new Action() {
            public Object run() throws Exception {
                return wc.read(ByteBuffer.allocate(4), 0);
            }
        });
        show("map on write-only", new Action() {
            public Object run() throws Exception {
                return wc.map(FileChannel.MapMode.READ_WRITE, 0, 1);
            }
        });
        show("shared lock on write-only", new Action() {
            public Object run() throws Exception {
                return wc.lock(0, 10, true);
            }
        });
        show("positioned write", new Action() {
            public Object run() throws Exception {
                int n = wc.write(bytes("J"), 0);
                return n + " position kept " + wc.position();
            }
        });
        show("write beyond end", new Action() {
            public Object run() throws Exception {
                wc.position(wc.size() + 3);
                wc.write(bytes("Z"));
                return wc.size();
            }
        });
        out.close();
        System.out.println("closed by stream: " + wc.isOpen());
        System.out.println("file: " + contents(a).replace('\0', '_').replace('\n', '|'));
        show("write after close", new Action() {
            public Object run() throws Exception {
                return wc.write(bytes("x"));
            }
        });
        show("position after close", new Action() {
            public Object run() throws Exception {
                return wc.position();
            }
        });
        show("size after close", new Action() {
            public Object run() throws Exception {
                return wc.size();
            }
        });

        // Reading through a FileInputStream's channel: the position is the stream's.
        final FileInputStream in = new FileInputStream(a);
        final FileChannel rc = in.getChannel();
        show("read 5", new Action() {
            public Object run() throws Exception {
                ByteBuffer buf = ByteBuffer.allocate(5);
                int n = rc.read(buf);
                buf.flip();
                return n + " " + text(buf) + " position " + rc.position();
            }
        });
        show("stream continues", new Action() {
            public Object run() throws Exception {
                return (char) in.read() + " position " + rc.position();
            }
        });
        show("positioned read", new Action() {
            public Object run() throws Exception {
                ByteBuffer buf = ByteBuffer.allocateDirect(5);
                int n = rc.read(buf, 7);
                buf.flip();
                StringBuilder s = new StringBuilder();
                while (buf.hasRemaining()) {
                    s.append((char) buf.get());
                }
                return n + " " + s + " position " + rc.position();
            }
        });
        show("scattering read", new Action() {
            public Object run() throws Exception {
                rc.position(0);
                ByteBuffer[] parts = {ByteBuffer.allocate(3), ByteBuffer.allocate(4)};
                long n = rc.read(parts);
                parts[0].flip();
                parts[1].flip();
                return n + " " + text(parts[0]) + "/" + text(parts[1]);
            }
        });
        show("read at end", new Action() {
            public Object run() throws Exception {
                rc.position(1000);
                return rc.read(ByteBuffer.allocate(4)) + " " + rc.read(ByteBuffer.allocate(4), 2000) + " empty "
                        + rc.read(ByteBuffer.allocate(0));
            }
        });
        show("write on read-only", new Action() {
            public Object run() throws Exception {
                return rc.write(bytes("x"));
            }
        });
        show("truncate on read-only", new Action() {
            public Object run() throws Exception {
                return rc.truncate(1);
            }
        });
        show("exclusive lock on read-only", new Action() {
            public Object run() throws Exception {
                return rc.tryLock();
            }
        });
        show("negative position", new Action() {
            public Object run() throws Exception {
                return rc.position(-1);
            }
        });
        show("negative read position", new Action() {
            public Object run() throws Exception {
                return rc.read(ByteBuffer.allocate(1), -1);
            }
        });
        show("read into read-only buffer", new Action() {
            public Object run() throws Exception {
                rc.position(0);
                return rc.read(ByteBuffer.allocate(4).asReadOnlyBuffer());
            }
        });
        show("scatter bounds", new Action() {
            public Object run() throws Exception {
                return rc.read(new ByteBuffer[2], 1, 2);
            }
        }, false);
        rc.close();
        System.out.println("channel closed: " + rc.isOpen() + " stream closed: " + !in.getFD().valid());
        show("stream read after channel close", new Action() {
            public Object run() throws Exception {
                return in.read();
            }
        }, false);
        show("read after close", new Action() {
            public Object run() throws Exception {
                return rc.read(ByteBuffer.allocate(1));
            }
        });
        rc.close();
        System.out.println("second close: fine");

        // A RandomAccessFile's channel: size, truncation, force, transfers.
        final RandomAccessFile raf = new RandomAccessFile(b, "rw");
        final FileChannel ch = raf.getChannel();
        ch.write(bytes("0123456789abcdefghij"));
        show("truncate longer", new Action() {
            public Object run() throws Exception {
                ch.truncate(100);
                return ch.size() + " position " + ch.position();
            }
        });
        show("truncate shorter", new Action() {
            public Object run() throws Exception {
                ch.truncate(12);
                return ch.size() + " position " + ch.position() + " file pointer " + raf.getFilePointer();
            }
        });
        show("truncate keeps nearer position", new Action() {
            public Object run() throws Exception {
                ch.position(4);
                ch.truncate(10);
                return ch.size() + " position " + ch.position();
            }
        });
        show("truncate negative", new Action() {
            public Object run() throws Exception {
                return ch.truncate(-1);
            }
        });
        show("force", new Action() {
            public Object run() throws Exception {
                ch.force(true);
                ch.force(false);
                return "done";
            }
        });
        show("raf sees channel position", new Action() {
            public Object run() throws Exception {
                ch.position(2);
                return (char) raf.read() + " " + ch.position();
            }
        });
        show("transferTo", new Action() {
            public Object run() throws Exception {
                FileOutputStream copy = new FileOutputStream(a);
                long n = ch.transferTo(3, 5, copy.getChannel());
                long past = ch.transferTo(50, 5, copy.getChannel());
                long cut = ch.transferTo(8, 100, copy.getChannel());
                copy.close();
                return n + " " + past + " " + cut + " -> " + contents(a) + " position " + ch.position();
            }
        });
        show("transferFrom", new Action() {
            public Object run() throws Exception {
                FileInputStream src = new FileInputStream(a);
                long n = ch.transferFrom(src.getChannel(), 1, 4);
                long past = ch.transferFrom(src.getChannel(), 500, 4);
                long rest = ch.transferFrom(src.getChannel(), ch.size(), 100);
                src.close();
                return n + " " + past + " " + rest + " -> " + contents(b) + " position " + ch.position();
            }
        });
        show("transferTo a closed channel", new Action() {
            public Object run() throws Exception {
                FileOutputStream copy = new FileOutputStream(a);
                FileChannel c = copy.getChannel();
                copy.close();
                return ch.transferTo(0, 1, c);
            }
        });
        show("transferFrom a write-only channel", new Action() {
            public Object run() throws Exception {
                FileOutputStream copy = new FileOutputStream(a, true);
                try {
                    return ch.transferFrom(copy.getChannel(), 0, 1);
                } finally {
                    copy.close();
                }
            }
        });
        show("transfer negative", new Action() {
            public Object run() throws Exception {
                return ch.transferTo(-1, 1, ch);
            }
        });

        // Appending: every write lands at the end, and the position reports the size.
        show("append", new Action() {
            public Object run() throws Exception {
                FileOutputStream app = new FileOutputStream(a, true);
                FileChannel c = app.getChannel();
                long before = c.position();
                c.write(bytes("++"));
                long after = c.position();
                app.close();
                return before + " " + after + " " + contents(a);
            }
        });

        // Locks: one process, so overlaps inside this VM are refused here.
        show("locks", new Action() {
            public Object run() throws Exception {
                FileLock whole = ch.lock();
                StringBuilder s = new StringBuilder();
                s.append(whole.isValid()).append(' ').append(whole.isShared()).append(' ').append(whole.position())
                        .append(' ').append(whole.size() == Long.MAX_VALUE).append(' ').append(whole.channel() == ch);
                try {
                    ch.tryLock(5, 1, false);
                    s.append(" overlap allowed");
                } catch (OverlappingFileLockException e) {
                    s.append(" overlap refused");
                }
                RandomAccessFile other = new RandomAccessFile(b, "r");
                try {
                    other.getChannel().lock(0, 1, true);
                    s.append(" other channel allowed");
                } catch (OverlappingFileLockException e) {
                    s.append(" other channel refused");
                }
                whole.release();
                whole.release();
                s.append(" released ").append(whole.isValid());
                FileLock part = other.getChannel().tryLock(0, 4, true);
                FileLock next = ch.tryLock(4, 4, false);
                s.append(" parts ").append(part.isShared()).append(' ').append(next.overlaps(6, 10))
                        .append(' ').append(next.overlaps(0, 4));
                other.close();
                s.append(" after close ").append(part.isValid()).append(' ').append(next.isValid());
                try {
                    part.release();
                } catch (ClosedChannelException e) {
                    s.append(" release on closed channel: ClosedChannelException");
                }
                next.release();
                return s;
            }
        });
        show("lock arguments", new Action() {
            public Object run() throws Exception {
                return ch.lock(-1, 1, false);
            }
        });

        raf.close();
        System.out.println("closed by RandomAccessFile: " + ch.isOpen());
        show("transfer after close", new Action() {
            public Object run() throws Exception {
                return ch.transferTo(0, 1, ch);
            }
        });
        show("lock after close", new Action() {
            public Object run() throws Exception {
                return ch.lock();
            }
        });
        show("force after close", new Action() {
            public Object run() throws Exception {
                ch.force(true);
                return "done";
            }
        });
        show("channel of a closed stream", new Action() {
            public Object run() throws Exception {
                FileInputStream s = new FileInputStream(b);
                s.close();
                return s.getChannel().isOpen();
            }
        });
        show("read-only RandomAccessFile", new Action() {
            public Object run() throws Exception {
                RandomAccessFile r = new RandomAccessFile(b, "r");
                try {
                    return r.getChannel().write(bytes("x"));
                } finally {
                    r.close();
                }
            }
        });
        show("interrupted thread", new Action() {
            public Object run() throws Exception {
                FileInputStream s = new FileInputStream(b);
                FileChannel c = s.getChannel();
                Thread.currentThread().interrupt();
                try {
                    return c.read(ByteBuffer.allocate(1));
                } finally {
                    boolean interrupted = Thread.interrupted();
                    System.out.println("  still interrupted " + interrupted + ", channel open " + c.isOpen()
                            + ", stream open " + s.getFD().valid());
                }
            }
        });

        System.out.println("deleted: " + a.delete() + " " + b.delete() + " " + dir.delete());
    }
}
