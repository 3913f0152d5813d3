// The natives of java.math.BigInteger over big-endian magnitudes.
#include "Native/BigNumbers/ooBigNumberNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/BigNumbers/ooBigNumberChecks.h"

using namespace ooBigNumbers;

namespace {

// The number of one-bits of every byte value.
struct OneBitTable {
    // Entry i is its lowest bit plus the entry for i >> 1, which is smaller and so already filled:
    // 6 takes 0 + fCount[3] = 2.
    uint8_t fCount[256];
    constexpr OneBitTable() : fCount() {
        for (int i = 1; i < 256; ++i) fCount[i] = static_cast<uint8_t>((i & 1) + fCount[i >> 1]);
    }
};
constexpr OneBitTable kOneBits;

int OneBits(uint32_t w) {
    return kOneBits.fCount[w & 0xFF] + kOneBits.fCount[(w >> 8) & 0xFF] + kOneBits.fCount[(w >> 16) & 0xFF] +
           kOneBits.fCount[w >> 24];
}

// The position of the highest one-bit: 0 for 0, 32 with the top bit set.
int WordBitLength(uint32_t w) { return w == 0 ? 0 : 32 - __builtin_clz(w); }

// The bit length of the magnitude whose first non-zero word is at first and that ends at
// end, one less for a negative power of two. Saturates at the int range.
int32_t MagnitudeBitLength(int32_t sign, const uint32_t* words, int32_t first, int32_t end) {
    // The first word counts only its used bits, each later word a full 32: {1, 0} gives 64 - 32 +
    // 1 = 33. In 64 bits the product cannot overflow.
    int64_t length = int64_t(end - first) * 32 - 32 + WordBitLength(words[first]);
    // A magnitude is a power of two when its first word has a single one-bit and all later words
    // are 0. With a negative sign {1, 0} therefore gives 32, not 33.
    if (sign < 0 && OneBits(words[first]) == 1) {
        bool powerOfTwo = true;
        for (int32_t i = first + 1; i < end && powerOfTwo; ++i) powerOfTwo = words[i] == 0;
        if (powerOfTwo) --length;
    }
    return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

// Callers add up lengths in 64 bits; clamping before the cast keeps an oversized sum from wrapping
// to a small or negative length.
ooArray* NewWords(int64_t length) {
    if (length > INT32_MAX) length = INT32_MAX;  // the allocation refuses it
    return ooArray_New(WellKnownClass(ooWK_int_Array), static_cast<int32_t>(length));
}

uint32_t Low(uint64_t v) { return static_cast<uint32_t>(v); }
uint32_t High(uint64_t v) { return static_cast<uint32_t>(v >> 32); }

}  // namespace

// Leading zero words are skipped first, so that the remaining word counts can decide by
// themselves; only equal counts need a comparison from the most significant word down. {0, 5}
// against {7} leaves one word each and gives -1.
int32_t java_math_BigInteger::compareTo(ooObject*, int32_t xStart, ooArray* x, int32_t yStart, ooArray* y) {
    CheckRange(x, xStart, NonNull(x)->fLength);
    CheckRange(y, yStart, NonNull(y)->fLength);
    const uint32_t* xw = Words(x);
    const uint32_t* yw = Words(y);
    int32_t xEnd = x->fLength, yEnd = y->fLength;
    while (xStart < xEnd && xw[xStart] == 0) ++xStart;
    while (yStart < yEnd && yw[yStart] == 0) ++yStart;
    int32_t xCount = xEnd - xStart, yCount = yEnd - yStart;
    if (xCount != yCount) return xCount < yCount ? -1 : 1;
    for (int32_t i = 0; i < xCount; ++i) {
        uint32_t a = xw[xStart + i], b = yw[yStart + i];
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

// Adds y into x in place, with both aligned at their last, least significant words. As i falls in
// step with j, y must not be longer than x. A carry out of x's first word is not stored, so the
// sum has to fit in x.
ooArray* java_math_BigInteger::add(ooObject*, ooArray* x, ooArray* y) {
    CheckRoom(NonNull(y)->fLength, NonNull(x)->fLength);
    uint32_t* xw = Words(x);
    const uint32_t* yw = Words(y);
    int32_t i = x->fLength - 1;
    uint64_t carry = 0;
    for (int32_t j = y->fLength - 1; j >= 0; --j, --i) {
        carry += uint64_t(xw[i]) + yw[j];
        xw[i] = Low(carry);
        carry >>= 32;
    }
    // Past y's words only the carry is left to add, and the loop ends at the first word that
    // absorbs it.
    for (; carry != 0 && i >= 0; --i) {
        carry += xw[i];
        xw[i] = Low(carry);
        carry >>= 32;
    }
    return x;
}

// Subtracts in place, aligned at the ends, and leaves the words of x before xStart untouched. The
// value in x must be at least that in y, since a borrow left at xStart has nowhere to go.
ooArray* java_math_BigInteger::subtract(ooObject*, int32_t xStart, ooArray* x, int32_t yStart, ooArray* y) {
    CheckRange(x, xStart, NonNull(x)->fLength);
    CheckRange(y, yStart, NonNull(y)->fLength);
    CheckRoom(y->fLength - yStart, x->fLength - xStart);
    uint32_t* xw = Words(x);
    const uint32_t* yw = Words(y);
    int32_t i = x->fLength - 1;
    int64_t borrow = 0;
    for (int32_t j = y->fLength - 1; j >= yStart; --j, --i) {
        // The borrow is 0 or -1 and is added: 0 - 1 gives d = -1, which stores 0xFFFFFFFF and
        // borrows from the next word.
        int64_t d = int64_t(xw[i]) - yw[j] + borrow;
        xw[i] = static_cast<uint32_t>(d);
        borrow = d < 0 ? -1 : 0;
    }
    for (; borrow != 0 && i >= xStart; --i) {
        int64_t d = int64_t(xw[i]) + borrow;
        xw[i] = static_cast<uint32_t>(d);
        borrow = d < 0 ? -1 : 0;
    }
    return x;
}

// Montgomery's product, one word of x at a time from the least significant: the
// accumulator a (n + 1 words, a[j + 1] aligned with word j of y and m) takes x_i * y and
// the multiple t * m that clears its lowest word, and moves one word down in the same pass.
void java_math_BigInteger::multiplyMonty(ooObject*, ooArray* a, ooArray* x, ooArray* y, ooArray* m,
                                         int64_t mQuote) {
    // All lengths follow from the modulus. The accumulator is cleared before x and y are read, so
    // it must be an array of its own; x is written only at the end, so x and y may be the same
    // array.
    int32_t n = NonNull(m)->fLength;
    CheckRange(m, 0, n > 0 ? n : 1);  // an empty modulus is refused
    CheckLength(x, n);
    CheckLength(y, n);
    CheckRange(a, 0, int64_t(n) + 1);
    uint32_t* aw = Words(a);
    uint32_t* xw = Words(x);
    const uint32_t* yw = Words(y);
    const uint32_t* mw = Words(m);
    uint32_t quote = static_cast<uint32_t>(mQuote);
    std::memset(aw, 0, (size_t(n) + 1) * 4);
    for (int32_t i = n - 1; i >= 0; --i) {
        uint32_t xi = xw[i];
        // This clears the lowest word only if quote times m's last word is -1 modulo 2^32, which
        // needs an odd modulus. With a last word of 3 and quote 0x55555555, a low word of 6 gives
        // t = 0xFFFFFFFE, and 6 + 3t = 0x300000000 ends in a zero word.
        uint32_t t = (aw[n] + xi * yw[n - 1]) * quote;
        uint64_t productCarry = 0, reduceCarry = 0;
        for (int32_t j = n - 1; j >= 0; --j) {
            // The two products keep separate carries because a word, a product and a carry
            // together just fit 64 bits, while both products in one sum could overflow.
            uint64_t s = uint64_t(aw[j + 1]) + uint64_t(xi) * yw[j] + productCarry;
            productCarry = High(s);
            uint64_t r = uint64_t(Low(s)) + uint64_t(t) * mw[j] + reduceCarry;
            reduceCarry = High(r);
            if (j < n - 1) aw[j + 2] = Low(r);  // the lowest word is 0 and drops out
        }
        uint64_t top = uint64_t(aw[0]) + productCarry + reduceCarry;
        aw[1] = Low(top);
        aw[0] = High(top);
    }
    // a < 2m: one subtraction brings it below m.
    bool notSmaller = aw[0] != 0;
    if (!notSmaller) {
        // Stays true when all words match, so an accumulator equal to m is reduced to 0.
        notSmaller = true;
        for (int32_t j = 0; j < n; ++j) {
            if (aw[j + 1] != mw[j]) {
                notSmaller = aw[j + 1] > mw[j];
                break;
            }
        }
    }
    if (notSmaller) {
        int64_t borrow = 0;
        for (int32_t j = n - 1; j >= 0; --j) {
            int64_t d = int64_t(aw[j + 1]) - mw[j] + borrow;
            aw[j + 1] = static_cast<uint32_t>(d);
            borrow = d < 0 ? -1 : 0;
        }
        // A borrow left over here is paid by the extra top word, which goes from 1 to 0.
        aw[0] = static_cast<uint32_t>(int64_t(aw[0]) + borrow);
    }
    std::memcpy(xw, aw + 1, size_t(n) * 4);
}

ooArray* java_math_BigInteger::shiftLeft(ooObject*, ooArray* mag, int32_t n) {
    NonNull(mag);
    CheckNotNegative(n);
    int32_t words = n / 32, bits = n % 32, length = mag->fLength;
    // A further word is needed only when one-bits leave the top of the first word. Shifting
    // {0x80000001} by 33 has words = 1 and bits = 1, and the bit pushed out makes the result {1,
    // 2, 0}.
    bool extra = length > 0 && bits != 0 && (Words(mag)[0] >> (32 - bits)) != 0;
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = mag;
    ooArray* result = NewWords(int64_t(length) + words + (extra ? 1 : 0));
    // The allocation may collect and move the source, so it is read back from the frame's slot
    // before its words are used.
    mag = static_cast<ooArray*>(slots[0]);
    const uint32_t* src = Words(mag);
    uint32_t* dst = Words(result);
    if (bits == 0) {
        // The source goes to the front; the trailing words, one for each 32 bits shifted, keep the
        // zeros of a new array. A zero bit count has its own path because a shift by 32 is
        // undefined.
        std::memcpy(dst, src, size_t(length) * 4);
    } else if (length > 0) {
        int32_t k = 0;
        if (extra) dst[k++] = src[0] >> (32 - bits);
        for (int32_t j = 0; j < length - 1; ++j) dst[k++] = src[j] << bits | src[j + 1] >> (32 - bits);
        dst[k] = src[length - 1] << bits;
    }
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, result));
}

// Shifts towards the end in place; a negative number rounds towards negative infinity, so
// when one-bits leave, the magnitude grows by one.
ooArray* java_math_BigInteger::shiftRight(ooObject*, int32_t start, ooArray* mag, int32_t n, int32_t sign) {
    CheckRange(mag, start, NonNull(mag)->fLength);
    CheckNotNegative(n);
    uint32_t* w = Words(mag);
    int32_t end = mag->fLength, count = end - start;
    int32_t words = n / 32, bits = n % 32;
    bool lost = false;
    // Has to look before the words are overwritten: first at the words that leave whole, then at
    // the low bits of the last one that stays. For -5 shifted by 1, the lost bit turns magnitude 2
    // into 3, giving -3.
    if (sign < 0) {
        int32_t leaving = words < count ? words : count;
        for (int32_t i = end - leaving; i < end && !lost; ++i) lost = w[i] != 0;
        if (!lost && bits != 0 && words < count) lost = (w[end - 1 - words] & ((1u << bits) - 1)) != 0;
    }
    // Going from the end down reads each source word before it is overwritten; the bit shift after
    // it relies on the same order.
    for (int32_t i = end - 1; i >= start; --i) w[i] = i - words >= start ? w[i - words] : 0;
    if (bits != 0) {
        for (int32_t i = end - 1; i >= start; --i)
            w[i] = w[i] >> bits | (i - 1 >= start ? w[i - 1] << (32 - bits) : 0);
    }
    if (!lost) return mag;
    // A word that wraps to 0 passes the carry on to the one before it.
    for (int32_t i = end - 1; i >= start; --i) {
        if (++w[i] != 0) return mag;
    }
    // The carry ran out of the first word: one word more, 1 followed by zeros.
    ooArray* grown = NewWords(int64_t(count) + 1);
    Words(grown)[0] = 1;
    return grown;
}

ooArray* java_math_BigInteger::shiftRightOne(ooObject*, int32_t start, ooArray* mag) {
    CheckRange(mag, start, NonNull(mag)->fLength);
    uint32_t* w = Words(mag);
    // Runs from the end down so that w[i - 1] still holds its old lowest bit when that bit moves
    // in. The bit leaving the last word is dropped without rounding.
    for (int32_t i = mag->fLength - 1; i >= start; --i) w[i] = w[i] >> 1 | (i > start ? w[i - 1] << 31 : 0);
    return mag;
}

int32_t java_math_BigInteger::bitLength(int32_t sign, int32_t start, ooArray* mag) {
    CheckRange(mag, start, NonNull(mag)->fLength);
    const uint32_t* w = Words(mag);
    int32_t end = mag->fLength;
    while (start < end && w[start] == 0) ++start;
    // An all-zero magnitude has no first non-zero word to measure, so it is answered here.
    return start == end ? 0 : MagnitudeBitLength(sign, w, start, end);
}

// Unlike bitLength, this skips no leading zeros: the magnitude must start with a non-zero word
// unless sign is 0.
int32_t java_math_BigInteger::computeBitLength(ooObject*, int32_t sign, ooArray* mag) {
    if (sign == 0) return 0;
    CheckRange(mag, 0, 1);  // the first word must exist
    return MagnitudeBitLength(sign, Words(mag), 0, mag->fLength);
}

namespace {

// The cast hides the function's type from the compiler, so a descriptor and its parameters must be
// changed together: J, for one, stands for the int64_t mQuote. The leading ooObject* of some
// functions does not appear in the descriptor.
#define ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_math_BigInteger::name)}
const ooNativeMethodRow kRows[] = {
    ROW(compareTo, "(I[II[I)I"),
    ROW(add, "([I[I)[I"),
    ROW(subtract, "(I[II[I)[I"),
    ROW(multiplyMonty, "([I[I[I[IJ)V"),
    ROW(shiftLeft, "([II)[I"),
    ROW(shiftRight, "(I[III)[I"),
    ROW(shiftRightOne, "(I[I)[I"),
    ROW(bitLength, "(II[I)I"),
    ROW(computeBitLength, "(I[I)I"),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_java_math_BigInteger = {"java/math/BigInteger", kRows, nullptr, nullptr};
