/*
 * Checks the parsers that turn option texts into numbers and the comparison that recognises an
 * option name. The cases sit at the limits of the types, because the functions differ in what they
 * do there: sizes and ReadOptionNumber refuse a value that does not fit, while ReadOptionDecimal
 * holds at the largest int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooOptionValues.h"

namespace {

// One text, whether it is accepted, and the size in bytes it then stands for.
struct SizeCase {
    const char* fText;
    bool fAccepted;
    uint32_t fValue;
};

TEST(MemorySize, AcceptsDigitsWithAnOptionalUnitAndNothingElse) {
    // An empty text counts as 0, but a unit without digits is refused. The limit applies after the
    // unit: 4095 * 1048576 still fits in 32 bits, 4096 * 1048576 is exactly 2^32.
    const SizeCase cases[] = {
        {"", true, 0},
        {"0", true, 0},
        {"100", true, 100},
        {"100k", true, 102400},
        {"100K", true, 102400},
        {"64m", true, 67108864},
        {"64M", true, 67108864},
        {"4294967295", true, 4294967295u},
        {"4095m", true, 4293918720u},
        {"4194303k", true, 4294966272u},
        {"1g", false, 0},
        {"m", false, 0},
        {"-1", false, 0},
        {"1.5m", false, 0},
        {"1mb", false, 0},
        {"12 ", false, 0},
        // Values beyond 32 bits are refused instead of wrapping.
        {"4096m", false, 0},
        {"4194304k", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const SizeCase& c : cases) {
        // A refused text must leave the caller's value alone, so the 7 has to survive.
        uint32_t value = 7;
        EXPECT_EQ(ParseMemorySize(c.fText, &value), c.fAccepted) << c.fText;
        EXPECT_EQ(value, c.fAccepted ? c.fValue : 7u) << c.fText;
    }
    uint32_t value = 7;
    EXPECT_FALSE(ParseMemorySize(nullptr, &value));
}

TEST(MemorySize, RoundingUpToPagesNeverWraps) {
    // 4294963200 is 2^32 - 4096, the last multiple of a page in 32 bits. One byte more would round
    // up to 2^32 and wrap to 0.
    const struct {
        uint32_t fValue;
        bool fFits;
        uint32_t fRounded;
    } cases[] = {
        {0, true, 0},          {1, true, 4096},
        {4096, true, 4096},    {4097, true, 8192},
        {4294963200u, true, 4294963200u},
        {4294963201u, false, 0},
        {UINT32_MAX, false, 0},
    };
    for (const auto& c : cases) {
        uint32_t rounded = 3;
        EXPECT_EQ(RoundUpToPage(c.fValue, &rounded), c.fFits) << c.fValue;
        if (c.fFits) {
            EXPECT_EQ(rounded, c.fRounded) << c.fValue;
        }
    }
}

// Unlike ReadOptionNumber, this takes neither a sign nor leading blanks: both stop it before the
// first digit and give 0.
TEST(OptionDecimal, ReadsLeadingDigitsAndHoldsAtTheLargestInt) {
    const struct {
        const char* fText;
        int32_t fValue;
    } cases[] = {
        {"", 0},           {"abc", 0},       {"12abc", 12},
        {"-5", 0},         {" 5", 0},        {"+5", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},           {"99999999999999999999", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadOptionDecimal(c.fText), c.fValue) << c.fText;
}

TEST(OptionNumber, ReadsACIntegerAndRefusesWhatDoesNotFit) {
    const struct {
        const char* fText;
        bool fRead;
        long fValue;
    } cases[] = {
        {"800", true, 800},   {" 42x", true, 42},  {"-7", true, -7},
        {"+3", true, 3},      {"", false, 0},      {"x1", false, 0},
        {"-", false, 0},      {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        long value = 0;
        EXPECT_EQ(ReadOptionNumber(c.fText, &value), c.fRead) << c.fText;
        // The value is checked only after a successful read; a refusal promises nothing about it.
        if (c.fRead) {
            EXPECT_EQ(value, c.fValue) << c.fText;
        }
    }
}

// Whole and exact matches cover the full length of the text, whereas a prefix match lets anything
// follow.
TEST(OptionMatch, WholeIgnoresCasePrefixAndExactlyDoNot) {
    EXPECT_TRUE(OptionMatches(ooOptionMatch::kWhole, "VERBOSE:GC", "verbose:gc"));
    EXPECT_FALSE(OptionMatches(ooOptionMatch::kWhole, "verbose:gcx", "verbose:gc"));
    EXPECT_TRUE(OptionMatches(ooOptionMatch::kPrefix, "Xnosignalsfoo", "Xnosignals"));
    EXPECT_FALSE(OptionMatches(ooOptionMatch::kPrefix, "XNOSIGNALS", "Xnosignals"));
    EXPECT_TRUE(OptionMatches(ooOptionMatch::kExactly, "Xint", "Xint"));
    EXPECT_FALSE(OptionMatches(ooOptionMatch::kExactly, "XINT", "Xint"));
    EXPECT_FALSE(OptionMatches(ooOptionMatch::kExactly, "Xint2", "Xint"));
}

}  // namespace
