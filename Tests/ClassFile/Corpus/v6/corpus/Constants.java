package corpus;

// Constant fields of every kind, with the edge values of each.
public class Constants implements java.io.Serializable {
    private static final long serialVersionUID = -1234567890123456789L;
    public static final boolean TRUE = true;
    public static final byte BYTE = -128;
    public static final char CHAR = '\uffff';
    public static final short SHORT = 32767;
    public static final int INT_MIN = -2147483648;
    public static final int BIG = 123456789;
    public static final long LONG_MIN = -9223372036854775808L;
    public static final long LONG = 0x123456789abcdefL;
    public static final float NAN_F = 0.0f / 0.0f;
    public static final float INF_F = 1.0f / 0.0f;
    public static final float NEG_ZERO_F = -0.0f;
    public static final float TINY_F = 1.4e-45f;
    public static final double NAN_D = 0.0 / 0.0;
    public static final double NEG_INF_D = -1.0 / 0.0;
    public static final double MIN_D = 4.9e-324;
    public static final double PI = 3.141592653589793;
    public static final String EMPTY = "";
    public static final String TEXT = "tab\tquote\"backslash\\ nul\u0000 e\u00e9 euro\u20ac pair\uD834\uDD1E";
    public static final String LONE = "lone\uD800surrogate";
    public final int notStatic = 5;
    public static int notFinal = 6;
    transient volatile int flags;

    public static String pick(int which) {
        if (which == 0) return TEXT;
        return which == 1 ? LONE : EMPTY;
    }
}
