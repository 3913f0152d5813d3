/*
 * Turns the text after an option keyword into checked numbers and compares options with keywords.
 * Digit runs are gathered in 64 bits against a limit, so a value too large for its target is
 * either refused, as for memory sizes, or pinned to the maximum, as in ReadOptionDecimal. The
 * readers that return bool write their output only on success, so a caller's default survives bad
 * input.
 */
#include "Runtime/Options/ooOptionValues.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Memory/Text/ooCString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accumulates leading digits; stops growing at `limit` so that it cannot wrap.
uint64_t AccumulateDigits(const char*& p, uint64_t limit, bool* overflow) {
    uint64_t value = 0;
    for (; IsDigit(*p); p++) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value > limit) {
            *overflow = true;
            // Pinned just past the limit, the next step still fits in 64 bits, and the loop goes
            // on consuming digits so that p ends at the suffix.
            value = limit + 1;
        }
    }
    return value;
}

// The factor of a one-letter unit suffix, or 0 for anything else.
uint64_t UnitFactor(const char* suffix) {
    if (suffix[0] == '\0') return 1;
    if (suffix[1] != '\0') return 0;
    switch (suffix[0]) {
        case 'm':
        case 'M':
            return 1048576;
        case 'k':
        case 'K':
            return 1024;
    }
    return 0;
}

}  // namespace

bool ParseMemorySize(const char* text, uint32_t* value) {
    if (text == nullptr) return false;
    const char* p = text;
    bool overflow = false;
    uint64_t digits = AccumulateDigits(p, UINT32_MAX, &overflow);
    if (p == text) {
        if (*p != '\0') return false;
        *value = 0;
        return true;
    }
    uint64_t factor = UnitFactor(p);
    // "64m" gives 64 * 1048576 = 67108864; "4096m" gives 4294967296, one past UINT32_MAX, and is
    // refused.
    if (factor == 0 || overflow || digits * factor > UINT32_MAX) return false;
    *value = static_cast<uint32_t>(digits * factor);
    return true;
}

int32_t ReadOptionDecimal(const char* text) {
    bool overflow = false;
    uint64_t value = AccumulateDigits(text, INT32_MAX, &overflow);
    return overflow ? INT32_MAX : static_cast<int32_t>(value);
}

bool ReadOptionNumber(const char* text, long* value) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    if (*p == '+' || *p == '-') p++;
    // strtol returns a plain 0 when there is no number, so a digit is required first.
    if (!IsDigit(*p)) return false;
    // strtol sets errno only on failure, so an old ERANGE would reject a good number.
    errno = 0;
    long number = std::strtol(text, nullptr, 10);
    if (errno == ERANGE) return false;
    *value = number;
    return true;
}

bool RoundUpToPage(uint32_t value, uint32_t* rounded) {
    // The sum is 64-bit so it cannot wrap: 4097 becomes 8192, while 4294963201 becomes 4294967296
    // and fails the check below.
    uint64_t up = (static_cast<uint64_t>(value) + 4095) & ~static_cast<uint64_t>(4095);
    if (up > UINT32_MAX) return false;
    *rounded = static_cast<uint32_t>(up);
    return true;
}

bool OptionMatches(ooOptionMatch match, const char* option, const char* keyword) {
    switch (match) {
        case ooOptionMatch::kWhole:
            return StringCompareIgnoreCase(option, keyword) == 0;
        case ooOptionMatch::kPrefix:
            return std::strncmp(option, keyword, std::strlen(keyword)) == 0;
        case ooOptionMatch::kExactly:
            return std::strcmp(option, keyword) == 0;
    }
    return false;
}
