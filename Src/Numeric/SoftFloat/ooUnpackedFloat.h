// The working form of one IEEE 754 operand, shared by the binary32 and binary64 code:
// the significand sits with its leading one at bit 55 so that both widths round
// through the same guard bits.
#ifndef NUMERIC_OOUNPACKEDFLOAT_H
#define NUMERIC_OOUNPACKEDFLOAT_H

#include <cstdint>

enum ooFloatKind : int {
    kFloatNumber = 0,    // normal or subnormal
    kFloatZero = 1,
    kFloatNaN = 2,
    kFloatInfinity = 3,
};

// Which of the two formats a packing produces.
enum ooFloatWidth : int {
    kBinary32 = 0,
    kBinary64 = 1,
};

struct UnpackedFloat {
    int fKind;           // an ooFloatKind
    int fSign;           // 0 or 1
    int fExponent;       // unbiased
    uint64_t fFraction;  // leading one at bit 55; guard and sticky bits below
};

constexpr int kLeadingBit = 55;
constexpr uint64_t kLeadingOne = uint64_t(1) << kLeadingBit;

// Default NaN results; the sign bit is added per operation.
constexpr uint32_t kDefaultNaN32 = 0x7FC00000u;
constexpr uint64_t kDefaultNaN64 = 0x7FF0000000000001ull;
constexpr uint32_t kSign32 = 0x80000000u;
constexpr uint64_t kSign64 = 0x8000000000000000ull;

UnpackedFloat ooUnpack32(uint32_t bits);
UnpackedFloat ooUnpack64(uint64_t bits);

// Rounds to nearest even and packs; the result widened to 64 bits for binary32.
uint64_t ooPack(const UnpackedFloat& value, ooFloatWidth width);
uint32_t ooPack32(const UnpackedFloat& value);
uint64_t ooPack64(const UnpackedFloat& value);

// Products and quotients of two numbers (kind kFloatNumber) with an unbounded exponent:
// the fraction carries the guard and sticky bits that ooPack rounds on. The quotient
// develops the bits binary64 needs.
UnpackedFloat ooMultiplyUnpacked(const UnpackedFloat& a, const UnpackedFloat& b);
UnpackedFloat ooDivideUnpacked(const UnpackedFloat& a, const UnpackedFloat& b);

// Shifts right, folding every bit shifted out into bit 0.
uint64_t ooShiftRightSticky(uint64_t value, int count);

// Moves the leading one of a non-zero fraction to bit 55, adjusting the exponent.
void ooNormalize(UnpackedFloat* value);

// Halving search for the number of leading zero bits of a non-zero word.
int ooLeadingZeros64(uint64_t value);

#endif  // NUMERIC_OOUNPACKEDFLOAT_H
