import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.Iterator;
import java.util.ListResourceBundle;
import java.util.Locale;
import java.util.MissingResourceException;
import java.util.ResourceBundle;
import java.util.ServiceLoader;

/**
 * Resource bundles from the class path's directory, from a JAR through a URL class loader
 * and from classes: the candidate-locale chain, the default-locale fallback, missing keys
 * and bundles; and the application class loader's resources (every file of a name, by URL).
 */
public class ResourceBundles {
    public interface Plugin {
        String name();
    }

    public static class FromDirectory implements Plugin {
        public String name() {
            return "directory";
        }
    }

    public static class FromArchive implements Plugin {
        public String name() {
            return "archive";
        }
    }

    public static class Colors extends ListResourceBundle {
        protected Object[][] getContents() {
            return new Object[][] {{"red", "red"}, {"green", "green"}, {"list", new String[] {"a", "b"}},
                {"number", Integer.valueOf(7)}};
        }
    }

    public static class Colors_fr extends ListResourceBundle {
        protected Object[][] getContents() {
            return new Object[][] {{"red", "rouge"}};
        }
    }

    static void show(ResourceBundle b, String... keys) {
        StringBuilder line = new StringBuilder("[" + b.getLocale() + "]");
        for (String key : keys) {
            line.append(' ').append(key).append('=');
            try {
                Object value = b.getObject(key);
                line.append(value instanceof String[] ? ((String[]) value).length + " strings" : escaped(value));
            } catch (MissingResourceException e) {
                line.append("missing(").append(e.getClassName()).append(',')
                        .append(e.getKey()).append(')');
            }
        }
        System.out.println(line);
    }

    static String escaped(Object value) {
        StringBuilder text = new StringBuilder();
        String s = String.valueOf(value);
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            text.append(c < 128 ? String.valueOf(c) : "\\u" + Integer.toHexString(c));
        }
        return text.toString();
    }

    static String sortedKeys(ResourceBundle b) {
        ArrayList<String> keys = Collections.list(b.getKeys());
        Collections.sort(keys);
        ArrayList<String> set = new ArrayList<String>(b.keySet());
        Collections.sort(set);
        return keys + " " + set.equals(keys);
    }

    static void missingBundle(String base, Locale locale, ClassLoader loader) {
        try {
            ResourceBundle.getBundle(base, locale, loader);
            System.out.println("found " + base);
        } catch (MissingResourceException e) {
            System.out.println(e.getMessage() + " | " + e.getClassName() + " | '" + e.getKey() + "'");
        }
    }

    static String read(URL url) throws Exception {
        BufferedReader r = new BufferedReader(new InputStreamReader(url.openStream(), "UTF-8"));
        try {
            return r.readLine();
        } finally {
            r.close();
        }
    }

    static String tail(URL url) {
        String s = url.toString();
        int bang = s.indexOf("!/");
        return url.getProtocol() + ":..." + (bang >= 0 ? s.substring(s.lastIndexOf('/', bang)) : s.substring(s.length() - 28));
    }

    public static void main(String[] args) throws Exception {
        Locale.setDefault(Locale.GERMAN);
        ClassLoader system = ClassLoader.getSystemClassLoader();

        System.out.println("-- directory");
        String[] keys = {"greeting", "farewell", "only.base", "accented", "nothing"};
        show(ResourceBundle.getBundle("bundles.Messages", Locale.ROOT), keys);
        show(ResourceBundle.getBundle("bundles.Messages", Locale.FRENCH), keys);
        show(ResourceBundle.getBundle("bundles.Messages", Locale.CANADA_FRENCH), keys);
        show(ResourceBundle.getBundle("bundles.Messages", new Locale("fr", "CA", "QC")), keys);
        // No Spanish bundle: the default locale (German) is tried before the base bundle.
        show(ResourceBundle.getBundle("bundles.Messages", new Locale("es", "ES")), keys);
        show(ResourceBundle.getBundle("bundles.Messages"), keys);
        show(ResourceBundle.getBundle("bundles.Messages", Locale.ITALIAN), keys);
        ResourceBundle caFr = ResourceBundle.getBundle("bundles.Messages", Locale.CANADA_FRENCH);
        System.out.println("cached " + (caFr == ResourceBundle.getBundle("bundles.Messages", Locale.CANADA_FRENCH))
                + " " + caFr.getClass().getName());
        ResourceBundle.clearCache();
        System.out.println("after clearCache a new bundle "
                + (caFr != ResourceBundle.getBundle("bundles.Messages", Locale.CANADA_FRENCH)));
        System.out.println("keys " + sortedKeys(caFr) + " contains farewell " + caFr.containsKey("farewell")
                + " contains nothing " + caFr.containsKey("nothing"));
        ResourceBundle.Control noFallback = ResourceBundle.Control.getNoFallbackControl(
                ResourceBundle.Control.FORMAT_PROPERTIES);
        show(ResourceBundle.getBundle("bundles.Messages", new Locale("es"), noFallback), "greeting");
        missingBundle("bundles.Nothing", Locale.FRANCE, system);
        missingBundle("bundles/Messages", Locale.FRANCE, system);

        System.out.println("-- classes");
        ResourceBundle colors = ResourceBundle.getBundle("ResourceBundles$Colors", Locale.FRANCE);
        show(colors, "red", "green", "list", "number", "blue");
        System.out.println("class " + colors.getClass().getName() + " keys " + sortedKeys(colors));
        try {
            colors.getString("number");
            System.out.println("getString of an Integer: no exception");
        } catch (ClassCastException e) {
            System.out.println("getString of an Integer: ClassCastException");
        }
        System.out.println("string array " + colors.getStringArray("list")[1]);
        ResourceBundle props = ResourceBundle.getBundle("bundles.Messages", Locale.ITALIAN,
                ResourceBundle.Control.getControl(ResourceBundle.Control.FORMAT_PROPERTIES));
        System.out.println("properties only: " + props.getLocale() + " " + props.getString("greeting"));
        try {
            ResourceBundle.Control.getControl(new ArrayList<String>());
        } catch (IllegalArgumentException e) {
            System.out.println("getControl([]): IllegalArgumentException");
        }
        ResourceBundle.Control control = ResourceBundle.Control.getControl(ResourceBundle.Control.FORMAT_DEFAULT);
        System.out.println(control.getCandidateLocales("x", new Locale("fr", "CA", "QC")) + " "
                + control.toBundleName("a.B", new Locale("fr", "", "V")) + " " + control.toResourceName("a.B_fr", "txt")
                + " " + control.getFallbackLocale("x", Locale.FRENCH) + " " + control.getFallbackLocale("x", Locale.GERMAN));
        try {
            colors.getObject(null);
        } catch (NullPointerException e) {
            System.out.println("getObject(null): NullPointerException");
        }
        try {
            ResourceBundle.getBundle("bundles.Messages", Locale.FRENCH, (ClassLoader) null);
        } catch (NullPointerException e) {
            System.out.println("getBundle with no loader: NullPointerException");
        }

        System.out.println("-- archive");
        URL jar = new File("texts.jar").toURL();
        URLClassLoader loader = new URLClassLoader(new URL[] {jar});
        System.out.println("parent is the system loader " + (loader.getParent() == system) + ", urls "
                + loader.getURLs().length);
        String[] texts = {"title", "subtitle", "footer", "none"};
        show(ResourceBundle.getBundle("jarred.Texts", new Locale("de", "AT"), loader), texts);
        show(ResourceBundle.getBundle("jarred.Texts", new Locale("de", "CH"), loader), texts);
        show(ResourceBundle.getBundle("jarred.Texts", Locale.JAPANESE, loader), texts);
        missingBundle("jarred.Texts", Locale.GERMAN, system);
        URL entry = loader.getResource("jarred/Texts_de.properties");
        System.out.println(tail(entry) + " reads " + read(entry));
        System.out.println("absent entry " + loader.getResource("jarred/Texts_fr.properties"));

        System.out.println("-- class loaders and resources");
        System.out.println("application class loader " + (ResourceBundles.class.getClassLoader() == system)
                + ", context " + (Thread.currentThread().getContextClassLoader() == system)
                + ", boot " + String.class.getClassLoader() + ", array " + (ResourceBundles[].class.getClassLoader() == system)
                + ", primitive " + int.class.getClassLoader());
        URL file = ResourceBundles.class.getResource("/bundles/Messages_fr.properties");
        System.out.println(tail(file) + " reads " + read(file));
        URL relative = ResourceBundles.class.getResource("bundles/Messages_de.properties");
        System.out.println("relative " + (relative != null ? read(relative) : null));
        System.out.println("system resource " + read(ClassLoader.getSystemResource("bundles/Messages.properties"))
                + ", absent " + ClassLoader.getSystemResource("bundles/Absent.properties"));
        String services = "META-INF/services/ResourceBundles$Plugin";
        int count = 0;
        for (Enumeration<URL> e = loader.getResources(services); e.hasMoreElements(); e.nextElement()) {
            count++;
        }
        System.out.println("service files: system loader " + Collections.list(system.getResources(services)).size()
                + ", archive loader " + count);
        for (Iterator<Plugin> it = ServiceLoader.load(Plugin.class, loader).iterator(); it.hasNext();) {
            System.out.println("plugin " + it.next().name());
        }
        for (Plugin p : ServiceLoader.load(Plugin.class)) {
            System.out.println("class-path plugin " + p.name());
        }
    }
}
