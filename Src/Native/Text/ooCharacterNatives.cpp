/*
 * Adapts the character functions of ooCharacter to the calling form of natives and publishes them
 * as the table for java/lang/Character. Each wrapper forwards its arguments unchanged and widens
 * the result to a 32-bit word, so rules and special cases belong in ooCharacter and not here. The
 * row table then binds each Java name and descriptor to its wrapper. No wrapper keeps state or
 * touches an object.
 */
#include "Native/Text/ooCharacterNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Native/Text/ooCharacter.h"
#include "Native/Text/ooTextSupport.h"

// The bool result converts to exactly 0 or 1, which is what a Java boolean needs; the same holds
// for the other predicates.
int32_t java_lang_Character::isDigit(uint16_t c) { return ooCharacter::IsDigit(c); }
int32_t java_lang_Character::isLetter(uint16_t c) { return ooCharacter::IsLetter(c); }
int32_t java_lang_Character::isLetterOrDigit(uint16_t c) { return ooCharacter::IsLetterOrDigit(c); }
int32_t java_lang_Character::isLowerCase(uint16_t c) { return ooCharacter::IsLowerCase(c); }
int32_t java_lang_Character::isUpperCase(uint16_t c) { return ooCharacter::IsUpperCase(c); }
int32_t java_lang_Character::isTitleCase(uint16_t c) { return ooCharacter::IsTitleCase(c); }
int32_t java_lang_Character::isJavaIdentifierStart(uint16_t c) {
    return ooCharacter::IsJavaIdentifierStart(c);
}
int32_t java_lang_Character::isJavaIdentifierPart(uint16_t c) {
    return ooCharacter::IsJavaIdentifierPart(c);
}
int32_t java_lang_Character::isUnicodeIdentifierStart(uint16_t c) {
    return ooCharacter::IsUnicodeIdentifierStart(c);
}
int32_t java_lang_Character::isUnicodeIdentifierPart(uint16_t c) {
    return ooCharacter::IsUnicodeIdentifierPart(c);
}
int32_t java_lang_Character::isIdentifierIgnorable(uint16_t c) {
    return ooCharacter::IsIdentifierIgnorable(c);
}
int32_t java_lang_Character::isSpaceChar(uint16_t c) { return ooCharacter::IsSpaceChar(c); }
int32_t java_lang_Character::isDefined(uint16_t c) { return ooCharacter::IsDefined(c); }
int32_t java_lang_Character::isISOControl(uint16_t c) { return ooCharacter::IsISOControl(c); }
int32_t java_lang_Character::isWhitespace(uint16_t c) { return ooCharacter::IsWhitespace(c); }
int32_t java_lang_Character::isMirrored(uint16_t c) { return ooCharacter::IsMirrored(c); }
// The category number goes to Java as it is, with 0 for an unassigned code unit, so the numbering
// in the tables is visible to Java programs.
int32_t java_lang_Character::getType(uint16_t c) { return ooCharacter::GetType(c); }
// The result widens from an unsigned 16-bit value, so code units from U+8000 up stay positive in
// the returned word; the same holds for the other two case mappings.
int32_t java_lang_Character::toUpperCase(uint16_t c) { return ooCharacter::ToUpperCase(c); }
int32_t java_lang_Character::toLowerCase(uint16_t c) { return ooCharacter::ToLowerCase(c); }
int32_t java_lang_Character::toTitleCase(uint16_t c) { return ooCharacter::ToTitleCase(c); }
int32_t java_lang_Character::digit(uint16_t c, int32_t radix) {
    // A radix outside 2 to 36 needs no test here: Digit answers it with -1, and no exception is
    // thrown.
    return ooCharacter::Digit(c, radix);
}
int32_t java_lang_Character::forDigit(int32_t digit, int32_t radix) {
    // A bad digit or radix comes back as the char 0, so a Java caller sees U+0000 and no
    // exception.
    return ooCharacter::ForDigit(digit, radix);
}
int32_t java_lang_Character::getNumericValue(uint16_t c) {
    // Two negative results have to reach Java unaltered: -2 for a fraction and -1 for no value.
    return ooCharacter::GetNumericValue(c);
}
int32_t java_lang_Character::getDirectionality(uint16_t c) {
    // Declared as a byte in the row below but returned as a full word; the -1 for an unassigned
    // code unit keeps its sign that way.
    return ooCharacter::GetDirectionality(c);
}

namespace {
const ooNativeMethodRow kCharacterRows[] = {
    {"isDigit", "(C)Z", Fn(&java_lang_Character::isDigit)},
    {"isLetter", "(C)Z", Fn(&java_lang_Character::isLetter)},
    {"isLetterOrDigit", "(C)Z", Fn(&java_lang_Character::isLetterOrDigit)},
    {"isLowerCase", "(C)Z", Fn(&java_lang_Character::isLowerCase)},
    {"isUpperCase", "(C)Z", Fn(&java_lang_Character::isUpperCase)},
    {"isTitleCase", "(C)Z", Fn(&java_lang_Character::isTitleCase)},
    {"isJavaIdentifierStart", "(C)Z", Fn(&java_lang_Character::isJavaIdentifierStart)},
    {"isJavaIdentifierPart", "(C)Z", Fn(&java_lang_Character::isJavaIdentifierPart)},
    {"isUnicodeIdentifierStart", "(C)Z", Fn(&java_lang_Character::isUnicodeIdentifierStart)},
    {"isUnicodeIdentifierPart", "(C)Z", Fn(&java_lang_Character::isUnicodeIdentifierPart)},
    {"isIdentifierIgnorable", "(C)Z", Fn(&java_lang_Character::isIdentifierIgnorable)},
    {"isSpaceChar", "(C)Z", Fn(&java_lang_Character::isSpaceChar)},
    {"isDefined", "(C)Z", Fn(&java_lang_Character::isDefined)},
    {"isISOControl", "(C)Z", Fn(&java_lang_Character::isISOControl)},
    {"isWhitespace", "(C)Z", Fn(&java_lang_Character::isWhitespace)},
    {"getType", "(C)I", Fn(&java_lang_Character::getType)},
    {"toUpperCase", "(C)C", Fn(&java_lang_Character::toUpperCase)},
    {"toLowerCase", "(C)C", Fn(&java_lang_Character::toLowerCase)},
    {"toTitleCase", "(C)C", Fn(&java_lang_Character::toTitleCase)},
    {"digit", "(CI)I", Fn(&java_lang_Character::digit)},
    {"forDigit", "(II)C", Fn(&java_lang_Character::forDigit)},
    {"getNumericValue", "(C)I", Fn(&java_lang_Character::getNumericValue)},
    {"isMirrored", "(C)Z", Fn(&java_lang_Character::isMirrored)},
    {"getDirectionality", "(C)B", Fn(&java_lang_Character::getDirectionality)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

// Visible outside, unlike the rows, which stay private to this unit. The rows have static storage,
// so the pointer to them holds for the whole run.
ooNativeTable kNatives_java_lang_Character = {"java/lang/Character", kCharacterRows, nullptr,
                                              nullptr};
