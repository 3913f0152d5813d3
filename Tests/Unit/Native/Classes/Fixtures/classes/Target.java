package classes;

/** Handed out by MapLoader; its static initialiser shows whether it ran. */
public class Target {
    public static int state = 7;
}
