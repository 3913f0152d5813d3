// Correctly rounded square root, one result bit per step on the integer significand.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

const uint32_t kSign = 0x80000000u;

// Moves the significand words of a subnormal argument up until the hidden-bit position
// is set; returns the exponent adjustment.
int32_t NormalizeSubnormal(int32_t* ix0, uint32_t* ix1) {
    int32_t m = 0;
    while (*ix0 == 0) {
        m -= 21;
        *ix0 |= int32_t(*ix1 >> 11);
        *ix1 <<= 21;
    }
    int32_t i = 0;
    while ((*ix0 & 0x00100000) == 0) {
        *ix0 <<= 1;
        ++i;
    }
    m -= i - 1;
    if (i > 0) *ix0 |= int32_t(*ix1 >> (32 - i));
    *ix1 <<= i;
    return m;
}

}  // namespace

namespace ooMath {

double Sqrt(double x) {
    int32_t ix0 = HighWord(x);
    uint32_t ix1 = LowWord(x);
    if ((ix0 & 0x7FF00000) == 0x7FF00000) {
        return x * x + x;  // sqrt(NaN) and sqrt(-inf) are NaN, sqrt(+inf) is +inf
    }
    if (ix0 <= 0) {
        if (((ix0 & ~int32_t(kSign)) | int32_t(ix1)) == 0) return x;  // sqrt(+-0) = +-0
        if (ix0 < 0) return CanonicalNaN();
    }
    int32_t m = ix0 >> 20;
    if (m == 0) m = NormalizeSubnormal(&ix0, &ix1);
    m -= 1023;
    ix0 = (ix0 & 0x000FFFFF) | 0x00100000;
    if (m & 1) {  // odd exponent: double the significand
        ix0 += ix0 + int32_t((ix1 & kSign) >> 31);
        ix1 += ix1;
    }
    m >>= 1;
    ix0 += ix0 + int32_t((ix1 & kSign) >> 31);
    ix1 += ix1;

    // The high result word, bit by bit.
    int32_t q = 0, s0 = 0;
    for (int32_t r = 0x00200000; r != 0; r >>= 1) {
        int32_t t = s0 + r;
        if (t <= ix0) {
            s0 = t + r;
            ix0 -= t;
            q += r;
        }
        ix0 += ix0 + int32_t((ix1 & kSign) >> 31);
        ix1 += ix1;
    }
    // The low result word.
    uint32_t q1 = 0, s1 = 0;
    for (uint32_t r = kSign; r != 0; r >>= 1) {
        uint32_t t1 = s1 + r;
        int32_t t = s0;
        if (t < ix0 || (t == ix0 && t1 <= ix1)) {
            s1 = t1 + r;
            if ((t1 & kSign) == kSign && (s1 & kSign) == 0) s0 += 1;
            ix0 -= t;
            if (ix1 < t1) ix0 -= 1;
            ix1 -= t1;
            q1 += r;
        }
        ix0 += ix0 + int32_t((ix1 & kSign) >> 31);
        ix1 += ix1;
    }
    // A non-zero remainder rounds to nearest even.
    if ((ix0 | int32_t(ix1)) != 0) {
        if (q1 == 0xFFFFFFFFu) {
            q1 = 0;
            q += 1;
        } else {
            q1 += q1 & 1;
        }
    }
    ix0 = (q >> 1) + 0x3FE00000;
    ix1 = q1 >> 1;
    if (q & 1) ix1 |= kSign;
    return DoubleFromWords(uint32_t(ix0) + ExponentBits(m), ix1);
}

}  // namespace ooMath
