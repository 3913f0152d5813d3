package java.math;

/** How a result that cannot keep all its digits drops them. */
public enum RoundingMode {
    /** Away from zero. */
    UP,
    /** Towards zero. */
    DOWN,
    /** Towards positive infinity. */
    CEILING,
    /** Towards negative infinity. */
    FLOOR,
    /** To the nearest neighbour, a tie away from zero. */
    HALF_UP,
    /** To the nearest neighbour, a tie towards zero. */
    HALF_DOWN,
    /** To the nearest neighbour, a tie to the even one. */
    HALF_EVEN,
    /** The result must be exact: ArithmeticException otherwise. */
    UNNECESSARY;

    /** The mode of one of BigDecimal's ROUND_ constants. */
    public static RoundingMode valueOf(int rm) {
        RoundingMode[] modes = values();
        if (rm < 0 || rm >= modes.length) {
            throw new IllegalArgumentException("argument out of range");
        }
        return modes[rm];
    }
}
