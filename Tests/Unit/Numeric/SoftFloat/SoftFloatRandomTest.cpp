// The software arithmetic against the processor's own IEEE results, bit for bit, over
// millions of random and edge operands. The x87 reference runs at 53-bit precision;
// double products and quotients are biased by 2^-15360 so that a subnormal result is
// rounded once, at the double's subnormal position, and then scaled back exactly.
// Where the hardware gives a NaN the software must give a NaN; the exact patterns the
// software chooses are checked in SoftFloatEdgeTest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "varne_ieee754.h"

#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

class X87DoublePrecision : public ::testing::Environment {
  public:
    void SetUp() override {
        asm volatile("fnstcw %0" : "=m"(fSaved));
        // Bits 8 and 9 of the control word select the precision: both are cleared and binary 10,
        // 53 bits, is set, so 0x037F becomes 0x027F. The exponent range stays that of the 80-bit
        // format, which is why the references below still need care with subnormals and overflow.
        uint16_t wanted = uint16_t((fSaved & ~0x0300) | 0x0200);
        asm volatile("fldcw %0" : : "m"(wanted));
    }
    void TearDown() override { asm volatile("fldcw %0" : : "m"(fSaved)); }

  private:
    uint16_t fSaved = 0;
};
// Registered during static initialization, before the tests start. GoogleTest takes ownership of
// the object, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new X87DoublePrecision);

// ---- hardware references (volatile stores round to the format)
uint64_t HwAdd64(uint64_t a, uint64_t b) {
    // Addition and subtraction need no bias: a sum small enough to be subnormal is exact, so the
    // store to r has nothing to round a second time. Without volatile the sum could stay in a
    // register with its wider exponent range and miss an overflow.
    volatile double r = ooDoubleFromBits(a) + ooDoubleFromBits(b);
    return ooDoubleBits(r);
}
uint64_t HwSub64(uint64_t a, uint64_t b) {
    volatile double r = ooDoubleFromBits(a) - ooDoubleFromBits(b);
    return ooDoubleBits(r);
}
uint64_t HwMul64(uint64_t a, uint64_t b) {
    // a is scaled before the multiplication, because the product has to be rounded at its final
    // position. The least normal exponent of a double, -1022, lands on -1022 - 15360 = -16382,
    // that of the extended format, so the processor loses the same low bits a double would.
    // Scaling a itself is exact, down to the last bit of a subnormal: 2^-1074 becomes 2^-16434.
    volatile long double r = (static_cast<long double>(ooDoubleFromBits(a)) * 0x1p-15360L) *
                             ooDoubleFromBits(b);
    volatile double out = static_cast<double>(r * 0x1p15360L);
    return ooDoubleBits(out);
}
uint64_t HwDiv64(uint64_t a, uint64_t b) {
    // Only the dividend is scaled, so the quotient carries the same factor as the product in
    // HwMul64 and is undone the same way.
    volatile long double r = (static_cast<long double>(ooDoubleFromBits(a)) * 0x1p-15360L) /
                             ooDoubleFromBits(b);
    volatile double out = static_cast<double>(r * 0x1p15360L);
    return ooDoubleBits(out);
}
// Single-precision operations computed in double round correctly once narrowed: a
// double holds more than twice the float's precision plus two bits.
uint32_t HwSub32(uint32_t a, uint32_t b) {
    volatile double wide = double(ooFloatFromBits(a)) - double(ooFloatFromBits(b));
    volatile float r = float(wide);
    return ooFloatBits(r);
}
uint32_t HwAdd32(uint32_t a, uint32_t b) {
    volatile double wide = double(ooFloatFromBits(a)) + double(ooFloatFromBits(b));
    volatile float r = float(wide);
    return ooFloatBits(r);
}
uint32_t HwMul32(uint32_t a, uint32_t b) {
    volatile double wide = double(ooFloatFromBits(a)) * double(ooFloatFromBits(b));
    volatile float r = float(wide);
    return ooFloatBits(r);
}
uint32_t HwDiv32(uint32_t a, uint32_t b) {
    volatile double wide = double(ooFloatFromBits(a)) / double(ooFloatFromBits(b));
    volatile float r = float(wide);
    return ooFloatBits(r);
}

// With the sign masked off, the NaNs are the patterns above infinity. Working on the bits avoids
// loading the value into a floating-point register.
bool IsNaN64(uint64_t bits) { return (bits & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull; }
bool IsNaN32(uint32_t bits) { return (bits & 0x7FFFFFFFu) > 0x7F800000u; }

// ---- operands
// Pairs drawn so that the interesting paths come up often: close exponents (carries,
// cancellation, ties), results near the subnormal range, subnormal and special operands.
template <typename Word, int kFractionBits, int kExponentBits>
class OperandSource {
  public:
    explicit OperandSource(uint64_t seed) : fRandom(seed) {}

    static constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
    static constexpr Word kFractionMask = (Word(1) << kFractionBits) - 1;

    // Extra high bits of fraction are masked off, but sign and biased are not checked: sign must
    // be 0 or 1, and biased must fit the exponent field or it would spill into the sign.
    Word Make(int sign, int biased, Word fraction) const {
        return (Word(sign) << (kFractionBits + kExponentBits)) | (Word(biased) << kFractionBits) |
               (fraction & kFractionMask);
    }

    // Picks one of four shapes, because uniformly random bits seldom give the long runs of zeros
    // or ones that cause ties and carries. With a shift of 4, the last three cases clear the low 4
    // bits, set them, or keep nothing else. Bits above the fraction may remain set; Make removes
    // them.
    Word Fraction() {
        Word f = Word(fRandom());
        switch (fRandom() % 4) {
            case 0: return f;
            case 1: return f & ~((Word(1) << (fRandom() % kFractionBits)) - 1);  // low zeros
            case 2: return f | ((Word(1) << (fRandom() % kFractionBits)) - 1);   // low ones
            default: return f & ((Word(1) << (fRandom() % kFractionBits)) - 1);  // high zeros
        }
    }

    int Sign() { return int(fRandom() & 1); }

    Word Special() {
        const int maxBiased = (1 << kExponentBits) - 1;
        switch (fRandom() % 8) {
            case 0: return Make(Sign(), 0, 0);                  // zero
            case 1: return Make(Sign(), maxBiased, 0);          // infinity
            // The 1 keeps the fraction nonzero; with a zero fraction this would be an infinity.
            case 2: return Make(Sign(), maxBiased, Fraction() | 1);  // NaN
            case 3: return Make(Sign(), 0, Fraction());         // subnormal
            case 4: return Make(Sign(), maxBiased - 1, kFractionMask);  // largest
            case 5: return Make(Sign(), 1, 0);                  // smallest normal
            case 6: return Make(Sign(), 0, 1);                  // smallest subnormal
            default: return Make(Sign(), kBias, 0);             // one
        }
    }

    // Clamps to 0..2 * kBias, 0..2046 for doubles, so the all-ones exponent of infinities and NaNs
    // never comes from here. A result of 0 makes a subnormal or a zero.
    int Biased(int unbiased) {
        int biased = unbiased + kBias;
        if (biased < 0) biased = 0;
        if (biased > 2 * kBias) biased = 2 * kBias;
        return biased;
    }

    void Pair(Word* a, Word* b) {
        int range = 2 * kBias;
        int ea = int(fRandom() % (range + 1)) - kBias + 1;
        switch (fRandom() % 6) {
            case 0:  // unrelated bit patterns
                *a = Word(fRandom());
                *b = Word(fRandom());
                return;
            // The exponents differ by up to 60 either way before clamping, more than the 53 bits
            // of a double, so the smaller operand may also fall entirely below the larger one's
            // last place.
            case 1:  // close exponents
                *a = Make(Sign(), Biased(ea), Fraction());
                *b = Make(Sign(), Biased(ea + int(fRandom() % 121) - 60), Fraction());
                return;
            case 2: {  // a product near or below the smallest normal
                // ea cancels in ea + eb, which leaves -kBias - kFractionBits - 10 to -kBias + 9.
                // For doubles that is -1085 to -1014, on both sides of the smallest normal at
                // -1022 and the smallest subnormal at -1074.
                int eb = -kBias - ea + int(fRandom() % (kFractionBits + 20)) - kFractionBits - 10;
                *a = Make(Sign(), Biased(ea), Fraction());
                *b = Make(Sign(), Biased(eb), Fraction());
                return;
            }
            case 3: {  // a quotient near or below the smallest normal
                // Here ea - eb runs from -kBias + 10 down to -kBias - kFractionBits - 9, which is
                // -1013 to -1084 for doubles.
                int eb = ea + kBias + int(fRandom() % (kFractionBits + 20)) - 10;
                *a = Make(Sign(), Biased(ea), Fraction());
                *b = Make(Sign(), Biased(eb), Fraction());
                return;
            }
            case 4:  // special or subnormal operands
                *a = fRandom() & 1 ? Special() : Make(Sign(), Biased(ea), Fraction());
                *b = Special();
                return;
            // For doubles a has exponent 1020 to 1023 and b -1 to 2, so products end up on both
            // sides of the limit.
            default:  // results near overflow
                *a = Make(Sign(), Biased(kBias - int(fRandom() % 4)), Fraction());
                *b = Make(Sign(), Biased(int(fRandom() % 4) - 1), Fraction());
                return;
        }
    }

  private:
    std::mt19937_64 fRandom;
};

using DoubleSource = OperandSource<uint64_t, 52, 11>;
using FloatSource = OperandSource<uint32_t, 23, 8>;

const int kPairsPerOperation = 1000000;

struct Op64 {
    const char* fName;
    uint64_t (*fSoft)(uint64_t, uint64_t);
    uint64_t (*fHard)(uint64_t, uint64_t);
};

struct Op32 {
    const char* fName;
    uint32_t (*fSoft)(uint32_t, uint32_t);
    uint32_t (*fHard)(uint32_t, uint32_t);
};

const Op64 kOps64[] = {
    {"add", ooSoftFloat::Add64, HwAdd64},
    {"sub", ooSoftFloat::Sub64, HwSub64},
    {"mul", ooSoftFloat::Mul64, HwMul64},
    {"div", ooSoftFloat::Div64, HwDiv64},
};

const Op32 kOps32[] = {
    {"add", ooSoftFloat::Add32, HwAdd32},
    {"sub", ooSoftFloat::Sub32, HwSub32},
    {"mul", ooSoftFloat::Mul32, HwMul32},
    {"div", ooSoftFloat::Div32, HwDiv32},
};

void PrintTo(const Op64& op, std::ostream* os) { *os << op.fName; }
void PrintTo(const Op32& op, std::ostream* os) { *os << op.fName; }

class SoftDouble : public ::testing::TestWithParam<Op64> {};
class SoftFloat : public ::testing::TestWithParam<Op32> {};

TEST_P(SoftDouble, MatchesTheHardwareBitForBit) {
    DoubleSource source(0xD0B1E + std::strlen(GetParam().fName));
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        uint64_t a, b;
        source.Pair(&a, &b);
        uint64_t soft = GetParam().fSoft(a, b);
        uint64_t hard = GetParam().fHard(a, b);
        // Any NaN matches a NaN; otherwise the bits must agree, so a zero with the wrong sign
        // counts as a mismatch.
        bool same = IsNaN64(hard) ? IsNaN64(soft) : soft == hard;
        // Counts all mismatches but prints the first five, so that a broken operation does not
        // flood the log. The increment runs only for a mismatch, since && stops early.
        if (!same && mismatches++ < 5) {
            ADD_FAILURE() << GetParam().fName << std::hex << " a=" << a << " b=" << b
                          << " soft=" << soft << " hardware=" << hard;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(SoftFloat, MatchesTheHardwareBitForBit) {
    FloatSource source(0xF10A7 + std::strlen(GetParam().fName));
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        uint32_t a, b;
        source.Pair(&a, &b);
        uint32_t soft = GetParam().fSoft(a, b);
        uint32_t hard = GetParam().fHard(a, b);
        bool same = IsNaN32(hard) ? IsNaN32(soft) : soft == hard;
        if (!same && mismatches++ < 5) {
            ADD_FAILURE() << GetParam().fName << std::hex << " a=" << a << " b=" << b
                          << " soft=" << soft << " hardware=" << hard;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The names become the suffixes of the tests, as in
// Random/SoftDouble.MatchesTheHardwareBitForBit/add, so they must stay unique within a table and
// hold no spaces or punctuation.
std::string Name64(const ::testing::TestParamInfo<Op64>& info) { return info.param.fName; }
std::string Name32(const ::testing::TestParamInfo<Op32>& info) { return info.param.fName; }
INSTANTIATE_TEST_SUITE_P(Random, SoftDouble, ::testing::ValuesIn(kOps64), Name64);
INSTANTIATE_TEST_SUITE_P(Random, SoftFloat, ::testing::ValuesIn(kOps32), Name32);

// ---- conversions and comparisons
const int kConversions = 300000;

TEST(SoftConversionRandom, NarrowAndWidenMatchTheHardware) {
    DoubleSource doubles(11);
    FloatSource floats(12);
    for (int i = 0; i < kConversions; ++i) {
        uint64_t d, unused64;
        doubles.Pair(&d, &unused64);
        volatile float narrowed = float(ooDoubleFromBits(d));
        uint32_t hard = ooFloatBits(narrowed);
        uint32_t soft = ooSoftFloat::Narrow(d);
        ASSERT_TRUE(IsNaN32(hard) ? IsNaN32(soft) : soft == hard) << std::hex << d;

        uint32_t f, unused32;
        floats.Pair(&f, &unused32);
        volatile double widened = double(ooFloatFromBits(f));
        uint64_t wide = ooDoubleBits(widened);
        uint64_t softWide = ooSoftFloat::Widen(f);
        ASSERT_TRUE(IsNaN64(wide) ? IsNaN64(softWide) : softWide == wide) << std::hex << f;
    }
}

TEST(SoftConversionRandom, IntegersToFloatingMatchTheHardware) {
    std::mt19937_64 random(13);
    for (int i = 0; i < kConversions; ++i) {
        // Integers of every bit length, so that rounding at each position comes up.
        int64_t wide = int64_t(random() >> (random() % 64));
        if (random() & 1) wide = -wide;
        int32_t narrow = int32_t(wide);
        volatile double d64 = double(wide);
        volatile float f64 = float(wide);
        volatile double d32 = double(narrow);
        volatile float f32 = float(narrow);
        ASSERT_EQ(ooSoftFloat::FromInt64To64(wide), ooDoubleBits(d64)) << wide;
        ASSERT_EQ(ooSoftFloat::FromInt64To32(wide), ooFloatBits(f64)) << wide;
        ASSERT_EQ(ooSoftFloat::FromInt32To64(narrow), ooDoubleBits(d32)) << narrow;
        ASSERT_EQ(ooSoftFloat::FromInt32To32(narrow), ooFloatBits(f32)) << narrow;
    }
}

// In range the truncating conversions agree with C's; out of range the software
// saturates where the hardware gives its "integer indefinite" (SoftFloatEdgeTest).
TEST(SoftConversionRandom, FloatingToIntegersMatchTheHardwareInRange) {
    std::mt19937_64 random(14);
    for (int i = 0; i < kConversions; ++i) {
        // The shift leaves 53 random bits, which a double holds exactly; dividing by 2^53 gives a
        // value in [0, 1), and ldexp scales it by 2^0 to 2^69. The largest values pass 2^64,
        // beyond every integer type tested below.
        double magnitude = std::ldexp(double(random() >> 11) / 9007199254740992.0,
                                      int(random() % 70));
        double d = random() & 1 ? -magnitude : magnitude;
        uint64_t bits = ooDoubleBits(d);
        // Converting an out-of-range value is undefined in C++, so each reference cast runs only
        // below its type's limit.
        if (magnitude < 2147483648.0) {
            ASSERT_EQ(ooSoftFloat::ToInt32(bits), int32_t(d)) << d;
        }
        if (magnitude < 9223372036854775808.0) {
            ASSERT_EQ(ooSoftFloat::ToInt64(bits), int64_t(d)) << d;
        }
        // The expected value comes from magnitude: the software drops the sign, and casting a d of
        // -1 or below to an unsigned type would be undefined.
        if (magnitude < 4294967296.0) {
            ASSERT_EQ(ooSoftFloat::ToUInt32(bits), uint32_t(magnitude)) << d;
        }
        if (magnitude < 18446744073709551616.0) {
            ASSERT_EQ(ooSoftFloat::ToUInt64(bits), uint64_t(magnitude)) << d;
        }
        // Narrowing may round up to the limit itself, as 2147483647.5 becomes 2147483648.0f, so
        // the range is tested again on f.
        float f = float(d);
        if (std::fabs(f) < 2147483648.0f) {
            ASSERT_EQ(VarneIEEE754_fixsfsi(f), int32_t(f)) << f;
        }
        if (std::fabs(f) < 9223372036854775808.0f) {
            ASSERT_EQ(VarneIEEE754_fixsfdi(f), int64_t(f)) << f;
        }
    }
}

int Order(double a, double b) { return a < b ? -1 : a == b ? 0 : 1; }  // unordered: 1

TEST(SoftCompareRandom, OrderAndPredicatesMatchTheHardware) {
    DoubleSource doubles(15);
    FloatSource floats(16);
    for (int i = 0; i < kConversions; ++i) {
        uint64_t a, b;
        doubles.Pair(&a, &b);
        // Random pairs are seldom equal, so every fourth one is made so. When a is a NaN this also
        // checks that a value can be unequal to itself.
        if (i % 4 == 0) b = a;  // equal operands
        double x = ooDoubleFromBits(a), y = ooDoubleFromBits(b);
        ASSERT_EQ(ooSoftFloat::Compare64(a, b), Order(x, y)) << std::hex << a << " " << b;
        // Only the relation of each result to zero is compared, as a caller would use it;
        // SoftFloatEdgeTest looks at the exact values.
        ASSERT_EQ(VarneIEEE754_gtdf2(x, y) > 0, x > y);
        ASSERT_EQ(VarneIEEE754_gedf2(x, y) >= 0, x >= y);
        ASSERT_EQ(VarneIEEE754_ltdf2(x, y) < 0, x < y);
        ASSERT_EQ(VarneIEEE754_ledf2(x, y) <= 0, x <= y);
        ASSERT_EQ(VarneIEEE754_eqdf2(x, y) == 0, x == y);
        ASSERT_EQ(VarneIEEE754_nedf2(x, y) != 0, x != y);

        uint32_t c, d;
        floats.Pair(&c, &d);
        if (i % 4 == 0) d = c;
        float u = ooFloatFromBits(c), v = ooFloatFromBits(d);
        ASSERT_EQ(ooSoftFloat::Compare32(c, d), Order(u, v)) << std::hex << c << " " << d;
        ASSERT_EQ(VarneIEEE754_gtsf2(u, v) > 0, u > v);
        ASSERT_EQ(VarneIEEE754_gesf2(u, v) >= 0, u >= v);
        ASSERT_EQ(VarneIEEE754_ltsf2(u, v) < 0, u < v);
        ASSERT_EQ(VarneIEEE754_lesf2(u, v) <= 0, u <= v);
        ASSERT_EQ(VarneIEEE754_eqsf2(u, v) == 0, u == v);
        ASSERT_EQ(VarneIEEE754_nesf2(u, v) != 0, u != v);
    }
}

}  // namespace
