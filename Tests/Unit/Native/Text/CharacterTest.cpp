// The Character natives over the Unicode 4.0 character data: classification, case mapping,
// digits and numeric values, directionality, and the -strict exceptions.
#include <gtest/gtest.h>

#include <cstdint>

#include "Native/Text/ooCharacter.h"
#include "Native/Text/ooCharacterNatives.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

using Predicate = bool (*)(uint16_t);
// One row of the classification table: fTest is called on fChar and must return fExpected. fName
// is there for the failure message, and nothing checks that it names the same predicate as fTest,
// so keep the two in step when adding a row.
struct PredicateCase {
    const char* fName;
    Predicate fTest;
    uint16_t fChar;
    bool fExpected;
};

// Many rows come in pairs that sit on either side of a rule. U+00A0 is a space character but not
// whitespace, while a tab is the reverse; U+0236 is defined and U+0237 is not. Rows such as U+0BE6
// and U+0237 pin the data version, so regenerating the tables from a later Unicode release makes
// them fail even when the lookup code is right.
TEST(Character, ClassificationFollowsTheFourPointZeroData) {
    const PredicateCase cases[] = {
        {"isDigit", ooCharacter::IsDigit, '7', true},
        {"isDigit", ooCharacter::IsDigit, 0x00B2, false},  // superscript two
        {"isDigit", ooCharacter::IsDigit, 0x0661, true},   // Arabic-Indic one
        {"isDigit", ooCharacter::IsDigit, 0x1369, true},   // Ethiopic digit one, a digit in 4.0
        {"isDigit", ooCharacter::IsDigit, 0x0BE6, false},  // Tamil zero came after 4.0
        {"isDigit", ooCharacter::IsDigit, 0xFF19, true},
        {"isLetter", ooCharacter::IsLetter, 0x00E9, true},
        {"isLetter", ooCharacter::IsLetter, 0x05D0, true},
        {"isLetter", ooCharacter::IsLetter, 0x02B0, true},  // modifier letter
        {"isLetter", ooCharacter::IsLetter, 0x00D7, false},  // multiplication sign
        {"isLetter", ooCharacter::IsLetter, 0x0237, false},  // assigned after 4.0
        {"isLetterOrDigit", ooCharacter::IsLetterOrDigit, '5', true},
        {"isLetterOrDigit", ooCharacter::IsLetterOrDigit, '-', false},
        {"isLowerCase", ooCharacter::IsLowerCase, 0x00AA, true},  // lowercase in 4.0
        {"isLowerCase", ooCharacter::IsLowerCase, 'A', false},
        {"isUpperCase", ooCharacter::IsUpperCase, 0x0100, true},
        {"isTitleCase", ooCharacter::IsTitleCase, 0x01C5, true},
        {"isTitleCase", ooCharacter::IsTitleCase, 0x01C4, false},
        {"isJavaIdentifierStart", ooCharacter::IsJavaIdentifierStart, '$', true},
        {"isJavaIdentifierStart", ooCharacter::IsJavaIdentifierStart, '_', true},
        {"isJavaIdentifierStart", ooCharacter::IsJavaIdentifierStart, 0x2160, true},  // letter number
        {"isJavaIdentifierStart", ooCharacter::IsJavaIdentifierStart, '1', false},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, '1', true},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x0000, true},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x0085, true},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x200E, true},  // format
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x0300, true},  // mark
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x3005, true},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x00B2, false},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x2070, false},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, 0x09F4, false},
        {"isJavaIdentifierPart", ooCharacter::IsJavaIdentifierPart, '-', false},
        {"isUnicodeIdentifierStart", ooCharacter::IsUnicodeIdentifierStart, '_', false},
        {"isUnicodeIdentifierStart", ooCharacter::IsUnicodeIdentifierStart, 'x', true},
        {"isUnicodeIdentifierPart", ooCharacter::IsUnicodeIdentifierPart, '_', true},
        {"isUnicodeIdentifierPart", ooCharacter::IsUnicodeIdentifierPart, '$', false},
        {"isUnicodeIdentifierPart", ooCharacter::IsUnicodeIdentifierPart, 0x0007, true},
        {"isIdentifierIgnorable", ooCharacter::IsIdentifierIgnorable, 0x0000, true},
        {"isIdentifierIgnorable", ooCharacter::IsIdentifierIgnorable, 0x200F, true},
        {"isIdentifierIgnorable", ooCharacter::IsIdentifierIgnorable, 0x000A, false},
        {"isIdentifierIgnorable", ooCharacter::IsIdentifierIgnorable, 'a', false},
        {"isSpaceChar", ooCharacter::IsSpaceChar, 0x00A0, true},
        {"isSpaceChar", ooCharacter::IsSpaceChar, 0x202F, true},
        {"isSpaceChar", ooCharacter::IsSpaceChar, '\t', false},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x00A0, false},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x2007, false},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x202F, false},
        {"isWhitespace", ooCharacter::IsWhitespace, '\t', true},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x001F, true},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x0085, false},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x2008, true},
        {"isWhitespace", ooCharacter::IsWhitespace, 0x3000, true},
        {"isDefined", ooCharacter::IsDefined, 0x0236, true},
        {"isDefined", ooCharacter::IsDefined, 0x0237, false},
        {"isDefined", ooCharacter::IsDefined, 0x0250, true},
        {"isDefined", ooCharacter::IsDefined, 0xD800, true},
        {"isDefined", ooCharacter::IsDefined, 0xFDD0, false},  // noncharacter
        {"isDefined", ooCharacter::IsDefined, 0xFFFF, false},
        {"isISOControl", ooCharacter::IsISOControl, 0x009F, true},
        {"isISOControl", ooCharacter::IsISOControl, 0x00A0, false},
        {"isMirrored", ooCharacter::IsMirrored, '(', true},
        {"isMirrored", ooCharacter::IsMirrored, 'a', false},
    };
    // A failed EXPECT does not stop the loop, so one run reports each wrong row. fChar is a
    // uint16_t and therefore prints as a number, in hex here, rather than as a character.
    for (const PredicateCase& c : cases)
        EXPECT_EQ(c.fTest(c.fChar), c.fExpected) << c.fName << " U+" << std::hex << c.fChar;
}

// The numbers are the category constants of java.lang.Character, which Java code compares against,
// so they cannot be renumbered. They run from 0 to 30 without 17, which Java leaves unused. Some
// rows must agree with the predicates above: U+1369 is type 9 and also a digit, U+00AA is type 2
// and also lowercase, and U+0237 is type 0 and also undefined.
TEST(Character, GetTypeGivesEveryCategoryAndZeroForUnassigned) {
    struct Case { uint16_t fChar; int32_t fType; };
    const Case cases[] = {
        {'A', 1}, {'a', 2}, {0x01C5, 3}, {0x02B0, 4}, {0x05D0, 5}, {0x0300, 6}, {0x20DD, 7},
        {0x0903, 8}, {'5', 9}, {0x2160, 10}, {0x00BD, 11}, {' ', 12}, {0x2028, 13},
        {0x2029, 14}, {0x0000, 15}, {0x200E, 16}, {0xE000, 18}, {0xD800, 19}, {'-', 20},
        {'(', 21}, {')', 22}, {'_', 23}, {'!', 24}, {'+', 25}, {'$', 26}, {'^', 27},
        {0x00A9, 28}, {0x00AB, 29}, {0x00BB, 30}, {0x00AA, 2}, {0x0237, 0}, {0xFFFF, 0},
        {0x1369, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ooCharacter::GetType(c.fChar), c.fType) << "U+" << std::hex << c.fChar;
}

// The three mappings are checked separately because one is not simply the inverse of another. For
// the trio U+01C4, U+01C5 and U+01C6, the middle one goes up to U+01C4, down to U+01C6, and is its
// own title case.
TEST(Character, CaseMappingsIncludingTheIrregularOnes) {
    using Map = uint16_t (*)(uint16_t);
    // A mapping takes one code unit and returns one, so a character whose full upper case needs
    // two letters, such as U+00DF, has to map to itself.
    struct Case { const char* fName; Map fMap; uint16_t fFrom, fTo; };
    // Several rows do not round-trip: U+00B5 goes up to U+039C, but U+039C comes down to U+03BC. A
    // table that stored one delta per pair and applied it in both directions would fail on these.
    const Case cases[] = {
        {"upper", ooCharacter::ToUpperCase, 'q', 'Q'},
        {"upper", ooCharacter::ToUpperCase, 0x00FF, 0x0178},
        {"upper", ooCharacter::ToUpperCase, 0x00B5, 0x039C},
        {"upper", ooCharacter::ToUpperCase, 0x00DF, 0x00DF},  // no single-unit upper case
        {"upper", ooCharacter::ToUpperCase, 0x0345, 0x0399},
        {"upper", ooCharacter::ToUpperCase, 0x0101, 0x0100},
        {"upper", ooCharacter::ToUpperCase, 0x0100, 0x0100},
        {"upper", ooCharacter::ToUpperCase, 0x0138, 0x0138},  // lowercase without upper case
        {"upper", ooCharacter::ToUpperCase, 0x01C5, 0x01C4},  // titlecase
        {"upper", ooCharacter::ToUpperCase, 0x03C2, 0x03A3},  // final sigma
        {"upper", ooCharacter::ToUpperCase, 0x0450, 0x0400},
        {"upper", ooCharacter::ToUpperCase, 0x2170, 0x2160},  // small roman numeral
        {"upper", ooCharacter::ToUpperCase, 0x24D0, 0x24B6},  // circled letter
        {"upper", ooCharacter::ToUpperCase, 0xFF41, 0xFF21},
        {"lower", ooCharacter::ToLowerCase, 'Q', 'q'},
        {"lower", ooCharacter::ToLowerCase, 0x212A, 'k'},
        {"lower", ooCharacter::ToLowerCase, 0x0130, 'i'},
        {"lower", ooCharacter::ToLowerCase, 0x0178, 0x00FF},
        {"lower", ooCharacter::ToLowerCase, 0x03A3, 0x03C3},
        {"lower", ooCharacter::ToLowerCase, 0x039C, 0x03BC},
        {"lower", ooCharacter::ToLowerCase, 0x0399, 0x03B9},  // not U+0345
        {"lower", ooCharacter::ToLowerCase, 0x0392, 0x03B2},  // not U+03D0
        {"lower", ooCharacter::ToLowerCase, 0x01C5, 0x01C6},
        {"lower", ooCharacter::ToLowerCase, 0x1F88, 0x1F80},
        {"lower", ooCharacter::ToLowerCase, 0x2160, 0x2170},
        {"lower", ooCharacter::ToLowerCase, 0x24B6, 0x24D0},
        {"lower", ooCharacter::ToLowerCase, 0x10AC, 0x10AC},  // no lower case in 4.0
        {"title", ooCharacter::ToTitleCase, 'a', 'A'},
        {"title", ooCharacter::ToTitleCase, 0x01C6, 0x01C5},
        {"title", ooCharacter::ToTitleCase, 0x01C4, 0x01C5},
        {"title", ooCharacter::ToTitleCase, 0x01C5, 0x01C5},
        {"title", ooCharacter::ToTitleCase, 0x212A, 0x212A},
        {"title", ooCharacter::ToTitleCase, 0x03C2, 0x03A3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fMap(c.fFrom), c.fTo) << c.fName << " U+" << std::hex << c.fFrom;
}

// Over every code unit: an upper case maps back down to a code unit with that upper case,
// and a lower case maps back up to the code unit it came from, so the delta table and its
// lookup agree everywhere, not only at the sampled points.
TEST(Character, CaseMappingsAreConsistentOverAllCodeUnits) {
    // The counters go on rising after the messages stop: each direction prints at most five
    // failures, so a broken table does not flood the log with thousands of lines.
    int upperFailures = 0, lowerFailures = 0;
    // The counter is wider than a code unit on purpose. A uint16_t would wrap from 0xFFFF to 0,
    // the condition would stay true and the loop would not end.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        uint16_t unit = static_cast<uint16_t>(c);
        uint16_t upper = ooCharacter::ToUpperCase(unit);
        // The round trip must reach the same upper case again, not the starting unit. U+00B5 goes
        // up to U+039C and down to U+03BC, and passes if that goes up to U+039C. The increment
        // stands last in the condition, so it runs just for a real mismatch.
        if (upper != unit && ooCharacter::ToUpperCase(ooCharacter::ToLowerCase(upper)) != upper &&
            ++upperFailures <= 5)
            ADD_FAILURE() << "upper case of U+" << std::hex << c << " does not map back";
        uint16_t lower = ooCharacter::ToLowerCase(unit);
        // Some units cannot come back and are skipped before the count. A titlecase unit such as
        // U+01C5 lowers to U+01C6, whose upper case is U+01C4. The five listed units share a lower
        // case with a more common letter: U+212A lowers to 'k', which goes up to 'K', and U+0130
        // lowers to 'i', which goes up to 'I'.
        if (lower != unit && !ooCharacter::IsTitleCase(unit) &&
            ooCharacter::ToUpperCase(lower) != unit && c != 0x0130 && c != 0x03F4 &&
            c != 0x2126 && c != 0x212A && c != 0x212B && ++lowerFailures <= 5)
            ADD_FAILURE() << "lower case of U+" << std::hex << c << " does not map back";
    }
    // The total is checked apart from the messages above, so it also shows how many failures the
    // limit of five held back.
    EXPECT_EQ(upperFailures + lowerFailures, 0);
}

// Three conversions with different ideas of failure: Digit answers -1, ForDigit answers the
// character U+0000, and GetNumericValue has both -1 and -2.
TEST(Character, DigitsForDigitAndNumericValues) {
    struct DigitCase { uint16_t fChar; int32_t fRadix, fValue; };
    // A digit must be below the radix, so 'z', worth 35, is valid in radix 36 and gives -1 in
    // radix 35. '5' fails in radix 1 and 37 because the radix itself lies outside 2 to 36. U+00B2
    // and U+2160 have numeric values but are not digits, hence -1.
    const DigitCase digits[] = {
        {'z', 36, 35}, {'z', 35, -1}, {0xFF41, 16, 10}, {'5', 1, -1}, {'5', 37, -1},
        {0x0665, 10, 5}, {'9', 10, 9}, {'A', 11, 10}, {0x00B2, 10, -1}, {0x2160, 10, -1},
        {0x00E9, 16, -1},
    };
    // std::hex stays in force on the stream, so std::dec is needed before the radix; without it,
    // radix 36 would print as 24.
    for (const DigitCase& c : digits)
        EXPECT_EQ(ooCharacter::Digit(c.fChar, c.fRadix), c.fValue)
            << "digit U+" << std::hex << c.fChar << " radix " << std::dec << c.fRadix;

    // Letters come back in lower case: 11 is 'b', not 'B'.
    EXPECT_EQ(ooCharacter::ForDigit(11, 16), 'b');
    // The failure result is the number 0, not the character '0'. Here the digit 16 is not below
    // the radix 16.
    EXPECT_EQ(ooCharacter::ForDigit(16, 16), 0);
    EXPECT_EQ(ooCharacter::ForDigit(9, 10), '9');
    EXPECT_EQ(ooCharacter::ForDigit(-1, 10), 0);
    // The digit 1 would be fine, so it is the radix above 36 that gives 0.
    EXPECT_EQ(ooCharacter::ForDigit(1, 37), 0);

    struct NumericCase { uint16_t fChar; int32_t fValue; };
    // No radix is involved here: letters count from 10 to 35 in either case and in fullwidth form,
    // and roman numerals give their full value, so U+216C is 50. -1 means no numeric value, while
    // -2 means a value that is not a non-negative integer, such as the one half of U+00BD.
    const NumericCase numbers[] = {
        {'7', 7}, {'A', 10}, {'z', 35}, {0xFF21, 10}, {0xFF5A, 35}, {0x216C, 50},
        {0x2182, 10000}, {0x00BD, -2}, {0x00B2, 2}, {0x00B9, 1}, {0x00E9, -1}, {0x1369, 1},
        {0x1371, 9}, {0x0F33, -2}, {0x2460, 1}, {'%', -1}, {0x4E00, -1},
    };
    for (const NumericCase& c : numbers)
        EXPECT_EQ(ooCharacter::GetNumericValue(c.fChar), c.fValue) << "U+" << std::hex << c.fChar;
}

// The rows cover each class from 0 to 18. Undefined has to be -1 because 0 already means
// left-to-right; GetType, by contrast, uses 0 for unassigned characters.
TEST(Character, DirectionalityClassesAndUndefined) {
    struct Case { uint16_t fChar; int32_t fClass; };
    const Case cases[] = {
        {'A', 0}, {0x05D0, 1}, {0x0627, 2}, {'0', 3}, {'+', 4}, {'$', 5}, {0x0660, 6},
        {',', 7}, {0x0300, 8}, {0x0000, 9}, {'\n', 10}, {'\t', 11}, {' ', 12}, {'!', 13},
        {0x202A, 14}, {0x202D, 15}, {0x202B, 16}, {0x202E, 17}, {0x202C, 18},
        {0x0378, -1}, {0xFFFF, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ooCharacter::GetDirectionality(c.fChar), c.fClass) << "U+" << std::hex << c.fChar;
}

TEST(Character, StrictModeChangesTheGeorgianAndSuperscriptResults) {
    // The flag is global and outlives this test, so its value is put back at the end. The checks
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // the flag changed for later tests.
    bool saved = gCmdLineArgs.fStrict;
    gCmdLineArgs.fStrict = true;
    EXPECT_FALSE(ooCharacter::IsLetterOrDigit(0x2070));
    // U+10AC gets a lower case in strict mode and maps to itself once the flag is cleared below.
    // The flag is changed between the calls, so the mapping has to consult it on each call rather
    // than once at start-up.
    EXPECT_EQ(ooCharacter::ToLowerCase(0x10AC), 0x10DC);
    EXPECT_EQ(ooCharacter::ToTitleCase(0x10AC), 0x10AC);
    gCmdLineArgs.fStrict = false;
    EXPECT_EQ(ooCharacter::ToLowerCase(0x10AC), 0x10AC);
    gCmdLineArgs.fStrict = saved;
}

// The natives return whole 32-bit words: a char zero-extended, a boolean 0 or 1.
TEST(Character, NativesReturnWholeWords) {
    EXPECT_EQ(java_lang_Character::toUpperCase(0x00FF), 0x0178);
    // The result has its top bit set, so this row tells the two extensions apart: a sign-extended
    // 0xFF41 would be a negative int and would not compare equal.
    EXPECT_EQ(java_lang_Character::toLowerCase(0xFF21), 0xFF41);
    EXPECT_EQ(java_lang_Character::isDigit('3'), 1);
    EXPECT_EQ(java_lang_Character::isDigit('x'), 0);
    // The opposite case to the chars above: this result is signed, and -1 must fill the whole word
    // instead of arriving as 0xFF or 0xFFFF.
    EXPECT_EQ(java_lang_Character::getDirectionality(0xFFFF), -1);
    EXPECT_EQ(java_lang_Character::forDigit(35, 36), 'z');
}

}  // namespace
