package lk.d;

// No static initialiser and only java/lang/Object above it.
public class Quiet implements Comparable<Object> {
    public int compareTo(Object other) { return 0; }
    static final int CONSTANT = 7;
}
