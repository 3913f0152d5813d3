// The name and descriptor rules of the class-file parser, and the walk that counts a
// method descriptor's argument words. Every walk is bounded by the string's byte length:
// names from unverified classes may be anything.
#include <cstring>

#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Parser/ooClassFileReader.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8.h"

namespace {
// A string's bytes as a bounded cursor.
struct Text {
    const uint8_t* fCursor;
    const uint8_t* fEnd;

    // Refuses a null, empty or textless string before a walk starts, so the checks below can read
    // a first character without asking whether there is one.
    explicit Text(ooString* s) {
        if (s == nullptr || s->UTFLength() == 0 || s->fUTFText == nullptr) ThrowClassFormatError();
        fCursor = s->fUTFText;
        fEnd = s->fUTFText + s->UTFLength();
    }
    bool AtEnd() const { return fCursor >= fEnd; }
    // Looks at one raw byte where Next decodes a whole character, so it is only good for comparing
    // with ASCII. The 0 given at the end looks the same as a real zero byte; code that must tell
    // them apart asks AtEnd.
    uint8_t Peek() const { return AtEnd() ? 0 : *fCursor; }
    uint16_t Next() { return UTF8DecodeCharBounded(&fCursor, fEnd); }
};

// Java identifier characters. ASCII follows java.lang.Character exactly; every character
// above U+007F except the C1 controls is taken as a letter (identifiers of other scripts
// are accepted rather than checked against the Unicode tables).
bool IsIdentifierStart(uint16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    return c >= 0xA0;
}
bool IsIdentifierPart(uint16_t c) {
    if (IsIdentifierStart(c) || (c >= '0' && c <= '9')) return true;
    // The identifier-ignorable controls.
    return (c >= 0x01 && c <= 0x08) || (c >= 0x0E && c <= 0x1B) || (c >= 0x7F && c <= 0x9F);
}

void CheckIdentifier(Text* t) {
    if (t->AtEnd() || !IsIdentifierStart(t->Next())) ThrowClassFormatError();
    while (!t->AtEnd())
        if (!IsIdentifierPart(t->Next())) ThrowClassFormatError();
}

// One field type at the cursor; 'V' only when voidAllowed.
void CheckFieldType(Text* t, bool voidAllowed) {
    // Remembered because 'V' is refused after a '[' even where void is allowed: as a return type
    // "V" passes and "[V" throws.
    bool array = false;
    while (t->Peek() == '[') {
        t->Next();
        array = true;
    }
    if (t->AtEnd()) ThrowClassFormatError();
    uint16_t c = t->Next();
    switch (c) {
    case 'B': case 'C': case 'D': case 'F': case 'I': case 'J': case 'S': case 'Z':
        return;
    case 'V':
        if (voidAllowed && !array) return;
        ThrowClassFormatError();
    case 'L': {
        // The character after 'L' must be able to start an identifier, so "L;" and "L/a;" fail
        // here. That is why previous can start at 0: a slash right after this character is legal.
        if (t->AtEnd() || !IsIdentifierStart(t->Next())) ThrowClassFormatError();
        uint16_t previous = 0;
        for (;;) {
            if (t->AtEnd()) ThrowClassFormatError();
            uint16_t d = t->Next();
            if (d == ';') return;
            if (d == '/') {
                if (previous == '/') ThrowClassFormatError();
            } else if (!IsIdentifierPart(d)) {
                ThrowClassFormatError();
            }
            previous = d;
        }
    }
    default:
        ThrowClassFormatError();
    }
}
}  // namespace

// Sorts lead bytes by their high four bits: 0 to 7 stand alone, 12 and 13 take one more byte, 14
// takes up to two, and 8 to 11 or 15 cannot lead. A sequence cut short by the end of the bytes
// fails, so a lone C3 answers false.
bool IsWellFormedModifiedUTF8(const uint8_t* bytes, uint32_t length) {
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + length;
    while (p < end) {
        uint8_t high = static_cast<uint8_t>(*p >> 4);
        ++p;
        if (high < 8) continue;
        if (high < 12 || high == 15) return false;
        if (high < 14) {
            if (p >= end) return false;
            ++p;
            continue;
        }
        if (p >= end) return false;
        if ((*p & 0xC0) != 0x80) continue;  // accepted alone; the next byte is a lead
        ++p;
        if (p >= end) return false;
        if ((*p & 0xC0) == 0x80) ++p;
    }
    return true;
}

void CheckFieldName(ooString* name) {
    Text t(name);
    CheckIdentifier(&t);
}

void CheckMethodName(ooString* name) {
    Text t(name);
    // A name starting with '<' must be one of the two special names. The length is compared first,
    // so memcmp does not read past the string.
    if (t.Peek() == '<') {
        uint32_t n = name->UTFLength();
        bool init = n == 6 && std::memcmp(name->fUTFText, "<init>", 6) == 0;
        bool clinit = n == 8 && std::memcmp(name->fUTFText, "<clinit>", 8) == 0;
        if (!init && !clinit) ThrowClassFormatError();
        return;
    }
    CheckIdentifier(&t);
}

void CheckClassName(ooString* name) {
    Text t(name);
    if (!IsIdentifierStart(t.Next())) ThrowClassFormatError();
    uint16_t previous = 0;
    while (!t.AtEnd()) {
        uint16_t c = t.Next();
        if (c == '/') {
            if (previous == '/') ThrowClassFormatError();
        } else if (!IsIdentifierPart(c)) {
            ThrowClassFormatError();
        }
        previous = c;
    }
    if (previous == '/') ThrowClassFormatError();
}

// The descriptor must be one type and nothing more: "I" passes, while "II" leaves the cursor
// before the second letter and throws.
void CheckFieldDescriptor(ooString* descriptor) {
    Text t(descriptor);
    CheckFieldType(&t, false);
    if (!t.AtEnd()) ThrowClassFormatError();
}

// Takes parameter types up to ')' and then exactly one return type, the only place where void
// passes. The minimum of three bytes is the length of "()V".
void CheckMethodDescriptor(ooString* descriptor) {
    Text t(descriptor);
    if (descriptor->UTFLength() < 3 || t.Next() != '(') ThrowClassFormatError();
    for (;;) {
        if (t.AtEnd()) ThrowClassFormatError();
        if (t.Peek() == ')') break;
        CheckFieldType(&t, false);
    }
    t.Next();
    CheckFieldType(&t, true);
    if (!t.AtEnd()) ThrowClassFormatError();
}

// A long or double counts two words, any other type one, and so does an array of either; the
// return type is not read. For "(IJ[DLa/B;)V" that is I 1, J 2, [D 1 and the class 1, so 5.
uint32_t CountArgumentWords(ooString* descriptor) {
    Text t(descriptor);
    if (t.Next() != '(') ThrowClassFormatError();
    uint32_t words = 0;
    for (;;) {
        if (t.AtEnd()) ThrowClassFormatError();
        uint8_t c = static_cast<uint8_t>(t.Next());
        if (c == ')') return words;
        bool array = false;
        while (c == '[') {
            if (t.AtEnd()) ThrowClassFormatError();
            c = static_cast<uint8_t>(t.Next());
            array = true;
        }
        switch (c) {
        case 'J': case 'D':
            words += array ? 1 : 2;
            break;
        case 'B': case 'C': case 'F': case 'I': case 'S': case 'Z':
            words += 1;
            break;
        // Only the closing ';' is looked for, the name itself is not checked. Stepping by bytes is
        // enough, because in well-formed modified UTF-8 the ';' byte does not occur inside a
        // longer sequence.
        case 'L':
            while (!t.AtEnd() && *t.fCursor != ';') ++t.fCursor;
            if (t.AtEnd()) ThrowClassFormatError();
            ++t.fCursor;
            words += 1;
            break;
        default:
            ThrowClassFormatError();
        }
    }
}
