// The JAR and ZIP reader over archives made by Python's zipfile and the host jar tool:
// members read back byte-exact, refused archives, name normalisation, the buffer
// convention, and archives cut short or damaged byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooJAR.h"
#include "ClassLoading/Archives/ooManifest.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "ZIPTestSupport.h"

namespace {

class JARReader : public ClassLoadingTest {};

bool HaveToolJar() { return std::ifstream(ZipFixture("tool.jar")).good(); }

std::vector<std::string> ReadableArchives() {
    std::vector<std::string> names = {"stored.zip", "deflated.zip", "comment.zip", "small.zip",
                                      "longest.zip"};
    if (HaveToolJar()) names.push_back("tool.jar");
    return names;
}

void ExpectMembersReadBack(ooJAR* jar, const std::string& archive) {
    auto members = ZipFixtureMembers(archive);
    ASSERT_FALSE(members.empty()) << archive;
    for (const auto& member : members) {
        ZipBytes data;
        EXPECT_EQ(ReadJARMember(jar, member.first, &data), kJARFound) << archive << " " << member.first;
        EXPECT_TRUE(data == member.second) << archive << " " << member.first << ": "
                                           << data.size() << " bytes, expected "
                                           << member.second.size();
        // A class is a resource too, under its full name.
        ZipBytes asResource;
        EXPECT_EQ(ReadJARResource(jar, member.first, &asResource), kJARFound) << member.first;
        EXPECT_TRUE(asResource == member.second) << member.first;
    }
}

TEST_F(JARReader, EveryMemberReadsBackByteExactFromFilesAndMemory) {
    if (!HaveToolJar()) std::printf("no host jar tool: tool.jar not checked\n");
    for (const std::string& archive : ReadableArchives()) {
        SCOPED_TRACE(archive);
        std::string path = ZipFixture(archive);
        ooJAR fromFile(path.c_str(), nullptr, true);
        EXPECT_TRUE(fromFile.Open()) << fromFile.OpenError();
        ExpectMembersReadBack(&fromFile, archive);

        ZipBytes image = ZipFixtureBytes(archive);
        ooJAR fromMemory(image.data(), static_cast<uint32_t>(image.size()), nullptr, archive.c_str());
        EXPECT_TRUE(fromMemory.Open()) << fromMemory.OpenError();
        EXPECT_STREQ(fromMemory.NameText(), archive.c_str());
        ExpectMembersReadBack(&fromMemory, archive);
    }
}

TEST_F(JARReader, CountsAndNamesLeaveDirectoryMembersOut) {
    ZipBytes image = ZipFixtureBytes("small.zip");
    ooJAR jar(image.data(), static_cast<uint32_t>(image.size()), nullptr, nullptr);
    ASSERT_TRUE(jar.Open());
    EXPECT_EQ(jar.ClassCount(), 1);
    EXPECT_EQ(jar.ResourceCount(), 2);
    struct Kind {
        int fKind;
        std::vector<std::string> fNames;
    } kinds[] = {{kJARClasses, {"p/A"}},
                 {kJARResources, {"p/r.txt", "t.txt"}},
                 {kJARDirectories, {"p/"}}};
    for (const Kind& k : kinds) {
        std::vector<std::string> names;
        jar.ForEachName(k.fKind, [](const char* name, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(name);
        }, &names);
        EXPECT_EQ(names, k.fNames) << k.fKind;
    }
    // Unnamed memory archives are numbered.
    ooJAR second(image.data(), static_cast<uint32_t>(image.size()), nullptr, nullptr);
    EXPECT_EQ(std::strncmp(jar.NameText(), "memfs", 5), 0);
    EXPECT_STRNE(jar.NameText(), second.NameText());
}

TEST_F(JARReader, RefusedArchivesSayWhyOnceAndAnswerCannotOpen) {
    struct Case {
        const char* fArchive;
        int fCode;
    } cases[] = {
        {"prefixed.zip", -10},  // data in front of the archive
        {"bzip2.zip", -15},     // compression method 12
        {"method6.zip", -16},   // compression method 6
        {"toolong.zip", -17},   // a simple name of 1024 bytes
        {"toolongdir.zip", -17},  // a directory of 1024 bytes
    };
    for (const Case& c : cases) {
        std::string path = ZipFixture(c.fArchive);
        ooJAR jar(path.c_str(), nullptr, true);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(jar.Open()) << c.fArchive;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open jar file\n");
        EXPECT_EQ(jar.OpenError(), c.fCode) << c.fArchive;
        // The failed open is final: no second attempt, no second message.
        testing::internal::CaptureStderr();
        ZipBytes data;
        EXPECT_EQ(ReadJARMember(&jar, "t.txt", &data), kJARCannotOpen);
        EXPECT_EQ(ReadJARMember(&jar, "a/b/Hello.class", &data), kJARCannotOpen);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // Too short to hold an end record, and no end record at all.
    ZipBytes junk(100, 'x');
    for (uint32_t length : {0u, 21u, 100u}) {
        testing::internal::CaptureStderr();
        ooJAR jar(junk.data(), length, nullptr, "junk");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(jar.OpenError(), -7) << length;
        EXPECT_EQ(jar.NameText(), nullptr) << "a memory archive that failed keeps no name";
    }
    // A missing file.
    testing::internal::CaptureStderr();
    ooJAR missing("/nonexistent/dir/x.jar", nullptr, false);
    testing::internal::GetCapturedStderr();
    ZipBytes data;
    EXPECT_EQ(ReadJARMember(&missing, "t.txt", &data), kJARCannotOpen);
}

TEST_F(JARReader, ResourceNamesAreNormalised) {
    ZipBytes image = ZipFixtureBytes("deflated.zip");
    ooJAR jar(image.data(), static_cast<uint32_t>(image.size()), nullptr, "n.zip");
    ZipBytes expected = ZipFixtureBytes("tree/a/b/res.txt");
    struct Case {
        const char* fName;
        bool fIgnoreCase;
        bool fFound;
    } cases[] = {
        {"a/b/res.txt", false, true},       {"/a/b/res.txt", false, true},
        {"\\a\\b\\res.txt", false, true},   {"a/x/../b/res.txt", false, true},
        {"./a/./b/res.txt", false, true},   {"A/B/RES.TXT", true, true},
        {"A/B/RES.TXT", false, false},      {"a/b/res", false, false},
        {"b/res.txt", false, false},        {"a/b/res.txt/", false, false},
        {"//a/b/res.txt", false, false},
    };
    for (const Case& c : cases) {
        ZipBytes data;
        int status = ReadJARResource(&jar, c.fName, &data, c.fIgnoreCase);
        EXPECT_EQ(status, c.fFound ? kJARFound : kJARNotFound) << c.fName;
        if (c.fFound) {
            EXPECT_TRUE(data == expected) << c.fName;
        }
    }
    // A member stored under '\' separators is found under '/'.
    ZipBytes data;
    EXPECT_EQ(ReadJARResource(&jar, "win/dir/x.txt", &data), kJARFound);
    // A class's resource name with ".class" finds the class; without it, nothing.
    EXPECT_EQ(ReadJARResource(&jar, "a/b/Hello.class", &data), kJARFound);
    EXPECT_EQ(ReadJARResource(&jar, "a/b/Hello", &data), kJARNotFound);
    EXPECT_EQ(ReadJARMember(&jar, "Top.class", &data), kJARFound) << "default package";
    // A name longer than the normalising buffer is not found rather than cut.
    std::string longName(3000, 'a');
    EXPECT_EQ(ReadJARResource(&jar, longName + "/top.txt", &data), kJARNotFound);
}

TEST_F(JARReader, CallerBufferIsUsedWhenLargeEnoughAndReplacedWhenNot) {
    ZipBytes image = ZipFixtureBytes("small.zip");
    ooJAR jar(image.data(), static_cast<uint32_t>(image.size()), nullptr, "b.zip");
    ZipBytes expected = ZipFixtureBytes("tree/small/r.txt");
    for (bool large : {true, false}) {
        uint32_t capacity = large ? 1000 : 8;
        uint8_t* own = static_cast<uint8_t*>(NativeAllocBuffer(capacity));
        uint8_t* buffer = own;
        uint32_t length = capacity;
        ASSERT_EQ(jar.FindResource("p/r.txt", &length, &buffer, false), kJARFound);
        EXPECT_EQ(buffer == own, large);
        EXPECT_EQ(length, expected.size());
        EXPECT_EQ(std::memcmp(buffer, expected.data(), length), 0);
        if (buffer != own) NativeFreeBuffer(buffer);
        NativeFreeBuffer(own);
    }
}

TEST_F(JARReader, ToolManifestLongMainClassIsJoined) {
    if (!HaveToolJar()) GTEST_SKIP() << "no host jar tool";
    std::string path = ZipFixture("tool.jar");
    ooJAR jar(path.c_str(), nullptr, false);
    char* text = jar.ReadManifestText();
    ASSERT_NE(text, nullptr);
    ZipBytes expected = ZipFixtureBytes("tool.mainclass");
    ASSERT_GT(expected.size(), 70u) << "the value must be long enough to wrap";
    EXPECT_NE(std::strstr(text, "\r\n "), nullptr) << "the tool wrapped the line";
    char* mainClass = ManifestAttribute(text, "Main-Class");
    ASSERT_NE(mainClass, nullptr);
    EXPECT_EQ(std::string(mainClass), std::string(expected.begin(), expected.end()));
    char* classPath = ManifestAttribute(text, "Class-Path");
    ASSERT_NE(classPath, nullptr);
    EXPECT_STREQ(classPath, "lib/one.jar lib/two.jar");
    NativeFreeBuffer(classPath);
    NativeFreeBuffer(mainClass);
    NativeFreeBuffer(text);
}

// Opens a damaged image and reads every member of small.zip; the reader must refuse the
// archive or the member, never read outside the image. True when the archive opened.
bool OpenAndReadAll(const ZipBytes& image, const std::vector<std::pair<std::string, ZipBytes>>& members) {
    // An exact-size heap copy, so that a read past the end reaches memory that is not the
    // image's (and the address sanitizer build reports it).
    uint8_t* copy = static_cast<uint8_t*>(malloc(image.size() > 0 ? image.size() : 1));
    if (!image.empty()) std::memcpy(copy, image.data(), image.size());
    testing::internal::CaptureStderr();
    bool opened;
    {
        ooJAR jar(copy, static_cast<uint32_t>(image.size()), nullptr, "damaged.zip");
        opened = jar.Open();
        for (const auto& member : members) {
            ZipBytes data;
            int status = ReadJARMember(&jar, member.first, &data);
            if (status == kJARFound) {
                EXPECT_LE(data.size(), 64u * 1024u * 1024u);
            }
        }
    }
    testing::internal::GetCapturedStderr();
    free(copy);
    return opened;
}

TEST_F(JARReader, ArchivesCutShortAtEveryOffsetAreRefused) {
    ZipBytes image = ZipFixtureBytes("small.zip");
    auto members = ZipFixtureMembers("small.zip");
    ASSERT_GT(image.size(), 100u);
    for (size_t length = 0; length < image.size(); ++length) {
        ZipBytes cut(image.begin(), image.begin() + static_cast<long>(length));
        EXPECT_FALSE(OpenAndReadAll(cut, members)) << "cut at " << length;
    }
    EXPECT_TRUE(OpenAndReadAll(image, members));
}

TEST_F(JARReader, DamagedBytesNeverReadOutsideTheArchive) {
    ZipBytes image = ZipFixtureBytes("small.zip");
    auto members = ZipFixtureMembers("small.zip");
    int refused = 0;
    for (size_t at = 0; at < image.size(); ++at) {
        for (uint8_t value : {0x00, 0xFF, 0x7F, 0x80}) {
            if (image[at] == value) continue;
            ZipBytes damaged = image;
            damaged[at] = value;
            if (!OpenAndReadAll(damaged, members)) refused++;
        }
    }
    // Damage to the end record's and the central headers' offsets and signatures refuses
    // the archive; damage to data only fails reads.
    EXPECT_GT(refused, 100);
}

}  // namespace
