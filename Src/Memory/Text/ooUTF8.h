// The VM's modified UTF-8: every UTF-16 code unit is encoded on its own (surrogates
// included) in one to three bytes, and U+0000 is written as 0xC0 0x80, so encoded text
// never holds a NUL byte and can be NUL-terminated.
//
// One length rule serves every counter, walker and decoder, so that the number of
// characters counted for a text is always the number the decoder produces from it:
//   - 0xC0-0xDF followed by a continuation byte (0x80-0xBF): 2 bytes;
//   - 0xE0-0xEF followed by two continuation bytes: 3 bytes;
//   - every other byte, including a lead whose continuation bytes are missing: 1 byte,
//     which decodes to the byte's own value.
// A NUL is never a continuation byte, so no sequence steps over a terminator; the bounded
// forms never look at a byte at or past their end.
#ifndef OO_UTF8_H
#define OO_UTF8_H

#include <cstdint>

// Bytes needed for the n code units, plus one for the terminating NUL.
uint32_t UTF8LengthOfChars(const uint16_t* chars, uint32_t n);
// Bytes one code unit takes: 1 (0x01-0x7F), 2 (0 and 0x80-0x7FF) or 3.
inline uint32_t UTF8LengthOfChar(uint16_t unit) {
    return (unit != 0 && unit < 0x80) ? 1 : unit < 0x800 ? 2 : 3;
}

// Writes one code unit at the cursor when it fits in the room and advances the cursor.
// Returns the room left; a negative result means nothing was written.
int32_t UTF8EncodeChar(uint8_t** cursor, int32_t room, uint16_t unit);

// Bytes the character at p takes under the length rule (1 to 3), reading no byte at or
// past end.
uint32_t UTF8SequenceLength(const uint8_t* p, const uint8_t* end);
// The same for NUL-terminated text.
uint32_t UTF8SequenceLengthAt(const uint8_t* p);

// Decodes one character of NUL-terminated text and advances the cursor over it.
uint16_t UTF8DecodeChar(const uint8_t** cursor);
// Decodes one character of the bytes before end; the cursor must be below end.
uint16_t UTF8DecodeCharBounded(const uint8_t** cursor, const uint8_t* end);
// Advances over one character without decoding it.
const uint8_t* UTF8NextChar(const uint8_t* cursor);

// Characters up to the NUL.
uint32_t UTF8CountChars(const uint8_t* text);
// Characters in n bytes.
uint32_t UTF8CountCharsBounded(const uint8_t* bytes, uint32_t n);
// Whether a byte may not begin a character: a stray continuation byte (0x80-0xBF) or
// 0xF0-0xFF.
inline bool UTF8IsInvalidLead(uint8_t lead) {
    return (lead >= 0x80 && lead <= 0xBF) || lead >= 0xF0;
}
// Characters in n bytes; a character that begins with an invalid lead byte throws
// UTFDataFormatException (no detail).
uint32_t UTF8CharacterCount(const uint8_t* bytes, uint32_t n);
// Characters in n bytes, or -1 when one begins with an invalid lead byte.
int32_t UTF8ValidCharacterCount(const uint8_t* bytes, uint32_t n);

// Decodes n bytes into at most capacity code units; returns the units written. The count
// of UTF8CountCharsBounded is always enough room.
uint32_t UTF8DecodeBytes(const uint8_t* bytes, uint32_t n, uint16_t* out, uint32_t capacity);
// Encodes n code units into out, which holds room bytes; writes whole characters only and
// returns the bytes written (no NUL is added).
uint32_t UTF8EncodeChars(const uint16_t* chars, uint32_t n, uint8_t* out, uint32_t room);

#endif  // OO_UTF8_H
