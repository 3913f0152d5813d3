// Integer and Long: text of a number in a radix, and a number from its text.
#include "Native/Numeric/ooNumericNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"

namespace {

const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

int32_t CheckedRadix(int32_t radix) { return radix < 2 || radix > 36 ? 10 : radix; }

// Digits are produced from the least significant end. A signed value is worked on as its
// negative magnitude, which exists for every value, the most negative one included.
template <typename Signed, typename Unsigned>
ooString* RadixText(Signed value, int32_t radix, bool isUnsigned) {
    char buffer[8 * sizeof(Signed) + 1];
    char* end = buffer + sizeof buffer;
    char* p = end;
    radix = CheckedRadix(radix);
    if (isUnsigned) {
        Unsigned rest = static_cast<Unsigned>(value);
        do {
            *--p = kDigits[rest % static_cast<Unsigned>(radix)];
            rest /= static_cast<Unsigned>(radix);
        } while (rest != 0);
    } else {
        bool negative = value < 0;
        Signed rest = negative ? value : -value;
        do {
            Signed quotient = rest / radix;  // rounds toward zero, so the digit is >= 0
            *--p = kDigits[quotient * radix - rest];
            rest = quotient;
        } while (rest != 0);
        if (negative) *--p = '-';
    }
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(p), static_cast<int32_t>(end - p), false);
}

int DigitValue(uint8_t c, int32_t radix) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (radix > 10 && c >= 'a' && c <= 'z') digit = c - 'a' + 10;
    if (radix > 10 && c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
    return digit < radix ? digit : -1;
}

[[noreturn]] void ThrowNumberFormat(ooString* text) {
    ThrowVMException(NewNumberFormatException(text), "java/lang/NumberFormatException");
}

// The text is read in its modified UTF-8 form: every digit is an ASCII character, so a
// byte of a longer sequence is simply not a digit.
//
// The result is accumulated negatively, so that the most negative value needs no room
// beyond the type: limit is that value for a negative text and minus the largest value
// otherwise, and guard keeps the multiplication from passing it.
template <typename Signed>
Signed ParseRadix(ooString* text, int32_t radix, Signed mostNegative, Signed mostPositive) {
    if (text == nullptr) ThrowNumberFormat(nullptr);
    ooString::EnsureUTF8(text);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text->UTFChars());
    if (radix < 2 || radix > 36 || *p == '\0') ThrowNumberFormat(text);
    bool negative = *p == '-';
    if (negative && *++p == '\0') ThrowNumberFormat(text);
    Signed limit = negative ? mostNegative : -mostPositive;
    Signed guard = limit / radix;
    Signed result = 0;
    for (; *p != '\0'; ++p) {
        int digit = DigitValue(*p, radix);
        if (digit < 0 || result < guard) ThrowNumberFormat(text);
        result *= radix;
        if (result < limit + digit) ThrowNumberFormat(text);
        result -= digit;
    }
    return negative ? result : -result;
}

}  // namespace

namespace java_lang {

ooString* Integer_toString(int32_t value, int32_t radix, int32_t isUnsigned) {
    return RadixText<int32_t, uint32_t>(value, radix, isUnsigned != 0);
}

ooString* Long_toString(int64_t value, int32_t radix, int32_t isUnsigned) {
    return RadixText<int64_t, uint64_t>(value, radix, isUnsigned != 0);
}

int32_t Integer_parseInt(ooString* text, int32_t radix) {
    return ParseRadix<int32_t>(text, radix, INT32_MIN, INT32_MAX);
}

int64_t Long_parseLong(ooString* text, int32_t radix) {
    return ParseRadix<int64_t>(text, radix, INT64_MIN, INT64_MAX);
}

}  // namespace java_lang

namespace {
const ooNativeMethodRow kIntegerRows[] = {
    {"toString", "(IIZ)Ljava/lang/String;", reinterpret_cast<void*>(&java_lang::Integer_toString)},
    {"parseInt", "(Ljava/lang/String;I)I", reinterpret_cast<void*>(&java_lang::Integer_parseInt)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kLongRows[] = {
    {"toString", "(JIZ)Ljava/lang/String;", reinterpret_cast<void*>(&java_lang::Long_toString)},
    {"parseLong", "(Ljava/lang/String;I)J", reinterpret_cast<void*>(&java_lang::Long_parseLong)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Integer = {"java/lang/Integer", kIntegerRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_Long = {"java/lang/Long", kLongRows, nullptr, nullptr};
