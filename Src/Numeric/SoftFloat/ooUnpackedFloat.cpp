#include "Numeric/SoftFloat/ooUnpackedFloat.h"

namespace {

struct ooFormat {
    int fBias;
    int fMaxBiased;       // largest biased exponent of a finite number
    int fGuardShift;      // position of the lowest guard bit inside fFraction
    int fFractionBits;    // stored fraction bits
};

constexpr ooFormat kFormat32 = {127, 254, 29, 23};
constexpr ooFormat kFormat64 = {1023, 2046, 0, 52};

const ooFormat& FormatOf(ooFloatWidth width) {
    switch (width) {
        case kBinary32: return kFormat32;
        case kBinary64: return kFormat64;
    }
    return kFormat64;
}

// Folds the bits below the three guard bits into the lowest guard bit, then rounds to
// nearest even on the guard bits. Returns the significand without its guard bits.
uint64_t RoundSignificand(uint64_t fraction, int guardShift) {
    if (guardShift > 0) {
        uint64_t below = fraction & ((uint64_t(1) << guardShift) - 1);
        fraction >>= guardShift;
        if (below != 0) fraction |= 1;
    }
    uint64_t guard = fraction & 7;
    if (!(guard == 4 && (fraction & 8) == 0)) fraction += 4;
    return fraction >> 3;
}

uint64_t SignBit(const ooFormat& format, int sign) {
    return uint64_t(sign) << (format.fFractionBits == 52 ? 63 : 31);
}

uint64_t Infinity(const ooFormat& format, int sign) {
    return SignBit(format, sign) | (uint64_t(format.fMaxBiased + 1) << format.fFractionBits);
}

uint64_t PackNumber(const UnpackedFloat& value, const ooFormat& format) {
    uint64_t sign = SignBit(format, value.fSign);
    int biased = value.fExponent + format.fBias;
    uint64_t hidden = uint64_t(1) << format.fFractionBits;
    if (biased >= 1) {
        uint64_t significand = RoundSignificand(value.fFraction, format.fGuardShift);
        if (significand >= (hidden << 1)) {  // the rounding carried out of the significand
            significand >>= 1;
            ++biased;
        }
        if (biased > format.fMaxBiased) return Infinity(format, value.fSign);
        return sign | (uint64_t(biased) << format.fFractionBits) | (significand & (hidden - 1));
    }
    // Subnormal: a carry into the hidden bit turns the result into the smallest normal,
    // which the addition of the hidden bit into the exponent field gives directly.
    int shift = 1 - biased;
    int limit = format.fGuardShift == 0 ? 56 : 27;
    if (shift > limit) return sign;
    uint64_t significand =
        RoundSignificand(ooShiftRightSticky(value.fFraction, shift), format.fGuardShift);
    return sign | significand;
}

}  // namespace

int ooLeadingZeros64(uint64_t value) {
    int count = 0;
    if ((value >> 32) == 0) { count += 32; value <<= 32; }
    if ((value >> 48) == 0) { count += 16; value <<= 16; }
    if ((value >> 56) == 0) { count += 8; value <<= 8; }
    if ((value >> 60) == 0) { count += 4; value <<= 4; }
    if ((value >> 62) == 0) { count += 2; value <<= 2; }
    if ((value >> 63) == 0) { count += 1; }
    return count;
}

uint64_t ooShiftRightSticky(uint64_t value, int count) {
    if (count <= 0) return value;
    if (count >= 64) return value != 0 ? 1 : 0;
    uint64_t lost = value & ((uint64_t(1) << count) - 1);
    return (value >> count) | (lost != 0 ? 1 : 0);
}

void ooNormalize(UnpackedFloat* value) {
    int shift = ooLeadingZeros64(value->fFraction) - (63 - kLeadingBit);
    if (shift > 0) {
        value->fFraction <<= shift;
    } else if (shift < 0) {
        value->fFraction = ooShiftRightSticky(value->fFraction, -shift);
    }
    value->fExponent -= shift;
}

namespace {

// Unpacks sign, biased exponent field and stored fraction of either width, moving the
// fraction so that the hidden bit lands at bit 55.
UnpackedFloat Unpack(int sign, int field, uint64_t fraction, const ooFormat& format) {
    UnpackedFloat value;
    value.fSign = sign;
    value.fExponent = 0;
    value.fFraction = 0;
    if (field == format.fMaxBiased + 1) {
        value.fKind = fraction != 0 ? kFloatNaN : kFloatInfinity;
        return value;
    }
    if (field == 0 && fraction == 0) {
        value.fKind = kFloatZero;
        return value;
    }
    value.fKind = kFloatNumber;
    int shift = kLeadingBit - format.fFractionBits;
    if (field == 0) {  // subnormal
        value.fExponent = 1 - format.fBias;
        value.fFraction = fraction << shift;
        ooNormalize(&value);
    } else {
        value.fExponent = field - format.fBias;
        value.fFraction = (fraction | (uint64_t(1) << format.fFractionBits)) << shift;
    }
    return value;
}

}  // namespace

UnpackedFloat ooUnpack32(uint32_t bits) {
    return Unpack(int(bits >> 31), int((bits >> 23) & 0xFF), bits & 0x7FFFFF, kFormat32);
}

UnpackedFloat ooUnpack64(uint64_t bits) {
    return Unpack(int(bits >> 63), int((bits >> 52) & 0x7FF), bits & 0xFFFFFFFFFFFFFull,
                  kFormat64);
}

uint64_t ooPack(const UnpackedFloat& value, ooFloatWidth width) {
    const ooFormat& format = FormatOf(width);
    switch (static_cast<ooFloatKind>(value.fKind)) {
        case kFloatNumber:
            return PackNumber(value, format);
        case kFloatZero:
            return SignBit(format, value.fSign);
        case kFloatNaN:
            return SignBit(format, value.fSign) |
                   (width == kBinary32 ? uint64_t(kDefaultNaN32) : kDefaultNaN64);
        case kFloatInfinity:
            return Infinity(format, value.fSign);
    }
    return 0;
}

uint32_t ooPack32(const UnpackedFloat& value) { return uint32_t(ooPack(value, kBinary32)); }
uint64_t ooPack64(const UnpackedFloat& value) { return ooPack(value, kBinary64); }
