// The exported comparisons and the classification of doubles.
#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

// Comparisons turn both operands into bits, get one ordering from ooSoftFloat, and pass it with a
// separate NaN flag to a small function that picks the result for that predicate. Callers test the
// result against zero with the predicate's own operator. Classification works on the high and low
// words of the double instead. The NaN tests here drop the sign and look for a pattern above
// infinity's, such as 0x7FC00000 against 0x7F800000.
bool IsNaN32(uint32_t bits) { return (bits & 0x7FFFFFFFu) > 0x7F800000u; }
bool IsNaN64(uint64_t bits) { return (bits & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull; }

// The readings of one ordering under each predicate's convention.
int Greater(int order, bool unordered) { return !unordered && order > 0 ? 1 : 0; }
// Unordered gives -1 so that the caller's ">= 0" fails; a greater operand gives 0, just as an
// equal one does.
int GreaterOrEqual(int order, bool unordered) { return !unordered && order >= 0 ? 0 : -1; }
int Less(int order, bool unordered) { return !unordered && order < 0 ? -1 : 0; }
// Here a NaN must give 1, because 0 would pass the caller's "<= 0".
int LessOrEqual(int order, bool unordered) { return !unordered && order <= 0 ? 0 : 1; }

}  // namespace

// The NaN flag is worked out apart from the ordering, because one integer order cannot make all
// four predicates false at once.
#define VARNE_COMPARE_32(name, reading)                                   \
    int name(float a, float b) {                                          \
        uint32_t x = ooFloatBits(a), y = ooFloatBits(b);                  \
        return reading(ooSoftFloat::Compare32(x, y), IsNaN32(x) || IsNaN32(y)); \
    }
#define VARNE_COMPARE_64(name, reading)                                   \
    int name(double a, double b) {                                        \
        uint64_t x = ooDoubleBits(a), y = ooDoubleBits(b);                \
        return reading(ooSoftFloat::Compare64(x, y), IsNaN64(x) || IsNaN64(y)); \
    }

extern "C" {

int VarneIEEE754_cmpsf2(float a, float b) {
    return ooSoftFloat::Compare32(ooFloatBits(a), ooFloatBits(b));
}
// Equality and inequality can share one result: zero means equal, and the caller tests for zero or
// non-zero.
int VarneIEEE754_eqsf2(float a, float b) { return VarneIEEE754_cmpsf2(a, b); }
int VarneIEEE754_nesf2(float a, float b) { return VarneIEEE754_cmpsf2(a, b); }
VARNE_COMPARE_32(VarneIEEE754_gtsf2, Greater)
VARNE_COMPARE_32(VarneIEEE754_gesf2, GreaterOrEqual)
VARNE_COMPARE_32(VarneIEEE754_ltsf2, Less)
VARNE_COMPARE_32(VarneIEEE754_lesf2, LessOrEqual)

int VarneIEEE754_cmpdf2(double a, double b) {
    return ooSoftFloat::Compare64(ooDoubleBits(a), ooDoubleBits(b));
}
int VarneIEEE754_eqdf2(double a, double b) { return VarneIEEE754_cmpdf2(a, b); }
int VarneIEEE754_nedf2(double a, double b) { return VarneIEEE754_cmpdf2(a, b); }
VARNE_COMPARE_64(VarneIEEE754_gtdf2, Greater)
VARNE_COMPARE_64(VarneIEEE754_gedf2, GreaterOrEqual)
VARNE_COMPARE_64(VarneIEEE754_ltdf2, Less)
VARNE_COMPARE_64(VarneIEEE754_ledf2, LessOrEqual)

int VarneIEEE754_isnan(double x) {
    uint32_t high = DoubleHighWord(&x) & 0x7FFFFFFFu;
    uint32_t low = DoubleLowWord(&x);
    // Infinity has the same all-ones exponent, so a fraction bit must be set too, and it may sit
    // in the low word alone, as in 0x7FF00000 with 0x00000001.
    return (high & 0x7FF00000u) == 0x7FF00000u && ((high & 0xFFFFFu) | low) != 0 ? 1 : 0;
}

int VarneIEEE754_isinf(double x) {
    uint32_t high = DoubleHighWord(&x);
    return (high == 0x7FF00000u || high == 0xFFF00000u) && DoubleLowWord(&x) == 0 ? 1 : 0;
}

int VarneIEEE754_fpclass(double x) {
    uint32_t high = DoubleHighWord(&x), low = DoubleLowWord(&x);
    if (high == 0x7FF00000u && low == 0) return VARNE_FPCLASS_POSITIVE_INFINITY;
    if (high == 0xFFF00000u && low == 0) return VARNE_FPCLASS_NEGATIVE_INFINITY;
    // Has to come before the sign test below, which would otherwise class a NaN as an ordinary
    // positive or negative number.
    if (VarneIEEE754_isnan(x)) return VARNE_FPCLASS_NAN;
    if (high == 0x80000000u && low == 0) return VARNE_FPCLASS_NEGATIVE_ZERO;
    // Compared as bits: the sign decides, and only +0 is left with all bits zero.
    if (high == 0 && low == 0) return VARNE_FPCLASS_POSITIVE_ZERO;
    // Subnormals have no class of their own here: high 0 with low 1 is reported as positive.
    return (high & 0x80000000u) ? VARNE_FPCLASS_NEGATIVE : VARNE_FPCLASS_POSITIVE;
}

}  // extern "C"
