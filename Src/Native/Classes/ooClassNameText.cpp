/*
 * Checks the spelling of class names character by character and manages the buffer of a name
 * converted to internal form. The check is one pass from left to right: leading brackets, for
 * arrays a type letter, then name parts split by a single kind of separator. It looks nothing up,
 * so a well-formed name need not belong to an existing class.
 */
#include "Native/Classes/ooClassNameText.h"

#include "Memory/Objects/ooString.h"
#include "varne.h"

namespace {

// Identifier characters as the class-name check needs them: letters, '$' and '_' (and
// every character beyond Latin-1's symbols) may start a name part; digits and the
// identifier-ignorable control characters may follow.
bool IsNameStart(uint16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_' || c >= 0xC0 ||
           c == 0xAA || c == 0xB5 || c == 0xBA;
}
bool IsNamePart(uint16_t c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c <= 8 || (c >= 0x0E && c <= 0x1B) ||
           (c >= 0x7F && c <= 0x9F);
}
bool IsPrimitiveLetter(uint16_t c) {
    switch (c) {
        case 'B': case 'C': case 'D': case 'F': case 'I': case 'J': case 'S': case 'V': case 'Z':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsValidClassNameString(ooString* name, bool allowDots) {
    if (name == nullptr) return false;
    uint32_t length = static_cast<uint32_t>(name->fCharLength);
    if (length == 0) return false;
    uint32_t i = 0;
    while (i < length && ooString::CharAt(name, static_cast<int32_t>(i)) == '[') ++i;
    if (i == length) return false;
    bool array = i > 0;
    if (array) {
        uint16_t kind = ooString::CharAt(name, static_cast<int32_t>(i));
        // "[[I" arrives with i = 2 and length 3 and passes; "[II" has a character left over and
        // fails.
        if (IsPrimitiveLetter(kind)) return i + 1 == length;
        if (kind != 'L') return false;
        ++i;
        if (i == length) return false;
    }
    if (!IsNameStart(ooString::CharAt(name, static_cast<int32_t>(i)))) return false;
    uint16_t separator = 0;
    bool afterSeparator = false;
    for (++i; i < length; ++i) {
        uint16_t c = ooString::CharAt(name, static_cast<int32_t>(i));
        // The ';' must be the last character and follow a name part, so "[La/;" fails.
        if (array && c == ';') return i + 1 == length && !afterSeparator;
        if (c == '/' || (allowDots && c == '.')) {
            if (afterSeparator) return false;
            if (separator != 0 && c != separator) return false;
            separator = c;
            afterSeparator = true;
            continue;
        }
        if (!(afterSeparator ? IsNameStart(c) : IsNamePart(c))) return false;
        afterSeparator = false;
    }
    // An array name that gets here lacks its closing ';'.
    return !array && !afterSeparator;
}

ooConvertedClassName::ooConvertedClassName(ooString* name)
    : fText(ooString::CopyConvertedName(name, fBuffer, sizeof fBuffer, false)) {}

void ooConvertedClassName::Release() {
    // A stack buffer is left alone. Clearing fText makes a second call, such as the destructor's,
    // do nothing.
    if (fText != nullptr && fText != fBuffer) VarneFree(fText);
    fText = nullptr;
}
