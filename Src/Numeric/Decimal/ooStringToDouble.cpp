// Decimal to double after Gay's method: short inputs whose digits and power of ten are
// both exact doubles take one rounded operation; all others start from an approximation
// and are corrected by comparing, in big integers, the exact decimal value with the
// candidate double and half its unit in the last place.
//
// All floating steps that decide the result run in the software arithmetic, so the
// result does not depend on the x87 precision setting of the calling thread.
#include "Numeric/Decimal/ooStringToDouble.h"

#include "Numeric/Decimal/ooBigNum.h"
#include "Numeric/Decimal/ooDecimalText.h"
#include "Numeric/Decimal/ooNumericLocks.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"
#include "Numeric/SoftFloat/ooUnpackedFloat.h"

namespace {

const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const double kBigTens[] = {1e16, 1e32, 1e64, 1e128, 1e256};
// The last entry carries 2^106 so that it stays a normal double.
const double kTinyTens[] = {1e-16, 1e-32, 1e-64, 1e-128, 9007199254740992. * 9007199254740992.e-256};
const int kTinyTensScale = 106;
const int kMaxExactDigits = 15;
const int kTenPmax = 22;

const uint64_t kInfinityBits = 0x7FF0000000000000ull;
const uint64_t kLargestBits = 0x7FEFFFFFFFFFFFFFull;
const uint64_t kHiddenBit = uint64_t(1) << 52;

struct ooConversion {
    uint64_t fBits = 0;       // the positive result
    bool fOutOfMemory = false;
};

uint64_t Bits(double x) { return ooDoubleBits(x); }

// The first `count` digits as an integer (count <= 19).
uint64_t LeadingDigits(const ooDecimalText& text, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + uint64_t(text.fDigits[i]);
    return value;
}

// Step 1: at most 15 digits and a power of ten that keeps every operand exact.
bool FastPath(const ooDecimalText& text, uint64_t* bits) {
    if (text.fCount > kMaxExactDigits) return false;
    uint64_t value = ooSoftFloat::FromInt64To64(int64_t(LeadingDigits(text, text.fCount)));
    int64_t e = text.fExponent;
    if (e == 0) {
        *bits = value;
    } else if (e > 0 && e <= kTenPmax) {
        *bits = ooSoftFloat::Mul64(value, Bits(kTens[e]));
    } else if (e > 0 && e <= kTenPmax + kMaxExactDigits - text.fCount) {
        int room = kMaxExactDigits - text.fCount;  // exact: stays below 10^15
        value = ooSoftFloat::Mul64(value, Bits(kTens[room]));
        *bits = ooSoftFloat::Mul64(value, Bits(kTens[e - room]));
    } else if (e < 0 && e >= -kTenPmax) {
        *bits = ooSoftFloat::Div64(value, Bits(kTens[-e]));
    } else {
        return false;
    }
    return true;
}

UnpackedFloat Unpacked(double x) { return ooUnpack64(Bits(x)); }

// Step 2's starting point: the leading digits times 10^e1 through the power tables,
// with an unbounded exponent so that nothing overflows or underflows on the way.
uint64_t Approximation(const ooDecimalText& text) {
    int k = text.fCount < 19 ? text.fCount : 19;
    UnpackedFloat value;
    value.fKind = kFloatNumber;
    value.fSign = 0;
    value.fExponent = kLeadingBit;
    value.fFraction = LeadingDigits(text, k);
    ooNormalize(&value);
    int e1 = int(text.fExponent + (text.fCount - k));
    if (e1 > 0) {
        if ((e1 & 15) != 0) value = ooMultiplyUnpacked(value, Unpacked(kTens[e1 & 15]));
        for (int j = 0, n = e1 >> 4; n > 0; ++j, n >>= 1) {
            if (n & 1) value = ooMultiplyUnpacked(value, Unpacked(kBigTens[j]));
        }
    } else if (e1 < 0) {
        int n = -e1;
        if ((n & 15) != 0) value = ooDivideUnpacked(value, Unpacked(kTens[n & 15]));
        // n stays below 16 * 32, so the five table entries cover it.
        for (int j = 0, big = n >> 4; big > 0 && j < 5; ++j, big >>= 1) {
            if ((big & 1) == 0) continue;
            value = ooMultiplyUnpacked(value, Unpacked(kTinyTens[j]));
            if (j == 4) value.fExponent -= kTinyTensScale;
        }
    }
    if (value.fExponent > 1023) return kLargestBits;  // the correction decides
    return ooPack64(value);
}

// One comparison of the exact value with the candidate. Returns false when out of
// memory. *order: <0 within half an ulp, 0 exactly halfway, >0 farther; *above: the
// exact value lies above the candidate; *ulps: the distance in ulps (for order > 0);
// *beyondQuarter: the distance exceeds a quarter ulp (for order < 0).
bool Compare(const BigNum* digits, int64_t e, uint64_t candidate, int* order, bool* above,
             double* ulps, bool* beyondQuarter) {
    int q;
    int bitCount;
    BigNum* m = BigNum_FromDouble(candidate, &q, &bitCount);
    // D = digits * 2^e * 5^e, R = m * 2^q, H = 2^(q-1), all scaled to integers.
    int d5 = e > 0 ? int(e) : 0;
    int h5 = e < 0 ? int(-e) : 0;
    int d2 = int(e), h2 = q - 1;
    int low = d2 < h2 ? d2 : h2;
    BigNum* bd = BigNum_ShiftLeft(BigNum_MultiplyPow5(BigNum_Copy(digits), d5), d2 - low);
    BigNum* bs = BigNum_ShiftLeft(BigNum_MultiplyPow5(BigNum_FromInt(1), h5), h2 - low);
    BigNum* bb = (m != nullptr && bs != nullptr) ? BigNum_ShiftLeft(BigNum_Multiply(bs, m), 1)
                                                 : nullptr;
    BigNum* delta = (bb != nullptr && bd != nullptr) ? BigNum_Difference(bb, bd) : nullptr;
    bool ok = delta != nullptr;
    if (ok) {
        *above = delta->sign != 0;
        delta->sign = 0;
        *order = BigNum_Compare(delta, bs);
        *ulps = *order > 0 ? BigNum_Ratio(delta, bs) * 0.5 : 0.0;
        *beyondQuarter = false;
        if (*order < 0) {
            delta = BigNum_ShiftLeft(delta, 1);
            ok = delta != nullptr;
            if (ok) *beyondQuarter = BigNum_Compare(delta, bs) > 0;
        }
    }
    BigNum_Free(m);
    BigNum_Free(bd);
    BigNum_Free(bs);
    BigNum_Free(bb);
    BigNum_Free(delta);
    return ok;
}

// Step 2's loop: moves the candidate until it is the nearest double (ties to even).
ooConversion Correct(const ooDecimalText& text, uint64_t candidate) {
    ooConversion result;
    BigNum* digits = BigNum_FromDigits(text.fDigits, text.fCount);
    if (digits == nullptr) {
        result.fOutOfMemory = true;
        return result;
    }
    for (int round = 0;; ++round) {
        int order;
        bool above, beyondQuarter;
        double ulps;
        if (!Compare(digits, text.fExponent, candidate, &order, &above, &ulps, &beyondQuarter)) {
            result.fOutOfMemory = true;
            break;
        }
        uint64_t significand = candidate & (kHiddenBit - 1);
        // Below a power of two the next double down is only half an ulp away.
        bool halfStepBelow = significand == 0 && (candidate >> 52) > 1;
        if (order < 0) {
            if (!above && halfStepBelow && beyondQuarter) --candidate;
            break;
        }
        if (order == 0) {  // exactly halfway
            if (!above && halfStepBelow) {
                --candidate;  // the value is the double below
            } else if ((candidate & 1) != 0) {
                candidate = above ? candidate + 1 : candidate - 1;
            }
            break;
        }
        if (above && candidate == kLargestBits) {
            candidate = kInfinityBits;  // beyond the largest double by half an ulp or more
            break;
        }
        // Farther than half an ulp: move by the rounded distance (one ulp at least, and
        // one at a time once the estimate has had its chances).
        uint64_t steps = 1;
        if (round < 8 && ulps > 1.5) steps = ulps < 1e18 ? uint64_t(ulps + 0.5) : uint64_t(1e18);
        if (above) {
            candidate = kInfinityBits - candidate <= steps ? kLargestBits : candidate + steps;
        } else {
            candidate = candidate <= steps ? 0 : candidate - steps;
        }
    }
    BigNum_Free(digits);
    result.fBits = candidate;
    return result;
}

ooConversion Convert(const ooDecimalText& text) {
    ooConversion result;
    if (text.fCount == 0) return result;  // zero
    int64_t magnitude = text.fExponent + text.fCount;  // the value is below 10^magnitude
    if (magnitude > 310) {
        result.fBits = kInfinityBits;
        return result;
    }
    if (magnitude < -324) return result;  // below 10^-324: under half the smallest double
    if (FastPath(text, &result.fBits)) return result;
    if (!ooNumericLocks_Create()) {
        result.fOutOfMemory = true;
        return result;
    }
    return Correct(text, Approximation(text));
}

}  // namespace

extern "C" double StringToDouble(const char* text, char** end, int* error) {
    if (error != nullptr) *error = 0;
    ooDecimalText decimal;
    ooParseDecimal(text, &decimal);
    uint64_t bits = 0;
    switch (static_cast<ooDecimalKind>(decimal.fKind)) {
        case kDecimalNothing:
            decimal.fSign = 0;  // nothing converted: +0
            break;
        case kDecimalInfinity:
            bits = kInfinityBits;
            break;
        case kDecimalNaN:
            bits = 0x7FF8000000000000ull;
            break;
        case kDecimalNumber: {
            ooConversion conversion = Convert(decimal);
            if (conversion.fOutOfMemory) {
                if (error != nullptr) *error = kStringToDoubleNoMemory;
                decimal.fEnd = text;
                decimal.fSign = 0;
                break;
            }
            bits = conversion.fBits;
            bool zero = bits == 0 && decimal.fCount != 0;
            if ((zero || bits == kInfinityBits) && error != nullptr) *error = kStringToDoubleRange;
            break;
        }
    }
    if (end != nullptr) *end = const_cast<char*>(decimal.fEnd);
    if (decimal.fSign) bits ^= 0x8000000000000000ull;  // the sign comes last
    return ooDoubleFromBits(bits);
}
