// The names of an archive, and of the class search stack, as a Java String[]: length,
// order and texts, and null where no array can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooKEP.h"
#include "ClassLoading/Archives/ooKEPFile.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "ClassLoading/SearchPath/ooPath.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "KEPTestSupport.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "ZIPTestSupport.h"

namespace {

// Fixture for the name tests. UseStrings changes the object model services, which outlive a single
// test, so SetUp keeps a copy of them and TearDown installs that copy again. Each test can
// therefore start without a String class, ask for names, and only then call UseStrings.
class ArchiveNames : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        fSaved = ooObjectModel_Services();
    }
    void TearDown() override {
        // The search entries a test pushed are deleted here, before the base TearDown, because the
        // stack is reached through the inherited fNameSpace.
        ooClassSearchStack::DeleteAll(fNameSpace);
        ooObjectModel_Install(fSaved);
        ClassLoadingTest::TearDown();
    }
    // java.lang.String with its String[] class, as the object model sees them once the
    // core classes are loaded.
    void UseStrings() {
        ooJClass* stringClass = NewClass("java/lang/String");
        stringClass->fArrayClass = NewArrayClass(stringClass);
        fStringArrayClass = stringClass->fArrayClass;
        // Works on a copy of the current services and replaces one field, so the other services
        // stay as they were installed.
        ooObjectModelServices services = ooObjectModel_Services();
        services.fStringClass = stringClass;
        ooObjectModel_Install(services);
    }
    // The texts of a String[], checking that it is one.
    std::vector<std::string> Texts(ooArray* array) {
        std::vector<std::string> texts;
        // The marker text keeps a null array apart from an empty one, which gives an empty vector.
        // It also returns before fStringArrayClass is used, which is null until UseStrings has
        // run.
        if (array == nullptr) return {"<null array>"};
        // An array's class shows in its vtable word, so it must equal the vtable of the String[]
        // class made in UseStrings.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(fStringArrayClass->fCVTable), array->fVTable);
        for (int32_t i = 0; i < array->Length(); i++) {
            ooString* s = reinterpret_cast<ooString*>(array->fObject[i]);
            if (s == nullptr) {
                texts.push_back("<null>");
                continue;
            }
            // fUTFText is read only after EnsureUTF8 has been called on the string.
            ooString::EnsureUTF8(s);
            texts.push_back(reinterpret_cast<const char*>(s->fUTFText));
        }
        return texts;
    }

    ooObjectModelServices fSaved;
    ooClass* fStringArrayClass = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ArchiveNames, JarNamesOfEachKindInDirectoryOrder) {
    ZipBytes image = ZipFixtureBytes("small.zip");
    ooJAR jar(image.data(), static_cast<uint32_t>(image.size()), fNameSpace, "small.zip");
    // Must come before UseStrings: without a String class the result is null, even though the
    // archive is readable and has a class.
    EXPECT_EQ(jar.Names(kJARClasses), nullptr) << "no String class yet";
    UseStrings();
    struct Kind {
        int fKind;
        Names fNames;
    } kinds[] = {{kJARClasses, {"p/A"}},
                 {kJARResources, {"p/r.txt", "t.txt"}},
                 {kJARDirectories, {"p/"}}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.fKind);
        EXPECT_EQ(Texts(jar.Names(k.fKind)), k.fNames);
    }

    // A bigger archive: nested directories and members at the top.
    ZipBytes tool = ZipFixtureBytes("tool.jar");
    ooJAR big(tool.data(), static_cast<uint32_t>(tool.size()), fNameSpace, "tool.jar");
    Names classes = Texts(big.Names(kJARClasses));
    EXPECT_EQ(static_cast<int>(classes.size()), big.ClassCount());
    Names walked;
    // The callback takes a context pointer, so the lambda captures nothing and reaches walked
    // through that argument.
    big.ForEachName(kJARClasses, [](const char* name, void* context) {
        static_cast<Names*>(context)->push_back(name);
    }, &walked);
    // Compared unsorted, so the array must match the walk in order as well as in content.
    EXPECT_EQ(classes, walked);
    EXPECT_NE(std::find(classes.begin(), classes.end(), "a/b/Hello"), classes.end());
    EXPECT_NE(std::find(classes.begin(), classes.end(), "Top"), classes.end());

    // An archive that cannot be opened has no names.
    ooJAR missing("/nonexistent/none.jar", fNameSpace, true);
    // Output is captured around the call and thrown away, which keeps messages about the missing
    // file out of the test log.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(missing.Names(kJARClasses), nullptr);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

TEST_F(ArchiveNames, KepNamesOfClassesAndResources) {
    Bytes archive = BuildArchive({{"p/C", true, ::Text("c"), false},
                                  {"p/q/D", true, ::Text("d"), true},
                                  {"Top", true, ::Text("t"), false},
                                  {"p/r.txt", false, ::Text("r"), false},
                                  {"top.txt", false, ::Text("t"), true}});
    ooKEP kep(archive.data(), static_cast<uint32_t>(archive.size()), fNameSpace, "names.kep");
    // Fatal on failure, because the loop below dereferences Reader().
    ASSERT_NE(kep.Reader(), nullptr);
    EXPECT_EQ(kep.Names(kKEPClasses), nullptr) << "no String class yet";
    UseStrings();
    struct Kind {
        int fKind;
        int fCount;
    } kinds[] = {{kKEPClasses, kep.ClassCount()}, {kKEPResources, kep.ResourceCount()}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.fKind);
        Names names = Texts(kep.Names(k.fKind));
        Names walked;
        kep.Reader()->ForEachName(k.fKind, [&walked](const char* name) { walked.push_back(name); });
        // Order is checked here against the reader's own walk. The literal lists further down are
        // compared after sorting, so they don't depend on the archive's order.
        EXPECT_EQ(names, walked);
        EXPECT_EQ(static_cast<int>(names.size()), k.fCount);
    }
    Names classes = Texts(kep.Names(kKEPClasses));
    std::sort(classes.begin(), classes.end());
    // std::sort compares bytes, so upper case comes first: 'T' (84) sorts before 'p' (112), and
    // "p/C" before "p/q/D".
    EXPECT_EQ(classes, (Names{"Top", "p/C", "p/q/D"}));
    Names resources = Texts(kep.Names(kKEPResources));
    std::sort(resources.begin(), resources.end());
    EXPECT_EQ(resources, (Names{"p/r.txt", "top.txt"}));

    // A KEP without a readable archive has no names.
    Bytes broken = {'n', 'o', 't', ' ', 'k', 'e', 'p'};
    testing::internal::CaptureStdout();
    ooKEP bad(broken.data(), static_cast<uint32_t>(broken.size()), fNameSpace, "bad.kep");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bad.Names(kKEPClasses), nullptr);
}

TEST_F(ArchiveNames, SearchStackNamesInSearchOrder) {
    EXPECT_EQ(ooClassSearchStack::Names(fNameSpace), nullptr) << "no String class yet";
    UseStrings();
    // With a String class in place, an empty stack gives an array of length 0, not null.
    EXPECT_EQ(Texts(ooClassSearchStack::Names(fNameSpace)), Names{}) << "an empty stack";
    // Static because the jar built on these bytes stays on the stack until TearDown, after the
    // test's locals are gone.
    static ZipBytes image = ZipFixtureBytes("small.zip");
    ooJAR* jar = new ooJAR(image.data(), static_cast<uint32_t>(image.size()), fNameSpace, "mem.jar");
    ASSERT_TRUE(ooClassSearchStack::Push(fNameSpace, new ooJARSearchEntry(jar, fNameSpace, true), false));
    // Directory entries do not own their paths; the paths go with the test's heaps.
    ooPath* first = new ooPath("first/dir", fNameSpace);
    ooPath* second = new ooPath("second", fNameSpace);
    ASSERT_TRUE(ooClassSearchStack::Push(fNameSpace, new ooFileSearchEntry(first, false), false));
    // The last argument of Push picks the end: false appends, true puts the entry in front. The
    // stack grows from mem.jar to mem.jar, first/dir and then to second, mem.jar, first/dir.
    ASSERT_TRUE(ooClassSearchStack::Push(fNameSpace, new ooFileSearchEntry(second, false), true));
    EXPECT_EQ(Texts(ooClassSearchStack::Names(fNameSpace)), (Names{"second", "mem.jar", "first/dir"}));
}

}  // namespace
