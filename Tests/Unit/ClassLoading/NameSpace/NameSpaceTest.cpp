// The system name space: creation, the class table and its hashing, primitive classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// Creates system name spaces and checks what they hold: the interned well-known names, the cleared
// tables, and the classes entered by name or by array shape. Classes made by the fixture reach the
// table through AddClass and are then looked up with FindLoadedClass or FindArrayClass, which
// share the table's buckets but hash differently. Primitive classes are made by the name space
// itself, so tests that need them call MakePrimitiveClasses first. The last test covers the lock
// around these calls, both nested and after an exception.
class NameSpaceTest : public ClassLoadingTest {};

// A sample of the names the parser, the linker and serialization compare by pointer,
// written out here so that a slot holding the wrong text shows.
struct WellKnown {
    // A pointer to member names the slot without an object; it is read with fNameSpace->*fSlot
    // once a name space exists.
    ooString* ooNameSpace::*fSlot;
    const char* fText;
};
const WellKnown kSample[] = {
    {&ooNameSpace::fAttrib_ORVO, "ORVO"},
    {&ooNameSpace::fAttrib_Code, "Code"},
    {&ooNameSpace::fAttrib_RuntimeInvisibleParameterAnnotations,
     "RuntimeInvisibleParameterAnnotations"},
    {&ooNameSpace::fName_Object, "java/lang/Object"},
    {&ooNameSpace::fName_VMSupport, "orvo/lang/VMSupport"},
    {&ooNameSpace::fName_clinit, "<clinit>"},
    {&ooNameSpace::fSig_J, "J"},
    {&ooNameSpace::fSig_serialPersistentFields, "[Ljava/io/ObjectStreamField;"},
    {&ooNameSpace::fSig_void, "()V"},
};

TEST_F(NameSpaceTest, CreationInternsEveryWellKnownNameOnce) {
    uint32_t count = 0;
    const ooNameSpace::WellKnownName* names = ooNameSpace::WellKnownNames(&count);
    // A fixed number, so adding or removing a well-known name has to be matched here.
    EXPECT_EQ(count, 66u);
    for (uint32_t i = 0; i < count; ++i) {
        const ooNameSpace::WellKnownName& name = names[i];
        ooString* s = fNameSpace->*name.fSlot;
        ASSERT_NE(s, nullptr) << name.fText;
        EXPECT_STREQ(Text(s), name.fText);
        // Finding the same string by its text is what makes comparing names by pointer valid: a
        // parsed name with this text ends at this very address.
        EXPECT_EQ(fNameSpace->FindInterned(name.fText, -1), s) << name.fText;
        EXPECT_TRUE(s->HasFlag(ooString::fConst));
        EXPECT_FALSE(s->HasFlag(ooString::fCollectable));
    }
    for (const WellKnown& name : kSample) EXPECT_STREQ(Text(fNameSpace->*name.fSlot), name.fText);
    // Two slots with the same text share one string, so a pointer comparison cannot tell these two
    // signatures apart.
    EXPECT_EQ(fNameSpace->fSig_writeReplace, fNameSpace->fSig_readResolve);
    EXPECT_EQ(fNameSpace->fClassTableSize, 256u);
    EXPECT_EQ(fNameSpace->fConstStrTabSize, 4096u);
    EXPECT_EQ(fNameSpace->fArgumentKindTableSize, 4096u);
    EXPECT_STREQ(fNameSpace->fLock->fName, "NameSpace::Lock");
    // The lock is a part of the name space record, so it lives exactly as long as the record does.
    EXPECT_EQ(fNameSpace->fLock, &fNameSpace->fLockRecord);
    EXPECT_EQ(VarneNameSpace(), fNameSpace);
}

TEST_F(NameSpaceTest, TablesAreClearedAndCountedAsVMHashes) {
    MemoryUsageCounter before = MemoryUsageRead(kMemVMHashes);
    ClearSystemNameSpace();
    EXPECT_EQ(VarneNameSpace(), nullptr);
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    ooNameSpace* made = SystemNameSpace();
    MemoryUsageCounter after = MemoryUsageRead(kMemVMHashes);
    // The difference is 2 although a name space was cleared in between, so clearing does not take
    // the old tables out of the count. The argument-kind table is not counted here either.
    EXPECT_EQ(after.fBlocks - before.fBlocks, 2u) << "class table and intern table";
    // The counter grows by the size of the native blocks, so the expected bytes are asked from the
    // blocks and not computed from the number of entries.
    EXPECT_EQ(after.fBytes - before.fBytes,
              NativeBlockSize(made->fClassTable) + NativeBlockSize(made->fConstStrHT));
    for (uint32_t i = 0; i < made->fClassTableSize; ++i) ASSERT_EQ(made->fClassTable[i], nullptr);
    for (uint32_t i = 0; i < made->fArgumentKindTableSize; ++i)
        ASSERT_EQ(made->fArgumentKindTable[i], nullptr);
    EXPECT_EQ(made->fClassCount + made->fClassesAdded, 0u);
    EXPECT_EQ(made->fSecureClassLoaders, nullptr);
    EXPECT_EQ(made->fResumedState, 0);
    // Without a compiler no compiled code can run: the JIT flag stays clear.
    EXPECT_EQ(made->fCompiler, nullptr);
    EXPECT_FALSE(made->JITCompilerEnabled());
    // The test made this record itself, so it also releases the record's lock, and does the same
    // for the next one below.
    ooCriticalSection_Release(made->fLock);
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    EXPECT_NE(SystemNameSpace(), made) << "each creation makes a new record";
    ooCriticalSection_Release(SystemNameSpace()->fLock);
}

// No fixture is needed: the hash is a static function of the text and its length.
TEST(ClassHashTest, HashesAreTheStandardCRC32OfTheNameOrTheArrayShape) {
    // Expected values from zlib.crc32 of the texts.
    EXPECT_EQ(ooNameSpace::ClassNameHash("java/lang/String", 16), 0x4AA09A38u);
    EXPECT_EQ(ooNameSpace::ClassNameHash("int", 3), 0x1451DAB1u);
    EXPECT_EQ(ooNameSpace::ClassNameHash("java/lang/String", 9), ooNameSpace::ClassNameHash("java/lang", 9))
        << "stops after the given length";
}

TEST_F(NameSpaceTest, ArrayClassHashRunsOverBracketsThenTheElement) {
    ooClass* string = NewClass("java/lang/String");
    // The second hash reads fClass_int, so the primitive classes have to be made before it.
    fNameSpace->MakePrimitiveClasses(false);
    // "[[java/lang/String" and "[I": no 'L', no ';', a primitive by its letter.
    EXPECT_EQ(ooNameSpace::ArrayClassHash(string, 2), 0x5764A9A5u);
    EXPECT_EQ(ooNameSpace::ArrayClassHash(fNameSpace->fClass_int, 1), 0x17966F54u);
}

// Names of classes that land in the same bucket, found by trying.
std::vector<std::string> CollidingNames(int count) {
    std::vector<std::string> names;
    std::string first = "p/C0";
    // The 256 repeats the table size that the creation test checks. If the table grows, the names
    // found here may no longer share a bucket.
    uint32_t bucket = ooNameSpace::ClassNameHash(first.c_str(), first.size()) % 256;
    names.push_back(first);
    // Tries p/C1, p/C2 and so on until enough names share the bucket of p/C0. About one name in
    // 256 fits, so this ends quickly for small counts. A count below 1 still gives one name.
    for (int i = 1; static_cast<int>(names.size()) < count; ++i) {
        std::string name = "p/C" + std::to_string(i);
        if (ooNameSpace::ClassNameHash(name.c_str(), name.size()) % 256 == bucket) names.push_back(name);
    }
    return names;
}

TEST_F(NameSpaceTest, ClassTableChainsNewestFirstAndFindsByInternedName) {
    std::vector<std::string> names = CollidingNames(3);
    std::vector<ooClass*> classes;
    for (const std::string& name : names) {
        classes.push_back(NewClass(name.c_str()));
        fNameSpace->AddClass(classes.back());
    }
    uint32_t bucket = ooNameSpace::ClassNameHash(names[0].c_str(), names[0].size()) % 256;
    // Each AddClass puts its class at the head, so after three the bucket leads to classes[2],
    // then classes[1], then classes[0]. The intern table does the opposite and appends.
    EXPECT_EQ(fNameSpace->fClassTable[bucket], classes[2]);
    EXPECT_EQ(classes[2]->fLink, classes[1]);
    EXPECT_EQ(classes[1]->fLink, classes[0]);
    // The first name is the hardest to find, since its class is now the last of the three in the
    // chain.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(fNameSpace->FindLoadedClass(names[i].c_str()), classes[i]) << names[i];
    EXPECT_EQ(fNameSpace->fClassCount, 3u);
    EXPECT_EQ(fNameSpace->fClassesAdded, 3u);
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0) << "lookups leave the lock";
}

TEST_F(NameSpaceTest, FindLoadedClassSkipsLoaderClassesAndNeverInternsTheName) {
    ooJClass* defined = NewClass("q/Shared");
    // A loader that is not null is all that sets this class apart, so any object will do, here an
    // instance of Class.
    defined->fClassLoader = NewInstance(fClassClass);
    fNameSpace->AddClass(defined);
    EXPECT_EQ(fNameSpace->FindLoadedClass("q/Shared"), nullptr) << "a loader's class is not a system class";
    ooJClass* system = NewClass("q/Shared");
    // Both classes now stand in the table under one name. The table does not refuse the second, so
    // look-ups have to tell them apart by their loader.
    fNameSpace->AddClass(system);
    EXPECT_EQ(fNameSpace->FindLoadedClass("q/Shared"), system);

    // A failed look-up must leave the intern table as it was, or asking for absent classes would
    // keep adding strings to it.
    uint32_t strings = fNameSpace->fConstStrCount;
    EXPECT_EQ(fNameSpace->FindLoadedClass("q/NeverSeen"), nullptr);
    EXPECT_EQ(fNameSpace->FindInterned("q/NeverSeen", -1), nullptr);
    EXPECT_EQ(fNameSpace->fConstStrCount, strings);
    // A name that was interned but names no class is not found either.
    fNameSpace->Intern("q/OnlyAName", -1);
    EXPECT_EQ(fNameSpace->FindLoadedClass("q/OnlyAName"), nullptr);
    // A length cuts the text.
    EXPECT_EQ(fNameSpace->FindLoadedClass("q/Shared/Inner", 8), system);
}

TEST_F(NameSpaceTest, ArrayClassesAreFoundByElementAndDepth) {
    fNameSpace->MakePrimitiveClasses(false);
    ooClass* string = NewClass("java/lang/String");
    ooArrayClass* strings = NewArrayClass(string);
    // An array of arrays: its element is the class strings, but it is looked up by the innermost
    // element and depth 2.
    ooArrayClass* grid = NewArrayClass(strings);
    ooArrayClass* ints = NewArrayClass(fNameSpace->fClass_int);
    for (ooClass* cls : {static_cast<ooClass*>(strings), static_cast<ooClass*>(grid), static_cast<ooClass*>(ints)})
        fNameSpace->AddClass(cls);
    EXPECT_EQ(fNameSpace->FindArrayClass(string, 1), strings);
    EXPECT_EQ(fNameSpace->FindArrayClass(string, 2), grid);
    // Depth 3 was never made, and the look-up reports that instead of creating the class.
    EXPECT_EQ(fNameSpace->FindArrayClass(string, 3), nullptr);
    EXPECT_EQ(fNameSpace->FindArrayClass(fNameSpace->fClass_int, 1), ints);
    EXPECT_EQ(fNameSpace->FindArrayClass(fNameSpace->fClass_long, 1), nullptr);
    // Array classes hash by shape: an object array is not in the bucket of its descriptor.
    EXPECT_EQ(fNameSpace->FindLoadedClass("[Ljava/lang/String;"), nullptr);
    // Nine primitive classes and three arrays. The String class was made but not passed to
    // AddClass, so it does not count.
    EXPECT_EQ(fNameSpace->fClassCount, 9u + 3u);
}

TEST_F(NameSpaceTest, PrimitiveClassesAreEnteredUnderTheirJavaNames) {
    fNameSpace->MakePrimitiveClasses(false);
    struct Expected {
        const char* fName;
        char fLetter;
        uint8_t fSlot;
        // Small types still take a slot of 4 but are stored in arrays by their own size: a byte
        // has slot 4 and element 1, while a long has 8 for both. Void has neither.
        uint8_t fElement;
    } expected[] = {{"void", 'V', 0, 0},  {"boolean", 'Z', 4, 1}, {"byte", 'B', 4, 1},
                    {"char", 'C', 4, 2},  {"short", 'S', 4, 2},   {"int", 'I', 4, 4},
                    {"float", 'F', 4, 4}, {"long", 'J', 8, 8},    {"double", 'D', 8, 8}};
    for (const Expected& e : expected) {
        ooClass* found = fNameSpace->FindLoadedClass(e.fName);
        ASSERT_NE(found, nullptr) << e.fName;
        ooPrimitiveClass* cls = static_cast<ooPrimitiveClass*>(found);
        EXPECT_EQ(fNameSpace->GetPrimitiveClass(e.fName), found);
        EXPECT_EQ(cls->Letter(), e.fLetter);
        // The signature is the letter followed by a zero, so it can be read as a text of one
        // character.
        EXPECT_EQ(cls->fSignature[1], 0);
        EXPECT_EQ(cls->fSlotSize, e.fSlot);
        EXPECT_EQ(cls->fElementSize, e.fElement);
        EXPECT_EQ(cls->fRecordSize, 232u);
        // 0x411 is 0x400 for abstract, 0x010 for final and 0x001 for public.
        EXPECT_EQ(cls->fModifiers, 0x411) << "public final abstract, as reflection reports";
        // Void lacks the 0x2000 bit that the other eight carry.
        EXPECT_EQ(cls->fFlags, e.fLetter == 'V' ? 0x39 : 0x2039);
        EXPECT_EQ(cls->fInternal, 0);
        EXPECT_EQ(cls->fSuperName, fNameSpace->fName_Object);
        EXPECT_EQ(cls->fName, fNameSpace->FindInterned(e.fName, -1));
        EXPECT_EQ(reinterpret_cast<ooObject*>(cls)->Class(), fClassClass);
        EXPECT_EQ(cls->fNameSpace, fNameSpace);
    }
    EXPECT_EQ(fNameSpace->fClass_float->fName, fNameSpace->FindInterned("float", -1));
    EXPECT_EQ(fNameSpace->fClassCount, 9u);
    EXPECT_EQ(fNameSpace->fClassesAdded, 9u);
    // Only the Java keyword is accepted. A wrapper's name or a descriptor letter throws instead of
    // giving null, so callers need no null check.
    EXPECT_EQ(ThrownClass([&] { fNameSpace->GetPrimitiveClass("Integer"); }), "java/lang/NoClassDefFoundError");
    EXPECT_EQ(ThrownClass([&] { fNameSpace->GetPrimitiveClass("I"); }), "java/lang/NoClassDefFoundError");
}

TEST_F(NameSpaceTest, PrimitiveClassIsLinkedAtOnceWhenAsked) {
    // Without a linker the request fails loudly rather than leaving an unlinked class.
    ooObjectModelServices services = ooObjectModel_Services();
    // Static because a lambda without captures, which is what converts to a plain function
    // pointer, cannot reach local variables. It is reset below so that a repeated run starts from
    // 0.
    static int links;
    links = 0;
    services.fLinkClass = [](ooClass* cls, bool prepare, bool initialize) {
        ++links;
        EXPECT_TRUE(prepare && initialize);
        cls->fFlags |= ooRESOLVED;
    };
    // Installing returns the services that were active. They must be put back, or later tests
    // would run with this counting linker.
    ooObjectModelServices saved = ooObjectModel_Install(services);
    ooClass* cls = fNameSpace->NewPrimitiveClass("int", "I", 4, 4, true);
    ooObjectModel_Install(saved);
    EXPECT_EQ(links, 1);
    // Set by the linker installed above, so the class had been handed to it by the time it was
    // returned.
    EXPECT_TRUE(cls->fFlags & ooRESOLVED);
    ooCriticalSection_Release(&cls->fClassLock);
}

TEST_F(NameSpaceTest, ALockHolderMayUseTheTableAndAThrowReleasesTheLock) {
    fNameSpace->Lock();
    ooClass* cls = NewClass("r/Held");
    fNameSpace->AddClass(cls);
    // The thread already holds the lock here, so this works only because its owner may enter it
    // again. The count of 1 below shows that the nested calls left as often as they entered.
    EXPECT_EQ(fNameSpace->FindLoadedClass("r/Held"), cls);
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 1);
    fNameSpace->Unlock();
    // A malformed text (a byte that cannot begin a character) makes interning throw while
    // the lock is held inside its frame.
    const char bad[] = {'a', static_cast<char>(0xF5), 0};
    UseCharArrays();
    std::string thrown = ThrownClass([&] { fNameSpace->Intern(bad, -1); });
    EXPECT_EQ(thrown, "java/io/UTFDataFormatException");
    // Had the exception skipped the release, the count would still be 1 and another thread would
    // wait for the lock without end.
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0);
    EXPECT_EQ(fNameSpace->fLock->fOwningThread, 0u);
}

}  // namespace
