// Reads a string's characters in order from whichever form it has, without allocating:
// from the char[] when there is one, else by decoding the UTF-8 form.
#ifndef OO_STRING_CHARS_H
#define OO_STRING_CHARS_H

#include <cstdint>

#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8.h"

class ooStringChars {
public:
    explicit ooStringChars(ooString* string) {
        if (string->IsUnicodeString()) {
            fChars = string->Chars();
        } else if (string->fUTFText != nullptr) {
            fText = string->fUTFText;
            fStop = fText + string->UTFLength();
        }
    }
    // The next character; 0 past the end of the text.
    uint16_t Next() {
        if (fChars) return *fChars++;
        return fText < fStop ? UTF8DecodeCharBounded(&fText, fStop) : 0;
    }

private:
    const uint16_t* fChars = nullptr;
    const uint8_t* fText = nullptr;
    const uint8_t* fStop = nullptr;
};

#endif  // OO_STRING_CHARS_H
