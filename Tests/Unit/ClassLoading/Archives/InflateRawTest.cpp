// The shared raw-deflate decoder: exact input and output lengths or nothing.
#include "ClassLoading/Archives/ooInflate.h"
#include "KEPTestSupport.h"

namespace {

// Checks that InflateRaw succeeds only when the input is one whole raw-deflate stream with nothing
// after it and the stated output size is exactly what it inflates to. Length variations of one
// good stream run in order against a shared output buffer, then null pointers and undecodable
// bytes are tried.
class InflateRawTest : public KEPTest {};

TEST_F(InflateRawTest, InflatesOnlyExactStreams) {
    Bytes text = Text(std::string(1000, 'a') + "tail");
    Bytes packed = RawDeflate(text);
    Bytes withTrailing = packed;
    withTrailing.push_back(0);
    // The eight spare bytes leave room for the case that states one byte more than the text.
    Bytes out(text.size() + 8);
    struct Case {
        const char* fWhat;
        const Bytes* fInput;
        uint32_t fInputLength;
        uint32_t fOutputSize;
        bool fOk;
    } cases[] = {
        {"exact", &packed, uint32_t(packed.size()), uint32_t(text.size()), true},
        {"output larger than the stream", &packed, uint32_t(packed.size()), uint32_t(text.size() + 1), false},
        {"output smaller than the stream", &packed, uint32_t(packed.size()), uint32_t(text.size() - 1), false},
        {"input cut short", &packed, uint32_t(packed.size() - 1), uint32_t(text.size()), false},
        {"bytes after the stream", &withTrailing, uint32_t(withTrailing.size()), uint32_t(text.size()), false},
        {"no input", &packed, 0, uint32_t(text.size()), false},
        {"exact again after failures", &packed, uint32_t(packed.size()), uint32_t(text.size()), true},
    };
    for (const Case& c : cases) {
        // Without clearing, the last case could pass its content check on text left by the first.
        std::fill(out.begin(), out.end(), 0);
        EXPECT_EQ(InflateRaw(c.fInputLength, c.fInput->data(), c.fOutputSize, out.data()), c.fOk)
            << c.fWhat;
        if (c.fOk) {
            EXPECT_EQ(Bytes(out.begin(), out.begin() + text.size()), text);
        }
    }
    EXPECT_FALSE(InflateRaw(uint32_t(packed.size()), nullptr, 4, out.data()));
    EXPECT_FALSE(InflateRaw(uint32_t(packed.size()), packed.data(), 4, nullptr));
    // The low three bits of 0xFF announce a final block of type 3, which deflate reserves, so
    // decoding fails at once.
    Bytes garbage = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(InflateRaw(4, garbage.data(), 4, out.data()));
}

}  // namespace
