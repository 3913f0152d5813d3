// The syntax of decimal text: white space, sign, digits with an optional point, an
// optional exponent, or the words Infinity and NaN.
#ifndef NUMERIC_OODECIMALTEXT_H
#define NUMERIC_OODECIMALTEXT_H

#include <cstdint>

// A double's halfway points need at most 767 significant decimal digits, so digits
// past this many can only act as a sticky non-zero digit: they are folded into one.
constexpr int kMaxSignificantDigits = 800;

enum ooDecimalKind : int {
    kDecimalNothing = 0,  // nothing converted
    kDecimalNumber = 1,
    kDecimalInfinity = 2,
    kDecimalNaN = 3,
};

struct ooDecimalText {
    int fKind;                                  // an ooDecimalKind
    int fSign;                                  // 1 for a leading '-'
    char fDigits[kMaxSignificantDigits + 1];    // digit values, no leading or trailing zero
    int fCount;                                 // 0 for a zero value
    int64_t fExponent;                          // value = digits * 10^fExponent
    const char* fEnd;                           // after the last character used
};

void ooParseDecimal(const char* text, ooDecimalText* out);

#endif  // NUMERIC_OODECIMALTEXT_H
