// sinh, cosh and tanh from exp and expm1.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

// Builds the three functions from Exp and Expm1 of a multiple of |x|, choosing a formula by
// comparing the high word of |x| with fixed thresholds. Sinh carries the sign in the factor h,
// Tanh puts it back at the end, and Cosh, being even, drops it. Infinities and NaNs return before
// the other thresholds are tested.
const double kSinhHuge = 1.0e307;
const double kHuge = 1.0e300;
const double kTiny = 1.0e-300;

// |x| up to the overflow threshold of sinh and cosh: 0x408633CE 8FB9F87D.
bool BelowOverflowThreshold(int32_t ix, double x) {
    return ix < 0x408633CE || (ix == 0x408633CE && LowWord(x) <= 0x8FB9F87Du);
}

}  // namespace

namespace ooMath {

double Sinh(double x) {
    int32_t jx = HighWord(x);
    int32_t ix = jx & 0x7FFFFFFF;
    if (ix >= 0x7FF00000) return x + x;  // inf or NaN
    double h = jx < 0 ? -0.5 : 0.5;
    if (ix < 0x40360000) {  // |x| < 22
        if (ix < 0x3E300000 && kSinhHuge + x > 1.0) return x;  // |x| < 2^-28
        double t = Expm1(Fabs(x));
        // Equal to the form below, but for small t the term t * t / (t + 1) is tiny beside 2t, so
        // its rounding error hardly counts.
        if (ix < 0x3FF00000) return h * (2.0 * t - t * t / (t + 1.0));
        return h * (t + t / (t + 1.0));
    }
    if (ix < 0x40862E42) return h * Exp(Fabs(x));  // |x| < log(maxdouble)
    if (BelowOverflowThreshold(ix, x)) {
        // e^|x| can overflow here although half of it still fits, so e^(|x|/2) is multiplied in
        // twice, with h applied before the second product.
        double w = Exp(0.5 * Fabs(x));
        double t = h * w;
        return t * w;
    }
    return x * kSinhHuge;  // overflow
}

double Cosh(double x) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix >= 0x7FF00000) return x * x;
    if (ix < 0x3FD62E43) {  // |x| < 0.5 ln2
        double t = Expm1(Fabs(x));
        double w = 1.0 + t;
        if (ix < 0x3C800000) return w;  // cosh(tiny) = 1
        return 1.0 + (t * t) / (w + w);
    }
    if (ix < 0x40360000) {  // |x| < 22
        double t = Exp(Fabs(x));
        return 0.5 * t + 0.5 / t;
    }
    if (ix < 0x40862E42) return 0.5 * Exp(Fabs(x));
    if (BelowOverflowThreshold(ix, x)) {
        double w = Exp(0.5 * Fabs(x));
        double t = 0.5 * w;
        return t * w;
    }
    return kHuge * kHuge;
}

double Tanh(double x) {
    int32_t jx = HighWord(x);
    int32_t ix = jx & 0x7FFFFFFF;
    if (ix >= 0x7FF00000) {  // tanh(+-inf) = +-1, tanh(NaN) = NaN
        return jx >= 0 ? 1.0 / x + 1.0 : 1.0 / x - 1.0;
    }
    double z;
    if (ix < 0x40360000) {  // |x| < 22
        if (ix < 0x3C800000) return x * (1.0 + x);  // |x| < 2^-55
        if (ix >= 0x3FF00000) {  // |x| >= 1
            double t = Expm1(2.0 * Fabs(x));
            // t + 2 is e^(2|x|) + 1, the denominator in tanh|x| = 1 - 2 / (e^(2|x|) + 1).
            z = 1.0 - 2.0 / (t + 2.0);
        } else {
            double t = Expm1(-2.0 * Fabs(x));
            z = -t / (t + 2.0);
        }
    } else {
        z = 1.0 - kTiny;  // |x| >= 22: +-1
    }
    return jx >= 0 ? z : -z;
}

}  // namespace ooMath
