// Cube root: an estimate from the exponent bits, a rational step to 23 bits, then one
// Newton step to 53 bits.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

const int32_t B1 = 715094163;  // (682 - 0.03306235651) * 2^20
const int32_t B2 = 696219795;  // (664 - 0.03306235651) * 2^20
const double C = 5.42857142857142815906e-01;   // 19/35      0x3FE15F15, 0xF15F15F1
const double D = -7.05306122448979611050e-01;  // -864/1225  0xBFE691DE, 0x2532C834
const double E = 1.41428571428571436819e+00;   // 99/70      0x3FF6A0EA, 0x0EA0EA0F
const double F = 1.60714285714285720630e+00;   // 45/28      0x3FF9B6DB, 0x6DB6DB6E
const double G = 3.57142857142857150787e-01;   // 5/14       0x3FD6DB6D, 0xB6DB6DB7

}  // namespace

namespace ooMath {

double Cbrt(double x) {
    int32_t hx = HighWord(x);
    uint32_t sign = uint32_t(hx) & 0x80000000u;
    hx ^= int32_t(sign);
    if (hx >= 0x7FF00000) return x + x;  // cbrt(NaN, inf) is itself
    if ((hx | int32_t(LowWord(x))) == 0) return x;  // cbrt(+-0) is itself
    x = DoubleFromLowHigh(x, uint32_t(hx));  // |x|
    // A rough cube root to 5 bits.
    double t;
    if (hx < 0x00100000) {  // subnormal
        t = DoubleFromWords(0x43500000u, 0);  // 2^54
        t *= x;
        t = DoubleFromWords(uint32_t(HighWord(t) / 3 + B2), 0);
    } else {
        t = DoubleFromWords(uint32_t(hx / 3 + B1), 0);
    }
    // To 23 bits.
    double r = t * t / x;
    double s = C + r * t;
    t *= G + F / (s + E + D / s);
    // Chopped to 20 bits and made larger than cbrt(x).
    t = DoubleFromWords(uint32_t(HighWord(t) + 1), 0);
    // One Newton step to 53 bits, error below 0.667 ulp.
    s = t * t;
    r = x / s;
    double w = t + t;
    r = (r - t) / (w + r);
    t = t + t * r;
    return DoubleFromLowHigh(t, uint32_t(HighWord(t)) | sign);
}

}  // namespace ooMath
