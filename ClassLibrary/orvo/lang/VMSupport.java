package orvo.lang;

/**
 * Entry points the virtual machine calls for its own checks; not for application code.
 *
 * The parameter-passing checks exchange one fixed set of values with native code, of
 * every width and kind and in an order that puts wide values at odd and even slots:
 * 1, 2.0, 3, 4.0f, 5L, 6, 7, 8.0, 9.0, 10L, 11. A check answers 42 when every value
 * arrived intact.
 */
final class VMSupport {
    private VMSupport() {
    }

    /** Binds every native method of c now rather than on its first call; returns c. */
    static Class<?> resolveNativeMethods(Class<?> c) {
        bindNatives(c);
        return c;
    }

    private static native void bindNatives(Class<?> c);

    /**
     * Called from native code with the fixed values; returns 42 when all arrived intact,
     * else the position (from 1) of the first that did not.
     */
    static int assertParameterPassingFromNative(int a1, double a2, int a3, float a4, long a5, int a6, int a7,
                                                double a8, double a9, long a10, int a11) {
        if (a1 != 1) {
            return 1;
        }
        if (a2 != 2.0) {
            return 2;
        }
        if (a3 != 3) {
            return 3;
        }
        if (a4 != 4.0f) {
            return 4;
        }
        if (a5 != 5L) {
            return 5;
        }
        if (a6 != 6) {
            return 6;
        }
        if (a7 != 7) {
            return 7;
        }
        if (a8 != 8.0) {
            return 8;
        }
        if (a9 != 9.0) {
            return 9;
        }
        if (a10 != 10L) {
            return 10;
        }
        return a11 != 11 ? 11 : 42;
    }

    /** Passes the values it received on to a native method that checks them the same way; its result. */
    static int assertParameterPassingToNative(int a1, double a2, int a3, float a4, long a5, int a6, int a7,
                                              double a8, double a9, long a10, int a11) {
        return checkParameterPassing(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
    }

    private static native int checkParameterPassing(int a1, double a2, int a3, float a4, long a5, int a6, int a7,
                                                    double a8, double a9, long a10, int a11);
}
