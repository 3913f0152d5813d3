package lk.c;

public class Opened extends Sealed {
    public void run() {}
}
