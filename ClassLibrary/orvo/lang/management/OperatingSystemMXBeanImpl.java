package orvo.lang.management;

import java.io.FileInputStream;
import java.io.IOException;
import java.lang.management.OperatingSystemMXBean;

/** The operating system: names from the system properties, the load average from /proc/loadavg. */
public final class OperatingSystemMXBeanImpl implements OperatingSystemMXBean {
    public OperatingSystemMXBeanImpl() {
    }

    public String getName() {
        return System.getProperty("os.name");
    }

    public String getArch() {
        return System.getProperty("os.arch");
    }

    public String getVersion() {
        return System.getProperty("os.version");
    }

    public int getAvailableProcessors() {
        return Runtime.getRuntime().availableProcessors();
    }

    /** The one-minute load average, or a negative value when it cannot be read. */
    public double getSystemLoadAverage() {
        try {
            FileInputStream in = new FileInputStream("/proc/loadavg");
            try {
                byte[] buffer = new byte[64];
                int n = in.read(buffer);
                if (n <= 0) {
                    return -1.0;
                }
                String text = new String(buffer, 0, n, "US-ASCII");
                int space = text.indexOf(' ');
                return Double.parseDouble(space < 0 ? text.trim() : text.substring(0, space));
            } finally {
                in.close();
            }
        } catch (IOException e) {
            return -1.0;
        } catch (NumberFormatException e) {
            return -1.0;
        }
    }
}
