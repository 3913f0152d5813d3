import java.net.URL;

// Packages and assertion status. A loader defines packages with their attributes (a
// second definition is refused; ancestors' packages are seen); isCompatibleWith compares
// dotted versions; Class.getPackage names the packages of classes. Assertion status
// resolves from a class's own setting, then the nearest package, then the loader's
// default, and an assert statement obeys it when its class is initialised afterwards.
// Class.asSubclass checks its argument.
public class LoaderApi {
    static class Checked {
        static String run() {
            try {
                assert false : "asserted";
                return "assertions off";
            } catch (AssertionError e) {
                return "assertion error: " + e.getMessage();
            }
        }
    }

    static class Unchecked {
        static String run() {
            try {
                assert false;
                return "assertions off";
            } catch (AssertionError e) {
                return "assertion error";
            }
        }
    }

    static class Later {
    }

    static class Defining extends ClassLoader {
        Defining(ClassLoader parent) {
            super(parent);
        }

        Package define(String name, String version) {
            return definePackage(name, "Spec " + name, version, "Spec vendor", "Impl " + name, "7.1", "Impl vendor",
                    null);
        }

        Package find(String name) {
            return getPackage(name);
        }

        int count() {
            return getPackages().length;
        }
    }

    public static void main(String[] args) throws Exception {
        Defining outer = new Defining(null);
        Defining inner = new Defining(outer);
        Package a = outer.define("org.example.a", "1.2.3");
        Package b = inner.define("org.example.b", "2.0");
        System.out.println(a + " | " + b.getName() + " " + b.getSpecificationTitle() + " " + b.getSpecificationVendor()
                + " " + b.getImplementationTitle() + " " + b.getImplementationVersion() + " " + b.getImplementationVendor()
                + " sealed " + b.isSealed() + " " + b.isSealed(new URL("file:/x")));
        System.out.println("inner sees outer's: " + (inner.find("org.example.a") == a) + ", outer sees inner's: "
                + (outer.find("org.example.b") != null) + ", counts grow: " + (inner.count() > outer.count()));
        try {
            inner.define("org.example.b", "9");
        } catch (IllegalArgumentException e) {
            System.out.println("defined twice: IllegalArgumentException");
        }
        String[] wanted = {"1", "1.2", "1.2.3", "1.2.4", "1.10", "0.9.9", "1.2.3.0", "1.2.3.1", "2"};
        StringBuilder compat = new StringBuilder("compatible:");
        for (String w : wanted) {
            compat.append(' ').append(w).append('=').append(a.isCompatibleWith(w));
        }
        System.out.println(compat);
        for (String bad : new String[] {"x", "1..2", "-1"}) {
            try {
                a.isCompatibleWith(bad);
                System.out.println(bad + " accepted");
            } catch (NumberFormatException e) {
                System.out.println(bad + ": NumberFormatException");
            }
        }
        Package plain = new Defining(null) {
            Package make() {
                return definePackage("plain", null, null, null, null, null, null, null);
            }
        }.make();
        System.out.println(plain + " hash " + (plain.hashCode() == "plain".hashCode()));
        try {
            plain.isCompatibleWith("1");
        } catch (NumberFormatException e) {
            System.out.println("no version: " + e.getMessage());
        }
        System.out.println("packages: " + String.class.getPackage().getName() + " " + java.util.List.class.getPackage().getName()
                + " " + Thread.State.class.getPackage().getName() + " " + int.class.getPackage() + " "
                + (String.class.getPackage() == Integer.class.getPackage()) + " "
                + (Package.getPackage("java.lang") == String.class.getPackage()));

        ClassLoader system = ClassLoader.getSystemClassLoader();
        System.out.println("before: " + Checked.class.desiredAssertionStatus() + " " + Unchecked.class.desiredAssertionStatus()
                + " " + Later.class.desiredAssertionStatus());
        // The unnamed package on, one class off, one class on: the class's own setting wins.
        system.setPackageAssertionStatus(null, true);
        system.setClassAssertionStatus("LoaderApi$Unchecked", false);
        system.setClassAssertionStatus("LoaderApi$Checked", true);
        System.out.println("set: " + Checked.class.desiredAssertionStatus() + " " + Unchecked.class.desiredAssertionStatus()
                + " " + Later.class.desiredAssertionStatus() + " " + String.class.desiredAssertionStatus());
        System.out.println(Checked.run() + "; " + Unchecked.run());
        system.clearAssertionStatus();
        system.setDefaultAssertionStatus(true);
        system.setPackageAssertionStatus(null, false);
        System.out.println("package off over default on: " + Later.class.desiredAssertionStatus());
        system.clearAssertionStatus();
        System.out.println("cleared: " + Later.class.desiredAssertionStatus() + " " + Checked.class.desiredAssertionStatus());

        System.out.println(Integer.class.asSubclass(Number.class) + " " + Runnable.class.asSubclass(Object.class));
        try {
            Number.class.asSubclass(Integer.class);
        } catch (ClassCastException e) {
            System.out.println("not a subclass: ClassCastException");
        }
    }
}
