// x^y = 2^(y log2 x): log2 x to about 64 bits in two pieces, the product with y in two
// pieces, then 2^ of it with the exponent scaled in at the end.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

const double kBp[] = {1.0, 1.5};
const double kDpHigh[] = {0.0, 5.84962487220764160156e-01};  // 0x3FE2B803, 0x40000000
const double kDpLow[] = {0.0, 1.35003920212974897128e-08};   // 0x3E4CFDEB, 0x43CFD006
const double kTwo53 = 9007199254740992.0;                    // 0x43400000, 0x00000000
const double kHuge = 1.0e300;
const double kTiny = 1.0e-300;
// Polynomial for (3/2) (log(x) - 2s - 2/3 s^3).
const double L1 = 5.99999999999994648725e-01;  // 0x3FE33333, 0x33333303
const double L2 = 4.28571428578550184252e-01;  // 0x3FDB6DB6, 0xDB6FABFF
const double L3 = 3.33333329818377432918e-01;  // 0x3FD55555, 0x518F264D
const double L4 = 2.72728123808534006489e-01;  // 0x3FD17460, 0xA91D4101
const double L5 = 2.30660745775561754067e-01;  // 0x3FCD864A, 0x93C9DB65
const double L6 = 2.06975017800338417784e-01;  // 0x3FCA7E28, 0x4A454EEF
const double P1 = 1.66666666666666019037e-01;   // 0x3FC55555, 0x5555553E
const double P2 = -2.77777777770155933842e-03;  // 0xBF66C16C, 0x16BEBD93
const double P3 = 6.61375632143793436117e-05;   // 0x3F11566A, 0xAF25DE2C
const double P4 = -1.65339022054652515390e-06;  // 0xBEBBBD41, 0xC5D26BF1
const double P5 = 4.13813679705723846039e-08;   // 0x3E663769, 0x72BEA4D0
const double kLg2 = 6.93147180559945286227e-01;     // 0x3FE62E42, 0xFEFA39EF
const double kLg2High = 6.93147182464599609375e-01; // 0x3FE62E43, 0x00000000
const double kLg2Low = -1.90465429995776804525e-09; // 0xBE205C61, 0x0CA86C39
const double kOvt = 8.0085662595372944372e-0017;    // -(1024 - log2(ovfl + 0.5 ulp))
const double kCp = 9.61796693925975554329e-01;      // 0x3FEEC709, 0xDC3A03FD = 2/(3 ln2)
const double kCpHigh = 9.61796700954437255859e-01;  // 0x3FEEC709, 0xE0000000
const double kCpLow = -7.02846165095275826516e-09;  // 0xBE3E2FE0, 0x145B01F5
const double kInvLn2 = 1.44269504088896338700e+00;      // 0x3FF71547, 0x652B82FE
const double kInvLn2High = 1.44269502162933349609e+00;  // 0x3FF71547, 0x60000000
const double kInvLn2Low = 1.92596299112661746887e-08;   // 0x3E54AE0B, 0xF85DDF44

// 0: y is not an integer, 1: an odd integer, 2: an even integer (asked only for x < 0).
int IntegerKind(int32_t iy, uint32_t ly) {
    if (iy >= 0x43400000) return 2;  // |y| >= 2^53: even
    if (iy < 0x3FF00000) return 0;
    int32_t k = (iy >> 20) - 0x3FF;
    if (k > 20) {
        uint32_t j = ly >> (52 - k);
        if ((j << (52 - k)) == ly) return int(2 - (j & 1));
    } else if (ly == 0) {
        int32_t j = iy >> (20 - k);
        if ((j << (20 - k)) == iy) return int(2 - (j & 1));
    }
    return 0;
}

// log2(x) as t1 + t2 for |1 - x| <= 2^-20 (x = ax), by its series.
void Log2NearOne(double ax, double* t1, double* t2) {
    double t = ax - 1.0;  // t has 20 trailing zeros
    double w = (t * t) * (0.5 - t * (0.3333333333333333333333 - t * 0.25));
    double u = kInvLn2High * t;  // kInvLn2High has 21 significant bits
    double v = t * kInvLn2Low - w * kInvLn2;
    *t1 = DoubleFromHighLow(u + v, 0);
    *t2 = v - (*t1 - u);
}

// log2(ax) as t1 + t2 for any other positive finite ax.
void Log2(double ax, int32_t ix, double* t1, double* t2) {
    int n = 0;
    if (ix < 0x00100000) {  // subnormal
        ax *= kTwo53;
        n -= 53;
        ix = HighWord(ax);
    }
    n += (ix >> 20) - 0x3FF;
    int32_t j = ix & 0x000FFFFF;
    ix = j | 0x3FF00000;  // normalised
    int k;
    if (j <= 0x3988E) {
        k = 0;  // |x| < sqrt(3/2)
    } else if (j < 0xBB67A) {
        k = 1;  // |x| < sqrt(3)
    } else {
        k = 0;
        n += 1;
        ix -= 0x00100000;
    }
    ax = DoubleFromLowHigh(ax, uint32_t(ix));
    // ss = s_h + s_l = (x - 1) / (x + 1) or (x - 1.5) / (x + 1.5)
    double u = ax - kBp[k];
    double v = 1.0 / (ax + kBp[k]);
    double ss = u * v;
    double s_h = DoubleFromHighLow(ss, 0);
    double t_h = DoubleFromWords(uint32_t(((ix >> 1) | 0x20000000) + 0x00080000 + (k << 18)), 0);
    double t_l = ax - (t_h - kBp[k]);
    double s_l = v * ((u - s_h * t_h) - s_h * t_l);
    // log(ax)
    double s2 = ss * ss;
    double r = s2 * s2 * (L1 + s2 * (L2 + s2 * (L3 + s2 * (L4 + s2 * (L5 + s2 * L6)))));
    r += s_l * (s_h + ss);
    s2 = s_h * s_h;
    t_h = DoubleFromHighLow(3.0 + s2 + r, 0);
    t_l = r - ((t_h - 3.0) - s2);
    // u + v = ss (1 + ...)
    u = s_h * t_h;
    v = s_l * t_h + t_l * ss;
    // 2/(3 log2) (ss + ...)
    double p_h = DoubleFromHighLow(u + v, 0);
    double p_l = v - (p_h - u);
    double z_h = kCpHigh * p_h;
    double z_l = kCpLow * p_h + p_l * kCp + kDpLow[k];
    // log2(ax) = (ss + ...) 2/(3 log2) = n + dp_h + z_h + z_l
    double t = double(n);
    *t1 = DoubleFromHighLow(((z_h + z_l) + kDpHigh[k]) + t, 0);
    *t2 = z_l - (((*t1 - t) - kDpHigh[k]) - z_h);
}

// s * 2^(p_h + p_l) where the caller has ruled out overflow and underflow.
double Exp2(double p_h, double p_l, double s, int32_t j) {
    int32_t i = j & 0x7FFFFFFF;
    int32_t k = (i >> 20) - 0x3FF;
    int32_t n = 0;
    if (i > 0x3FE00000) {  // |z| > 0.5: n = [z + 0.5]
        n = j + (0x00100000 >> (k + 1));
        k = ((n & 0x7FFFFFFF) >> 20) - 0x3FF;  // the new k for n
        double t = DoubleFromWords(uint32_t(n & ~(0x000FFFFF >> k)), 0);
        n = ((n & 0x000FFFFF) | 0x00100000) >> (20 - k);
        if (j < 0) n = -n;
        p_h -= t;
    }
    double t = DoubleFromHighLow(p_l + p_h, 0);
    double u = t * kLg2High;
    double v = (p_l - (t - p_h)) * kLg2 + t * kLg2Low;
    double z = u + v;
    double w = v - (z - u);
    t = z * z;
    double t1 = z - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    double r = (z * t1) / (t1 - 2.0) - (w + z * w);
    z = 1.0 - (r - z);
    j = int32_t(DoubleHighWord(&z) + ExponentBits(n));
    if ((j >> 20) <= 0) {
        z = ooMath::Scalbn(z, n);  // subnormal result
    } else {
        z = DoubleFromLowHigh(z, uint32_t(j));
    }
    return s * z;
}

}  // namespace

namespace ooMath {

double Pow(double x, double y) {
    int32_t hx = HighWord(x), hy = HighWord(y);
    uint32_t lx = LowWord(x), ly = LowWord(y);
    int32_t ix = hx & 0x7FFFFFFF, iy = hy & 0x7FFFFFFF;

    if ((iy | int32_t(ly)) == 0) return 1.0;  // x^0 = 1, a NaN x included
    if (ix > 0x7FF00000 || (ix == 0x7FF00000 && lx != 0) || iy > 0x7FF00000 ||
        (iy == 0x7FF00000 && ly != 0)) {
        return x + y;  // a NaN operand
    }
    int yisint = hx < 0 ? IntegerKind(iy, ly) : 0;

    // Special values of y.
    if (ly == 0) {
        if (iy == 0x7FF00000) {  // y is +-inf
            if (((ix - 0x3FF00000) | int32_t(lx)) == 0) return y - y;  // (+-1)^+-inf is NaN
            if (ix >= 0x3FF00000) return hy >= 0 ? y : 0.0;  // (|x| > 1)^+-inf = inf, 0
            return hy < 0 ? -y : 0.0;                        // (|x| < 1)^-,+inf = inf, 0
        }
        if (iy == 0x3FF00000) return hy < 0 ? 1.0 / x : x;  // y is +-1
        if (hy == 0x40000000) return x * x;                 // y is 2
        if (hy == 0x3FE00000 && hx >= 0) return Sqrt(x);    // y is 0.5, x >= +0
    }

    double ax = Fabs(x);
    // Special values of x: +-0, +-inf, +-1.
    if (lx == 0 && (ix == 0x7FF00000 || ix == 0 || ix == 0x3FF00000)) {
        double z = ax;
        if (hy < 0) z = 1.0 / z;
        if (hx < 0) {
            if (((ix - 0x3FF00000) | yisint) == 0) {
                z = CanonicalNaN();  // (-1)^non-integer
            } else if (yisint == 1) {
                z = -z;  // (x < 0)^odd = -(|x|^odd)
            }
        }
        return z;
    }

    int32_t n = (hx >> 31) + 1;
    if ((n | yisint) == 0) return CanonicalNaN();  // (x < 0)^non-integer
    double s = 1.0;  // the sign of the result
    if ((n | (yisint - 1)) == 0) s = -1.0;  // (negative)^odd integer

    double t1, t2;
    if (iy > 0x41E00000) {      // |y| > 2^31
        if (iy > 0x43F00000) {  // |y| > 2^64: must overflow or underflow
            if (ix <= 0x3FEFFFFF) return hy < 0 ? kHuge * kHuge : kTiny * kTiny;
            if (ix >= 0x3FF00000) return hy > 0 ? kHuge * kHuge : kTiny * kTiny;
        }
        // Overflow or underflow when x is not close to one.
        if (ix < 0x3FEFFFFF) return hy < 0 ? s * kHuge * kHuge : s * kTiny * kTiny;
        if (ix > 0x3FF00000) return hy > 0 ? s * kHuge * kHuge : s * kTiny * kTiny;
        Log2NearOne(ax, &t1, &t2);
    } else {
        Log2(ax, ix, &t1, &t2);
    }

    // (y1 + y2) (t1 + t2) with y1 the high half of y.
    double y1 = DoubleFromHighLow(y, 0);
    double p_l = (y - y1) * t1 + y * t2;
    double p_h = y1 * t1;
    double z = p_l + p_h;
    int32_t j = HighWord(z);
    int32_t i = int32_t(LowWord(z));
    if (j >= 0x40900000) {  // z >= 1024
        if (((j - 0x40900000) | i) != 0) return s * kHuge * kHuge;  // z > 1024
        if (p_l + kOvt > z - p_h) return s * kHuge * kHuge;
    } else if ((j & 0x7FFFFFFF) >= 0x4090CC00) {  // z <= -1075
        if (((j - int32_t(0xC090CC00u)) | i) != 0) return s * kTiny * kTiny;  // z < -1075
        if (p_l <= z - p_h) return s * kTiny * kTiny;
    }
    return Exp2(p_h, p_l, s, j);
}

}  // namespace ooMath
