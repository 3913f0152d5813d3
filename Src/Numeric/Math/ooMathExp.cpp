// exp and expm1: x = k ln2 + r with |r| <= ln2/2, a rational approximation of e^r, then
// a scaling by 2^k in the exponent field.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooFPUPrecision.h"
#include "Numeric/Math/ooMath.h"

namespace {

const double kHuge = 1.0e+300;
const double kTiny = 1.0e-300;
const double kTwoM1000 = 9.33263618503218878990e-302;  // 2^-1000
const double kOverflow = 7.09782712893383973096e+02;   // 0x40862E42, 0xFEFA39EF
const double kUnderflow = -7.45133219101941108420e+02; // 0xC0874910, 0xD52D3051
const double kLn2Hi[] = {6.93147180369123816490e-01, -6.93147180369123816490e-01};
const double kLn2Lo[] = {1.90821492927058770002e-10, -1.90821492927058770002e-10};
const double kHalf[] = {0.5, -0.5};
const double kInvLn2 = 1.44269504088896338700e+00;     // 0x3FF71547, 0x652B82FE

const double P1 = 1.66666666666666019037e-01;   // 0x3FC55555, 0x5555553E
const double P2 = -2.77777777770155933842e-03;  // 0xBF66C16C, 0x16BEBD93
const double P3 = 6.61375632143793436117e-05;   // 0x3F11566A, 0xAF25DE2C
const double P4 = -1.65339022054652515390e-06;  // 0xBEBBBD41, 0xC5D26BF1
const double P5 = 4.13813679705723846039e-08;   // 0x3E663769, 0x72BEA4D0

const double Q1 = -3.33333333333331316428e-02;  // 0xBFA11111, 0x111110F4
const double Q2 = 1.58730158725481460165e-03;   // 0x3F5A01A0, 0x19FE5585
const double Q3 = -7.93650757867487942473e-05;  // 0xBF14CE19, 0x9EAADBB7
const double Q4 = 4.00821782732936239552e-06;   // 0x3ED0CFCA, 0x86E65239
const double Q5 = -2.01099218183624371326e-07;  // 0xBE8AFDB7, 0x6E09C32D

double AddToExponent(double y, int k) {
    return DoubleFromLowHigh(y, DoubleHighWord(&y) + ExponentBits(k));
}

// expm1 once x = hi - lo has been reduced with k != 0; c is the reduction's error.
double Expm1Scaled(double x, double c, int k, double e, double hxs) {
    e = x * (e - c) - c;
    e -= hxs;
    if (k == -1) return 0.5 * (x - e) - 0.5;
    if (k == 1) {
        if (x < -0.25) return -2.0 * (e - (x + 0.5));
        return 1.0 + 2.0 * (x - e);
    }
    if (k <= -2 || k > 56) {  // the 1 is negligible or sinks below the last bit
        double y = 1.0 - (e - x);
        return AddToExponent(y, k) - 1.0;
    }
    double y;
    if (k < 20) {
        double t = DoubleFromWords(uint32_t(0x3FF00000 - (0x200000 >> k)), 0);  // 1 - 2^-k
        y = t - (e - x);
    } else {
        double t = DoubleFromWords(uint32_t((0x3FF - k) << 20), 0);  // 2^-k
        y = x - (e + t);
        y += 1.0;
    }
    return AddToExponent(y, k);
}

}  // namespace

namespace ooMath {

double Exp(double x) {
    int32_t hx = HighWord(x);
    int xsb = (hx >> 31) & 1;
    hx &= 0x7FFFFFFF;
    if (hx >= 0x40862E42) {  // |x| >= 709.78...
        if (hx >= 0x7FF00000) {
            if (((hx & 0xFFFFF) | int32_t(LowWord(x))) != 0) return x + x;  // NaN
            return xsb == 0 ? x : 0.0;  // exp(+-inf) = inf, 0
        }
        if (x > kOverflow) return kHuge * kHuge;
        if (x < kUnderflow) return kTwoM1000 * kTwoM1000;
    }
    double hi = 0.0, lo = 0.0;
    int k = 0;
    if (hx > 0x3FD62E42) {      // |x| > 0.5 ln2
        if (hx < 0x3FF0A2B2) {  // and |x| < 1.5 ln2
            hi = x - kLn2Hi[xsb];
            lo = kLn2Lo[xsb];
            k = 1 - xsb - xsb;
        } else {
            k = ooTruncateToInt(kInvLn2 * x + kHalf[xsb]);
            double t = k;
            hi = x - t * kLn2Hi[0];  // t * ln2HI is exact here
            lo = t * kLn2Lo[0];
        }
        x = hi - lo;
    } else if (hx < 0x3E300000) {  // |x| < 2^-28
        if (kHuge + x > 1.0) return 1.0 + x;
    }
    double t = x * x;
    double c = x - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    if (k == 0) return 1.0 - ((x * c) / (c - 2.0) - x);
    double y = 1.0 - ((lo - (x * c) / (2.0 - c)) - hi);
    if (k >= -1021) return AddToExponent(y, k);
    // The result is subnormal: scale in two steps, the last one rounding once.
    return ExactMultiply(AddToExponent(y, k + 1000), kTwoM1000);
}

double Expm1(double x) {
    int32_t hx = HighWord(x);
    uint32_t xsb = uint32_t(hx) & 0x80000000u;
    hx &= 0x7FFFFFFF;
    if (hx >= 0x4043687A) {      // |x| >= 56 ln2
        if (hx >= 0x40862E42) {  // |x| >= 709.78...
            if (hx >= 0x7FF00000) {
                if (((hx & 0xFFFFF) | int32_t(LowWord(x))) != 0) return x + x;
                return xsb == 0 ? x : -1.0;  // expm1(+-inf) = inf, -1
            }
            if (x > kOverflow) return kHuge * kHuge;
        }
        if (xsb != 0 && x + kTiny < 0.0) return kTiny - 1.0;  // x < -56 ln2
    }
    double hi, lo, c = 0.0;
    int k = 0;
    if (hx > 0x3FD62E42) {      // |x| > 0.5 ln2
        if (hx < 0x3FF0A2B2) {  // and |x| < 1.5 ln2
            if (xsb == 0) {
                hi = x - kLn2Hi[0];
                lo = kLn2Lo[0];
                k = 1;
            } else {
                hi = x + kLn2Hi[0];
                lo = -kLn2Lo[0];
                k = -1;
            }
        } else {
            k = ooTruncateToInt(kInvLn2 * x + (xsb == 0 ? 0.5 : -0.5));
            double t = k;
            hi = x - t * kLn2Hi[0];
            lo = t * kLn2Lo[0];
        }
        x = hi - lo;
        c = (hi - x) - lo;
    } else if (hx < 0x3C900000) {  // |x| < 2^-54
        double t = kHuge + x;
        return x - (t - (kHuge + x));
    }
    double hfx = 0.5 * x;
    double hxs = x * hfx;
    double r1 = 1.0 + hxs * (Q1 + hxs * (Q2 + hxs * (Q3 + hxs * (Q4 + hxs * Q5))));
    double t = 3.0 - r1 * hfx;
    double e = hxs * ((r1 - t) / (6.0 - x * t));
    if (k == 0) return x - (x * e - hxs);
    return Expm1Scaled(x, c, k, e, hxs);
}

}  // namespace ooMath
