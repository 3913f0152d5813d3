/*
 * Checks the interpreter's helpers for long arithmetic, conversions, comparisons and remainders
 * against Java's results. Operands and results are held as bit patterns in tables, and small
 * converters turn them into numbers and back, so that signed zeros, NaN and extreme values are
 * exact. Further tests cover what a result table cannot show: registers that compiled code expects
 * kept, the x87 stack and control word, and the throw on a zero divisor. The code is for 32-bit
 * x86, and the table-driven floating-point tests run under the control word used by VM threads.
 */
#include "Execution/Interpreter/ooArithmeticHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "../../TryFrameSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Numeric/SoftFloat/ooJavaRemainder.h"

// The expected values in the tables below are Java's. They were computed once by the
// host java (OpenJDK 17) from a small program that applied the Java operators (<<, >>,
// >>>, *, /, %, (int), (long), <, >, ==) to the same operands and printed the results as
// hexadecimal literals; the floating comparisons were printed as the fcmpl/dcmpl result
// (x > y ? 1 : x == y ? 0 : -1) and the fcmpg/dcmpg result (x < y ? -1 : x == y ? 0 : 1).

namespace {

// Copies the bits instead of casting the pointer, which would break the aliasing rules.
// D(0x3FE0000000000000) is exactly 0.5, with no decimal conversion on the way.
double D(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
float F(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
// Comparing results as bits is stricter than comparing the numbers: 0.0 and -0.0 are equal as
// doubles but differ here in the top bit. NaN could not be compared by value at all, as it is not
// equal to itself.
uint64_t Bits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}
// Chosen by the argument's type, so a float result must not be widened before the call: as a
// double it would give a 64-bit pattern that matches no entry in the float table.
uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// Reads the x87 control word, which holds the exception masks, the precision and the rounding
// mode. The form without a wait does not first raise a pending floating-point exception.
uint16_t ControlWord() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
// Replaces the whole word, masks included, so a caller saves the old word first and loads it again
// afterwards.
void SetControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
// The x87 register stack's top index: a helper that leaves a value behind changes it.
unsigned X87Top() {
    uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status));
    // The top index is in bits 11 to 13 of the status word. A push lowers it by one modulo 8, so a
    // single value left on an empty stack moves it from 0 to 7.
    return (status >> 11) & 7u;
}

// Runs the body with the control word every VM thread uses (53-bit precision, rounding
// to nearest, exceptions masked) and restores the caller's word.
template <typename Body>
void AtVMPrecision(Body body) {
    uint16_t saved = ControlWord();
    // In 0x027F the low six bits mask the exceptions, bits 8 and 9 hold 10 for 53-bit precision,
    // and bits 10 and 11 hold 00 for rounding to nearest.
    SetControlWord(0x027F);
    // The body has to return normally, or the caller's word is not restored. A fatal assertion in
    // a lambda fits this rule, since it returns from the lambda only.
    body();
    SetControlWord(saved);
}

// One operand and count with the three results. Values are unsigned so that patterns with the top
// bit set can be written directly; the count is signed because Java accepts negative ones. Only
// its low six bits matter: 65 shifts by 1, -1 by 63 and -32 by 32. For 0x8000000000000001 and
// count 65, the signed right shift gives 0xC000000000000000 and the unsigned one
// 0x4000000000000000.
struct ShiftCase {
    uint64_t fValue;
    int32_t fCount;
    uint64_t fShl, fShr, fUShr;
};
// value, count, value << count, value >> count, value >>> count
const ShiftCase kShiftCases[] = {
    {0x0123456789ABCDEFull, 0, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull},
    {0x0123456789ABCDEFull, 1, 0x02468ACF13579BDEull, 0x0091A2B3C4D5E6F7ull, 0x0091A2B3C4D5E6F7ull},
    {0x0123456789ABCDEFull, 4, 0x123456789ABCDEF0ull, 0x00123456789ABCDEull, 0x00123456789ABCDEull},
    {0x0123456789ABCDEFull, 31, 0xC4D5E6F780000000ull, 0x0000000002468ACFull, 0x0000000002468ACFull},
    {0x0123456789ABCDEFull, 32, 0x89ABCDEF00000000ull, 0x0000000001234567ull, 0x0000000001234567ull},
    {0x0123456789ABCDEFull, 33, 0x13579BDE00000000ull, 0x000000000091A2B3ull, 0x000000000091A2B3ull},
    {0x0123456789ABCDEFull, 40, 0xABCDEF0000000000ull, 0x0000000000012345ull, 0x0000000000012345ull},
    {0x0123456789ABCDEFull, 63, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0123456789ABCDEFull, 64, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull},
    {0x0123456789ABCDEFull, 65, 0x02468ACF13579BDEull, 0x0091A2B3C4D5E6F7ull, 0x0091A2B3C4D5E6F7ull},
    {0x0123456789ABCDEFull, 95, 0xC4D5E6F780000000ull, 0x0000000002468ACFull, 0x0000000002468ACFull},
    {0x0123456789ABCDEFull, -1, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0123456789ABCDEFull, -32, 0x89ABCDEF00000000ull, 0x0000000001234567ull, 0x0000000001234567ull},
    {0x0123456789ABCDEFull, 2147483647, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0123456789ABCDEFull, -2147483648, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull, 0x0123456789ABCDEFull},
    {0x8000000000000001ull, 0, 0x8000000000000001ull, 0x8000000000000001ull, 0x8000000000000001ull},
    {0x8000000000000001ull, 1, 0x0000000000000002ull, 0xC000000000000000ull, 0x4000000000000000ull},
    {0x8000000000000001ull, 4, 0x0000000000000010ull, 0xF800000000000000ull, 0x0800000000000000ull},
    {0x8000000000000001ull, 31, 0x0000000080000000ull, 0xFFFFFFFF00000000ull, 0x0000000100000000ull},
    {0x8000000000000001ull, 32, 0x0000000100000000ull, 0xFFFFFFFF80000000ull, 0x0000000080000000ull},
    {0x8000000000000001ull, 33, 0x0000000200000000ull, 0xFFFFFFFFC0000000ull, 0x0000000040000000ull},
    {0x8000000000000001ull, 40, 0x0000010000000000ull, 0xFFFFFFFFFF800000ull, 0x0000000000800000ull},
    {0x8000000000000001ull, 63, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0x8000000000000001ull, 64, 0x8000000000000001ull, 0x8000000000000001ull, 0x8000000000000001ull},
    {0x8000000000000001ull, 65, 0x0000000000000002ull, 0xC000000000000000ull, 0x4000000000000000ull},
    {0x8000000000000001ull, 95, 0x0000000080000000ull, 0xFFFFFFFF00000000ull, 0x0000000100000000ull},
    {0x8000000000000001ull, -1, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0x8000000000000001ull, -32, 0x0000000100000000ull, 0xFFFFFFFF80000000ull, 0x0000000080000000ull},
    {0x8000000000000001ull, 2147483647, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0x8000000000000001ull, -2147483648, 0x8000000000000001ull, 0x8000000000000001ull, 0x8000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, 0, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 1, 0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 4, 0xFFFFFFFFFFFFFFF0ull, 0xFFFFFFFFFFFFFFFFull, 0x0FFFFFFFFFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 31, 0xFFFFFFFF80000000ull, 0xFFFFFFFFFFFFFFFFull, 0x00000001FFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 32, 0xFFFFFFFF00000000ull, 0xFFFFFFFFFFFFFFFFull, 0x00000000FFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 33, 0xFFFFFFFE00000000ull, 0xFFFFFFFFFFFFFFFFull, 0x000000007FFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 40, 0xFFFFFF0000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000FFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 63, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, 64, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 65, 0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 95, 0xFFFFFFFF80000000ull, 0xFFFFFFFFFFFFFFFFull, 0x00000001FFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, -1, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, -32, 0xFFFFFFFF00000000ull, 0xFFFFFFFFFFFFFFFFull, 0x00000000FFFFFFFFull},
    {0xFFFFFFFFFFFFFFFFull, 2147483647, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, -2147483648, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
    {0x0000000000000001ull, 0, 0x0000000000000001ull, 0x0000000000000001ull, 0x0000000000000001ull},
    {0x0000000000000001ull, 1, 0x0000000000000002ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 4, 0x0000000000000010ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 31, 0x0000000080000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 32, 0x0000000100000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 33, 0x0000000200000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 40, 0x0000010000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 63, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 64, 0x0000000000000001ull, 0x0000000000000001ull, 0x0000000000000001ull},
    {0x0000000000000001ull, 65, 0x0000000000000002ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 95, 0x0000000080000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, -1, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, -32, 0x0000000100000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 2147483647, 0x8000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000001ull, -2147483648, 0x0000000000000001ull, 0x0000000000000001ull, 0x0000000000000001ull},
};

TEST(LongShifts, JavaResults) {
    for (const ShiftCase& c : kShiftCases) {
        // The helpers take signed longs, while the table is unsigned. Converting there and back
        // keeps the bits, so the comparison is one of patterns, not of signed values.
        int64_t value = static_cast<int64_t>(c.fValue);
        EXPECT_EQ(static_cast<uint64_t>(LongShl(value, c.fCount)), c.fShl) << std::hex << c.fValue << " << " << std::dec << c.fCount;
        // Only operands with the top bit set separate this shift from the unsigned one below. For
        // 0x0123456789ABCDEF both must agree at every count in the table.
        EXPECT_EQ(static_cast<uint64_t>(LongShr(value, c.fCount)), c.fShr) << std::hex << c.fValue << " >> " << std::dec << c.fCount;
        EXPECT_EQ(static_cast<uint64_t>(LongUShr(value, c.fCount)), c.fUShr) << std::hex << c.fValue << " >>> " << std::dec << c.fCount;
    }
}

// The count register is an input only: compiled code may keep using it after the call.
TEST(LongShifts, CountRegisterIsUnchanged) {
    // A count of 36 crosses the word boundary: the low word moves up whole and then by 4 more
    // bits, so 0x89ABCDEF becomes 0x9ABCDEF0 in the high word and the low word is 0.
    uint32_t low = 0x89ABCDEFu, high = 0x01234567u, count = 0xFFFFFFE4u;  // count 36 after masking
    uint32_t countAfter = count;
    // The value travels in edx:eax and the count in ecx. The count is declared as both input and
    // output, so the compiler reads ecx back after the call; as a plain input it would be assumed
    // unchanged and the check would prove nothing.
    asm volatile("call LongShl" : "+a"(low), "+d"(high), "+c"(countAfter) : : "cc", "memory");
    EXPECT_EQ(countAfter, count);
    EXPECT_EQ(high, 0x9ABCDEF0u);
    EXPECT_EQ(low, 0u);
}

// The product is the low 64 bits of the full result, as Java drops the overflow. So 0x100000000
// times itself, which is 2^64, gives 0, and 0xFFFFFFFF times itself gives 0xFFFFFFFE00000001.
// Keeping the low 64 bits also makes the result the same for signed and unsigned operands.
struct MulCase {
    uint64_t fA, fB, fProduct;
};
// a, b, a * b
const MulCase kMulCases[] = {
    {0x0000000000000000ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000000000003ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x00000000FFFFFFFFull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000100000000ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x7FFFFFFFFFFFFFFFull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x8000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000123456789ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0xFFFFFFFEDCBA9877ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0xFEDCBA9876543210ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000080001219ull, 0x0000000000000000ull},
    {0x0000000000000001ull, 0x0000000000000001ull, 0x0000000000000001ull},
    {0x0000000000000001ull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
    {0x0000000000000001ull, 0x0000000000000003ull, 0x0000000000000003ull},
    {0x0000000000000001ull, 0x00000000FFFFFFFFull, 0x00000000FFFFFFFFull},
    {0x0000000000000001ull, 0x0000000100000000ull, 0x0000000100000000ull},
    {0x0000000000000001ull, 0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull},
    {0x0000000000000001ull, 0x8000000000000000ull, 0x8000000000000000ull},
    {0x0000000000000001ull, 0x0000000123456789ull, 0x0000000123456789ull},
    {0x0000000000000001ull, 0xFFFFFFFEDCBA9877ull, 0xFFFFFFFEDCBA9877ull},
    {0x0000000000000001ull, 0xFEDCBA9876543210ull, 0xFEDCBA9876543210ull},
    {0x0000000000000001ull, 0x0000000080001219ull, 0x0000000080001219ull},
    {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, 0x0000000000000003ull, 0xFFFFFFFFFFFFFFFDull},
    {0xFFFFFFFFFFFFFFFFull, 0x00000000FFFFFFFFull, 0xFFFFFFFF00000001ull},
    {0xFFFFFFFFFFFFFFFFull, 0x0000000100000000ull, 0xFFFFFFFF00000000ull},
    {0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull, 0x8000000000000001ull},
    {0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x8000000000000000ull},
    {0xFFFFFFFFFFFFFFFFull, 0x0000000123456789ull, 0xFFFFFFFEDCBA9877ull},
    {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFEDCBA9877ull, 0x0000000123456789ull},
    {0xFFFFFFFFFFFFFFFFull, 0xFEDCBA9876543210ull, 0x0123456789ABCDF0ull},
    {0xFFFFFFFFFFFFFFFFull, 0x0000000080001219ull, 0xFFFFFFFF7FFFEDE7ull},
    {0x0000000000000003ull, 0x0000000000000003ull, 0x0000000000000009ull},
    {0x0000000000000003ull, 0x00000000FFFFFFFFull, 0x00000002FFFFFFFDull},
    {0x0000000000000003ull, 0x0000000100000000ull, 0x0000000300000000ull},
    {0x0000000000000003ull, 0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFDull},
    {0x0000000000000003ull, 0x8000000000000000ull, 0x8000000000000000ull},
    {0x0000000000000003ull, 0x0000000123456789ull, 0x0000000369D0369Bull},
    {0x0000000000000003ull, 0xFFFFFFFEDCBA9877ull, 0xFFFFFFFC962FC965ull},
    {0x0000000000000003ull, 0xFEDCBA9876543210ull, 0xFC962FC962FC9630ull},
    {0x0000000000000003ull, 0x0000000080001219ull, 0x000000018000364Bull},
    {0x00000000FFFFFFFFull, 0x00000000FFFFFFFFull, 0xFFFFFFFE00000001ull},
    {0x00000000FFFFFFFFull, 0x0000000100000000ull, 0xFFFFFFFF00000000ull},
    {0x00000000FFFFFFFFull, 0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFF00000001ull},
    {0x00000000FFFFFFFFull, 0x8000000000000000ull, 0x8000000000000000ull},
    {0x00000000FFFFFFFFull, 0x0000000123456789ull, 0x23456787DCBA9877ull},
    {0x00000000FFFFFFFFull, 0xFFFFFFFEDCBA9877ull, 0xDCBA987823456789ull},
    {0x00000000FFFFFFFFull, 0xFEDCBA9876543210ull, 0x7777777789ABCDF0ull},
    {0x00000000FFFFFFFFull, 0x0000000080001219ull, 0x800012187FFFEDE7ull},
    {0x0000000100000000ull, 0x0000000100000000ull, 0x0000000000000000ull},
    {0x0000000100000000ull, 0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFF00000000ull},
    {0x0000000100000000ull, 0x8000000000000000ull, 0x0000000000000000ull},
    {0x0000000100000000ull, 0x0000000123456789ull, 0x2345678900000000ull},
    {0x0000000100000000ull, 0xFFFFFFFEDCBA9877ull, 0xDCBA987700000000ull},
    {0x0000000100000000ull, 0xFEDCBA9876543210ull, 0x7654321000000000ull},
    {0x0000000100000000ull, 0x0000000080001219ull, 0x8000121900000000ull},
    {0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull, 0x0000000000000001ull},
    {0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x8000000000000000ull},
    {0x7FFFFFFFFFFFFFFFull, 0x0000000123456789ull, 0x7FFFFFFEDCBA9877ull},
    {0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFEDCBA9877ull, 0x8000000123456789ull},
    {0x7FFFFFFFFFFFFFFFull, 0xFEDCBA9876543210ull, 0x0123456789ABCDF0ull},
    {0x7FFFFFFFFFFFFFFFull, 0x0000000080001219ull, 0x7FFFFFFF7FFFEDE7ull},
    {0x8000000000000000ull, 0x8000000000000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x0000000123456789ull, 0x8000000000000000ull},
    {0x8000000000000000ull, 0xFFFFFFFEDCBA9877ull, 0x8000000000000000ull},
    {0x8000000000000000ull, 0xFEDCBA9876543210ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x0000000080001219ull, 0x8000000000000000ull},
    {0x0000000123456789ull, 0x0000000123456789ull, 0x4B66DC326FB98751ull},
    {0x0000000123456789ull, 0xFFFFFFFEDCBA9877ull, 0xB49923CD904678AFull},
    {0x0000000123456789ull, 0xFEDCBA9876543210ull, 0xCCCCCCCCE1833A90ull},
    {0x0000000123456789ull, 0x0000000080001219ull, 0x91A2C85BD30EBE61ull},
    {0xFFFFFFFEDCBA9877ull, 0xFFFFFFFEDCBA9877ull, 0x4B66DC326FB98751ull},
    {0xFFFFFFFEDCBA9877ull, 0xFEDCBA9876543210ull, 0x333333331E7CC570ull},
    {0xFFFFFFFEDCBA9877ull, 0x0000000080001219ull, 0x6E5D37A42CF1419Full},
    {0xFEDCBA9876543210ull, 0xFEDCBA9876543210ull, 0xDEEC6CD7A44A4100ull},
    {0xFEDCBA9876543210ull, 0x0000000080001219ull, 0xA3D70A3D79BE0390ull},
    {0x0000000080001219ull, 0x0000000080001219ull, 0x4000121901478671ull},
};

TEST(LongMul, JavaResultsInBothOrders) {
    for (const MulCase& c : kMulCases) {
        int64_t a = static_cast<int64_t>(c.fA), b = static_cast<int64_t>(c.fB);
        EXPECT_EQ(static_cast<uint64_t>(LongMul(a, b)), c.fProduct) << std::hex << c.fA << " * " << c.fB;
        // The table lists a pair in one order only. A helper that builds the product from 32-bit
        // halves could treat its two cross products differently, and swapping the operands brings
        // that out.
        EXPECT_EQ(static_cast<uint64_t>(LongMul(b, a)), c.fProduct) << std::hex << c.fB << " * " << c.fA;
    }
}

// Java rounds the quotient toward zero, and the remainder takes the sign of the dividend: -7 / 2
// is -3 with remainder -1, and 7 / -2 is -3 with remainder 1. In each row quotient times divisor
// plus remainder gives back the dividend, modulo 2^64.
struct DivCase {
    uint64_t fDividend, fDivisor, fQuotient, fRemainder;
};
// a, b, a / b, a % b
const DivCase kDivCases[] = {
    {0xFFFFFFFFFFFFFFF9ull, 0x0000000000000002ull, 0xFFFFFFFFFFFFFFFDull, 0xFFFFFFFFFFFFFFFFull},
    {0x0000000000000007ull, 0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFDull, 0x0000000000000001ull},
    {0xFFFFFFFFFFFFFFF9ull, 0xFFFFFFFFFFFFFFFEull, 0x0000000000000003ull, 0xFFFFFFFFFFFFFFFFull},
    {0x0000000000000007ull, 0x0000000000000002ull, 0x0000000000000003ull, 0x0000000000000001ull},
    {0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x0000000000000001ull, 0x8000000000000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x8000000000000000ull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x0000000000000000ull, 0x7FFFFFFFFFFFFFFFull},
    {0x8000000000000000ull, 0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
    {0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0x7FFFFFFFFFFFFFFFull, 0x0000000000000003ull, 0x2AAAAAAAAAAAAAAAull, 0x0000000000000001ull},
    {0x7FFFFFFFFFFFFFFFull, 0x00000000FFFFFFFFull, 0x0000000080000000ull, 0x000000007FFFFFFFull},
    {0x7FFFFFFFFFFFFFFFull, 0x0000000100000000ull, 0x000000007FFFFFFFull, 0x00000000FFFFFFFFull},
    {0x7FFFFFFFFFFFFFFFull, 0x0000000100000001ull, 0x000000007FFFFFFFull, 0x0000000080000000ull},
    {0x7FFFFFFFFFFFFFFFull, 0x00000001FFFFFFFFull, 0x0000000040000000ull, 0x000000003FFFFFFFull},
    {0x8000000000000001ull, 0x0000000100000001ull, 0xFFFFFFFF80000001ull, 0xFFFFFFFF80000000ull},
    {0x0123456789ABCDEFull, 0xFFFFFFFFEDCBA988ull, 0xFFFFFFFFF0000000ull, 0x0000000009ABCDEFull},
    {0x0123456789ABCDEFull, 0x000000123456789Aull, 0x0000000000100000ull, 0x00000000000BCDEFull},
    {0xFEDCBA9876543211ull, 0x40000000FFFFFFFFull, 0x0000000000000000ull, 0xFEDCBA9876543211ull},
    {0x40000000FFFFFFFEull, 0x40000000FFFFFFFFull, 0x0000000000000000ull, 0x40000000FFFFFFFEull},
    {0x40000000FFFFFFFFull, 0x40000000FFFFFFFFull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0x7FFFFFFF00000000ull, 0x7FFFFFFF00000001ull, 0x0000000000000000ull, 0x7FFFFFFF00000000ull},
    {0x7FFFFFFF00000001ull, 0x7FFFFFFF00000000ull, 0x0000000000000001ull, 0x0000000000000001ull},
    {0x00000000FFFFFFFFull, 0x00000000FFFFFFFFull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0x00000001FFFFFFFEull, 0x00000000FFFFFFFFull, 0x0000000000000002ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0x0000000000000005ull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000000ull, 0xFFFFFFFFFFFFFFFBull, 0x0000000000000000ull, 0x0000000000000000ull},
    {0x0000000000000005ull, 0x0000000000000007ull, 0x0000000000000000ull, 0x0000000000000005ull},
    {0xFFFFFFFFFFFFFFFBull, 0x0000000000000007ull, 0x0000000000000000ull, 0xFFFFFFFFFFFFFFFBull},
    {0x000000E8D4A51000ull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFF172B5AF000ull, 0x0000000000000000ull},
    {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull, 0x0000000000000000ull},
    {0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0x0000000000000000ull, 0xFFFFFFFFFFFFFFFFull},
    {0x8000000000000000ull, 0x0000000000000002ull, 0xC000000000000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x0000000100000000ull, 0xFFFFFFFF80000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0xFFFFFFFF00000000ull, 0x0000000080000000ull, 0x0000000000000000ull},
    {0x8000000000000000ull, 0x0000000080000000ull, 0xFFFFFFFF00000000ull, 0x0000000000000000ull},
    {0x6B8B4567327B23C6ull, 0x0000643C98696633ull, 0x00000000000112A9ull, 0x00003E45C584161Bull},
};

TEST(LongDivision, JavaResults) {
    for (const DivCase& c : kDivCases) {
        int64_t a = static_cast<int64_t>(c.fDividend), b = static_cast<int64_t>(c.fDivisor);
        // The row for the smallest long divided by -1 has a true quotient of 2^63, which does not
        // fit. Java wraps it to the smallest long again with remainder 0, so the helper has to
        // return that and must not trap on the overflow.
        EXPECT_EQ(static_cast<uint64_t>(LongDiv(a, b)), c.fQuotient) << std::hex << c.fDividend << " / " << c.fDivisor;
        EXPECT_EQ(static_cast<uint64_t>(LongRem(a, b)), c.fRemainder) << std::hex << c.fDividend << " % " << c.fDivisor;
        // With a divisor other than zero the checked forms must agree with the plain ones, so they
        // are run over the same rows.
        EXPECT_EQ(static_cast<uint64_t>(LongDivChecked(a, b)), c.fQuotient) << std::hex << c.fDividend << " / " << c.fDivisor;
        EXPECT_EQ(static_cast<uint64_t>(LongRemChecked(a, b)), c.fRemainder) << std::hex << c.fDividend << " % " << c.fDivisor;
    }
}

// The quotient estimate of a divisor from 2^32 on may be one too large; operands of every
// length in both signs, against the compiler's own 64-bit division (which agrees with
// Java wherever the quotient fits). A fixed generator: the same operands every run.
TEST(LongDivision, AgreesWithTheCompilersDivisionOverOperandsOfEveryLength) {
    // The seed must not be 0: the shift-and-xor steps below map 0 to itself, and every operand
    // would then be 0.
    uint64_t state = 0x2545F4914F6CDD1Dull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // One draw supplies the choices and two further draws supply the operand bits, so length
        // and sign do not depend on the operand's own value. The draws are in separate statements,
        // which fixes their order.
        uint64_t r = next();
        // Bits 0 to 5 of r give the shift for the dividend and bits 6 to 11 the one for the
        // divisor. A shift of 0 keeps all 64 bits, while 63 leaves just 0 or 1, so short and long
        // operands meet in all combinations of length.
        int64_t a = static_cast<int64_t>(next() >> (r & 63));
        int64_t b = static_cast<int64_t>(next() >> ((r >> 6) & 63));
        // Bits 12 and 13 lie above the two length fields, so the signs are chosen independently of
        // the lengths and of each other.
        if (r & (1u << 12)) a = -a;
        if (r & (1u << 13)) b = -b;
        // The divisor is 0 now and then, mostly when a large shift leaves few bits. The compiler's
        // division has no defined result for it, so there is nothing to compare with.
        if (b == 0) continue;
        // This quotient overflows, which is undefined for the compiler's own division, so it
        // cannot serve as the reference. The table above holds this pair with Java's answer.
        if (a == INT64_MIN && b == -1) continue;
        // Fatal, so that the first wrong pair stops the run and does not produce thousands of
        // similar messages.
        ASSERT_EQ(LongDiv(a, b), a / b) << a << " / " << b;
        ASSERT_EQ(LongRem(a, b), a % b) << a << " % " << b;
        ++checked;
    }
    // Guards against a loop that skips nearly everything and passes without testing. A zero
    // divisor is expected about once in 64 rounds, some 310 of the 20000, so roughly 19700 pairs
    // should be checked.
    EXPECT_GT(checked, 19000);
}

// The division keeps the registers a C caller expects kept.
TEST(LongDivision, KeepsTheCallersRegisters) {
    // Three distinct marks go into the registers that the 32-bit C convention makes the callee
    // preserve. Distinct values also show a register restored from the wrong place.
    uint32_t ebx = 0x11111111u, esi = 0x22222222u, edi = 0x33333333u;
    uint32_t low, high;
    // Pushes the divisor and then the dividend, high word before low, so both longs lie in memory
    // order with the dividend nearest the top of the stack. The stack pointer is not adjusted
    // after the call, so this relies on LongRem removing its own 16 bytes. The marked registers
    // are in-out operands, which makes the compiler read them back; ecx is listed as clobbered
    // because the helper may change it.
    asm volatile(
        "pushl %[dh]\n\tpushl %[dl]\n\tpushl %[nh]\n\tpushl %[nl]\n\t"
        "call LongRem"
        : "=a"(low), "=d"(high), "+b"(ebx), "+S"(esi), "+D"(edi)
        : [nl] "i"(0x9ABCDEF0u), [nh] "i"(0x12345678u), [dl] "i"(0x00000007u), [dh] "i"(0x00000001u)
        : "ecx", "cc", "memory");
    EXPECT_EQ(ebx, 0x11111111u);
    EXPECT_EQ(esi, 0x22222222u);
    EXPECT_EQ(edi, 0x33333333u);
    // The remainder is put together from edx:eax and checked too, so the registers are shown to be
    // kept by a call that really did the division. The divisor 0x100000007 is wider than 32 bits,
    // which takes the longer route through the helper's work.
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, 0x123456789ABCDEF0ull % 0x100000007ull);
}

// A zero divisor throws. The factory makes no object before the VM's exceptions are
// ready, as in this test program; the class name is thrown as text then.
TEST(LongDivision, CheckedFormsThrowArithmeticExceptionOnAZeroDivisor) {
    // The payload checked below is the text form of the exception. With a factory that makes
    // objects the tag would differ, so the test stops here and says why.
    ASSERT_EQ(NewArithmeticException(), nullptr) << "this test expects the factory not ready";
    // 0 divided by 0 must throw as well, and so must the extreme and negative dividends: the
    // outcome depends on the divisor alone.
    for (int64_t dividend : {INT64_C(0), INT64_C(7), INT64_MIN, INT64_C(-1)}) {
        // The quotient is discarded, as the call should not return. CatchThrow runs it in its own
        // try frame, so the two throws of a round do not affect each other.
        Thrown div = CatchThrow([dividend] { LongDivChecked(dividend, 0); });
        Thrown rem = CatchThrow([dividend] { LongRemChecked(dividend, 0); });
        for (const Thrown& t : {div, rem}) {
            // Checked before the tag is compared: a null tag means that nothing was thrown, and
            // the message names the dividend for which that happened.
            ASSERT_NE(t.fTag, nullptr) << dividend;
            EXPECT_STREQ(t.fTag, kThrowTagConstText);
            EXPECT_STREQ(static_cast<const char*>(t.fValue), "java/lang/ArithmeticException");
        }
    }
    // A divisor with only its high word set is not zero.
    EXPECT_EQ(LongDivChecked(INT64_C(0x300000000), INT64_C(0x100000000)), 3);
    // The low word of the divisor is 0 here too, so a zero test that looked at that word alone
    // would throw. 0x300000005 is 3 times 0x100000000 with 5 left over.
    EXPECT_EQ(LongRemChecked(INT64_C(0x300000005), INT64_C(0x100000000)), 5);
}

// NaN converts to 0, values out of range stop at the nearest limit, and the rest are cut toward
// zero. The two results are separate conversions, and the int is not the low word of the long:
// 1.0E10 gives the long 0x2540BE400 but the int 0x7FFFFFFF, where the low word would be
// 0x540BE400.
struct DoubleToIntegerCase {
    uint64_t fValue;
    uint32_t fInt;
    uint64_t fLong;
};
// double bits, (int) value, (long) value
const DoubleToIntegerCase kDoubleToIntegerCases[] = {
    {0x7FF8000000000000ull, 0x00000000, 0x0000000000000000ull},  // NaN
    {0x7FF0000000000000ull, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // Infinity
    {0xFFF0000000000000ull, 0x80000000, 0x8000000000000000ull},  // -Infinity
    {0x0000000000000000ull, 0x00000000, 0x0000000000000000ull},  // 0.0
    {0x8000000000000000ull, 0x00000000, 0x0000000000000000ull},  // -0.0
    {0x3FE0000000000000ull, 0x00000000, 0x0000000000000000ull},  // 0.5
    {0xBFE0000000000000ull, 0x00000000, 0x0000000000000000ull},  // -0.5
    {0x3FEFFFFFFFFFFFFFull, 0x00000000, 0x0000000000000000ull},  // 0.9999999999999999
    {0xBFFFFFFFFFFFFFFFull, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFFull},  // -1.9999999999999998
    {0x4202A05F20000000ull, 0x7FFFFFFF, 0x00000002540BE400ull},  // 1.0E10
    {0xC202A05F20000000ull, 0x80000000, 0xFFFFFFFDABF41C00ull},  // -1.0E10
    {0x41DFFFFFFFC00000ull, 0x7FFFFFFF, 0x000000007FFFFFFFull},  // 2.147483647E9
    {0x41DFFFFFFFE00000ull, 0x7FFFFFFF, 0x000000007FFFFFFFull},  // 2.1474836475E9
    {0x41E0000000000000ull, 0x7FFFFFFF, 0x0000000080000000ull},  // 2.147483648E9
    {0xC1E0000000000000ull, 0x80000000, 0xFFFFFFFF80000000ull},  // -2.147483648E9
    {0xC1E00000001CCCCDull, 0x80000000, 0xFFFFFFFF80000000ull},  // -2.1474836489E9
    {0xC1E0000000200000ull, 0x80000000, 0xFFFFFFFF7FFFFFFFull},  // -2.147483649E9
    {0x41F0000000080000ull, 0x7FFFFFFF, 0x0000000100000000ull},  // 4.2949672965E9
    {0x43DFFFFFFFFFFFFFull, 0x7FFFFFFF, 0x7FFFFFFFFFFFFC00ull},  // 9.2233720368547748E18
    {0x43E0000000000000ull, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // 9.223372036854776E18
    {0xC3E0000000000000ull, 0x80000000, 0x8000000000000000ull},  // -9.223372036854776E18
    {0xC3E0000000000001ull, 0x80000000, 0x8000000000000000ull},  // -9.223372036854778E18
    {0x43E158E460913D00ull, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // 1.0E19
    {0xFE37E43C8800759Cull, 0x80000000, 0x8000000000000000ull},  // -1.0E300
    {0x0000000000000001ull, 0x00000000, 0x0000000000000000ull},  // 4.9E-324
    {0xC19D6F3457F2B021ull, 0xF8A432EB, 0xFFFFFFFFF8A432EBull},  // -1.23456789987E8
    {0x434AA535D3D0C000ull, 0x7FFFFFFF, 0x00354A6BA7A18000ull},  // 1.5E16
};

// Floats are sparse near the int limit. The largest float below 2^31 is 2147483520, which converts
// to 0x7FFFFF80; the next one is 2^31 itself and stops at 0x7FFFFFFF. On the negative side -2^31
// is exact and needs no limiting, though it gives the same pattern as the values below it.
struct FloatToIntegerCase {
    uint32_t fValue;
    uint32_t fInt;
    uint64_t fLong;
};
// float bits, (int) value, (long) value
const FloatToIntegerCase kFloatToIntegerCases[] = {
    {0x7FC00000, 0x00000000, 0x0000000000000000ull},  // NaN
    {0x7F800000, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // Infinity
    {0xFF800000, 0x80000000, 0x8000000000000000ull},  // -Infinity
    {0x00000000, 0x00000000, 0x0000000000000000ull},  // 0.0
    {0x80000000, 0x00000000, 0x0000000000000000ull},  // -0.0
    {0x3F7FFFFF, 0x00000000, 0x0000000000000000ull},  // 0.99999994
    {0xBFC00000, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFFull},  // -1.5
    {0x501502F9, 0x7FFFFFFF, 0x00000002540BE400ull},  // 1.0E10
    {0xD01502F9, 0x80000000, 0xFFFFFFFDABF41C00ull},  // -1.0E10
    {0x4F000000, 0x7FFFFFFF, 0x0000000080000000ull},  // 2.14748365E9
    {0xCF000000, 0x80000000, 0xFFFFFFFF80000000ull},  // -2.14748365E9
    {0xCF000001, 0x80000000, 0xFFFFFFFF7FFFFF00ull},  // -2.1474839E9
    {0x4EFFFFFF, 0x7FFFFF80, 0x000000007FFFFF80ull},  // 2.14748352E9
    {0x5F000000, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // 9.223372E18
    {0x5EFFFFFF, 0x7FFFFFFF, 0x7FFFFF8000000000ull},  // 9.2233715E18
    {0xDF000000, 0x80000000, 0x8000000000000000ull},  // -9.223372E18
    {0x00000001, 0x00000000, 0x0000000000000000ull},  // 1.4E-45
    {0x7F7FFFFF, 0x7FFFFFFF, 0x7FFFFFFFFFFFFFFFull},  // 3.4028235E38
    {0x4B800000, 0x01000000, 0x0000000001000000ull},  // 1.6777216E7
    {0xC7F12065, 0xFFFE1DC0, 0xFFFFFFFFFFFE1DC0ull},  // -123456.79
};

TEST(FloatingToInteger, JavaResults) {
    AtVMPrecision([] {
        // Taken before the first conversion and compared after the last. The x87 stack has eight
        // places, so a helper that leaves values behind would in time make later loads overflow
        // and yield NaN in unrelated code.
        unsigned top = X87Top();
        for (const DoubleToIntegerCase& c : kDoubleToIntegerCases) {
            // Results are compared as unsigned words to match the table, where the lower limit is
            // written as 0x80000000.
            EXPECT_EQ(static_cast<uint32_t>(DoubleToInt(D(c.fValue))), c.fInt) << std::hex << c.fValue;
            EXPECT_EQ(static_cast<uint64_t>(DoubleToLong(D(c.fValue))), c.fLong) << std::hex << c.fValue;
        }
        for (const FloatToIntegerCase& c : kFloatToIntegerCases) {
            // The float helpers are separate entry points with their own table, because rounding
            // to float changes which inputs lie next to a limit.
            EXPECT_EQ(static_cast<uint32_t>(FloatToInt(F(c.fValue))), c.fInt) << std::hex << c.fValue;
            EXPECT_EQ(static_cast<uint64_t>(FloatToLong(F(c.fValue))), c.fLong) << std::hex << c.fValue;
        }
        EXPECT_EQ(X87Top(), top) << "a conversion left a value on the x87 stack";
    });
}

// The conversions truncate whatever rounding the caller has selected, and give the
// caller's control word back unchanged.
TEST(FloatingToInteger, TruncateUnderAnyRoundingAndRestoreTheControlWord) {
    // Bits 10 and 11 select the rounding: 01 in 0x067F is down, 10 in 0x0A7F is up, and the other
    // two words round to nearest. 0x037F differs from the first word in its precision bits only.
    const uint16_t kWords[] = {0x027F, 0x067F /* down */, 0x0A7F /* up */, 0x037F /* 64-bit */};
    for (uint16_t word : kWords) {
        uint16_t saved = ControlWord();
        SetControlWord(word);
        // The names give the sign of the input, not the rounding mode. Both signs are needed:
        // rounding down turns 2.75 into 2, which looks right, but -2.75 into -3; rounding up fails
        // the other way round, and rounding to nearest gives 3 and -3.
        int32_t up = DoubleToInt(2.75), down = DoubleToInt(-2.75);
        int64_t wideUp = DoubleToLong(2.75), wideDown = DoubleToLong(-2.75);
        int32_t fUp = FloatToInt(2.75f), fDown = FloatToInt(-2.75f);
        int64_t fWideUp = FloatToLong(2.75f), fWideDown = FloatToLong(-2.75f);
        // Read before the saved word is loaded, since it would otherwise show the test's own
        // restore and not what the helpers left. The results wait in locals, so the test library's
        // code runs under the normal control word again.
        uint16_t after = ControlWord();
        SetControlWord(saved);
        EXPECT_EQ(after, word) << std::hex << word;
        EXPECT_EQ(up, 2) << std::hex << word;
        EXPECT_EQ(down, -2) << std::hex << word;
        EXPECT_EQ(wideUp, 2) << std::hex << word;
        EXPECT_EQ(wideDown, -2) << std::hex << word;
        EXPECT_EQ(fUp, 2) << std::hex << word;
        EXPECT_EQ(fDown, -2) << std::hex << word;
        EXPECT_EQ(fWideUp, 2) << std::hex << word;
        EXPECT_EQ(fWideDown, -2) << std::hex << word;
    }
}

// The two forms differ only when an operand is NaN: fcmpl then gives -1 and fcmpg gives 1. For all
// ordered pairs both columns are equal, and 0.0 and -0.0 compare as equal.
struct FloatCompareCase {
    uint32_t fA, fB;
    int32_t fL, fG;
};
// a bits, b bits, fcmpl, fcmpg
const FloatCompareCase kFloatCompareCases[] = {
    {0x7FC00000, 0x3F800000, -1, 1},  // NaN 1.0
    {0x3F800000, 0x7FC00000, -1, 1},  // 1.0 NaN
    {0x7FC00000, 0x7FC00000, -1, 1},  // NaN NaN
    {0x00000000, 0x80000000, 0, 0},  // 0.0 -0.0
    {0x80000000, 0x00000000, 0, 0},  // -0.0 0.0
    {0x3F800000, 0x40000000, -1, -1},  // 1.0 2.0
    {0x40000000, 0x3F800000, 1, 1},  // 2.0 1.0
    {0x3F800000, 0x3F800000, 0, 0},  // 1.0 1.0
    {0x7F800000, 0x7F800000, 0, 0},  // Infinity Infinity
    {0xFF800000, 0x7F800000, -1, -1},  // -Infinity Infinity
    {0x3F800001, 0x3F800000, 1, 1},  // 1.0000001 1.0
    {0xFF7FFFFF, 0xFF800000, 1, 1},  // -3.4028235E38 -Infinity
    {0x00000001, 0x00000000, 1, 1},  // 1.4E-45 0.0
    {0x7FC00000, 0x7F800000, -1, 1},  // NaN Infinity
};

// The same rules for doubles. The rows with 4.9E-324, the smallest positive double, require 1
// against 0.0 and -1 for its negative, so subnormal operands must not be treated as zero.
struct DoubleCompareCase {
    uint64_t fA, fB;
    int32_t fL, fG;
};
// a bits, b bits, dcmpl, dcmpg
const DoubleCompareCase kDoubleCompareCases[] = {
    {0x7FF8000000000000ull, 0x3FF0000000000000ull, -1, 1},  // NaN 1.0
    {0x3FF0000000000000ull, 0x7FF8000000000000ull, -1, 1},  // 1.0 NaN
    {0x7FF8000000000000ull, 0x7FF8000000000000ull, -1, 1},  // NaN NaN
    {0x0000000000000000ull, 0x8000000000000000ull, 0, 0},  // 0.0 -0.0
    {0x8000000000000000ull, 0x0000000000000000ull, 0, 0},  // -0.0 0.0
    {0x3FF0000000000000ull, 0x4000000000000000ull, -1, -1},  // 1.0 2.0
    {0x4000000000000000ull, 0x3FF0000000000000ull, 1, 1},  // 2.0 1.0
    {0x3FF0000000000000ull, 0x3FF0000000000000ull, 0, 0},  // 1.0 1.0
    {0x7FF0000000000000ull, 0x7FF0000000000000ull, 0, 0},  // Infinity Infinity
    {0xFFF0000000000000ull, 0x7FF0000000000000ull, -1, -1},  // -Infinity Infinity
    {0x3FF0000000000001ull, 0x3FF0000000000000ull, 1, 1},  // 1.0000000000000002 1.0
    {0x0000000000000001ull, 0x0000000000000000ull, 1, 1},  // 4.9E-324 0.0
    {0x8000000000000001ull, 0x0000000000000000ull, -1, -1},  // -4.9E-324 0.0
    {0x7FF8000000000000ull, 0xFFF0000000000000ull, -1, 1},  // NaN -Infinity
};

TEST(FloatingCompare, JavaResults) {
    AtVMPrecision([] {
        for (const FloatCompareCase& c : kFloatCompareCases) {
            // Both forms run on the same pair, so a NaN row checks the two opposite answers
            // together and an ordered row checks that the forms agree.
            EXPECT_EQ(FloatCompareL(F(c.fA), F(c.fB)), c.fL) << std::hex << c.fA << " " << c.fB;
            EXPECT_EQ(FloatCompareG(F(c.fA), F(c.fB)), c.fG) << std::hex << c.fA << " " << c.fB;
        }
        for (const DoubleCompareCase& c : kDoubleCompareCases) {
            EXPECT_EQ(DoubleCompareL(D(c.fA), D(c.fB)), c.fL) << std::hex << c.fA << " " << c.fB;
            EXPECT_EQ(DoubleCompareG(D(c.fA), D(c.fB)), c.fG) << std::hex << c.fA << " " << c.fB;
        }
    });
    // Any NaN, whatever its sign or payload, is unordered.
    EXPECT_EQ(FloatCompareG(F(0xFF800001u), 1.0f), 1);
    // This pattern is one bit away from -Infinity, 0xFFF0000000000000. The exponent bits are the
    // same, so the NaN is recognised only if the fraction is taken into account; as -Infinity it
    // would be less than 1.0 and the answer would be 1.
    EXPECT_EQ(DoubleCompareL(1.0, D(0xFFF0000000000001ull)), -1);
}

// frem and drem call the numeric library's Java remainder; these are the cases where the
// exponents lie far apart or the operands are subnormal.
struct DoubleRemainderCase {
    // The remainder is that of a quotient cut toward zero, and it takes the dividend's sign:
    // -1.0E300 % 7.0 is -1.0 and -0.0 % 1.0 stays -0.0. An infinite divisor returns the dividend
    // unchanged. The result is exact, so the whole bit pattern is compared without a tolerance;
    // 5.5 % 2.5 is 0.5, which is 0x3FE0000000000000.
    uint64_t fA, fB, fRemainder;
};
// a bits, b bits, (a % b) bits
const DoubleRemainderCase kDoubleRemainderCases[] = {
    {0x7E37E43C8800759Cull, 0x4008000000000000ull, 0x0000000000000000ull},  // 1.0E300 % 3.0
    {0xFE37E43C8800759Cull, 0x401C000000000000ull, 0xBFF0000000000000ull},  // -1.0E300 % 7.0
    {0x4016000000000000ull, 0x4004000000000000ull, 0x3FE0000000000000ull},  // 5.5 % 2.5
    {0x3FB999999999999Aull, 0x3F9EB851EB851EB8ull, 0x3F847AE147AE1480ull},  // 0.1 % 0.03
    {0x0000000000000001ull, 0x0000000000000001ull, 0x0000000000000000ull},  // 4.9E-324 % 4.9E-324
    {0x000012688B70E62Bull, 0x00000000000017B8ull, 0x0000000000000343ull},  // 1.0E-310 % 3.0E-320
    {0x7FEFFFFFFFFFFFFFull, 0x0000000000000001ull, 0x0000000000000000ull},  // 1.7976931348623157E308 % 4.9E-324
    {0x419D6F3454000000ull, 0x3F50624DD2F1A9FCull, 0x3F50624B1084C21Cull},  // 1.23456789E8 % 0.001
    {0x8000000000000000ull, 0x3FF0000000000000ull, 0x8000000000000000ull},  // -0.0 % 1.0
    {0x401C000000000000ull, 0x7FF0000000000000ull, 0x401C000000000000ull},  // 7.0 % Infinity
};

struct FloatRemainderCase {
    // The float table has its own values because 0.1f and 0.03f are not the doubles 0.1 and 0.03,
    // so their exact remainder differs as well. In the row 1.4E-45 % 2.8E-45 the dividend is
    // smaller than the divisor and comes back as it is, although both are subnormal.
    uint32_t fA, fB, fRemainder;
};
// a bits, b bits, (a % b) bits
const FloatRemainderCase kFloatRemainderCases[] = {
    {0x7149F2CA, 0x40400000, 0x00000000},  // 1.0E30 % 3.0
    {0xF149F2CA, 0x40E00000, 0xBF800000},  // -1.0E30 % 7.0
    {0x40B00000, 0x40200000, 0x3F000000},  // 5.5 % 2.5
    {0x3DCCCCCD, 0x3CF5C28F, 0x3C23D70E},  // 0.1 % 0.03
    {0x00000001, 0x00000002, 0x00000001},  // 1.4E-45 % 2.8E-45
    {0x7F7FFFFF, 0x00000001, 0x00000000},  // 3.4028235E38 % 1.4E-45
    {0x47F12065, 0x3A83126F, 0x395043F8},  // 123456.79 % 0.001
    {0x80000000, 0x3F800000, 0x80000000},  // -0.0 % 1.0
    {0x40E00000, 0xFF800000, 0x40E00000},  // 7.0 % -Infinity
};

TEST(FloatingRemainder, JavaResults) {
    // The remainder is taken under the VM's control word because that is the setting in which the
    // interpreter calls it; another precision or rounding could hide a difference in the last bit.
    AtVMPrecision([] {
        // The results go through Bits, so the rows with -0.0 fail if the sign of a zero remainder
        // is lost, which a comparison of the numbers would let pass.
        for (const DoubleRemainderCase& c : kDoubleRemainderCases)
            EXPECT_EQ(Bits(DoubleRemainder(D(c.fA), D(c.fB))), c.fRemainder) << std::hex << c.fA << " % " << c.fB;
        for (const FloatRemainderCase& c : kFloatRemainderCases)
            EXPECT_EQ(Bits(FloatRemainder(F(c.fA), F(c.fB))), c.fRemainder) << std::hex << c.fA << " % " << c.fB;
    });
}

}  // namespace
