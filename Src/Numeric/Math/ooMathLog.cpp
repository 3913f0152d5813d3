// log, log10 and log1p: x = 2^k (1 + f) with sqrt(2)/2 < 1 + f < sqrt(2), then
// log(1 + f) from s = f / (2 + f) and a polynomial in s^2.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

// Computes logarithms by splitting the argument with integer arithmetic on its high word and
// adding k ln2 back in a high and a low part. Log does the full reduction; Log10 strips the
// exponent itself and calls Log on what is left. Log1p reduces 1 + x on its own, so that it can
// carry the rounding error of that sum. The high part of ln2 ends in zero bits, which keeps its
// product with k exact.
const double kLn2Hi = 6.93147180369123816490e-01;  // 0x3FE62E42, 0xFEE00000
const double kLn2Lo = 1.90821492927058770002e-10;  // 0x3DEA39EF, 0x35793C76
const double kTwo54 = 1.80143985094819840000e+16;  // 0x43500000, 0x00000000
const double kZero = 0.0;

const double Lg1 = 6.666666666666735130e-01;  // 0x3FE55555, 0x55555593
const double Lg2 = 3.999999999940941908e-01;  // 0x3FD99999, 0x9997FA04
const double Lg3 = 2.857142874366239149e-01;  // 0x3FD24924, 0x94229359
const double Lg4 = 2.222219843214978396e-01;  // 0x3FCC71C5, 0x1D8E78AF
const double Lg5 = 1.818357216161805012e-01;  // 0x3FC74664, 0x96CB03DE
const double Lg6 = 1.531383769920937332e-01;  // 0x3FC39A09, 0xD078C69F
const double Lg7 = 1.479819860511658591e-01;  // 0x3FC2F112, 0xDF3E5244

const double kInvLn10 = 4.34294481903251816668e-01;   // 0x3FDBCB7B, 0x1526E50E
const double kLog10_2Hi = 3.01029995663611771306e-01;  // 0x3FD34413, 0x509F6000
const double kLog10_2Lo = 3.69423907715893078616e-13;  // 0x3D59FEF3, 0x11F12B36

// log(1 + f) + k ln2 for |f| < 2^-20.
double LogNearOne(double f, int k) {
    // An exact power of two leaves f = 0: Log(8) comes here with k = 3 and gets 3 ln2.
    if (f == kZero) {
        if (k == 0) return kZero;
        double dk = double(k);
        return dk * kLn2Hi + dk * kLn2Lo;
    }
    double r = f * f * (0.5 - 0.33333333333333333 * f);
    if (k == 0) return f - r;
    double dk = double(k);
    return dk * kLn2Hi - ((r - dk * kLn2Lo) - f);
}

}  // namespace

namespace ooMath {

double Log(double x) {
    int32_t hx = HighWord(x);
    uint32_t lx = LowWord(x);
    int k = 0;
    if (hx < 0x00100000) {  // x < 2^-1022
        if (((hx & 0x7FFFFFFF) | int32_t(lx)) == 0) return -kTwo54 / kZero;  // log(+-0) = -inf
        if (hx < 0) return (x - x) / kZero;  // log(-#) = NaN
        k -= 54;  // subnormal: scale up
        x *= kTwo54;
        hx = HighWord(x);
    }
    if (hx >= 0x7FF00000) return x + x;
    k += (hx >> 20) - 1023;
    hx &= 0x000FFFFF;
    // The sum carries into bit 20 once the fraction field reaches 0x6A09C, a significand of about
    // sqrt(2). Then x is halved and k raised by one: 3 = 2 * 1.5 becomes 4 * 0.75, with k = 2 and
    // f = -0.25.
    int32_t i = (hx + 0x95F64) & 0x100000;
    x = DoubleFromLowHigh(x, uint32_t(hx | (i ^ 0x3FF00000)));  // normalise x or x/2
    k += i >> 20;
    double f = x - 1.0;
    // Adding 2 wraps the fields 0xFFFFE and 0xFFFFF to 0 and 1, so one test catches f just below
    // zero as well as just above.
    if ((0x000FFFFF & (2 + hx)) < 3) return LogNearOne(f, k);  // |f| < 2^-20
    double s = f / (2.0 + f);
    double dk = double(k);
    double z = s * s;
    i = hx - 0x6147A;
    double w = z * z;
    int32_t j = 0x6B851 - hx;
    double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    // Positive only when neither difference is negative, that is for a significand of about 1.38
    // to 1.42, where f lies near an end of its range and f * f / 2 is kept as a separate term.
    i |= j;
    double r = t2 + t1;
    if (i > 0) {
        double hfsq = 0.5 * f * f;
        if (k == 0) return f - (hfsq - s * (hfsq + r));
        return dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
    }
    if (k == 0) return f - s * (f - r);
    return dk * kLn2Hi - ((s * (f - r) - dk * kLn2Lo) - f);
}

double Log10(double x) {
    int32_t hx = HighWord(x);
    uint32_t lx = LowWord(x);
    int32_t k = 0;
    if (hx < 0x00100000) {
        if (((hx & 0x7FFFFFFF) | int32_t(lx)) == 0) return -kTwo54 / kZero;
        if (hx < 0) return (x - x) / kZero;
        k -= 54;
        x *= kTwo54;
        hx = HighWord(x);
    }
    if (hx >= 0x7FF00000) return x + x;
    k += (hx >> 20) - 1023;
    // i is 1 for a negative k, which puts x in [0.5, 1) instead of [1, 2). For 0.75, k = -1 gives
    // y = 0 and leaves Log(0.75), so no two large terms of opposite sign cancel.
    int32_t i = int32_t((uint32_t(k) & 0x80000000u) >> 31);
    hx = (hx & 0x000FFFFF) | ((0x3FF - i) << 20);
    double y = double(k + i);
    x = DoubleFromLowHigh(x, uint32_t(hx));
    double z = y * kLog10_2Lo + kInvLn10 * Log(x);
    return z + y * kLog10_2Hi;
}

double Log1p(double x) {
    int32_t hx = HighWord(x);
    int32_t ax = hx & 0x7FFFFFFF;
    int k = 1;
    double f = 0.0, c = 0.0;
    int32_t hu = 0;
    if (hx < 0x3FDA827A) {       // x < 0.41422
        if (ax >= 0x3FF00000) {  // x <= -1.0
            if (x == -1.0) return -kTwo54 / kZero;  // log1p(-1) = -inf
            return (x - x) / (x - x);               // log1p(x < -1) = NaN
        }
        if (ax < 0x3E200000) {  // |x| < 2^-29
            if (kTwo54 + x > kZero && ax < 0x3C900000) return x;  // |x| < 2^-54
            return x - x * x * 0.5;
        }
        // Among negative values a smaller signed high word means a smaller magnitude, hence the
        // <=. Here f is x itself, and hu = 1 merely keeps the hu == 0 branch from being taken.
        if (hx > 0 || hx <= int32_t(0xBFD2BEC3u)) {  // -0.2929 < x < 0.41422
            k = 0;
            f = x;
            hu = 1;
        }
    }
    if (hx >= 0x7FF00000) return x + x;
    if (k != 0) {
        double u;
        if (hx < 0x43400000) {
            u = 1.0 + x;
            hu = HighWord(u);
            k = (hu >> 20) - 1023;
            c = k > 0 ? 1.0 - (u - x) : x - (u - 1.0);  // the rounding error of 1 + x
            // log(1 + x) is about log(u) + c / u, so c becomes a correction to add to the
            // logarithm.
            c /= u;
        } else {
            u = x;
            hu = HighWord(u);
            k = (hu >> 20) - 1023;
            c = 0;
        }
        hu &= 0x000FFFFF;
        if (hu < 0x6A09E) {
            u = DoubleFromLowHigh(u, uint32_t(hu | 0x3FF00000));  // normalise u
        } else {
            k += 1;
            u = DoubleFromLowHigh(u, uint32_t(hu | 0x3FE00000));  // normalise u/2
            // This reaches zero only for hu of 0xFFFFD and above, where u/2 is just under 1, so
            // the hu == 0 test below also finds small negative f.
            hu = (0x00100000 - hu) >> 2;
        }
        f = u - 1.0;
    }
    double hfsq = 0.5 * f * f;
    if (hu == 0) {  // |f| < 2^-20
        if (f == kZero) {
            if (k == 0) return kZero;
            c += k * kLn2Lo;
            return k * kLn2Hi + c;
        }
        double r = hfsq * (1.0 - 0.66666666666666666 * f);
        if (k == 0) return f - r;
        return k * kLn2Hi - ((r - (k * kLn2Lo + c)) - f);
    }
    double s = f / (2.0 + f);
    double z = s * s;
    double r = z * (Lg1 + z * (Lg2 + z * (Lg3 + z * (Lg4 + z * (Lg5 + z * (Lg6 + z * Lg7))))));
    if (k == 0) return f - (hfsq - s * (hfsq + r));
    return k * kLn2Hi - ((hfsq - (s * (hfsq + r) + (k * kLn2Lo + c))) - f);
}

}  // namespace ooMath
