/*
 * Checks the C string helpers on small literals: comparing without regard to case, searching,
 * tokenizing and appending. The tests are independent of each other; only the tokenizer keeps its
 * place between calls, so its calls must run in the order written.
 */
#include "Memory/Text/ooCString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CString, CompareIgnoringCase) {
    struct Case { const char* a; const char* b; int sign; };
    // The sign runs opposite to strcmp: "a" against "b" gives a positive result, and so does a
    // string against a longer one it begins.
    const Case cases[] = {
        {"Xverbose", "xVERBOSE", 0}, {"a", "b", 1}, {"b", "a", -1}, {"ab", "abc", 1},
        {"", "", 0}, {"\xE9", "\xC9", -1},  // bytes above 0x7F have no case: they differ
    };
    for (const Case& c : cases) {
        int result = StringCompareIgnoreCase(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
    EXPECT_EQ(StringCompareIgnoreCaseN("abcX", "ABCY", 3), 0);
    EXPECT_NE(StringCompareIgnoreCaseN("abcX", "ABCY", 4), 0);
    EXPECT_EQ(StringCompareIgnoreCaseN("ab", "AB", 10), 0) << "stops after a common NUL";
}

TEST(CString, Searches) {
    const char* text = "META-INF/Manifest.MF";
    EXPECT_EQ(StringFindIgnoreCase(text, "manifest"), text + 9);
    EXPECT_EQ(StringFindIgnoreCase(text, ""), text);
    EXPECT_EQ(StringFindIgnoreCase(text, "missing"), nullptr);
    EXPECT_EQ(StringFindIgnoreCase("ab", "abc"), nullptr);
    EXPECT_EQ(StringFindLastChar(text, '/'), text + 8);
    EXPECT_EQ(StringFindLastChar(text, 'F'), text + 19);
    EXPECT_EQ(StringFindLastChar(text, 'z'), nullptr);
    // Unlike strrchr, a search for NUL does not find the terminator.
    EXPECT_EQ(StringFindLastChar(text, 0), nullptr);
}

TEST(CString, TokenizeLikeTheStandardTokenizer) {
    // A writable array, as strtok needs. Runs of delimiters and those at either end yield no empty
    // tokens.
    char text[] = ",,a,bb;;c,";
    std::vector<std::string> tokens;
    for (char* t = StringTokenize(text, ",;"); t; t = StringTokenize(nullptr, ",;"))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_EQ(StringTokenize(nullptr, ","), nullptr);
    char delimitersOnly[] = ";;;";
    EXPECT_EQ(StringTokenize(delimitersOnly, ";"), nullptr);
    char highBytes[] = "x\xFFy";
    EXPECT_STREQ(StringTokenize(highBytes, "\xFF"), "x");
    EXPECT_STREQ(StringTokenize(nullptr, "\xFF"), "y");
}

TEST(CString, AppendAtMostNBytes) {
    char buffer[16] = "ab";
    // The count limits the bytes taken from the source, not the size of the buffer.
    StringAppendN(buffer, "cdef", 2);
    EXPECT_STREQ(buffer, "abcd");
    StringAppendN(buffer, "x", 5);
    EXPECT_STREQ(buffer, "abcdx");
    StringAppendN(buffer, "yz", 0);
    EXPECT_STREQ(buffer, "abcdx");
}

}  // namespace
