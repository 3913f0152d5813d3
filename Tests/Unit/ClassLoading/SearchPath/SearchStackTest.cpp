// The class search stack: class-path texts into entries, duplicates, search order and the
// boot-only rule, archives held in memory, the built-in archives, and manifests that push
// class-path entries, program arguments and system properties.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../Archives/ZIPTestSupport.h"
#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooManifestRules.h"
#include "ClassLoading/SearchPath/ooPath.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "ClassLoading/SearchPath/ooStaticTempDataBuffer.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Threads/ooThread.h"
#include "SearchPathTestSupport.h"
#include "varne.h"

namespace {

const int kDir = ooSearchEntry::kDirectory;
const int kJar = ooSearchEntry::kJAR;
const int kKep = ooSearchEntry::kKEP;

class SearchStack : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        ooClassSearchStack::ForgetBootPathSwitch();
    }
    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ClassLoadingTest::TearDown();
    }
    void Push(const std::string& text, bool boot = false) {
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, text.c_str(), fNameSpace, boot);
    }
    // The class's bytes through the stack, or "<none>"; *boot in and out as the stack's.
    std::string FindClass(const char* name, bool* boot) {
        uint8_t* block = nullptr;
        uint32_t length = 0;
        bool found = ooClassSearchStack::FindClass(fNameSpace, name, &block, &length, boot);
        std::string text = found ? std::string(reinterpret_cast<char*>(block), length) : "<none>";
        if (block != nullptr) NativeFreeBuffer(block);
        return text;
    }
    std::string FindResource(const char* name, bool bootOnly) {
        uint8_t* block = nullptr;
        uint32_t length = 0;
        bool found = ooClassSearchStack::FindResource(fNameSpace, name, &block, &length, bootOnly);
        std::string text = found ? std::string(reinterpret_cast<char*>(block), length) : "<none>";
        if (block != nullptr) NativeFreeBuffer(block);
        return text;
    }
    ScratchDirectory fScratch;
};

TEST_F(SearchStack, ClassPathElementsBecomeEntriesByExtension) {
    const std::string d = fScratch.Path();
    fScratch.CopyFixture("small.zip", "a.jar");
    fScratch.CopyFixture("small.zip", "Mixed.Jar");
    fScratch.CopyFixture("small.zip", "UP.ZIP");
    fScratch.Write("lib.jef", "native library");
    fScratch.Write("dir/R.class", "R");
    Push(d + "/a.jar:" + d + "/a.jar::" + d + "/Mixed.Jar:" + d + "/UP.ZIP:" + d + "/none.jar:" +
         d + "/none.kep:" + d + "/lib.jef:" + d + "/dir:.:ab:a.b:.:" + d + "/dir:" + d + "/gone");
    std::vector<StackRow> expected = {
        {kJar, d + "/a.jar", false},   {kJar, d + "/Mixed.Jar", false},
        {kJar, d + "/UP.ZIP", false},  {kDir, d + "/dir", false},
        {kDir, ".", false},            {kDir, "ab", false},
        {kDir, "a.b", false},          {kDir, d + "/gone", false},
    };
    EXPECT_EQ(StackRows(fNameSpace), expected);
    EXPECT_EQ(fNameSpace->fSearchStack.fCount, expected.size());
    // The existing ".jef" element is a class-path library, not an entry.
    ASSERT_EQ(fNameSpace->fClassPathLibraryCount, 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(fNameSpace->fClassPathLibraries[0]->fUTFText),
                 (d + "/lib.jef").c_str());
    // The same elements as boot entries are new entries; a second "." in a later text
    // is a duplicate of the first.
    Push(d + "/a.jar", true);
    Push(".");
    EXPECT_EQ(StackRows(fNameSpace).size(), expected.size() + 1);
    EXPECT_EQ(StackRows(fNameSpace).back(), (StackRow{kJar, d + "/a.jar", true}));
}

TEST_F(SearchStack, FastLoadReadsArchivesIntoMemory) {
    std::string jar = fScratch.CopyFixture("small.zip", "fast.jar");
    gCmdLineArgs.fFastLoadJars = true;
    Push(jar);
    gCmdLineArgs.fFastLoadJars = false;
    std::vector<StackRow> rows = StackRows(fNameSpace);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fKind, kJar);
    EXPECT_EQ(rows[0].fName.compare(0, 5, "memfs"), 0) << rows[0].fName;
    // The file is no longer needed: the image answers.
    ASSERT_EQ(std::remove(jar.c_str()), 0);
    bool boot = false;
    EXPECT_EQ(FindClass("p/A", &boot), "\xca\xfe\xba\xbe small class");
}

TEST_F(SearchStack, FrontAndBackPushes) {
    ooPath* first = new ooPath("first", fNameSpace);
    ooPath* second = new ooPath("second", fNameSpace);
    ooSearchEntry* front = new ooFileSearchEntry(first, false);
    ASSERT_TRUE(ooClassSearchStack::Push(fNameSpace, front, true));
    EXPECT_EQ(fNameSpace->fSearchStack.fHead, front);
    EXPECT_EQ(fNameSpace->fSearchStack.fTail, front);
    ooSearchEntry* back = new ooFileSearchEntry(second, false);
    ASSERT_TRUE(ooClassSearchStack::Push(fNameSpace, back, false));
    ooSearchEntry* again = new ooFileSearchEntry(first, false);
    EXPECT_FALSE(ooClassSearchStack::Push(fNameSpace, again, true)) << "same name and flag";
    delete again;
    std::vector<StackRow> expected = {{kDir, "first", false}, {kDir, "second", false}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    EXPECT_EQ(fNameSpace->fSearchStack.fTail, back);
}

TEST_F(SearchStack, SearchOrderAndTheBootOnlyRule) {
    const std::string d = fScratch.Path();
    fScratch.Write("user/p/A.class", "user A");
    fScratch.Write("user/only/U.class", "user U");
    fScratch.Write("user/t.txt", "user t");
    fScratch.CopyFixture("small.zip", "boot.jar");
    Push(d + "/user");
    Push(d + "/boot.jar", true);
    // Without boot-only the first entry wins, and the flag comes back clear.
    bool boot = false;
    EXPECT_EQ(FindClass("p/A", &boot), "user A");
    EXPECT_FALSE(boot);
    // With boot-only the user directory is skipped.
    boot = true;
    EXPECT_EQ(FindClass("p/A", &boot), "\xca\xfe\xba\xbe small class");
    EXPECT_TRUE(boot);
    boot = true;
    EXPECT_EQ(FindClass("only/U", &boot), "<none>");
    EXPECT_TRUE(boot) << "unchanged when nothing is found";
    EXPECT_EQ(FindResource("t.txt", false), "user t");
    EXPECT_EQ(FindResource("t.txt", true), "top");
    EXPECT_EQ(FindResource("none.txt", false), "<none>");
    char location[2048];
    EXPECT_TRUE(ooClassSearchStack::FindResourceLocation(fNameSpace, "t.txt", location, sizeof location));
    EXPECT_EQ(std::string(location), d + "/user/t.txt");
    EXPECT_FALSE(ooClassSearchStack::FindResourceLocation(fNameSpace, "p/r.txt", location, sizeof location))
        << "archives have no file-system location";

    // Once "varne.disable.bootclasspath" is defined (whatever its value), boot-only
    // searches see every entry. The answer is taken on the first search and kept.
    ASSERT_TRUE(SetProperty("varne.disable.bootclasspath", "false"));
    boot = true;
    EXPECT_EQ(FindClass("only/U", &boot), "<none>") << "the first answer is kept";
    ooClassSearchStack::ForgetBootPathSwitch();
    boot = true;
    EXPECT_EQ(FindClass("only/U", &boot), "user U");
    EXPECT_FALSE(boot);
    EXPECT_EQ(FindResource("t.txt", true), "user t");
}

TEST_F(SearchStack, MemoryArchivesByNameAndBuiltinArchives) {
    static ZipBytes small = ZipFixtureBytes("small.zip");
    const char* data = reinterpret_cast<const char*>(small.data());
    int length = static_cast<int>(small.size());
    VarneLoadROMJAR(data, length, "rom.jar", 1);
    VarneLoadROMJAR(data, length, "rom.jar", 0);
    VarneLoadROMJAR(data, length, "rom.jar", 0);
    // Only an exact ".kep" ending reads as KEP; these bytes are no KEP archive, and the
    // entry stands on the stack finding nothing.
    testing::internal::CaptureStdout();
    VarneLoadROMJAR(data, length, "rom.kep", 0);
    testing::internal::GetCapturedStdout();
    VarneLoadROMJAR(data, length, "rom.KEP", 0);
    std::vector<StackRow> expected = {{kJar, "rom.jar", true},
                                      {kJar, "rom.jar", false},
                                      {kKep, "rom.kep", false},
                                      {kJar, "rom.KEP", false}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    bool boot = false;
    EXPECT_EQ(FindClass("p/A", &boot), "\xca\xfe\xba\xbe small class");
    EXPECT_TRUE(boot);
    ooClassSearchStack::DeleteAll(fNameSpace);
    EXPECT_EQ(fNameSpace->fSearchStack.fCount, 0u);

    // The built-in table's System.kep as a boot entry, then the board's archives.
    ForgetBuiltinArchives();
    ASSERT_TRUE(RegisterSystemArchive());
    {
        BoardArchive board(small, "board.zip");
        PushBuiltinArchives(fNameSpace);
    }
    expected = {{kKep, "System.kep", true}, {kJar, "board.zip", false}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    boot = true;
    EXPECT_NE(FindClass("java/lang/Object", &boot), "<none>");
    EXPECT_TRUE(boot);
    ForgetBuiltinArchives();
}

// A relative Class-Path element is relative to the folder of the archive whose manifest
// names it, not to the working directory; an absolute one stays as written, and runs of
// spaces separate like one.
TEST_F(SearchStack, ManifestClassPathsAreRelativeToTheArchivesFolder) {
    const std::string d = fScratch.Path();
    fScratch.CopyFixture("small.zip", "app/lib/one.jar");
    fScratch.CopyFixture("small.zip", "two.jar");
    fScratch.CopyFixture("small.zip", "abs/three.jar");
    std::string manifest = "Main-Class: Main\r\nClass-Path: lib/one.jar  ../two.jar " + d + "/abs/three.jar\r\n\r\n";
    std::string archive = d + "/app/app.jar";
    char* mainClass = ApplyManifest(manifest.c_str(), fNameSpace, archive.c_str());
    ASSERT_NE(mainClass, nullptr);
    NativeFreeBuffer(mainClass);
    std::vector<StackRow> expected = {{kJar, d + "/app/lib/one.jar", false},
                                      {kJar, d + "/app/../two.jar", false},
                                      {kJar, d + "/abs/three.jar", false}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    // An archive named without a folder keeps the elements as written.
    std::string here = "Main-Class: Main\nClass-Path: " + d + "/two.jar\n";
    mainClass = ApplyManifest(here.c_str(), fNameSpace, "app.jar");
    NativeFreeBuffer(mainClass);
    EXPECT_EQ(StackRows(fNameSpace).size(), 4u);
}

TEST_F(SearchStack, ManifestsPushClassPathsAndSetArgumentsAndProperties) {
    const std::string d = fScratch.Path();
    fScratch.CopyFixture("small.zip", "one.jar");
    fScratch.CopyFixture("small.zip", "two.jar");
    std::string manifest = "Manifest-Version: 1.0\r\n"
                           "Main-Class-Args: first \"second arg\"\r\n"
                           "Main-Class: app.Ma\r\n in\r\n"
                           "Class-Path: " + d + "/one.jar " + d + "/two.jar\r\n"
                           "System-Properties: manifest.a=1, manifest.b=two=2\r\n\r\n";
    int32_t argumentsBefore = gCmdLineArgs.fProgramArgCount;
    char* mainClass = ApplyManifest(manifest.c_str(), fNameSpace, nullptr);
    ASSERT_NE(mainClass, nullptr);
    EXPECT_STREQ(mainClass, "app.Main");
    NativeFreeBuffer(mainClass);
    std::vector<StackRow> expected = {{kJar, d + "/one.jar", false}, {kJar, d + "/two.jar", false}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    ASSERT_EQ(gCmdLineArgs.fProgramArgCount, argumentsBefore + 2);
    EXPECT_STREQ(gCmdLineArgs.fProgramArgs[argumentsBefore], "first");
    EXPECT_STREQ(gCmdLineArgs.fProgramArgs[argumentsBefore + 1], "second arg");
    ASSERT_NE(GetProperty("manifest.b"), nullptr);
    EXPECT_STREQ(GetProperty("manifest.a"), "1");
    EXPECT_STREQ(GetProperty("manifest.b"), "two=2");

    // Without Main-Class nothing else is applied.
    std::string noMain = "Class-Path: " + d + "/elsewhere\nSystem-Properties: manifest.c=3\n";
    EXPECT_EQ(ApplyManifest(noMain.c_str(), fNameSpace, nullptr), nullptr);
    EXPECT_EQ(StackRows(fNameSpace).size(), 2u);
    EXPECT_EQ(GetProperty("manifest.c"), nullptr);

    // Through a JAR of the host jar tool: its Class-Path names two archives that do not
    // exist next to the test, so they add nothing, and the wrapped Main-Class is whole.
    if (std::ifstream(ZipFixture("tool.jar")).good()) {
        ooJAR jar(ZipFixture("tool.jar").c_str(), fNameSpace, false);
        char* toolMain = jar.ReadManifest();
        ASSERT_NE(toolMain, nullptr);
        ZipBytes name = ZipFixtureBytes("tool.mainclass");
        EXPECT_EQ(std::string(toolMain), std::string(name.begin(), name.end()));
        NativeFreeBuffer(toolMain);
    }
}

TEST_F(SearchStack, JarOptionReadsTheMainClassOfJarAndKepArchives) {
    char* saved = gCmdLineArgs.fMainClass;
    gCmdLineArgs.fMainClass = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadArchiveMainClass(&gCmdLineArgs, "/nonexistent/app.jar", false));
    EXPECT_FALSE(ReadArchiveMainClass(&gCmdLineArgs, ZipFixture("bzip2.zip").c_str(), false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gCmdLineArgs.fMainClass, nullptr);
    // An archive without a manifest is valid and names no main class.
    EXPECT_TRUE(ReadArchiveMainClass(&gCmdLineArgs, ZipFixture("small.zip").c_str(), false));
    EXPECT_EQ(gCmdLineArgs.fMainClass, nullptr);
    std::string kep = std::string(KEP_FIXTURE_DIR) + "/plain_v1.kep";
    EXPECT_TRUE(ReadArchiveMainClass(&gCmdLineArgs, kep.c_str(), true));
    ASSERT_NE(gCmdLineArgs.fMainClass, nullptr);
    EXPECT_STREQ(gCmdLineArgs.fMainClass, "fixture/Main");
    if (std::ifstream(ZipFixture("tool.jar")).good()) {
        EXPECT_TRUE(ReadArchiveMainClass(&gCmdLineArgs, ZipFixture("tool.jar").c_str(), false));
        ZipBytes name = ZipFixtureBytes("tool.mainclass");
        std::string internal(name.begin(), name.end());
        for (char& c : internal) {
            if (c == '.') c = '/';
        }
        EXPECT_STREQ(gCmdLineArgs.fMainClass, internal.c_str());
    }
    gCmdLineArgs.fMainClass = saved;
}

TEST_F(SearchStack, ConcurrentPushesLoseNothingAndAddNoDuplicate) {
    // Four attached threads push class paths at once: each its own directories, and all of
    // them the same shared ones. Every distinct directory must stand on the stack once.
    const int kThreads = 4;
    const int kOwn = 150;
    std::vector<std::thread> threads;
    std::atomic<int> ready(0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &ready] {
            bool attached = ooThread_NewTrackerThread() != nullptr;
            // All threads start pushing together, so that their pushes overlap.
            ready++;
            while (ready.load() < kThreads) std::this_thread::yield();
            if (!attached) return;
            for (int i = 0; i < kOwn; ++i) {
                std::string text = "own" + std::to_string(t) + "_" + std::to_string(i) +
                                   ":shared" + std::to_string(i % 5);
                ooCmdLineArgs::PushClassPath(&gCmdLineArgs, text.c_str(), fNameSpace, false);
            }
            ooThread_TerminateThreadTracker();
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::vector<StackRow> rows = StackRows(fNameSpace);
    std::set<std::string> names;
    for (const StackRow& row : rows) names.insert(row.fName);
    EXPECT_EQ(rows.size(), names.size()) << "a duplicate was added";
    EXPECT_EQ(rows.size(), static_cast<size_t>(kThreads * kOwn + 5));
    EXPECT_EQ(fNameSpace->fSearchStack.fCount, rows.size());
    ooSearchEntry* last = fNameSpace->fSearchStack.fHead;
    while (last != nullptr && last->fNext != nullptr) last = last->fNext;
    EXPECT_EQ(fNameSpace->fSearchStack.fTail, last);
}

TEST_F(SearchStack, TheSharedBufferServesSmallDataAndFlushesLargeBlocks) {
    const std::string d = fScratch.Path();
    fScratch.Write("dir/Small.class", std::string(100, 's'));
    fScratch.Write("dir/Large.class", std::string(6000, 'l'));
    Push(d + "/dir");
    ooStaticTempDataBufferUnguarded pair;
    bool boot = false;
    ASSERT_TRUE(ooClassSearchStack::FindClass(fNameSpace, "Small", &pair.fBuffer, &pair.fLength, &boot));
    EXPECT_TRUE(pair.IsStatic());
    EXPECT_EQ(pair.fLength, 100u);
    pair.Flush();
    ASSERT_TRUE(ooClassSearchStack::FindClass(fNameSpace, "Large", &pair.fBuffer, &pair.fLength, &boot));
    EXPECT_FALSE(pair.IsStatic());
    EXPECT_EQ(pair.fLength, 6000u);
    EXPECT_EQ(pair.fBuffer[5999], 'l');
    pair.Flush();
    EXPECT_TRUE(pair.IsStatic());
    EXPECT_EQ(pair.fLength, 5000u);
}

}  // namespace
