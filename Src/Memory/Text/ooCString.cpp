/*
 * Byte-wise helpers for NUL-terminated text: comparison and search that ignore case, a tokenizer,
 * and a bounded append. The case-insensitive functions all fold through Upper, so they agree on
 * which characters are equal. The tokenizer alone keeps state between calls, a per-thread position
 * inside the caller's buffer, which must therefore stay alive and writable until the last token is
 * taken.
 */
#include "Memory/Text/ooCString.h"

#include <cstdint>
#include <cstring>

namespace {
// Character.toUpperCase over the characters these texts can hold: ASCII, and the bytes
// 0x80-0xFF widened to U+FF80-U+FFFF, a range without case mappings.
int32_t Upper(char c) {
    uint16_t unit = static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(c)));
    if (unit >= 'a' && unit <= 'z') unit = static_cast<uint16_t>(unit - 'a' + 'A');
    return unit;
}

struct ooDelimiterSet {
    uint32_t fBits[8] = {};
    explicit ooDelimiterSet(const char* delimiters) {
        // With NUL in the set, the scan for a token's end needs no separate test for the end of
        // the text.
        Add(0);
        for (const char* d = delimiters; *d; ++d) Add(static_cast<uint8_t>(*d));
    }
    void Add(uint8_t c) { fBits[c >> 5] |= 1u << (c & 31); }
    bool Has(char c) const {
        uint8_t u = static_cast<uint8_t>(c);
        return (fBits[u >> 5] >> (u & 31)) & 1;
    }
};

thread_local char* sTokenPosition = nullptr;
}  // namespace

int StringCompareIgnoreCase(const char* a, const char* b) {
    return StringCompareIgnoreCaseN(a, b, SIZE_MAX);
}

int StringCompareIgnoreCaseN(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        int32_t x = Upper(a[i]), y = Upper(b[i]);
        // The sign is the reverse of strcmp: "a" against "b" gives 66 - 65 = 1.
        if (x != y) return y - x;
        if (a[i] == 0) return 0;
    }
    return 0;
}

const char* StringFindIgnoreCase(const char* text, const char* pattern) {
    size_t n = std::strlen(pattern);
    if (n == 0) return text;
    int32_t first = Upper(pattern[0]);
    for (const char* p = text; *p; ++p)
        if (Upper(*p) == first && StringCompareIgnoreCaseN(p, pattern, n) == 0) return p;
    return nullptr;
}

const char* StringFindLastChar(const char* text, int character) {
    char wanted = static_cast<char>(character);
    if (wanted == 0) return nullptr;
    const char* last = nullptr;
    for (const char* p = text; *p; ++p)
        if (*p == wanted) last = p;
    return last;
}

char* StringTokenize(char* text, const char* delimiters) {
    ooDelimiterSet set(delimiters);
    char* p = text ? text : sTokenPosition;
    if (p == nullptr) return nullptr;
    while (*p && set.Has(*p)) ++p;
    // Only delimiters were left. Clearing the position makes further calls with a null text return
    // null as well.
    if (*p == 0) {
        sTokenPosition = nullptr;
        return nullptr;
    }
    char* token = p;
    while (!set.Has(*p)) ++p;
    // At the terminator the position stays put, so the next call finds an empty rest and ends.
    if (*p) *p++ = 0;
    sTokenPosition = p;
    return token;
}

char* StringAppendN(char* destination, const char* source, size_t n) {
    // The destination needs room for its own text, the bytes copied and one NUL.
    char* end = destination + std::strlen(destination);
    size_t i = 0;
    for (; i < n && source[i]; ++i) end[i] = source[i];
    end[i] = 0;
    return destination;
}
