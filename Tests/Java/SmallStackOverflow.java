// Deep recursion on threads with a small stack (see the .vmargs file) ends in a
// StackOverflowError the program can catch, after which the thread goes on calling
// methods, allocating and printing. The depth reached depends on the stack size, so only
// its being positive is printed.
public class SmallStackOverflow {
    static int depth;

    static int recurse(int n) {
        depth = n;
        return recurse(n + 1) + 1;
    }

    // Every level allocates and calls a native (the string and array code) on the way down.
    static String build(int n, String text) {
        depth = n;
        char[] chars = new char[4];
        System.arraycopy(text.toCharArray(), 0, chars, 0, Math.min(4, text.length()));
        return build(n + 1, new String(chars) + n) + "!";
    }

    static void overflowTwice(String name) {
        for (int round = 0; round < 2; round++) {
            depth = 0;
            try {
                recurse(0);
                System.out.println(name + ": no overflow");
            } catch (StackOverflowError e) {
                System.out.println(name + ": plain recursion overflowed, depth > 0: " + (depth > 0));
            }
            depth = 0;
            try {
                build(0, "abcd");
                System.out.println(name + ": no overflow");
            } catch (StackOverflowError e) {
                System.out.println(name + ": allocating recursion overflowed, depth > 0: " + (depth > 0));
            }
        }
        StringBuilder after = new StringBuilder();
        for (int i = 0; i < 5; i++) after.append(i);
        System.out.println(name + ": after the overflows " + after);
    }

    public static void main(String[] args) throws Exception {
        for (int i = 0; i < 2; i++) {
            final String name = "worker " + i;
            Thread worker = new Thread(new Runnable() {
                public void run() {
                    overflowTwice(name);
                }
            });
            worker.start();
            worker.join();
        }
        Thread sized = new Thread(null, new Runnable() {
            public void run() {
                overflowTwice("sized");
            }
        }, "sized", 24 * 1024);
        sized.start();
        sized.join();
        System.out.println("done");
    }
}
