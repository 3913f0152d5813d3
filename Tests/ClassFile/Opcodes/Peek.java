// Reads and writes an int field of a fresh object. The test patches the getfield of read
// and the putfield of write into the internal raw forms, with the operands a hostile file
// would give them: such a class must not load.
public class Peek {
    int value = 7;

    static int read(Peek p) {
        return p.value;
    }

    static void write(Peek p, int v) {
        p.value = v;
    }

    public static void main(String[] args) {
        Peek p = new Peek();
        write(p, read(p) + 35);
        System.out.println("value " + read(p));
    }
}
