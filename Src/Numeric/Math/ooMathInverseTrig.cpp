// asin, acos, atan and atan2.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace {

const double kHuge = 1.000e+300;
const double kTiny = 1.0e-300;
const double kPi = 3.14159265358979311600e+00;       // 0x400921FB, 0x54442D18
const double kPio2Hi = 1.57079632679489655800e+00;   // 0x3FF921FB, 0x54442D18
const double kPio2Lo = 6.12323399573676603587e-17;   // 0x3C91A626, 0x33145C07
const double kPio4Hi = 7.85398163397448278999e-01;   // 0x3FE921FB, 0x54442D18
const double kPiLo = 1.2246467991473531772E-16;      // 0x3CA1A626, 0x33145C07

// Rational approximation of (asin(x) - x) / x^3 in terms of t = x^2.
const double pS0 = 1.66666666666666657415e-01;   // 0x3FC55555, 0x55555555
const double pS1 = -3.25565818622400915405e-01;  // 0xBFD4D612, 0x03EB6F7D
const double pS2 = 2.01212532134862925881e-01;   // 0x3FC9C155, 0x0E884455
const double pS3 = -4.00555345006794114027e-02;  // 0xBFA48228, 0xB5688F3B
const double pS4 = 7.91534994289814532176e-04;   // 0x3F49EFE0, 0x7501B288
const double pS5 = 3.47933107596021167570e-05;   // 0x3F023DE1, 0x0DFDF709
const double qS1 = -2.40339491173441421878e+00;  // 0xC0033A27, 0x1C8A2D4B
const double qS2 = 2.02094576023350569471e+00;   // 0x40002AE5, 0x9C598AC8
const double qS3 = -6.88283971605453293030e-01;  // 0xBFE6066C, 0x1B8D0159
const double qS4 = 7.70381505559019352791e-02;   // 0x3FB3B8C5, 0xB12E9282

double AsinP(double t) { return t * (pS0 + t * (pS1 + t * (pS2 + t * (pS3 + t * (pS4 + t * pS5))))); }
double AsinQ(double t) { return 1.0 + t * (qS1 + t * (qS2 + t * (qS3 + t * qS4))); }

const double kAtanHi[] = {
    4.63647609000806093515e-01,  // atan(0.5) hi 0x3FDDAC67, 0x0561BB4F
    7.85398163397448278999e-01,  // atan(1.0) hi 0x3FE921FB, 0x54442D18
    9.82793723247329054082e-01,  // atan(1.5) hi 0x3FEF730B, 0xD281F69B
    1.57079632679489655800e+00,  // atan(inf) hi 0x3FF921FB, 0x54442D18
};
const double kAtanLo[] = {
    2.26987774529616870924e-17,  // atan(0.5) lo 0x3C7A2B7F, 0x222F65E2
    3.06161699786838301793e-17,  // atan(1.0) lo 0x3C81A626, 0x33145C07
    1.39033110312309984516e-17,  // atan(1.5) lo 0x3C700788, 0x7AF0CBBD
    6.12323399573676603587e-17,  // atan(inf) lo 0x3C91A626, 0x33145C07
};
const double aT[] = {
    3.33333333333329318027e-01,   // 0x3FD55555, 0x5555550D
    -1.99999999998764832476e-01,  // 0xBFC99999, 0x9998EBC4
    1.42857142725034663711e-01,   // 0x3FC24924, 0x920083FF
    -1.11111104054623557880e-01,  // 0xBFBC71C6, 0xFE231671
    9.09088713343650656196e-02,   // 0x3FB745CD, 0xC54C206E
    -7.69187620504482999495e-02,  // 0xBFB3B0F2, 0xAF749A6D
    6.66107313738753120669e-02,   // 0x3FB10D66, 0xA0D03D51
    -5.83357013379057348645e-02,  // 0xBFADDE2D, 0x52DEFD9A
    4.97687799461593236017e-02,   // 0x3FA97B4B, 0x24760DEB
    -3.65315727442169155270e-02,  // 0xBFA2B444, 0x2C6A6C2F
    1.62858201153657823623e-02,   // 0x3F90AD3A, 0xE322DA11
};

// asin for 0.5 <= |x| < 1, through asin(x) = pi/2 - 2 asin(sqrt((1 - x) / 2)).
double AsinUpper(double x, int32_t hx, int32_t ix) {
    double w = 1.0 - ooMath::Fabs(x);
    double t = w * 0.5;
    double p = AsinP(t);
    double q = AsinQ(t);
    double s = ooMath::Sqrt(t);
    if (ix >= 0x3FEF3333) {  // |x| > 0.975
        w = p / q;
        t = kPio2Hi - (2.0 * (s + s * w) - kPio2Lo);
    } else {
        w = DoubleFromHighLow(s, 0);
        double c = (t - w * w) / (s + w);
        double r = p / q;
        p = 2.0 * s * r - (kPio2Lo - 2.0 * c);
        q = kPio4Hi - 2.0 * w;
        t = kPio4Hi - (p - q);
    }
    return hx > 0 ? t : -t;
}

}  // namespace

namespace ooMath {

double Asin(double x) {
    int32_t hx = HighWord(x);
    int32_t ix = hx & 0x7FFFFFFF;
    if (ix >= 0x3FF00000) {  // |x| >= 1
        if (((ix - 0x3FF00000) | int32_t(LowWord(x))) == 0) return x * kPio2Hi + x * kPio2Lo;
        return CanonicalNaN();  // |x| > 1, or a NaN
    }
    if (ix < 0x3FE00000) {  // |x| < 0.5
        if (ix < 0x3E400000 && kHuge + x > 1.0) return x;
        double t = x * x;
        double w = AsinP(t) / AsinQ(t);
        return x + x * w;
    }
    return AsinUpper(x, hx, ix);
}

double Acos(double x) {
    int32_t hx = HighWord(x);
    int32_t ix = hx & 0x7FFFFFFF;
    if (ix >= 0x3FF00000) {
        if (((ix - 0x3FF00000) | int32_t(LowWord(x))) == 0) {
            return hx > 0 ? 0.0 : kPi + 2.0 * kPio2Lo;  // acos(1) = 0, acos(-1) = pi
        }
        return CanonicalNaN();
    }
    if (ix < 0x3FE00000) {  // |x| < 0.5
        if (ix <= 0x3C600000) return kPio2Hi + kPio2Lo;  // |x| < 2^-57
        double z = x * x;
        double r = AsinP(z) / AsinQ(z);
        return kPio2Hi - (x - (kPio2Lo - x * r));
    }
    if (hx < 0) {  // x < -0.5
        double z = (1.0 + x) * 0.5;
        double p = AsinP(z);
        double q = AsinQ(z);
        double s = Sqrt(z);
        double r = p / q;
        double w = r * s - kPio2Lo;
        return kPi - 2.0 * (s + w);
    }
    // x > 0.5
    double z = (1.0 - x) * 0.5;
    double s = Sqrt(z);
    double df = DoubleFromHighLow(s, 0);
    double c = (z - df * df) / (s + df);
    double r = AsinP(z) / AsinQ(z);
    double w = r * s + c;
    return 2.0 * (df + w);
}

double Atan(double x) {
    int32_t hx = HighWord(x);
    int32_t ix = hx & 0x7FFFFFFF;
    if (ix >= 0x44100000) {  // |x| >= 2^66
        if (ix > 0x7FF00000 || (ix == 0x7FF00000 && LowWord(x) != 0)) return x + x;  // NaN
        return hx > 0 ? kAtanHi[3] + kAtanLo[3] : -kAtanHi[3] - kAtanLo[3];
    }
    int id;
    if (ix < 0x3FDC0000) {  // |x| < 0.4375
        if (ix < 0x3E200000 && kHuge + x > 1.0) return x;  // |x| < 2^-29
        id = -1;
    } else {
        x = Fabs(x);
        if (ix < 0x3FF30000) {      // |x| < 1.1875
            if (ix < 0x3FE60000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (ix < 0x40038000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else {  // 2.4375 <= |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    double z = x * x;
    double w = z * z;
    // The odd and even terms in two chains.
    double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0) return x - x * (s1 + s2);
    z = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
    return hx < 0 ? -z : z;
}

double Atan2(double y, double x) {
    int32_t hx = HighWord(x), hy = HighWord(y);
    uint32_t lx = LowWord(x), ly = LowWord(y);
    int32_t ix = hx & 0x7FFFFFFF, iy = hy & 0x7FFFFFFF;
    if ((uint32_t(ix) | ((lx | (0u - lx)) >> 31)) > 0x7FF00000u ||
        (uint32_t(iy) | ((ly | (0u - ly)) >> 31)) > 0x7FF00000u) {
        return x + y;  // x or y is a NaN
    }
    if (((uint32_t(hx) - 0x3FF00000u) | lx) == 0) return Atan(y);  // x = 1.0
    int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);  // 2 * sign(x) + sign(y)
    if ((iy | int32_t(ly)) == 0) {  // y = 0
        switch (m) {
            case 0:
            case 1: return y;            // atan(+-0, +anything) = +-0
            case 2: return kPi + kTiny;  // atan(+0, -anything) = pi
            default: return -kPi - kTiny;
        }
    }
    if ((ix | int32_t(lx)) == 0) return hy < 0 ? -kPio2Hi - kTiny : kPio2Hi + kTiny;  // x = 0
    if (ix == 0x7FF00000) {  // x is infinite
        if (iy == 0x7FF00000) {
            switch (m) {
                case 0: return kPio4Hi + kTiny;
                case 1: return -kPio4Hi - kTiny;
                case 2: return 3.0 * kPio4Hi + kTiny;
                default: return -3.0 * kPio4Hi - kTiny;
            }
        }
        switch (m) {
            case 0: return 0.0;
            case 1: return -0.0;
            case 2: return kPi + kTiny;
            default: return -kPi - kTiny;
        }
    }
    if (iy == 0x7FF00000) return hy < 0 ? -kPio2Hi - kTiny : kPio2Hi + kTiny;
    int32_t k = (iy - ix) >> 20;
    double z;
    if (k > 60) {  // |y/x| > 2^60
        z = kPio2Hi + 0.5 * kPiLo;
    } else if (hx < 0 && k < -60) {  // |y|/x < -2^-60
        z = 0.0;
    } else if (k < -60) {
        z = Atan(Fabs(ExactDivide(y, x)));  // the quotient may be subnormal
    } else {
        z = Atan(Fabs(y / x));
    }
    switch (m) {
        case 0: return z;
        case 1: return -z;
        case 2: return kPi - (z - kPiLo);
        default: return (z - kPiLo) - kPi;
    }
}

}  // namespace ooMath
