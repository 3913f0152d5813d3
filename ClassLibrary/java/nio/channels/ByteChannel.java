package java.nio.channels;

/** A channel that both reads and writes bytes. */
public interface ByteChannel extends ReadableByteChannel, WritableByteChannel {
}
