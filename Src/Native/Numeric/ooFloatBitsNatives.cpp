// Double and Float: bit conversions and decimal text to double.
#include "Native/Numeric/ooNumericNatives.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"
#include "Numeric/Decimal/ooStringToDouble.h"

namespace {

const uint64_t kDoubleExponent = 0x7FF0000000000000ull;
const uint64_t kDoubleCanonicalNaN = 0x7FF8000000000000ull;
const uint32_t kFloatExponent = 0x7F800000u;
const uint32_t kFloatCanonicalNaN = 0x7FC00000u;

// Only this many bytes of the text take part in the conversion.
const uint32_t kMaxConvertedBytes = 399;

bool IsTrailer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 'F' || c == 'f' || c == 'D' || c == 'd';
}

[[noreturn]] void ThrowNumberFormat(ooString* text) {
    ThrowVMException(NewNumberFormatException(text), "java/lang/NumberFormatException");
}

}  // namespace

namespace java_lang {

int64_t Double_doubleToLongBits(uint64_t bits) {
    bool nan = (bits & kDoubleExponent) == kDoubleExponent && (bits & ~(kDoubleExponent | 1ull << 63)) != 0;
    return static_cast<int64_t>(nan ? kDoubleCanonicalNaN : bits);
}

int64_t Double_doubleToRawLongBits(uint64_t bits) { return static_cast<int64_t>(bits); }

double Double_longBitsToDouble(int64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t Float_floatToIntBits(uint32_t bits) {
    bool nan = (bits & kFloatExponent) == kFloatExponent && (bits & ~(kFloatExponent | 1u << 31)) != 0;
    return static_cast<int32_t>(nan ? kFloatCanonicalNaN : bits);
}

int32_t Float_floatToRawIntBits(uint32_t bits) { return static_cast<int32_t>(bits); }

float Float_intBitsToFloat(int32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Only the first 399 bytes of the modified UTF-8 text take part: the number is converted
// from them, and what follows it among them may only be blanks and type letters. A text in
// which no number starts at all is refused too.
double Double_valueOf0(ooString* text) {
    if (text == nullptr) ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    if (text->fCharLength == 0) ThrowNumberFormat(text);
    ooString::EnsureUTF8(text);
    char buffer[kMaxConvertedBytes + 1];
    uint32_t copied = 0;
    ooString::CopyUTF8(text, reinterpret_cast<uint8_t*>(buffer), sizeof buffer, &copied, false);
    char* end = buffer;
    double value = StringToDouble(buffer, &end, nullptr);
    if (end == buffer) ThrowNumberFormat(text);
    for (const char* p = end; *p != '\0'; ++p)
        if (!IsTrailer(*p)) ThrowNumberFormat(text);
    return value;
}

}  // namespace java_lang

namespace {
const ooNativeMethodRow kDoubleRows[] = {
    {"doubleToLongBits", "(D)J", reinterpret_cast<void*>(&java_lang::Double_doubleToLongBits)},
    {"doubleToRawLongBits", "(D)J", reinterpret_cast<void*>(&java_lang::Double_doubleToRawLongBits)},
    {"longBitsToDouble", "(J)D", reinterpret_cast<void*>(&java_lang::Double_longBitsToDouble)},
    {"valueOf0", "(Ljava/lang/String;)D", reinterpret_cast<void*>(&java_lang::Double_valueOf0)},
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kFloatRows[] = {
    {"floatToIntBits", "(F)I", reinterpret_cast<void*>(&java_lang::Float_floatToIntBits)},
    {"floatToRawIntBits", "(F)I", reinterpret_cast<void*>(&java_lang::Float_floatToRawIntBits)},
    {"intBitsToFloat", "(I)F", reinterpret_cast<void*>(&java_lang::Float_intBitsToFloat)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Double = {"java/lang/Double", kDoubleRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_Float = {"java/lang/Float", kFloatRows, nullptr, nullptr};
