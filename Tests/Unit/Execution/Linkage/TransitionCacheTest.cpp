/*
 * Checks the cache that hands out one transition vector for each distinct target, found by class
 * name, loader, member, signature, kind, sub-kind and static flag. Each test gets a fresh fixture
 * with its own cache, builds class and method records in it, asks for vectors through Find and
 * compares the returned pointers: the same pointer means a hit, a new one a miss. fCount confirms
 * the misses, and Enumerate walks what the chains hold. The records are zero-filled stand-alone
 * objects, so no class is loaded.
 */
#include "Execution/Linkage/ooTransitionCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooString.h"

namespace {

// Class and method records as the cache reads them: a name string with its UTF-8 text,
// a loader word; nothing else of them is touched.
class TransitionCache : public ::testing::Test {
protected:
    void SetUp() override { ooTransitionCache::Init(&fCache); }
    void TearDown() override { ooTransitionCache::Release(&fCache); }

    // The string points at the copy in fTexts, not at the argument, which is often a temporary.
    // The memset has to come first, since it would wipe the text pointer and the length.
    ooString* Name(const std::string& text) {
        fTexts.push_back(text);
        fStrings.emplace_back();
        ooString* string = &fStrings.back();
        std::memset(static_cast<void*>(string), 0, sizeof *string);
        string->fUTFText = reinterpret_cast<uint8_t*>(const_cast<char*>(fTexts.back().c_str()));
        string->SetUTFLength(static_cast<uint32_t>(text.size()));
        return string;
    }
    // Every call makes a new record, even for a name used before, so tests can have two records of
    // one class. Without a loader the field stays null, which the loader test uses for the
    // system's class.
    ooClass* Class(const std::string& name, ooObject* loader = nullptr) {
        fClasses.emplace_back();
        ooClass* cls = &fClasses.back();
        std::memset(static_cast<void*>(cls), 0, sizeof *cls);
        cls->fName = Name(name);
        cls->fClassLoader = loader;
        return cls;
    }
    ooMethod* Method(ooClass* cls, const std::string& name, const std::string& signature) {
        fMethods.emplace_back();
        ooMethod* method = &fMethods.back();
        std::memset(static_cast<void*>(method), 0, sizeof *method);
        method->fClass = cls;
        method->fName = Name(name);
        method->fSignature = Name(signature);
        return method;
    }
    // The defaults are part of the request. A vector made with another kind, sub-kind or static
    // flag is found again only when the same values are passed.
    ooTransitionVector* Find(ooClass* cls, const char* member, const char* signature, uint8_t kind = ooTV_SPECIAL_METHOD,
                             uint8_t subKind = 1, bool isStatic = false) {
        return ooTransitionCache::FindOrAddMember(&fCache, cls, member, signature, kind, subKind, isStatic);
    }
    // Every vector the enumeration yields, in order.
    std::deque<ooTransitionVector*> Enumerate() {
        std::deque<ooTransitionVector*> all;
        // First starts the walk over, and Next is handed no position by the caller, so finish one
        // walk of a cache before starting another.
        for (ooTransitionVector* v = ooTransitionCache::First(&fCache); v != nullptr; v = ooTransitionCache::Next(&fCache))
            all.push_back(v);
        return all;
    }

    ooTransitionCache fCache;
    // Deques, because adding at the end never moves the elements already there. Records point at
    // strings and strings at texts, and a vector would lose short texts stored inside a
    // std::string that moved.
    std::deque<std::string> fTexts;
    std::deque<ooString> fStrings;
    std::deque<ooClass> fClasses;
    std::deque<ooMethod> fMethods;
};

// The jump's displacement begins at byte 6 of the stub, after the five-byte load and the jump
// opcode. It is copied with memcpy because it need not be aligned.
uint32_t Displacement(const ooTransitionVector* vector) {
    uint32_t value;
    std::memcpy(&value, vector->fStub + 6, 4);
    return value;
}

TEST_F(TransitionCache, InitMakesAnEmptyTableOf1024Chains) {
    EXPECT_EQ(fCache.fBucketCount, 1024u);
    EXPECT_EQ(fCache.fCount, 0u);
    EXPECT_EQ(ooTransitionCache::First(&fCache), nullptr);
    EXPECT_EQ(ooTransitionCache::Next(&fCache), nullptr);
}

TEST_F(TransitionCache, ANewVectorNamesItsTargetAndLeadsToTheResolver) {
    // A made-up address that serves only as a value to compare and is not a real object.
    ooObject* loader = reinterpret_cast<ooObject*>(0x5000);
    ooClass* cls = Class("app/Main", loader);
    ooTransitionVector* vector = Find(cls, "run", "(I)V", ooTV_STATIC_METHOD, 3, true);
    EXPECT_EQ(vector->fClass, cls);
    // Until a vector is resolved, fMethod holds the member's name as text; afterwards it holds a
    // method record.
    EXPECT_STREQ(static_cast<const char*>(vector->fMethod), "run");
    EXPECT_STREQ(vector->fSignature, "(I)V");
    EXPECT_EQ(vector->Kind(), ooTV_STATIC_METHOD);
    EXPECT_TRUE(vector->IsClassBound());
    EXPECT_TRUE(vector->IsStatic());
    EXPECT_FALSE(vector->IsResolved());
    EXPECT_EQ(vector->fSubKind, 3);
    EXPECT_EQ(vector->fLoader, loader);
    EXPECT_EQ(vector->fStub[0], 0xB9);
    // A near jump counts from the instruction after it. The load and the jump take five bytes
    // each, so that is the vector's address plus 10.
    EXPECT_EQ(Displacement(vector),
              reinterpret_cast<uint32_t>(&TVResolveAndJump) - reinterpret_cast<uint32_t>(vector) - 10);
}

// The first request makes a vector; a request that differs in any one part makes another,
// and every request asked again finds the vector it made.
TEST_F(TransitionCache, HitsAndMissesByEveryPartOfTheRequest) {
    ooClass* a = Class("pkg/A");
    ooClass* b = Class("pkg/B");
    // The method rows vary the base request in one part each, while the field and class rows cover
    // the other shapes. A class request has neither member nor signature, and passes null for
    // both.
    struct Row {
        const char* fWhat;
        ooClass* fClass;
        const char* fMember;
        const char* fSignature;
        uint8_t fKind;
        uint8_t fSubKind;
        bool fStatic;
    } rows[] = {
        {"base", a, "run", "()V", ooTV_SPECIAL_METHOD, 1, false},
        {"other class", b, "run", "()V", ooTV_SPECIAL_METHOD, 1, false},
        {"other member", a, "walk", "()V", ooTV_SPECIAL_METHOD, 1, false},
        {"other signature", a, "run", "(I)V", ooTV_SPECIAL_METHOD, 1, false},
        {"other kind", a, "run", "()V", ooTV_VIRTUAL_METHOD, 1, false},
        {"other sub-kind", a, "run", "()V", ooTV_SPECIAL_METHOD, 0, false},
        {"static flag", a, "run", "()V", ooTV_SPECIAL_METHOD, 1, true},
        {"a field", a, "run", "I", ooTV_FIELD, 0, false},
        {"the class", a, nullptr, nullptr, ooTV_CLASS, 0, false},
    };
    std::map<std::string, ooTransitionVector*> made;
    std::set<ooTransitionVector*> distinct;
    for (const Row& r : rows) {
        ooTransitionVector* v = Find(r.fClass, r.fMember, r.fSignature, r.fKind, r.fSubKind, r.fStatic);
        made[r.fWhat] = v;
        // The insertion fails if an earlier row already got this vector, which would mean that the
        // cache ignored the part that differs.
        EXPECT_TRUE(distinct.insert(v).second) << r.fWhat << " shares a vector";
    }
    EXPECT_EQ(fCache.fCount, 9u);
    for (const Row& r : rows) {
        // The same texts at other addresses: the cache compares names, not pointers.
        std::string member = r.fMember ? r.fMember : "", signature = r.fSignature ? r.fSignature : "";
        // Null must be passed on as null here, because an empty string would be a different
        // request from the one that made the class vector.
        ooTransitionVector* again = Find(r.fClass, r.fMember ? member.c_str() : nullptr,
                                         r.fSignature ? signature.c_str() : nullptr, r.fKind, r.fSubKind, r.fStatic);
        EXPECT_EQ(again, made[r.fWhat]) << r.fWhat;
    }
    EXPECT_EQ(fCache.fCount, 9u) << "hits add nothing";
    // Class makes a second record at another address, so this hit shows that classes are matched
    // by name and loader rather than by pointer.
    EXPECT_EQ(Find(Class("pkg/A"), "run", "()V"), made["base"]) << "another record of the same name and loader";
}

TEST_F(TransitionCache, TheSlotIsTheLinkThatHoldsTheVector) {
    ooClass* cls = Class("pkg/A");
    // The slot is the address of the pointer that leads to the vector. The Find below is a hit and
    // links nothing new, so asking again must give the same address.
    ooTransitionVector** slot =
        ooTransitionCache::FindOrAddMemberSlot(&fCache, cls, "run", "()V", ooTV_SPECIAL_METHOD, 1, false);
    ASSERT_NE(*slot, nullptr);
    EXPECT_EQ(*slot, Find(cls, "run", "()V"));
    EXPECT_EQ(ooTransitionCache::FindOrAddMemberSlot(&fCache, cls, "run", "()V", ooTV_SPECIAL_METHOD, 1, false), slot);
}

TEST_F(TransitionCache, AResolvedVectorIsFoundByTheNamesOfItsRecords) {
    ooClass* cls = Class("pkg/A");
    ooTransitionVector* vector = Find(cls, "run", "()V");
    // Resolution replaces the texts with the method record, as member lookup does.
    vector->fMethod = Method(cls, "run", "()V");
    vector->fOffset = 0;
    // The bit is added with an OR to keep the kind, which is still compared. It has to go together
    // with the change of fMethod, since it tells whether that field is a text or a record.
    vector->fKind |= ooTV_RESOLVED;
    EXPECT_EQ(Find(cls, "run", "()V"), vector);
    EXPECT_NE(Find(cls, "run", "(J)V"), vector);
    // The miss for (J)V is the second vector; the lookup of the resolved one added none.
    EXPECT_EQ(fCache.fCount, 2u);
}

TEST_F(TransitionCache, ClassesOfOneNameInTwoLoadersGetTheirOwnVectors) {
    // Three classes with one name, told apart only by their loader: null, 0x1000 and 0x2000.
    ooClass* system = Class("pkg/Same");
    ooClass* first = Class("pkg/Same", reinterpret_cast<ooObject*>(0x1000));
    ooClass* second = Class("pkg/Same", reinterpret_cast<ooObject*>(0x2000));
    ooTransitionVector* vs = Find(system, "run", "()V");
    ooTransitionVector* v1 = Find(first, "run", "()V");
    ooTransitionVector* v2 = Find(second, "run", "()V");
    EXPECT_NE(vs, v1);
    EXPECT_NE(v1, v2);
    EXPECT_NE(vs, v2);
    // Asked again in another order than they were made, so a lookup that merely returned the
    // newest match would fail.
    EXPECT_EQ(Find(first, "run", "()V"), v1);
    EXPECT_EQ(Find(second, "run", "()V"), v2);
    EXPECT_EQ(Find(system, "run", "()V"), vs);
}

// Only the first 40 bytes of each name are hashed: names that differ after them share a
// chain, and the full comparison still tells them apart.
TEST_F(TransitionCache, NamesThatDifferOnlyAfter40BytesShareAChainAndStayApart) {
    // Forty characters fill the hashed part exactly, so a letter appended to the stem is byte 41
    // and does not count.
    const std::string stem(40, 'x');
    ASSERT_EQ(ooTransitionCache::Hash((stem + "A").c_str(), "m", "()V", nullptr),
              ooTransitionCache::Hash((stem + "B").c_str(), "m", "()V", nullptr));
    ASSERT_EQ(ooTransitionCache::Hash("C", (stem + "1").c_str(), "()V", nullptr),
              ooTransitionCache::Hash("C", (stem + "2").c_str(), "()V", nullptr));
    // Dropping one character leaves 39, which makes the digit byte 40, the last one hashed.
    ASSERT_NE(ooTransitionCache::Hash("C", (stem.substr(1) + "1").c_str(), "()V", nullptr),
              ooTransitionCache::Hash("C", (stem.substr(1) + "2").c_str(), "()V", nullptr))
        << "the 40th byte is still hashed";

    // With "p/" in front, the letter is byte 43. The signatures below start with "(L" and differ
    // at byte 43 as well.
    ooClass* classA = Class("p/" + stem + "A");
    ooClass* classB = Class("p/" + stem + "B");
    ooClass* owner = Class("p/Owner");
    std::string member1 = stem + "1", member2 = stem + "2";
    std::string signature1 = "(L" + stem + "1;)V", signature2 = "(L" + stem + "2;)V";
    ooTransitionVector* byClassA = Find(classA, "m", "()V");
    ooTransitionVector* byClassB = Find(classB, "m", "()V");
    ooTransitionVector* byMember1 = Find(owner, member1.c_str(), "()V");
    ooTransitionVector* byMember2 = Find(owner, member2.c_str(), "()V");
    ooTransitionVector* bySignature1 = Find(owner, "m", signature1.c_str());
    ooTransitionVector* bySignature2 = Find(owner, "m", signature2.c_str());
    // Either vector may come first in the chain, so both directions of the link are accepted.
    EXPECT_EQ(byClassA->fCacheNext == byClassB || byClassB->fCacheNext == byClassA, true) << "one chain";
    EXPECT_NE(byClassA, byClassB);
    EXPECT_NE(byMember1, byMember2);
    EXPECT_NE(bySignature1, bySignature2);
    EXPECT_EQ(Find(classB, "m", "()V"), byClassB);
    EXPECT_EQ(Find(classA, "m", "()V"), byClassA);
    EXPECT_EQ(Find(owner, member2.c_str(), "()V"), byMember2);
    EXPECT_EQ(Find(owner, member1.c_str(), "()V"), byMember1);
    EXPECT_EQ(Find(owner, "m", signature2.c_str()), bySignature2);
    EXPECT_EQ(Find(owner, "m", signature1.c_str()), bySignature1);
    EXPECT_EQ(fCache.fCount, 6u);
}

// Rebinding writes the displacement in one access only when it lies within one cache line.
TEST_F(TransitionCache, NoVectorsDisplacementStraddlesACacheLine) {
    ooClass* cls = Class("pkg/Lines");
    for (int i = 0; i < 200; ++i) {
        // The text is kept in the fixture so that its pointer stays good for the whole test, not
        // just for this pass of the loop.
        fTexts.push_back("m" + std::to_string(i));
        uintptr_t at = reinterpret_cast<uintptr_t>(Find(cls, fTexts.back().c_str(), "()V")) + 6;
        // The first and last of the four bytes must fall in the same 64-byte line. A vector 52
        // bytes into a line has them at 58 to 61, which is fine; one at 56 would have them at 62
        // to 65, across the border.
        EXPECT_EQ(at / 64, (at + 3) / 64) << "vector " << i;
    }
}

TEST_F(TransitionCache, EnumerationYieldsEveryVectorOnce) {
    std::set<ooTransitionVector*> made;
    ooClass* cls = Class("pkg/Many");
    for (int i = 0; i < 300; ++i) {
        fTexts.push_back("m" + std::to_string(i));
        made.insert(Find(cls, fTexts.back().c_str(), "()V"));
    }
    std::deque<ooTransitionVector*> all = Enumerate();
    // The set comparison below would hide a vector yielded twice, so the plain count is needed as
    // well.
    EXPECT_EQ(all.size(), 300u);
    EXPECT_EQ(std::set<ooTransitionVector*>(all.begin(), all.end()), made);
}

TEST_F(TransitionCache, PurgingAClassRemovesItsVectorsAndKeepsTheOthers) {
    ooClass* gone = Class("pkg/Gone");
    ooClass* kept = Class("pkg/Kept");
    ooClass* none = Class("pkg/None");
    std::set<ooTransitionVector*> keptVectors;
    for (int i = 0; i < 50; ++i) {
        fTexts.push_back("m" + std::to_string(i));
        Find(gone, fTexts.back().c_str(), "()V");
        keptVectors.insert(Find(kept, fTexts.back().c_str(), "()V"));
    }
    keptVectors.insert(Find(kept, nullptr, nullptr, ooTV_CLASS, 0, false));
    Find(gone, nullptr, nullptr, ooTV_CLASS, 0, false);
    // Fifty methods and one class vector for each of the two classes: 2 * 51 = 102.
    EXPECT_EQ(fCache.fCount, 102u);
    // A hit, remembered so that the lookup after the purge can show that the very same vector
    // survived.
    ooTransitionVector* keptSeven = Find(kept, "m7", "()V");
    ASSERT_EQ(keptVectors.count(keptSeven), 1u);

    std::deque<ooTransitionVector*> before = Enumerate();
    ooTransitionCache::PurgeClass(&fCache, none);
    // Compares the sequences, not sets, so even a changed order within the chains would fail.
    EXPECT_EQ(Enumerate(), before) << "a class without vectors changes nothing";

    ooTransitionCache::PurgeClass(&fCache, gone);
    std::deque<ooTransitionVector*> after = Enumerate();
    EXPECT_EQ(std::set<ooTransitionVector*>(after.begin(), after.end()), keptVectors);
    // fCount therefore tells how many vectors were made, not how many are linked. After the purge
    // 51 are in the chains while the count stays at 102.
    EXPECT_EQ(fCache.fCount, 102u) << "purging does not lower the count";
    EXPECT_EQ(Find(kept, "m7", "()V"), keptSeven) << "a kept vector is still found";
    EXPECT_EQ(fCache.fCount, 102u);
    // The purged vector can no longer be found, so this request is a miss and raises the count to
    // 103, with 52 in the chains.
    Find(gone, "m7", "()V");
    EXPECT_EQ(fCache.fCount, 103u) << "a purged target is made anew";
}

}  // namespace
