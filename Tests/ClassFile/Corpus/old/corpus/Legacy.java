package corpus;

// Finally blocks that old targets compile to subroutines (jsr and ret).
public class Legacy {
    private int state;

    public int nested(int n) {
        try {
            try {
                if (n < 0) throw new IllegalArgumentException();
                state = n;
            } finally {
                state++;
            }
            return state;
        } finally {
            state--;
        }
    }

    public synchronized void sync(Object o) {
        synchronized (o) {
            state = 1;
        }
    }

    public static final String NAME = "legacy";
}
