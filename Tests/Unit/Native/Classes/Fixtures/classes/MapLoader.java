package classes;

/**
 * A loader that answers from a fixed map without a parent: classes.Target from loadClass,
 * classes.Found from findClass, the classes of java.* from the system loader, and null
 * for every other name.
 */
public class MapLoader extends ClassLoader {
    public MapLoader() {
        super(null);
    }

    public static MapLoader make() {
        return new MapLoader();
    }

    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        if (name.startsWith("java.")) {
            return findSystemClass(name);
        }
        return name.equals("classes.Target") ? Target.class : null;
    }

    protected Class<?> findClass(String name) {
        return name.equals("classes.Found") ? Found.class : null;
    }
}
