package java.lang;

/** Thrown in a thread that is stopped; a thread that dies of it ends silently. */
public class ThreadDeath extends Error {
    public ThreadDeath() {
    }
}
