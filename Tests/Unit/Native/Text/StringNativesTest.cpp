// The String and StringBuffer natives called directly over strings of both forms (UTF-8
// only, char[] only), with the core classes of System.kep loaded.
#include <cstring>

#include "CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Text/ooStringBufferNatives.h"
#include "Native/Text/ooStringNatives.h"

namespace {

using S = java_lang_String;

class StringNatives : public TextNativesTest {
protected:
    // A fresh receiver for a constructor, as `new` leaves it.
    ooString* NewReceiver() {
        return static_cast<ooString*>(ooObject_New(ooObjectModel_Services().fStringClass, 0));
    }
    ooArray* Bytes(const std::vector<uint8_t>& bytes) {
        ooArray* array = ooArray_New(ooObjectModel_Services().fByteArrayClass, static_cast<int32_t>(bytes.size()));
        std::memcpy(array->fByte, bytes.data(), bytes.size());
        return array;
    }
    // The same text in each form.
    std::vector<ooString*> BothForms(const char* ascii) { return {UTF8(ascii), Chars(ascii)}; }
};

TEST_F(StringNatives, ConstructorsFillTheReceiverInEachForm) {
    ooString* empty = NewReceiver();
    S::initEmpty(empty);
    EXPECT_EQ(empty->fCharLength, 0);
    EXPECT_STREQ(empty->UTFChars(), "");

    // The copy must keep the source's form yet own its storage, so the pointer that is compared
    // depends on the form.
    for (ooString* source : BothForms("copy me")) {
        ooString* s = NewReceiver();
        S::initString(s, source);
        EXPECT_EQ(Ascii(s), "copy me");
        EXPECT_EQ(s->IsUnicodeString(), source->IsUnicodeString()) << "the source's form is copied";
        if (s->IsUnicodeString()) EXPECT_NE(s->fUnicodeChars, source->fUnicodeChars);
        else EXPECT_NE(s->fUTFText, source->fUTFText);
    }

    ooArray* chars = CharArray({'a', 'b', 'c', 'd'});
    ooString* shared = NewReceiver();
    // With a last argument of 1 the string uses the caller's array directly: offset 1 and count 2
    // select "bc" without copying. With 0, as below, the characters go into a new array.
    S::initChars(shared, chars, 1, 2, 1);
    EXPECT_EQ(shared->fUnicodeChars, chars);
    EXPECT_EQ(shared->fUnicodeOffset, 1);
    EXPECT_EQ(Ascii(shared), "bc");
    ooString* copied = NewReceiver();
    S::initChars(copied, chars, 1, 3, 0);
    EXPECT_NE(copied->fUnicodeChars, chars);
    EXPECT_EQ(Ascii(copied), "bcd");

    ooString* latin = NewReceiver();
    // Each byte becomes one unit of the same value. 0xE9 has its top bit set, so sign extension
    // would give 0xFFE9, and reading the bytes as UTF-8 would not give three characters.
    S::initBytes(latin, Bytes({'h', 0xE9, 'y'}), 0, 3);
    EXPECT_EQ(AllChars(latin), (Units{'h', 0xE9, 'y'}));

    ooString* high = NewReceiver();
    // The high byte is placed above each array byte: 0x12 and 0x34 give 0x1234. The UTF-8 check
    // then shows that a unit of this size encodes to three bytes, E1 88 B4.
    S::initHighBytes(high, Bytes({0x34, 0x56}), 0x12, 0, 2);
    EXPECT_EQ(AllChars(high), (Units{0x1234, 0x1256}));
    EXPECT_STREQ(high->UTFChars(), "\xE1\x88\xB4\xE1\x89\x96");
    ooString* lowHigh = NewReceiver();
    S::initHighBytes(lowHigh, Bytes({'o', 'k'}), 0, 0, 2);
    EXPECT_EQ(Ascii(lowHigh), "ok");
}

TEST_F(StringNatives, ConstructorsRejectBadArguments) {
    struct Case { int32_t fOffset, fCount; const char* fThrown; };
    // The arrays hold four elements, so 0 and 4 cover the whole range and 3 and 2 end one past it.
    // In the last row offset plus count overflows 32 bits; a check that adds them could see a
    // negative sum and let the range through.
    const Case cases[] = {
        {0, 4, ""}, {-1, 1, "java/lang/ArrayIndexOutOfBoundsException"},
        {0, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {3, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {1, INT32_MAX, "java/lang/ArrayIndexOutOfBoundsException"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownBy([&] { S::initChars(NewReceiver(), CharArray({1, 2, 3, 4}), c.fOffset, c.fCount, 0); }), c.fThrown);
        EXPECT_EQ(ThrownBy([&] { S::initBytes(NewReceiver(), Bytes({1, 2, 3, 4}), c.fOffset, c.fCount); }), c.fThrown);
        EXPECT_EQ(ThrownBy([&] { S::initHighBytes(NewReceiver(), Bytes({1, 2, 3, 4}), 1, c.fOffset, c.fCount); }), c.fThrown);
    }
    // The count is zero, so nothing would be read, but a null array must still throw.
    EXPECT_EQ(ThrownBy([&] { S::initChars(NewReceiver(), nullptr, 0, 0, 0); }), "java/lang/NullPointerException");
    EXPECT_EQ(ThrownBy([&] { S::initString(NewReceiver(), nullptr); }), "java/lang/NullPointerException");
    EXPECT_EQ(ThrownBy([&] { S::hashCode(nullptr); }), "java/lang/NullPointerException");
}

TEST_F(StringNatives, CharAtAndHashReadEitherForm) {
    ooString* utf = UTF8("a\xC3\xA9z");  // a, U+00E9, z
    // Indexes count characters, not bytes. The text is four bytes but three characters, so 'z' is
    // at 2, and 3 is out of range although a fourth byte exists.
    EXPECT_EQ(S::charAtNative(utf, 1), 0xE9);
    EXPECT_TRUE(utf->IsUnicodeString()) << "the char[] form is built on the way";
    EXPECT_EQ(S::charAtNative(utf, 2), 'z');
    for (int32_t index : {-1, 3})
        EXPECT_EQ(ThrownBy([&] { S::charAtNative(utf, index); }), "java/lang/StringIndexOutOfBoundsException");
    EXPECT_EQ(S::hashCode(UTF8("a")), 97);
    // The hash must depend on the characters and not on the form, because equal strings in
    // different forms have to hash alike.
    EXPECT_EQ(S::hashCode(UTF8("hello")), S::hashCode(Chars("hello")));
    EXPECT_EQ(S::hashCode(UTF8("")), 0);
}

TEST_F(StringNatives, GetChars) {
    for (ooString* s : BothForms("abcdef")) {
        // The dots act as guards: copying 2 to 5 to index 1 fills positions 1 to 3, and the dots
        // left at 0 and 4 show that nothing was written outside them.
        ooArray* dst = CharArray(Units(5, '.'));
        S::getChars(s, 2, 5, dst, 1);
        EXPECT_EQ(Units(dst->fChar, dst->fChar + 5), (Units{'.', 'c', 'd', 'e', '.'}));
        struct Case { int32_t fBegin, fEnd, fDstBegin; const char* fThrown; };
        // The source has six characters and the destination five, which decides the exception. 0
        // to 6 is a valid source range but does not fit, so the array exception is thrown; 5 to 7
        // fits but runs past the source, so the string exception is thrown.
        const Case cases[] = {
            {0, 5, 0, ""}, {0, 6, 0, "java/lang/ArrayIndexOutOfBoundsException"},
            {3, 2, 0, "java/lang/ArrayIndexOutOfBoundsException"},  // negative count
            {0, 2, -1, "java/lang/ArrayIndexOutOfBoundsException"},
            {5, 7, 0, "java/lang/StringIndexOutOfBoundsException"},
            {-1, 1, 0, "java/lang/StringIndexOutOfBoundsException"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(ThrownBy([&] { S::getChars(s, c.fBegin, c.fEnd, CharArray(Units(5)), c.fDstBegin); }), c.fThrown)
                << c.fBegin << ".." << c.fEnd << " at " << c.fDstBegin;
            // The byte variant must obey the same ranges and throw the same exceptions as
            // getChars, so both run from one table.
            EXPECT_EQ(ThrownBy([&] { S::getBytesRegion(s, c.fBegin, c.fEnd, Bytes(std::vector<uint8_t>(5)), c.fDstBegin); }), c.fThrown);
        }
        EXPECT_EQ(ThrownBy([&] { S::getChars(s, 0, 1, nullptr, 0); }), "java/lang/NullPointerException");
        ooArray* all = S::toCharArray(s);
        EXPECT_EQ(Units(all->fChar, all->fChar + all->fLength), AllChars(Chars("abcdef")));
    }
}

TEST_F(StringNatives, EqualityAndComparisonAcrossForms) {
    EXPECT_TRUE(S::equals(UTF8("same"), Chars("same")));
    EXPECT_TRUE(S::equals(Chars("same"), UTF8("same")));
    EXPECT_TRUE(S::equals(UTF8("same"), UTF8("same")));
    EXPECT_FALSE(S::equals(UTF8("same"), UTF8("sane")));
    EXPECT_FALSE(S::equals(UTF8("same"), Chars("samey")));
    EXPECT_FALSE(S::equals(UTF8("same"), nullptr));
    EXPECT_FALSE(S::equals(UTF8("same"), CharArray({'s', 'a', 'm', 'e'}))) << "another class";
    ooString* a = Chars("hash");
    ooString* b = Chars("hash");
    // Must come first: the next line builds on the hash that this call leaves in fHashCode.
    S::hashCode(a);
    b->fHashCode = a->fHashCode + 1;  // a stale hash shows that equal hashes are required
    // The texts are the same, yet the strings compare unequal because the cached hashes differ.
    // Changing a string's characters after it was hashed would therefore break equals.
    EXPECT_FALSE(S::equals(a, b));

    struct Case { const char* fA; const char* fB; int32_t fCompare, fIgnoreCase; bool fEqualIgnoringCase; };
    // The result is the difference of the first units that differ, or else of the lengths: "app"
    // against "apple" is 3 - 5 = -2. For "b" against "A" the plain result is 98 - 65 = 33, but 1
    // once case is ignored.
    const Case cases[] = {
        {"apple", "apple", 0, 0, true}, {"apple", "apply", 'e' - 'y', 'e' - 'y', false},
        {"app", "apple", -2, -2, false}, {"Apple", "apple", 'A' - 'a', 0, true},
        {"", "", 0, 0, true}, {"b", "A", 'b' - 'A', 1, false},
    };
    // Each row runs over all four pairings of forms, so a shortcut for one form cannot give
    // another answer than the general path.
    for (const Case& c : cases)
        for (ooString* x : BothForms(c.fA))
            for (ooString* y : BothForms(c.fB)) {
                EXPECT_EQ(S::compareTo(x, y), c.fCompare) << c.fA << " " << c.fB;
                EXPECT_EQ(S::compareToIgnoreCase(x, y), c.fIgnoreCase) << c.fA << " " << c.fB;
                EXPECT_EQ(S::equalsIgnoreCase(x, y) != 0, c.fEqualIgnoringCase) << c.fA << " " << c.fB;
            }
    // Ignoring case reaches beyond ASCII: U+00E9 matches U+00C9.
    EXPECT_TRUE(S::equalsIgnoreCase(Chars(Units{0x00E9}), Chars(Units{0x00C9})));
    // Null means "not equal" here, whereas compareTo below has no result to give for null and
    // throws.
    EXPECT_FALSE(S::equalsIgnoreCase(UTF8("x"), nullptr));
    EXPECT_EQ(ThrownBy([&] { S::compareTo(UTF8("x"), nullptr); }), "java/lang/NullPointerException");
}

TEST_F(StringNatives, RegionMatchesAndStartsWith) {
    ooString* s = UTF8("Hello World");
    // fTo is the offset in the receiver and fOo the offset in the other string.
    struct Case { bool fIgnore; int32_t fTo; const char* fOther; int32_t fOo, fLen; bool fResult; };
    // The receiver has eleven characters. A negative offset or a region past the end gives false
    // without throwing. A length of zero or less has nothing to compare and gives true, even at
    // offset 100. In the "d!" row the length is 1, so the '!' is not looked at.
    const Case cases[] = {
        {false, 6, "World", 0, 5, true}, {false, 6, "world", 0, 5, false},
        {true, 6, "world", 0, 5, true}, {false, 6, "World", 0, 6, false},
        {false, -1, "World", 0, 1, false}, {false, 0, "xx", -1, 1, false},
        {false, 0, "xx", 0, -5, true}, {false, 100, "x", 0, 0, true},
        {false, 10, "d!", 0, 1, true}, {false, 11, "d", 0, 1, false},
    };
    for (const Case& c : cases)
        for (ooString* other : BothForms(c.fOther))
            EXPECT_EQ(S::regionMatchesCase(s, c.fIgnore, c.fTo, other, c.fOo, c.fLen) != 0, c.fResult)
                << c.fTo << " " << c.fOther << " " << c.fOo << " " << c.fLen;
    EXPECT_TRUE(S::regionMatches(s, 0, Chars("Hell"), 0, 4));
    EXPECT_EQ(ThrownBy([&] { S::regionMatches(s, 0, nullptr, 0, 1); }), "java/lang/NullPointerException");

    EXPECT_TRUE(S::startsWith(s, UTF8("World"), 6));
    EXPECT_FALSE(S::startsWith(s, UTF8("World"), 5));
    // An empty prefix matches at 11, the end of the text, but not at 12, which lies beyond it.
    EXPECT_TRUE(S::startsWith(s, UTF8(""), 11));
    EXPECT_FALSE(S::startsWith(s, UTF8("d"), 11));
    EXPECT_FALSE(S::startsWith(s, UTF8(""), 12));
}

TEST_F(StringNatives, CharacterSearches) {
    ooString* s = Chars(Units{'A', 'B', 0xFFFF, 'A', 0xFF0C});
    EXPECT_EQ(S::indexOfChar(s, 'A', 0), 0);
    EXPECT_EQ(S::indexOfChar(s, 'A', 1), 3);
    // A negative start counts as 0.
    EXPECT_EQ(S::indexOfChar(s, 'A', -5), 0);
    // The low 16 bits are 0x41, which is 'A', so cutting the argument down to a char first would
    // wrongly find index 0.
    EXPECT_EQ(S::indexOfChar(s, 0x10041, 0), -1) << "not a char value";
    // U+FFFF may arrive as -1 and must still match, while 0xFF0C on the next line arrives
    // zero-extended and matches as well.
    EXPECT_EQ(S::indexOfChar(s, -1, 0), 2) << "a sign-extended U+FFFF";
    EXPECT_EQ(S::indexOfChar(s, 0xFF0C, 0), 4);
    EXPECT_EQ(S::indexOfChar(s, 'C', 0), -1);
    EXPECT_EQ(S::lastIndexOfCharFrom(s, 'A', 100), 3) << "from the last index";
    EXPECT_EQ(S::lastIndexOfCharFrom(s, 'A', 2), 0);
    EXPECT_EQ(S::lastIndexOfCharFrom(s, 'A', -1), -1);
    EXPECT_EQ(S::lastIndexOfChar(s, 0xFF0C), 4);
    EXPECT_EQ(S::lastIndexOfChar(UTF8("abcab"), 'b'), 4);
    EXPECT_EQ(S::indexOfChar(UTF8("x\xC3\xA9y"), 0xE9, 0), 1) << "over the UTF-8 form";
}

TEST_F(StringNatives, StringSearches) {
    // Both searches use the same fFrom: fIndex is the first match at or after it, fLast the last
    // match at or before it.
    struct Case { const char* fText; const char* fWanted; int32_t fFrom, fIndex, fLast; };
    // "bc" starts at 1 and 4 in "abcabc". From 2 the forward search finds 4 and the backward
    // search 1; from 5 nothing lies ahead, but 4 lies behind. The "aaa" rows show that overlapping
    // matches count. With an empty wanted string and a start of 9, the forward search returns 9
    // and the backward search the length, 6.
    const Case cases[] = {
        {"abcabc", "bc", 0, 1, -1}, {"abcabc", "bc", 1, 1, 1}, {"abcabc", "bc", 2, 4, 1}, {"abcabc", "bc", 5, -1, 4},
        {"abcabc", "bc", -3, 1, -1}, {"abcabc", "x", 0, -1, -1}, {"abcabc", "", 2, 2, 2},
        {"abcabc", "", 9, 9, 6}, {"abc", "abcd", 0, -1, -1}, {"aaa", "aa", 0, 0, 0},
        {"aaa", "aa", 1, 1, 1},
    };
    for (const Case& c : cases)
        for (ooString* text : BothForms(c.fText))
            for (ooString* wanted : BothForms(c.fWanted)) {
                EXPECT_EQ(S::indexOfString(text, wanted, c.fFrom), c.fIndex) << c.fText << " " << c.fWanted << " " << c.fFrom;
                EXPECT_EQ(S::lastIndexOfStringFrom(text, wanted, c.fFrom), c.fLast) << c.fText << " " << c.fWanted << " " << c.fFrom;
            }
    EXPECT_EQ(S::lastIndexOfString(UTF8("abcabc"), UTF8("abc")), 3);
    EXPECT_EQ(S::lastIndexOfString(UTF8("abcabc"), UTF8("")), 6);
    EXPECT_EQ(ThrownBy([&] { S::indexOfString(UTF8("a"), nullptr, 0); }), "java/lang/NullPointerException");

    ooArray* source = CharArray({'x', 'a', 'b', 'a', 'b', 'y'});
    ooArray* target = CharArray({'-', 'a', 'b'});
    // Offset 1 and count 4 select "abab" from the source, and offset 1 and count 2 select "ab"
    // from the target. Results count from the start of the slice, so the matches are 0 and 2, not
    // 1 and 3.
    EXPECT_EQ(S::indexOfArrays(source, 1, 4, target, 1, 2, 0), 0);
    EXPECT_EQ(S::indexOfArrays(source, 1, 4, target, 1, 2, 1), 2);
    EXPECT_EQ(S::indexOfArrays(source, 1, 4, target, 1, 2, 4), -1);
    EXPECT_EQ(S::indexOfArrays(source, 1, 4, target, 1, 0, 7), 4) << "empty target beyond the end";
    // The start is beyond the slice, so the search begins at the last place where the target fits,
    // 4 - 2 = 2.
    EXPECT_EQ(S::lastIndexOfArrays(source, 1, 4, target, 1, 2, 10), 2);
    EXPECT_EQ(S::lastIndexOfArrays(source, 1, 4, target, 1, 2, 1), 0);
    EXPECT_EQ(S::lastIndexOfArrays(source, 1, 4, target, 1, 2, -1), -1);
    EXPECT_EQ(ThrownBy([&] { S::indexOfArrays(nullptr, 0, 0, target, 0, 0, 0); }), "java/lang/NullPointerException");
}

TEST_F(StringNatives, SubstringSharesAndEmptyIsInterned) {
    ooString* s = Chars("hello");
    ooString* middle = S::substring(s, 1, 3);
    // A substring points into the same array at its own offset and copies nothing. This relies on
    // no one writing to an array that a string already uses.
    EXPECT_EQ(middle->fUnicodeChars, s->fUnicodeChars);
    EXPECT_EQ(middle->fUnicodeOffset, 1);
    EXPECT_EQ(Ascii(middle), "el");
    ooString* empty = S::substring(s, 2, 2);
    // Empty results are one interned object whatever string they come from, so these checks
    // compare pointers, not text.
    EXPECT_EQ(empty, S::substring(UTF8("other"), 0, 0));
    EXPECT_EQ(empty, Intern(""));
    EXPECT_EQ(Ascii(S::substring(UTF8("h\xC3\xA9llo"), 1, 4)), "\xE9ll");
    struct Case { int32_t fBegin, fEnd; };
    // The text has five characters. 6 to 6 is an empty range, but it starts past the end and must
    // throw instead of giving the interned empty string.
    for (Case c : {Case{-1, 2}, Case{3, 2}, Case{0, 6}, Case{6, 6}})
        EXPECT_EQ(ThrownBy([&] { S::substring(s, c.fBegin, c.fEnd); }), "java/lang/StringIndexOutOfBoundsException")
            << c.fBegin << ".." << c.fEnd;
}

TEST_F(StringNatives, ConcatReplaceTrim) {
    for (ooString* a : BothForms("foo"))
        for (ooString* b : BothForms("bar")) EXPECT_EQ(Ascii(S::concat(a, b)), "foobar");
    ooString* a = UTF8("foo");
    // With nothing to append, the receiver itself is returned. replace and trim below do the same
    // when they change nothing, so callers cannot count on getting a new object.
    EXPECT_EQ(S::concat(a, Chars("")), a);
    EXPECT_EQ(ThrownBy([&] { S::concat(a, nullptr); }), "java/lang/NullPointerException");

    ooString* s = UTF8("banana");
    EXPECT_EQ(Ascii(S::replace(s, 'a', 'o')), "bonono");
    EXPECT_EQ(S::replace(s, 'x', 'y'), s);
    EXPECT_EQ(Ascii(s), "banana");

    // Trimming removes units up to and including the space from both ends, which takes in the tab,
    // U+0001 and the newline. The space between 'x' and 'y' stays, and the result shares the
    // original array.
    ooString* padded = Chars(Units{' ', '\t', 'x', ' ', 'y', 0x0001, '\n'});
    ooString* trimmed = S::trim(padded);
    EXPECT_EQ(Ascii(trimmed), "x y");
    EXPECT_EQ(trimmed->fUnicodeChars, padded->fUnicodeChars);
    ooString* clean = UTF8("clean");
    EXPECT_EQ(S::trim(clean), clean);
    EXPECT_EQ(S::trim(UTF8("   "))->fCharLength, 0);
}

TEST_F(StringNatives, CaseConversionWithTheTurkishRule) {
    // Under the language "tr", also with a country as in "tr_TR", 'i' goes up to U+0130 and 'I'
    // goes down to U+0131. Other languages and a null language use the ordinary mapping, where 'i'
    // pairs with 'I'.
    ooString* tr = UTF8("tr");
    ooString* turkishUpper = S::toUpperCaseNative(UTF8("kiwi"), tr);
    EXPECT_EQ(AllChars(turkishUpper), (Units{'K', 0x0130, 'W', 0x0130}));
    EXPECT_EQ(Ascii(S::toUpperCaseNative(UTF8("kiwi"), UTF8("en"))), "KIWI");
    EXPECT_EQ(Ascii(S::toUpperCaseNative(UTF8("kiwi"), nullptr)), "KIWI");
    ooString* turkishLower = S::toLowerCaseNative(Chars("IxI"), UTF8("tr_TR"));
    EXPECT_EQ(AllChars(turkishLower), (Units{0x0131, 'x', 0x0131}));
    EXPECT_EQ(Ascii(S::toLowerCaseNative(Chars("MiXeD"), nullptr)), "mixed");
    ooString* upper = UTF8("ALREADY");
    EXPECT_EQ(S::toUpperCaseNative(upper, nullptr), upper) << "unchanged text is the same string";
    // The length does not change: U+00FF becomes U+0178, outside Latin-1, and U+00DF stays as it
    // is because the mapping works one unit at a time.
    EXPECT_EQ(AllChars(S::toUpperCaseNative(Chars(Units{'a', 0x00FF, 0x00DF}), nullptr)),
              (Units{'A', 0x0178, 0x00DF}));
}

TEST_F(StringNatives, InternAndEnsureUnicode) {
    ooString* a = Chars("interned text");
    ooString* unique = S::intern(a);
    // Equal text in the other form must find the entry that the char[] string made, and the name
    // space's own Intern must use the same table.
    EXPECT_EQ(S::intern(UTF8("interned text")), unique);
    EXPECT_EQ(Intern("interned text"), unique);
    ooString* utf = UTF8("abc");
    S::ensureUnicode(utf);
    ASSERT_TRUE(utf->IsUnicodeString());
    EXPECT_EQ(Units(utf->Chars(), utf->Chars() + 3), (Units{'a', 'b', 'c'}));
}

class StringBufferNatives : public StringNatives {
protected:
    // No constructor has run on the result, so a test has to call one of the init natives before
    // it uses the buffer.
    ooObject* NewBuffer() {
        ooClass* cls = Load("java/lang/StringBuffer");
        return cls ? ooObject_New(cls, 0) : nullptr;
    }
    // Reads the field afresh on each call. An append may replace the array, so a pointer kept from
    // before it can be out of date.
    ooArray* Value(ooObject* buffer) {
        return *static_cast<ooArray**>(WellKnownField(ooWK_java_lang_StringBuffer_value, buffer));
    }
    int32_t Count(ooObject* buffer) {
        return *static_cast<int32_t*>(WellKnownField(ooWK_java_lang_StringBuffer_count, buffer));
    }
};

TEST_F(StringBufferNatives, ConstructorsSizeTheBuffer) {
    ooObject* plain = NewBuffer();
    ASSERT_NE(plain, nullptr);
    java_lang_StringBuffer::initDefault(plain);
    EXPECT_EQ(Value(plain)->fLength, 16);
    EXPECT_EQ(Count(plain), 0);
    ooObject* sized = NewBuffer();
    java_lang_StringBuffer::initCapacity(sized, 3);
    EXPECT_EQ(Value(sized)->fLength, 3);
    EXPECT_EQ(ThrownBy([&] { java_lang_StringBuffer::initCapacity(NewBuffer(), -1); }),
              "java/lang/NegativeArraySizeException");
    ooObject* filled = NewBuffer();
    java_lang_StringBuffer::initString(filled, UTF8("seed"));
    // The capacity is the text length plus the default 16: 4 + 16 = 20.
    EXPECT_EQ(Value(filled)->fLength, 20);
    EXPECT_EQ(Count(filled), 4);
    EXPECT_EQ(Ascii(java_lang_StringBuffer::toString(filled)), "seed");
    EXPECT_EQ(ThrownBy([&] { java_lang_StringBuffer::initString(NewBuffer(), nullptr); }),
              "java/lang/NullPointerException");
}

TEST_F(StringBufferNatives, AppendGrowsAndCopiesASharedBufferFirst) {
    ooObject* buffer = NewBuffer();
    ASSERT_NE(buffer, nullptr);
    java_lang_StringBuffer::initCapacity(buffer, 2);
    EXPECT_EQ(Ascii(java_lang_StringBuffer::toString(buffer)), "");
    EXPECT_EQ(java_lang_StringBuffer::toString(buffer), Intern(""));
    EXPECT_EQ(java_lang_StringBuffer::appendString(buffer, UTF8("abc")), buffer);
    EXPECT_EQ(Value(buffer)->fLength, 6) << "max(2 * 2 + 2, 3)";
    // A null string is appended as the text "null". That makes 3 + 4 = 7 characters, one more than
    // the capacity of 6, so the buffer grows.
    java_lang_StringBuffer::appendString(buffer, nullptr);
    EXPECT_EQ(Value(buffer)->fLength, 14) << "max(2 * 6 + 2, 7)";
    ooString* first = java_lang_StringBuffer::toString(buffer);
    EXPECT_EQ(Ascii(first), "abcnull");
    EXPECT_EQ(first->fUnicodeChars, Value(buffer)) << "toString shares the buffer";
    EXPECT_EQ(java_lang_StringBuffer::toString(buffer), first) << "cached";

    // Eight characters fit in 14, so growth is not the reason for a new array: the string in first
    // still uses the old one, and writing in place would touch storage that it shares.
    java_lang_StringBuffer::appendChar(buffer, 'x');
    EXPECT_EQ(Ascii(first), "abcnull") << "the earlier string is unchanged";
    EXPECT_NE(first->fUnicodeChars, Value(buffer));
    EXPECT_EQ(Value(buffer)->fLength, 14) << "copied at its capacity";
    ooString* second = java_lang_StringBuffer::toString(buffer);
    EXPECT_EQ(Ascii(second), "abcnullx");
    // The same sequence again, because calling toString for second shared the new array; the
    // protection has to work each time, not just for the first string.
    java_lang_StringBuffer::appendString(buffer, Chars(Units{0x00E9}));
    EXPECT_EQ(Ascii(second), "abcnullx");
    EXPECT_EQ(AllChars(java_lang_StringBuffer::toString(buffer)).back(), 0x00E9);
}

}  // namespace
