package lk.c;

// The tests mark Sealed final, or its run() final, after it was compiled.
public class Sealed {
    public void run() {}
}
