// sin, cos and tan: reduce by pi/2, then pick the kernel and sign by the quadrant.
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooMath.h"

namespace ooMath {

double Sin(double x) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix <= 0x3FE921FB) return KernelSin(x, 0.0, 0);  // |x| <= pi/4
    if (ix >= 0x7FF00000) return x - x;                 // sin(inf or NaN) is NaN
    double y[2];
    int n = RemPio2(x, y);
    switch (n & 3) {
        case 0: return KernelSin(y[0], y[1], 1);
        case 1: return KernelCos(y[0], y[1]);
        case 2: return -KernelSin(y[0], y[1], 1);
        default: return -KernelCos(y[0], y[1]);
    }
}

double Cos(double x) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix <= 0x3FE921FB) return KernelCos(x, 0.0);
    if (ix >= 0x7FF00000) return x - x;
    double y[2];
    int n = RemPio2(x, y);
    switch (n & 3) {
        case 0: return KernelCos(y[0], y[1]);
        case 1: return -KernelSin(y[0], y[1], 1);
        case 2: return -KernelCos(y[0], y[1]);
        default: return KernelSin(y[0], y[1], 1);
    }
}

double Tan(double x) {
    int32_t ix = HighWord(x) & 0x7FFFFFFF;
    if (ix <= 0x3FE921FB) return KernelTan(x, 0.0, 1);
    if (ix >= 0x7FF00000) return x - x;
    double y[2];
    int n = RemPio2(x, y);
    // An even quadrant gives tan, an odd one -1/tan.
    return KernelTan(y[0], y[1], 1 - ((n & 1) << 1));
}

}  // namespace ooMath
