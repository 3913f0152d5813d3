// The natives of orvo.io.TextEncodingConverter (chars to single bytes and back) and of
// orvo.util.UTF (measuring, encoding, checking and decoding UTF-8).
#ifndef OO_TEXT_CONVERSION_NATIVES_H
#define OO_TEXT_CONVERSION_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;
struct ooObject;
struct ooString;

struct orvo_io_TextEncodingConverter {
    // The low byte of each char of chars[charOffset, +charCount) into bytes from
    // byteOffset, at most byteRoom of them; a surrogate without its partner in the region
    // throws IOException. The chars converted.
    static int32_t convertChars(ooObject* self, ooArray* chars, int32_t charOffset, int32_t charCount,
                                ooArray* bytes, int32_t byteOffset, int32_t byteRoom);
    // Each byte of bytes[byteOffset, +count) as the char of the same value; count.
    static int32_t convertBytes(ooObject* self, ooArray* bytes, int32_t byteOffset, ooArray* chars,
                                int32_t charOffset, int32_t count);
};

struct orvo_util_UTF {
    static int32_t getEncodedLength(ooArray* chars, int32_t offset, int32_t count);
    static int32_t getDecodedLength(ooArray* bytes, int32_t offset, int32_t count);
    static ooArray* encodeString(ooString* string);
    static int32_t getTrailingBytesForUTF8(int32_t value);
    static ooString* nativeDecodeString(ooArray* bytes, int32_t offset, int32_t length);
    static int32_t utf8InputDataLength(ooArray* bytes, int32_t length);
};

extern ooNativeTable kNatives_orvo_io_TextEncodingConverter;
extern ooNativeTable kNatives_orvo_util_UTF;

#endif  // OO_TEXT_CONVERSION_NATIVES_H
