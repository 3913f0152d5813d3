/*
 * Settles NaN, infinite and zero operands itself and hands only a finite dividend with a finite,
 * non-zero divisor to fmod, then restores the sign of a zero result where a -0 dividend lost it.
 * The float version widens both operands, runs the double version and narrows what comes back.
 */
#include "Numeric/SoftFloat/ooJavaRemainder.h"

#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

extern "C" {

double DoubleRemainder(double dividend, double divisor) {
    double nan = DoubleFromWords(0x7FF80000u, 0);
    if (VarneIEEE754_isnan(dividend)) return dividend;
    if (VarneIEEE754_isnan(divisor)) return divisor;
    if (VarneIEEE754_isinf(divisor)) return VarneIEEE754_isinf(dividend) ? nan : dividend;
    if (VarneIEEE754_isinf(dividend)) return nan;
    // The mask drops the sign bit, so divisors of +0 and -0 both give NaN.
    if ((ooDoubleBits(divisor) & 0x7FFFFFFFFFFFFFFFull) == 0) return nan;
    double r = VarneIEEE754_fmod(dividend, divisor);
    // A -0 dividend always gives -0.
    if (VarneIEEE754_fpclass(dividend) == VARNE_FPCLASS_NEGATIVE_ZERO &&
        (ooDoubleBits(r) & 0x8000000000000000ull) == 0) {
        r = DoubleFromLowHigh(r, DoubleHighWord(&r) | 0x80000000u);
    }
    return r;
}

// The remainder of two floats is exact in float, so the narrowing loses nothing.
float FloatRemainder(float dividend, float divisor) {
    double wide = DoubleRemainder(VarneIEEE754_extendsfdf2(dividend),
                                  VarneIEEE754_extendsfdf2(divisor));
    return VarneIEEE754_truncdfsf2(wide);
}

}  // extern "C"
