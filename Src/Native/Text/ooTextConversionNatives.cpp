/*
 * Copies between Java char and byte arrays one unit at a time, and measures, checks and decodes
 * UTF-8. The functions keep no state between calls, and the tables at the end bind them to Java
 * names and signatures. Natives that take a region pass it through CheckRegion before forming raw
 * pointers into the array. For input cut at arbitrary points, utf8InputDataLength finds the prefix
 * of whole characters, which can then go to nativeDecodeString, where an unfinished conversion is
 * an error.
 */
#include "Native/Text/ooTextConversionNatives.h"

#include "Memory/Text/ooUTF8.h"
#include "Memory/Text/ooUTF8ToUTF16.h"
#include "Native/Text/ooTextSupport.h"

namespace {

[[noreturn]] void ThrowIOException() { ThrowVMException(NewIOException(), "java/io/IOException"); }

[[noreturn]] void ThrowUTFDataFormat() {
    ThrowVMException(NewUTFDataFormatException(), "java/io/UTFDataFormatException");
}

// The region [offset, offset + length) of a non-null array, checked without overflow.
void CheckRegion(ooArray* array, int32_t offset, int32_t length) {
    NullCheck(array);
    // Subtracting keeps the test from wrapping, since length is already known not to be negative.
    // With 10 elements, offset 8 and length 3, 8 > 7 throws; a length above the array's makes the
    // right side negative, so every offset fails.
    if (offset < 0 || length < 0 || offset > array->Length() - length) ThrowArrayIndex();
}

// Whether the length bytes at s are one valid UTF-8 character (0xC0 0x80 is not).
bool IsValidCharacter(const uint8_t* s, int32_t length) {
    if (length < 1 || length > 4) return false;
    if (length == 2 && s[0] == 0xC0 && s[1] == 0x80) return false;
    return UTF8IsLegalSequence(s, length);
}

bool IsHigh(uint16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(uint16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// The regions are checked here although the Java caller keeps them inside the arrays: a
// native that writes memory must not trust its caller.
int32_t orvo_io_TextEncodingConverter::convertChars(ooObject*, ooArray* chars, int32_t charOffset,
                                                     int32_t charCount, ooArray* bytes, int32_t byteOffset,
                                                     int32_t byteRoom) {
    CheckRegion(chars, charOffset, charCount);
    if (byteRoom < 0) byteRoom = 0;
    // Stops at whichever runs out first, so the result can be less than charCount and the caller
    // must continue from there.
    int32_t limit = charCount < byteRoom ? charCount : byteRoom;
    CheckRegion(bytes, byteOffset, limit);
    const uint16_t* c = chars->fChar + charOffset;
    int32_t i = 0;
    for (; i < limit; ++i) {
        uint16_t unit = c[i];
        // The partner is looked up within charCount, not limit, so a pair may be split by lack of
        // room. D83D DE00 with room for one byte writes 3D and returns 1.
        if (IsHigh(unit) && (i + 1 >= charCount || !IsLow(c[i + 1]))) ThrowIOException();
        // A low surrogate at index 0 passes, because its high half may have ended the previous
        // call. Bytes stored before a throw stay in the array.
        if (IsLow(unit) && i > 0 && !IsHigh(c[i - 1])) ThrowIOException();
        bytes->fByte[byteOffset + i] = static_cast<int8_t>(unit & 0xFF);
    }
    return i;
}

int32_t orvo_io_TextEncodingConverter::convertBytes(ooObject*, ooArray* bytes, int32_t byteOffset, ooArray* chars,
                                                     int32_t charOffset, int32_t count) {
    CheckRegion(bytes, byteOffset, count);
    CheckRegion(chars, charOffset, count);
    for (int32_t i = 0; i < count; ++i) {
        // The unsigned cast prevents sign extension: byte -1 becomes 0x00FF, not 0xFFFF.
        chars->fChar[charOffset + i] = static_cast<uint8_t>(bytes->fByte[byteOffset + i]);
    }
    return count;
}

// The length of the encoded bytes, without the terminating NUL the measure counts.
int32_t orvo_util_UTF::getEncodedLength(ooArray* chars, int32_t offset, int32_t count) {
    CheckRegion(chars, offset, count);
    return static_cast<int32_t>(UTF8LengthOfChars(chars->fChar + offset, static_cast<uint32_t>(count)) - 1);
}

int32_t orvo_util_UTF::getDecodedLength(ooArray* bytes, int32_t offset, int32_t count) {
    CheckRegion(bytes, offset, count);
    return static_cast<int32_t>(
        UTF8CharacterCount(reinterpret_cast<const uint8_t*>(bytes->fByte + offset), static_cast<uint32_t>(count)));
}

ooArray* orvo_util_UTF::encodeString(ooString* string) {
    if (string == nullptr) ThrowNullPointer();
    return ooString::GetUTF8Bytes(string);
}

int32_t orvo_util_UTF::getTrailingBytesForUTF8(int32_t value) {
    // A Java byte must be masked by the caller: lead byte 0xC3 is accepted as 195 but throws as
    // -61.
    if (value < 0 || value > 255) ThrowArrayIndex();
    return UTF8TrailingBytes(static_cast<uint8_t>(value));
}

// Unchecked conversion (every sequence taken by its lead byte) into a char array of one
// unit per byte at most; anything but a complete conversion is a format error.
ooString* orvo_util_UTF::nativeDecodeString(ooArray* bytes, int32_t offset, int32_t length) {
    if (bytes == nullptr) ThrowNullPointer();
    // A negative length selects the whole array and discards the given offset.
    if (length < 0) {
        offset = 0;
        length = bytes->Length();
    }
    CheckRegion(bytes, offset, length);
    // The allocation below may trigger a collection, so both arrays sit in frame slots and are
    // read back from them before any raw pointer is taken.
    ooHeld<2> held(bytes);
    held.Set(1, NewCharArray(length));
    bytes = held.Get<ooArray>(0);
    ooArray* chars = held.Get<ooArray>(1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(bytes->fByte + offset);
    uint16_t* target = chars->fChar;
    ooUTF8Result result = ConvertUTF8toUTF16(&source, source + length, &target, chars->fChar + length, kUTF8Unchecked);
    if (result != kUTF8Complete) {
        held.Pop(nullptr);
        ThrowUTFDataFormat();
    }
    // The conversion advanced target past the last unit written; E2 82 AC fills one of three
    // units, so count is 1.
    int32_t count = static_cast<int32_t>(target - chars->fChar);
    // The string is built before Pop unlinks the frame, so chars is still held during that call.
    return held.Pop(ooString::NewFromCharArray(chars, 0, count, false));
}

int32_t orvo_util_UTF::utf8InputDataLength(ooArray* bytes, int32_t length) {
    CheckRegion(bytes, 0, length);
    int32_t i = 0;
    while (i < length) {
        int trailing = UTF8TrailingBytes(static_cast<uint8_t>(bytes->fByte[i]));
        if (trailing == 0) {
            ++i;
            continue;
        }
        // A cut-off last character ends the scan unchecked, and this test also keeps the
        // validation below inside length. For 41 E2 82 AC E2 82, i goes 0, 1, 4; then 4 + 3 > 6
        // and the result is 4.
        if (i + trailing + 1 > length) break;
        if (!IsValidCharacter(reinterpret_cast<const uint8_t*>(bytes->fByte + i), trailing + 1)) ThrowUTFDataFormat();
        i += trailing + 1;
    }
    return i;
}

namespace {
// Both rows share a name and differ only by signature. Fn erases the function type, so the
// compiler cannot notice a signature that disagrees with the C++ parameters.
const ooNativeMethodRow kConverterRows[] = {
    {"convert", "([CII[BII)I", Fn(&orvo_io_TextEncodingConverter::convertChars)},
    {"convert", "([BI[CII)I", Fn(&orvo_io_TextEncodingConverter::convertBytes)},
    {nullptr, nullptr, nullptr},
};

const ooNativeMethodRow kUTFRows[] = {
    {"getEncodedLength", "([CII)I", Fn(&orvo_util_UTF::getEncodedLength)},
    {"getDecodedLength", "([BII)I", Fn(&orvo_util_UTF::getDecodedLength)},
    {"encodeString", "(Ljava/lang/String;)[B", Fn(&orvo_util_UTF::encodeString)},
    {"getTrailingBytesForUTF8", "(I)B", Fn(&orvo_util_UTF::getTrailingBytesForUTF8)},
    {"nativeDecodeString", "([BII)Ljava/lang/String;", Fn(&orvo_util_UTF::nativeDecodeString)},
    {"utf8InputDataLength", "([BI)I", Fn(&orvo_util_UTF::utf8InputDataLength)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_orvo_io_TextEncodingConverter = {"orvo/io/TextEncodingConverter", kConverterRows, nullptr,
                                                        nullptr};
ooNativeTable kNatives_orvo_util_UTF = {"orvo/util/UTF", kUTFRows, nullptr, nullptr};
