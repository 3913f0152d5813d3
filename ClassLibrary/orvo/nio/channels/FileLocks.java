package orvo.nio.channels;

import java.io.IOException;
import java.nio.channels.OverlappingFileLockException;
import java.util.ArrayList;
import java.util.HashMap;

/**
 * The locks one channel holds, and the table of every lock this virtual machine holds or
 * waits for, by file. The system's record locks belong to the process, so two channels of
 * one process would never keep each other out: an overlapping request from this process is
 * refused here instead, with OverlappingFileLockException.
 */
final class FileLocks {
    private static final HashMap<String, ArrayList<Held>> HELD = new HashMap<String, ArrayList<Held>>();

    private final FileChannelImpl channel;
    private final String fileKey;

    FileLocks(FileChannelImpl channel, String fileKey) {
        this.channel = channel;
        this.fileKey = fileKey;
    }

    /** A lock of this table: valid until released or its channel is closed. */
    final class Held extends java.nio.channels.FileLock {
        private boolean valid = true;

        Held(long position, long size, boolean shared) {
            super(channel, position, size, shared);
        }

        public boolean isValid() {
            synchronized (HELD) {
                return valid && channel.isOpen();
            }
        }

        public void release() throws IOException {
            if (!channel.isOpen()) {
                throw new java.nio.channels.ClosedChannelException();
            }
            synchronized (HELD) {
                if (!valid) {
                    return;
                }
                valid = false;
                forget(this);
                // Under the table's lock: a region freed here may be taken again at once.
                channel.systemUnlock(position(), size());
            }
        }
    }

    Held acquire(long position, long size, boolean shared, boolean wait) throws IOException {
        Held lock = new Held(position, size, shared);
        synchronized (HELD) {
            ArrayList<Held> list = HELD.get(fileKey);
            if (list == null) {
                list = new ArrayList<Held>();
                HELD.put(fileKey, list);
            }
            for (int i = 0; i < list.size(); i++) {
                if (list.get(i).overlaps(position, size)) {
                    throw new OverlappingFileLockException();
                }
            }
            // Reserved before the system call, so a second request meanwhile is refused too.
            list.add(lock);
        }
        boolean got = false;
        try {
            got = channel.systemLock(position, size, shared, wait);
        } finally {
            if (!got) {
                synchronized (HELD) {
                    lock.valid = false;
                    forget(lock);
                }
            }
        }
        return got ? lock : null;
    }

    /** Called as the channel closes: its locks become invalid and leave the table. */
    void releaseAll() throws IOException {
        ArrayList<Held> mine = new ArrayList<Held>();
        synchronized (HELD) {
            ArrayList<Held> list = HELD.get(fileKey);
            if (list == null) {
                return;
            }
            for (int i = 0; i < list.size(); i++) {
                Held h = list.get(i);
                if (h.channel() == channel && h.valid) {
                    mine.add(h);
                }
            }
            for (int i = 0; i < mine.size(); i++) {
                Held h = mine.get(i);
                h.valid = false;
                forget(h);
                channel.systemUnlock(h.position(), h.size());
            }
        }
    }

    private void forget(Held lock) {
        ArrayList<Held> list = HELD.get(fileKey);
        if (list != null) {
            list.remove(lock);
            if (list.isEmpty()) {
                HELD.remove(fileKey);
            }
        }
    }
}
