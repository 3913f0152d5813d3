import java.io.BufferedReader;
import java.io.File;
import java.io.FileReader;
import java.io.IOException;

// The thread dump written when the thread-count warning fires (VARNE_THREAD_THRESHOLD=4,
// VARNE_THREAD_THRESHOLD_FILE=dump): with main owning a monitor, one thread waiting in Object.wait
// and the finalizer and signal-handler threads running, starting one more thread writes the dump.
// The program prints the dump with its addresses, identities and times blanked.
public class ThreadDump {
    static final Object held = new Object();
    static final Object waitedOn = new Object();
    static boolean waiting;

    public static void main(String[] args) throws Exception {
        Thread waiter = new Thread("waiter") {
            public void run() {
                synchronized (waitedOn) {
                    waiting = true;
                    waitedOn.notifyAll();
                    try {
                        waitedOn.wait();
                    } catch (InterruptedException e) {
                    }
                }
            }
        };
        synchronized (held) {
            synchronized (waitedOn) {
                waiter.start();
                while (!waiting) waitedOn.wait();
            }
            Thread last = new Thread("last");
            last.start();
            last.join();
        }
        synchronized (waitedOn) {
            waitedOn.notifyAll();
        }
        waiter.join();
        printDump();
    }

    static void printDump() throws IOException {
        String[] names = new File(".").list();
        for (int i = 0; i < names.length; i++) {
            if (!names[i].startsWith("dump-")) continue;
            BufferedReader in = new BufferedReader(new FileReader(names[i]));
            for (String line = in.readLine(); line != null; line = in.readLine()) {
                String shown = shown(blank(line));
                if (shown != null) System.out.println(shown);
            }
            in.close();
            new File(names[i]).delete();
        }
    }

    // What does not depend on the class library's sources, the VM's own locks or how far
    // the new thread got: frames of this program only (no line for a thread without them),
    // the monitors in the lock section without their counts and callers, no blocked-on marks.
    static String shown(String line) {
        if (line.startsWith("\tat ") && !line.startsWith("\tat ThreadDump")) return null;
        if (line.equals("\tThread is not running (no stack).")) return null;
        int blockedOn = line.indexOf(" [blocked on:");
        if (blockedOn >= 0) line = line.substring(0, blockedOn);
        int owned = line.indexOf(" is owned by (");
        if (owned >= 0) {
            if (line.indexOf(" [0x#:") < 0) return null;
            int counts = line.lastIndexOf(':', line.lastIndexOf(':', owned - 2) - 1);
            line = line.substring(0, counts) + ":#:#]" + line.substring(owned, line.indexOf(')', owned) + 1);
        }
        return line;
    }

    // Addresses (0x and eight hex digits), process ids and waited milliseconds become '#'.
    static String blank(String line) {
        StringBuffer out = new StringBuffer();
        int i = 0;
        while (i < line.length()) {
            if (line.startsWith("0x", i) && i + 10 <= line.length() && isHex(line.substring(i + 2, i + 10))) {
                out.append("0x#");
                i += 10;
            } else if (line.startsWith("pid:", i) || line.startsWith("for ", i)) {
                int from = i + 4;
                int to = from;
                while (to < line.length() && Character.isDigit(line.charAt(to))) to++;
                boolean number = to > from && (line.charAt(i) == 'p' || line.startsWith(" ms", to));
                out.append(line.substring(i, from)).append(number ? "#" : "");
                i = number ? to : from;
            } else {
                out.append(line.charAt(i));
                i++;
            }
        }
        return out.toString();
    }

    static boolean isHex(String s) {
        for (int i = 0; i < s.length(); i++) {
            if (Character.digit(s.charAt(i), 16) < 0) return false;
        }
        return true;
    }
}
