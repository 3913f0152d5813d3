/*
 * Checks how Java string objects are built, converted, compared and copied out through both the
 * ooString methods and the C-level ooJString functions. A string holds its text as UTF-8 in
 * fUTFText or as 16-bit units in a char array reached through fUnicodeChars and fUnicodeOffset,
 * and the tests build the same text by different factories to show that the results agree. The
 * fixture's helpers create strings and read them back as plain vectors, which the expectations
 * compare. Reading can convert the string, so checks that one form is absent have to come before
 * the helper that builds it.
 */
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "Memory/Objects/ooJString.h"
#include "ObjectModelFixture.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Units = std::vector<uint16_t>;

class StringTest : public ObjectModelTest {
protected:
    // Takes an explicit length, so the bytes may contain zeros or end in the middle of a sequence.
    ooString* UTF8(const Bytes& bytes) {
        return ooString::NewFromUTF8(bytes.data(), static_cast<int32_t>(bytes.size()), false);
    }
    ooString* UTF8(const char* text) { return ooJString_NewFromUTFString(text); }
    // Passes true as the last argument so the string uses this very array and starts out in the
    // char array form, with no UTF-8 text yet.
    ooString* Chars(const Units& units) {
        ooArray* array = ooArray_New(ooObjectModel_Services().fCharArrayClass, units.size());
        for (size_t i = 0; i < units.size(); ++i) array->fChar[i] = units[i];
        return ooString::NewFromCharArray(array, 0, units.size(), true);
    }
    // The buffer is sized from fCharLength, so a count that disagrees with what GetChars writes
    // shows up as wrong units or as a write past the vector.
    Units AllChars(ooString* string) {
        Units units(string->fCharLength);
        ooString::GetChars(string, units.data());
        return units;
    }
    // EnsureUTF8 has to run first, because fUTFText can be null in a string made from 16-bit
    // units. The call changes the string: afterwards its UTF-8 text exists.
    Bytes Text(ooString* string) {
        ooString::EnsureUTF8(string);
        return Bytes(string->fUTFText, string->fUTFText + string->UTFLength());
    }
    // Both conditions matter: the flag alone does not show that the text pointer leads into the
    // object itself.
    bool IsInline(ooString* string) {
        return string->HasFlag(ooString::fFixed) && string->fUTFText == string->fInlineText;
    }
};

TEST_F(StringTest, ShortUTF8TextIsKeptInsideTheObjectWhenItFits) {
    // The terminating NUL counts towards the size. By the sum in the comment below, 7 bytes end
    // exactly at 48 and stay inline, while 4 bytes end at 45 and are kept outside.
    struct Case { size_t length; bool inlineText; };
    // 3 bytes fit a 44-byte object; 4 need 45 bytes; 33 exceed the inline limit.
    for (Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{7, true}, Case{33, false}}) {
        Bytes bytes(c.length, 'x');
        ooString* string = UTF8(bytes);
        EXPECT_EQ(IsInline(string), c.inlineText) << c.length;
        EXPECT_EQ(string->fCharLength, static_cast<int32_t>(c.length));
        EXPECT_EQ(Text(string), bytes);
        EXPECT_EQ(string->fUTFText[c.length], 0);
        EXPECT_EQ(string->Class(), fString);
    }
    // Inline text is reached through a pointer into its own object, which would go stale if the
    // heap moved that object.
    gModelHeap.compacting = true;
    EXPECT_FALSE(IsInline(UTF8("abc"))) << "a moving heap keeps no inline text";
}

// The character count is fixed when the string is made, the units only when they are decoded, so
// both must treat odd input alike. A lead byte without its continuation becomes one unit of its
// own value: C3 41 gives 00C3 and 0041, two characters.
TEST_F(StringTest, UTF8FactoryCountsWhatTheDecoderProduces) {
    struct Case { const char* what; Bytes bytes; Units units; };
    const Case cases[] = {
        {"two-byte", {0xC3, 0xA9}, {0x00E9}},
        {"NUL form", {0x61, 0xC0, 0x80}, {0x0061, 0x0000}},
        {"surrogates", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, {0xD83D, 0xDE00}},
        {"truncated two-byte", {0xC3, 0x41}, {0x00C3, 0x0041}},
        {"lead at the end", {0x41, 0xC3}, {0x0041, 0x00C3}},
        {"three-byte lead alone", {0xE2}, {0x00E2}},
    };
    for (const Case& c : cases) {
        ooString* string = UTF8(c.bytes);
        EXPECT_EQ(string->fCharLength, static_cast<int32_t>(c.units.size())) << c.what;
        EXPECT_EQ(AllChars(string), c.units) << c.what;
        // The units are read once straight from the UTF-8 form and once more after conversion to a
        // char array, and both readings must match.
        ooString::EnsureUnicode(string);
        ASSERT_TRUE(string->IsUnicodeString());
        EXPECT_EQ(string->fUnicodeChars->fLength, static_cast<int32_t>(c.units.size()));
        EXPECT_EQ(AllChars(string), c.units) << c.what;
    }
}

// Refused are a continuation byte in lead position (80, BF), a four-byte lead (F0), and a
// three-byte sequence whose third byte is no continuation. The last differs from a lone E2, which
// the test above accepts as a single unit.
TEST_F(StringTest, InvalidLeadBytesAreRefused) {
    for (const Bytes& bytes : {Bytes{0x80}, Bytes{0x41, 0xBF}, Bytes{0xF0, 0x9F, 0x98, 0x80},
                               Bytes{0xE2, 0x82, 0x41}}) {
        EXPECT_STREQ(ThrownBy([&] { UTF8(bytes); }), "java/io/UTFDataFormatException");
    }
}

TEST_F(StringTest, UnicodeFactoryEncodesNulAsTwoBytes) {
    // The count is given, so a zero unit is ordinary text here. It is written as C0 80, which
    // keeps a zero byte out of the encoded text.
    const uint16_t nul[] = {0x0000};
    ooString* string = ooString::NewFromUnicode(nul, 1);
    EXPECT_EQ(Text(string), (Bytes{0xC0, 0x80}));
    EXPECT_EQ(string->UTFLength(), 2u);
    EXPECT_EQ(string->fCharLength, 1);
    const uint16_t text[] = {0x00E9, 0x20AC, 0x0041, 0};
    // This factory has no count and stops at the zero unit, which is not part of the text.
    ooString* terminated = ooJString_NewFromUnicodeString(text);
    EXPECT_EQ(Text(terminated), (Bytes{0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x41}));
    EXPECT_EQ(AllChars(terminated), (Units{0x00E9, 0x20AC, 0x0041}));
}

TEST_F(StringTest, CStringFactoryWidensBytes) {
    ooString* empty = ooString::NewFromCString("", 0);
    EXPECT_EQ(empty->fCharLength, 0);
    EXPECT_FALSE(empty->IsUnicodeString());
    EXPECT_TRUE(IsInline(empty));
    EXPECT_EQ(empty->fUTFText[0], 0);

    // Each byte becomes one unit of the same value and is not decoded as UTF-8, so E9 turns into
    // 00E9. The escape ends before z because z is not a hexadecimal digit.
    ooString* latin = ooJString_NewFromCString("a\xE9z");
    ASSERT_TRUE(latin->IsUnicodeString());
    // Must precede Text, which builds the UTF-8 form.
    EXPECT_EQ(latin->fUTFText, nullptr);
    EXPECT_EQ(AllChars(latin), (Units{'a', 0x00E9, 'z'}));
    EXPECT_EQ(Text(latin), (Bytes{'a', 0xC3, 0xA9, 'z'}));
    // Counts encoded bytes, not characters: 1 for a, 2 for 00E9 and 1 for z.
    EXPECT_EQ(ooJString_utfLength(latin), 4);
    // No link frame may remain queued on the thread once the calls above have returned.
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr);
}

// An empty range at the end (5, 0) is valid, but (6, 0) is not, although it reads nothing.
// INT32_MAX plus 2 wraps to a negative number in 32 bits, which would pass a plain comparison of
// the sum with the length 5.
TEST_F(StringTest, CharArrayBoundsCannotBePassedByWrapping) {
    ooArray* chars = ooArray_New(ooObjectModel_Services().fCharArrayClass, 5);
    struct Case { int32_t offset, count; bool ok; };
    const Case cases[] = {
        {0, 5, true}, {5, 0, true}, {1, 4, true}, {2, 4, false}, {6, 0, false},
        {-1, 1, false}, {1, -1, false}, {INT32_MAX, 2, false}, {2, INT32_MAX, false},
        {INT32_MIN, 0, false}, {0, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        // ThrownBy answers null when nothing was thrown, so a null result means the range was
        // accepted.
        const char* thrown = ThrownBy([&] { ooString::NewFromCharArray(chars, c.offset, c.count, true); });
        EXPECT_EQ(thrown == nullptr, c.ok) << c.offset << "," << c.count;
        if (!c.ok) {
            EXPECT_STREQ(thrown, "java/lang/ArrayIndexOutOfBoundsException");
        }
    }
    EXPECT_STREQ(ThrownBy([&] { ooString::NewFromCharArray(nullptr, 0, 0, true); }),
                 "java/lang/NullPointerException");
}

TEST_F(StringTest, CharArraySharingAndCopying) {
    ooArray* chars = ooArray_New(ooObjectModel_Services().fCharArrayClass, 5);
    for (int i = 0; i < 5; ++i) chars->fChar[i] = static_cast<uint16_t>('a' + i);
    // With true the string refers to the caller's array and records offset 1; with false it gets
    // its own array holding just b, c and d, so its offset is 0.
    ooString* shared = ooString::NewFromCharArray(chars, 1, 3, true);
    EXPECT_EQ(shared->fUnicodeChars, chars);
    EXPECT_EQ(shared->fUnicodeOffset, 1);
    ooString* copy = ooString::NewFromCharArray(chars, 1, 3, false);
    EXPECT_NE(copy->fUnicodeChars, chars);
    EXPECT_EQ(copy->fUnicodeOffset, 0);
    EXPECT_EQ(AllChars(shared), AllChars(copy));
    EXPECT_EQ(Text(copy), (Bytes{'b', 'c', 'd'}));
    EXPECT_EQ(ooString::Compare(shared, copy, -1), 0);
}

// The hash is 31 times the previous value plus the next unit, in wrapping 32-bit arithmetic: "he"
// gives 104 * 31 + 101 = 3325. The wrapping is why the longest name has a negative hash.
TEST_F(StringTest, HashMatchesJavaOnEitherForm) {
    struct Case { const char* text; int32_t hash; };
    // The values of String.hashCode() on the host JDK.
    const Case cases[] = {{"", 0}, {"a", 97}, {"hello", 99162322}, {"java/lang/String", -2083121403}};
    for (const Case& c : cases) {
        ooString* fromUTF8 = UTF8(c.text);
        ooString* fromChars = ooJString_NewFromCString(c.text);
        EXPECT_EQ(ooString::HashCode(fromUTF8), c.hash) << c.text;
        EXPECT_EQ(ooString::HashCode(fromChars), c.hash) << c.text;
    }
}

TEST_F(StringTest, ComparisonAcrossForms) {
    ooString* a = UTF8("abc");
    EXPECT_EQ(ooString::Compare(a, ooJString_NewFromCString("abc"), -1), 0);
    EXPECT_EQ(ooString::Compare(a, UTF8("abc"), -1), 0);
    EXPECT_NE(ooString::Compare(a, UTF8("abd"), -1), 0);
    EXPECT_NE(ooString::Compare(a, ooJString_NewFromCString("ab"), -1), 0);
    // The last argument caps how many characters of the second string count, so "abc" is compared
    // as "ab". The calls with -1 compare the whole text.
    EXPECT_EQ(ooString::Compare(UTF8("ab"), UTF8("abc"), 2), 0) << "the cap limits the second";
    EXPECT_LT(ooJString_compareTo(a, UTF8("abd")), 0);
    // The result 1 is the difference of the first unequal characters, b and a; in the next line it
    // is the difference of the lengths, 3 and 2.
    EXPECT_EQ(ooJString_compareTo(UTF8("b"), ooJString_NewFromCString("a")), 1);
    EXPECT_EQ(ooJString_compareTo(a, UTF8("ab")), 1);
    EXPECT_STREQ(ThrownBy([&] { ooJString_compareTo(a, nullptr); }), "java/lang/NullPointerException");
    EXPECT_TRUE(ooString::EndsWith(a, "bc", -1));
    // The suffix is longer than the string, so its start would lie at 3 - 4 = -1; the answer must
    // be false without reading there.
    EXPECT_FALSE(ooString::EndsWith(a, "xabc", -1));
}

// The three copy functions treat the count differently, and the '#' and 9 fillers reveal any write
// beyond it. The ASCII copy adds a NUL only if room is left, the 16-bit copy always reserves one
// unit for it, and the UTF-8 copy fills the remaining room with zeros.
TEST_F(StringTest, CInterfaceCopiesNeverOverrunTheirBuffers) {
    ooString* five = UTF8("hello");
    char ascii[9];
    std::memset(ascii, '#', sizeof ascii);
    ooJString_getAsciiChars(five, ascii, 5);
    EXPECT_EQ(std::string(ascii, 6), "hello#") << "no NUL when the count is used up";
    ooJString_getAsciiChars(five, ascii, 8);
    EXPECT_STREQ(ascii, "hello");
    // Only the first byte is written: the e left from "hello" is still in place behind the NUL.
    ooJString_getAsciiChars(nullptr, ascii, 8);
    EXPECT_EQ(std::string(ascii, 2), std::string("\0e", 2)) << "a null string is the empty text";

    const uint16_t ten[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0};
    uint16_t units[6] = {9, 9, 9, 9, 9, 9};
    ooJString_getUnicodeChars(ooJString_NewFromUnicodeString(ten), units, 4);
    // A count of 4 gives three units and the terminator; the fifth unit keeps its filler.
    EXPECT_EQ(Units(units, units + 5), (Units{'0', '1', '2', 0, 9}));
    ooJString_getUnicodeChars(five, units, 0);
    EXPECT_EQ(units[0], '0') << "a count below 1 writes nothing";

    char utf[12];
    std::memset(utf, '#', sizeof utf);
    ooJString_getUTFChars(UTF8("abc"), utf, 10);
    EXPECT_EQ(std::string(utf, 11), std::string("abc\0\0\0\0\0\0\0#", 11));

    ooString* chars = Chars({0x00E9, 0x0041});
    struct Case { int32_t size; std::string bytes; };
    // A two-byte character is written whole or not at all: size 1 cannot hold 00E9 and gets just a
    // NUL, while sizes 2 and 3 are filled exactly and get none. The literals are split before A
    // because A is a hexadecimal digit and would otherwise extend the escape.
    const Case cases[] = {
        {1, std::string("\0#", 2)}, {2, "\xC3\xA9#"}, {3, "\xC3\xA9" "A#"}, {4, std::string("\xC3\xA9" "A\0#", 5)},
    };
    for (const Case& c : cases) {
        std::memset(utf, '#', sizeof utf);
        ooJString_getUTFChars(chars, utf, c.size);
        EXPECT_EQ(std::string(utf, c.bytes.size()), c.bytes) << c.size;
    }
    EXPECT_EQ(chars->fUTFText, nullptr) << "the char[] form was encoded without building UTF-8";
    std::memset(utf, '#', sizeof utf);
    ooJString_getUTFChars(nullptr, utf, 4);
    EXPECT_EQ(utf[0], 0);
    EXPECT_EQ(ooJString_length(chars), 2);
    EXPECT_EQ(ooJString_charAt(chars, 1), 0x0041);
    EXPECT_STREQ(ThrownBy([&] { ooJString_charAt(chars, 2); }),
                 "java/lang/StringIndexOutOfBoundsException");
}

TEST_F(StringTest, ClassNamesConcatenationAndPaths) {
    ooString* name = UTF8("java/lang/String");
    EXPECT_EQ(Text(ooString::ConvertClassName(name, true)), Text(UTF8("java.lang.String")));
    char small[4];
    // The result is either the caller's buffer or a new block, so the caller must compare the
    // pointers and release with VarneFree only when they differ.
    char* converted = ooString::CopyConvertedName(name, small, sizeof small, true);
    EXPECT_NE(converted, small) << "a long name goes to a new block, never cut";
    EXPECT_STREQ(converted, "java.lang.String");
    VarneFree(converted);
    char big[32];
    EXPECT_EQ(ooString::CopyConvertedName(name, big, sizeof big, true), big);

    uint32_t length = 0;
    uint8_t buffer[5];
    // With false as the last argument the text is cut to fit: 5 bytes hold 4 characters and the
    // NUL, and length reports the 4 bytes copied. With true, below, a block for all 16 is
    // allocated instead, which the caller frees.
    EXPECT_EQ(ooString::CopyUTF8(name, buffer, sizeof buffer, &length, false), buffer);
    EXPECT_EQ(length, 4u);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "java");
    uint8_t* grown = ooString::CopyUTF8(name, buffer, sizeof buffer, &length, true);
    EXPECT_EQ(length, 16u);
    EXPECT_STREQ(reinterpret_cast<char*>(grown), "java/lang/String");
    VarneFree(grown);

    ooString* joined = ooString::Concat(UTF8("caf\xC3\xA9"), ooJString_NewFromCString("!"));
    EXPECT_EQ(Text(joined), (Bytes{'c', 'a', 'f', 0xC3, 0xA9, '!'}));
    // Five characters but six bytes, since the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(joined->fCharLength, 5);
    EXPECT_EQ(Text(ooString::ConcatUTF("ab", "")), (Bytes{'a', 'b'}));
    EXPECT_EQ(Text(ooString::ConcatStringAndUTF(UTF8("x"), "y")), (Bytes{'x', 'y'}));
    EXPECT_EQ(Text(ooString::ConcatUTFAndString("x", UTF8("y"))), (Bytes{'x', 'y'}));

    // A separator is inserted only when the directory does not already end in one.
    EXPECT_EQ(Text(ooString::NewJoinedPath("/lib", "a.jar")), Text(UTF8("/lib/a.jar")));
    EXPECT_EQ(Text(ooString::NewJoinedPath("/lib/", "a.jar")), Text(UTF8("/lib/a.jar")));
    EXPECT_EQ(Text(ooString::NewAbsolutePath("/x/.")), Text(UTF8("/x/")));
    EXPECT_EQ(Text(ooString::NewAbsolutePath("\\x\\y")), Text(UTF8("/x/y")));
    // With a null buffer and size 0, getcwd allocates the result with malloc, hence the free
    // below. The root directory already ends in a slash, so none is added for it.
    char* dir = getcwd(nullptr, 0);
    std::string expected = std::string(dir) + (std::string(dir) == "/" ? "" : "/") + "a/b";
    std::free(dir);
    ooString* relative = ooString::NewAbsolutePath("a\\b");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(relative->fUTFText)), expected);
    // 5000 bytes exceed the 4096 of PATH_MAX on Linux, so a fixed buffer of that size would cut
    // the path.
    std::string longPath(5000, 'p');
    longPath[0] = '/';
    EXPECT_EQ(ooString::NewAbsolutePath(longPath.c_str())->UTFLength(), 5000u)
        << "long paths are kept whole";
    EXPECT_TRUE(IsPrimitiveTypeName("boolean"));
    EXPECT_FALSE(IsPrimitiveTypeName("Boolean"));
}

}  // namespace
