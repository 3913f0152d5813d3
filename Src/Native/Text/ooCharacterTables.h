// The read-only character data behind the Character natives: Unicode 4.0 properties of the
// UTF-16 code units U+0000 to U+FFFF. The definitions are generated (ooCharacterTables.cpp,
// by Tools/gen_character_tables.py); only the lookups in ooCharacter.cpp read them.
#ifndef OO_CHARACTER_TABLES_H
#define OO_CHARACTER_TABLES_H

#include <cstdint>

// An inclusive range of code units. A list of ranges is ascending and ends with a range
// whose last value is 0.
struct ooCharRange {
    uint16_t fFirst;
    uint16_t fLast;
};

// A range list that stands for one value (a category or a directionality class). A table of
// them ends with a null list.
struct ooCharCategoryList {
    int32_t fValue;
    const ooCharRange* fRanges;
};

// A code unit with an associated value; a table of them ends with the code unit 0.
struct ooCharValue {
    uint16_t fChar;
    int32_t fValue;
};
struct ooCharPair {
    uint16_t fChar;
    uint16_t fMapping;
};

// Upper case of a case-mapped code unit in [first, last] is the code unit + delta. A table
// ends with a triple of zeros.
struct ooCaseDelta {
    int32_t fFirst;
    int32_t fLast;
    int32_t fDelta;
};

namespace ooCharacterData {
extern const uint8_t kLatin1Type[256];        // Character.getType of U+0000 to U+00FF
extern const uint8_t kLatin1Whitespace[256];  // non-zero for the whitespace among them
extern const ooCharRange kUpperCase[];
extern const ooCharRange kLowerCase[];
extern const ooCharRange kTitleCase[];
extern const ooCharRange kModifierLetters[];
extern const ooCharRange kOtherLetters[];
// Code units outside the cased letters that have case mappings all the same (roman
// numerals, circled letters): those with an uppercase and those with a lowercase mapping.
extern const ooCharRange kCasedOtherLower[];
extern const ooCharRange kCasedOtherUpper[];
extern const ooCharRange kDigits[];
extern const uint8_t kDigitValues[];  // per range of kDigits: the value of its first code unit
extern const ooCharRange kIdentifierIgnorable[];
extern const ooCharRange kDefined[];
extern const ooCharRange kMirrored[];
extern const ooCharCategoryList kCategoryLists[];   // general categories above U+00FF
extern const ooCharCategoryList kDirectionLists[];  // in the order they are searched
extern const ooCharValue kNumericValues[];          // outside the digit ranges; -2: fraction
extern const ooCaseDelta kCaseDeltas[];
extern const ooCharPair kTitleCasePairs[];  // lowercase letter -> its distinct titlecase
extern const ooCharPair kLowerCasePairs[];  // titlecase letter -> its lowercase
}  // namespace ooCharacterData

#endif  // OO_CHARACTER_TABLES_H
