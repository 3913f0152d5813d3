#include "Memory/Text/ooPlatformText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Memory/Text/ooUTF8.h"

namespace {

// The UTF-16 code units the modified UTF-8 form of the platform text stands for.
std::vector<uint16_t> Units(const char* text) {
    uint32_t length = PlatformTextUTF8Length(text);
    std::string converted(length + 1, '\x7F');
    PlatformTextToUTF8(text, &converted[0]);
    EXPECT_EQ(converted[length], '\0') << "terminated right after the counted bytes";
    std::vector<uint16_t> units;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(converted.c_str());
    while (*p != 0) {
        uint32_t n = UTF8SequenceLengthAt(p);
        EXPECT_GE(n, 1u);
        if (n == 1) units.push_back(p[0]);
        if (n == 2) units.push_back(static_cast<uint16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
        if (n == 3) units.push_back(static_cast<uint16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
        p += n;
    }
    return units;
}

// What the platform's decoder makes of each text (the host java's in a UTF-8 locale):
// every well-formed character of any plane, and U+FFFD per malformed stretch.
TEST(PlatformText, DecodesUTF8OfEveryPlaneAndReplacesWhatIsNot) {
    struct Case {
        const char* text;
        std::vector<uint16_t> units;
    };
    const uint16_t R = 0xFFFD;
    const Case cases[] = {
        {"plain", {'p', 'l', 'a', 'i', 'n'}},
        {"", {}},
        {"\xC3\xA9", {0xE9}},                          // U+00E9
        {"\xE2\x82\xAC", {0x20AC}},                    // U+20AC
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},        // U+1F600: a surrogate pair
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},        // U+10FFFF
        {"a\xFF" "b", {'a', R, 'b'}},                  // a lone 0xFF
        {"\xFF\xFE", {R, R}},
        {"\x80", {R}},                                 // a stray continuation byte
        {"\xC0\x80", {R, R}},                          // overlong NUL: refused at the lead
        {"\xE0\x80\x80", {R, R, R}},                   // overlong three-byte form
        {"\xF0\x80\x80\x80", {R, R, R, R}},            // overlong four-byte form
        {"\xF4\x90\x80\x80", {R, R, R, R}},            // above U+10FFFF
        {"\xF5\x80", {R, R}},
        {"\xED\xA0\x80", {R}},                         // an encoded surrogate: one U+FFFD
        {"\xE2\x82", {R}},                             // cut short at the end
        {"\xE2\x82x", {R, 'x'}},                       // cut short before another character
        {"\xF0\x9F\x98", {R}},
        {"\xF0\x9F\x98\xF0\x9F\x98\x80", {R, 0xD83D, 0xDE00}},
        {"\xC3", {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(Units(c.text), c.units) << c.text;
}

TEST(PlatformText, ASCIIAloneNeedsNoConversion) {
    EXPECT_TRUE(PlatformTextIsASCII("-Dname=value"));
    EXPECT_TRUE(PlatformTextIsASCII(""));
    EXPECT_FALSE(PlatformTextIsASCII("caf\xC3\xA9"));
    EXPECT_FALSE(PlatformTextIsASCII("\xFF"));
    EXPECT_EQ(PlatformTextUTF8Length("abc"), 3u);
    EXPECT_EQ(PlatformTextUTF8Length("\xF0\x9F\x98\x80"), 6u) << "two three-byte surrogates";
    EXPECT_EQ(PlatformTextUTF8Length("\xFF"), 3u) << "U+FFFD";
}

}  // namespace
