#include "Memory/Text/ooPlatformText.h"

namespace {

const uint32_t kReplacement = 0xFFFD;

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The code point at p (U+FFFD for a malformed sequence) and the bytes it takes. The bytes
// after a lead are read only while they continue the sequence, so a NUL is never passed.
uint32_t Decode(const uint8_t* p, uint32_t* codePoint) {
    uint8_t lead = p[0];
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    uint32_t length;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // shorter forms are overlong
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        *codePoint = kReplacement;
        return 1;
    }
    if (p[1] < low || p[1] > high) {
        *codePoint = kReplacement;
        return 1;
    }
    uint32_t value = lead & (0xFFu >> (length + 1));
    for (uint32_t i = 1; i < length; i++) {
        if (!IsContinuation(p[i])) {
            *codePoint = kReplacement;
            return i;
        }
        value = (value << 6) | (p[i] & 0x3Fu);
    }
    // An encoded surrogate is no character of its own.
    *codePoint = value >= 0xD800 && value <= 0xDFFF ? kReplacement : value;
    return length;
}

// Modified UTF-8 of one UTF-16 code unit (never 0: platform text holds no NUL).
uint32_t EncodeUnit(uint32_t unit, uint8_t* out) {
    if (unit < 0x80) {
        if (out != nullptr) out[0] = static_cast<uint8_t>(unit);
        return 1;
    }
    if (unit < 0x800) {
        if (out != nullptr) {
            out[0] = static_cast<uint8_t>(0xC0 | (unit >> 6));
            out[1] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
        }
        return 2;
    }
    if (out != nullptr) {
        out[0] = static_cast<uint8_t>(0xE0 | (unit >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    }
    return 3;
}

// Converts the text; with a null out only counts. The bytes written or counted.
uint32_t Convert(const char* text, uint8_t* out) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    uint32_t written = 0;
    while (*p != 0) {
        uint32_t codePoint;
        p += Decode(p, &codePoint);
        if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            written += EncodeUnit(0xD800 + (codePoint >> 10), out != nullptr ? out + written : nullptr);
            written += EncodeUnit(0xDC00 + (codePoint & 0x3FF), out != nullptr ? out + written : nullptr);
        } else {
            written += EncodeUnit(codePoint, out != nullptr ? out + written : nullptr);
        }
    }
    return written;
}

}  // namespace

uint32_t PlatformTextUTF8Length(const char* text) { return Convert(text, nullptr); }

void PlatformTextToUTF8(const char* text, char* out) {
    uint32_t written = Convert(text, reinterpret_cast<uint8_t*>(out));
    out[written] = '\0';
}

bool PlatformTextIsASCII(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (static_cast<uint8_t>(*p) >= 0x80) return false;
    }
    return true;
}
