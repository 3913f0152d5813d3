/*
 * Checks the conversion between UTF-16 units and modified UTF-8 in both directions, along with the
 * functions that count, validate and step through encoded text. Known pairs and a table of
 * malformed sequences fix the exact results. The fuzz test then checks that the functions agree
 * with each other on random bytes, placed against an inaccessible page so that an overrun faults.
 * Throughout, a byte that begins no complete sequence decodes to one unit of its own value, and
 * the counters must follow the same rule.
 */
#include "Memory/Text/ooUTF8.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Units = std::vector<uint16_t>;
using Bytes = std::vector<uint8_t>;

struct WriteUTFCase {
    Units units;
    Bytes bytes;
};

// Expected bytes come from the host JDK (Data/WriteUTFExpected.java).
const WriteUTFCase kWriteUTF[] = {
#include "Data/WriteUTFExpected.inc"
};

// Decodes into one unit per input byte, the most any input can yield, then trims to the count
// returned. The extra unit keeps the buffer non-empty for empty input.
Units DecodeAll(const Bytes& bytes) {
    Units units(bytes.size() + 1);
    units.resize(UTF8DecodeBytes(bytes.data(), bytes.size(), units.data(), units.size()));
    return units;
}

TEST(UTF8, EncodingMatchesWriteUTFByteForByteAndDecodesBack) {
    // Fails if the included table comes out empty or cut short, since the loop would then pass
    // having checked little.
    ASSERT_GT(sizeof kWriteUTF / sizeof kWriteUTF[0], 300u);
    for (const WriteUTFCase& c : kWriteUTF) {
        uint32_t n = c.units.size();
        // The length function counts one byte more than the encoded text, for a terminator that
        // UTF8EncodeChars does not include in its result.
        EXPECT_EQ(UTF8LengthOfChars(c.units.data(), n), c.bytes.size() + 1);
        Bytes out(c.bytes.size() + 4, 0xEE);
        uint32_t written = UTF8EncodeChars(c.units.data(), n, out.data(), out.size());
        out.resize(written);
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(DecodeAll(c.bytes), c.units);
        EXPECT_EQ(UTF8CountCharsBounded(c.bytes.data(), c.bytes.size()), n);
        EXPECT_EQ(UTF8ValidCharacterCount(c.bytes.data(), c.bytes.size()), static_cast<int32_t>(n));
        Bytes terminated = c.bytes;
        terminated.push_back(0);
        EXPECT_EQ(UTF8CountChars(terminated.data()), n) << "no encoded text holds a NUL byte";
    }
}

TEST(UTF8, EncoderWritesWholeCharactersOnly) {
    const uint16_t units[] = {0x00E9, 0x0041, 0x20AC};
    struct Case { uint32_t room; Bytes bytes; };
    // With room for 5 bytes, the first two characters take 3 and the remaining 2 cannot hold the
    // three-byte 0x20AC, so the output stops at 3 bytes.
    const Case cases[] = {
        {0, {}}, {1, {}}, {2, {0xC3, 0xA9}}, {3, {0xC3, 0xA9, 0x41}},
        {5, {0xC3, 0xA9, 0x41}}, {6, {0xC3, 0xA9, 0x41, 0xE2, 0x82, 0xAC}},
    };
    for (const Case& c : cases) {
        Bytes out(8, 0xEE);
        out.resize(UTF8EncodeChars(units, 3, out.data(), c.room));
        EXPECT_EQ(out, c.bytes) << c.room;
    }
    uint8_t buffer[3] = {0xEE, 0xEE, 0xEE};
    uint8_t* cursor = buffer;
    EXPECT_EQ(UTF8EncodeChar(&cursor, 2, 0x20AC), -1);
    EXPECT_EQ(cursor, buffer) << "nothing is written when the room would go negative";
    EXPECT_EQ(buffer[0], 0xEE);
}

TEST(UTF8, MalformedInputDecodesByteByByteAndCountsTheSame) {
    struct Case { const char* what; Bytes bytes; Units units; bool valid; };
    // The last column is looser than well-formedness: overlong forms pass, and so does a lead byte
    // without its continuation. A continuation byte left on its own is refused, as are 0xF0 and
    // 0xFF. Thus E2 alone passes, but in E2 82 the E2 stands alone and 82 is then a stray
    // continuation.
    const Case cases[] = {
        {"NUL as C0 80", {0xC0, 0x80}, {0x0000}, true},
        {"two-byte", {0xC3, 0xA9}, {0x00E9}, true},
        {"surrogate pair", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, {0xD83D, 0xDE00}, true},
        {"overlong two-byte A", {0xC1, 0x81}, {0x0041}, true},
        {"overlong three-byte NUL", {0xE0, 0x80, 0x80}, {0x0000}, true},
        {"lone continuation", {0x80}, {0x0080}, false},
        {"continuation after ASCII", {0x41, 0xBF}, {0x0041, 0x00BF}, false},
        {"two-byte lead at the end", {0x41, 0xC3}, {0x0041, 0x00C3}, true},
        {"two-byte lead before ASCII", {0xC3, 0x41}, {0x00C3, 0x0041}, true},
        {"three-byte lead at the end", {0xE2, 0x82}, {0x00E2, 0x0082}, false},
        {"three-byte lead, one continuation", {0xE2, 0x82, 0x41}, {0x00E2, 0x0082, 0x0041}, false},
        {"three-byte lead alone", {0xE2}, {0x00E2}, true},
        {"four-byte form", {0xF0, 0x9F, 0x98, 0x80}, {0x00F0, 0x009F, 0x0098, 0x0080}, false},
        {"0xFF", {0xFF}, {0x00FF}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeAll(c.bytes), c.units) << c.what;
        EXPECT_EQ(UTF8CountCharsBounded(c.bytes.data(), c.bytes.size()), c.units.size()) << c.what;
        EXPECT_EQ(UTF8ValidCharacterCount(c.bytes.data(), c.bytes.size()) >= 0, c.valid) << c.what;
    }
}

TEST(UTF8, ALeadByteBeforeTheTerminatorNeverStepsOverIt) {
    const uint8_t twoByteLead[] = {0xC3, 0x00, 0x41, 0x00};
    const uint8_t threeByteLead[] = {0xE2, 0x82, 0x00, 0x41, 0x00};
    // Taking C3 00 as a pair would step over the terminator to 0x41 and count 2 characters instead
    // of 1.
    const uint8_t* cursor = twoByteLead;
    EXPECT_EQ(UTF8DecodeChar(&cursor), 0x00C3);
    EXPECT_EQ(cursor, twoByteLead + 1);
    EXPECT_EQ(UTF8CountChars(twoByteLead), 1u);
    // The count below cannot show an overrun here: a step of three bytes would land on 0x41 and
    // still count 2. This check on the step itself tells the cases apart.
    EXPECT_EQ(UTF8NextChar(threeByteLead), threeByteLead + 1);
    EXPECT_EQ(UTF8CountChars(threeByteLead), 2u);
}

// A buffer whose last usable byte lies just below an inaccessible page, so that reading
// or writing one byte too far faults.
class GuardedBuffer {
public:
    GuardedBuffer() {
        fPage = sysconf(_SC_PAGESIZE);
        // Two pages in one mapping, so that the second is sure to follow the first; it becomes the
        // guard once its access is removed.
        void* map = mmap(nullptr, 2 * fPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                         -1, 0);
        EXPECT_NE(map, MAP_FAILED);
        fBase = static_cast<uint8_t*>(map);
        mprotect(fBase + fPage, fPage, PROT_NONE);
    }
    ~GuardedBuffer() { munmap(fBase, 2 * fPage); }
    // The address of n bytes that end at the guard page.
    uint8_t* Tail(size_t n) { return fBase + fPage - n; }

private:
    size_t fPage = 0;
    uint8_t* fBase = nullptr;
};

// Random inputs weighted towards the bytes that start and continue sequences.
Bytes RandomBytes(std::mt19937& random) {
    static const uint8_t kInteresting[] = {0x00, 0x41, 0x7F, 0x80, 0xBF, 0xC0,
                                           0xC3, 0xDF, 0xE0, 0xE2, 0xEF, 0xF0, 0xFF};
    // At most 39 bytes, so even 39 units re-encoded at three bytes each, 117 bytes, fit within the
    // one usable page.
    Bytes bytes(random() % 40);
    for (uint8_t& byte : bytes) {
        byte = (random() % 2) ? kInteresting[random() % sizeof kInteresting]
                              : static_cast<uint8_t>(random());
    }
    return bytes;
}

TEST(UTF8Fuzz, DecoderStaysInBoundsAndAgreesWithTheCountersOnRandomInput) {
    GuardedBuffer input, output, reencoded;
    // The fixed seed repeats the same inputs on every run, so a failing round can be reproduced.
    std::mt19937 random(20261217);
    for (int round = 0; round < 1000000; ++round) {
        Bytes bytes = RandomBytes(random);
        uint32_t n = bytes.size();
        uint8_t* in = input.Tail(n);
        std::copy(bytes.begin(), bytes.end(), in);

        uint32_t count = UTF8CountCharsBounded(in, n);
        ASSERT_LE(count, n);
        // The room is exactly the counted units, so a decoder that writes one more faults. The
        // page end is aligned and the size even, which keeps the pointer aligned for uint16_t.
        uint16_t* out = reinterpret_cast<uint16_t*>(output.Tail(count * 2));
        ASSERT_EQ(UTF8DecodeBytes(in, n, out, count), count) << "round " << round;
        int32_t valid = UTF8ValidCharacterCount(in, n);
        ASSERT_TRUE(valid == -1 || static_cast<uint32_t>(valid) == count);

        // Re-encoding what was decoded fits the length the encoder asks for.
        uint32_t need = UTF8LengthOfChars(out, count);
        // The terminator's byte is left out of the room, so the encoder must fill the buffer
        // exactly and write nothing after it.
        uint8_t* encoded = reencoded.Tail(need - 1);
        uint32_t written = UTF8EncodeChars(out, count, encoded, need - 1);
        ASSERT_EQ(written, need - 1);

        // The NUL-terminated forms see the text up to its first NUL, and no further.
        uint32_t prefix = std::find(bytes.begin(), bytes.end(), 0) - bytes.begin();
        // This reuses the input page, overwriting the earlier copy; the text is taken again from
        // bytes. The terminator is now the last readable byte, so reading past it faults.
        uint8_t* terminated = input.Tail(prefix + 1);
        std::copy(bytes.begin(), bytes.begin() + prefix, terminated);
        terminated[prefix] = 0;
        ASSERT_EQ(UTF8CountChars(terminated), UTF8CountCharsBounded(terminated, prefix));
        const uint8_t* cursor = terminated;
        // Both decoders step in lockstep from the same position. The bounded one ends before the
        // terminator, so equal units and cursors show that the other treats NUL as the end of the
        // text.
        for (uint32_t i = 0; *cursor; ++i) {
            const uint8_t* bounded = cursor;
            uint16_t expected = UTF8DecodeCharBounded(&bounded, terminated + prefix);
            ASSERT_EQ(UTF8DecodeChar(&cursor), expected);
            ASSERT_EQ(cursor, bounded);
        }
    }
}

}  // namespace
