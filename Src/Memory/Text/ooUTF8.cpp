/*
 * Converts between UTF-16 code units and the VM's modified UTF-8, and counts either form in
 * advance so that callers can size their buffers. Counters, walkers and decoders all take their
 * step from UTF8SequenceLength or its NUL-terminated twin UTF8SequenceLengthAt, which is what
 * keeps counts and decoded output equal. A change to the length rule must be made in both.
 * Encoding goes through UTF8EncodeChar, which tracks the room left.
 */
#include "Memory/Text/ooUTF8.h"

#include "Execution/Errors/ooVMExceptions.h"

namespace {
bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length must come from the length rule, which has already checked the continuation bytes. E2
// 82 AC with length 3 gives 0x2000 + 0x80 + 0x2C = 0x20AC.
uint16_t Decode(const uint8_t* p, uint32_t length) {
    switch (length) {
        case 2:
            return static_cast<uint16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        case 3:
            return static_cast<uint16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) |
                                         (p[2] & 0x3F));
        default:
            return p[0];
    }
}
}  // namespace

uint32_t UTF8LengthOfChars(const uint16_t* chars, uint32_t n) {
    // A char[] holds at most 2^28 characters, so three bytes each cannot wrap; saturate
    // anyway so a wrong caller gets a length that no allocation satisfies.
    uint64_t total = 1;
    for (uint32_t i = 0; i < n; ++i) total += UTF8LengthOfChar(chars[i]);
    return total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}

int32_t UTF8EncodeChar(uint8_t** cursor, int32_t room, uint16_t unit) {
    // With room 2, a three-byte unit gives -1 and leaves the cursor and the buffer untouched.
    int32_t left = room - static_cast<int32_t>(UTF8LengthOfChar(unit));
    if (left < 0) return left;
    uint8_t* p = *cursor;
    // Zero is kept out of the one-byte form and falls to the next branch, which writes it as C0
    // 80.
    if (unit != 0 && unit < 0x80) {
        *p++ = static_cast<uint8_t>(unit);
    } else if (unit < 0x800) {
        *p++ = static_cast<uint8_t>(0xC0 | (unit >> 6));
        *p++ = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    } else {
        *p++ = static_cast<uint8_t>(0xE0 | (unit >> 12));
        *p++ = static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F));
        *p++ = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    }
    *cursor = p;
    return left;
}

uint32_t UTF8SequenceLength(const uint8_t* p, const uint8_t* end) {
    uint8_t lead = p[0];
    // The distance to end is tested before any continuation byte is read. E2 82 cut off by end is
    // thus two characters of one byte each, 0xE2 and 0x82.
    if (lead >= 0xC0 && lead <= 0xDF) return (end - p >= 2 && IsContinuation(p[1])) ? 2 : 1;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (end - p >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) return 3;
    }
    return 1;
}

uint32_t UTF8SequenceLengthAt(const uint8_t* p) {
    uint8_t lead = p[0];
    // The checks stop at the first byte that is not a continuation, which a NUL never is.
    if (lead >= 0xC0 && lead <= 0xDF) return IsContinuation(p[1]) ? 2 : 1;
    if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(p[1]) && IsContinuation(p[2])) return 3;
    return 1;
}

uint16_t UTF8DecodeChar(const uint8_t** cursor) {
    const uint8_t* p = *cursor;
    uint32_t length = UTF8SequenceLengthAt(p);
    *cursor = p + length;
    return Decode(p, length);
}

uint16_t UTF8DecodeCharBounded(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = *cursor;
    uint32_t length = UTF8SequenceLength(p, end);
    *cursor = p + length;
    return Decode(p, length);
}

const uint8_t* UTF8NextChar(const uint8_t* cursor) {
    return cursor + UTF8SequenceLengthAt(cursor);
}

uint32_t UTF8CountChars(const uint8_t* text) {
    uint32_t count = 0;
    for (const uint8_t* p = text; *p; p = UTF8NextChar(p)) ++count;
    return count;
}

uint32_t UTF8CountCharsBounded(const uint8_t* bytes, uint32_t n) {
    uint32_t count = 0;
    const uint8_t* end = bytes + n;
    // A sequence never reaches beyond end, so p stops exactly on it.
    for (const uint8_t* p = bytes; p < end; p += UTF8SequenceLength(p, end)) ++count;
    return count;
}

int32_t UTF8ValidCharacterCount(const uint8_t* bytes, uint32_t n) {
    int32_t count = 0;
    const uint8_t* end = bytes + n;
    for (const uint8_t* p = bytes; p < end; p += UTF8SequenceLength(p, end)) {
        // Only the byte at which a character begins is tested. A final E2 82 is refused at 82,
        // which then stands as a character of its own, while a lone C3 counts as one character.
        if (UTF8IsInvalidLead(*p)) return -1;
        ++count;
    }
    return count;
}

uint32_t UTF8CharacterCount(const uint8_t* bytes, uint32_t n) {
    int32_t count = UTF8ValidCharacterCount(bytes, n);
    // The sign has to be tested before the cast, which would turn -1 into 4294967295.
    if (count < 0)
        ThrowVMException(NewUTFDataFormatException(), "java/io/UTFDataFormatException");
    return static_cast<uint32_t>(count);
}

uint32_t UTF8DecodeBytes(const uint8_t* bytes, uint32_t n, uint16_t* out, uint32_t capacity) {
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + n;
    uint32_t written = 0;
    while (p < end && written < capacity) out[written++] = UTF8DecodeCharBounded(&p, end);
    return written;
}

uint32_t UTF8EncodeChars(const uint16_t* chars, uint32_t n, uint8_t* out, uint32_t room) {
    uint8_t* cursor = out;
    // The room is counted in a signed number so that it can go negative; larger values are capped
    // to fit.
    int32_t left = room > INT32_MAX ? INT32_MAX : static_cast<int32_t>(room);
    for (uint32_t i = 0; i < n; ++i) {
        left = UTF8EncodeChar(&cursor, left, chars[i]);
        // Stops at the first unit that does not fit, even if a later, shorter one would. With room
        // 4, 0x20AC followed by 0xE9 writes three bytes and returns 3.
        if (left < 0) break;
    }
    return static_cast<uint32_t>(cursor - out);
}
