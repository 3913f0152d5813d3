// The numeric natives called the way compiled and interpreted code calls them: through the
// function of their table row, with the Java argument types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../CoreClassesFixture.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Native/Numeric/ooNumericNatives.h"
#include "varne_ieee754.h"

namespace {

// Both names use the slash form because ThrownClass returns its result in that form and the tests
// compare the two as text. In the case tables an empty string in the thrown column means that the
// call must not throw.
const char kNFE[] = "java/lang/NumberFormatException";
const char kNPE[] = "java/lang/NullPointerException";

// The function of the table's row for the method; null when the table has no such row.
void* RowFunction(const ooNativeTable& table, const char* name, const char* signature) {
    // The table has no length; a row with a null name ends it. Name and signature must both match,
    // since Java overloads share a name and differ only in their signature.
    for (const ooNativeMethodRow* row = table.fRows; row->fName != nullptr; ++row)
        if (std::strcmp(row->fName, name) == 0 && std::strcmp(row->fSignature, signature) == 0)
            return row->fFunction;
    return nullptr;
}

// The caller spells out F, and nothing checks it against the signature string, so the two must be
// kept in step by hand: "(JIZ)" needs int64_t, int32_t, int32_t. A missing row only records a
// failure here and still returns null, which is why the tests assert the pointer before they call
// through it.
template <typename F>
F Row(const ooNativeTable& table, const char* name, const char* signature) {
    void* function = RowFunction(table, name, signature);
    EXPECT_NE(function, nullptr) << table.fClassName << "." << name << signature;
    return reinterpret_cast<F>(function);
}

// Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal itself, neither of which == on
// doubles does. The memcpy reads the bytes without breaking the aliasing rules.
uint64_t Bits(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The result travels as a double, so a signalling NaN might not survive the trip. The callers
// below pass only quiet NaN patterns, with the top fraction bit set.
double FromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// EnsureUTF8 has to run before UTFChars is read. A null string becomes visible text, so a native
// that returns null fails the comparison instead of crashing the test.
std::string Text(ooString* s) {
    if (s == nullptr) return "(null)";
    ooString::EnsureUTF8(s);
    return s->UTFChars();
}

class NumericNatives : public CoreClassesTest {};

// A radix outside 2 to 36 falls back to 10, as the rows with 1 and 37 show. The unsigned flag
// makes each native read the two's complement pattern at its own width, so -1 gives 32 binary ones
// for Integer and 64 for Long.
TEST_F(NumericNatives, IntegerAndLongTextInEveryRadix) {
    auto intText = Row<ooString* (*)(int32_t, int32_t, int32_t)>(kNatives_java_lang_Integer, "toString",
                                                                 "(IIZ)Ljava/lang/String;");
    auto longText = Row<ooString* (*)(int64_t, int32_t, int32_t)>(kNatives_java_lang_Long, "toString",
                                                                  "(JIZ)Ljava/lang/String;");
    ASSERT_TRUE(intText && longText);
    struct Case {
        int64_t value;
        int32_t radix;
        bool isUnsigned;
        const char* ints;   // Integer's text of (int) value
        const char* longs;  // Long's text of value
    };
    // One value feeds both natives, and Integer sees just its low 32 bits: INT64_MIN becomes 0 and
    // INT64_MAX becomes -1. Widening shows in the unsigned INT32_MIN row, where Long prints the
    // sign extension as ffffffff80000000. In radix 36, -1295 is -(35 * 36 + 35), hence -zz.
    const Case cases[] = {
        {INT32_MIN, 16, false, "-80000000", "-80000000"},
        {INT32_MIN, 16, true, "80000000", "ffffffff80000000"},
        {255, 1, false, "255", "255"},
        {255, 37, false, "255", "255"},
        {0, 2, false, "0", "0"},
        {0, 2, true, "0", "0"},
        {-1, 2, true, "11111111111111111111111111111111",
         "1111111111111111111111111111111111111111111111111111111111111111"},
        {-1, 10, true, "4294967295", "18446744073709551615"},
        {-255, 16, false, "-ff", "-ff"},
        {35, 36, false, "z", "z"},
        {-1295, 36, false, "-zz", "-zz"},
        {INT32_MAX, 10, false, "2147483647", "2147483647"},
        {INT64_MIN, 10, false, "0", "-9223372036854775808"},
        {INT64_MIN, 2, false, "0", "-1000000000000000000000000000000000000000000000000000000000000000"},
        {INT64_MAX, 36, false, "-1", "1y2p0ij32e8e7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(intText(int32_t(c.value), c.radix, c.isUnsigned)), c.ints) << c.value << " radix " << c.radix;
        EXPECT_EQ(Text(longText(c.value, c.radix, c.isUnsigned)), c.longs) << c.value << " radix " << c.radix;
    }
}

TEST_F(NumericNatives, ParseIntAcceptsOnlyDigitsOfTheRadixWithinRange) {
    auto parseInt = Row<int32_t (*)(ooString*, int32_t)>(kNatives_java_lang_Integer, "parseInt", "(Ljava/lang/String;I)I");
    ASSERT_NE(parseInt, nullptr);
    struct Case {
        const char* text;
        int32_t radix;
        const char* thrown;
        int32_t value;
    };
    // The range is checked after the sign is known: "-80000000" in radix 16 is exactly INT32_MIN,
    // while "80000000" is one past INT32_MAX and throws. Digits count in either case, so "Zz" is
    // 35 * 36 + 35 = 1295. A plus sign, a trailing blank and a radix outside 2 to 36 all throw.
    const Case cases[] = {
        {"+5", 10, kNFE, 0},
        {"-", 10, kNFE, 0},
        {"", 10, kNFE, 0},
        {"2147483648", 10, kNFE, 0},
        {"-2147483649", 10, kNFE, 0},
        {"99999999999", 10, kNFE, 0},
        {"-2147483648", 10, "", INT32_MIN},
        {"2147483647", 10, "", INT32_MAX},
        {"Zz", 36, "", 1295},
        {"a", 10, kNFE, 0},
        {"1", 1, kNFE, 0},
        {"1", 37, kNFE, 0},
        {"777", 8, "", 511},
        {"8", 8, kNFE, 0},
        {"-7fffffff", 16, "", -INT32_MAX},
        {"-80000000", 16, "", INT32_MIN},
        {"80000000", 16, kNFE, 0},
        {"-0", 10, "", 0},
        {"12 ", 10, kNFE, 0},
        {"1-2", 10, kNFE, 0},
    };
    for (const Case& c : cases) {
        int32_t value = -12345;
        std::string thrown = ThrownClass([&] { value = parseInt(NewString(c.text), c.radix); });
        EXPECT_EQ(thrown, c.thrown) << "\"" << c.text << "\" radix " << c.radix;
        // The value is compared only where no exception is expected; the 0 in the throwing rows is
        // filler.
        if (*c.thrown == '\0') {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // A null string is a NumberFormatException here, unlike valueOf0 further down, which throws
    // NullPointerException for null.
    EXPECT_EQ(ThrownClass([&] { parseInt(nullptr, 10); }), kNFE);
}

TEST_F(NumericNatives, ParseLongUsesSixtyFourBitLimits) {
    auto parseLong = Row<int64_t (*)(ooString*, int32_t)>(kNatives_java_lang_Long, "parseLong", "(Ljava/lang/String;I)J");
    ASSERT_NE(parseLong, nullptr);
    struct Case {
        const char* text;
        int32_t radix;
        const char* thrown;
        int64_t value;
    };
    // 2147483648 is refused by parseInt but must pass here, which shows that the limits are 64
    // bits wide. In radix 36 the digits ending in e8 are one more than INT64_MAX, so they parse
    // only with a minus sign, as INT64_MIN.
    const Case cases[] = {
        {"9223372036854775807", 10, "", INT64_MAX},
        {"-9223372036854775808", 10, "", INT64_MIN},
        {"9223372036854775808", 10, kNFE, 0},
        {"-9223372036854775809", 10, kNFE, 0},
        {"2147483648", 10, "", 2147483648LL},
        {"7fffffffffffffff", 16, "", INT64_MAX},
        {"-1y2p0ij32e8e8", 36, "", INT64_MIN},
        {"1y2p0ij32e8e8", 36, kNFE, 0},
        {"+1", 10, kNFE, 0},
    };
    for (const Case& c : cases) {
        int64_t value = -12345;
        std::string thrown = ThrownClass([&] { value = parseLong(NewString(c.text), c.radix); });
        EXPECT_EQ(thrown, c.thrown) << "\"" << c.text << "\" radix " << c.radix;
        if (*c.thrown == '\0') {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// A double argument arrives as its two words, low word first, as the interpreter pushes
// them (a double parameter here would pass through the x87 unit, which quiets signalling
// NaNs): every NaN pattern reaches the conversion unchanged, and only doubleToLongBits
// makes it canonical.
TEST_F(NumericNatives, BitConversionsKeepOrCanonicaliseNaNs) {
    auto toBitsWords = Row<int64_t (*)(uint32_t, uint32_t)>(kNatives_java_lang_Double, "doubleToLongBits", "(D)J");
    auto toRawBitsWords = Row<int64_t (*)(uint32_t, uint32_t)>(kNatives_java_lang_Double, "doubleToRawLongBits", "(D)J");
    // The float natives are called through an integer parameter for the same reason: one 32-bit
    // word carries the pattern without loading it as a float.
    auto floatToBits = Row<int32_t (*)(uint32_t)>(kNatives_java_lang_Float, "floatToIntBits", "(F)I");
    auto floatToRawBits = Row<int32_t (*)(uint32_t)>(kNatives_java_lang_Float, "floatToRawIntBits", "(F)I");
    ASSERT_TRUE(toBitsWords && toRawBitsWords);
    // The cast keeps the low word and the shift gives the high one: 0x7FF0000000000001 is passed
    // as 0x00000001, then 0x7FF00000.
    auto toBits = [&](uint64_t bits) { return toBitsWords(uint32_t(bits), uint32_t(bits >> 32)); };
    auto toRawBits = [&](uint64_t bits) { return toRawBitsWords(uint32_t(bits), uint32_t(bits >> 32)); };
    ASSERT_TRUE(floatToBits && floatToRawBits);
    struct DoubleCase {
        uint64_t bits;
        uint64_t canonical;
    };
    // A NaN has all exponent bits set and a nonzero fraction. Canonical form drops its sign and
    // payload, while infinity, whose fraction is zero, and -0.0 must come through unchanged.
    const DoubleCase doubles[] = {
        {0x7FF0000000000001ull, 0x7FF8000000000000ull},  // signalling NaN
        {0xFFF8000000000123ull, 0x7FF8000000000000ull},  // negative quiet NaN with payload
        {0x7FFFFFFFFFFFFFFFull, 0x7FF8000000000000ull},
        {0x7FF0000000000000ull, 0x7FF0000000000000ull},  // infinity
        {0x8000000000000000ull, 0x8000000000000000ull},  // -0.0
        {0x3FF0000000000001ull, 0x3FF0000000000001ull},
    };
    for (const DoubleCase& c : doubles) {
        EXPECT_EQ(uint64_t(toBits(c.bits)), c.canonical) << std::hex << c.bits;
        EXPECT_EQ(uint64_t(toRawBits(c.bits)), c.bits) << std::hex << c.bits;
    }
    struct FloatCase {
        uint32_t bits;
        uint32_t canonical;
    };
    const FloatCase floats[] = {
        {0x7F800001u, 0x7FC00000u}, {0xFFC00001u, 0x7FC00000u}, {0x7F800000u, 0x7F800000u},
        {0x80000000u, 0x80000000u}, {0x00000001u, 0x00000001u},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(uint32_t(floatToBits(c.bits)), c.canonical) << std::hex << c.bits;
        EXPECT_EQ(uint32_t(floatToRawBits(c.bits)), c.bits) << std::hex << c.bits;
    }
    // A quiet NaN survives a pass through the x87 unit, so the double form of the call
    // must see its payload too.
    auto toRawBitsDouble = Row<int64_t (*)(double)>(kNatives_java_lang_Double, "doubleToRawLongBits", "(D)J");
    EXPECT_EQ(uint64_t(toRawBitsDouble(FromBits(0x7FF8000000000123ull))), 0x7FF8000000000123ull);
    EXPECT_EQ(uint64_t(toRawBitsDouble(-2.5)), Bits(-2.5));
    auto fromBits = Row<double (*)(int64_t)>(kNatives_java_lang_Double, "longBitsToDouble", "(J)D");
    auto intBitsToFloat = Row<float (*)(int32_t)>(kNatives_java_lang_Float, "intBitsToFloat", "(I)F");
    ASSERT_TRUE(fromBits && intBitsToFloat);
    // Neither pattern is a NaN, so returning it as a double cannot alter it. The second is the
    // smallest subnormal, which would show any flush to zero.
    EXPECT_EQ(Bits(fromBits(int64_t(0xC00921FB54442D18ull))), 0xC00921FB54442D18ull);
    EXPECT_EQ(Bits(fromBits(int64_t(0x0000000000000001ull))), 0x0000000000000001ull);
    float f = intBitsToFloat(0x3F800001);
    uint32_t fBits;
    std::memcpy(&fBits, &f, sizeof fBits);
    EXPECT_EQ(fBits, 0x3F800001u);
}

TEST_F(NumericNatives, DecimalTextAllowsOnlyBlanksAndTypeLettersAfterTheNumber) {
    auto valueOf0 = Row<double (*)(ooString*)>(kNatives_java_lang_Double, "valueOf0", "(Ljava/lang/String;)D");
    ASSERT_NE(valueOf0, nullptr);
    struct Case {
        const char* text;
        const char* thrown;
        uint64_t bits;
    };
    // Blanks may come before the number, and blanks and the letters d, D, f and F may follow it in
    // any mix. Exponents out of range do not throw: 1e-400 gives 0.0 and -1e400 gives negative
    // infinity. Text without a number, such as "f" or blanks alone, does throw.
    const Case cases[] = {
        {"1.5f", "", Bits(1.5)},
        {"2d ", "", Bits(2.0)},
        {"  -3.25\t\r\nDdFf", "", Bits(-3.25)},
        {"1e-400", "", Bits(0.0)},
        {"-1e400", "", Bits(-INFINITY)},
        {"0.1", "", 0x3FB999999999999Aull},
        {"NaN", "", 0x7FF8000000000000ull},
        {"-Infinity", "", Bits(-INFINITY)},
        {"1.5x", kNFE, 0},
        {"1.5 x", kNFE, 0},
        {"", kNFE, 0},
        {"f", kNFE, 0},
        {"   ", kNFE, 0},
        {"x1", kNFE, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        std::string thrown = ThrownClass([&] { value = valueOf0(NewString(c.text)); });
        EXPECT_EQ(thrown, c.thrown) << "\"" << c.text << "\"";
        if (*c.thrown == '\0') {
            EXPECT_EQ(Bits(value), c.bits) << "\"" << c.text << "\"";
        }
    }
    EXPECT_EQ(ThrownClass([&] { valueOf0(nullptr); }), kNPE);
    // Only the first 399 bytes are converted: the digits past them do not count.
    std::string longText = "1." + std::string(397, '0') + "9";
    EXPECT_EQ(Bits(valueOf0(NewString(longText.c_str()))), Bits(1.0));
}

TEST_F(NumericNatives, MathAndStrictMathShareEveryFunction) {
    int rows = 0;
    for (const ooNativeMethodRow* row = kNatives_java_lang_Math.fRows; row->fName != nullptr; ++row, ++rows)
        EXPECT_EQ(RowFunction(kNatives_java_lang_StrictMath, row->fName, row->fSignature), row->fFunction) << row->fName;
    // The loop above would pass on an empty or shortened table, so the row count is fixed as well.
    // Adding or removing a Math row means changing this number.
    EXPECT_EQ(rows, 24);
    auto sin = Row<double (*)(double)>(kNatives_java_lang_StrictMath, "sin", "(D)D");
    auto pow = Row<double (*)(double, double)>(kNatives_java_lang_Math, "pow", "(DD)D");
    auto nextafterf = Row<float (*)(float, float)>(kNatives_java_lang_Math, "nextafterf", "(FF)F");
    ASSERT_TRUE(sin && pow && nextafterf);
    const double arguments[] = {0.5, -3.0, 1e22, 4.9e-324, 710.0};
    for (double x : arguments) {
        EXPECT_EQ(Bits(sin(x)), Bits(VarneIEEE754_sin(x))) << x;
        EXPECT_EQ(Bits(pow(x, 0.5)), Bits(VarneIEEE754_pow(x, 0.5))) << x;
    }
    // The next float above 1.0 has just its lowest fraction bit set. A step made in double
    // precision would be lost on rounding back to 1.0f.
    float next = nextafterf(1.0f, 2.0f);
    uint32_t nextBits;
    std::memcpy(&nextBits, &next, sizeof nextBits);
    EXPECT_EQ(nextBits, 0x3F800001u);
}

TEST_F(NumericNatives, SqrtGivesTheCanonicalNaNForNegativeAndNaNArguments) {
    auto sqrt = Row<double (*)(double)>(kNatives_java_lang_Math, "sqrt", "(D)D");
    ASSERT_NE(sqrt, nullptr);
    EXPECT_EQ(Bits(sqrt(-1.0)), 0x7FF8000000000000ull);
    EXPECT_EQ(Bits(sqrt(-INFINITY)), 0x7FF8000000000000ull);
    EXPECT_EQ(Bits(sqrt(-4.9e-324)), 0x7FF8000000000000ull);
    EXPECT_EQ(Bits(sqrt(FromBits(0xFFF8000000000123ull))), 0x7FF8000000000000ull);
    // Negative zero does not count as a negative argument: it must match the library's result, not
    // the canonical NaN.
    EXPECT_EQ(Bits(sqrt(-0.0)), Bits(VarneIEEE754_sqrt(-0.0)));
    EXPECT_EQ(Bits(sqrt(0.0)), Bits(0.0));
    EXPECT_EQ(sqrt(6.25), 2.5);
    EXPECT_EQ(Bits(sqrt(2.0)), Bits(VarneIEEE754_sqrt(2.0)));
}

// The IEEE remainder is exact, so the C library's remainder is an oracle for it.
TEST_F(NumericNatives, IEEERemainderRoundsTheQuotientToEven) {
    auto remainder = Row<double (*)(double, double)>(kNatives_java_lang_Math, "IEEEremainder", "(DD)D");
    ASSERT_NE(remainder, nullptr);
    struct Case {
        double x, y;
        uint64_t bits;
    };
    // The quotient is rounded to the nearest integer, ties to even: 5/2 = 2.5 goes to 2 and leaves
    // 1, while 7/2 = 3.5 goes to 4 and leaves -1. A zero result takes the sign of x, so -2 rem 2
    // is -0.0.
    const Case cases[] = {
        {5, 2, Bits(1.0)},    {7, 2, Bits(-1.0)},  {3, 2, Bits(-1.0)},   {1, 2, Bits(1.0)},
        {-5, 2, Bits(-1.0)},  {5, -2, Bits(1.0)},  {2, 2, Bits(0.0)},    {-2, 2, Bits(-0.0)},
        {-0.0, 1, Bits(-0.0)}, {1, INFINITY, Bits(1.0)},
    };
    for (const Case& c : cases) EXPECT_EQ(Bits(remainder(c.x, c.y)), c.bits) << c.x << " rem " << c.y;
    // A zero divisor, an infinite dividend or a NaN operand gives NaN. Its bit pattern is not
    // fixed, so isnan is used instead of Bits.
    const double nanCases[][2] = {{1, 0}, {INFINITY, 1}, {1, NAN}, {NAN, 1}, {-INFINITY, -0.0}};
    for (const auto& c : nanCases) EXPECT_TRUE(std::isnan(remainder(c[0], c[1]))) << c[0] << " rem " << c[1];
    // The pairs mix subnormals with values near the largest double, so some quotients are far too
    // large for a double and the remainder cannot come from a plain division. No value is zero,
    // infinite or NaN, so each result is a number and can be compared bit for bit.
    const double values[] = {1e300, -7.5e-310, 3.0, 1e-320, 2.2250738585072014e-308, 123456789.123,
                             -0.3, 1.7976931348623157e308, 6.5, 4.9e-324};
    for (double x : values)
        for (double y : values)
            EXPECT_EQ(Bits(remainder(x, y)), Bits(std::remainder(x, y))) << x << " rem " << y;
}

}  // namespace
