// The square root by the x87 instruction. At the VM's precision control (53 bits, to
// nearest) fsqrt rounds the exact root once to a double significand; a root of a double
// is always a normal double, so storing it rounds no further, and the result is the
// correctly rounded root that the bit-by-bit VarneIEEE754_sqrt computes, in a few dozen
// cycles instead of the loop's hundreds.
#include "Numeric/Math/ooFPUPrecision.h"
#include "Numeric/Math/ooMath.h"

namespace ooMath {

double HardwareSqrt(double x) {
    double root;
    asm("fsqrt" : "=t"(root) : "0"(x));
    return root;
}

}  // namespace ooMath

double ooMath_HardwareSqrt(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::HardwareSqrt(x));
}
