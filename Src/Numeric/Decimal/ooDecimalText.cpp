#include "Numeric/Decimal/ooDecimalText.h"

namespace {

const int kExponentLimit = 19999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The first letter must match exactly; the rest of the word is written in lower case
// and compared with the input lowered.
const char* MatchWord(const char* s, const char* word) {
    if (*s != word[0]) return nullptr;
    for (int i = 1; word[i] != '\0'; ++i) {
        if (Lower(s[i]) != word[i]) return nullptr;
    }
    return s + __builtin_strlen(word);
}

// Digits kept beyond the limit are folded into a sticky flag.
struct DigitSink {
    ooDecimalText* fOut;
    bool fSticky = false;

    // Returns true when the digit was kept.
    bool Add(char digit) {
        if (fOut->fCount < kMaxSignificantDigits) {
            fOut->fDigits[fOut->fCount++] = digit;
            return true;
        }
        if (digit != 0) fSticky = true;
        return false;
    }
};

// The written exponent after the 'e' at *cursor. Without a digit after it the number
// ends before the 'e': cursor and exponent stay as they are.
void ParseExponent(const char** cursor, int64_t* exponent) {
    const char* s = *cursor + 1;
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    if (!IsDigit(*s)) return;
    while (*s == '0') ++s;
    const char* first = s;
    int64_t value = 0;
    while (IsDigit(*s)) {
        if (value <= kExponentLimit) value = value * 10 + (*s - '0');
        ++s;
    }
    // More than 8 significant digits, or a value above the limit, count as the limit.
    if (s - first > 8 || value > kExponentLimit) value = kExponentLimit;
    *exponent = negative ? -value : value;
    *cursor = s;
}

}  // namespace

void ooParseDecimal(const char* text, ooDecimalText* out) {
    out->fKind = kDecimalNothing;
    out->fSign = 0;
    out->fCount = 0;
    out->fExponent = 0;
    out->fEnd = text;
    const char* s = text;
    while (IsSpace(*s)) ++s;
    if (*s == '-' || *s == '+') {
        out->fSign = *s == '-';
        ++s;
        if (*s == '\0') return;  // a lone sign converts nothing
    }
    bool sawDigit = false;
    while (*s == '0') {
        ++s;
        sawDigit = true;
    }
    DigitSink sink{out};
    int64_t shift = 0;  // decimal places the kept digits are off by
    for (; IsDigit(*s); ++s) {
        sawDigit = true;
        if (!sink.Add(char(*s - '0'))) ++shift;  // a dropped integer digit
    }
    if (*s == '.') {
        ++s;
        if (out->fCount == 0) {
            for (; *s == '0'; ++s) {
                sawDigit = true;
                --shift;
            }
        }
        for (; IsDigit(*s); ++s) {
            sawDigit = true;
            if (sink.Add(char(*s - '0'))) --shift;
        }
    }
    if (!sawDigit) {
        // No digit at all: only the words are left (an 'e' alone converts nothing).
        const char* after = MatchWord(s, "Infinity");
        if (after != nullptr) {
            out->fKind = kDecimalInfinity;
        } else if ((after = MatchWord(s, "Nan")) != nullptr) {
            out->fKind = kDecimalNaN;
        } else {
            return;
        }
        out->fEnd = after;
        return;
    }
    int64_t written = 0;
    if (*s == 'e' || *s == 'E') ParseExponent(&s, &written);
    out->fKind = kDecimalNumber;
    out->fEnd = s;
    if (sink.fSticky) {  // stands for the non-zero digits that were dropped
        out->fDigits[out->fCount++] = 1;
        --shift;
    }
    while (out->fCount > 0 && out->fDigits[out->fCount - 1] == 0) {
        --out->fCount;
        ++shift;
    }
    out->fExponent = out->fCount == 0 ? 0 : written + shift;
}
