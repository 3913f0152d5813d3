// The math entry points: each runs its routine with the x87 unit at double precision.
#include "varne_ieee754.h"

#include "Numeric/ooFPUPrecision.h"
#include "Numeric/ooMath.h"
#include "Numeric/ooSoftFloat.h"

extern "C" {

// Finish's argument is evaluated before its body, so the ooMath call runs between the two
// control-word changes. The scope has no destructor: an entry point that returned without Finish
// would leave the calling thread at 53 bits. The other entry points that use a scope rely on the
// same order.
double VarneIEEE754_fabs(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Fabs(x));
}

double VarneIEEE754_floor(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Floor(x));
}

double VarneIEEE754_ceil(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Ceil(x));
}

// Rounding to 64 bits and then to 53 on the store can differ in the last bit from rounding once,
// hence the switch before any x87 work.
double VarneIEEE754_sqrt(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Sqrt(x));
}

double VarneIEEE754_sin(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Sin(x));
}

double VarneIEEE754_cos(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Cos(x));
}

double VarneIEEE754_tan(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Tan(x));
}

double VarneIEEE754_asin(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Asin(x));
}

double VarneIEEE754_acos(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Acos(x));
}

double VarneIEEE754_atan(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Atan(x));
}

// The 53-bit setting narrows the significand but not the exponent range of an x87 register, so a
// result too large for a double may turn into infinity only at Finish's store.
double VarneIEEE754_exp(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Exp(x));
}

double VarneIEEE754_log(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Log(x));
}

double VarneIEEE754_expm1(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Expm1(x));
}

double VarneIEEE754_log1p(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Log1p(x));
}

double VarneIEEE754_log10(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Log10(x));
}

double VarneIEEE754_cbrt(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Cbrt(x));
}

double VarneIEEE754_sinh(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Sinh(x));
}

double VarneIEEE754_cosh(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Cosh(x));
}

double VarneIEEE754_tanh(double x) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Tanh(x));
}

// Giving the scope both addresses ties both arguments to the switch; with x alone, the compiler
// could use y in a computation moved ahead of it.
double VarneIEEE754_copysign(double x, double y) {
    ooDoublePrecisionScope scope(&x, &y);
    return scope.Finish(ooMath::Copysign(x, y));
}

// DoubleRemainder calls this only after it has dealt with NaNs, infinities and a zero divisor.
double VarneIEEE754_fmod(double x, double y) {
    ooDoublePrecisionScope scope(&x, &y);
    return scope.Finish(ooMath::Fmod(x, y));
}

// Here y comes first, as in C's atan2, and the same order goes on to ooMath::Atan2.
double VarneIEEE754_atan2(double y, double x) {
    ooDoublePrecisionScope scope(&y, &x);
    return scope.Finish(ooMath::Atan2(y, x));
}

double VarneIEEE754_pow(double x, double y) {
    ooDoublePrecisionScope scope(&x, &y);
    return scope.Finish(ooMath::Pow(x, y));
}

double VarneIEEE754_hypot(double x, double y) {
    ooDoublePrecisionScope scope(&x, &y);
    return scope.Finish(ooMath::Hypot(x, y));
}

double VarneIEEE754_nextafter(double x, double y) {
    ooDoublePrecisionScope scope(&x, &y);
    return scope.Finish(ooMath::Nextafter(x, y));
}

// The integer n needs no place in the scope, since x87 precision does not affect it.
double VarneIEEE754_scalbn(double x, int n) {
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Scalbn(x, n));
}

// Works on the single-precision words alone, so no x87 rounding is involved.
float VarneIEEE754_nextafterf(float x, float y) {
    return ooFloatFromBits(ooMath::NextafterFloatBits(ooFloatBits(x), ooFloatBits(y)));
}

}  // extern "C"
