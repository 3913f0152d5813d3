// Sine, cosine and tangent polynomials on [-pi/4, pi/4]. y is the tail of the reduced
// argument x + y; the polynomials' coefficients are fdlibm's minimax fits.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooFPUPrecision.h"
#include "Numeric/Math/ooMath.h"

namespace {

const double S1 = -1.66666666666666324348e-01;  // 0xBFC55555, 0x55555549
const double S2 = 8.33333333332248946124e-03;   // 0x3F811111, 0x1110F8A6
const double S3 = -1.98412698298579493134e-04;  // 0xBF2A01A0, 0x19C161D5
const double S4 = 2.75573137070700676789e-06;   // 0x3EC71DE3, 0x57B1FE7D
const double S5 = -2.50507602534068634195e-08;  // 0xBE5AE5E6, 0x8A2B9CEB
const double S6 = 1.58969099521155010221e-10;   // 0x3DE5D93A, 0x5ACFD57C

const double C1 = 4.16666666666666019037e-02;   // 0x3FA55555, 0x5555554C
const double C2 = -1.38888888888741095749e-03;  // 0xBF56C16C, 0x16C15177
const double C3 = 2.48015872894767294178e-05;   // 0x3EFA01A0, 0x19CB1590
const double C4 = -2.75573143513906633035e-07;  // 0xBE927E4F, 0x809C52AD
const double C5 = 2.08757232129817482790e-09;   // 0x3E21EE9E, 0xBDB4B1C4
const double C6 = -1.13596475577881948265e-11;  // 0xBDA8FAE9, 0xBE8838D4

const double T[] = {
    3.33333333333334091986e-01,   // 0x3FD55555, 0x55555563
    1.33333333333201242699e-01,   // 0x3FC11111, 0x1110FE7A
    5.39682539762260521377e-02,   // 0x3FABA1BA, 0x1BB341FE
    2.18694882948595424599e-02,   // 0x3F9664F4, 0x8406D637
    8.86323982359930005737e-03,   // 0x3F8226E3, 0xE96E8493
    3.59207910759131235356e-03,   // 0x3F6D6D22, 0xC9560328
    1.45620945432529025516e-03,   // 0x3F57DBC8, 0xFEE08315
    5.88041240820264096874e-04,   // 0x3F4344D8, 0xF2F26501
    2.46463134818469906812e-04,   // 0x3F3026F7, 0x1A8D1068
    7.81794442939557092300e-05,   // 0x3F147E88, 0xA03792A6
    7.14072491382608190305e-05,   // 0x3F12B80F, 0x32F0A7E9
    -1.85586374855275456654e-05,  // 0xBEF375CB, 0xDB605373
    2.59073051863633712884e-05,   // 0x3EFB2A70, 0x74BF7AD4
};
const double kPio4 = 7.85398163397448278999e-01;    // 0x3FE921FB, 0x54442D18
const double kPio4Lo = 3.06161699786838301793e-17;  // 0x3C81A626, 0x33145C07

// -1 / (x + y), computed so that the rounding error of the sum does not spoil it.
double MinusReciprocal(double x, double y, double w) {
    double z = DoubleFromHighLow(w, 0);
    double v = y - (z - x);
    double a = -1.0 / w;
    double t = DoubleFromHighLow(a, 0);
    double s = 1.0 + t * z;
    return t + a * (s + t * v);
}

}  // namespace

namespace ooMath {

double KernelSin(double x, double y, int tailUsed) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix < 0x3E400000) return x;  // |x| < 2^-27: sin x = x
    double z = x * x;
    double v = z * x;
    double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    if (tailUsed == 0) return x + v * (S1 + z * r);
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double KernelCos(double x, double y) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix < 0x3E400000) return 1.0;  // |x| < 2^-27: cos x = 1
    double z = x * x;
    double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (ix < 0x3FD33333) return 1.0 - (0.5 * z - (z * r - x * y));  // |x| < 0.3
    double qx = ix > 0x3FE90000 ? 0.28125 : DoubleFromWords(uint32_t(ix - 0x00200000), 0);
    double hz = 0.5 * z - qx;
    double a = 1.0 - qx;
    return a - (hz - (z * r - x * y));
}

// kind 1 gives tan(x + y), kind -1 gives -1 / tan(x + y).
double KernelTan(double x, double y, int kind) {
    int32_t hx = HighWord(x);
    int32_t ix = hx & 0x7FFFFFFF;
    if (ix < 0x3E300000) {  // |x| < 2^-28
        if (((ix | int32_t(LowWord(x))) | (kind + 1)) == 0) return 1.0 / Fabs(x);
        if (kind == 1) return x;
        return MinusReciprocal(x, y, x + y);
    }
    bool big = ix >= 0x3FE59428;  // |x| >= 0.6744
    if (big) {
        if (hx < 0) {
            x = -x;
            y = -y;
        }
        double z = kPio4 - x;
        double w = kPio4Lo - y;
        x = z + w;
        y = 0.0;
    }
    double z = x * x;
    double w = z * z;
    // The odd and even terms in two chains, which shortens the dependency.
    double r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
    double v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
    double s = z * x;
    r = y + z * (s * (r + v) + y);
    r += T[0] * s;
    w = x + r;
    if (big) {
        v = double(kind);
        return double(1 - ((hx >> 30) & 2)) * (v - 2.0 * (x - (w * w / (w + v) - r)));
    }
    if (kind == 1) return w;
    return MinusReciprocal(x, r, w);
}

}  // namespace ooMath
