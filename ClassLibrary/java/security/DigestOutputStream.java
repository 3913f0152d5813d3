package java.security;

import java.io.FilterOutputStream;
import java.io.IOException;
import java.io.OutputStream;

/** Updates a message digest with the bytes written through it while it is on. */
public class DigestOutputStream extends FilterOutputStream {
    protected MessageDigest digest;
    private boolean on = true;

    public DigestOutputStream(OutputStream stream, MessageDigest digest) {
        super(stream);
        this.digest = digest;
    }

    public MessageDigest getMessageDigest() {
        return digest;
    }

    public void setMessageDigest(MessageDigest digest) {
        this.digest = digest;
    }

    public void write(int b) throws IOException {
        if (on) {
            digest.update((byte) b);
        }
        out.write(b);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (on) {
            digest.update(b, off, len);
        }
        out.write(b, off, len);
    }

    public void on(boolean on) {
        this.on = on;
    }

    public String toString() {
        return "[Digest Output Stream] " + digest.toString();
    }
}
