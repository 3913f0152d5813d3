// The natives of java.math.Division, Multiplication and BitLevel over little-endian digit
// arrays (index 0 holds the least significant word) with explicit lengths.
#include "Native/BigNumbers/ooBigNumberNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Memory/Objects/ooObject.h"
#include "Native/BigNumbers/ooBigNumberChecks.h"

using namespace ooBigNumbers;

namespace {

uint32_t Low(uint64_t v) { return static_cast<uint32_t>(v); }
uint32_t High(uint64_t v) { return static_cast<uint32_t>(v >> 32); }

// result = source * 2 over length words, the bit that leaves the top going to
// result[length]; result may be source itself (the words are written from the top down).
void ShiftLeftOne(uint32_t* result, const uint32_t* source, int32_t length, bool topWord) {
    if (topWord) result[length] = 1;
    for (int32_t i = length - 1; i >= 0; --i) result[i] = source[i] << 1 | (i > 0 ? source[i - 1] >> 31 : 0);
}

}  // namespace

// Montgomery reduction of the 2n-word res by the n-word modulus: each step clears the
// lowest remaining word by adding a multiple of the modulus; the upper half is the result.
void java_math_Division::nativeMonReduction(ooArray* res, ooArray* modulus, int32_t length, int32_t inverse) {
    CheckNotNegative(length);
    CheckRange(modulus, 0, length);
    CheckRange(res, 0, 2 * int64_t(length) + 1);
    uint32_t* r = Words(res);
    const uint32_t* m = Words(modulus);
    uint32_t outer = 0;
    for (int32_t i = 0; i < length; ++i) {
        uint32_t factor = r[i] * static_cast<uint32_t>(inverse);
        uint64_t carry = 0;
        for (int32_t j = 0; j < length; ++j) {
            uint64_t s = uint64_t(r[i + j]) + uint64_t(factor) * m[j] + carry;
            r[i + j] = Low(s);
            carry = High(s);
        }
        uint64_t s = uint64_t(r[i + length]) + carry + outer;
        r[i + length] = Low(s);
        outer = High(s);
    }
    r[2 * length] = outer;
    std::memmove(r, r + length, (size_t(length) + 1) * 4);
}

void java_math_BitLevel::shiftLeftOneBit(ooArray* result, ooArray* source, int32_t length) {
    CheckNotNegative(length);
    CheckRange(source, 0, length);
    const uint32_t* src = Words(source);
    bool topWord = length > 0 && (src[length - 1] >> 31) != 0;
    CheckRange(result, 0, int64_t(length) + (topWord ? 1 : 0));
    ShiftLeftOne(Words(result), src, length, topWord);
}

// The cross products once, doubled, then the squares on the diagonal.
ooArray* java_math_Multiplication::square(ooArray* a, int32_t length, ooArray* res) {
    CheckNotNegative(length);
    CheckRange(a, 0, length);
    CheckRange(res, 0, 2 * int64_t(length));
    const uint32_t* x = Words(a);
    uint32_t* r = Words(res);
    std::memset(r, 0, size_t(length) * 2 * 4);
    for (int32_t i = 0; i < length; ++i) {
        uint64_t carry = 0;
        for (int32_t j = i + 1; j < length; ++j) {
            uint64_t s = uint64_t(r[i + j]) + uint64_t(x[i]) * x[j] + carry;
            r[i + j] = Low(s);
            carry = High(s);
        }
        r[i + length] = Low(carry);
    }
    // Twice the cross products stay below a^2, so no bit leaves the 2n words.
    ShiftLeftOne(r, r, 2 * length, false);
    uint64_t carry = 0;
    for (int32_t i = 0; i < length; ++i) {
        uint64_t sq = uint64_t(x[i]) * x[i];
        uint64_t low = uint64_t(r[2 * i]) + Low(sq) + carry;
        r[2 * i] = Low(low);
        uint64_t high = uint64_t(r[2 * i + 1]) + High(sq) + High(low);
        r[2 * i + 1] = Low(high);
        carry = High(high);
    }
    return res;
}

void java_math_Multiplication::nativeMultPAP(ooArray* a, ooArray* b, ooArray* t, int32_t aLength, int32_t bLength) {
    CheckNotNegative(aLength);
    CheckNotNegative(bLength);
    CheckRange(a, 0, aLength);
    CheckRange(b, 0, bLength);
    CheckRange(t, 0, int64_t(aLength) + bLength);
    const uint32_t* x = Words(a);
    const uint32_t* y = Words(b);
    uint32_t* r = Words(t);
    for (int32_t i = 0; i < aLength; ++i) {
        uint64_t carry = 0;
        uint32_t xi = x[i];
        for (int32_t j = 0; j < bLength; ++j) {
            uint64_t s = uint64_t(r[i + j]) + uint64_t(xi) * y[j] + carry;
            r[i + j] = Low(s);
            carry = High(s);
        }
        if (bLength > 0) r[i + bLength] = Low(carry);
    }
}

namespace {

const ooNativeMethodRow kDivisionRows[] = {
    {"nativeMonReduction", "([I[III)V", reinterpret_cast<void*>(&java_math_Division::nativeMonReduction)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kBitLevelRows[] = {
    {"shiftLeftOneBit", "([I[II)V", reinterpret_cast<void*>(&java_math_BitLevel::shiftLeftOneBit)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kMultiplicationRows[] = {
    {"square", "([II[I)[I", reinterpret_cast<void*>(&java_math_Multiplication::square)},
    {"nativeMultPAP", "([I[I[III)V", reinterpret_cast<void*>(&java_math_Multiplication::nativeMultPAP)},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ooNativeTable kNatives_java_math_BitLevel = {"java/math/BitLevel", kBitLevelRows, nullptr, nullptr};
ooNativeTable kNatives_java_math_Division = {"java/math/Division", kDivisionRows, nullptr, nullptr};
ooNativeTable kNatives_java_math_Multiplication = {"java/math/Multiplication", kMultiplicationRows, nullptr,
                                                   nullptr};
