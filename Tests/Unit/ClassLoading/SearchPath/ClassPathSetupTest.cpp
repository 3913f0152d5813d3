// The class path set up at start-up: the order of the sources, the boot flags, the
// directory scans for archives, '*' elements, and the defaults of the user class path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../Archives/ZIPTestSupport.h"
#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/SearchPath/ooClassPathSetup.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "SearchPathTestSupport.h"
#include "varne.h"

namespace {

// Plain int copies of the entry kinds, the type that the expected rows below use for their kind.
const int kDir = ooSearchEntry::kDirectory;
const int kJar = ooSearchEntry::kJAR;
const int kKep = ooSearchEntry::kKEP;

// An environment variable set (or unset, for null) for the life of the object.
class EnvironmentVariable {
public:
    // The old value is copied into fOld before setenv runs, because a later change of the
    // environment may invalidate the pointer from getenv. The name is kept as a pointer and must
    // outlive the object; the tests pass literals.
    EnvironmentVariable(const char* name, const char* value) : fName(name) {
        const char* old = std::getenv(name);
        fHadValue = old != nullptr;
        if (fHadValue) fOld = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Objects for the same variable may nest, as a test's local one does inside the fixture's:
    // destruction in reverse order brings back the outer value each time.
    ~EnvironmentVariable() {
        if (fHadValue) {
            setenv(fName, fOld.c_str(), 1);
        } else {
            unsetenv(fName);
        }
    }

private:
    const char* fName;
    // Tells a variable that was unset from one that was set to an empty text, which fOld alone
    // could not.
    bool fHadValue;
    std::string fOld;
};

class ClassPathSetup : public ClassLoadingTest {
protected:
    // The command-line fields, the java.ext.dirs property and the built-in archives are state that
    // outlives a test, so they are cleared here as well as in TearDown and a test does not depend
    // on what ran before it.
    void SetUp() override {
        ClassLoadingTest::SetUp();
        ooClassSearchStack::ForgetBootPathSwitch();
        ForgetBuiltinArchives();
        RemoveProperty("java.ext.dirs");
        ClearPathFields();
        // An installation without Libraries unless a test makes one.
        ooCmdLineArgs_StoreText(&gCmdLineArgs.fJavaHome, (fScratch.Path() + "/home").c_str());
    }
    void TearDown() override {
        // The search stack is deleted while fNameSpace is still in place, so this has to come
        // before the base class's TearDown.
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        RemoveProperty("java.ext.dirs");
        ClearPathFields();
        ooCmdLineArgs_ClearText(&gCmdLineArgs.fJavaHome);
        ClassLoadingTest::TearDown();
    }
    // Resets the three texts that the set-up both reads and rewrites. The table test at the end
    // also calls it between cases, since an expanded path left over would count as a given option.
    static void ClearPathFields() {
        ooCmdLineArgs_ClearText(&gCmdLineArgs.fClassPath);
        ooCmdLineArgs_ClearText(&gCmdLineArgs.fBootClassPath);
        ooCmdLineArgs_ClearText(&gCmdLineArgs.fSecureClassPath);
    }
    // A valid archive at the path below the scratch directory; its full path.
    std::string Archive(const std::string& name) { return fScratch.CopyFixture("small.zip", name); }
    // Makes one level and ignores the result, so the parent has to exist already and a failure
    // shows up later as a missing row.
    void Directory(const std::string& name) {
        mkdir((fScratch.Path() + "/" + name).c_str(), 0700);
    }
    // Keeps a null field apart from an empty text, which some cases expect to differ.
    static std::string Field(const char* text) { return text != nullptr ? text : "<null>"; }

    // The installation's variables stay unset unless a test sets them.
    EnvironmentVariable fVarneClassPath{"VARNECLASSPATH", nullptr};
    EnvironmentVariable fClassPathVariable{"CLASSPATH", nullptr};
    ScratchDirectory fScratch;
};

// What a directory scan appends to a text.
struct ScanCase {
    const char* fName;
    std::vector<std::string> fFiles;
    const char* fBefore;
    // Bytes in the buffer, with room for the text already there and the terminator.
    uint32_t fSize;
    // Whether the scan reports a matching name.
    bool fResult;
    const char* fAfter;  // with "D/" for the scanned directory
};

// The directory must end in its own separator because the one in "D/" is consumed: with "/tmp/x/",
// "old:D/one.jar:" becomes "old:/tmp/x/one.jar:". At the last character compare sees a single
// character, so it cannot match or run over the end.
std::string Expand(const std::string& pattern, const std::string& directory) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); i++) {
        if (pattern.compare(i, 2, "D/") == 0) {
            out += directory;
            i++;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

TEST_F(ClassPathSetup, ScanningADirectoryListsItsArchivesSorted) {
    const uint32_t kBig = kArchiveListSize;
    // Six of the ten names in the first case qualify. "jar" has no dot, "UP.JAR" and "x.Jar"
    // differ in letter case, while ".jar" counts although nothing precedes the extension. In byte
    // order '.' sorts before 'M' and 'M' before 'a'. The list ends each name with ':', the last
    // one too.
    const ScanCase cases[] = {
        {"five extensions, letter case counts, sorted by bytes",
         {"z.jar", "a.zip", "b.txt", "M.kep", "c.dex", "lib.jef", "UP.JAR", "x.Jar", "jar", ".jar"},
         "",
         kBig,
         true,
         "D/.jar:D/M.kep:D/a.zip:D/c.dex:D/lib.jef:D/z.jar:"},
        {"the list is appended to the text there is", {"one.jar"}, "old:", kBig, true, "old:D/one.jar:"},
        {"no archive at all", {"notes.txt", "plugin.bsp"}, "keep", kBig, false, "keep"},
        {"an empty directory", {}, "", kBig, false, ""},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.fName);
        ScratchDirectory scratch;
        for (const std::string& file : c.fFiles) scratch.Write(file, "x");
        std::string directory = scratch.Path() + "/";
        std::vector<char> buffer(c.fSize);
        // The scan appends, so the buffer must hold a terminated text before the call, even if it
        // is empty.
        std::strcpy(buffer.data(), c.fBefore);
        EXPECT_EQ(ScanArchiveDirectory(directory.c_str(), buffer.data(), c.fSize), c.fResult);
        EXPECT_EQ(std::string(buffer.data()), Expand(c.fAfter, directory));
    }

    // A directory that cannot be opened gives false and leaves the text alone.
    char text[64] = "same";
    EXPECT_FALSE(ScanArchiveDirectory((fScratch.Path() + "/missing/").c_str(), text, sizeof text));
    EXPECT_STREQ(text, "same");
}

TEST_F(ClassPathSetup, ScanningStopsAtTheBufferAndAtOneHundredNames) {
    // A name that does not fit is left out, a shorter one after it is still taken, and
    // the scan still reports a match.
    ScratchDirectory scratch;
    std::string directory = scratch.Path() + "/";
    scratch.Write("long-name-archive.jar", "x");
    scratch.Write("s.jar", "x");
    // Exactly enough for the directory, "s.jar:" and the terminator. The long name sorts first and
    // does not fit, so the scan has to go on past it to fill the buffer to its last byte.
    uint32_t size = static_cast<uint32_t>(directory.size() + std::strlen("s.jar:") + 1);
    std::vector<char> buffer(size, '\0');
    EXPECT_TRUE(ScanArchiveDirectory(directory.c_str(), buffer.data(), size));
    EXPECT_EQ(std::string(buffer.data()), directory + "s.jar:");
    // Nothing fits: still a match, and nothing written past the buffer.
    std::vector<char> tiny(4, '\0');
    // The result tells that archives were found, not that a name was written, so a caller cannot
    // take true to mean that the text grew.
    EXPECT_TRUE(ScanArchiveDirectory(directory.c_str(), tiny.data(), 4));
    EXPECT_STREQ(tiny.data(), "");

    // 120 archives: 100 of them, sorted, each once.
    ScratchDirectory many;
    std::string manyDirectory = many.Path() + "/";
    // Counting from 1000 keeps the numbers at four digits, so that byte order and number order
    // agree.
    for (int i = 0; i < 120; i++) many.Write("a" + std::to_string(1000 + i) + ".jar", "x");
    std::vector<char> list(kArchiveListSize, '\0');
    ASSERT_TRUE(ScanArchiveDirectory(manyDirectory.c_str(), list.data(), kArchiveListSize));
    std::vector<std::string> names;
    std::string text = list.data();
    // Splits the list at its colons. Since a colon must follow the last name too, a list cut off
    // in the middle of a name fails the assertion.
    for (size_t start = 0; start < text.size();) {
        size_t colon = text.find(':', start);
        ASSERT_NE(colon, std::string::npos);
        std::string element = text.substr(start, colon - start);
        ASSERT_EQ(element.compare(0, manyDirectory.size(), manyDirectory), 0) << element;
        names.push_back(element.substr(manyDirectory.size()));
        start = colon + 1;
    }
    // The count and the order are checked, but not which 100 of the 120 names were taken.
    EXPECT_EQ(names.size(), kMaxArchivesPerDirectory);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Looking at neighbours is enough to find a repeated name because the list was just checked to
    // be sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(ClassPathSetup, StarElementsBecomeTheArchivesOfTheirDirectory) {
    const std::string d = fScratch.Path();
    fScratch.Write("lib/z.jar", "x");
    fScratch.Write("lib/a.zip", "x");
    fScratch.Write("lib/b.txt", "x");
    Directory("empty");
    struct Case {
        std::string fBefore;
        std::string fAfter;
    };
    // An expanded element loses the colon that the scan puts at its end, and an element without
    // archives vanishes together with its separator: the empty directory followed by ":." leaves
    // ".". If nothing remains the text is empty, not null. Empty elements are dropped as well, but
    // just when the text has a '*' element to expand; "a::b" below keeps its own.
    const Case cases[] = {
        {d + "/lib/*", d + "/lib/a.zip:" + d + "/lib/z.jar"},
        // '\' before the '*' marks one too; here its directory ("lib\") does not exist.
        {d + "/lib\\*:x", "x"},
        {"first:" + d + "/lib/*:last", "first:" + d + "/lib/a.zip:" + d + "/lib/z.jar:last"},
        {d + "/empty/*:.", "."},
        {d + "/empty/*", ""},
        {d + "/missing/*:x", "x"},
        {"::" + d + "/lib/*::", d + "/lib/a.zip:" + d + "/lib/z.jar"},
        // Only "<separator>*" at the end is a '*' element.
        {"*:lib*:" + d + "/lib/*x", "*:lib*:" + d + "/lib/*x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fBefore);
        ASSERT_TRUE(ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, c.fBefore.c_str()));
        // Takes the address of the field because an expanded text may need another block. The
        // result is true even when the directory is missing.
        EXPECT_TRUE(ExpandWildcards(&gCmdLineArgs.fClassPath));
        EXPECT_EQ(Field(gCmdLineArgs.fClassPath), c.fAfter);
    }
    // A text without a '*' element is left as it is, the same block.
    ASSERT_TRUE(ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, "a::b"));
    // Compared by address afterwards: equal characters alone would not show that the block was
    // left in place.
    char* before = gCmdLineArgs.fClassPath;
    EXPECT_TRUE(ExpandWildcards(&gCmdLineArgs.fClassPath));
    EXPECT_EQ(gCmdLineArgs.fClassPath, before);
    EXPECT_STREQ(gCmdLineArgs.fClassPath, "a::b");
    char* none = nullptr;
    EXPECT_TRUE(ExpandWildcards(&none));
    EXPECT_EQ(none, nullptr);
}

// The whole set-up: every source in its place, with its boot flag.
TEST_F(ClassPathSetup, EverySourceInItsOrderWithItsBootFlag) {
    const std::string d = fScratch.Path();
    const std::string h = d + "/home";
    Directory("boot");
    Archive("home/Libraries/b.zip");
    Archive("home/Libraries/a.jar");
    // Sits among the archives to show that a .bsp file is not listed.
    fScratch.Write("home/Libraries/board.bsp", "not an archive");
    Archive("home/Libraries/ext/e.jar");
    Directory("envboot");
    Archive("lib/z.jar");
    Archive("lib/a.zip");
    fScratch.Write("lib/b.txt", "x");
    Directory("classes");

    // Static, so the bytes outlive the BoardArchive built from them.
    static ZipBytes small = ZipFixtureBytes("small.zip");
    BoardArchive board(small, "board.zip");

    ooCmdLineArgs_StoreText(&gCmdLineArgs.fBootClassPath, (d + "/boot").c_str());
    ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, (d + "/lib/*:" + d + "/classes").c_str());
    EnvironmentVariable varne("VARNECLASSPATH", (d + "/envboot").c_str());
    // Names a path that must not appear in the rows, since fClassPath is given and wins over
    // CLASSPATH.
    EnvironmentVariable classPath("CLASSPATH", (d + "/not-used").c_str());
    EXPECT_TRUE(SetUpClassSearchPath());

    // Search order from first to last. The archives of Libraries come sorted although b.zip was
    // made first, and the VARNECLASSPATH entry carries the boot flag although it stands after
    // them. The board's archive is the one entry without the flag before the user class path.
    std::vector<StackRow> expected = {
        {kDir, d + "/boot", true},
        {kKep, "System.kep", true},
        {kJar, "board.zip", false},
        {kJar, h + "/Libraries/a.jar", true},
        {kJar, h + "/Libraries/b.zip", true},
        {kJar, h + "/Libraries/ext/e.jar", true},
        {kDir, d + "/envboot", true},
        {kJar, d + "/lib/a.zip", false},
        {kJar, d + "/lib/z.jar", false},
        {kDir, d + "/classes", false},
    };
    // In the boot text compared next, "::" arises because the scanned list already ends in ':' and
    // another is added before the extension archives. The VARNECLASSPATH directory is not part of
    // that text, even though its row is a boot entry.
    EXPECT_EQ(StackRows(fNameSpace), expected);
    // The installation's archives joined the boot class path; the user path is expanded.
    EXPECT_EQ(Field(gCmdLineArgs.fBootClassPath),
              d + "/boot:" + h + "/Libraries/a.jar:" + h + "/Libraries/b.zip::" + h +
                  "/Libraries/ext/e.jar:");
    EXPECT_EQ(Field(gCmdLineArgs.fClassPath), d + "/lib/a.zip:" + d + "/lib/z.jar:" + d + "/classes");
    // The boot class path's archives answer boot-only searches, the user path's do not.
    bool boot = true;
    uint8_t* block = nullptr;
    uint32_t length = 0;
    EXPECT_TRUE(ooClassSearchStack::FindClass(fNameSpace, "java/lang/Object", &block, &length, &boot));
    EXPECT_TRUE(boot);
    // The caller owns the block that FindClass hands out and has to free it.
    if (block != nullptr) NativeFreeBuffer(block);
}

TEST_F(ClassPathSetup, AnInstallationDirectoryEndingInASeparatorGetsNoSecondOne) {
    const std::string h = fScratch.Path() + "/home/";
    Archive("home/Libraries/a.jar");
    Archive("home/Libraries/ext/e.jar");
    ooCmdLineArgs_StoreText(&gCmdLineArgs.fJavaHome, h.c_str());
    // Eight bytes hold seven characters and the terminator, hence substr(0, 7) below.
    char home[8];
    getJavaHomeInto(&gCmdLineArgs, home, sizeof home);
    EXPECT_EQ(std::string(home), h.substr(0, 7)) << "cut to the buffer";
    // The two steps run on their own here, so the rows contain nothing from the other sources.
    // Because h ends in '/', a second separator would show as "//" in the names.
    PushLibrariesDirectory(&gCmdLineArgs, fNameSpace);
    PushExtensionDirectories(&gCmdLineArgs, fNameSpace);
    std::vector<StackRow> expected = {{kJar, h + "Libraries/a.jar", true},
                                      {kJar, h + "Libraries/ext/e.jar", true}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    // Without an installation directory the text is empty.
    ooCmdLineArgs_ClearText(&gCmdLineArgs.fJavaHome);
    // Unset as well, so that a value in the environment of the person running the test cannot take
    // part.
    EnvironmentVariable noHome("VARNEHOME", nullptr);
    // The buffer still holds seven characters from the first call, so the empty result shows that
    // the terminator is written in this case too.
    getJavaHomeInto(&gCmdLineArgs, home, sizeof home);
    EXPECT_STREQ(home, "");
}

TEST_F(ClassPathSetup, ExtensionDirectoriesFromThePropertyShareOneList) {
    const std::string d = fScratch.Path();
    Archive("d1/y.jar");
    Archive("d1/x.jar");
    Directory("d2");
    Archive("d3/w.zip");
    // Must not appear in the rows: with java.ext.dirs set, the default extension directory is not
    // scanned.
    Archive("home/Libraries/ext/default.jar");
    // Elements without a trailing separator get one; the list of all directories is
    // pushed once, in scan order, not sorted across directories.
    ASSERT_TRUE(SetProperty("java.ext.dirs", (d + "/d1:" + d + "/d2::" + d + "/d3/").c_str()));
    ooCmdLineArgs_StoreText(&gCmdLineArgs.fBootClassPath, "first");
    PushExtensionDirectories(&gCmdLineArgs, fNameSpace);
    // The test merely stored "first" as the boot text, yet it is expected as a boot entry after
    // the extension archives.
    std::vector<StackRow> expected = {{kJar, d + "/d1/x.jar", true},
                                      {kJar, d + "/d1/y.jar", true},
                                      {kJar, d + "/d3/w.zip", true},
                                      {kDir, "first", true}};
    EXPECT_EQ(StackRows(fNameSpace), expected);
    EXPECT_EQ(Field(gCmdLineArgs.fBootClassPath),
              "first:" + d + "/d1/x.jar:" + d + "/d1/y.jar:" + d + "/d3/w.zip:");

    // Directories without archives push nothing and leave the boot class path alone.
    ooClassSearchStack::DeleteAll(fNameSpace);
    ASSERT_TRUE(SetProperty("java.ext.dirs", (d + "/d2:" + d + "/missing").c_str()));
    PushExtensionDirectories(&gCmdLineArgs, fNameSpace);
    PushLibrariesDirectory(&gCmdLineArgs, fNameSpace);
    // The boot text still holds the earlier list, but with no archive found it is not turned into
    // entries either.
    EXPECT_TRUE(StackRows(fNameSpace).empty());
    EXPECT_EQ(Field(gCmdLineArgs.fBootClassPath), "first:" + d + "/d1/x.jar:" + d + "/d1/y.jar:" + d +
                                                      "/d3/w.zip:");
}

// The user class path: which text is pushed, and what the fields hold afterwards. In the
// texts of a case "D/" stands for the scratch directory; "-" for unset.
TEST_F(ClassPathSetup, TheUserClassPathFallsBackToClasspathThenToTheCurrentDirectory) {
    // Ends in a separator, unlike in the tests above, because Expand replaces "D/" as a whole.
    const std::string d = fScratch.Path() + "/";
    Archive("lib/a.jar");
    Archive("secure/s.jar");
    struct Row {
        int fKind;
        // Still a pattern; the loop expands it when it builds the StackRow.
        const char* fName;
        bool fBoot;
    };
    struct Case {
        const char* fName;
        const char* fOption;     // -cp
        const char* fSecure;     // the secure class path
        const char* fClasspath;  // CLASSPATH
        const char* fVarne;      // VARNECLASSPATH
        std::vector<Row> fRows;
        const char* fClassPath;
        const char* fSecureAfter;
    };
    const Case cases[] = {
        {"nothing given: the current directory", "-", "-", "-", "-", {{kDir, ".", false}}, ".", "-"},
        {"an empty CLASSPATH counts as unset", "-", "-", "", "-", {{kDir, ".", false}}, ".", "-"},
        {"CLASSPATH when no option gives one, '*' expanded", "-", "-", "cpdir:D/lib/*", "-",
         {{kDir, "cpdir", false}, {kJar, "D/lib/a.jar", false}}, "cpdir:D/lib/a.jar", "-"},
        {"the option wins over CLASSPATH", "optdir", "-", "cpdir", "-", {{kDir, "optdir", false}},
         "optdir", "-"},
        {"VARNECLASSPATH first, as boot entries", "optdir", "-", "-", "envdir:envdir2",
         {{kDir, "envdir", true}, {kDir, "envdir2", true}, {kDir, "optdir", false}}, "optdir", "-"},
        {"a secure class path leaves out CLASSPATH and the current directory", "-", "D/secure/*",
         "cpdir", "-", {}, "", "D/secure/s.jar"},
        {"a secure class path keeps the option's path unexpanded", "D/lib/*", "D/secure/*", "-", "-",
         {{kDir, "D/lib/*", false}}, "D/lib/*", "D/secure/s.jar"},
    };
    auto text = [&](const char* pattern) { return Expand(pattern, d); };
    // "-" gives null and other texts pass through, so the empty CLASSPATH of the second case
    // really is set to an empty text.
    auto unsetOr = [&](const char* pattern) -> const char* {
        return std::strcmp(pattern, "-") == 0 ? nullptr : pattern;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fName);
        // PushUserClassPath adds to the stack and rewrites the fields, so both are cleared or the
        // rows of one case would show up in the next.
        ooClassSearchStack::DeleteAll(fNameSpace);
        ClearPathFields();
        if (unsetOr(c.fOption)) ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, text(c.fOption).c_str());
        if (unsetOr(c.fSecure)) {
            ooCmdLineArgs_StoreText(&gCmdLineArgs.fSecureClassPath, text(c.fSecure).c_str());
        }
        std::string classpath = text(c.fClasspath);
        // Lives until the end of the iteration, then the variable returns to the unset state that
        // the fixture made.
        EnvironmentVariable classPathVariable("CLASSPATH", unsetOr(c.fClasspath) ? classpath.c_str() : nullptr);
        EnvironmentVariable varne("VARNECLASSPATH", unsetOr(c.fVarne));
        PushUserClassPath(&gCmdLineArgs, fNameSpace);
        std::vector<StackRow> rows;
        for (const Row& row : c.fRows) rows.push_back({row.fKind, text(row.fName), row.fBoot});
        EXPECT_EQ(StackRows(fNameSpace), rows);
        EXPECT_EQ(Field(gCmdLineArgs.fClassPath), text(c.fClassPath));
        EXPECT_EQ(Field(gCmdLineArgs.fSecureClassPath),
                  unsetOr(c.fSecureAfter) ? text(c.fSecureAfter) : "<null>");
    }
}

}  // namespace
