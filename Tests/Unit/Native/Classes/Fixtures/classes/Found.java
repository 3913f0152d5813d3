package classes;

/** Handed out by MapLoader.findClass. */
public class Found {
}
