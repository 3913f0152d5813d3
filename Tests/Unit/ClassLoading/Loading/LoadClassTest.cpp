// The boot path and the other roads of the name space that need no linking: loading from
// the search stack, names that do not match, misses before the VM can make exceptions,
// primitive names, array descriptors, array-class names, preloaded bundles and the
// archives' preload members.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "../SearchPath/SearchPathTestSupport.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooStaticTempDataBuffer.h"
#include "Runtime/Threads/ooThread.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

// Reads the whole file in binary mode, so no byte is translated. A path that can't be opened gives
// an empty vector rather than an error, which then shows up only in the caller's later checks.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ClassFile(const char* name) { return std::string(KEP_CLASSES_DIR) + "/" + name + ".class"; }

// Each test pushes its own search entries, loads through Load and then reads fTag and fText. A
// test that pushes nothing searches no class path of its own.
class LoadClass : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        ooClassSearchStack::ForgetBootPathSwitch();
    }
    void TearDown() override {
        // The search entries go first, because DeleteAll needs fNameSpace, which belongs to the
        // base fixture and is still in place only before its TearDown.
        ooClassSearchStack::DeleteAll(fNameSpace);
        ClassLoadingTest::TearDown();
    }
    // Adds one directory or archive to the search stack of fNameSpace. The boot flag belongs to
    // the entry, and the tests below rely on it to decide whether a class gets ooBOOTCLASS.
    void Push(const std::string& path, bool boot) {
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, path.c_str(), fNameSpace, boot);
    }
    // Loads without linking (nothing here links): the class, or null after a throw whose
    // tag and text land in fTag and fText.
    ooClass* Load(const char* name, ooObject* loader = nullptr, bool bootOnly = false) {
        // Stays null when LoadClass throws, since the assignment inside the lambda is then never
        // reached.
        ooClass* result = nullptr;
        Thrown thrown = CatchThrow([&] {
            result = fNameSpace->LoadClass(name, loader, false, false, false, false, bootOnly);
        });
        // Both strings are set again on each call, so they describe the latest Load only and are
        // empty after one that did not throw. The thrown value is read as C text, which holds for
        // the throws provoked here.
        fTag = thrown.fTag ? thrown.fTag : "";
        fText = thrown.fTag ? static_cast<const char*>(thrown.fValue) : "";
        return result;
    }
    // Both the enter count and the owner must be zero; a count of zero with a stale owner would
    // not pass as free.
    bool LockIsFree() const { return fNameSpace->fLock->fEnterCount == 0 && fNameSpace->fLock->fOwningThread == 0; }

    std::string fTag;
    std::string fText;
    ScratchDirectory fScratch;
};

TEST_F(LoadClass, TheBootPathFilesAClassOnceAndMarksWhatBootEntriesDeliver) {
    Push(KEP_CLASSES_DIR, true);
    uint32_t before = fNameSpace->fClassCount;
    ooClass* comparable = Load("java/lang/Comparable");
    ASSERT_NE(comparable, nullptr) << fTag << " " << fText;
    EXPECT_STREQ(Text(comparable->fName), "java/lang/Comparable");
    EXPECT_TRUE(comparable->fMoreFlags & ooBOOTCLASS);
    EXPECT_EQ(comparable->fClassLoader, nullptr);
    // Exactly one class is added, so loading Comparable must not file any other class along with
    // it.
    EXPECT_EQ(fNameSpace->fClassCount, before + 1);
    EXPECT_EQ(fNameSpace->FindLoadedClass("java/lang/Comparable"), comparable);
    EXPECT_EQ(Load("java/lang/Comparable"), comparable) << "the second load finds the filed class";
    EXPECT_EQ(fNameSpace->fClassCount, before + 1);
    EXPECT_TRUE(LockIsFree());
}

TEST_F(LoadClass, OnlyBootEntriesMarkBootClassesAndTheBootOnlyFlagSkipsTheOthers) {
    // A class outside the java packages is needed here, because the user class path may not define
    // those at all.
    std::vector<uint8_t> bytes = ReadFile(ClassFile("orvo/util/CLSCache"));
    fScratch.Write("orvo/util/CLSCache.class", std::string(bytes.begin(), bytes.end()));
    Push(fScratch.Path(), false);
    testing::internal::CaptureStdout();
    // The boot-only load comes first, while the class is not filed yet. The same entry delivers
    // the class further down, so this miss can only come from skipping the user entry.
    EXPECT_EQ(Load("orvo/util/CLSCache", nullptr, true), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load class : orvo/util/CLSCache\n");
    EXPECT_EQ(fText, "failed to load system classes");

    ooClass* cls = Load("orvo/util/CLSCache");
    ASSERT_NE(cls, nullptr) << fText;
    EXPECT_FALSE(cls->fMoreFlags & ooBOOTCLASS);
}

// The java.* packages come from the boot path alone: the same class file on the user
// class path is refused before it is parsed, and nothing is filed.
TEST_F(LoadClass, TheUserClassPathCannotDefineClassesOfTheJavaPackages) {
    std::vector<uint8_t> bytes = ReadFile(ClassFile("java/lang/CharSequence"));
    fScratch.Write("java/lang/CharSequence.class", std::string(bytes.begin(), bytes.end()));
    Push(fScratch.Path(), false);
    uint32_t before = fNameSpace->fClassCount;
    // Before the VM can make exceptions the refusal is a miss of the boot path; later it
    // is SecurityException "Prohibited package name: java.lang".
    testing::internal::CaptureStdout();
    // The file exists and holds the class asked for, so neither a missing file nor a wrong name
    // explains the null.
    EXPECT_EQ(Load("java/lang/CharSequence"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load class : java/lang/CharSequence\n");
    EXPECT_EQ(fText, "failed to load system classes");
    EXPECT_EQ(fNameSpace->fClassCount, before);
    EXPECT_EQ(fNameSpace->FindLoadedClass("java/lang/CharSequence"), nullptr);
    EXPECT_TRUE(LockIsFree());

    Push(KEP_CLASSES_DIR, true);
    // Comparable is asked for because the scratch directory has no file of that name: only the
    // boot entry just pushed can deliver it.
    ooClass* cls = Load("java/lang/Comparable");
    ASSERT_NE(cls, nullptr) << "a boot entry still delivers them: " << fText;
    EXPECT_TRUE(cls->fMoreFlags & ooBOOTCLASS);
}

TEST_F(LoadClass, AClassFileOfAnotherNameIsNotFoundAndLeavesNothingBehind) {
    std::vector<uint8_t> bytes = ReadFile(ClassFile("java/lang/Comparable"));
    fScratch.Write("a/B.class", std::string(bytes.begin(), bytes.end()));
    // Pushed as a boot entry so that the ban on java packages does not apply: the bytes define
    // java/lang/Comparable, and only the mismatch with a/B is left to refuse them.
    Push(fScratch.Path(), true);
    uint32_t before = fNameSpace->fClassCount;
    uint32_t added = fNameSpace->fClassesAdded;

    // Before the VM can make exceptions a miss prints its line and throws the start-up
    // failure text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Load("a/B"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load class : a/B\n");
    EXPECT_EQ(fTag, "char*");
    EXPECT_EQ(fText, "failed to load system classes");
    EXPECT_EQ(fNameSpace->fClassCount, before);
    EXPECT_EQ(fNameSpace->fClassesAdded, added);
    // Neither name may be filed: not the one inside the bytes, nor the one asked for.
    EXPECT_EQ(fNameSpace->FindLoadedClass("java/lang/Comparable"), nullptr);
    EXPECT_EQ(fNameSpace->FindLoadedClass("a/B"), nullptr);
    EXPECT_TRUE(LockIsFree()) << "the lock is left on the failing path too";
}

TEST_F(LoadClass, AMalformedClassIsAMissAndTheLockIsLeft) {
    // The four leading bytes are the correct class-file magic, so the refusal has to come from
    // what follows it. The space also ends the last hex escape.
    fScratch.Write("bad/C.class", "\xCA\xFE\xBA\xBE not a class");
    Push(fScratch.Path(), true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Load("bad/C"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load class : bad/C\n");
    EXPECT_TRUE(LockIsFree());
    // The shared scratch buffer is back on its static block for the next search.
    ooStaticTempDataBufferUnguarded buffer;
    EXPECT_TRUE(buffer.IsStatic());
}

// A class that fails late in its parse, or turns out to have another name, has its
// constant pool, method and field arrays and code already made: all of it is released.
TEST_F(LoadClass, ARefusedClassReleasesEveryBlockItsParseMade) {
    const ooMemoryCategory kCategories[] = {kMemConstPool, kMemMethodBlocks, kMemFieldBlocks,
                                            kMemClassMeta, kMemStaticData, kMemByteCode};
    std::vector<uint8_t> bytes = ReadFile(ClassFile("java/lang/String"));
    ASSERT_GT(bytes.size(), 100u);
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);  // the last attribute is short
    fScratch.Write("java/lang/String.class", std::string(cut.begin(), cut.end()));
    // The complete String class under another name: it parses to the end and is refused for its
    // name, whereas the cut copy fails inside the parse.
    fScratch.Write("other/Name.class", std::string(bytes.begin(), bytes.end()));
    Push(fScratch.Path(), true);
    for (const char* name : {"java/lang/String", "other/Name"}) {
        SCOPED_TRACE(name);
        MemoryUsageCounter before[6];
        // The baseline is taken anew for each name and after Push, so memory held by the search
        // entry is not counted as a leak. The arrays and loops of 6 must match the length of
        // kCategories.
        for (int i = 0; i < 6; ++i) before[i] = MemoryUsageRead(kCategories[i]);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Load(name), nullptr);
        testing::internal::GetCapturedStdout();
        for (int i = 0; i < 6; ++i) {
            MemoryUsageCounter now = MemoryUsageRead(kCategories[i]);
            EXPECT_EQ(now.fBlocks, before[i].fBlocks) << MemoryCategoryName(kCategories[i]);
            EXPECT_EQ(now.fBytes, before[i].fBytes) << MemoryCategoryName(kCategories[i]);
        }
    }
}

TEST_F(LoadClass, PrimitiveNamesTakeTheBootPathEvenWithALoader) {
    fNameSpace->MakePrimitiveClasses(false);
    // Any non-null pointer serves, as a class record is not a real loader. If primitive names did
    // go to the loader, the load would not return the primitive class.
    ooObject* someLoader = reinterpret_cast<ooObject*>(fClassClass);  // never asked
    EXPECT_EQ(Load("int", someLoader), fNameSpace->fClass_int) << fText;
    EXPECT_EQ(Load("void", someLoader), fNameSpace->fClass_void) << fText;
}

TEST_F(LoadClass, ArrayDescriptorsWithoutAClassElementAreNoClassDefFoundError) {
    fNameSpace->MakePrimitiveClasses(false);
    // In turn: void as element, an unknown type letter, brackets with no element, an empty class
    // name, and a class name without its closing semicolon.
    for (const char* descriptor : {"[V", "[Q", "[[", "[L;", "[[Lx"}) {
        SCOPED_TRACE(descriptor);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Load(descriptor), nullptr);
        std::string out = testing::internal::GetCapturedStdout();
        // "[[Lx" names the class "x", which is missing: the boot path's miss.
        if (std::strcmp(descriptor, "[[Lx") == 0) {
            EXPECT_EQ(out, "Failed to load class : x\n");
        } else {
            EXPECT_EQ(fText, "java/lang/NoClassDefFoundError");
            EXPECT_EQ(out, "");
        }
    }
}

TEST_F(LoadClass, SignaturesOfPrimitivesAndOddCharacters) {
    fNameSpace->MakePrimitiveClasses(false);
    struct Row {
        const char* fDescriptor;
        // A pointer to member lets the table name a field of the name space; the loop applies it
        // to fNameSpace when the row is checked.
        ooClass* ooNameSpace::*fExpected;
    };
    const Row rows[] = {
        {"I", &ooNameSpace::fClass_int},     {"V", &ooNameSpace::fClass_void},
        {"Z", &ooNameSpace::fClass_boolean}, {"J", &ooNameSpace::fClass_long},
        {"D", &ooNameSpace::fClass_double},  {"C", &ooNameSpace::fClass_char},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fNameSpace->ClassForSignature(row.fDescriptor, nullptr, false), fNameSpace->*row.fExpected)
            << row.fDescriptor;
    // An empty class name and an unknown letter give null without a throw, unlike the array
    // descriptors given to LoadClass above.
    EXPECT_EQ(fNameSpace->ClassForSignature("L;", nullptr, false), nullptr);
    EXPECT_EQ(fNameSpace->ClassForSignature("X", nullptr, false), nullptr);
    EXPECT_EQ(fNameSpace->ClassForSignature("", nullptr, false), nullptr);
}

TEST_F(LoadClass, ArrayClassNamesAreInternedDescriptors) {
    fNameSpace->MakePrimitiveClasses(false);
    ooJClass* string = NewClass("java/lang/String");
    // At depth 3 this name makes a descriptor of 3 + 1 + 150 + 1 = 155 characters, which checks
    // that long names are not cut.
    std::string longName(150, 'n');
    ooJClass* longClass = NewClass(longName.c_str());
    struct Row {
        ooClass* fElement;
        uint32_t fDepth;
        std::string fExpected;
    };
    const Row rows[] = {
        {fNameSpace->fClass_int, 1, "[I"},
        {fNameSpace->fClass_boolean, 3, "[[[Z"},
        {string, 2, "[[Ljava/lang/String;"},
        {longClass, 3, "[[[L" + longName + ";"},
    };
    for (const Row& row : rows) {
        ooString* name = fNameSpace->ArrayClassName(row.fElement, row.fDepth);
        EXPECT_EQ(Text(name), row.fExpected);
        // Compares pointers, not text: the name must be the very string object the intern table
        // returns for that descriptor.
        EXPECT_EQ(name, fNameSpace->FindInterned(row.fExpected.c_str(), -1)) << "interned";
    }
}

TEST_F(LoadClass, TheArrayClassOfVoidIsIllegal) {
    fNameSpace->MakePrimitiveClasses(false);
    EXPECT_EQ(ThrownClass([&] { fNameSpace->GetArrayClass(fNameSpace->fClass_void); }),
              "java/lang/IllegalArgumentException");
}

TEST_F(LoadClass, BundlesOfClassFilesAreDefinedInOrderUntilOneFails) {
    // A bundle starts with a four-byte class count. With a count of zero nothing is defined, and
    // the returned pointer is just past the count.
    uint8_t empty[4] = {0, 0, 0, 0};
    EXPECT_EQ(fNameSpace->DefineClasses(empty, sizeof empty), empty + 4);

    std::vector<uint8_t> first = ReadFile(ClassFile("java/lang/Comparable"));
    std::vector<uint8_t> second = ReadFile(ClassFile("java/lang/CharSequence"));
    // The count is big-endian and promises three classes, of which only two follow complete.
    std::vector<uint8_t> bundle = {0, 0, 0, 3};
    bundle.insert(bundle.end(), first.begin(), first.end());
    bundle.insert(bundle.end(), second.begin(), second.end());
    // The third class is cut short.
    bundle.insert(bundle.end(), first.begin(), first.begin() + 20);

    uint32_t before = fNameSpace->fClassCount;
    bool verbose = gCmdLineArgs.fVerbose;
    // The "[loaded ...]" lines checked below appear only in verbose mode. The flag is global, so
    // it is saved and put back for the tests that run later.
    gCmdLineArgs.fVerbose = true;
    testing::internal::CaptureStdout();
    const uint8_t* end = fNameSpace->DefineClasses(bundle.data(), static_cast<uint32_t>(bundle.size()));
    std::string out = testing::internal::GetCapturedStdout();
    gCmdLineArgs.fVerbose = verbose;

    // The result points at the first byte not consumed: the 4 count bytes plus both complete
    // files, where the 20-byte fragment begins.
    EXPECT_EQ(end, bundle.data() + 4 + first.size() + second.size()) << "stops before the broken class";
    EXPECT_EQ(out, "[loaded java/lang/Comparable]\n[loaded java/lang/CharSequence]\n");
    EXPECT_EQ(fNameSpace->fClassCount, before + 2);
    ASSERT_NE(fNameSpace->FindLoadedClass("java/lang/CharSequence"), nullptr);
    EXPECT_EQ(fNameSpace->FindLoadedClass("java/lang/CharSequence")->fInternal & ooRELATEDLOADED, 0)
        << "defined classes are not linked";
    // The broken third class must not leave a link frame queued on the current thread.
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr);
}

TEST_F(LoadClass, AnArchivePreloadsItsMemberOnceAndNotWhenToldToSkip) {
    Push(std::string(KEP_FIXTURE_DIR) + "/plain_v1.kep", true);
    uint32_t before = fNameSpace->fClassCount;
    ooClassSearchStack::Preload(fNameSpace, true);
    EXPECT_EQ(fNameSpace->fClassCount, before) << "skip reads nothing";
    // Still loads two classes after the skipping call, so a skip does not use up the archive's
    // single preload.
    ooClassSearchStack::Preload(fNameSpace, false);
    EXPECT_EQ(fNameSpace->fClassCount, before + 2);
    EXPECT_NE(fNameSpace->FindLoadedClass("java/lang/Throwable"), nullptr);
    ooClassSearchStack::Preload(fNameSpace, false);
    EXPECT_EQ(fNameSpace->fClassCount, before + 2) << "an archive is preloaded once";
}

}  // namespace
