package java.nio.channels.spi;

import java.io.IOException;
import java.nio.channels.AsynchronousCloseException;
import java.nio.channels.Channel;
import java.nio.channels.ClosedByInterruptException;
import java.nio.channels.InterruptibleChannel;

/**
 * The closing protocol of an interruptible channel: close runs implCloseChannel once, and an
 * I/O operation bracketed by begin and end learns whether the channel was closed under it.
 * An interrupted thread closes the channel: at begin when it arrives interrupted, at end
 * when the interrupt came during the operation; end then throws ClosedByInterruptException.
 */
public abstract class AbstractInterruptibleChannel implements Channel, InterruptibleChannel {
    private final Object closeLock = new Object();
    private volatile boolean open = true;

    protected AbstractInterruptibleChannel() {
    }

    public final void close() throws IOException {
        synchronized (closeLock) {
            if (!open) {
                return;
            }
            open = false;
            implCloseChannel();
        }
    }

    /** Releases what the channel holds; called at most once, by close. */
    protected abstract void implCloseChannel() throws IOException;

    public final boolean isOpen() {
        return open;
    }

    protected final void begin() {
        if (Thread.currentThread().isInterrupted()) {
            closeForInterrupt();
        }
    }

    /**
     * completed says whether the operation did what it was asked; a channel closed while an
     * uncompleted operation ran gives AsynchronousCloseException.
     */
    protected final void end(boolean completed) throws AsynchronousCloseException {
        if (Thread.currentThread().isInterrupted()) {
            closeForInterrupt();
            throw new ClosedByInterruptException();
        }
        if (!completed && !open) {
            throw new AsynchronousCloseException();
        }
    }

    private void closeForInterrupt() {
        try {
            close();
        } catch (IOException e) {
            // The channel is closed either way; the interrupt is what the caller is told.
        }
    }
}
