package orvo.lang.management;

import java.lang.management.RuntimeMXBean;
import java.util.Collections;
import java.util.Enumeration;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.TreeMap;

/** The runtime bean: the virtual machine's identity from the system properties, its start and uptime. */
public final class RuntimeMXBeanImpl implements RuntimeMXBean {
    public RuntimeMXBeanImpl() {
    }

    private native long getStartTimeImpl();

    private native long getUptimeImpl();

    private static String property(String key) {
        return System.getProperty(key, "");
    }

    public String getName() {
        return property("java.vm.name");
    }

    public String getVmName() {
        return property("java.vm.name");
    }

    public String getVmVendor() {
        return property("java.vm.vendor");
    }

    public String getVmVersion() {
        return property("java.vm.version");
    }

    public String getSpecName() {
        return property("java.vm.specification.name");
    }

    public String getSpecVendor() {
        return property("java.vm.specification.vendor");
    }

    public String getSpecVersion() {
        return property("java.vm.specification.version");
    }

    public String getManagementSpecVersion() {
        return "1.0";
    }

    public String getClassPath() {
        return property("java.class.path");
    }

    public String getLibraryPath() {
        return property("java.library.path");
    }

    public boolean isBootClassPathSupported() {
        return true;
    }

    public String getBootClassPath() {
        return property("sun.boot.class.path");
    }

    /** The options the virtual machine was started with are not kept: none. */
    public List<String> getInputArguments() {
        return Collections.emptyList();
    }

    public long getUptime() {
        return getUptimeImpl();
    }

    public long getStartTime() {
        return getStartTimeImpl();
    }

    public Map<String, String> getSystemProperties() {
        Properties p = System.getProperties();
        TreeMap<String, String> map = new TreeMap<String, String>();
        for (Enumeration<?> e = p.propertyNames(); e.hasMoreElements();) {
            Object key = e.nextElement();
            if (key instanceof String) {
                String value = p.getProperty((String) key);
                if (value != null) {
                    map.put((String) key, value);
                }
            }
        }
        return map;
    }
}
