// Format parsing, integer conversions and the text rule of the VM's printf engine.
#include "Numeric/Printf/ooPrintfEngine.h"

#include <cstring>

#include "Runtime/SystemChunks/ooSystemChunk.h"

namespace {

const char kSpaces[] = "                                ";
const char kZeros[] = "00000000000000000000000000000000";
const int kPadPiece = 32;
// Pad hands out up to 32 bytes from either run, so both must hold that many; the extra 1 is the
// terminating NUL.
static_assert(sizeof kSpaces == kPadPiece + 1 && sizeof kZeros == kPadPiece + 1,
              "padding runs are 32 characters");

const char kLowerDigits[] = "0123456789abcdef";
const char kUpperDigits[] = "0123456789ABCDEF";
const char kNull[] = "(null)";

// Widths stop growing once past this, so that a long digit run cannot overflow.
const int kWidthDigitLimit = 3274;

// Flags are taken before the width, so in "%08d" the 0 becomes the zero flag and only the 8 is
// read as a width.
bool IsFlag(char c) { return c == '-' || c == '+' || c == '0' || c == '#' || c == ' '; }

void ApplyFlag(ooPrintfSpec& spec, char c) {
    switch (c) {
        case '-': spec.fLeft = true; break;
        case '+': spec.fPlus = true; break;
        case '0': spec.fZero = true; break;
        case '#': spec.fAlt = true; break;
        default: spec.fSpace = true; break;
    }
}

// Decimal digits as a width or precision; digits past the limit are read and ignored.
int ReadNumber(const char*& p) {
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        // The largest result is 3274 * 10 + 9 = 32749. For "99999" the value stops at 9999, which
        // is already past the limit.
        if (value <= kWidthDigitLimit) value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Parses flags, width, precision and length letter; false when the format ends first.
bool ParseSpec(const char*& p, ooPrintfSpec& spec, va_list* args) {
    while (IsFlag(*p)) ApplyFlag(spec, *p++);
    if (*p == '*') {
        ++p;
        // Reading through the pointer advances the cursor in Run, so the value to convert is
        // fetched after the width and precision.
        int width = va_arg(*args, int);
        if (width < 0) {
            spec.fLeft = true;
            // The magnitude as unsigned arithmetic so the most negative int stays defined.
            width = static_cast<int>(0u - static_cast<unsigned>(width));
            // Only the most negative int is still negative here, because 0 - 0x80000000 is
            // 0x80000000 again.
            if (width < 0) width = 0;
        }
        spec.fWidth = width;
    } else {
        spec.fWidth = ReadNumber(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            int precision = va_arg(*args, int);
            spec.fPrecision = precision < 0 ? 0 : precision;
        } else {
            spec.fPrecision = ReadNumber(p);
        }
    }
    if (*p == 'h' || *p == 'l' || *p == 'L') spec.fLength = *p++;
    if (*p == '\0') return false;
    spec.fLetter = *p++;
    return true;
}

}  // namespace

ooPrintfEngine::ooPrintfEngine(ooPrintfWriter writer, void* context)
    : fWriter(writer), fContext(context), fCount(0), fHeapScratch(nullptr),
      fHeapScratchSize(0) {}

// Empty pieces succeed without a writer call, so callers need not test for them. The count grows
// only after the writer accepts the piece, which is what makes it usable for %n and for the final
// result.
bool ooPrintfEngine::Deliver(const char* text, int length) {
    if (length <= 0) return true;
    if (fWriter(fContext, text, length) < 0) return false;
    fCount += length;
    return true;
}

// A zero or negative count writes nothing, so callers pass width minus length without clamping it.
bool ooPrintfEngine::Pad(char fill, int count) {
    const char* run = fill == '0' ? kZeros : kSpaces;
    while (count > 0) {
        int piece = count < kPadPiece ? count : kPadPiece;
        if (!Deliver(run, piece)) return false;
        count -= piece;
    }
    return true;
}

bool ooPrintfEngine::PrintText(const ooPrintfSpec& spec, const char* text) {
    // With a precision no byte past it is read: "%.*s" may name the first n bytes of a
    // text that is not terminated (a name inside a class file's bytes).
    int length = spec.fPrecision >= 0
                     ? static_cast<int>(strnlen(text, static_cast<size_t>(spec.fPrecision)))
                     : static_cast<int>(std::strlen(text));
    // Negative when the text is longer than the width; the text is still written whole, since only
    // the precision shortens it.
    int padding = spec.fWidth - length;
    if (!spec.fLeft && !Pad(' ', padding)) return false;
    if (!Deliver(text, length)) return false;
    return !spec.fLeft || Pad(' ', padding);
}

bool ooPrintfEngine::PrintOneCharacter(const ooPrintfSpec& spec, char c) {
    int padding = spec.fWidth - 1;
    if (!spec.fLeft && !Pad(' ', padding)) return false;
    if (!Deliver(&c, 1)) return false;
    return !spec.fLeft || Pad(' ', padding);
}

// One buffer is kept across the conversions of a Run and replaced only when a larger size is asked
// for. Growing frees the old block first, so its contents are lost and earlier pointers to it
// become invalid. A failed allocation returns null and leaves the recorded size at 0.
char* ooPrintfEngine::HeapScratch(uint32_t size) {
    if (fHeapScratch != nullptr && fHeapScratchSize >= size) return fHeapScratch;
    ReleaseHeapScratch();
    fHeapScratch = static_cast<char*>(SystemChunkAlloc(size));
    if (fHeapScratch != nullptr) fHeapScratchSize = size;
    return fHeapScratch;
}

void ooPrintfEngine::ReleaseHeapScratch() {
    if (fHeapScratch != nullptr) SystemChunkFree(fHeapScratch);
    fHeapScratch = nullptr;
    fHeapScratchSize = 0;
}

bool ooPrintfEngine::PrintInteger(const ooPrintfSpec& spec, va_list* args) {
    char letter = spec.fLetter;
    bool isSigned = letter == 'd' || letter == 'i';
    uint32_t raw = va_arg(*args, uint32_t);
    if (!isSigned && spec.fLength == 'h') raw &= 0xFFFF;
    if (spec.fPrecision == 0 && raw == 0) return true;

    const char* sign = "";
    uint32_t magnitude = raw;
    if (isSigned) {
        if (static_cast<int32_t>(raw) < 0) {
            sign = "-";
            // Unsigned negation also covers the most negative int: 0x80000000 gives the magnitude
            // 2147483648.
            magnitude = 0u - raw;
        } else if (spec.fPlus) {
            sign = "+";
        } else if (spec.fSpace) {
            sign = " ";
        }
    }
    uint32_t base = letter == 'o' ? 8 : (letter == 'x' || letter == 'X' || letter == 'p') ? 16 : 10;
    const char* digitSet = letter == 'X' ? kUpperDigits : kLowerDigits;

    // Least significant digit first, from the end of a small buffer.
    char buffer[16];
    // The longest case fits in 16 bytes: 32 bits need 11 octal digits, plus one for the leading 0
    // of the # flag.
    char* end = buffer + sizeof buffer;
    char* digits = end;
    do {
        *--digits = digitSet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    // The first digit is '0' only for the value zero, which therefore gets no prefix. The octal 0
    // counts as a digit and so towards the precision, while 0x is held as the sign so that zero
    // fill lands after it.
    if (spec.fAlt && *digits != '0') {
        if (letter == 'o') *--digits = '0';
        if (letter == 'x') sign = "0x";
        if (letter == 'X') sign = "0X";
    }
    int digitCount = static_cast<int>(end - digits);
    int signLength = static_cast<int>(std::strlen(sign));
    int zeros = spec.fPrecision > digitCount ? spec.fPrecision - digitCount : 0;
    if (spec.fZero && !spec.fLeft && spec.fPrecision < 0) {
        // Zero fill goes between sign and digits: "%#08x" with 255 has fill 8 - 2 - 2 = 4 and
        // prints 0x0000ff.
        int fill = spec.fWidth - signLength - digitCount;
        if (fill > zeros) zeros = fill;
    }
    // For "%8.5d" with -42 there are 3 zeros and 8 - 1 - 3 - 2 = 2 spaces, giving two spaces and
    // then -00042.
    int padding = spec.fWidth - signLength - zeros - digitCount;
    if (!spec.fLeft && !Pad(' ', padding)) return false;
    if (!Deliver(sign, signLength) || !Pad('0', zeros) || !Deliver(digits, digitCount))
        return false;
    return !spec.fLeft || Pad(' ', padding);
}

bool ooPrintfEngine::Convert(ooPrintfSpec& spec, va_list* args) {
    switch (spec.fLetter) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'p':
            return PrintInteger(spec, args);
        case 'e': case 'E': case 'f': case 'g': case 'G':
            return ooPrintf_FormatFloat(*this, spec, va_arg(*args, double));
        case 'c':
            return PrintOneCharacter(spec, static_cast<char>(va_arg(*args, int)));
        case 's': {
            const char* text = va_arg(*args, const char*);
            return PrintText(spec, text != nullptr ? text : kNull);
        }
        case 'S': case 'O': case 'T':
            return ooPrintf_FormatVMText(*this, spec, va_arg(*args, void*));
        case 'n':
            if (spec.fLength == 'h') {
                *va_arg(*args, short*) = static_cast<short>(fCount);
            } else {
                *va_arg(*args, int*) = fCount;
            }
            return true;
        // No argument is consumed here, so the next conversion reads the one that follows the last
        // used.
        default:
            // '%' and every unknown letter print themselves.
            return PrintOneCharacter(spec, spec.fLetter);
    }
}

int ooPrintfEngine::Run(const char* format, va_list args) {
    va_list cursor;
    // A va_list parameter may be an array type that has decayed to a pointer, so its address is
    // not portably a va_list*. The local copy has an address that can be passed down, and it needs
    // the va_end below, which is why the loop breaks instead of returning.
    va_copy(cursor, args);
    const char* p = format;
    bool ok = true;
    while (ok && *p != '\0') {
        const char* run = p;
        while (*p != '\0' && *p != '%') ++p;
        ok = Deliver(run, static_cast<int>(p - run));
        if (!ok || *p == '\0') break;
        ++p;
        ooPrintfSpec spec = {};
        // Marks a missing precision, as distinct from ".0" or a bare ".", which both give 0.
        spec.fPrecision = -1;
        // A format that ends inside a conversion stops the loop with ok still true: the unfinished
        // part is not printed and the count so far is returned.
        if (!ParseSpec(p, spec, &cursor)) break;
        ok = Convert(spec, &cursor);
    }
    va_end(cursor);
    ReleaseHeapScratch();
    // After a failure the writer does not get the closing call.
    if (!ok) return -1;
    if (fWriter(fContext, nullptr, 0) < 0) return -1;
    return fCount;
}

extern "C" int oovcbprintf(ooPrintfWriter writer, void* context, const char* format,
                           va_list args) {
    ooPrintfEngine engine(writer, context);
    return engine.Run(format, args);
}
