import java.io.*;

// Piped byte and character streams between threads: a writer thread sends more than the
// pipe holds (so both sides wait on each other) and the reader gets every byte in order;
// the end of the stream after the writer closes; the errors of unconnected, doubly
// connected and closed pipes and of a pipe whose writer thread has ended. No outcome
// depends on timing: every wait ends by the other side's progress or a join.
public class Pipes {
    static String failure(IOException e) {
        return e.getClass().getName() + ": " + e.getMessage();
    }

    public static void main(String[] args) throws Exception {
        final PipedInputStream in = new PipedInputStream(16);
        final PipedOutputStream out = new PipedOutputStream(in);
        Thread writer = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < 300; i++) {
                        out.write(i & 0xff);
                    }
                    byte[] block = new byte[100];
                    for (int i = 0; i < block.length; i++) {
                        block[i] = (byte) (i * 3);
                    }
                    out.write(block, 10, 80);
                    out.flush();
                    out.close();
                } catch (IOException e) {
                    System.out.println("writer: " + failure(e));
                }
            }
        };
        writer.start();
        long sum = 0;
        int count = 0;
        int b;
        byte[] buf = new byte[7];
        while (true) {
            if (count % 2 == 0) {
                b = in.read();
                if (b < 0) {
                    break;
                }
                sum = sum * 31 + b;
                count++;
            } else {
                int n = in.read(buf, 0, buf.length);
                if (n < 0) {
                    break;
                }
                for (int i = 0; i < n; i++) {
                    sum = sum * 31 + (buf[i] & 0xff);
                }
                count += n;
            }
        }
        writer.join();
        System.out.println("bytes " + count + " checksum " + sum + " then " + in.read() + " available "
                + in.available());

        final PipedReader reader = new PipedReader(5);
        final PipedWriter charWriter = new PipedWriter();
        reader.connect(charWriter);
        Thread texts = new Thread() {
            public void run() {
                try {
                    charWriter.write("a longer text than the pipe holds at once");
                    charWriter.append(" and more", 0, 5).append('!');
                    charWriter.close();
                } catch (IOException e) {
                    System.out.println("text writer: " + failure(e));
                }
            }
        };
        texts.start();
        StringBuilder text = new StringBuilder();
        char[] cbuf = new char[4];
        int n;
        while ((n = reader.read(cbuf, 0, cbuf.length)) != -1) {
            text.append(cbuf, 0, n);
        }
        texts.join();
        System.out.println("text: " + text + " ready after end: " + reader.ready());

        PipedInputStream lone = new PipedInputStream();
        try {
            lone.read();
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        PipedOutputStream unconnected = new PipedOutputStream();
        try {
            unconnected.write(1);
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        unconnected.connect(lone);
        try {
            new PipedOutputStream().connect(lone);
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        try {
            unconnected.connect(new PipedInputStream());
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        unconnected.write(new byte[] {1, 2, 3});
        System.out.println("available " + lone.available() + " read " + lone.read());
        lone.close();
        try {
            lone.read();
        } catch (IOException e) {
            System.out.println("read after close: " + failure(e));
        }
        try {
            unconnected.write(4);
        } catch (IOException e) {
            System.out.println("write after reader closed: " + failure(e));
        }

        final PipedInputStream ended = new PipedInputStream();
        final PipedOutputStream endedOut = new PipedOutputStream(ended);
        Thread once = new Thread() {
            public void run() {
                try {
                    endedOut.write(42);
                } catch (IOException e) {
                    System.out.println(failure(e));
                }
            }
        };
        once.start();
        once.join();
        System.out.println("left by the ended writer: " + ended.read());
        try {
            ended.read();
        } catch (IOException e) {
            System.out.println("writer gone: " + failure(e));
        }

        PipedReader r = new PipedReader();
        PipedWriter w = new PipedWriter(r);
        w.write("xy");
        w.close();
        try {
            w.write('z');
        } catch (IOException e) {
            System.out.println("write after close: " + failure(e));
        }
        System.out.println((char) r.read() + "" + (char) r.read() + " " + r.read());
        for (int size : new int[] {0, -1}) {
            try {
                new PipedInputStream(size);
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
            try {
                new PipedReader(size);
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
        }
    }
}
