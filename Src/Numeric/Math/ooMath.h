// The double-precision math library: each function follows the published fdlibm 5.3
// algorithm step for step with its coefficients, so results are the same bits on
// every host. The functions here assume the x87 unit rounds to nearest at 53 bits; the
// VarneIEEE754_* entry points load that control word around each call. Results that may
// be subnormal are formed by the software arithmetic (ExactMultiply, ExactDivide), since
// the x87 would round them twice: once to 53 bits, once more when storing the double.
#ifndef NUMERIC_OOMATH_H
#define NUMERIC_OOMATH_H

#include <cstdint>

namespace ooMath {

double Fabs(double x);
double Copysign(double x, double y);
double Scalbn(double x, int n);
double Floor(double x);
double Ceil(double x);
double Fmod(double x, double y);
double Sqrt(double x);
// The root by the x87 instruction, correctly rounded at double precision as Sqrt is: the
// same bits for every argument that is not negative and not NaN (see ooMathHardwareSqrt.cpp).
double HardwareSqrt(double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Pow(double x, double y);
double Expm1(double x);
double Log1p(double x);
double Log10(double x);
double Cbrt(double x);
double Sinh(double x);
double Cosh(double x);
double Tanh(double x);
double Hypot(double x, double y);
double Nextafter(double x, double y);
uint32_t NextafterFloatBits(uint32_t x, uint32_t y);

// Kernels on [-pi/4, pi/4]; y is the tail of the reduced argument.
double KernelSin(double x, double y, int tailUsed);
double KernelCos(double x, double y);
double KernelTan(double x, double y, int kind);

// x reduced by multiples of pi/2: returns n mod 8 (medium arguments: n) and the
// remainder as y[0] + y[1].
int RemPio2(double x, double* y);
int KernelRemPio2(const double* x, double* y, int e0, int nx, int precision);

// The canonical NaN some routines return for invalid arguments.
double CanonicalNaN();

// Products and quotients whose result may be subnormal: computed in software, so the
// x87 unit cannot round them twice.
double ExactMultiply(double a, double b);
double ExactDivide(double a, double b);

}  // namespace ooMath

// HardwareSqrt at double precision whatever the caller's control word.
double ooMath_HardwareSqrt(double x);

// The math functions that the VM uses but does not export.
extern "C" {
double VarneIEEE754_expm1(double x);
double VarneIEEE754_log1p(double x);
double VarneIEEE754_log10(double x);
double VarneIEEE754_cbrt(double x);
double VarneIEEE754_sinh(double x);
double VarneIEEE754_cosh(double x);
double VarneIEEE754_tanh(double x);
double VarneIEEE754_hypot(double x, double y);
double VarneIEEE754_nextafter(double x, double y);
float VarneIEEE754_nextafterf(float x, float y);
}

#endif  // NUMERIC_OOMATH_H
