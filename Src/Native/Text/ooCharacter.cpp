/*
 * Classifies and case-maps single UTF-16 code units by searching read-only range tables. The
 * simple predicates are plain membership tests, the identifier tests build on GetType, and Digit
 * builds on GetNumericValue. ToUpperCase and ToLowerCase read one delta table in opposite
 * directions, and ToTitleCase combines both with a table of exceptions. Special code units are
 * answered before the tables, so the order of tests inside a method matters. Nothing here writes
 * shared state; the strict option is read afresh at each use.
 */
#include "Native/Text/ooCharacter.h"

#include <initializer_list>

#include "Native/Text/ooCharacterTables.h"
#include "Runtime/Options/ooCmdLineArgs.h"

using namespace ooCharacterData;

namespace {

// Category numbers of Character.getType that the identifier tests name.
enum : int32_t {
    kUppercaseLetter = 1, kLowercaseLetter = 2, kTitlecaseLetter = 3, kModifierLetter = 4,
    kOtherLetter = 5, kNonSpacingMark = 6, kCombiningSpacingMark = 8, kDecimalDigit = 9,
    kLetterNumber = 10, kOtherNumber = 11, kFormat = 16, kConnectorPunctuation = 23,
    kCurrencySymbol = 26,
};

// The index of the range holding c, or -1. The lists are short enough that a linear walk
// over an ascending list, stopping at the first range past c, is quick.
int32_t RangeIndex(const ooCharRange* list, uint16_t c) {
    // A last value of 0 ends the list, so U+0000 can only be listed inside a longer range, as
    // {0x0000, 0x0008} in kAlwaysPart does.
    for (int32_t i = 0; list[i].fLast != 0; ++i) {
        if (c < list[i].fFirst) return -1;
        if (c <= list[i].fLast) return i;
    }
    return -1;
}
bool In(const ooCharRange* list, uint16_t c) { return RangeIndex(list, c) >= 0; }

bool Between(uint16_t c, uint16_t first, uint16_t last) { return c >= first && c <= last; }

bool IsStrict() { return gCmdLineArgs.fStrict; }

bool TypeIn(uint16_t c, std::initializer_list<int32_t> types) {
    // Looked up once before the loop, because above U+00FF GetType walks whole lists of ranges.
    int32_t type = ooCharacter::GetType(c);
    for (int32_t t : types)
        if (t == type) return true;
    return false;
}

bool CasedOther(uint16_t c) { return In(kCasedOtherLower, c) || In(kCasedOtherUpper, c); }
// The gate for the delta table: a delta holds for a code unit only if this test accepts it too, as
// lying within a delta's range is not enough.
bool UpperCaseSource(uint16_t c) { return In(kLowerCase, c) || CasedOther(c); }

// The Latin letters of the fullwidth forms, digits of any radix up to 36.
bool FullwidthUpper(uint16_t c) { return Between(c, 0xFF21, 0xFF3A); }
bool FullwidthLower(uint16_t c) { return Between(c, 0xFF41, 0xFF5A); }

// A miss returns c itself; found tells a miss from an entry, which ToTitleCase needs to choose its
// fallback.
uint16_t PairOf(const ooCharPair* pairs, uint16_t c, bool* found) {
    for (const ooCharPair* p = pairs; p->fChar != 0; ++p)
        if (p->fChar == c) {
            *found = true;
            return p->fMapping;
        }
    *found = false;
    return c;
}
}  // namespace

bool ooCharacter::IsDigit(uint16_t c) {
    if (Between(c, '0', '9')) return true;
    // Superscript two, three and one have numeric values, but are not decimal digits.
    if (c == 0xB2 || c == 0xB3 || c == 0xB9) return false;
    return In(kDigits, c);
}

bool ooCharacter::IsLetter(uint16_t c) {
    return In(kUpperCase, c) || In(kLowerCase, c) || In(kTitleCase, c) ||
           In(kModifierLetters, c) || In(kOtherLetters, c);
}

bool ooCharacter::IsLetterOrDigit(uint16_t c) {
    // Under the strict option U+2070 is refused before the tables are asked; otherwise they
    // decide.
    if (IsStrict() && c == 0x2070) return false;
    return IsLetter(c) || IsDigit(c);
}

bool ooCharacter::IsLowerCase(uint16_t c) { return In(kLowerCase, c); }
bool ooCharacter::IsUpperCase(uint16_t c) { return In(kUpperCase, c); }
bool ooCharacter::IsTitleCase(uint16_t c) { return In(kTitleCase, c); }

bool ooCharacter::IsJavaIdentifierStart(uint16_t c) {
    // Connectors and currency signs are accepted along with letters, so '_' and '$' may start a
    // name.
    return TypeIn(c, {kUppercaseLetter, kLowercaseLetter, kTitlecaseLetter, kModifierLetter,
                      kOtherLetter, kLetterNumber, kConnectorPunctuation, kCurrencySymbol});
}

bool ooCharacter::IsJavaIdentifierPart(uint16_t c) {
    // Controls that count as ignorable, and digits and numbers whose category alone would
    // decide the other way.
    static const ooCharRange kAlwaysPart[] = {
        {0x0000, 0x0008}, {0x000E, 0x001B}, {0x007F, 0x009F}, {0x09E6, 0x09F3},
        {0x0BE7, 0x0BEF}, {0x0F20, 0x0F29}, {0x3005, 0x3005}, {0, 0}};
    static const ooCharRange kNeverPart[] = {
        {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE}, {0x09F4, 0x09F9},
        {0x0BF0, 0x0BF2}, {0x0F2A, 0x0F33}, {0x1372, 0x137C}, {0x17F0, 0x17F9},
        {0x2070, 0x2070}, {0x2072, 0x207E}, {0x2080, 0x2089}, {0x2153, 0x215F},
        {0x2184, 0x3004}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3251, 0x325F},
        {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0, 0}};
    // The two lists do not overlap, so their mutual order is free, but both must come before the
    // category test. U+00BC, for instance, is an "other number", which the category test would
    // accept.
    if (In(kAlwaysPart, c)) return true;
    if (In(kNeverPart, c)) return false;
    int32_t type = GetType(c);
    // The two ranges leave out 7, so that category is refused although its neighbours 6 and 8
    // pass.
    return (type >= kUppercaseLetter && type <= kNonSpacingMark) ||
           (type >= kCombiningSpacingMark && type <= kOtherNumber) || type == kFormat ||
           type == kConnectorPunctuation || type == kCurrencySymbol;
}

bool ooCharacter::IsUnicodeIdentifierStart(uint16_t c) {
    int32_t type = GetType(c);
    // Narrower than the Java test: '_' and '$' do not start a Unicode identifier.
    return (type >= kUppercaseLetter && type <= kOtherLetter) || type == kLetterNumber;
}

bool ooCharacter::IsUnicodeIdentifierPart(uint16_t c) {
    if (IsIdentifierIgnorable(c)) return true;
    int32_t type = GetType(c);
    // The second range ends at letter numbers, so other numbers are refused here, as are currency
    // signs.
    return (type >= kUppercaseLetter && type <= kNonSpacingMark) ||
           (type >= kCombiningSpacingMark && type <= kLetterNumber) || type == kFormat ||
           type == kConnectorPunctuation;
}

bool ooCharacter::IsIdentifierIgnorable(uint16_t c) {
    return In(kIdentifierIgnorable, c);
}

bool ooCharacter::IsSpaceChar(uint16_t c) {
    // Tests for space separators, not for layout controls: a tab is refused, a no-break space
    // accepted.
    return c == 0x0020 || c == 0x00A0 || c == 0x1680 || c == 0x180E ||
           Between(c, 0x2000, 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool ooCharacter::IsDefined(uint16_t c) { return In(kDefined, c); }

bool ooCharacter::IsISOControl(uint16_t c) { return c < 0x0020 || Between(c, 0x007F, 0x009F); }

bool ooCharacter::IsWhitespace(uint16_t c) {
    if (c <= 0xFF) return kLatin1Whitespace[c] != 0;
    // The no-break spaces U+2007 and U+202F are left out on purpose of the ranges, though
    // IsSpaceChar accepts both.
    return c == 0x1680 || c == 0x180E || Between(c, 0x2000, 0x2006) ||
           Between(c, 0x2008, 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x205F ||
           c == 0x3000;
}

bool ooCharacter::IsMirrored(uint16_t c) { return In(kMirrored, c); }

int32_t ooCharacter::GetType(uint16_t c) {
    // The category lists cover only code units above U+00FF, so this direct lookup is needed for
    // correct results as well as for speed.
    if (c <= 0xFF) return kLatin1Type[c];
    for (const ooCharCategoryList* list = kCategoryLists; list->fRanges != nullptr; ++list)
        if (In(list->fRanges, c)) return list->fValue;
    return 0;
}

uint16_t ooCharacter::ToUpperCase(uint16_t c) {
    if (c <= 0xFE) {
        // Two ranges, to step over the division sign U+00F7, which lies among the letters but has
        // no upper case. 'a' (97) becomes 65, 'A'.
        if (Between(c, 'a', 'z') || Between(c, 0xE0, 0xF6) || Between(c, 0xF8, 0xFE))
            return static_cast<uint16_t>(c - 32);
        return c == 0xB5 ? 0x039C : c;
    }
    // The upper case of U+00FF lies outside Latin-1, which is why the block above stops at 0xFE.
    if (c == 0xFF) return 0x0178;
    // A non-spacing mark rather than a letter, so it is answered ahead of the letter tests.
    if (c == 0x0345) return 0x0399;
    // The deltas start from lower case, so a titlecase letter is lowered first: U+01C5 becomes
    // U+01C6, whose upper case is U+01C4.
    if (IsTitleCase(c)) c = ToLowerCase(c);
    if (!UpperCaseSource(c)) return c;
    for (const ooCaseDelta* d = kCaseDeltas; d->fFirst != 0 || d->fLast != 0; ++d)
        if (c >= d->fFirst && c <= d->fLast) return static_cast<uint16_t>(c + d->fDelta);
    return c;
}

uint16_t ooCharacter::ToLowerCase(uint16_t c) {
    // Must precede the general search, which would not know of the strict option.
    if (IsStrict() && c == 0x10AC) return 0x10DC;
    if (c <= 0xFE) {
        if (Between(c, 'A', 'Z') || Between(c, 0xC0, 0xD6) || Between(c, 0xD8, 0xDE))
            return static_cast<uint16_t>(c + 32);
        return c;
    }
    // Upper-case letters that more than one lower-case letter maps to, or that are no
    // letter's upper case: the search below would not find their lower case.
    switch (c) {
        case 0x03F4: return 0x03B8;
        // The upper case of 'k' is 'K', not the Kelvin sign, so searching backwards from U+212A
        // could never arrive at 'k'.
        case 0x212A: return 'k';
        case 0x212B: return 0x00E5;
        case 0x2126: return 0x03C9;
        case 0x039C: return 0x03BC;
        case 0x03A3: return 0x03C3;
        case 0x0130: return 'i';
        default: break;
    }
    if (IsTitleCase(c)) {
        bool found;
        return PairOf(kLowerCasePairs, c, &found);
    }
    if (!IsUpperCase(c) && !CasedOther(c)) return c;
    // The lower case is the code unit whose upper case this one is.
    for (const ooCaseDelta* d = kCaseDeltas; d->fFirst != 0 || d->fLast != 0; ++d) {
        // Signed 32-bit arithmetic keeps a difference below zero from wrapping into a valid code
        // unit. With a delta of -32, U+0391 gives 0x391 + 32 = U+03B1.
        int32_t lower = c - d->fDelta;
        // Both conditions are needed: a delta from an unrelated range can also yield a number,
        // which must lie in that range and be a code unit that has an upper case.
        if (lower >= d->fFirst && lower <= d->fLast &&
            UpperCaseSource(static_cast<uint16_t>(lower)))
            return static_cast<uint16_t>(lower);
    }
    return c;
}

uint16_t ooCharacter::ToTitleCase(uint16_t c) {
    if (IsTitleCase(c)) return c;
    if (IsStrict() && c == 0x10AC) return c;
    // The lower case of these maps back to another letter, so the route below would change them:
    // U+212A would go to 'k' and then to 'K'.
    if (c == 0x0130 || c == 0x03F4 || c == 0x2126 || c == 0x212A || c == 0x212B) return c;
    // The title pairs are keyed by lower case, so U+01C4 is looked up as U+01C6 to find U+01C5.
    uint16_t d = IsUpperCase(c) ? ToLowerCase(c) : c;
    if (IsLowerCase(d)) {
        bool found;
        uint16_t title = PairOf(kTitleCasePairs, d, &found);
        if (found) return title;
    }
    // Without a distinct titlecase form the upper case serves: 'A' went to 'a' and comes back as
    // 'A'.
    return ToUpperCase(d);
}

int32_t ooCharacter::Digit(uint16_t c, int32_t radix) {
    if (radix < 2 || radix > 36) return -1;
    // GetNumericValue also knows code units that are no digits. Its -2 for fractions would pass
    // the test value < radix below, so candidates are limited first.
    bool candidate = In(kDigits, c) || Between(c, 'A', 'Z') || Between(c, 'a', 'z') ||
                     FullwidthUpper(c) || FullwidthLower(c);
    if (!candidate) return -1;
    int32_t value = GetNumericValue(c);
    // 'f' has the value 15: valid in radix 16, -1 in radix 15.
    return value != -1 && value < radix ? value : -1;
}

uint16_t ooCharacter::ForDigit(int32_t digit, int32_t radix) {
    // Zero is the failure result and is distinct from the digit '0', which is 0x30.
    if (radix < 2 || radix > 36 || digit < 0 || digit >= radix) return 0;
    return static_cast<uint16_t>(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

int32_t ooCharacter::GetNumericValue(uint16_t c) {
    int32_t range = RangeIndex(kDigits, c);
    // kDigitValues runs parallel to kDigits, so both must be indexed by the same range number. In
    // a range starting at '0' with value 0, '7' gives 7.
    if (range >= 0) return c - kDigits[range].fFirst + kDigitValues[range];
    // Each of the four offsets maps its first letter to 10: 65 - 55, 97 - 87, 0xFF21 - 0xFF17 and
    // 0xFF41 - 0xFF37.
    if (Between(c, 'A', 'Z')) return c - 55;
    if (Between(c, 'a', 'z')) return c - 87;
    if (FullwidthUpper(c)) return c - 0xFF17;
    if (FullwidthLower(c)) return c - 0xFF37;
    // The remaining cased letters have no value; this answer spares them the walk over the value
    // table.
    if (In(kUpperCase, c) || In(kLowerCase, c) || In(kTitleCase, c)) return -1;
    if (c == 0xB2) return 2;
    if (c == 0xB3) return 3;
    if (c == 0xB9) return 1;
    for (const ooCharValue* v = kNumericValues; v->fChar != 0; ++v)
        if (v->fChar == c) return v->fValue;
    return -1;
}

int32_t ooCharacter::GetDirectionality(uint16_t c) {
    // The first list holding c wins, so the order of the lists is part of the data's meaning.
    for (const ooCharCategoryList* list = kDirectionLists; list->fRanges != nullptr; ++list)
        if (In(list->fRanges, c)) return list->fValue;
    return -1;
}
