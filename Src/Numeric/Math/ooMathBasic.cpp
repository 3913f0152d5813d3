// Sign, scaling, rounding to integers and stepping to the neighbouring double.
#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {
// The test kHuge + x > 0.0 holds wherever it is made, since |x| is below 2^52 there; the addition
// serves to raise the inexact flag.
const double kHuge = 1.0e300;
const double kTiny = 1.0e-300;
const double kTwo54 = 1.80143985094819840000e+16;   // 2^54
const double kTwoM54 = 5.55111512312578270212e-17;  // 2^-54
}  // namespace

namespace ooMath {

double CanonicalNaN() { return DoubleFromWords(0x7FF80000u, 0); }

double ExactMultiply(double a, double b) {
    return ooDoubleFromBits(ooSoftFloat::Mul64(ooDoubleBits(a), ooDoubleBits(b)));
}

double ExactDivide(double a, double b) {
    return ooDoubleFromBits(ooSoftFloat::Div64(ooDoubleBits(a), ooDoubleBits(b)));
}

double Fabs(double x) { return DoubleFromLowHigh(x, DoubleHighWord(&x) & 0x7FFFFFFFu); }

double Copysign(double x, double y) {
    uint32_t high = (DoubleHighWord(&x) & 0x7FFFFFFFu) | (DoubleHighWord(&y) & 0x80000000u);
    return DoubleFromLowHigh(x, high);
}

double Scalbn(double x, int n) {
    // Counts beyond +-60000 take the same branches as the counts at those limits.
    if (n > 60000) n = 60000;
    if (n < -60000) n = -60000;
    int32_t hx = HighWord(x);
    uint32_t lx = LowWord(x);
    int32_t k = (hx & 0x7FF00000) >> 20;
    if (k == 0) {  // zero or subnormal
        if ((lx | (hx & 0x7FFFFFFF)) == 0) return x;
        // A subnormal has no implicit leading bit, so it is scaled to a normal number and 54 comes
        // off k again: 2^-1074 becomes 2^-1020 with exponent field 3, giving k = -51.
        x *= kTwo54;
        hx = HighWord(x);
        k = ((hx & 0x7FF00000) >> 20) - 54;
        if (n < -50000) return kTiny * x;
    }
    if (k == 0x7FF) return x + x;  // NaN or infinity
    k = k + n;
    if (k > 0x7FE) return kHuge * Copysign(kHuge, x);
    if (k > 0) return DoubleFromLowHigh(x, uint32_t((hx & 0x800FFFFF) | (k << 20)));
    // The magnitude is below 2^-1076 here, less than half the smallest subnormal 2^-1074, so the
    // result is a zero with the sign of x.
    if (k <= -54) {
        if (n > 50000) return kHuge * Copysign(kHuge, x);
        return kTiny * Copysign(kTiny, x);
    }
    // k is -53 to 0, which the exponent field cannot hold for a normal number. Adding 54 makes it
    // 1 to 54, and the software multiplication by 2^-54 then rounds once.
    k += 54;  // subnormal result
    x = DoubleFromLowHigh(x, uint32_t((hx & 0x800FFFFF) | (k << 20)));
    return ExactMultiply(x, kTwoM54);
}

double Floor(double x) {
    int32_t i0 = HighWord(x);
    uint32_t i1 = LowWord(x);
    // j0 is the unbiased exponent. Below 20 the fraction starts in the high word, from 20 to 51 in
    // the low word, and from 52 on there is none.
    int32_t j0 = ((i0 >> 20) & 0x7FF) - 0x3FF;
    if (j0 < 20) {
        if (j0 < 0) {  // |x| < 1
            if (kHuge + x > 0.0) {
                // A value in [0, 1) becomes +0 and one in (-1, 0) becomes -1; -0 meets neither
                // test and keeps its sign.
                if (i0 >= 0) {
                    i0 = 0;
                    i1 = 0;
                } else if (((i0 & 0x7FFFFFFF) | i1) != 0) {
                    i0 = int32_t(0xBFF00000u);
                    i1 = 0;
                }
            }
        } else {
            uint32_t i = 0x000FFFFFu >> j0;
            if (((uint32_t(i0) & i) | i1) == 0) return x;  // x is integral
            if (kHuge + x > 0.0) {
                // Masking alone rounds toward zero, so a negative value first grows by one unit:
                // -2.5 has the high word 0xC0040000 and j0 = 1, the sum is 0xC00C0000, and the
                // mask leaves 0xC0080000, which is -3.
                if (i0 < 0) i0 += 0x00100000 >> j0;
                i0 = int32_t(uint32_t(i0) & ~i);
                i1 = 0;
            }
        }
    } else if (j0 > 51) {
        if (j0 == 0x400) return x + x;  // infinity or NaN
        return x;
    } else {
        uint32_t i = 0xFFFFFFFFu >> (j0 - 20);
        if ((i1 & i) == 0) return x;
        if (kHuge + x > 0.0) {
            if (i0 < 0) {
                if (j0 == 20) {
                    i0 += 1;
                } else {
                    uint32_t j = i1 + (uint32_t(1) << (52 - j0));
                    if (j < i1) i0 += 1;  // carry into the high word
                    i1 = j;
                }
            }
            i1 &= ~i;
        }
    }
    return DoubleFromWords(uint32_t(i0), i1);
}

double Ceil(double x) {
    if (VarneIEEE754_isnan(x)) return x;
    int32_t i0 = HighWord(x);
    uint32_t i1 = LowWord(x);
    int32_t j0 = ((i0 >> 20) & 0x7FF) - 0x3FF;
    if (j0 < 20) {
        if (j0 < 0) {
            if (kHuge + x > 0.0) {
                // Rounding up takes (-1, 0) to -0, so the sign survives, and (0, 1) to 1; +0
                // passes unchanged.
                if (i0 < 0) {
                    i0 = int32_t(0x80000000u);
                    i1 = 0;
                } else if ((i0 | int32_t(i1)) != 0) {
                    i0 = 0x3FF00000;
                    i1 = 0;
                }
            }
        } else {
            uint32_t i = 0x000FFFFFu >> j0;
            if (((uint32_t(i0) & i) | i1) == 0) return x;
            if (kHuge + x > 0.0) {
                if (i0 > 0) i0 += 0x00100000 >> j0;
                i0 = int32_t(uint32_t(i0) & ~i);
                i1 = 0;
            }
        }
    } else if (j0 > 51) {
        if (j0 == 0x400) return x + x;
        return x;
    } else {
        uint32_t i = 0xFFFFFFFFu >> (j0 - 20);
        if ((i1 & i) == 0) return x;
        if (kHuge + x > 0.0) {
            if (i0 > 0) {
                if (j0 == 20) {
                    i0 += 1;
                } else {
                    uint32_t j = i1 + (uint32_t(1) << (52 - j0));
                    if (j < i1) i0 += 1;
                    i1 = j;
                }
            }
            i1 &= ~i;
        }
    }
    return DoubleFromWords(uint32_t(i0), i1);
}

// Equal arguments return y, so nextafter(+0, -0) is -0.
double Nextafter(double x, double y) {
    int32_t hx = HighWord(x), hy = HighWord(y);
    uint32_t lx = LowWord(x), ly = LowWord(y);
    int32_t ix = hx & 0x7FFFFFFF, iy = hy & 0x7FFFFFFF;
    if ((ix >= 0x7FF00000 && ((ix - 0x7FF00000) | int32_t(lx)) != 0) ||
        (iy >= 0x7FF00000 && ((iy - 0x7FF00000) | int32_t(ly)) != 0)) {
        return x + y;
    }
    if (x == y) return y;
    // Zero needs its own step: lowering +0 as an integer would wrap both words to all ones, a NaN.
    // The answer is 2^-1074 with the sign of y.
    if ((ix | int32_t(lx)) == 0) return DoubleFromWords(uint32_t(hy) & 0x80000000u, 1);
    // Within one sign the word pair, read as an integer, grows with the magnitude, so down means
    // toward zero. A negative x goes down when y is not negative or has the smaller magnitude.
    bool down = hx >= 0 ? (hx > hy || (hx == hy && lx > ly))
                        : (hy >= 0 || hx > hy || (hx == hy && lx > ly));
    if (down) {
        // A zero low word borrows: 1.0 is 0x3FF00000:00000000 and its lower neighbour
        // 0x3FEFFFFF:FFFFFFFF, so crossing a power of two needs no case of its own.
        if (lx == 0) hx -= 1;
        lx -= 1;
    } else {
        lx += 1;
        if (lx == 0) hx += 1;
    }
    // Stepping past the largest finite value gives the infinity x + x would give.
    return DoubleFromWords(uint32_t(hx), lx);
}

uint32_t NextafterFloatBits(uint32_t x, uint32_t y) {
    int32_t hx = int32_t(x), hy = int32_t(y);
    int32_t ix = hx & 0x7FFFFFFF, iy = hy & 0x7FFFFFFF;
    if (ix > 0x7F800000 || iy > 0x7F800000) {
        // x + y of two floats with a NaN among them is that NaN, made quiet.
        return (ix > 0x7F800000 ? x : y) | 0x00400000u;
    }
    bool equal = (ix == 0 && iy == 0) || x == y;
    if (equal) return y;
    if (ix == 0) return (y & 0x80000000u) | 1;
    bool down = hx >= 0 ? hx > hy : (hy >= 0 || hx > hy);
    // One word holds the whole float, so there is no carry to pass on; 0x7F7FFFFF stepped up
    // becomes 0x7F800000, infinity.
    hx += down ? -1 : 1;
    return uint32_t(hx);
}

}  // namespace ooMath
