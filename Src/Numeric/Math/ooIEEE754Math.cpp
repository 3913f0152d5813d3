// The math entry points: each runs its routine with the x87 unit at double precision.
#include "varne_ieee754.h"

#include "Numeric/Math/ooFPUPrecision.h"
#include "Numeric/Math/ooMath.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

// Finish is the sole place that restores the caller's control word, as the scope has no
// destructor: a body must not return around it. The argument goes by address because the scope
// ties it to the load of the word.
#define VARNE_MATH_UNARY(name, routine)              \
    double name(double x) {                          \
        ooDoublePrecisionScope scope(&x);            \
        return scope.Finish(ooMath::routine(x));     \
    }
// The parameter names are macro arguments so that atan2 can take y before x; the routine receives
// them in the written order.
#define VARNE_MATH_BINARY(name, routine, a, b)       \
    double name(double a, double b) {                \
        ooDoublePrecisionScope scope(&a, &b);        \
        return scope.Finish(ooMath::routine(a, b));  \
    }

extern "C" {

// Each use expands to a whole function definition, so no semicolon follows.
VARNE_MATH_UNARY(VarneIEEE754_fabs, Fabs)
VARNE_MATH_UNARY(VarneIEEE754_floor, Floor)
VARNE_MATH_UNARY(VarneIEEE754_ceil, Ceil)
VARNE_MATH_UNARY(VarneIEEE754_sqrt, Sqrt)
VARNE_MATH_UNARY(VarneIEEE754_sin, Sin)
VARNE_MATH_UNARY(VarneIEEE754_cos, Cos)
VARNE_MATH_UNARY(VarneIEEE754_tan, Tan)
VARNE_MATH_UNARY(VarneIEEE754_asin, Asin)
VARNE_MATH_UNARY(VarneIEEE754_acos, Acos)
VARNE_MATH_UNARY(VarneIEEE754_atan, Atan)
VARNE_MATH_UNARY(VarneIEEE754_exp, Exp)
VARNE_MATH_UNARY(VarneIEEE754_log, Log)
VARNE_MATH_UNARY(VarneIEEE754_expm1, Expm1)
VARNE_MATH_UNARY(VarneIEEE754_log1p, Log1p)
VARNE_MATH_UNARY(VarneIEEE754_log10, Log10)
VARNE_MATH_UNARY(VarneIEEE754_cbrt, Cbrt)
VARNE_MATH_UNARY(VarneIEEE754_sinh, Sinh)
VARNE_MATH_UNARY(VarneIEEE754_cosh, Cosh)
VARNE_MATH_UNARY(VarneIEEE754_tanh, Tanh)
VARNE_MATH_BINARY(VarneIEEE754_copysign, Copysign, x, y)
VARNE_MATH_BINARY(VarneIEEE754_fmod, Fmod, x, y)
VARNE_MATH_BINARY(VarneIEEE754_atan2, Atan2, y, x)
VARNE_MATH_BINARY(VarneIEEE754_pow, Pow, x, y)
VARNE_MATH_BINARY(VarneIEEE754_hypot, Hypot, x, y)
VARNE_MATH_BINARY(VarneIEEE754_nextafter, Nextafter, x, y)

double VarneIEEE754_scalbn(double x, int n) {
    // Written out since the int count fits neither macro; x is the one floating argument to tie
    // down.
    ooDoublePrecisionScope scope(&x);
    return scope.Finish(ooMath::Scalbn(x, n));
}

// Works on the single-precision words alone, so no x87 rounding is involved.
float VarneIEEE754_nextafterf(float x, float y) {
    // Stepping 1.0f toward 2.0f goes in as 0x3F800000 and comes out as 0x3F800001.
    return ooFloatFromBits(ooMath::NextafterFloatBits(ooFloatBits(x), ooFloatBits(y)));
}

}  // extern "C"
