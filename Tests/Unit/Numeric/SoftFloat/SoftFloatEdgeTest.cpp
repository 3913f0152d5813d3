// The documented results of the software arithmetic, conversions, comparisons and
// classification, including those where it deliberately differs from the hardware:
// default NaNs with chosen signs, saturating integer conversions, unordered compares.
// NaN patterns are checked on the bit-level entry points, since an x87 register
// would quiet a signalling NaN such as the default double NaN.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

using namespace ooSoftFloat;

const uint64_t kOne = 0x3FF0000000000000ull;
const uint64_t kMinusOne = 0xBFF0000000000000ull;
const uint64_t kPlusZero = 0;
// The sign bit alone. The tables OR it into kDefaultNaN to get the negative default NaN,
// 0xFFF0000000000001.
const uint64_t kMinusZero = 0x8000000000000000ull;
const uint64_t kPlusInf = 0x7FF0000000000000ull;
const uint64_t kMinusInf = 0xFFF0000000000000ull;
const uint64_t kQuietNaN = 0x7FF8000000000000ull;
const uint64_t kNegativeNaN = 0xFFF8000000000123ull;
// The top fraction bit is clear, which makes this a signalling pattern, whereas the
// single-precision kNaN32 has that bit set and is quiet.
const uint64_t kDefaultNaN = 0x7FF0000000000001ull;

const uint32_t kOne32 = 0x3F800000u;
const uint32_t kPlusInf32 = 0x7F800000u;
const uint32_t kMinusInf32 = 0xFF800000u;
const uint32_t kNaN32 = 0x7FC00000u;
const uint32_t kMinusNaN32 = 0xFFC00000u;

struct Case64 {
    const char* fWhat;
    uint64_t (*fOperation)(uint64_t, uint64_t);
    uint64_t fA, fB, fExpected;
};

// The rounding rows turn on the step above 1, 2^-52. In the first, 0x3CA is exponent 970 - 1023 =
// -53 and the fraction adds 2^-60, so the sum lies just past half a step and rounds up; without
// the 2^-60 it is a tie and stays at 1. Invalid sums and differences give the negative default
// NaN, while invalid products and quotients take the XOR of the operand signs: +0 / -0 is
// negative, +inf / +inf positive.
const Case64 kCases64[] = {
    {"1 + (2^-53 + 2^-60): the bits below the guard decide", Add64, kOne,
     0x3CA0200000000000ull, 0x3FF0000000000001ull},
    {"1 + 2^-53: a tie goes to even", Add64, kOne, 0x3CA0000000000000ull, kOne},
    {"1 + 3 * 2^-53: a tie goes to even (up)", Add64, 0x3FF0000000000001ull,
     0x3CA0000000000000ull, 0x3FF0000000000002ull},
    {"+inf + -inf", Add64, kPlusInf, kMinusInf, kDefaultNaN | kMinusZero},
    {"NaN + NaN takes the first sign", Add64, kQuietNaN, kNegativeNaN, kDefaultNaN},
    {"-NaN + NaN takes the first sign", Add64, kNegativeNaN, kQuietNaN, kDefaultNaN | kMinusZero},
    {"1 + NaN takes the NaN's sign", Add64, kOne, kNegativeNaN, kDefaultNaN | kMinusZero},
    {"-0 + -0", Add64, kMinusZero, kMinusZero, kMinusZero},
    {"+0 + -0", Add64, kPlusZero, kMinusZero, kPlusZero},
    {"1 + -1 is +0", Add64, kOne, kMinusOne, kPlusZero},
    {"largest + largest overflows", Add64, 0x7FEFFFFFFFFFFFFFull, 0x7FEFFFFFFFFFFFFFull, kPlusInf},
    {"subnormal + subnormal carries into the normals", Add64, 0x000FFFFFFFFFFFFFull, 1,
     0x0010000000000000ull},
    {"x - +0 is x unchanged, even a NaN payload", Sub64, 0x7FF0000000000005ull, kPlusZero,
     0x7FF0000000000005ull},
    {"+0 - x negates x", Sub64, kPlusZero, 0x7FF0000000000005ull, 0xFFF0000000000005ull},
    {"-0 - +0 is -0", Sub64, kMinusZero, kPlusZero, kMinusZero},
    {"+inf - +inf", Sub64, kPlusInf, kPlusInf, kDefaultNaN | kMinusZero},
    {"NaN * NaN of opposite signs", Mul64, kQuietNaN, kNegativeNaN, kDefaultNaN | kMinusZero},
    {"-NaN * 1", Mul64, kNegativeNaN, kOne, kDefaultNaN | kMinusZero},
    {"+0 * -inf", Mul64, kPlusZero, kMinusInf, kDefaultNaN | kMinusZero},
    {"-inf * -1", Mul64, kMinusInf, kMinusOne, kPlusInf},
    {"-0 * 1", Mul64, kMinusZero, kOne, kMinusZero},
    {"2^-1022 * 2^-52 is the smallest subnormal", Mul64, 0x0010000000000000ull,
     0x3CB0000000000000ull, 1},
    {"2^-1022 * 2^-53 is a tie to even: zero", Mul64, 0x0010000000000000ull,
     0x3CA0000000000000ull, kPlusZero},
    {"1 / -0", Div64, kOne, kMinusZero, kMinusInf},
    {"+0 / -0", Div64, kPlusZero, kMinusZero, kDefaultNaN | kMinusZero},
    {"+inf / +inf", Div64, kPlusInf, kPlusInf, kDefaultNaN},
    {"+inf / +0", Div64, kPlusInf, kPlusZero, kPlusInf},
    {"+0 / -inf", Div64, kPlusZero, kMinusInf, kMinusZero},
    {"1 / -inf", Div64, kOne, kMinusInf, kMinusZero},
    {"-NaN / 0", Div64, kNegativeNaN, kPlusZero, kDefaultNaN | kMinusZero},
    {"1 / 3", Div64, kOne, 0x4008000000000000ull, 0x3FD5555555555555ull},
};

struct Case32 {
    const char* fWhat;
    uint32_t (*fOperation)(uint32_t, uint32_t);
    uint32_t fA, fB, fExpected;
};

// Sub32 returns the first operand untouched when the second is +0, so 0x7F800001 stays signalling,
// while 0x7F800123 - 1 loses its payload and becomes kNaN32. 1 / 3 rounds up here to a last digit
// B; the double quotient above rounds down, because its cut falls at a different place in the
// repeating bits.
const Case32 kCases32[] = {
    {"+0 * -inf", Mul32, 0, kMinusInf32, kMinusNaN32},
    {"NaN * NaN of opposite signs", Mul32, 0x7FC00001u, 0xFFA00000u, kMinusNaN32},
    {"two subnormals subtract exactly", Sub32, 0x00000100u, 0x00000001u, 0x000000FFu},
    {"x - +0 keeps a signalling NaN", Sub32, 0x7F800001u, 0, 0x7F800001u},
    {"+inf - +inf", Sub32, kPlusInf32, kPlusInf32, kMinusNaN32},
    {"1 / 0", Div32, kOne32, 0, kPlusInf32},
    {"0 / 0", Div32, 0, 0x80000000u, kMinusNaN32},
    {"1 / 3", Div32, kOne32, 0x40400000u, 0x3EAAAAABu},
    {"NaN - 1", Sub32, 0x7F800123u, kOne32, kNaN32},
};

class SoftEdge64 : public ::testing::TestWithParam<Case64> {};
class SoftEdge32 : public ::testing::TestWithParam<Case32> {};

// Compares the results as integers: a floating comparison would call +0 and -0 equal and could
// never match a NaN.
TEST_P(SoftEdge64, GivesTheDocumentedBits) {
    EXPECT_EQ(GetParam().fOperation(GetParam().fA, GetParam().fB), GetParam().fExpected)
        << GetParam().fWhat;
}

TEST_P(SoftEdge32, GivesTheDocumentedBits) {
    EXPECT_EQ(GetParam().fOperation(GetParam().fA, GetParam().fB), GetParam().fExpected)
        << GetParam().fWhat;
}

// GoogleTest finds PrintTo through the namespace of the parameter type; without it the failure
// text would show the raw bytes of the struct.
void PrintTo(const Case64& c, std::ostream* os) { *os << c.fWhat; }
void PrintTo(const Case32& c, std::ostream* os) { *os << c.fWhat; }
INSTANTIATE_TEST_SUITE_P(Table, SoftEdge64, ::testing::ValuesIn(kCases64));
INSTANTIATE_TEST_SUITE_P(Table, SoftEdge32, ::testing::ValuesIn(kCases32));

TEST(SoftConversionEdge, NarrowingAndWidening) {
    EXPECT_EQ(Narrow(kQuietNaN), kNaN32);
    // Only the sign of a NaN survives: the payload 0x123 of kNegativeNaN is gone from kMinusNaN32.
    EXPECT_EQ(Narrow(kNegativeNaN), kMinusNaN32);
    EXPECT_EQ(Narrow(1), 0u);                                    // underflows to +0
    EXPECT_EQ(Narrow(0x8000000000000001ull), 0x80000000u);       // to -0
    EXPECT_EQ(Narrow(ooDoubleBits(1e39)), kPlusInf32);
    EXPECT_EQ(Narrow(kMinusInf), kMinusInf32);
    EXPECT_EQ(Narrow(0x36A0000000000000ull), 1u);                // 2^-149 exactly
    EXPECT_EQ(Narrow(0x3690000000000000ull), 0u);                // 2^-150: tie to even, 0
    EXPECT_EQ(Narrow(0x3690000000000001ull), 1u);                // just above the tie
    // The value is 2^-126 - 2^-151, a quarter of a subnormal step (2^-149) below the smallest
    // normal, so rounding carries out of the fraction into the exponent field.
    EXPECT_EQ(Narrow(0x380FFFFFF0000000ull), 0x00800000u);       // rounds up to the smallest normal
    EXPECT_EQ(Widen(1), 0x36A0000000000000ull);
    EXPECT_EQ(Widen(0x7F800001u), kDefaultNaN);                  // a NaN becomes the default NaN
    EXPECT_EQ(Widen(0xFFC00000u), kDefaultNaN | kMinusZero);
    EXPECT_EQ(Widen(kMinusInf32), kMinusInf);
}

TEST(SoftConversionEdge, IntegersToFloating) {
    EXPECT_EQ(FromInt32To64(0), kPlusZero);
    EXPECT_EQ(FromInt32To64(INT32_MIN), ooDoubleBits(-2147483648.0));
    EXPECT_EQ(FromInt64To64(INT64_MIN), 0xC3E0000000000000ull);
    // Doubles step by 2 above 2^53, so 2^53 + 3 is halfway between + 2 and + 4 and goes to + 4,
    // whose fraction is even.
    EXPECT_EQ(FromInt64To64((int64_t(1) << 53) + 3), ooDoubleBits(9007199254740996.0));
    EXPECT_EQ(FromInt64To64(0), kPlusZero);
    EXPECT_EQ(FromInt32To32(INT32_MAX), 0x4F000000u);  // rounds up to 2^31
    // One rounding, straight from the integer: through a double this would first lose
    // the +1 and then tie down to 2^60.
    int64_t value = (int64_t(1) << 60) + (int64_t(1) << 36) + 1;
    // The float step at 2^60 is 2^37, so 2^36 is exactly half of it and the final +1 pushes the
    // value up.
    EXPECT_EQ(FromInt64To32(value), 0x5D800001u);  // 2^60 + 2^37
    EXPECT_EQ(ooFloatBits(VarneIEEE754_floatdisf(value)), 0x5D800001u);
}

// One input and its result in each target type. The unsigned columns expect the truncated
// magnitude with the sign dropped, so -1.0 gives 1 rather than 0.
struct IntegerCase {
    double fValue;
    int32_t fInt32;
    int64_t fInt64;
    uint32_t fUInt32;
    uint64_t fUInt64;
};

// Rows sit on both sides of each type's upper limit. 1e19 is above INT64_MAX, about 9.22e18, but
// below UINT64_MAX, about 1.84e19, so it saturates three columns and is exact in the last.
// -2147483649.0 is one below INT32_MIN and saturates only the int32_t column.
const IntegerCase kIntegerCases[] = {
    {1.5e9, 1500000000, 1500000000, 1500000000u, 1500000000u},
    {2147483648.0, INT32_MAX, 2147483648ll, 2147483648u, 2147483648u},
    {-2147483649.0, INT32_MIN, -2147483649ll, 2147483649u, 2147483649u},
    {0.9, 0, 0, 0, 0},
    {-0.0, 0, 0, 0, 0},
    {9007199254740994.0, INT32_MAX, 9007199254740994ll, UINT32_MAX, 9007199254740994ull},
    {1e19, INT32_MAX, INT64_MAX, UINT32_MAX, 10000000000000000000ull},
    {-1e19, INT32_MIN, INT64_MIN, UINT32_MAX, 10000000000000000000ull},
    {-1.0, -1, -1, 1u, 1u},
    {3e9, INT32_MAX, 3000000000ll, 3000000000u, 3000000000u},
    {5e9, INT32_MAX, 5000000000ll, UINT32_MAX, 5000000000u},
    {2e19, INT32_MAX, INT64_MAX, UINT32_MAX, UINT64_MAX},
};

TEST(SoftConversionEdge, FloatingToIntegersSaturate) {
    for (const IntegerCase& c : kIntegerCases) {
        uint64_t bits = ooDoubleBits(c.fValue);
        EXPECT_EQ(ToInt32(bits), c.fInt32) << c.fValue;
        EXPECT_EQ(ToInt64(bits), c.fInt64) << c.fValue;
        EXPECT_EQ(ToUInt32(bits), c.fUInt32) << c.fValue;
        EXPECT_EQ(ToUInt64(bits), c.fUInt64) << c.fValue;
    }
    // NaNs and infinities saturate by the sign bit; unsigned ones give all ones.
    EXPECT_EQ(ToInt32(kQuietNaN), INT32_MAX);
    EXPECT_EQ(ToInt32(kNegativeNaN), INT32_MIN);
    EXPECT_EQ(ToInt64(kQuietNaN), INT64_MAX);
    EXPECT_EQ(ToInt64(kMinusInf), INT64_MIN);
    EXPECT_EQ(ToUInt32(kNegativeNaN), UINT32_MAX);
    EXPECT_EQ(ToUInt64(kPlusInf), UINT64_MAX);
    EXPECT_EQ(VarneIEEE754_fixsfsi(ooFloatFromBits(kMinusInf32)), INT32_MIN);
    // Floats step by 2048 near 3e10, and 3e10 / 2048 = 14648437.5 is a tie; the even neighbour
    // 14648438 makes the literal 30000001024 before the conversion even starts.
    EXPECT_EQ(VarneIEEE754_fixsfdi(3e10f), 30000001024ll);
}

TEST(SoftConversionEdge, NegationFlipsOnlyTheSign) {
    EXPECT_EQ(ooDoubleBits(VarneIEEE754_negdf2(1.0)), kMinusOne);
    // Negating zero must set the sign bit; computing 0 - x instead would give +0.
    EXPECT_EQ(ooFloatBits(VarneIEEE754_negsf2(0.0f)), 0x80000000u);
}

struct CompareCase {
    double fA, fB;
    int fCmp;
};

const CompareCase kCompareCases[] = {
    {1.25, 1.5, -1}, {3.0, 2.5, 1}, {-1.25, -1.5, 1}, {-0.0, 0.0, 0}, {0.0, 5e-324, -1},
    {-HUGE_VAL, -HUGE_VAL, 0}, {HUGE_VAL, 1e300, 1}, {0.0, -1.0, 1}, {0.0, 1.0, -1},
    {5e-324, 1e-323, -1}, {-5e-324, -0.0, -1},
};

TEST(SoftCompareEdge, OrderOfDoublesAndFloats) {
    for (const CompareCase& c : kCompareCases) {
        EXPECT_EQ(VarneIEEE754_cmpdf2(c.fA, c.fB), c.fCmp) << c.fA << " " << c.fB;
        // Narrowing can make two different doubles equal, and then 0 is expected: 5e-324 and
        // 1e-323 both become 0, and 1e300 becomes infinity and equals HUGE_VAL. The order of the
        // rest carries over.
        EXPECT_EQ(VarneIEEE754_cmpsf2(float(c.fA), float(c.fB)),
                  float(c.fA) == float(c.fB) ? 0 : c.fCmp)
            << c.fA << " " << c.fB;
    }
    // Supplies the smallest float subnormal from its bits, since the double subnormals in the
    // table reach the float comparison as zeros.
    EXPECT_EQ(VarneIEEE754_cmpsf2(0.0f, ooFloatFromBits(1)), -1);
}

// The results are meant to be compared with zero, so each predicate returns for a NaN the value
// that makes its own test fail: gt gives 0 for > 0, ge gives -1 for >= 0, lt gives 0 for < 0 and
// le gives 1 for <= 0. eq and ne both give 1, so == 0 is false and != 0 is true.
TEST(SoftCompareEdge, UnorderedOperandsReadFalseExceptNotEqual) {
    double nan = ooDoubleFromBits(kQuietNaN);
    float nan32 = ooFloatFromBits(kNaN32);
    EXPECT_EQ(VarneIEEE754_cmpdf2(nan, 1.0), 1);
    EXPECT_EQ(VarneIEEE754_eqdf2(1.0, nan), 1);
    EXPECT_EQ(VarneIEEE754_nedf2(nan, nan), 1);
    EXPECT_EQ(VarneIEEE754_gtdf2(nan, 1.0), 0);
    EXPECT_EQ(VarneIEEE754_gedf2(nan, 1.0), -1);
    EXPECT_EQ(VarneIEEE754_ltdf2(1.0, nan), 0);
    EXPECT_EQ(VarneIEEE754_ledf2(1.0, nan), 1);
    EXPECT_EQ(VarneIEEE754_cmpsf2(nan32, 1.0f), 1);
    EXPECT_EQ(VarneIEEE754_gtsf2(nan32, 1.0f), 0);
    EXPECT_EQ(VarneIEEE754_gesf2(nan32, 1.0f), -1);
    EXPECT_EQ(VarneIEEE754_ltsf2(1.0f, nan32), 0);
    EXPECT_EQ(VarneIEEE754_lesf2(1.0f, nan32), 1);
    // Ordered readings keep the documented values.
    EXPECT_EQ(VarneIEEE754_gtdf2(2.0, 1.0), 1);
    EXPECT_EQ(VarneIEEE754_gedf2(1.0, 1.0), 0);
    EXPECT_EQ(VarneIEEE754_ltdf2(1.0, 2.0), -1);
    EXPECT_EQ(VarneIEEE754_ledf2(2.0, 1.0), 1);
}

struct ClassCase {
    uint64_t fBits;
    int fIsNaN, fIsInf, fClass;
};

// The first row has fraction bits only in the high 32-bit word and the third only in the low one,
// so a check that looks at a single word would take one of them for an infinity. Subnormals are
// classed with the ordinary finite values: 0x0000000000000001 is POSITIVE.
const ClassCase kClassCases[] = {
    {0x7FF0000100000000ull, 1, 0, VARNE_FPCLASS_NAN},
    {0x7FF7FFFF00000000ull, 1, 0, VARNE_FPCLASS_NAN},
    {0x7FF0000000000001ull, 1, 0, VARNE_FPCLASS_NAN},
    {0x7FF8000000000000ull, 1, 0, VARNE_FPCLASS_NAN},
    {0xFFF8000000000000ull, 1, 0, VARNE_FPCLASS_NAN},
    {0x7FF0000000000000ull, 0, 1, VARNE_FPCLASS_POSITIVE_INFINITY},
    {0xFFF0000000000000ull, 0, 1, VARNE_FPCLASS_NEGATIVE_INFINITY},
    {0x8000000000000000ull, 0, 0, VARNE_FPCLASS_NEGATIVE_ZERO},
    {0x0000000000000000ull, 0, 0, VARNE_FPCLASS_POSITIVE_ZERO},
    {0x8000000000000001ull, 0, 0, VARNE_FPCLASS_NEGATIVE},
    {0x0000000000000001ull, 0, 0, VARNE_FPCLASS_POSITIVE},
    {0xC000000000000000ull, 0, 0, VARNE_FPCLASS_NEGATIVE},
    {0x7FEFFFFFFFFFFFFFull, 0, 0, VARNE_FPCLASS_POSITIVE},
};

TEST(SoftClassification, IsNaNIsInfAndClass) {
    for (const ClassCase& c : kClassCases) {
        // Built from its words in memory: the value never passes through an x87 load.
        double x = ooDoubleFromBits(c.fBits);
        EXPECT_EQ(VarneIEEE754_isnan(x), c.fIsNaN) << std::hex << c.fBits;
        // Gives 1 for both infinities; their sign shows only in the class.
        EXPECT_EQ(VarneIEEE754_isinf(x), c.fIsInf) << std::hex << c.fBits;
        EXPECT_EQ(VarneIEEE754_fpclass(x), c.fClass) << std::hex << c.fBits;
    }
}

}  // namespace
