// Addition, multiplication and division on unpacked operands. Each keeps every bit it
// drops as a sticky one, so the packing step rounds the exact result.
#include "Numeric/SoftFloat/ooSoftFloat.h"
#include "Numeric/SoftFloat/ooUnpackedFloat.h"

namespace {

// The case code of a pair of operand classes.
constexpr int Pair(ooFloatKind a, ooFloatKind b) { return a * 256 + b; }

// Builds a value whose kind and sign say everything; Multiply and DivideNumbers also take it as a
// blank number and fill in the exponent and fraction.
UnpackedFloat Special(ooFloatKind kind, int sign) {
    UnpackedFloat value;
    value.fKind = kind;
    value.fSign = sign;
    value.fExponent = 0;
    value.fFraction = 0;
    return value;
}

// Swaps the operands so that a has the larger magnitude, lines b up with a's exponent, then adds
// or subtracts the fractions. The result can keep a's sign because the subtraction never goes
// below zero.
UnpackedFloat AddNumbers(UnpackedFloat a, UnpackedFloat b) {
    if (a.fExponent < b.fExponent || (a.fExponent == b.fExponent && a.fFraction < b.fFraction)) {
        UnpackedFloat t = a;
        a = b;
        b = t;
    }
    int difference = a.fExponent - b.fExponent;
    // A fraction lies below 2^56, so a shift of 56 or more leaves nothing but the sticky bit.
    b.fFraction = difference > 56 ? 1 : ooShiftRightSticky(b.fFraction, difference);
    if (a.fSign == b.fSign) {
        a.fFraction += b.fFraction;
    } else {
        a.fFraction -= b.fFraction;
        // Exact cancellation gives +0 whatever the signs were, and it must leave here because
        // ooNormalize needs a non-zero fraction.
        if (a.fFraction == 0) return Special(kFloatZero, 0);
    }
    // A sum can carry into bit 56 and a difference can lose its leading bits. For 1.5 + 1.5 the
    // leading one reaches bit 56, so this shifts right once and raises the exponent from 0 to 1.
    ooNormalize(&a);
    return a;
}

UnpackedFloat Add(const UnpackedFloat& a, const UnpackedFloat& b) {
    switch (Pair(ooFloatKind(a.fKind), ooFloatKind(b.fKind))) {
        case Pair(kFloatNumber, kFloatNumber):
            return AddNumbers(a, b);
        case Pair(kFloatZero, kFloatZero):
            // The AND of the signs gives -0 only for -0 + -0; other pairs of zeros give +0.
            return Special(kFloatZero, a.fSign & b.fSign);
        case Pair(kFloatZero, kFloatNumber):
            return b;
        case Pair(kFloatNumber, kFloatZero):
            return a;
        case Pair(kFloatInfinity, kFloatInfinity):
            // Opposite infinities have no sum; this NaN packs with its sign bit set, 0xFFC00000 in
            // binary32.
            if (a.fSign != b.fSign) return Special(kFloatNaN, 1);
            return a;
        case Pair(kFloatInfinity, kFloatNumber):
        case Pair(kFloatInfinity, kFloatZero):
            return a;
        case Pair(kFloatNumber, kFloatInfinity):
        case Pair(kFloatZero, kFloatInfinity):
            return b;
    }
    // One of the operands is a NaN.
    return Special(kFloatNaN, a.fKind == kFloatNaN ? a.fSign : b.fSign);
}

// The 112-bit product of two fractions, formed from 32-bit partial products and
// reduced to 56 bits with its leading one at bit 55 (or 56) plus a sticky bit.
uint64_t MultiplyFractions(uint64_t a, uint64_t b, int* carry) {
    uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    uint64_t low = aLow * bLow;
    uint64_t middle1 = aLow * bHigh;
    uint64_t middle2 = aHigh * bLow;
    uint64_t high = aHigh * bHigh;
    // Three terms below 2^32 cannot overflow 64 bits; the part above bit 31 is carried into
    // productHigh.
    uint64_t middle = (low >> 32) + (middle1 & 0xFFFFFFFFu) + (middle2 & 0xFFFFFFFFu);
    uint64_t productLow = (middle << 32) | (low & 0xFFFFFFFFu);
    uint64_t productHigh = high + (middle1 >> 32) + (middle2 >> 32) + (middle >> 32);
    // The product's leading one is at bit 110 or 111: keep bits 110..55 (or 111..56).
    int shift = (productHigh >> (111 - 64)) != 0 ? 56 : 55;
    *carry = shift - 55;
    // For 1.0 times 1.0 both fractions are 2^55 and the product is 2^110: productHigh is 2^46,
    // shift is 55 and kept is 2^55 with no carry.
    uint64_t kept = (productHigh << (64 - shift)) | (productLow >> shift);
    uint64_t lost = productLow & ((uint64_t(1) << shift) - 1);
    return kept | (lost != 0 ? 1 : 0);
}

UnpackedFloat Multiply(const UnpackedFloat& a, const UnpackedFloat& b) {
    int sign = a.fSign ^ b.fSign;
    switch (Pair(ooFloatKind(a.fKind), ooFloatKind(b.fKind))) {
        case Pair(kFloatNumber, kFloatNumber): {
            UnpackedFloat product = Special(kFloatNumber, sign);
            int carry = 0;
            product.fFraction = MultiplyFractions(a.fFraction, b.fFraction, &carry);
            // The carry is 1 when the significands multiply to 2 or more: 1.5 times 1.5 is 2.25,
            // so exponents 0 and 0 give 1.
            product.fExponent = a.fExponent + b.fExponent + carry;
            return product;
        }
        case Pair(kFloatNaN, kFloatNaN):
            return Special(kFloatNaN, sign);
        case Pair(kFloatZero, kFloatInfinity):
        case Pair(kFloatInfinity, kFloatZero):
            return Special(kFloatNaN, sign);
        case Pair(kFloatInfinity, kFloatNumber):
        case Pair(kFloatNumber, kFloatInfinity):
        case Pair(kFloatInfinity, kFloatInfinity):
            return Special(kFloatInfinity, sign);
        case Pair(kFloatZero, kFloatNumber):
        case Pair(kFloatNumber, kFloatZero):
        case Pair(kFloatZero, kFloatZero):
            return Special(kFloatZero, sign);
    }
    // Exactly one operand is a NaN here, and the result takes its sign rather than the XOR of
    // both.
    return Special(kFloatNaN, a.fKind == kFloatNaN ? a.fSign : b.fSign);
}

// Restoring division, one quotient bit per step, down to the lowest bit the width
// rounds on; a non-zero remainder becomes the sticky bit.
UnpackedFloat DivideNumbers(UnpackedFloat a, const UnpackedFloat& b, ooFloatWidth width) {
    UnpackedFloat quotient = Special(kFloatNumber, a.fSign ^ b.fSign);
    uint64_t remainder = a.fFraction;
    quotient.fExponent = a.fExponent - b.fExponent;
    // Doubling a smaller dividend once makes the first quotient bit a one, which puts the leading
    // one at bit 55: 1 / 1.5 is worked as 2 / 1.5 with exponent -1.
    if (remainder < b.fFraction) {
        remainder <<= 1;
        --quotient.fExponent;
    }
    // Binary32 needs bits 55 to 29, its 24 significand bits and three guard bits, so 27 steps do;
    // binary64 needs all 56.
    int lowest = width == kBinary32 ? 29 : 0;
    uint64_t bits = 0;
    for (int bit = kLeadingBit; bit >= lowest; --bit) {
        if (remainder >= b.fFraction) {
            remainder -= b.fFraction;
            bits |= uint64_t(1) << bit;
        }
        // The remainder is below b's fraction at this point, so doubling it stays under 2^57.
        remainder <<= 1;
    }
    if (remainder != 0) bits |= 1;
    quotient.fFraction = bits;
    return quotient;
}

UnpackedFloat Divide(const UnpackedFloat& a, const UnpackedFloat& b, ooFloatWidth width) {
    int sign = a.fSign ^ b.fSign;
    switch (Pair(ooFloatKind(a.fKind), ooFloatKind(b.fKind))) {
        case Pair(kFloatNumber, kFloatNumber):
            return DivideNumbers(a, b, width);
        case Pair(kFloatZero, kFloatZero):
        case Pair(kFloatInfinity, kFloatInfinity):
            return Special(kFloatNaN, sign);
        // A zero divisor under a non-zero dividend gives an infinity signed by both operands: 1 /
        // -0 is minus infinity.
        case Pair(kFloatNumber, kFloatZero):
        case Pair(kFloatInfinity, kFloatZero):
        case Pair(kFloatInfinity, kFloatNumber):
            return Special(kFloatInfinity, sign);
        case Pair(kFloatZero, kFloatNumber):
        case Pair(kFloatZero, kFloatInfinity):
        case Pair(kFloatNumber, kFloatInfinity):
            return Special(kFloatZero, sign);
    }
    // With two NaNs the dividend's sign wins, whereas Multiply combines both signs.
    return Special(kFloatNaN, a.fKind == kFloatNaN ? a.fSign : b.fSign);
}

}  // namespace

UnpackedFloat ooMultiplyUnpacked(const UnpackedFloat& a, const UnpackedFloat& b) {
    return Multiply(a, b);
}

UnpackedFloat ooDivideUnpacked(const UnpackedFloat& a, const UnpackedFloat& b) {
    return Divide(a, b, kBinary64);
}

namespace ooSoftFloat {

// Unpacking keeps no NaN payload, so a NaN operand comes out as the default NaN with a sign.
uint32_t Add32(uint32_t a, uint32_t b) { return ooPack32(Add(ooUnpack32(a), ooUnpack32(b))); }

// Subtracting +0 returns a unchanged and subtracting from +0 negates b, without
// arithmetic (a NaN operand keeps its payload on these paths).
uint32_t Sub32(uint32_t a, uint32_t b) {
    // This test must come before the one on a: 0 - 0 then returns +0, while negating b would give
    // -0. A b of -0 does not match and goes through Add32.
    if (b == 0) return a;
    if (a == 0) return b ^ kSign32;
    return Add32(a, b ^ kSign32);
}

uint32_t Mul32(uint32_t a, uint32_t b) {
    return ooPack32(Multiply(ooUnpack32(a), ooUnpack32(b)));
}

uint32_t Div32(uint32_t a, uint32_t b) {
    return ooPack32(Divide(ooUnpack32(a), ooUnpack32(b), kBinary32));
}

uint64_t Add64(uint64_t a, uint64_t b) { return ooPack64(Add(ooUnpack64(a), ooUnpack64(b))); }

uint64_t Sub64(uint64_t a, uint64_t b) {
    // The tests stand in the same order as in Sub32, for the same +0 result.
    if (b == 0) return a;
    if (a == 0) return b ^ kSign64;
    return Add64(a, b ^ kSign64);
}

uint64_t Mul64(uint64_t a, uint64_t b) {
    return ooPack64(Multiply(ooUnpack64(a), ooUnpack64(b)));
}

uint64_t Div64(uint64_t a, uint64_t b) {
    return ooPack64(Divide(ooUnpack64(a), ooUnpack64(b), kBinary64));
}

}  // namespace ooSoftFloat
