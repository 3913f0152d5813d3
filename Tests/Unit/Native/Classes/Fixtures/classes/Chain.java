package classes;

/** A class whose superclass implements an interface that extends Runnable. */
public class Chain extends Middle {
    public void run() {
    }
}

interface Task extends Runnable {
}

abstract class Middle implements Task {
}
