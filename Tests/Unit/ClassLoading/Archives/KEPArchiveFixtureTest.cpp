// Archives written by the KEP writer tool (fixture archives packed at build time from a
// small tree, and the built-in System.kep), read back by the reader.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/Archives/ooKEPFile.h"
#include "KEPTestSupport.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

// Opens archives packed by the KEP writer, from a file and from memory, and compares what the
// reader returns with expected files from the build. CheckArchive holds the expectations common to
// the fixture archives, and each fixture row tells it which version and class form to look for.
// The System.kep tests use the shared table of built-in archives, so they empty it before and
// after. ListClasses walks the class directory to produce the names System.kep must list.
const std::string kFixtures = KEP_FIXTURE_DIR;
const std::string kClasses = KEP_CLASSES_DIR;

// The bare "Object" lies in the default package beside java/lang/Object, so a lookup that ignored
// the package would return the wrong entry.
const char* const kTreeClasses[] = {"java/lang/Object", "java/lang/String", "java/lang/Throwable",
                                    "Object"};

struct Fixture {
    const char* fFile;
    uint32_t fVersion;
    bool fPacked;
};
const Fixture kArchives[] = {
    {"packed_v0.kep", 0, true},
    {"packed_v1.kep", 1, true},
    {"plain_v1.kep", 1, false},
};

// In plain form one class file serves both Object entries, so "Object" maps to
// expected/java/lang/Object.class. Packed bytes depend on the version and the full name: "Object"
// in version 1 is expected/v1/Object.packed.
std::string ExpectedClass(const Fixture& fixture, const std::string& name) {
    std::string file = name == "Object" ? "java/lang/Object" : name;
    if (!fixture.fPacked) return kFixtures + "/expected/" + file + ".class";
    return kFixtures + "/expected/v" + std::to_string(fixture.fVersion) + "/" + name + ".packed";
}

class KEPWriterArchives : public KEPTest {};

// A failed ASSERT returns only from this function, so the calling test still goes on to the next
// fixture.
void CheckArchive(ooKEP* kep, const Fixture& fixture) {
    ooKEP::KepFile* reader = kep->Reader();
    ASSERT_NE(reader, nullptr) << fixture.fFile;
    EXPECT_EQ(reader->Version(), fixture.fVersion);
    EXPECT_EQ(kep->ClassCount(), 4);
    EXPECT_EQ(kep->ResourceCount(), 5);
    std::set<std::string> classes;
    // Collecting into a set ignores order but would also hide a name listed twice; the count of
    // four above covers that.
    reader->ForEachName(kKEPClasses, [&classes](const char* name) { classes.insert(name); });
    EXPECT_EQ(classes, std::set<std::string>(std::begin(kTreeClasses), std::end(kTreeClasses)));
    for (const char* name : kTreeClasses) {
        Bytes data;
        uint32_t prefix[4];
        ASSERT_EQ(ReadClass(kep, name, &data, prefix), 0) << name;
        EXPECT_EQ(data, ReadFileBytes(ExpectedClass(fixture, name))) << fixture.fFile << " " << name;
        EXPECT_EQ(prefix[0], 0xCAFEBABFu);
        EXPECT_EQ(prefix[1], fixture.fVersion);
        // The prefix carries table addresses as 32-bit words, so the reader's pointers are
        // narrowed the same way before comparing. A null table gives 0.
        EXPECT_EQ(prefix[2], uint32_t(reinterpret_cast<uintptr_t>(reader->StringTable())));
        EXPECT_EQ(prefix[3], uint32_t(reinterpret_cast<uintptr_t>(reader->IntegerTable())));
    }
    if (fixture.fPacked) {
        // Row 0 of the string table is unused, so a count of 1 would mean that no string is
        // shared.
        EXPECT_GT(reader->StringCount(), 1u) << "strings shared by the classes";
        EXPECT_EQ(reader->IntegerTable() != nullptr, fixture.fVersion == 1);
    } else {
        EXPECT_EQ(reader->StringTable(), nullptr) << "plain classes need no constant pool";
    }
    // "java/lang/String" is also a class in this archive, and the resource read must return the
    // tree file instead. The backslash in "res\\noise.bin" checks that both separators reach the
    // same entry.
    struct Resource {
        const char* fName;
        const char* fFile;
    } resources[] = {{"java/lang/String", "tree/java/lang/String"},
                     {"res/text.txt", "tree/res/text.txt"},
                     {"res\\noise.bin", "tree/res/noise.bin"},
                     {"res/empty.bin", "tree/res/empty.bin"}};
    for (const Resource& resource : resources) {
        Bytes data;
        ASSERT_EQ(ReadResource(kep, resource.fName, &data), 0) << resource.fName;
        EXPECT_EQ(data, ReadFileBytes(kFixtures + "/" + resource.fFile)) << resource.fName;
    }
    char* mainClass = kep->ReadManifest();
    ASSERT_NE(mainClass, nullptr);
    EXPECT_STREQ(mainClass, "fixture.Main");
    NativeFreeBuffer(mainClass);
    uint32_t length = 0;
    uint8_t* preload = kep->ReadPreload(&length);
    ASSERT_NE(preload, nullptr);
    // Preload data is a four-byte big-endian class count, here 2, followed by the class files back
    // to back in this order. The expected bytes are plain class files for packed archives too.
    Bytes expected = {0, 0, 0, 2};
    for (const char* name : {"java/lang/Object", "java/lang/Throwable"}) {
        Bytes file = ReadFileBytes(kFixtures + "/expected/" + name + ".class");
        expected.insert(expected.end(), file.begin(), file.end());
    }
    EXPECT_EQ(Bytes(preload, preload + length), expected);
    NativeFreeBuffer(preload);
}

TEST_F(KEPWriterArchives, FileArchivesOfBothVersionsAndForms) {
    for (const Fixture& fixture : kArchives) {
        ::testing::internal::CaptureStdout();
        ooKEP kep((kFixtures + "/" + fixture.fFile).c_str(), nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        CheckArchive(&kep, fixture);
    }
}

TEST_F(KEPWriterArchives, MemoryArchivesOfBothVersionsAndForms) {
    for (const Fixture& fixture : kArchives) {
        Bytes data = ReadFileBytes(kFixtures + "/" + fixture.fFile);
        OpenedKEP opened;
        OpenMemoryKEP(data, &opened);
        EXPECT_EQ(opened.fOutput, "");
        CheckArchive(opened.fKEP, fixture);
    }
}

// A failing stat64 also gives false, so an entry that cannot be examined is skipped by ListClasses
// rather than entered.
bool IsDirectory(const std::string& path) {
    struct stat64 info;
    return stat64(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Class names (internal, without ".class") of every class file below the directory.
void ListClasses(const std::string& root, const std::string& prefix, std::set<std::string>* out) {
    DIR* dir = opendir((root + "/" + prefix).c_str());
    ASSERT_NE(dir, nullptr) << root << "/" << prefix;
    // The 64-bit form: inode numbers of this file system may not fit the 32-bit record.
    while (dirent64* entry = readdir64(dir)) {
        std::string name = entry->d_name;
        // Following "." or ".." would make the recursion revisit directories without end.
        if (name == "." || name == "..") continue;
        std::string relative = prefix.empty() ? name : prefix + "/" + name;
        // Requiring more than six characters keeps a file called just ".class" from adding an
        // empty class name.
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".class") == 0) {
            out->insert(relative.substr(0, relative.size() - 6));
        } else if (IsDirectory(root + "/" + relative)) {
            ListClasses(root, relative, out);
        }
    }
    closedir(dir);
}

// Reads seven bits per byte, lowest group first, until a byte with a clear high bit or the fifth
// byte. 0x8C 0x01 gives 12 + (1 << 7) = 140; empty data gives 0.
uint32_t LeadingVarint(const Bytes& data) {
    uint32_t value = 0;
    for (size_t i = 0; i < data.size() && i < 5; i++) {
        value |= uint32_t(data[i] & 0x7F) << (7 * i);
        if ((data[i] & 0x80) == 0) break;
    }
    return value;
}

TEST(KEPBuiltinArchives, TableHoldsExactlySystemKep) {
    ForgetBuiltinArchives();
    int cursor = 0;
    uint32_t length;
    const char* name;
    // The same cursor is used again after registration, so running off the empty table must leave
    // it at row 0.
    EXPECT_EQ(NextBuiltinArchive(&cursor, &length, &name), nullptr) << "empty table";
    ASSERT_TRUE(RegisterSystemArchive());
    static const uint8_t other[4] = {1, 2, 3, 4};
    EXPECT_FALSE(RegisterBuiltinArchive(other, 4, "Other.kep")) << "room for one row only";
    const uint8_t* data = NextBuiltinArchive(&cursor, &length, &name);
    uint32_t systemLength;
    EXPECT_EQ(data, SystemArchiveData(&systemLength));
    EXPECT_EQ(length, systemLength);
    EXPECT_STREQ(name, "System.kep");
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(NextBuiltinArchive(&cursor, &length, &name), nullptr);
    EXPECT_EQ(cursor, 1);
    ForgetBuiltinArchives();
}

TEST_F(KEPWriterArchives, SystemKepListsEveryClassOfTheClassLibrary) {
    ForgetBuiltinArchives();
    ASSERT_TRUE(RegisterSystemArchive());
    int cursor = 0;
    uint32_t length;
    const char* name;
    const uint8_t* data = NextBuiltinArchive(&cursor, &length, &name);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data, data + length), ReadFileBytes(KEP_SYSTEM_ARCHIVE))
        << "the linked data is the packed archive of this build";
    ::testing::internal::CaptureStdout();
    ooKEP kep(data, length, nullptr, name);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(kep.Reader(), nullptr);
    EXPECT_EQ(kep.Reader()->Version(), 1u);
    std::set<std::string> expected;
    ListClasses(kClasses, "", &expected);
    ASSERT_FALSE(expected.empty());
    std::set<std::string> listed;
    kep.Reader()->ForEachName(kKEPClasses, [&listed](const char* n) { listed.insert(n); });
    EXPECT_EQ(listed, expected);
    // The set comparison cannot see duplicates, but the count can.
    EXPECT_EQ(kep.ClassCount(), int(expected.size()));
    EXPECT_EQ(kep.ResourceCount(), 0);
    for (const std::string& cls : expected) {
        Bytes packed;
        uint32_t prefix[4];
        ASSERT_EQ(ReadClass(&kep, cls.c_str(), &packed, prefix), 0) << cls;
        EXPECT_EQ(prefix[0], 0xCAFEBABFu);
        EXPECT_EQ(prefix[1], 1u);
        // A packed class starts with its class file's constant_pool_count.
        Bytes file = ReadFileBytes(kClasses + "/" + cls + ".class");
        // In a class file the count occupies bytes 8 and 9, big-endian, after the four-byte magic
        // and two two-byte version numbers. The size check keeps both reads inside the file.
        ASSERT_GE(file.size(), 10u);
        EXPECT_EQ(LeadingVarint(packed), (uint32_t(file[8]) << 8) | file[9]) << cls;
    }
    ForgetBuiltinArchives();
}

}  // namespace
