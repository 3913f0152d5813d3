// The natives of orvo.io.TextEncodingConverter and orvo.util.UTF, and the serial-port
// natives' argument checks, called directly over arrays of the loaded core classes.
#include <cstring>

#include "CoreClassesFixture.h"
#include "Native/IO/ooSerialNatives.h"
#include "Native/Text/ooTextConversionNatives.h"

namespace {

using Converter = orvo_io_TextEncodingConverter;
using Bytes = std::vector<uint8_t>;

// Thrown classes are compared as text in the slash-separated form of the class name, and an empty
// string stands for a call that returned normally.
const char kIOException[] = "java/io/IOException";
const char kOutOfBounds[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNull[] = "java/lang/NullPointerException";
const char kFormat[] = "java/io/UTFDataFormatException";

class TextConversionNatives : public TextNativesTest {
protected:
    // Copies the test bytes into a fresh Java byte array of the same length. An empty vector skips
    // the copy, because its data() may be null and memcpy must not be given a null pointer.
    ooArray* ByteArray(const Bytes& bytes) {
        ooArray* array = ooArray_New(ooObjectModel_Services().fByteArrayClass, static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) std::memcpy(array->fByte, bytes.data(), bytes.size());
        return array;
    }
    // Reads the whole array as unsigned bytes, not just the part a native filled, so a comparison
    // also shows that the bytes after the converted ones stayed untouched.
    static Bytes Contents(ooArray* array) {
        return Bytes(reinterpret_cast<uint8_t*>(array->fByte), reinterpret_cast<uint8_t*>(array->fByte) + array->fLength);
    }
};

// Each char gives one byte, its low eight bits: 0x20AC becomes 0xAC, and the pair 0xD83D 0xDE00
// becomes the two bytes 0x3D and 0x00. Surrogates are checked for pairing even though the output
// cannot represent them. A high half must be followed by a low half inside the region, and a low
// half without a high one passes only as the region's first char.
TEST_F(TextConversionNatives, CharsBecomeTheirLowBytesAndLoneSurrogatesAreRefused) {
    struct Case {
        Units fChars;
        // The room caps the count without an exception: three chars with room for two convert two
        // and leave the other bytes 0.
        int32_t fRoom;
        int32_t fConverted;
        // The expected content of the whole four-byte array; it is not compared when an exception
        // is expected.
        Bytes fBytes;
        const char* fThrown;
    };
    const Case cases[] = {
        {{0xE9}, 4, 1, {0xE9, 0, 0, 0}, ""},
        {{'a', 'b', 'c'}, 2, 2, {'a', 'b', 0, 0}, ""},
        {{0x20AC, 'x'}, 4, 2, {0xAC, 'x', 0, 0}, ""},
        {{0xD83D, 0xDE00}, 4, 2, {0x3D, 0x00, 0, 0}, ""},
        {{0xDC00, 'x'}, 4, 2, {0x00, 'x', 0, 0}, ""},  // a region may begin with a low half
        {{'a', 0xD800}, 4, 0, {}, kIOException},        // a high half at the end of the region
        {{0xD800, 'a'}, 4, 0, {}, kIOException},
        {{'a', 0xDC00}, 4, 0, {}, kIOException},        // a low half after no high half
        {{}, 4, 0, {0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        ooArray* bytes = ByteArray(Bytes(4, 0));
        // Starts at -1, a value no case expects, so a native that returned without a result would
        // not pass for the count 0.
        int32_t converted = -1;
        std::string thrown = ThrownBy([&] {
            converted = Converter::convertChars(nullptr, CharArray(c.fChars), 0, static_cast<int32_t>(c.fChars.size()),
                                                bytes, 0, c.fRoom);
        });
        EXPECT_EQ(thrown, c.fThrown) << c.fChars.size();
        // After an exception neither the count nor the bytes are checked, so the test makes no
        // promise about bytes written before the bad surrogate was met.
        if (thrown.empty()) {
            EXPECT_EQ(converted, c.fConverted);
            EXPECT_EQ(Contents(bytes), c.fBytes);
        }
    }
}

// The char region is checked in full, even where the room is smaller: offset 2 with count 2 ends
// at 4 in a three-char array and is refused although only one byte would be written. The byte side
// is checked by what will be written, so one char with room INT32_MAX passes in a three-byte
// array, while three bytes from offset 1 would end at 4 and are refused. An offset equal to the
// length is fine when nothing is written.
TEST_F(TextConversionNatives, ConvertChecksBothRegions) {
    struct Case {
        int32_t fCharOffset, fCharCount, fByteOffset, fRoom;
        const char* fThrown;
    };
    const Case cases[] = {
        {0, 3, 0, 3, ""},        {-1, 1, 0, 1, kOutOfBounds}, {2, 2, 0, 1, kOutOfBounds},
        {0, -1, 0, 1, kOutOfBounds}, {0, 3, 1, 3, kOutOfBounds}, {0, 3, -1, 1, kOutOfBounds},
        {0, 3, 3, 0, ""},        {0, 1, 0, INT32_MAX, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownBy([&] {
                      Converter::convertChars(nullptr, CharArray({'a', 'b', 'c'}), c.fCharOffset, c.fCharCount,
                                              ByteArray(Bytes(3, 0)), c.fByteOffset, c.fRoom);
                  }),
                  c.fThrown)
            << c.fCharOffset << " " << c.fCharCount << " " << c.fByteOffset << " " << c.fRoom;
    }
    // A null array throws even when both counts are zero, so the null check does not depend on
    // there being work to do.
    EXPECT_EQ(ThrownBy([&] { Converter::convertChars(nullptr, nullptr, 0, 0, ByteArray({}), 0, 0); }), kNull);
    EXPECT_EQ(ThrownBy([&] { Converter::convertChars(nullptr, CharArray({'a'}), 0, 1, nullptr, 0, 1); }), kNull);

    // The target is filled with dots so that index 0, which lies before the target offset, shows
    // whether the native wrote outside its region.
    ooArray* chars = CharArray(Units(3, '.'));
    // Takes two bytes from source offset 1 to target offset 1. 0x80 must arrive as the char
    // 0x0080, without sign extension to 0xFF80.
    EXPECT_EQ(Converter::convertBytes(nullptr, ByteArray({0xFF, 0x41, 0x80}), 1, chars, 1, 2), 2);
    EXPECT_EQ(AllChars(ooString::NewFromCharArray(chars, 0, 3, false)), (Units{'.', 0x41, 0x80}));
    // The source region fails here, as 1 + 2 goes past two bytes; in the next call the source fits
    // and the one-char target is too short.
    EXPECT_EQ(ThrownBy([&] { Converter::convertBytes(nullptr, ByteArray({1, 2}), 1, CharArray({0, 0}), 0, 2); }),
              kOutOfBounds);
    EXPECT_EQ(ThrownBy([&] { Converter::convertBytes(nullptr, ByteArray({1, 2}), 0, CharArray({0}), 0, 2); }),
              kOutOfBounds);
}

// The three outcomes differ by kind of input. Well-formed sequences decode, including C0 80 for
// the zero char and four bytes for a surrogate pair; a complete sequence beyond 0x10FFFF becomes a
// single 0xFFFD; a sequence cut off by the end throws. F4 90 80 80 is the first value past the
// limit: 0x100000 + 0x10000 = 0x110000.
TEST_F(TextConversionNatives, DecodeStringReplacesOnlyTheSequenceBeyondUnicode) {
    struct Case {
        Bytes fBytes;
        Units fUnits;
        const char* fThrown;
    };
    const Case cases[] = {
        {{0xC0, 0x80}, {0x0000}, ""},
        {{'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, {'a', 0xE9, 0x20AC}, ""},
        {{0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}, ""},
        {{0xF4, 0x90, 0x80, 0x80}, {0xFFFD}, ""},
        {{0xF4, 0x90, 0x80, 0x80, 'z'}, {0xFFFD, 'z'}, ""},       // the byte after it survives
        {{0xF8, 0x88, 0x80, 0x80, 0x80, 'z'}, {0xFFFD, 'z'}, ""},  // five-byte forms name nothing
        {{0xE2, 0x82}, {}, kFormat},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        ooString* s = nullptr;
        std::string thrown =
            ThrownBy([&] { s = orvo_util_UTF::nativeDecodeString(ByteArray(c.fBytes), 0, static_cast<int32_t>(c.fBytes.size())); });
        EXPECT_EQ(thrown, c.fThrown) << c.fBytes.size();
        if (thrown.empty()) {
            EXPECT_EQ(AllChars(s), c.fUnits);
        }
    }
    // Offset 5 lies outside the two-byte array and still does no harm, since a negative length
    // makes the native ignore the offset too.
    EXPECT_EQ(AllChars(orvo_util_UTF::nativeDecodeString(ByteArray({'x', 'y'}), 5, -1)), (Units{'x', 'y'}))
        << "a negative length takes the whole array";
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::nativeDecodeString(ByteArray({'x'}), 1, 1); }), kOutOfBounds);
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::nativeDecodeString(nullptr, 0, 0); }), kNull);
}

// The result is the number of leading bytes that form whole characters, so a caller can hold back
// the rest: in the third case 1 + 3 bytes are complete and the last two wait for a third. This
// check is stricter than nativeDecodeString, for C0 80 and F4 90 80 80 throw here but decode
// there.
TEST_F(TextConversionNatives, InputDataLengthStopsBeforeACutCharacter) {
    struct Case {
        Bytes fBytes;
        int32_t fLength;
        const char* fThrown;
    };
    const Case cases[] = {
        {{'a', 0xC3}, 1, ""},
        {{'a', 0xC3, 0xA9}, 3, ""},
        {{'a', 0xE2, 0x82, 0xAC, 0xE2, 0x82}, 4, ""},
        {{0xE0, 0x80, 0x80}, 0, kFormat},
        {{0xED, 0xA0, 0x80, 'x'}, 4, ""},  // no separate test for 0xED: a surrogate passes
        {{0xC0, 0x80}, 0, kFormat},
        {{0xF4, 0x90, 0x80, 0x80}, 0, kFormat},
    };
    for (const Case& c : cases) {
        int32_t length = -1;
        std::string thrown = ThrownBy([&] {
            length = orvo_util_UTF::utf8InputDataLength(ByteArray(c.fBytes), static_cast<int32_t>(c.fBytes.size()));
        });
        EXPECT_EQ(thrown, c.fThrown) << c.fBytes.size();
        if (thrown.empty()) {
            EXPECT_EQ(length, c.fLength);
        }
    }
    // The length is checked against the array before it is trusted: 2 bytes are asked for and only
    // 1 is there.
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::utf8InputDataLength(ByteArray({'a'}), 2); }), kOutOfBounds);
}

TEST_F(TextConversionNatives, LengthsAndTheTrailingByteTable) {
    // The sum is 1 + 2 + 3 + 2 = 8: the zero char counts two bytes, matching the C0 80 form that
    // nativeDecodeString reads.
    EXPECT_EQ(orvo_util_UTF::getEncodedLength(CharArray({'a', 0xE9, 0x20AC, 0x0000}), 0, 4), 8);
    // Offset 1 and count 1 select only 0xE9, which takes two bytes.
    EXPECT_EQ(orvo_util_UTF::getEncodedLength(CharArray({'a', 0xE9, 0x20AC}), 1, 1), 2);
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::getEncodedLength(CharArray({'a'}), 0, 2); }), kOutOfBounds);
    EXPECT_EQ(orvo_util_UTF::getDecodedLength(ByteArray({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}), 0, 6), 3);
    // A continuation byte cannot start a character, so a lone 0x80 is refused.
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::getDecodedLength(ByteArray({0x80}), 0, 1); }), kFormat);
    // The rows sit at the edges of each lead-byte range. Continuation bytes up to 0xBF give 0 like
    // ASCII, so a 0 from the table does not prove that a byte may start a character.
    const int32_t table[][2] = {{0x00, 0}, {0x7F, 0}, {0xBF, 0}, {0xC0, 1}, {0xDF, 1}, {0xE0, 2},
                                {0xEF, 2}, {0xF0, 3}, {0xF7, 3}, {0xF8, 4}, {0xFB, 4}, {0xFC, 5}, {0xFF, 5}};
    for (const auto& row : table) EXPECT_EQ(orvo_util_UTF::getTrailingBytesForUTF8(row[0]), row[1]) << row[0];
    EXPECT_EQ(ThrownBy([&] { orvo_util_UTF::getTrailingBytesForUTF8(256); }), kOutOfBounds);
    EXPECT_EQ(Contents(orvo_util_UTF::encodeString(UTF8("h\xC3\xA9"))), (Bytes{'h', 0xC3, 0xA9}));
}

// Initialising gives 0 and the other operations give -1, yet read and write still check their
// array arguments first. A valid region, such as offset 1 with count 3 in four bytes, gets the -1;
// a null array or a region past either end throws instead.
TEST_F(TextConversionNatives, NoSerialPortExists) {
    EXPECT_EQ(orvo_comm_Serial::nativeInitialize(), 0);
    EXPECT_EQ(orvo_comm_Serial::nativeOpen(0, 9600, 0), -1);
    EXPECT_EQ(orvo_comm_Serial::nativeClose(0), -1);
    EXPECT_EQ(orvo_comm_Serial::nativeRead(0, ByteArray(Bytes(4, 0)), 1, 3), -1);
    EXPECT_EQ(orvo_comm_Serial::nativeWrite(0, ByteArray(Bytes(4, 0)), 0, 0), -1);
    EXPECT_EQ(ThrownBy([&] { orvo_comm_Serial::nativeRead(0, nullptr, 0, 0); }), kNull);
    EXPECT_EQ(ThrownBy([&] { orvo_comm_Serial::nativeWrite(0, ByteArray(Bytes(4, 0)), 2, 3); }), kOutOfBounds);
    EXPECT_EQ(ThrownBy([&] { orvo_comm_Serial::nativeRead(0, ByteArray(Bytes(4, 0)), -1, 1); }), kOutOfBounds);
}

}  // namespace
