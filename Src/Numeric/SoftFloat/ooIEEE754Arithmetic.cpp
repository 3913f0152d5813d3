// The exported arithmetic and conversion functions: C wrappers over the bit-level
// software implementation.
#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooSoftFloat.h"

using namespace ooSoftFloat;

extern "C" {

// Floating operands are taken as raw bit patterns, worked on by the integer routines of
// ooSoftFloat, and floating results are rebuilt from the bits that come back. The wrappers hold no
// state and do no floating arithmetic of their own, so rounding and special values are settled in
// those routines.
float VarneIEEE754_subsf3(float a, float b) {
    return ooFloatFromBits(Sub32(ooFloatBits(a), ooFloatBits(b)));
}
float VarneIEEE754_mulsf3(float a, float b) {
    return ooFloatFromBits(Mul32(ooFloatBits(a), ooFloatBits(b)));
}
float VarneIEEE754_divsf3(float a, float b) {
    return ooFloatFromBits(Div32(ooFloatBits(a), ooFloatBits(b)));
}
double VarneIEEE754_adddf3(double a, double b) {
    return ooDoubleFromBits(Add64(ooDoubleBits(a), ooDoubleBits(b)));
}
double VarneIEEE754_subdf3(double a, double b) {
    return ooDoubleFromBits(Sub64(ooDoubleBits(a), ooDoubleBits(b)));
}
double VarneIEEE754_muldf3(double a, double b) {
    return ooDoubleFromBits(Mul64(ooDoubleBits(a), ooDoubleBits(b)));
}
double VarneIEEE754_divdf3(double a, double b) {
    return ooDoubleFromBits(Div64(ooDoubleBits(a), ooDoubleBits(b)));
}
// Flips the sign bit alone, so +0 becomes -0, which the subtraction 0 - a would not give.
float VarneIEEE754_negsf2(float a) { return ooFloatFromBits(ooFloatBits(a) ^ 0x80000000u); }
double VarneIEEE754_negdf2(double a) {
    return ooDoubleFromBits(ooDoubleBits(a) ^ 0x8000000000000000ull);
}

float VarneIEEE754_truncdfsf2(double a) { return ooFloatFromBits(Narrow(ooDoubleBits(a))); }
double VarneIEEE754_extendsfdf2(float a) { return ooDoubleFromBits(Widen(ooFloatBits(a))); }
double VarneIEEE754_floatsidf(int i) { return ooDoubleFromBits(FromInt32To64(i)); }
double VarneIEEE754_floatdidf(long long i) { return ooDoubleFromBits(FromInt64To64(i)); }
float VarneIEEE754_floatsisf(int i) { return ooFloatFromBits(FromInt32To32(i)); }
// Converts straight from 64 bits, since going through double could round twice: 2^60 + 2^36 + 1
// would first lose its 1, then fall as a tie to 2^60 instead of rounding up to 2^60 + 2^37.
float VarneIEEE754_floatdisf(long long i) { return ooFloatFromBits(FromInt64To32(i)); }
int VarneIEEE754_fixdfsi(double a) { return ToInt32(ooDoubleBits(a)); }
long long VarneIEEE754_fixdfdi(double a) { return ToInt64(ooDoubleBits(a)); }
unsigned int VarneIEEE754_fixunsdfsi(double a) { return ToUInt32(ooDoubleBits(a)); }
unsigned long long VarneIEEE754_fixunsdfdi(double a) { return ToUInt64(ooDoubleBits(a)); }
// Widening loses nothing, as a double can hold any float value, so the float conversions share the
// truncation and range handling of the double ones.
int VarneIEEE754_fixsfsi(float a) { return ToInt32(Widen(ooFloatBits(a))); }
long long VarneIEEE754_fixsfdi(float a) { return ToInt64(Widen(ooFloatBits(a))); }

}  // extern "C"
