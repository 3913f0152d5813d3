package java.lang;

import java.util.ArrayList;
import java.util.HashMap;

/**
 * A package as a class loader made it known, with the specification and implementation
 * attributes it was defined with. Packages of classes that no definition described are
 * made on first request with no attributes: the class path's archives do not give their
 * manifests' package attributes here.
 */
public class Package {
    private final String name;
    private final String specTitle;
    private final String specVersion;
    private final String specVendor;
    private final String implTitle;
    private final String implVersion;
    private final String implVendor;
    private final java.net.URL sealBase;

    /** The packages of the boot and application class paths, by name. */
    private static final HashMap<String, Package> SYSTEM_PACKAGES = new HashMap<String, Package>();

    Package(String name, String specTitle, String specVersion, String specVendor, String implTitle,
            String implVersion, String implVendor, java.net.URL sealBase) {
        this.name = name;
        this.specTitle = specTitle;
        this.specVersion = specVersion;
        this.specVendor = specVendor;
        this.implTitle = implTitle;
        this.implVersion = implVersion;
        this.implVendor = implVendor;
        this.sealBase = sealBase;
    }

    public String getName() {
        return name;
    }

    public String getSpecificationTitle() {
        return specTitle;
    }

    public String getSpecificationVersion() {
        return specVersion;
    }

    public String getSpecificationVendor() {
        return specVendor;
    }

    public String getImplementationTitle() {
        return implTitle;
    }

    public String getImplementationVersion() {
        return implVersion;
    }

    public String getImplementationVendor() {
        return implVendor;
    }

    public boolean isSealed() {
        return sealBase != null;
    }

    public boolean isSealed(java.net.URL url) {
        return url.equals(sealBase);
    }

    /**
     * Whether the specification version is at least the desired one, both read as
     * dot-separated non-negative numbers compared part by part.
     */
    public boolean isCompatibleWith(String desired) throws NumberFormatException {
        if (specVersion == null || specVersion.length() < 1) {
            throw new NumberFormatException("Empty version string");
        }
        int[] have = versionParts(specVersion);
        int[] want = versionParts(desired);
        for (int i = 0; i < Math.max(have.length, want.length); i++) {
            int h = i < have.length ? have[i] : 0;
            int w = i < want.length ? want[i] : 0;
            if (h != w) {
                return h > w;
            }
        }
        return true;
    }

    private static int[] versionParts(String version) {
        ArrayList<Integer> numbers = new ArrayList<Integer>();
        int start = 0;
        for (int i = 0; i <= version.length(); i++) {
            if (i == version.length() || version.charAt(i) == '.') {
                String part = version.substring(start, i);
                int n = Integer.parseInt(part);
                if (n < 0) {
                    throw new NumberFormatException(part);
                }
                numbers.add(Integer.valueOf(n));
                start = i + 1;
            }
        }
        int[] result = new int[numbers.size()];
        for (int i = 0; i < result.length; i++) {
            result[i] = numbers.get(i).intValue();
        }
        return result;
    }

    /** The package of that name as the calling class's loader knows it, or null. */
    public static Package getPackage(String name) {
        ClassLoader loader = Class.getCallingClassLoader();
        return loader != null ? loader.getPackage(name) : systemPackage(name);
    }

    /** Every package the calling class's loader and its ancestors know. */
    public static Package[] getPackages() {
        ClassLoader loader = Class.getCallingClassLoader();
        return loader != null ? loader.getPackages() : systemPackages();
    }

    /** A package of the system class paths, defined on first request; null for no name. */
    static Package systemPackage(String name) {
        synchronized (SYSTEM_PACKAGES) {
            return SYSTEM_PACKAGES.get(name);
        }
    }

    static Package[] systemPackages() {
        synchronized (SYSTEM_PACKAGES) {
            return SYSTEM_PACKAGES.values().toArray(new Package[SYSTEM_PACKAGES.size()]);
        }
    }

    /** The package of a class of the boot or application class path, made when first asked for. */
    static Package systemPackageOf(String name) {
        synchronized (SYSTEM_PACKAGES) {
            Package p = SYSTEM_PACKAGES.get(name);
            if (p == null) {
                p = new Package(name, null, null, null, null, null, null, null);
                SYSTEM_PACKAGES.put(name, p);
            }
            return p;
        }
    }

    static void addAll(ArrayList<Package> into, Package[] more) {
        for (int i = 0; i < more.length; i++) {
            into.add(more[i]);
        }
    }

    public int hashCode() {
        return name.hashCode();
    }

    public String toString() {
        return "package " + name + (specTitle != null ? ", " + specTitle : "")
                + (specVersion != null ? ", version " + specVersion : "");
    }
}
