// Text as the platform hands it over (command-line arguments, -D values, manifests) into
// the VM's modified UTF-8, so that it can become a Java string.
//
// The platform text is read as UTF-8 the way the platform's own decoder reads it:
//   - a well-formed sequence of one to four bytes is one code point; a code point above
//     U+FFFF becomes a surrogate pair (two three-byte forms in modified UTF-8);
//   - every byte that starts no well-formed sequence becomes U+FFFD: a stray continuation
//     byte, 0xC0, 0xC1 and 0xF5-0xFF, or a lead whose sequence is cut short (the lead and
//     the continuation bytes that were valid so far are one U+FFFD);
//   - an overlong form or a code point above U+10FFFF is refused at its second byte (as
//     cut short), and an encoded surrogate (0xED 0xA0-0xBF with its third byte) is one
//     U+FFFD for its three bytes.
// Text of ASCII alone is the same in both forms.
#ifndef OO_PLATFORM_TEXT_H
#define OO_PLATFORM_TEXT_H

#include <cstdint>

// Bytes of the modified UTF-8 form of NUL-terminated platform text, without the NUL.
uint32_t PlatformTextUTF8Length(const char* text);
// Writes the modified UTF-8 form and a NUL into out, which has room for
// PlatformTextUTF8Length(text) + 1 bytes.
void PlatformTextToUTF8(const char* text, char* out);
// Whether every byte of the text is below 0x80 (such text needs no conversion).
bool PlatformTextIsASCII(const char* text);

#endif  // OO_PLATFORM_TEXT_H
