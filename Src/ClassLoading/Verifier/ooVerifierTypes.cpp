/*
 * Translates primitive types between descriptor letters, kinds and slot value types, using
 * switches that keep no state. A letter read from a descriptor becomes a kind, and the kind then
 * gives the slot's value type or, when an array name is built, the letter again.
 */
#include "ClassLoading/Verifier/ooVerifierTypes.h"

uint16_t PrimitiveValueType(uint8_t kind) {
    switch (kind) {
        case kKindBoolean:
        case kKindChar:
        case kKindByte:
        case kKindShort:
        case kKindInt: return kVInt;
        case kKindFloat: return kVFloat;
        case kKindDouble: return kVDouble;
        case kKindLong: return kVLong;
        default: return kVInvalid;
    }
}

char PrimitiveLetter(uint8_t kind) {
    switch (kind) {
        case kKindBoolean: return 'Z';
        case kKindChar: return 'C';
        case kKindFloat: return 'F';
        case kKindDouble: return 'D';
        case kKindByte: return 'B';
        case kKindShort: return 'S';
        case kKindInt: return 'I';
        case kKindLong: return 'J';
        case kKindVoid: return 'V';
        default: return 0;
    }
}

// Undoes PrimitiveLetter for the nine letters. No kind is numbered 0, so 0 can signal an unknown
// letter.
uint8_t KindOfLetter(char letter) {
    switch (letter) {
        case 'Z': return kKindBoolean;
        case 'C': return kKindChar;
        case 'F': return kKindFloat;
        case 'D': return kKindDouble;
        case 'B': return kKindByte;
        case 'S': return kKindShort;
        case 'I': return kKindInt;
        case 'J': return kKindLong;
        case 'V': return kKindVoid;
        default: return 0;
    }
}
