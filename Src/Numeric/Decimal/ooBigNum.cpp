// Big-number arithmetic: 32-bit words, least significant first, products in 64 bits.
#include <cstring>

#include "Numeric/Decimal/ooBigNum.h"
#include "Numeric/SoftFloat/ooSoftFloat.h"

namespace {

// The size class that holds `words` words.
int ClassFor(int words) {
    // Rounds up to a power of two: 5 words give class 3, which holds 8.
    int k = 0;
    while ((1 << k) < words) ++k;
    return k;
}

// Keeps the top word in use nonzero and gives zero the form wds == 0. BigNum_Compare and TopBits
// depend on this.
void Trim(BigNum* b) {
    while (b->wds > 0 && b->x()[b->wds - 1] == 0) --b->wds;
}

int BitLength(uint32_t word) {
    int bits = 0;
    while (word != 0) {
        ++bits;
        word >>= 1;
    }
    return bits;
}

// The top 64 bits of b, left-aligned, and the bit length of b.
uint64_t TopBits(const BigNum* b, int* length) {
    // b must not be zero, since the top word is read unconditionally.
    int wds = b->wds;
    const uint32_t* x = b->x();
    *length = (wds - 1) * 32 + BitLength(x[wds - 1]);
    uint64_t top = 0;
    int taken = 0;
    // Three words are enough to fill the window. For a 65-bit number the shifts are 63, 31 and -1,
    // so the lowest word gives all but its last bit.
    for (int i = wds - 1; i >= 0 && taken < 96; --i, taken += 32) {
        int shift = 64 - *length + i * 32;  // where word i lands in the window
        if (shift >= 64 || shift <= -32) continue;
        top |= shift >= 0 ? uint64_t(x[i]) << shift : uint64_t(x[i]) >> -shift;
    }
    return top;
}

}  // namespace

BigNum* BigNum_FromInt(uint32_t value) {
    BigNum* b = BigNum_Alloc(1);
    if (b == nullptr) return nullptr;
    b->x()[0] = value;
    b->wds = value != 0 ? 1 : 0;
    return b;
}

BigNum* BigNum_FromUInt64(uint64_t value) {
    BigNum* b = BigNum_Alloc(1);
    if (b == nullptr) return nullptr;
    b->x()[0] = uint32_t(value);
    b->x()[1] = uint32_t(value >> 32);
    b->wds = 2;
    Trim(b);
    return b;
}

BigNum* BigNum_Copy(const BigNum* b) {
    BigNum* copy = BigNum_Alloc(b->k);
    if (copy == nullptr) return nullptr;
    copy->sign = b->sign;
    copy->wds = b->wds;
    std::memcpy(copy->x(), b->x(), size_t(b->wds) * sizeof(uint32_t));
    return copy;
}

BigNum* BigNum_MultiplyAdd(BigNum* b, uint32_t m, uint32_t a) {
    if (b == nullptr) return nullptr;
    uint64_t carry = a;
    uint32_t* x = b->x();
    for (int i = 0; i < b->wds; ++i) {
        // Cannot overflow: the largest product plus the largest carry is still below 2^64.
        uint64_t y = uint64_t(x[i]) * m + carry;
        x[i] = uint32_t(y);
        carry = y >> 32;
    }
    if (carry != 0) {
        // A full record is replaced by one of the next class. The old one is released even if that
        // allocation fails, so the caller must go on with the returned pointer only.
        if (b->wds >= b->maxwds) {
            BigNum* bigger = BigNum_Alloc(b->k + 1);
            if (bigger != nullptr) {
                bigger->wds = b->wds;
                std::memcpy(bigger->x(), b->x(), size_t(b->wds) * sizeof(uint32_t));
            }
            BigNum_Free(b);
            if (bigger == nullptr) return nullptr;
            b = bigger;
        }
        b->x()[b->wds++] = uint32_t(carry);
    }
    return b;
}

BigNum* BigNum_FromDigits(const char* digits, int count) {
    // Nine digits at a time fit one word multiplier.
    int words = count / 9 + 2;
    BigNum* b = BigNum_Alloc(ClassFor(words));
    if (b == nullptr) return nullptr;
    int i = 0;
    while (i < count && b != nullptr) {
        uint32_t chunk = 0, scale = 1;
        // The last chunk may be shorter, and scale follows its length: 11 digits are taken as 9
        // with scale 10^9, then 2 with scale 100.
        for (int j = 0; j < 9 && i < count; ++j, ++i) {
            chunk = chunk * 10 + uint32_t(digits[i]);
            scale *= 10;
        }
        b = BigNum_MultiplyAdd(b, scale, chunk);
    }
    return b;
}

BigNum* BigNum_Multiply(const BigNum* a, const BigNum* b) {
    if (a->wds < b->wds) {
        const BigNum* t = a;
        a = b;
        b = t;
    }
    int wc = a->wds + b->wds;
    BigNum* c = BigNum_Alloc(ClassFor(wc));
    if (c == nullptr) return nullptr;
    uint32_t* z = c->x();
    // Records come with stale words, and the loop below adds into z, so it must start from zero.
    std::memset(z, 0, size_t(wc) * sizeof(uint32_t));
    const uint32_t* xa = a->x();
    const uint32_t* xb = b->x();
    for (int j = 0; j < b->wds; ++j) {
        uint64_t y = xb[j];
        if (y == 0) continue;
        uint64_t carry = 0;
        for (int i = 0; i < a->wds; ++i) {
            // Product, old word and carry together reach at most 2^64 - 1, so the sum just fits.
            uint64_t p = xa[i] * y + z[i + j] + carry;
            z[i + j] = uint32_t(p);
            carry = p >> 32;
        }
        z[j + a->wds] = uint32_t(carry);
    }
    c->wds = wc;
    Trim(c);
    return c;
}

// The two low bits of e are handled by a small factor, the rest by cached powers 5^4, 5^8, 5^16
// and so on. For e = 13 that is 5, then 5^4 and 5^8. e must not be negative, or the loop would not
// end.
BigNum* BigNum_MultiplyPow5(BigNum* b, int e) {
    static const uint32_t kSmallPowers[] = {5, 25, 125};
    if (b == nullptr) return nullptr;
    if ((e & 3) != 0) {
        b = BigNum_MultiplyAdd(b, kSmallPowers[(e & 3) - 1], 0);
        if (b == nullptr) return nullptr;
    }
    e >>= 2;
    for (int index = 0; e != 0; ++index, e >>= 1) {
        if ((e & 1) == 0) continue;
        const BigNum* power = BigNum_PowerOfFiveSquare(index);
        BigNum* product = power != nullptr ? BigNum_Multiply(b, power) : nullptr;
        // Only b is released; the power belongs to the shared cache.
        BigNum_Free(b);
        if (product == nullptr) return nullptr;
        b = product;
    }
    return b;
}

BigNum* BigNum_ShiftLeft(BigNum* b, int n) {
    if (b == nullptr) return nullptr;
    // A shift of 37 moves the number up one whole word and 5 bits.
    int whole = n >> 5;
    int bits = n & 31;
    int words = b->wds + whole + 1;
    BigNum* c = BigNum_Alloc(ClassFor(words));
    if (c == nullptr) {
        BigNum_Free(b);
        return nullptr;
    }
    uint32_t* z = c->x();
    std::memset(z, 0, size_t(whole) * sizeof(uint32_t));
    const uint32_t* x = b->x();
    uint32_t carry = 0;
    for (int i = 0; i < b->wds; ++i) {
        // With bits == 0 the carry would need a shift by 32, which C++ leaves undefined, so that
        // case copies the words.
        z[whole + i] = bits != 0 ? (x[i] << bits) | carry : x[i];
        carry = bits != 0 ? x[i] >> (32 - bits) : 0;
    }
    z[whole + b->wds] = carry;
    c->wds = words;
    Trim(c);
    BigNum_Free(b);
    return c;
}

int BigNum_Compare(const BigNum* a, const BigNum* b) {
    // Without leading zero words, the longer number is the larger. Signs are ignored.
    if (a->wds != b->wds) return a->wds > b->wds ? 1 : -1;
    for (int i = a->wds - 1; i >= 0; --i) {
        if (a->x()[i] != b->x()[i]) return a->x()[i] > b->x()[i] ? 1 : -1;
    }
    return 0;
}

BigNum* BigNum_Difference(const BigNum* a, const BigNum* b) {
    int order = BigNum_Compare(a, b);
    int sign = 0;
    if (order < 0) {
        const BigNum* t = a;
        a = b;
        b = t;
        sign = 1;
    }
    BigNum* c = BigNum_Alloc(a->k);
    if (c == nullptr) return nullptr;
    c->sign = sign;
    uint64_t borrow = 0;
    for (int i = 0; i < a->wds; ++i) {
        // If the subtraction goes below zero, the 64-bit value wraps and bit 32 is set, which
        // becomes the next borrow: 0 - 1 stores 0xFFFFFFFF and borrows 1.
        uint64_t y = uint64_t(a->x()[i]) - (i < b->wds ? b->x()[i] : 0) - borrow;
        c->x()[i] = uint32_t(y);
        borrow = (y >> 32) & 1;
    }
    c->wds = a->wds;
    Trim(c);
    return c;
}

double BigNum_ToDouble(const BigNum* b, int* exponent) {
    if (b->wds == 0) {
        *exponent = 0;
        return 0.0;
    }
    int length;
    // For b = 1 this gives 2^52 with exponent -52. A value of 53 bits converts to double exactly.
    uint64_t top = TopBits(b, &length) >> 11;  // 53 bits; the rest is dropped
    *exponent = length - 53;
    return double(int64_t(top));
}

// Divides the two leading parts, then applies the difference of their exponents. b must not be
// zero.
double BigNum_Ratio(const BigNum* a, const BigNum* b) {
    int ea, eb;
    double da = BigNum_ToDouble(a, &ea);
    double db = BigNum_ToDouble(b, &eb);
    int shift = ea - eb;
    double ratio = da / db;
    // Only moderate ratios matter; clamp the scaling so the double stays finite.
    if (shift > 900) shift = 900;
    if (shift < -900) shift = -900;
    while (shift > 0) {
        // Steps of at most 60 keep the power within a uint64_t; a shift of 130 runs as 60, 60 and
        // 10.
        int step = shift > 60 ? 60 : shift;
        ratio *= double(uint64_t(1) << step);
        shift -= step;
    }
    while (shift < 0) {
        int step = -shift > 60 ? 60 : -shift;
        ratio /= double(uint64_t(1) << step);
        shift += step;
    }
    return ratio;
}

BigNum* BigNum_FromDouble(uint64_t doubleBits, int* exponent, int* bits) {
    int field = int((doubleBits >> 52) & 0x7FF);
    uint64_t significand = doubleBits & 0xFFFFFFFFFFFFFull;
    if (field != 0) {
        // Normal doubles have an implicit top bit. For 1.0 the field is 1023, giving 2^52 with
        // exponent -52 and 53 bits.
        significand |= uint64_t(1) << 52;
        *exponent = field - 1075;
    } else {
        *exponent = -1074;
    }
    int length = 0;
    for (uint64_t v = significand; v != 0; v >>= 1) ++length;
    *bits = length;
    return BigNum_FromUInt64(significand);
}

uint64_t BigNum_Ulp(uint64_t doubleBits) {
    int field = int((doubleBits >> 52) & 0x7FF);
    if (field <= 53) {  // the unit is subnormal
        // Fields 0 and 1 share the smallest unit, bit pattern 1; each further field doubles it.
        int shift = field <= 1 ? 0 : field - 1;
        return uint64_t(1) << shift;
    }
    // For 1.0, field 1023 becomes 971, the bits of 2^-52.
    return uint64_t(field - 52) << 52;
}
