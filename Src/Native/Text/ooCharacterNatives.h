// The natives of java.lang.Character (static; a char argument arrives as a 32-bit word whose
// low 16 bits are the code unit). Booleans and chars are returned as 32-bit words.
#ifndef OO_CHARACTER_NATIVES_H
#define OO_CHARACTER_NATIVES_H

#include <cstdint>

struct ooNativeTable;

class java_lang_Character {
public:
    static int32_t isDigit(uint16_t c);
    static int32_t isLetter(uint16_t c);
    static int32_t isLetterOrDigit(uint16_t c);
    static int32_t isLowerCase(uint16_t c);
    static int32_t isUpperCase(uint16_t c);
    static int32_t isTitleCase(uint16_t c);
    static int32_t isJavaIdentifierStart(uint16_t c);
    static int32_t isJavaIdentifierPart(uint16_t c);
    static int32_t isUnicodeIdentifierStart(uint16_t c);
    static int32_t isUnicodeIdentifierPart(uint16_t c);
    static int32_t isIdentifierIgnorable(uint16_t c);
    static int32_t isSpaceChar(uint16_t c);
    static int32_t isDefined(uint16_t c);
    static int32_t isISOControl(uint16_t c);
    static int32_t isWhitespace(uint16_t c);
    static int32_t isMirrored(uint16_t c);
    static int32_t getType(uint16_t c);
    static int32_t toUpperCase(uint16_t c);
    static int32_t toLowerCase(uint16_t c);
    static int32_t toTitleCase(uint16_t c);
    static int32_t digit(uint16_t c, int32_t radix);
    static int32_t forDigit(int32_t digit, int32_t radix);
    static int32_t getNumericValue(uint16_t c);
    static int32_t getDirectionality(uint16_t c);
};

extern ooNativeTable kNatives_java_lang_Character;

#endif  // OO_CHARACTER_NATIVES_H
