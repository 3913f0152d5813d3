#include "Debugger/ooRemoterBuffer.h"

#include <cstdlib>
#include <cstring>

namespace {

// The length of a valid UTF-8 sequence at p (n bytes available) and its code point, or 0.
// Surrogates are not valid here; the caller handles the VM's pairs before this test.
uint32_t SequenceLength(const uint8_t* p, uint32_t n, uint32_t* codePoint) {
    uint8_t b = p[0];
    uint32_t length;
    uint32_t cp;
    if (b < 0x80) {
        *codePoint = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (n < length) return 0;
    for (uint32_t i = 1; i < length; i++) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *codePoint = cp;
    return length;
}

// A surrogate half in the VM's three-byte form: its 10 bits of payload, and whether it
// is the high half; false when p holds no such half.
bool SurrogateHalf(const uint8_t* p, uint32_t n, bool high, uint32_t* bits) {
    if (n < 3 || p[0] != 0xED || (p[2] & 0xC0) != 0x80) return false;
    uint8_t lowest = high ? 0xA0 : 0xB0;
    if (p[1] < lowest || p[1] > lowest + 0x0F) return false;
    *bits = ((p[1] & 0x0F) << 6) | (p[2] & 0x3F);
    return true;
}

bool IsXMLChar(uint32_t cp) {
    if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp != 0xFFFE && cp != 0xFFFF;
}

// Writes the text's characters through emit(bytes, n, codePoint), replacing what XML
// cannot carry; markup characters reach emit unchanged.
template <class Emit>
void ForEachXMLChar(const uint8_t* p, uint32_t n, Emit emit) {
    uint32_t i = 0;
    while (i < n) {
        uint32_t high;
        uint32_t low;
        if (SurrogateHalf(p + i, n - i, true, &high) && SurrogateHalf(p + i + 3, n - i - 3, false, &low)) {
            uint32_t cp = 0x10000 + (high << 10) + low;
            uint8_t bytes[4] = {static_cast<uint8_t>(0xF0 | (cp >> 18)), static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)),
                                static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)), static_cast<uint8_t>(0x80 | (cp & 0x3F))};
            emit(reinterpret_cast<const char*>(bytes), 4, cp);
            i += 6;
            continue;
        }
        uint32_t cp;
        uint32_t length = SequenceLength(p + i, n - i, &cp);
        if (length == 0 || !IsXMLChar(cp)) {
            emit("?", 1, '?');
            // A broken sequence is replaced one byte at a time, a whole one at once.
            i += length == 0 ? 1 : length;
            continue;
        }
        emit(reinterpret_cast<const char*>(p + i), length, cp);
        i += length;
    }
}

}  // namespace

ooRemoterBuffer::ooRemoterBuffer() : fData(nullptr), fLength(0), fCapacity(0), fFailed(false) {}

ooRemoterBuffer::~ooRemoterBuffer() { std::free(fData); }

bool ooRemoterBuffer::Reserve(uint32_t more) {
    if (fFailed) return false;
    if (more <= fCapacity - fLength) return true;
    uint64_t wanted = static_cast<uint64_t>(fLength) + more;
    uint64_t capacity = fCapacity < 4096 ? 4096 : fCapacity;
    while (capacity < wanted) capacity *= 2;
    void* grown = capacity <= 0x7FFFFFFFu ? std::realloc(fData, static_cast<size_t>(capacity)) : nullptr;
    if (grown == nullptr) {
        fFailed = true;
        return false;
    }
    fData = static_cast<char*>(grown);
    fCapacity = static_cast<uint32_t>(capacity);
    return true;
}

void ooRemoterBuffer::Write(const char* data, int length) {
    if (length <= 0 || !Reserve(static_cast<uint32_t>(length))) return;
    std::memcpy(fData + fLength, data, static_cast<size_t>(length));
    fLength += static_cast<uint32_t>(length);
}

void ooRemoterBuffer::Append(const char* text) { Write(text, static_cast<int>(std::strlen(text))); }

void ooRemoterBuffer::AppendEscaped(const char* text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    ForEachXMLChar(p, static_cast<uint32_t>(std::strlen(text)), [this](const char* bytes, uint32_t n, uint32_t cp) {
        switch (cp) {
            case '<': Append("&lt;"); break;
            case '>': Append("&gt;"); break;
            case '&': Append("&amp;"); break;
            case '"': Append("&quot;"); break;
            case '\'': Append("&apos;"); break;
            // Line ends and tabs inside an attribute value would be read as spaces.
            case '\t': Append("&#9;"); break;
            case '\n': Append("&#10;"); break;
            case '\r': Append("&#13;"); break;
            default: Write(bytes, static_cast<int>(n)); break;
        }
    });
}

void ooRemoterBuffer::CleanFrom(uint32_t offset) {
    if (fFailed || offset >= fLength) return;
    // The cleaned text is never longer than the original except where a surrogate pair
    // (six bytes) becomes four, so it is written over the text it replaces.
    uint32_t out = offset;
    char* data = fData;
    ForEachXMLChar(reinterpret_cast<const uint8_t*>(fData + offset), fLength - offset,
                   [data, &out](const char* bytes, uint32_t n, uint32_t) {
                       std::memmove(data + out, bytes, n);
                       out += n;
                   });
    fLength = out;
}
