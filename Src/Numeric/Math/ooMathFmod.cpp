// The exact remainder of a truncating division, by shift and subtract on the integer
// significands; the result has the sign of x.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

const double kZero[] = {0.0, -0.0};

// ilogb of a finite non-zero value given as words (subnormals included).
int32_t ExponentOf(int32_t high, uint32_t low) {
    if (high >= 0x00100000) return (high >> 20) - 1023;
    int32_t e;
    if (high == 0) {
        e = -1043;
        for (int32_t i = int32_t(low); i > 0; i <<= 1) e -= 1;
    } else {
        e = -1022;
        for (int32_t i = high << 11; i > 0; i <<= 1) e -= 1;
    }
    return e;
}

// The significand as a 53-bit integer in two words, hidden bit at bit 20 of the high.
void Significand(int32_t e, int32_t* high, uint32_t* low) {
    if (e >= -1022) {
        *high = 0x00100000 | (0x000FFFFF & *high);
        return;
    }
    int32_t n = -1022 - e;
    if (n <= 31) {
        *high = int32_t((uint32_t(*high) << n) | (*low >> (32 - n)));
        *low <<= n;
    } else {
        *high = int32_t(*low << (n - 32));
        *low = 0;
    }
}

}  // namespace

namespace ooMath {

double Fmod(double x, double y) {
    int32_t hx = HighWord(x), hy = HighWord(y);
    uint32_t lx = LowWord(x), ly = LowWord(y);
    int32_t sx = hx & int32_t(0x80000000u);
    hx ^= sx;
    hy &= 0x7FFFFFFF;
    // y = 0, x not finite, or y a NaN.
    if ((hy | int32_t(ly)) == 0 || hx >= 0x7FF00000 ||
        (hy | int32_t((ly | (0u - ly)) >> 31)) > 0x7FF00000) {
        return (x * y) / (x * y);
    }
    int sign = int(uint32_t(sx) >> 31);
    if (hx <= hy) {
        if (hx < hy || lx < ly) return x;  // |x| < |y|
        if (lx == ly) return kZero[sign];  // |x| = |y|
    }
    int32_t ix = ExponentOf(hx, lx);
    int32_t iy = ExponentOf(hy, ly);
    Significand(ix, &hx, &lx);
    Significand(iy, &hy, &ly);

    for (int32_t n = ix - iy; n > 0; --n) {
        int32_t hz = hx - hy;
        uint32_t lz = lx - ly;
        if (lx < ly) hz -= 1;
        if (hz < 0) {
            hx = hx + hx + int32_t(lx >> 31);
            lx = lx + lx;
        } else {
            if ((hz | int32_t(lz)) == 0) return kZero[sign];
            hx = hz + hz + int32_t(lz >> 31);
            lx = lz + lz;
        }
    }
    int32_t hz = hx - hy;
    uint32_t lz = lx - ly;
    if (lx < ly) hz -= 1;
    if (hz >= 0) {
        hx = hz;
        lx = lz;
    }
    if ((hx | int32_t(lx)) == 0) return kZero[sign];
    while (hx < 0x00100000) {  // normalise the remainder
        hx = hx + hx + int32_t(lx >> 31);
        lx = lx + lx;
        iy -= 1;
    }
    if (iy >= -1022) {
        hx = (hx - 0x00100000) | ((iy + 1023) << 20);
        return DoubleFromWords(uint32_t(hx | sx), lx);
    }
    // Subnormal result: exact, so no rounding happens here.
    int32_t n = -1022 - iy;
    if (n <= 20) {
        lx = (lx >> n) | (uint32_t(hx) << (32 - n));
        hx >>= n;
    } else if (n <= 31) {
        lx = (uint32_t(hx) << (32 - n)) | (lx >> n);
        hx = sx;
    } else {
        lx = uint32_t(hx) >> (n - 32);
        hx = sx;
    }
    return DoubleFromWords(uint32_t(hx | sx), lx);
}

}  // namespace ooMath
