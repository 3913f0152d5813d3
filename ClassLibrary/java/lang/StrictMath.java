package java.lang;

/** Math functions whose results are the same bits on every machine. */
public final class StrictMath {
    private StrictMath() {
    }

    public static native double log(double a);

    public static native double sqrt(double a);
}
