// Classification and case mapping of single UTF-16 code units by the Unicode 4.0 character
// data: the work behind the java.lang.Character natives, called directly by the VM's own
// code as well (case conversion and case-insensitive comparison of strings, Java identifier
// tests of class names). Supplementary characters are not handled. Results that depend on
// the -strict option read it from the option record.
#ifndef OO_CHARACTER_H
#define OO_CHARACTER_H

#include <cstdint>

struct ooCharacter {
    static bool IsDigit(uint16_t c);
    static bool IsLetter(uint16_t c);
    static bool IsLetterOrDigit(uint16_t c);
    static bool IsLowerCase(uint16_t c);
    static bool IsUpperCase(uint16_t c);
    static bool IsTitleCase(uint16_t c);
    static bool IsJavaIdentifierStart(uint16_t c);
    static bool IsJavaIdentifierPart(uint16_t c);
    static bool IsUnicodeIdentifierStart(uint16_t c);
    static bool IsUnicodeIdentifierPart(uint16_t c);
    static bool IsIdentifierIgnorable(uint16_t c);
    static bool IsSpaceChar(uint16_t c);
    static bool IsDefined(uint16_t c);
    static bool IsISOControl(uint16_t c);
    static bool IsWhitespace(uint16_t c);
    static bool IsMirrored(uint16_t c);
    // Character.getType's category number; 0 for an unassigned code unit.
    static int32_t GetType(uint16_t c);
    static uint16_t ToUpperCase(uint16_t c);
    static uint16_t ToLowerCase(uint16_t c);
    static uint16_t ToTitleCase(uint16_t c);
    // The digit's value in the radix, or -1 (also for a radix outside 2 to 36).
    static int32_t Digit(uint16_t c, int32_t radix);
    // The character of the digit in the radix ('a' on for 10 and up), or 0.
    static uint16_t ForDigit(int32_t digit, int32_t radix);
    // 0 to 35 for digits and Latin letters, other whole values from the character data,
    // -2 for a fraction, -1 for none.
    static int32_t GetNumericValue(uint16_t c);
    // Character.getDirectionality's class number; -1 for an unassigned code unit.
    static int32_t GetDirectionality(uint16_t c);
};

#endif  // OO_CHARACTER_H
