// The java.util.zip natives: checksums, the inflater's and deflater's use of the fields
// they share with their Java objects, preset dictionaries, corrupt data, and the checks of
// every region Java code hands in (including the pending input, which Java code could
// have changed between calls).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "../CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Zip/ooZipNatives.h"

namespace {

const char kAIOOBE[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kNPE[] = "java/lang/NullPointerException";
const char kDataFormat[] = "java/util/zip/DataFormatException";

// Plays the part of the Java classes. Input reaches the inflater and deflater through fields of
// the Java object, and they report back through fields such as zNeedDict and the remaining
// inputLength, so the tests read and write those fields directly between native calls.
class ZipNatives : public CoreClassesTest {
protected:
    ooArray* Bytes(const std::vector<uint8_t>& bytes) {
        ooArray* a = NewArray("[B", int32_t(bytes.size()));
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!bytes.empty()) std::memcpy(a->fByte, bytes.data(), bytes.size());
        return a;
    }
    // The result points at the field inside the object, so it serves for reading and writing.
    // Nothing checks T against the Java field's type; the caller must choose the matching width,
    // such as int32_t for a length and uint8_t for a flag.
    template <class T>
    T* Field(ooTransitionVector* row, ooObject* o) {
        return static_cast<T*>(WellKnownField(row, o));
    }
    // createZStream has to run before the other inflater natives, which need the stream kept in
    // the zstream field. endImpl sets that field back to null.
    ooObject* NewInflater() {
        ooObject* inflater = NewInstance("java/util/zip/Inflater");
        ooInflater::createZStream(inflater, 0);
        return inflater;
    }
    // The region is stored unchecked, which lets a test plant a negative offset or an excessive
    // length. It is inflateImpl that must find these when it is called.
    void SetInput(ooObject* inflater, ooArray* input, int32_t off, int32_t len) {
        *Field<ooArray*>(ooWK_java_util_zip_Inflater_inputBuffer, inflater) = input;
        *Field<int32_t>(ooWK_java_util_zip_Inflater_inputOffset, inflater) = off;
        *Field<int32_t>(ooWK_java_util_zip_Inflater_inputLength, inflater) = len;
    }
    // A zlib stream made by zlib itself, optionally with a preset dictionary.
    static std::vector<uint8_t> Compress(const std::string& text, const std::string& dictionary) {
        z_stream s;
        // deflateInit reads the allocator fields of the structure; zeroed, they select zlib's
        // default allocator.
        std::memset(&s, 0, sizeof s);
        deflateInit(&s, 6);
        // The dictionary must be set after deflateInit and before the first deflate. The stream
        // header then carries the dictionary's checksum, which is what makes an inflater ask for
        // it.
        if (!dictionary.empty())
            deflateSetDictionary(&s, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
        // The 64 extra bytes leave room for the header, trailer and block overhead of these short
        // texts, so a single Z_FINISH call can complete the stream.
        std::vector<uint8_t> out(text.size() + 64);
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        s.avail_in = uInt(text.size());
        s.next_out = out.data();
        s.avail_out = uInt(out.size());
        deflate(&s, Z_FINISH);
        out.resize(s.total_out);
        deflateEnd(&s);
        return out;
    }
};

TEST_F(ZipNatives, ChecksumsOfAbcAndTheirRegionChecks) {
    ooObject* crc = NewInstance("java/util/zip/CRC32");
    // An Adler-32 sum starts from 1, so the field is set by hand before the first update. The CRC
    // starts from the 0 of the new object.
    ooObject* adler = NewInstance("java/util/zip/Adler32");
    *Field<int32_t>(ooWK_java_util_zip_Adler32_value, adler) = 1;
    // The leading 'x' lies outside the region (1, 3), so ignoring the offset would change both
    // checksums.
    ooArray* abc = Bytes({'x', 'a', 'b', 'c'});
    ooCRC32::updateBytes(crc, abc, 1, 3);
    ooAdler32::updateBytes(adler, abc, 1, 3);
    EXPECT_EQ(uint32_t(*Field<int32_t>(ooWK_java_util_zip_CRC32_value, crc)), 0x352441c2u);
    // Worked out by hand: the low half is 1 + 97 + 98 + 99 = 295 = 0x127, and the high half is the
    // sum of the running values, 98 + 196 + 295 = 589 = 0x24D.
    EXPECT_EQ(uint32_t(*Field<int32_t>(ooWK_java_util_zip_Adler32_value, adler)), 0x024d0127u);
    // An empty region that starts exactly at the array's end is valid and leaves the checksum
    // alone.
    ooCRC32::updateBytes(crc, abc, 4, 0);
    EXPECT_EQ(uint32_t(*Field<int32_t>(ooWK_java_util_zip_CRC32_value, crc)), 0x352441c2u);
    ooObject* bytewise = NewInstance("java/util/zip/CRC32");
    for (char c : std::string("abc")) ooCRC32::update(bytewise, c | 0x100);  // only the low byte counts
    EXPECT_EQ(uint32_t(*Field<int32_t>(ooWK_java_util_zip_CRC32_value, bytewise)), 0x352441c2u);
    EXPECT_EQ(ThrownClass([&] { ooCRC32::updateBytes(crc, abc, 2, 3); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { ooCRC32::updateBytes(crc, abc, -1, 1); }), kAIOOBE);
    EXPECT_EQ(ThrownClass([&] { ooAdler32::updateBytes(adler, abc, 0, -1); }), kAIOOBE);
    // A null array is refused even when no bytes are requested.
    EXPECT_EQ(ThrownClass([&] { ooAdler32::updateBytes(adler, nullptr, 0, 0); }), kNPE);
}

TEST_F(ZipNatives, APresetDictionaryIsAskedForThenUsed) {
    std::string text = "hello dictionary hello dictionary";
    ooArray* input = Bytes(Compress(text, "dictionary hello"));
    ooObject* inflater = NewInflater();
    ooArray* out = NewArray("[B", 100);
    EXPECT_EQ(ooInflater::inflateImpl(inflater, out, 0, 100), 0) << "no input yet";
    SetInput(inflater, input, 0, input->fLength);
    // Inflating stops after the header, before producing any output. The return value is the same
    // 0 as for missing input, so the zNeedDict flag is what tells the caller to supply a
    // dictionary.
    EXPECT_EQ(ooInflater::inflateImpl(inflater, out, 0, 100), 0);
    EXPECT_EQ(*Field<uint8_t>(ooWK_java_util_zip_Inflater_zNeedDict, inflater), 1);
    // These must be the very bytes given to Compress, because zlib compares their checksum with
    // the one in the stream header.
    ooArray* dictionary = Bytes({'d', 'i', 'c', 't', 'i', 'o', 'n', 'a', 'r', 'y', ' ', 'h', 'e', 'l', 'l', 'o'});
    ooInflater::setDictionaryImpl(inflater, dictionary, 0, dictionary->fLength);
    EXPECT_EQ(*Field<uint8_t>(ooWK_java_util_zip_Inflater_zNeedDict, inflater), 0);
    // SetInput is not called again: the object's fields still describe the input left over after
    // the header, and this call continues from there.
    int32_t n = ooInflater::inflateImpl(inflater, out, 0, 100);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out->fByte), size_t(n)), text);
    EXPECT_EQ(*Field<uint8_t>(ooWK_java_util_zip_Inflater_zFinish, inflater), 1);
    EXPECT_EQ(*Field<int32_t>(ooWK_java_util_zip_Inflater_inputLength, inflater), 0);
    ooInflater::endImpl(inflater);
    // Ending twice must do no harm. The first call leaves zstream null, and using the inflater
    // after that raises the null pointer exception.
    ooInflater::endImpl(inflater);
    EXPECT_EQ(*Field<void*>(ooWK_java_util_zip_Inflater_zstream, inflater), nullptr);
    EXPECT_EQ(ThrownClass([&] { ooInflater::resetImpl(inflater); }), kNPE);
}

TEST_F(ZipNatives, TheInflaterRefusesRegionsThatDoNotFitAndCorruptData) {
    ooArray* input = Bytes(Compress(std::string(500, 'z'), ""));
    ooObject* inflater = NewInflater();
    ooArray* out = NewArray("[B", 64);
    struct Case {
        const char* what;
        std::string thrown;
        const char* expected;
    };
    // The rows run in order and share one inflater. The first sets valid input that the next two
    // still see, so those fail on the output argument alone. Output 60 + 5 ends at 65 in a 64-byte
    // array.
    const Case cases[] = {
        {"output past the end", ThrownClass([&] {
             SetInput(inflater, input, 0, input->fLength);
             ooInflater::inflateImpl(inflater, out, 60, 5);
         }), kAIOOBE},
        {"negative output length", ThrownClass([&] { ooInflater::inflateImpl(inflater, out, 0, -1); }), kAIOOBE},
        {"null output", ThrownClass([&] { ooInflater::inflateImpl(inflater, nullptr, 0, 1); }), kNPE},
        {"pending input beyond its array", ThrownClass([&] {
             // The full length counted from offset 1 ends one byte beyond the array.
             SetInput(inflater, input, 1, input->fLength);
             ooInflater::inflateImpl(inflater, out, 0, 64);
         }), kAIOOBE},
        {"negative pending offset", ThrownClass([&] {
             SetInput(inflater, input, -3, 2);
             ooInflater::inflateImpl(inflater, out, 0, 64);
         }), kAIOOBE},
        {"dictionary region", ThrownClass([&] { ooInflater::setDictionaryImpl(inflater, input, 0, 9999); }), kAIOOBE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.thrown, c.expected) << c.what;
    // Nothing was inflated by the refused calls.
    EXPECT_EQ(ooInflater::getTotalOutImpl(inflater), 0);
    ooObject* corrupt = NewInflater();
    // The first two bytes are a valid zlib header. The low three bits of the following 0xff
    // declare a final block of the reserved type 3, so the failure comes from the compressed data,
    // not from the header.
    ooArray* garbage = Bytes({0x78, 0x9c, 0xff, 0xff, 0xff, 0xff, 0x00, 0x11});
    SetInput(corrupt, garbage, 0, garbage->fLength);
    EXPECT_EQ(ThrownClass([&] { ooInflater::inflateImpl(corrupt, out, 0, 64); }), kDataFormat);
    ooInflater::endImpl(corrupt);
    ooInflater::endImpl(inflater);
}

TEST_F(ZipNatives, FinishingWithRoomEndsTheDeflatedStream) {
    ooObject* deflater = NewInstance("java/util/zip/Deflater");
    *Field<int32_t>(ooWK_java_util_zip_Deflater_compLevel, deflater) = 9;
    // The compression level is stored in its field first, so that it is in place when the stream
    // is created.
    ooDeflater::createZStream(deflater, 0);
    std::string text(2000, 'q');
    ooArray* input = Bytes(std::vector<uint8_t>(text.begin(), text.end()));
    *Field<ooArray*>(ooWK_java_util_zip_Deflater_inputBuffer, deflater) = input;
    *Field<int32_t>(ooWK_java_util_zip_Deflater_inputLength, deflater) = input->fLength;
    ooArray* out = NewArray("[B", 200);
    // 150 + 51 ends at 201 in a 200-byte array. The refused call must consume no input, since the
    // total checked below is exactly 2000.
    EXPECT_EQ(ThrownClass([&] { ooDeflater::deflateImpl(deflater, out, 150, 51, 4); }), kAIOOBE);
    // 2000 equal bytes shrink to far less than 200, so this one call can take the whole input and
    // write the end of the stream.
    int32_t n = ooDeflater::deflateImpl(deflater, out, 0, 200, 4 /* Z_FINISH */);
    EXPECT_EQ(*Field<uint8_t>(ooWK_java_util_zip_Deflater_zFinished, deflater), 1);
    EXPECT_EQ(*Field<int32_t>(ooWK_java_util_zip_Deflater_inputLength, deflater), 0);
    EXPECT_EQ(ooDeflater::getTotalInImpl(deflater), 2000);
    std::vector<uint8_t> back(2000);
    // uncompress reads this as the room available and overwrites it with the number of bytes
    // produced. Decoding with zlib itself keeps the check independent of the inflater natives.
    uLongf length = uLongf(back.size());
    ASSERT_EQ(uncompress(back.data(), &length, reinterpret_cast<const Bytef*>(out->fByte), uLong(n)), Z_OK);
    EXPECT_EQ(std::string(back.begin(), back.begin() + long(length)), text);
    ooDeflater::endImpl(deflater);
    ooDeflater::endImpl(deflater);
    EXPECT_EQ(ThrownClass([&] { ooDeflater::deflateImpl(deflater, out, 0, 200, 4); }), kNPE);
}

}  // namespace
