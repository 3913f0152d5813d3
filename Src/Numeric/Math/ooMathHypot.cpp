// sqrt(x^2 + y^2) without undue overflow or underflow: the operands are scaled into a
// safe range and the sum of squares is formed from split halves so its error stays
// below one ulp. The root of that sum is taken by the x87 instruction, whose result is
// the correctly rounded root the software routine gives.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

double MediumHypot(double a, double b, int32_t ha, int32_t hb) {
    double w = a - b;
    if (w > b) {
        double t1 = DoubleFromWords(uint32_t(ha), 0);
        double t2 = a - t1;
        return ooMath::HardwareSqrt(t1 * t1 - (b * (-b) - t2 * (a + t1)));
    }
    a = a + a;
    double y1 = DoubleFromWords(uint32_t(hb), 0);
    double y2 = b - y1;
    double t1 = DoubleFromWords(uint32_t(ha + 0x00100000), 0);
    double t2 = a - t1;
    return ooMath::HardwareSqrt(t1 * y1 - (w * (-w) - (t1 * y2 + t2 * b)));
}

}  // namespace

namespace ooMath {

double Hypot(double x, double y) {
    int32_t ha = HighWord(x) & 0x7FFFFFFF;
    int32_t hb = HighWord(y) & 0x7FFFFFFF;
    double a = x, b = y;
    if (hb > ha) {
        a = y;
        b = x;
        int32_t j = ha;
        ha = hb;
        hb = j;
    }
    a = DoubleFromLowHigh(a, uint32_t(ha));  // |a|
    b = DoubleFromLowHigh(b, uint32_t(hb));  // |b|
    if ((ha - hb) > 0x3C00000) return a + b;  // a/b > 2^60
    int32_t k = 0;
    if (ha > 0x5F300000) {        // a > 2^500
        if (ha >= 0x7FF00000) {  // inf or NaN
            double w = a + b;
            if (((ha & 0xFFFFF) | int32_t(LowWord(a))) == 0) w = a;
            if (((hb ^ 0x7FF00000) | int32_t(LowWord(b))) == 0) w = b;
            return w;
        }
        ha -= 0x25800000;  // scale by 2^-600
        hb -= 0x25800000;
        k += 600;
        a = DoubleFromLowHigh(a, uint32_t(ha));
        b = DoubleFromLowHigh(b, uint32_t(hb));
    }
    if (hb < 0x20B00000) {         // b < 2^-500
        if (hb <= 0x000FFFFF) {    // subnormal b or 0
            if ((hb | int32_t(LowWord(b))) == 0) return a;
            double t1 = DoubleFromWords(0x7FD00000u, 0);  // 2^1022
            b *= t1;
            a *= t1;
            k -= 1022;
            // ha and hb keep the unscaled words, as the published algorithm does: the
            // split below stays exact with any high part, only its rounding changes.
        } else {  // scale by 2^600
            ha += 0x25800000;
            hb += 0x25800000;
            k -= 600;
            a = DoubleFromLowHigh(a, uint32_t(ha));
            b = DoubleFromLowHigh(b, uint32_t(hb));
        }
    }
    double w = MediumHypot(a, b, ha, hb);
    if (k == 0) return w;
    double t1 = DoubleFromWords(0x3FF00000u + ExponentBits(k), 0);
    return ExactMultiply(t1, w);  // may be subnormal
}

}  // namespace ooMath
