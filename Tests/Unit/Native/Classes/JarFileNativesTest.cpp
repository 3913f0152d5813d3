// The natives of orvo.util.JarFile over this build's System.kep and a stored ZIP fixture,
// opened from their files and from bytes in memory.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ClassNativesFixture.h"
#include "Native/Classes/ooJarFileNatives.h"

namespace {

using J = varne_util_JarFile;

const std::string kZip = std::string(NATIVE_ZIP_FIXTURE_DIR) + "/stored.zip";
const std::string kKep = NATIVE_SYSTEM_KEP;

// Each test gets a fresh VM from the base fixture, with the JarFile class loaded on top of it. The
// tests then call the natives as plain functions and pass the Java object as the first argument.
class JarFileNatives : public ClassNatives {
protected:
    void SetUp() override {
        ClassNatives::SetUp();
        fJarFile = Load("orvo/util/JarFile");
        // A fatal assertion, because NewJarFile would otherwise create objects of a null class.
        ASSERT_NE(fJarFile, nullptr);
    }
    // A JarFile object that was never opened.
    ooObject* NewJarFile() { return ooObject_New(fJarFile, 0); }

    // Reads the whole file into a new Java byte array, as openMem takes its archive from one. A
    // file that cannot be opened is recorded as a failure but does not stop the method: the null
    // checks below skip reading and closing, and the result is an empty array.
    ooArray* FileBytes(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr) << path;
        std::vector<uint8_t> bytes;
        // An int rather than a char, so that EOF stays distinct from a data byte of 0xFF.
        int c;
        while (file != nullptr && (c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        if (file != nullptr) std::fclose(file);
        ooArray* array = ooArray_New(fNameSpace->fArray_byte, static_cast<int32_t>(bytes.size()));
        std::memcpy(array->fByte, bytes.data(), bytes.size());
        return array;
    }
    // Copies the names out and sorts them, so that callers can compare or binary-search them
    // whatever order the archive lists them in. A null array gives an empty vector.
    static std::vector<std::string> Strings(ooArray* array) {
        std::vector<std::string> out;
        for (int32_t i = 0; array != nullptr && i < array->fLength; ++i)
            out.push_back(Text(static_cast<ooString*>(array->fObject[i])));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Compares two bytes of the class-file magic 0xCAFEBABE, after making sure that more than four
    // bytes follow the start: with at = 0 the array needs at least five. The casts bring the bytes
    // into the range 0 to 255 before the comparison.
    static bool StartsWithMagic(ooArray* bytes, uint32_t at) {
        return bytes != nullptr && static_cast<uint32_t>(bytes->fLength) > at + 4 &&
               static_cast<uint8_t>(bytes->fByte[at]) == 0xCA && static_cast<uint8_t>(bytes->fByte[at + 1]) == 0xFE;
    }

    ooClass* fJarFile = nullptr;
};

TEST_F(JarFileNatives, AKEPFileIsReadByTheKEPReaderAndClosesToNothing) {
    ooObject* jar = NewJarFile();
    ASSERT_EQ(Outcome([&] { J::openFile(jar, Str(kKep.c_str()), 0); }), "");
    EXPECT_EQ(J::ensureLoaded(jar), 1);
    EXPECT_EQ(Text(J::getName(jar)), kKep);
    int32_t classes = J::getNumberOfClasses(jar);
    // A lower bound instead of an exact count, so the test does not depend on how many classes
    // this build packs.
    EXPECT_GT(classes, 100);
    std::vector<std::string> names = Strings(J::getClassNames(jar));
    EXPECT_EQ(names.size(), static_cast<size_t>(classes));
    // The binary search relies on the sorting done by Strings.
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "java/lang/String"));
    ooArray* string = J::getClass(jar, Str("java/lang/String"));
    ASSERT_NE(string, nullptr);
    EXPECT_GT(string->fLength, 16) << "packed prefix and class";
    EXPECT_EQ(J::getClass(jar, Str("java/lang/NoSuchClassHere")), nullptr);

    J::close(jar);
    // After the close, lookups answer null or 0. They do not throw, which is why they need no
    // Outcome wrapper here.
    EXPECT_EQ(J::getClass(jar, Str("java/lang/String")), nullptr);
    EXPECT_EQ(J::getNumberOfClasses(jar), 0);
    EXPECT_EQ(J::getClassNames(jar), nullptr);
    EXPECT_EQ(J::getName(jar), nullptr);
    EXPECT_EQ(J::ensureLoaded(jar), 0);
    J::close(jar);  // closing twice does nothing
}

// openMem gets no hint of the format, so the two arrays must be told apart by their content. The
// names show which reader took over: "<unnamed>" for the KEP bytes, a name starting with "memfs"
// for the ZIP bytes.
TEST_F(JarFileNatives, BytesWithAKEPTagAreAKEPArchiveAndOtherBytesAJAR) {
    ooObject* kep = NewJarFile();
    ooArray* kepBytes = FileBytes(kKep);
    ASSERT_EQ(Outcome([&] { J::openMem(kep, kepBytes, 0, kepBytes->fLength); }), "");
    EXPECT_EQ(Text(J::getName(kep)), "<unnamed>");
    ooObject* fromFile = NewJarFile();
    J::openFile(fromFile, Str(kKep.c_str()), 0);
    // The same archive opened from its file supplies the expected count.
    EXPECT_EQ(J::getNumberOfClasses(kep), J::getNumberOfClasses(fromFile));

    ooObject* zip = NewJarFile();
    ooArray* zipBytes = FileBytes(kZip);
    ASSERT_EQ(Outcome([&] { J::openMem(zip, zipBytes, 0, zipBytes->fLength); }), "");
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test.
    EXPECT_EQ(Text(J::getName(zip)).rfind("memfs", 0), 0u) << Text(J::getName(zip));
    EXPECT_EQ(J::getNumberOfClasses(zip), 3);
    // The expected names stand in byte order, as Strings sorts them: 'T' comes before 'a', and the
    // 'O' of "a/Other" before the 'b' of "a/b/Hello".
    EXPECT_EQ(Strings(J::getClassNames(zip)), (std::vector<std::string>{"Top", "a/Other", "a/b/Hello"}));
    EXPECT_TRUE(StartsWithMagic(J::getClass(zip, Str("a/b/Hello")), 0));
    EXPECT_NE(J::getResource(zip, Str("a/b/res.txt")), nullptr);
    EXPECT_EQ(J::getResource(zip, Str("A/B/RES.TXT")), nullptr) << "names are case-sensitive";
    EXPECT_EQ(J::getResource(zip, Str("no/such.txt")), nullptr);
    J::close(kep);
    J::close(fromFile);
    J::close(zip);
}

TEST_F(JarFileNatives, AJARFileMayBeOpenedLater) {
    ooObject* jar = NewJarFile();
    // The last argument is 1 here, where the other tests pass 0. ensureLoaded must then answer 1
    // before the name and the classes are asked for.
    ASSERT_EQ(Outcome([&] { J::openFile(jar, Str(kZip.c_str()), 1); }), "");
    EXPECT_EQ(J::ensureLoaded(jar), 1);
    EXPECT_EQ(Text(J::getName(jar)), kZip);
    EXPECT_TRUE(StartsWithMagic(J::getClass(jar, Str("Top")), 0));
    J::close(jar);
}

TEST_F(JarFileNatives, ArgumentChecks) {
    ooObject* jar = NewJarFile();
    ooArray* bytes = ooArray_New(fNameSpace->fArray_byte, 8);
    EXPECT_EQ(Outcome([&] { J::openFile(jar, nullptr, 0); }), "java/lang/NullPointerException");
    // A null array is refused even when the region is empty.
    EXPECT_EQ(Outcome([&] { J::openMem(jar, nullptr, 0, 0); }), "java/lang/NullPointerException");
    // Offset 4 plus length 5 ends at 9, one past the 8 bytes of the array.
    EXPECT_EQ(Outcome([&] { J::openMem(jar, bytes, 4, 5); }), "java/lang/ArrayIndexOutOfBoundsException");
    // The region would end at 1, inside the array, so the negative offset has to be caught by
    // itself.
    EXPECT_EQ(Outcome([&] { J::openMem(jar, bytes, -1, 2); }), "java/lang/ArrayIndexOutOfBoundsException");
    // The refused opens above left nothing behind: the object still answers like one that was
    // never opened.
    EXPECT_EQ(J::getClass(jar, Str("Top")), nullptr) << "never opened";
    EXPECT_EQ(J::getNumberOfResources(jar), 0);
}

}  // namespace
