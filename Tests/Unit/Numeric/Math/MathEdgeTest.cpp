// The math functions' documented special results, the canonical NaNs some of them
// return, Java's remainder rules, and the x87 control word they leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooJavaRemainder.h"
#include "Numeric/Math/ooMath.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

// Checks hand-picked arguments at the limits of the double and float formats against exact bit
// patterns, so that signed zeros, subnormals and NaN payloads all count. Tables pair one-argument
// functions and remainder operands with their expected words, and direct expectations cover the
// rest. The last test reruns two functions under different x87 control words, using small helpers
// to read, set and probe a setting. It has to put the caller's word back before any other
// floating-point work goes on.
const uint64_t kCanonicalNaN = 0x7FF8000000000000ull;
// These constants are set at start-up in the order they are defined, so they must stay above the
// tables that read them.
const double kInf = ooDoubleFromBits(0x7FF0000000000000ull);
const double kNaN = ooDoubleFromBits(kCanonicalNaN);

bool IsNaN(double x) { return VarneIEEE754_isnan(x) != 0; }
uint64_t Bits(double x) { return ooDoubleBits(x); }

// The canonical NaN is quiet, so it survives the x87 return register unchanged.
TEST(MathEdge, InvalidArgumentsGiveTheCanonicalNaN) {
    EXPECT_EQ(Bits(VarneIEEE754_sqrt(-1.0)), kCanonicalNaN);
    // The argument is the negative number closest to zero. It is still below zero, so treating it
    // as -0 would wrongly give -0 instead of a NaN.
    EXPECT_EQ(Bits(VarneIEEE754_sqrt(-5e-324)), kCanonicalNaN);
    EXPECT_EQ(Bits(VarneIEEE754_acos(2.0)), kCanonicalNaN);
    // The argument is itself a NaN, with its sign set and a payload of 0x123. The expected word
    // has neither, so asin must replace it rather than pass it through.
    EXPECT_EQ(Bits(VarneIEEE754_asin(ooDoubleFromBits(0xFFF8000000000123ull))), kCanonicalNaN);
    EXPECT_EQ(Bits(VarneIEEE754_asin(-kInf)), kCanonicalNaN);
    // The double 1.0 / 3.0 is not an integer, so a negative base has no real result, even though
    // -8 has the real cube root -2.
    EXPECT_EQ(Bits(VarneIEEE754_pow(-8.0, 1.0 / 3.0)), kCanonicalNaN);
    EXPECT_EQ(Bits(VarneIEEE754_pow(-1.0, 0.5)), kCanonicalNaN);
}

struct UnaryEdge {
    const char* fWhat;
    double (*fFunction)(double);
    double fArgument;
    // Kept as a bit pattern because -0.0 == 0.0 holds for doubles, and comparing values would miss
    // a lost sign.
    uint64_t fExpected;
};

// Several arguments sit just past a limit. The largest double is about e^709.78, so exp(709.8) is
// infinite. Half the smallest subnormal is about e^-745.13, so exp(-745) still rounds up to
// pattern 1 while exp(-745.2) falls to 0. The cosh result is about half of e^x, which moves its
// overflow to about 710.48, just below 711.
const UnaryEdge kUnaryEdges[] = {
    {"sqrt(-0)", VarneIEEE754_sqrt, -0.0, 0x8000000000000000ull},
    {"sqrt(+inf)", VarneIEEE754_sqrt, kInf, 0x7FF0000000000000ull},
    {"sqrt(2)", VarneIEEE754_sqrt, 2.0, 0x3FF6A09E667F3BCDull},
    {"exp(709.8)", VarneIEEE754_exp, 709.8, 0x7FF0000000000000ull},
    {"exp(-745.2)", VarneIEEE754_exp, -745.2, 0},
    {"exp(-745) is subnormal", VarneIEEE754_exp, -745.0, 1},
    {"exp(-inf)", VarneIEEE754_exp, -kInf, 0},
    {"log(0)", VarneIEEE754_log, 0.0, 0xFFF0000000000000ull},
    {"log(1)", VarneIEEE754_log, 1.0, 0},
    {"sin(1e22)", VarneIEEE754_sin, 1e22, Bits(-0.8522008497671888)},
    {"sin(-0)", VarneIEEE754_sin, -0.0, 0x8000000000000000ull},
    {"cos(0)", VarneIEEE754_cos, 0.0, 0x3FF0000000000000ull},
    {"tan(-0)", VarneIEEE754_tan, -0.0, 0x8000000000000000ull},
    {"atan(+inf)", VarneIEEE754_atan, kInf, Bits(1.5707963267948966)},
    {"ceil(-0.5)", VarneIEEE754_ceil, -0.5, 0x8000000000000000ull},
    {"ceil(0.2)", VarneIEEE754_ceil, 0.2, 0x3FF0000000000000ull},
    {"ceil(NaN)", VarneIEEE754_ceil, kNaN, kCanonicalNaN},
    {"floor(-0.5)", VarneIEEE754_floor, -0.5, 0xBFF0000000000000ull},
    {"floor(-0)", VarneIEEE754_floor, -0.0, 0x8000000000000000ull},
    {"fabs(-0)", VarneIEEE754_fabs, -0.0, 0},
    {"cbrt(-27)", VarneIEEE754_cbrt, -27.0, Bits(-3.0)},
    {"tanh(+inf)", VarneIEEE754_tanh, kInf, 0x3FF0000000000000ull},
    {"cosh(711) overflows", VarneIEEE754_cosh, 711.0, 0x7FF0000000000000ull},
    {"log1p(-1)", VarneIEEE754_log1p, -1.0, 0xFFF0000000000000ull},
    {"expm1(-inf)", VarneIEEE754_expm1, -kInf, 0xBFF0000000000000ull},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnaryEdge. Without it the parameter would be printed as raw bytes.
void PrintTo(const UnaryEdge& c, std::ostream* os) { *os << c.fWhat; }

class MathUnaryEdge : public ::testing::TestWithParam<UnaryEdge> {};

TEST_P(MathUnaryEdge, GivesTheDocumentedBits) {
    EXPECT_EQ(Bits(GetParam().fFunction(GetParam().fArgument)), GetParam().fExpected)
        << GetParam().fWhat;
}

INSTANTIATE_TEST_SUITE_P(Table, MathUnaryEdge, ::testing::ValuesIn(kUnaryEdges));

TEST(MathEdge, NaNResultsOfArithmetic) {
    EXPECT_TRUE(IsNaN(VarneIEEE754_log(-1.0)));
    EXPECT_TRUE(IsNaN(VarneIEEE754_fmod(5.5, 0.0)));
    // C's pow gives 1 for a base of 1 whatever the exponent; Java's rule, followed here, lets the
    // NaN exponent win.
    EXPECT_TRUE(IsNaN(VarneIEEE754_pow(1.0, kNaN)));
    EXPECT_TRUE(IsNaN(VarneIEEE754_sin(kInf)));
    EXPECT_TRUE(IsNaN(VarneIEEE754_sqrt(-kInf)));
}

TEST(MathEdge, PowSpecialCases) {
    // A zero exponent of either sign outranks a NaN base.
    EXPECT_EQ(Bits(VarneIEEE754_pow(kNaN, 0.0)), Bits(1.0));
    EXPECT_EQ(Bits(VarneIEEE754_pow(kNaN, -0.0)), Bits(1.0));
    EXPECT_EQ(Bits(VarneIEEE754_pow(-2.0, 3.0)), Bits(-8.0));
    EXPECT_EQ(Bits(VarneIEEE754_pow(2.0, -1074.0)), 1u);  // the smallest subnormal
    // An odd negative integer exponent keeps the sign of the zero base, so the result is minus
    // infinity.
    EXPECT_EQ(Bits(VarneIEEE754_pow(-0.0, -3.0)), 0xFFF0000000000000ull);
    EXPECT_EQ(Bits(VarneIEEE754_pow(10.0, 309.0)), 0x7FF0000000000000ull);
}

TEST(MathEdge, FmodAndScalbn) {
    // The result takes the dividend's sign even when it is zero, which gives -0.
    EXPECT_EQ(Bits(VarneIEEE754_fmod(-4.0, 2.0)), 0x8000000000000000ull);
    EXPECT_EQ(Bits(VarneIEEE754_fmod(5.5, 2.0)), Bits(1.5));
    // The operands are 7 and 2 units of the smallest subnormal, and 7 mod 2 leaves one unit,
    // pattern 1.
    EXPECT_EQ(Bits(VarneIEEE754_fmod(5e-324 * 7, 5e-324 * 2)), 1u);  // subnormal, exact
    EXPECT_EQ(Bits(VarneIEEE754_scalbn(1.0, -1074)), 1u);
    EXPECT_EQ(Bits(VarneIEEE754_scalbn(1.5, -1074)), 2u);  // tie to even: rounded once
    EXPECT_EQ(Bits(VarneIEEE754_scalbn(1.0, 1024)), 0x7FF0000000000000ull);
    // Scale counts far beyond the exponent range must still end in a signed zero or an infinity,
    // even when the start is the smallest subnormal.
    EXPECT_EQ(Bits(VarneIEEE754_scalbn(-1.0, -2000000000)), 0x8000000000000000ull);
    EXPECT_EQ(Bits(VarneIEEE754_scalbn(5e-324, 2000000000)), 0x7FF0000000000000ull);
    // The sign has to come from the sign bit, since -0.0 < 0 is false.
    EXPECT_EQ(Bits(VarneIEEE754_copysign(3.0, -0.0)), Bits(-3.0));
}

TEST(MathEdge, NextafterReturnsYWhenEqual) {
    EXPECT_EQ(Bits(VarneIEEE754_nextafter(1.0, 1.0)), Bits(1.0));
    // The two zeros compare equal, so the second argument comes back with its own sign.
    EXPECT_EQ(Bits(VarneIEEE754_nextafter(0.0, -0.0)), 0x8000000000000000ull);
    // A step away from zero lands on the smallest subnormal, with the sign of the direction taken.
    EXPECT_EQ(Bits(VarneIEEE754_nextafter(0.0, -1.0)), 0x8000000000000001ull);
    EXPECT_EQ(Bits(VarneIEEE754_nextafter(1.0, 2.0)), 0x3FF0000000000001ull);
    // The largest finite pattern plus one is exactly the pattern of infinity.
    EXPECT_EQ(Bits(VarneIEEE754_nextafter(ooDoubleFromBits(0x7FEFFFFFFFFFFFFFull), kInf)),
              0x7FF0000000000000ull);
    EXPECT_EQ(ooFloatBits(VarneIEEE754_nextafterf(1.0f, 2.0f)), 0x3F800001u);
    EXPECT_EQ(ooFloatBits(VarneIEEE754_nextafterf(0.0f, -1.0f)), 0x80000001u);
    EXPECT_EQ(ooFloatBits(VarneIEEE754_nextafterf(-0.0f, 0.0f)), 0u);
    // The largest float is about 3.4e38, so 1e39 lies above it and the step up reaches infinity.
    EXPECT_EQ(ooFloatBits(VarneIEEE754_nextafterf(ooFloatFromBits(0x7F7FFFFFu), 1e39)),
              0x7F800000u);
    EXPECT_TRUE(ooFloatBits(VarneIEEE754_nextafterf(ooFloatFromBits(0x7FC00000u), 1.0f)) >
                0x7F800000u);
}

struct RemainderCase {
    double fDividend, fDivisor;
    uint64_t fExpected;
};

// The quotient is cut toward zero and the result takes the dividend's sign; the divisor's sign has
// no effect. For 5.5 and 2 the quotient 2.75 becomes 2, leaving 1.5, whereas rounding it to 3
// would leave -0.5. An infinite divisor returns a finite dividend unchanged.
const RemainderCase kRemainderCases[] = {
    {5.5, 2.0, Bits(1.5)},        {-5.5, 2.0, Bits(-1.5)},
    {5.5, -2.0, Bits(1.5)},       {-4.0, 2.0, 0x8000000000000000ull},
    {-0.0, 3.0, 0x8000000000000000ull}, {-0.0, -kInf, 0x8000000000000000ull},
    {3.0, kInf, Bits(3.0)},       {3.0, 0.0, kCanonicalNaN},
    {kInf, 2.0, kCanonicalNaN},   {kInf, kInf, kCanonicalNaN},
    {3.0, -0.0, kCanonicalNaN},
};

TEST(JavaRemainder, DocumentedResults) {
    for (const RemainderCase& c : kRemainderCases) {
        EXPECT_EQ(Bits(DoubleRemainder(c.fDividend, c.fDivisor)), c.fExpected)
            << c.fDividend << " % " << c.fDivisor;
    }
    // A NaN dividend comes back as it is, even over a zero divisor.
    double payload = ooDoubleFromBits(0x7FF8000000000abcull);
    EXPECT_EQ(Bits(DoubleRemainder(payload, 0.0)), 0x7FF8000000000abcull);
    // A NaN divisor also comes back with its payload of 0xabc intact.
    EXPECT_EQ(Bits(DoubleRemainder(1.0, payload)), 0x7FF8000000000abcull);
    EXPECT_EQ(ooFloatBits(FloatRemainder(7.5f, 2.0f)), ooFloatBits(1.5f));
    EXPECT_EQ(ooFloatBits(FloatRemainder(-0.0f, 2.0f)), 0x80000000u);
}

uint16_t ControlWord() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// The new word governs all later x87 work on this thread, so every caller must save the old word
// first and load it again afterwards.
void SetControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

// Whether an x87 load of a double is exact while the control word selects setting. Real
// x87 loads are exact at every precision control (it rounds only arithmetic results); an
// emulator may round the load itself to the selected precision, and then no argument
// reaches a function unchanged at that setting. 1 + 2^-52 needs all 53 bits.
bool DoubleLoadsAreExactAt(uint16_t setting) {
    // The volatile variables keep the compiler from working out the copy itself, so the value
    // really passes through the instructions below.
    volatile double in = ooDoubleFromBits(0x3FF0000000000001ull);
    volatile double out = 0.0;
    uint16_t saved = ControlWord();
    SetControlWord(setting);
    // The load pushes one x87 register and the store pops it, leaving the register stack as it
    // was.
    asm volatile("fldl %1\n\tfstpl %0" : "=m"(out) : "m"(in));
    // Restored before the comparison, so that the rest of the function runs under the caller's
    // setting.
    SetControlWord(saved);
    return Bits(out) == Bits(in);
}

// The functions switch the x87 unit to double precision for their own work only,
// and give the same bits whatever precision the caller runs at.
TEST(MathEdge, CallerPrecisionIsRestoredAndDoesNotMatter) {
    uint16_t saved = ControlWord();
    // Precision control is bits 8 and 9 of the word: 11 in 0x037F, 10 in 0x027F and 00 in 0x007F.
    // The low byte, which masks the exceptions, is the same in all three.
    const uint16_t kSettings[] = {0x037F, 0x027F, 0x007F};  // 64, 53 and 24 bits
    // The references are computed under the caller's own control word, before any setting is
    // changed.
    uint64_t reference = Bits(VarneIEEE754_pow(1.0000001, 12345.678));
    // The exact value is about 0.94 of the smallest subnormal, so this covers a result that is
    // rounded at the very bottom of the range.
    uint64_t expReference = Bits(VarneIEEE754_exp(-744.5));
    std::string notModelled;
    for (uint16_t setting : kSettings) {
        if (!DoubleLoadsAreExactAt(setting)) {
            // The other settings still run; the test reports itself skipped at the end.
            char text[96];
            std::snprintf(text, sizeof text,
                          "control word 0x%04X: an x87 load of a double comes back rounded; ", setting);
            notModelled += text;
            continue;
        }
        // Only the two calls and the reading of the control word run under the test setting. The
        // expectations come after the restore, so GoogleTest never works at reduced precision.
        SetControlWord(setting);
        uint64_t got = Bits(VarneIEEE754_pow(1.0000001, 12345.678));
        uint64_t gotExp = Bits(VarneIEEE754_exp(-744.5));
        // Must be read before the restore below, which would otherwise hide a word that a function
        // had left changed.
        uint16_t after = ControlWord();
        SetControlWord(saved);
        EXPECT_EQ(after, setting);
        EXPECT_EQ(got, reference) << std::hex << setting;
        EXPECT_EQ(gotExp, expReference) << std::hex << setting;
    }
    if (!notModelled.empty()) {
        // Skipping only after the loop lets every setting that can be modelled be checked first.
        GTEST_SKIP() << notModelled << "real x87 loads are exact, so that setting was not tested";
    }
}

}  // namespace
