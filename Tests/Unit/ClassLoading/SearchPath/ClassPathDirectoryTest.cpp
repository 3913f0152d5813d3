// Class-path directories: class files and resources read whole, names that would leave the
// directory refused, paths that do not fit refused, resource locations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/SearchPath/ooPath.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "SearchPathTestSupport.h"

namespace {

class ClassPathDirectory : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        fRoot.Write("secret.txt", "outside");
        fRoot.Write("secret.class", "outside class");
        fRoot.Write("dir/p/q/C.class", "class C");
        fRoot.Write("dir/R.class", "class R");
        fRoot.Write("dir/res/x.txt", "resource x");
        fDirectory = fRoot.Path() + "/dir";
    }
    ScratchDirectory fRoot;
    std::string fDirectory;
};

std::string Take(int status, uint8_t* block, uint32_t length) {
    std::string text = status == 0 ? std::string(reinterpret_cast<char*>(block), length) : "<" + std::to_string(status) + ">";
    if (block != nullptr) NativeFreeBuffer(block);
    return text;
}

std::string Class(ooPath* path, const char* name) {
    uint8_t* block = nullptr;
    uint32_t length = 0;
    int status = path->FindClass(name, &length, &block);
    return Take(status, block, length);
}

std::string Resource(ooPath* path, const char* name) {
    uint8_t* block = nullptr;
    uint32_t length = 0;
    int status = path->FindResource(name, &length, &block);
    return Take(status, block, length);
}

TEST_F(ClassPathDirectory, ClassesAndResourcesReadWholeAndNamesStayInside) {
    ooPath path(fDirectory.c_str(), fNameSpace);
    struct Case {
        bool fClass;
        const char* fName;
        const char* fResult;
    } cases[] = {
        {true, "p/q/C", "class C"},
        {true, "p\\q\\C", "class C"},
        {true, "R", "class R"},
        {true, "p/q/Missing", "<10002>"},
        {true, "../secret", "<10002>"},       // the file exists, outside the directory
        {true, "p/../R", "<10002>"},          // any ".." component is refused
        {false, "res/x.txt", "resource x"},
        {false, "res\\x.txt", "resource x"},
        {false, "p/q/C.class", "class C"},
        {false, "../secret.txt", "<10002>"},
        {false, "res/../../secret.txt", "<10002>"},
        {false, "..\\secret.txt", "<10002>"},
        {false, "res", "<10002>"},            // a directory reads as no resource
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fClass ? Class(&path, c.fName) : Resource(&path, c.fName), c.fResult) << c.fName;
    }
    // A trailing separator of the directory stays and still finds the file.
    std::string slashed = fDirectory + "/";
    ooPath withSlash(slashed.c_str(), fNameSpace);
    EXPECT_EQ(Class(&withSlash, "R"), "class R");
    EXPECT_STREQ(withSlash.Text(), slashed.c_str());
}

TEST_F(ClassPathDirectory, DotIsTheWorkingDirectory) {
    char saved[2048];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(fDirectory.c_str()), 0);
    ooPath dot(".", fNameSpace);
    EXPECT_EQ(Class(&dot, "R"), "class R");
    char location[2048];
    EXPECT_EQ(dot.ResourceLocation("res/x.txt", location, sizeof location), 0);
    EXPECT_EQ(std::string(location), fDirectory + "/./res/x.txt");
    EXPECT_EQ(dot.ResourceLocation("res/none.txt", location, sizeof location), 10002);
    // A location that does not fit the output is not reported cut.
    EXPECT_EQ(dot.ResourceLocation("res/x.txt", location, 10), 10002);
    ASSERT_EQ(chdir(saved), 0);

    ooPath absolute(fDirectory.c_str(), fNameSpace);
    EXPECT_EQ(absolute.ResourceLocation("res/x.txt", location, sizeof location), 0);
    EXPECT_EQ(std::string(location), fDirectory + "/res/x.txt");
}

TEST_F(ClassPathDirectory, BufferConventionAndPathsThatDoNotFit) {
    ooPath path(fDirectory.c_str(), fNameSpace);
    // A larger caller buffer is used as it is; the length word becomes the file's length.
    uint8_t* own = static_cast<uint8_t*>(NativeAllocBuffer(100));
    uint8_t* buffer = own;
    uint32_t length = 100;
    ASSERT_EQ(path.FindClass("R", &length, &buffer), 0);
    EXPECT_EQ(buffer, own);
    EXPECT_EQ(length, 7u);
    // A smaller one is replaced by a block of the file's length.
    length = 3;
    ASSERT_EQ(path.FindResource("res/x.txt", &length, &buffer), 0);
    EXPECT_NE(buffer, own);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "resource x");
    NativeFreeBuffer(buffer);
    NativeFreeBuffer(own);

    // A directory and name that do not fit 2048 bytes find nothing.
    std::string longName(2100, 'n');
    std::string longDirectory = fDirectory + "/" + std::string(2040 - fDirectory.size(), 'd');
    ooPath far(longDirectory.c_str(), fNameSpace);
    EXPECT_STREQ(far.Text(), longDirectory.c_str()) << "the path is kept whole";
    EXPECT_EQ(Class(&far, "R"), "<10002>");
    EXPECT_EQ(Class(&path, longName.c_str()), "<10002>");
    char output[16];
    EXPECT_EQ(path.ClassFilePath("R", output, sizeof output), nullptr);
}

TEST_F(ClassPathDirectory, VerboseNamesWhatWasLoaded) {
    ooPath path(fDirectory.c_str(), fNameSpace);
    gCmdLineArgs.fVerbose = true;
    testing::internal::CaptureStdout();
    Class(&path, "p/q/C");
    Resource(&path, "res/x.txt");
    Class(&path, "p/q/Missing");
    std::string out = testing::internal::GetCapturedStdout();
    gCmdLineArgs.fVerbose = false;
    EXPECT_EQ(out, "[loaded p/q/C from " + fDirectory + "]\n[loaded resource res/x.txt from " +
                       fDirectory + "]\n");
}

}  // namespace
