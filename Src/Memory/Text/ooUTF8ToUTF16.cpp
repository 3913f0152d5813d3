#include "Memory/Text/ooUTF8ToUTF16.h"

namespace {

// What the lead byte's marker bits and the trailing bytes' 0x80 markers add up to when a
// sequence with that many trailing bytes is accumulated as value * 64 + next byte.
const uint32_t kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u, 0xFA082080u, 0x82082080u};

}  // namespace

int UTF8TrailingBytes(uint8_t lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

// Checked from the last byte back: trailing bytes in 0x80-0xBF, the first of them within
// the range its lead byte allows, and the lead byte itself.
bool UTF8IsLegalSequence(const uint8_t* s, int length) {
    if (length < 1 || length > 4) return false;
    const uint8_t* p = s + length;
    uint8_t a;
    switch (length) {
        case 4:
            if ((a = *--p) < 0x80 || a > 0xBF) return false;
            [[fallthrough]];
        case 3:
            if ((a = *--p) < 0x80 || a > 0xBF) return false;
            [[fallthrough]];
        case 2:
            if ((a = *--p) > 0xBF) return false;
            switch (*s) {
                case 0xE0: if (a < 0xA0) return false; break;
                case 0xF0: if (a < 0x90) return false; break;
                case 0xF4: if (a > 0x8F) return false; break;
                default: if (a < 0x80) return false; break;
            }
            if (s[0] == 0xC0 && a == 0x80 && length == 2) return true;  // U+0000, modified form
            [[fallthrough]];
        case 1:
            if (*s >= 0x80 && *s < 0xC2) return false;
            break;
    }
    return *s <= 0xF4;
}

ooUTF8Result ConvertUTF8toUTF16(const uint8_t** source, const uint8_t* sourceEnd, uint16_t** target,
                                uint16_t* targetEnd, ooUTF8Mode mode) {
    ooUTF8Result result = kUTF8Complete;
    const uint8_t* s = *source;
    uint16_t* t = *target;
    while (s < sourceEnd) {
        int trailing = UTF8TrailingBytes(*s);
        if (trailing >= sourceEnd - s) {
            result = kUTF8SourceExhausted;
            break;
        }
        if (mode == kUTF8Checked && !UTF8IsLegalSequence(s, trailing + 1)) {
            result = kUTF8SourceIllegal;
            break;
        }
        const uint8_t* start = s;
        uint32_t value = 0;
        if (trailing <= 3) {
            for (int i = 0; i <= trailing; ++i) value = (value << 6) + *s++;
            value -= kOffsets[trailing];
        } else {
            // Five- and six-byte forms name nothing Unicode has: they become U+FFFD.
            s += trailing + 1;
            value = 0x110000;
        }
        if (t >= targetEnd) {
            s = start;
            result = kUTF8TargetExhausted;
            break;
        }
        if (value <= 0xFFFF) {
            *t++ = static_cast<uint16_t>(value);
        } else if (value >= 0x110000) {
            *t++ = 0xFFFD;  // replaces its own sequence and nothing after it
        } else if (targetEnd - t < 2) {
            s = start;
            result = kUTF8TargetExhausted;
            break;
        } else {
            value -= 0x10000;
            *t++ = static_cast<uint16_t>((value >> 10) + 0xD800);
            *t++ = static_cast<uint16_t>((value & 0x3FF) | 0xDC00);
        }
    }
    *source = s;
    *target = t;
    return result;
}
