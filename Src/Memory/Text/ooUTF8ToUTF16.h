// Standard UTF-8 (sequences of one to four bytes, code points up to U+10FFFF) to UTF-16,
// as JNI's NewStringUTF and the UTF natives read bytes: the lead byte's count of
// trailing bytes, the sequence accumulated as value * 64 + next byte less the markers'
// offset, code points above U+FFFF as surrogate pairs. The modified-UTF-8 form of U+0000
// (0xC0 0x80) is accepted.
#ifndef OO_UTF8_TO_UTF16_H
#define OO_UTF8_TO_UTF16_H

#include <cstdint>

enum ooUTF8Result : int {
    kUTF8Complete = 0,         // every byte converted
    kUTF8SourceExhausted = 1,  // a sequence runs past the end of the input
    kUTF8TargetExhausted = 2,  // no room for the next unit or pair
    kUTF8SourceIllegal = 3,    // an illegal sequence (checked mode only)
};

enum ooUTF8Mode : int {
    kUTF8Checked = 1,    // each sequence tested with UTF8IsLegalSequence first
    kUTF8Unchecked = 2,  // no test
};

// Bytes that follow the lead byte: 0 for 0x00-0xBF, 1 for 0xC0-0xDF, 2 for 0xE0-0xEF,
// 3 for 0xF0-0xF7, 4 for 0xF8-0xFB, 5 for 0xFC-0xFF.
int UTF8TrailingBytes(uint8_t lead);
// Whether the length bytes at s (length 1 to 4) form a legal sequence.
bool UTF8IsLegalSequence(const uint8_t* s, int length);
// Converts from *source up to sourceEnd into *target up to targetEnd; both cursors are
// left after what was converted. A value of 0x110000 or more, and a five- or six-byte
// form, becomes one U+FFFD in place of its own sequence.
ooUTF8Result ConvertUTF8toUTF16(const uint8_t** source, const uint8_t* sourceEnd, uint16_t** target,
                                uint16_t* targetEnd, ooUTF8Mode mode);

#endif  // OO_UTF8_TO_UTF16_H
