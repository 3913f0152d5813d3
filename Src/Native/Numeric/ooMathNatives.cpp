// Math and StrictMath: two tables with the same rows and the same functions, so that both
// classes give the same bits. Each function is the VM's math library function of its
// name, apart from sqrt's NaN rule and IEEEremainder, which are computed here.
#include "Native/Numeric/ooNumericNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Numeric/Math/ooMath.h"
#include "varne_ieee754.h"

namespace {

uint32_t HighWord(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<uint32_t>(bits >> 32);
}

uint32_t LowWord(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<uint32_t>(bits);
}

double WithSignFlipped(double x, uint32_t sign) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits ^= static_cast<uint64_t>(sign) << 32;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

double CanonicalNaN() {
    const uint64_t bits = 0x7FF8000000000000ull;
    double nan;
    std::memcpy(&nan, &bits, sizeof nan);
    return nan;
}

}  // namespace

namespace java_lang {

// Every argument that is not >= 0 (a negative number or NaN) gives the one canonical NaN;
// -0.0 compares equal to 0 and keeps its sign. The x87 instruction gives the same bits as
// the library's bit-by-bit VarneIEEE754_sqrt for every other argument (the math corpus
// checks both against the host's StrictMath), many times faster.
double Math_sqrt(double x) { return x >= 0.0 ? ooMath_HardwareSqrt(x) : CanonicalNaN(); }

// The IEEE remainder x - n*y with n the integer nearest x/y (the even one on a tie). x is
// first brought below 2|y| with the truncating remainder; then at most two subtractions of
// |y| leave it within |y|/2. Every step is exact.
double Math_IEEEremainder(double x, double y) {
    uint32_t hx = HighWord(x), lx = LowWord(x);
    uint32_t hy = HighWord(y), ly = LowWord(y);
    uint32_t sign = hx & 0x80000000u;
    hx &= 0x7FFFFFFFu;
    hy &= 0x7FFFFFFFu;
    bool yZero = (hy | ly) == 0;
    bool xNotFinite = hx >= 0x7FF00000u;
    bool yNaN = hy >= 0x7FF00000u && ((hy - 0x7FF00000u) | ly) != 0;
    if (yZero || xNotFinite || yNaN) return (x * y) / (x * y);
    if (hy <= 0x7FDFFFFFu) x = VarneIEEE754_fmod(x, y + y);  // 2y does not overflow
    if (hx == hy && lx == ly) return 0.0 * x;
    x = VarneIEEE754_fabs(x);
    y = VarneIEEE754_fabs(y);
    if (hy < 0x00200000u) {
        // Near the subnormal range y/2 would lose a bit; compare 2x with y instead.
        if (x + x > y) {
            x -= y;
            if (x + x >= y) x -= y;
        }
    } else {
        double half = 0.5 * y;
        if (x > half) {
            x -= y;
            if (x >= half) x -= y;
        }
    }
    return WithSignFlipped(x, sign);
}

}  // namespace java_lang

namespace {

double Log(double x) { return VarneIEEE754_log(x); }
double Log10(double x) { return VarneIEEE754_log10(x); }
double Log1p(double x) { return VarneIEEE754_log1p(x); }
double Cbrt(double x) { return VarneIEEE754_cbrt(x); }
double Sin(double x) { return VarneIEEE754_sin(x); }
double Sinh(double x) { return VarneIEEE754_sinh(x); }
double Cos(double x) { return VarneIEEE754_cos(x); }
double Cosh(double x) { return VarneIEEE754_cosh(x); }
double Asin(double x) { return VarneIEEE754_asin(x); }
double Acos(double x) { return VarneIEEE754_acos(x); }
double Tan(double x) { return VarneIEEE754_tan(x); }
double Tanh(double x) { return VarneIEEE754_tanh(x); }
double Atan(double x) { return VarneIEEE754_atan(x); }
double Exp(double x) { return VarneIEEE754_exp(x); }
double Expm1(double x) { return VarneIEEE754_expm1(x); }
double Ceil(double x) { return VarneIEEE754_ceil(x); }
double Floor(double x) { return VarneIEEE754_floor(x); }
double Hypot(double x, double y) { return VarneIEEE754_hypot(x, y); }
double Atan2(double y, double x) { return VarneIEEE754_atan2(y, x); }
double Pow(double x, double y) { return VarneIEEE754_pow(x, y); }
double Nextafter(double x, double y) { return VarneIEEE754_nextafter(x, y); }
float Nextafterf(float x, float y) { return VarneIEEE754_nextafterf(x, y); }

#define OO_MATH_ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&function)}
const ooNativeMethodRow kMathRows[] = {
    OO_MATH_ROW("log", "(D)D", Log),
    OO_MATH_ROW("log10", "(D)D", Log10),
    OO_MATH_ROW("log1p", "(D)D", Log1p),
    OO_MATH_ROW("native_cbrt", "(D)D", Cbrt),
    OO_MATH_ROW("sin", "(D)D", Sin),
    OO_MATH_ROW("sinh", "(D)D", Sinh),
    OO_MATH_ROW("cos", "(D)D", Cos),
    OO_MATH_ROW("cosh", "(D)D", Cosh),
    OO_MATH_ROW("asin", "(D)D", Asin),
    OO_MATH_ROW("acos", "(D)D", Acos),
    OO_MATH_ROW("tan", "(D)D", Tan),
    OO_MATH_ROW("tanh", "(D)D", Tanh),
    OO_MATH_ROW("atan", "(D)D", Atan),
    OO_MATH_ROW("exp", "(D)D", Exp),
    OO_MATH_ROW("expm1", "(D)D", Expm1),
    OO_MATH_ROW("ceil", "(D)D", Ceil),
    OO_MATH_ROW("floor", "(D)D", Floor),
    OO_MATH_ROW("hypot", "(DD)D", Hypot),
    OO_MATH_ROW("atan2", "(DD)D", Atan2),
    OO_MATH_ROW("pow", "(DD)D", Pow),
    OO_MATH_ROW("nextafter", "(DD)D", Nextafter),
    OO_MATH_ROW("nextafterf", "(FF)F", Nextafterf),
    OO_MATH_ROW("sqrt", "(D)D", java_lang::Math_sqrt),
    OO_MATH_ROW("IEEEremainder", "(DD)D", java_lang::Math_IEEEremainder),
    {nullptr, nullptr, nullptr},
};
#undef OO_MATH_ROW

}  // namespace

// Two tables over one row array: the classes share every function.
ooNativeTable kNatives_java_lang_Math = {"java/lang/Math", kMathRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_StrictMath = {"java/lang/StrictMath", kMathRows, nullptr, nullptr};
