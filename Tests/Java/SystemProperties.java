// The standard system properties that the Java API documents as always present, beside
// the VM's own. Fixed values are printed; values that depend on the machine (paths, the
// host's names) are checked for presence and form. A -D definition wins over a default
// (SystemProperties.vmargs), and the environment gives user.name and java.io.tmpdir
// (SystemProperties.env). The expected output is written by hand: the values are this
// VM's, not the host java's.
public class SystemProperties {
    static final String[] FIXED = {"java.version", "java.specification.version", "java.specification.name",
        "java.specification.vendor", "java.vm.specification.version", "java.vm.specification.name",
        "java.vm.specification.vendor", "java.vendor", "java.vm.vendor", "java.vm.name", "java.class.version",
        "file.separator", "path.separator", "file.encoding", "java.compiler", "java.library.path", "user.name",
        "java.io.tmpdir", "os.name"};
    static final String[] PRESENT = {"java.vendor.url", "java.home", "java.vm.version", "java.class.path",
        "java.ext.dirs", "os.arch", "os.version", "user.home", "user.dir"};

    public static void main(String[] args) {
        for (String key : FIXED) {
            System.out.println(key + "=" + System.getProperty(key));
        }
        String eol = System.getProperty("line.separator");
        System.out.println("line.separator is a line feed: " + "\n".equals(eol));
        for (String key : PRESENT) {
            String value = System.getProperty(key);
            System.out.println(key + " present: " + (value != null && value.length() > 0));
        }
        String home = System.getProperty("java.home");
        String ext = System.getProperty("java.ext.dirs");
        System.out.println("extensions under the installation: " + ext.startsWith(home)
                + " " + ext.endsWith("Libraries/ext"));
        System.out.println("user.dir is absolute: " + System.getProperty("user.dir").startsWith("/"));
        System.out.println("class path: " + new java.io.File(System.getProperty("java.class.path")).isDirectory());
        // The platform's level as programs test it.
        String spec = System.getProperty("java.specification.version");
        System.out.println("at least 1.5: " + (Double.parseDouble(spec) >= 1.5) + ", version starts with spec: "
                + System.getProperty("java.version").startsWith(spec));
    }
}
