package java.math;

/**
 * How a value is rounded to fewer digits. The ordinals follow the integer rounding
 * constants of decimal arithmetic (ROUND_UP = 0 ... ROUND_UNNECESSARY = 7), which valueOf(int)
 * maps back to the modes.
 */
public enum RoundingMode {
    /** Away from zero. */
    UP,
    /** Towards zero. */
    DOWN,
    /** Towards positive infinity. */
    CEILING,
    /** Towards negative infinity. */
    FLOOR,
    /** To the nearer neighbour, away from zero on a tie. */
    HALF_UP,
    /** To the nearer neighbour, towards zero on a tie. */
    HALF_DOWN,
    /** To the nearer neighbour, to the even one on a tie. */
    HALF_EVEN,
    /** No rounding: an operation that would have to round throws ArithmeticException. */
    UNNECESSARY;

    public static RoundingMode valueOf(int rm) {
        RoundingMode[] modes = values();
        if (rm < 0 || rm >= modes.length) {
            throw new IllegalArgumentException("argument out of range");
        }
        return modes[rm];
    }
}
