// The intern table: one string per text, buckets by the first 40 bytes, and the rules of
// weak (String.intern) and strong (VM) interning, including what the collector does.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "Memory/Objects/ooJString.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace {

// Asks the fixture's name space for strings by text and checks which string comes back, where it
// sits in its bucket and which flags it carries. Strings from Fresh play the receiver of
// String.intern, while Intern is given raw bytes. A string's state is read from two flags, fConst
// for being in the table and fCollectable for being weak, and chains are followed through fLink.
// The parameterised tests replay orders of weak and strong requests for one text. The collection
// tests play the collector, with a set of marked objects and a visitor that records slots.
class InternTableTest : public ClassLoadingTest {
protected:
    // A new, not interned string of the text (as String.intern's receiver would be).
    ooString* Fresh(const std::string& text) {
        return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text.data()),
                                     static_cast<int32_t>(text.size()), false);
    }
    // The bucket is worked out from the string's bytes and byte length, not from the table, so it
    // can also be asked for a string that is not entered.
    uint32_t Bucket(ooString* s) { return fNameSpace->InternBucket(Text(s), s->UTFLength()); }
    bool Weak(ooString* s) { return s->HasFlag(ooString::fCollectable); }
    bool Interned(ooString* s) { return s->HasFlag(ooString::fConst); }
    // The chain of a bucket, oldest first.
    std::vector<ooString*> Chain(uint32_t bucket) {
        std::vector<ooString*> chain;
        // The walk ends only at a null fLink, so the last string of a chain must have its link
        // cleared.
        for (ooString* s = fNameSpace->fConstStrHT[bucket]; s; s = s->fLink) chain.push_back(s);
        return chain;
    }
};

TEST_F(InternTableTest, EachTextHasExactlyOneString) {
    // The texts cover the edge cases of the key: no bytes at all, a character of two bytes (5
    // bytes for 4 characters) and 300 bytes, far more than the 40 that are hashed.
    const std::string texts[] = {"", "a", "java/lang/Thread", "(Ljava/lang/String;I)V",
                                 "caf\xC3\xA9", std::string(300, 'x')};
    std::vector<ooString*> first;
    // Creating the name space has already interned names, so growth is measured from here. The +6
    // below holds only while none of the six texts is one of those names.
    uint32_t count = fNameSpace->fConstStrCount;
    for (const std::string& text : texts) {
        ooString* s = fNameSpace->Intern(text.c_str(), static_cast<int32_t>(text.size()));
        EXPECT_TRUE(Interned(s)) << text;
        EXPECT_FALSE(Weak(s));
        EXPECT_EQ(std::string(Text(s), s->UTFLength()), text);
        first.push_back(s);
    }
    EXPECT_EQ(fNameSpace->fConstStrCount, count + 6);
    for (size_t i = 0; i < first.size(); ++i) {
        // A length of -1 means the text runs up to its NUL, and it must lead to the same entry as
        // the explicit length.
        EXPECT_EQ(fNameSpace->Intern(texts[i].c_str(), -1), first[i]) << "by NUL end";
        EXPECT_EQ(fNameSpace->FindInterned(texts[i].c_str(), static_cast<int32_t>(texts[i].size())), first[i]);
        // Fresh makes a second string object with equal text. The entry comes back instead of that
        // object, which shows that the text is compared and not the address.
        EXPECT_EQ(fNameSpace->InternString(Fresh(texts[i]), false), first[i]);
    }
    EXPECT_EQ(fNameSpace->fConstStrCount, count + 6) << "no second copy of any text";
    // This free function takes no name space, yet it reaches the same entry, so VM code that calls
    // it shares this table.
    EXPECT_EQ(ooJString_UniqueUTFString("java/lang/Thread"), first[2]);
    // A length shorter than the bytes names a different, shorter text.
    EXPECT_EQ(fNameSpace->Intern("java/lang/Thread!!", 16), first[2]);
}

TEST_F(InternTableTest, TextsSharingTheirFirst40BytesShareABucketAndStayApart) {
    // 49 equal bytes and one letter make 50, so a and b first differ at byte 50, past the 40
    // hashed ones. The text of 41 bytes agrees with them in the first 40 too, so all three meet in
    // one bucket and only the full comparison tells them apart.
    std::string prefix(49, 'p');
    ooString* a = fNameSpace->Intern((prefix + "a").c_str(), -1);
    ooString* b = fNameSpace->Intern((prefix + "b").c_str(), -1);
    ooString* shorter = fNameSpace->Intern(prefix.substr(0, 41).c_str(), -1);
    EXPECT_NE(a, b);
    EXPECT_NE(a, shorter);
    EXPECT_EQ(Bucket(a), Bucket(b));
    EXPECT_EQ(Bucket(a), Bucket(shorter));
    EXPECT_NE(Bucket(a), fNameSpace->InternBucket(prefix.c_str(), 39)) << "only 40 bytes are hashed";
    // New strings go to the end of the chain.
    std::vector<ooString*> chain = Chain(Bucket(a));
    // Other strings may already be in this bucket, so the three are looked for at the end. The
    // size is asserted first because size() - 3 would wrap around on a shorter chain.
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[chain.size() - 3], a);
    EXPECT_EQ(chain[chain.size() - 2], b);
    EXPECT_EQ(chain.back(), shorter);
    EXPECT_EQ(shorter->fLink, nullptr);
    EXPECT_EQ(fNameSpace->FindInterned((prefix + "b").c_str(), -1), b);
    // This text has the bucket and length of a and b, so the search compares it with both and
    // still has to come out empty.
    EXPECT_EQ(fNameSpace->FindInterned((prefix + "c").c_str(), -1), nullptr);
}

TEST_F(InternTableTest, LookupsNeverCreate) {
    uint32_t count = fNameSpace->fConstStrCount;
    EXPECT_EQ(fNameSpace->FindInterned("never/interned", -1), nullptr);
    // Asked twice on purpose: had the first look-up entered the text, the second would find it.
    EXPECT_EQ(fNameSpace->FindInterned("never/interned", -1), nullptr);
    EXPECT_EQ(fNameSpace->fConstStrCount, count);
    EXPECT_EQ(fNameSpace->FindInterned("", 0), nullptr) << "the empty text was never interned";
    ooString* empty = fNameSpace->Intern("", 0);
    EXPECT_EQ(fNameSpace->Intern("", -1), empty);
    EXPECT_EQ(fNameSpace->FindInterned("", 0), empty);
}

// Each row: how the text is asked for, in order, and whether the entry ends weak. The
// first request inserts; later ones find the entry.
struct WeakCase {
    const char* fName;
    std::vector<int> fRequests;  // 0: Intern (VM, bytes); 1: InternString weak; 2: InternString strong
    bool fWeakAtEnd;
};

class WeakStrongTest : public InternTableTest, public ::testing::WithParamInterface<WeakCase> {};

TEST_P(WeakStrongTest, AnEntryStaysWeakOnlyWhileEveryRequestWasWeak) {
    const WeakCase& c = GetParam();
    // The row's name is part of the text, so rows never meet on one entry and the first request of
    // each row really inserts.
    std::string text = std::string("weak/") + c.fName;
    ooString* entry = nullptr;
    for (size_t i = 0; i < c.fRequests.size(); ++i) {
        // Kind 0 passes bytes and has no receiver. The other kinds make a new string for every
        // request, so a repeated request can be told from the entry by its address.
        ooString* receiver = c.fRequests[i] == 0 ? nullptr : Fresh(text);
        ooString* got = c.fRequests[i] == 0 ? fNameSpace->Intern(text.c_str(), -1)
                                            : fNameSpace->InternString(receiver, c.fRequests[i] == 1);
        if (i == 0) {
            entry = got;
            // String.intern of a new text enters the receiver itself.
            if (receiver) {
                EXPECT_EQ(got, receiver);
            }
            // The first request decides how the entry starts: weak for kind 1, strong for kinds 0
            // and 2.
            EXPECT_EQ(Weak(got), c.fRequests[0] == 1);
        } else {
            EXPECT_EQ(got, entry) << "request " << i;
            if (receiver) {
                EXPECT_FALSE(Interned(receiver)) << "a later receiver is not entered";
            }
        }
        EXPECT_TRUE(Interned(got));
    }
    // Strong wins for good. With {1, 2, 1} the entry starts weak, the second request makes it
    // strong, and the third finds it without making it weak again.
    EXPECT_EQ(Weak(entry), c.fWeakAtEnd);
}

// The row names become the endings of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, WeakStrongTest,
    ::testing::Values(WeakCase{"weakOnly", {1}, true}, WeakCase{"weakTwice", {1, 1}, true},
                      WeakCase{"weakThenVM", {1, 0}, false}, WeakCase{"weakThenStrong", {1, 2}, false},
                      WeakCase{"strongThenWeak", {2, 1}, false}, WeakCase{"vmThenWeak", {0, 1}, false},
                      WeakCase{"weakStrongWeak", {1, 2, 1}, false}, WeakCase{"strongOnly", {2}, false}),
    [](const ::testing::TestParamInfo<WeakCase>& info) { return std::string(info.param.fName); });

TEST_F(InternTableTest, AStringWithOnlyCharactersGetsItsUTF8FormWhenInterned) {
    UseCharArrays();
    ooString* s = ooString::NewFromCString("made/from/chars", -1);
    ASSERT_EQ(s->fUTFText, nullptr);
    // Buckets are chosen from UTF-8 bytes, so the string needs that form before it can be entered.
    // The receiver itself gets the text and becomes the entry; no copy is made.
    ooString* interned = fNameSpace->InternString(s, true);
    EXPECT_EQ(interned, s);
    EXPECT_STREQ(Text(s), "made/from/chars");
    EXPECT_EQ(fNameSpace->FindInterned("made/from/chars", -1), s);
}

TEST_F(InternTableTest, ConcatInternsTheJoinedText) {
    ooString* name = fNameSpace->Intern("java/lang/String", -1);
    ooString* joined = fNameSpace->InternConcat(name, "[]");
    EXPECT_STREQ(Text(joined), "java/lang/String[]");
    EXPECT_EQ(fNameSpace->FindInterned("java/lang/String[]", -1), joined);
    EXPECT_EQ(fNameSpace->InternConcat(name, "[]"), joined);
}

// The collector's side: roots are the strong entries; after marking, unmarked weak entries
// leave the table and marked ones keep their characters.
class InternCollectionTest : public InternTableTest {
protected:
    // A static function, because the name space takes a plain function pointer and a context, here
    // the test object. It keeps the address of the slot rather than the object in it, so a test
    // can check exactly which field was handed over.
    static void Visit(ooObject** slot, void* context) {
        static_cast<InternCollectionTest*>(context)->fVisited.push_back(slot);
    }
    // An object missing from fMarked counts as unreachable, so a test marks just what should
    // survive.
    static bool Marked(ooObject* object, void* context) {
        return static_cast<InternCollectionTest*>(context)->fMarked.count(object) != 0;
    }
    std::vector<ooObject**> fVisited;
    std::set<ooObject*> fMarked;
};

TEST_F(InternCollectionTest, RootScanVisitsTheSlotsOfStrongEntriesOnly) {
    ooString* strong = fNameSpace->Intern("root/strong", -1);
    ooString* weak = fNameSpace->InternString(Fresh("root/weak"), true);
    // This entry starts weak, and the VM request for the same text below makes it strong, so the
    // scan has to go by its state at the time of the scan.
    ooString* madeStrong = fNameSpace->InternString(Fresh("root/later"), true);
    fNameSpace->Intern("root/later", -1);
    fNameSpace->ScanInternedStringRoots(Visit, this);
    std::set<ooObject*> visited;
    for (ooObject** slot : fVisited) visited.insert(*slot);
    // The count of added strings equals the number of entries here because nothing has been
    // purged. Comparing sizes also catches a slot that is visited twice, which the set would hide.
    EXPECT_EQ(fVisited.size(), fNameSpace->fConstStrCount - 1) << "every entry but the weak one";
    EXPECT_TRUE(visited.count(strong));
    EXPECT_TRUE(visited.count(madeStrong));
    EXPECT_FALSE(visited.count(weak)) << "String.intern results are not kept alive by the table";
    EXPECT_TRUE(visited.count(fNameSpace->fName_Object));
}

TEST_F(InternCollectionTest, PurgeDropsUnmarkedWeakEntriesAndKeepsTheChainWhole) {
    // Five texts in one bucket: weak unmarked, strong unmarked, weak marked (with its own
    // characters), weak unmarked, strong.
    UseCharArrays();
    // The 45 shared bytes cover the 40 that are hashed, so the digit at the end does not change
    // the bucket.
    std::string prefix(45, 'w');
    ooString* dropFirst = fNameSpace->InternString(Fresh(prefix + "1"), true);
    ooString* strong = fNameSpace->Intern((prefix + "2").c_str(), -1);
    // Made from a C string while character arrays are in use, so it owns a character array, which
    // the purge must report to the visitor.
    ooString* kept = fNameSpace->InternString(ooString::NewFromCString((prefix + "3").c_str(), -1), true);
    ooString* dropLast = fNameSpace->InternString(Fresh(prefix + "4"), true);
    ooString* tail = fNameSpace->Intern((prefix + "5").c_str(), -1);
    ASSERT_NE(kept->fUnicodeChars, nullptr);
    uint32_t bucket = Bucket(strong);
    uint32_t count = fNameSpace->fConstStrCount;
    // The two strong entries are left unmarked on purpose: they must stay without the mark
    // callback vouching for them.
    fMarked = {kept};

    fNameSpace->PurgeWeakInternedStrings(Marked, Visit, this);

    std::vector<ooString*> chain = Chain(bucket);
    std::vector<ooString*> expected = {strong, kept, tail};
    std::vector<ooString*> ours;
    // The bucket may hold strings that are not part of this test, so only those with the prefix
    // are compared.
    for (ooString* s : chain)
        if (std::string(Text(s)).compare(0, prefix.size(), prefix) == 0) ours.push_back(s);
    EXPECT_EQ(ours, expected);
    // A dropped string turns back into an ordinary one. A flag left set would claim that it is
    // still in the table, and a link left behind would point into a chain it no longer belongs to.
    for (ooString* dropped : {dropFirst, dropLast}) {
        EXPECT_FALSE(Interned(dropped));
        EXPECT_FALSE(Weak(dropped));
        EXPECT_EQ(dropped->fLink, nullptr);
    }
    EXPECT_EQ(fNameSpace->FindInterned((prefix + "1").c_str(), -1), nullptr);
    // The tail is reachable only if kept was linked past the dropped fourth string.
    EXPECT_EQ(fNameSpace->FindInterned((prefix + "5").c_str(), -1), tail);
    EXPECT_TRUE(Interned(kept) && Weak(kept)) << "a marked weak entry stays weak";
    // Just one slot is reported. The strong strings are handed over by the root scan, not by the
    // purge.
    ASSERT_EQ(fVisited.size(), 1u);
    EXPECT_EQ(fVisited[0], reinterpret_cast<ooObject**>(&kept->fUnicodeChars));
    EXPECT_EQ(fNameSpace->fConstStrCount, count) << "the count of added strings never drops";
    // A dropped text can be interned again, by a new string.
    ooString* again = fNameSpace->Intern((prefix + "1").c_str(), -1);
    EXPECT_NE(again, dropFirst);
    EXPECT_TRUE(Interned(again));
}

}  // namespace
