// The natives of java.io.File called directly on a temporary directory holding a file, a
// directory, a symbolic link and a hidden file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/IO/ooNativeIOFile.h"
#include "NativeFileFixture.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

// The tests also use the name "missing", which SetUp never creates, to reach the failure path of a
// native. A test that adds an entry must not take that name. Changing the five bytes of "plain"
// breaks the expected lengths of both the file and the link.
class FileSystemNatives : public NativeFileTest {
protected:
    // The base SetUp has to come first: it creates the temporary directory these entries go into,
    // and the heaps and classes that File needs.
    void SetUp() override {
        NativeFileTest::SetUp();
        WriteFile("plain", "12345");
        WriteFile(".hidden", "");
        ASSERT_EQ(mkdir(PathOf("dir").c_str(), 0755), 0);
        // The link target is the full path of "plain", so it resolves whatever the working
        // directory is.
        ASSERT_EQ(symlink(PathOf("plain").c_str(), PathOf("link").c_str()), 0);
    }

    // Builds only the Java object and touches nothing on disk, so the name may contain slashes or
    // belong to no file at all.
    ooObject* File(const char* name) { return NewFile(PathOf(name)); }

    // stat follows links, so "link" would report the mode of "plain". The mask drops the file type
    // and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    mode_t Mode(const char* name) {
        struct stat status;
        EXPECT_EQ(stat(PathOf(name).c_str(), &status), 0) << name;
        return status.st_mode & 07777;
    }

    // A null string becomes the text "(null)", so a native that returned nothing shows up as a
    // failed comparison and not as a crash. EnsureUTF8 comes before UTFChars because the
    // characters are read in that form.
    static std::string Text(ooString* s) {
        if (s == nullptr) return "(null)";
        ooString::EnsureUTF8(s);
        return s->UTFChars();
    }
};

TEST_F(FileSystemNatives, QueriesTellWhatThePathNames) {
    struct Case {
        const char* name;
        int exists, isFile, isDirectory, isLink;
        // A negative length means that the length is not checked for this case.
        int64_t length;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, 0, 5},
        {"dir", 1, 0, 1, 0, -1},  // a directory's size is the file system's business
        {"link", 1, 1, 0, 1, 5},  // queries follow the link, isLink does not
        {".hidden", 1, 1, 0, 0, 0},
        {"missing", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ooObject* file = File(c.name);
        EXPECT_EQ(java_io_File::nativeExists(file), c.exists) << c.name;
        EXPECT_EQ(java_io_File::isFileNative(file), c.isFile) << c.name;
        EXPECT_EQ(java_io_File::isDirectoryNative(file), c.isDirectory) << c.name;
        EXPECT_EQ(java_io_File::isLinkNative(file), c.isLink) << c.name;
        if (c.length >= 0) {
            EXPECT_EQ(java_io_File::lengthNative(file), c.length) << c.name;
        }
    }
    // A path that names nothing is an ordinary answer and raises no exception.
    EXPECT_EQ(Thrown([&] { java_io_File::nativeExists(NewFile("x")); }), "");
    ooObject* noPath = NewFile("x");
    // Clears the path field of a finished File object. The natives below must report such an
    // object by an exception, even isAbsoluteNative, which is a question about the text alone.
    ooObject_StoreObject(noPath, static_cast<ooObject**>(WellKnownField(ooWK_java_io_File_path, noPath)), nullptr);
    EXPECT_EQ(Thrown([&] { java_io_File::nativeExists(noPath); }), "java/lang/NullPointerException");
    EXPECT_EQ(Thrown([&] { java_io_File::isAbsoluteNative(noPath); }), "java/lang/NullPointerException");
}

TEST_F(FileSystemNatives, HiddenAndAbsoluteFollowThePathText) {
    // One component with a leading dot is enough, wherever it stands, and "." and ".." count too.
    // A dot inside or at the end of a component does not, as in "a.b/c" and "/x/y.". The test
    // creates none of these paths, so the answers cannot depend on the disk.
    const std::pair<const char*, int> hidden[] = {
        {"./a", 1}, {"../a", 1}, {"/x/.y/z", 1}, {".profile", 1}, {"a/b", 0}, {"a.b/c", 0}, {"/x/y.", 0},
    };
    for (const auto& h : hidden) EXPECT_EQ(java_io_File::isHiddenNative(NewFile(h.first)), h.second) << h.first;
    // Either kind of slash at the start makes a path absolute. A drive letter with its colon does
    // so alone or before a slash, but "C:x" is relative to the drive's current directory and gives
    // 0. The empty path is relative.
    const std::pair<const char*, int> absolute[] = {
        {"/a", 1}, {"\\a", 1}, {"", 0}, {"a/b", 0}, {"C:", 1}, {"C:/x", 1}, {"C:\\x", 1}, {"C:x", 0},
    };
    for (const auto& a : absolute) EXPECT_EQ(java_io_File::isAbsoluteNative(NewFile(a.first)), a.second) << a.first;
}

// (mode, enable, ownerOnly) applied to a file of mode 0644, and the mode afterwards.
TEST_F(FileSystemNatives, PermissionBitsAreSetAndCleared) {
    struct Case {
        int32_t mode, enable, ownerOnly;
        mode_t after;
    };
    // With ownerOnly set only the owner's bit changes, otherwise all three do. Clearing read from
    // 0644 removes 0400 and leaves 0244, or removes 0444 and leaves 0200. Setting execute adds
    // 0100 for 0744, or 0111 for 0755.
    const Case cases[] = {
        {java_io_File::kRead, 0, 1, 0244},  {java_io_File::kRead, 0, 0, 0200},
        {java_io_File::kWrite, 1, 0, 0666}, {java_io_File::kWrite, 0, 1, 0444},
        {java_io_File::kExecute, 1, 1, 0744}, {java_io_File::kExecute, 1, 0, 0755},
    };
    for (const Case& c : cases) {
        // The mode is reset for each case, so no case builds on the one before. chmod ignores the
        // umask, which the creation of the file does not.
        ASSERT_EQ(chmod(PathOf("plain").c_str(), 0644), 0);
        EXPECT_EQ(java_io_File::setModeNative(File("plain"), c.mode, c.enable, c.ownerOnly), 1);
        EXPECT_EQ(Mode("plain"), c.after) << c.mode << " " << c.enable << " " << c.ownerOnly;
    }
    EXPECT_EQ(java_io_File::setModeNative(File("plain"), 3, 1, 1), 0) << "no such mode";
    // Of the write bits 0751 has just the owner's, so making the file read-only gives 0551 and
    // leaves read and execute as they were.
    ASSERT_EQ(chmod(PathOf("plain").c_str(), 0751), 0);
    ooObject* plain = File("plain");
    EXPECT_EQ(java_io_File::setReadOnlyNative(plain), 1);
    EXPECT_EQ(Mode("plain"), 0551);
    EXPECT_EQ(java_io_File::canReadNative(plain), 1);
    EXPECT_EQ(java_io_File::canWriteNative(plain), 0);
    EXPECT_EQ(java_io_File::canExecNative(plain), 1);
    // The three calls build on each other from 0551: owner write gives 0751, taking the owner's
    // read gives 0351, and taking execute from all gives 0240.
    EXPECT_EQ(java_io_File::setWriteNative(plain, 1, 1), 1);
    EXPECT_EQ(java_io_File::setReadNative(plain, 0, 1), 1);
    EXPECT_EQ(java_io_File::setExecNative(plain, 0, 0), 1);
    EXPECT_EQ(Mode("plain"), 0240);
    ooObject* missing = File("missing");
    EXPECT_EQ(java_io_File::canReadNative(missing), 0);
    EXPECT_EQ(java_io_File::setReadOnlyNative(missing), 0);
    EXPECT_EQ(java_io_File::setReadNative(missing, 1, 1), 0);
}

TEST_F(FileSystemNatives, ModificationTimesInMilliseconds) {
    ooObject* plain = File("plain");
    // 1500 ms is one second and 500000000 ns. The setter stores both parts, which stat shows,
    // while the getter returns whole seconds times 1000 and so gives 1000.
    EXPECT_EQ(java_io_File::setLastModifiedNative(plain, 1500), 1);
    struct stat status;
    ASSERT_EQ(stat(PathOf("plain").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1);
    EXPECT_EQ(status.st_mtim.tv_nsec, 500000000);
    EXPECT_EQ(java_io_File::lastModifiedNative(plain), 1000) << "the sub-second part is dropped";
    // This value does not fit in 32 bits, so it also shows that the time stays 64 bits wide in
    // both directions. The last 123 ms are lost on reading.
    EXPECT_EQ(java_io_File::setLastModifiedNative(plain, 1234567890123LL), 1);
    EXPECT_EQ(java_io_File::lastModifiedNative(plain), 1234567890000LL);
    EXPECT_EQ(java_io_File::setLastModifiedNative(File("missing"), 1000), 0);
    // A missing file gives 0, the same value as a file last modified at the epoch.
    EXPECT_EQ(java_io_File::lastModifiedNative(File("missing")), 0);
}

TEST_F(FileSystemNatives, CreatingRenamingAndDeleting) {
    ooObject* fresh = File("fresh");
    // Starting at -1 keeps a call that threw before returning apart from both valid results, 0 and
    // 1.
    int32_t created = -1, again = -1;
    EXPECT_EQ(Thrown([&] {
        created = java_io_File::createNewFileNative(fresh);
        again = java_io_File::createNewFileNative(fresh);
    }), "");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(again, 0) << "the file exists already";
    // An empty path throws, but a path whose parent directory is missing only returns 0. The call
    // is made twice for the latter, once for the absence of an exception and once for the result.
    EXPECT_EQ(Thrown([&] { java_io_File::createNewFileNative(NewFile("")); }), "java/io/FileNotFoundException");
    EXPECT_EQ(Thrown([&] { java_io_File::createNewFileNative(File("missing-dir/x")); }), "");
    EXPECT_EQ(java_io_File::createNewFileNative(File("missing-dir/x")), 0);

    // The steps from here on depend on their order: "dir/sub" makes "dir" non-empty, so deleting
    // "dir" fails until its content is gone.
    ooObject* sub = File("dir/sub");
    EXPECT_EQ(java_io_File::mkdirNative(sub), 1);
    EXPECT_EQ(java_io_File::mkdirNative(sub), 0);
    // mkdirNative creates one level only and does not add missing parents.
    EXPECT_EQ(java_io_File::mkdirNative(File("missing-dir/sub")), 0);
    EXPECT_EQ(java_io_File::deleteNative(File("dir")), 0) << "not empty";
    EXPECT_EQ(java_io_File::deleteNative(sub), 1) << "an empty directory goes";
    EXPECT_EQ(java_io_File::renameToNative(fresh, File("dir/moved")), 1);
    // Both ends of the rename are checked with access, independently of the natives under test.
    EXPECT_NE(access(PathOf("fresh").c_str(), F_OK), 0);
    EXPECT_EQ(access(PathOf("dir/moved").c_str(), F_OK), 0);
    EXPECT_EQ(java_io_File::renameToNative(File("missing"), File("other")), 0);
    // A null target throws, whereas the missing source above only gives 0.
    EXPECT_EQ(Thrown([&] { java_io_File::renameToNative(fresh, nullptr); }), "java/lang/NullPointerException");
    EXPECT_EQ(java_io_File::deleteNative(File("dir/moved")), 1);
    EXPECT_EQ(java_io_File::deleteNative(File("dir")), 1);
    EXPECT_EQ(java_io_File::deleteNative(File("dir")), 0);
}

TEST_F(FileSystemNatives, ListingGivesTheNamesOrNull) {
    WriteFile("dir/a", "");
    WriteFile("dir/b", "");
    // The byte 0xff cannot occur in UTF-8. The name must still be listed, with that byte as the
    // character U+00FF.
    WriteFile("dir/\xff", "");  // not UTF-8: one character a byte
    ASSERT_EQ(mkdir(PathOf("empty").c_str(), 0755), 0);
    ooArray* names = nullptr;
    EXPECT_EQ(Thrown([&] { names = java_io_File::listNative(File("dir")); }), "");
    ASSERT_NE(names, nullptr);
    // A directory has no guaranteed order, so the names are compared as a set. The entries "." and
    // ".." must not be among them.
    std::set<std::u16string> listed;
    for (int32_t i = 0; i < names->Length(); ++i) {
        ooString* name = static_cast<ooString*>(names->fObject[i]);
        // The string is sized before GetChars fills it, as fCharLength counts the 16-bit units
        // that will be written.
        std::u16string chars(static_cast<size_t>(name->fCharLength), u'\0');
        ooString::GetChars(name, reinterpret_cast<uint16_t*>(&chars[0]));
        listed.insert(chars);
    }
    EXPECT_EQ(listed, (std::set<std::u16string>{u"a", u"b", u"\u00ff"}));
    EXPECT_EQ(java_io_File::listNative(File("empty")), nullptr) << "an empty directory gives null";
    // A plain file and a missing path give null as well, so a caller cannot tell these cases from
    // an empty directory.
    EXPECT_EQ(java_io_File::listNative(File("plain")), nullptr);
    EXPECT_EQ(java_io_File::listNative(File("missing")), nullptr);
}

TEST_F(FileSystemNatives, AbsoluteAndCanonicalPaths) {
    ooObject* absolute = File("plain");
    // Keeps the very string object in the path field, so that the check below compares pointers
    // and not text.
    ooString* given = static_cast<ooString*>(*static_cast<ooObject**>(WellKnownField(ooWK_java_io_File_path, absolute)));
    ooString* result = nullptr;
    EXPECT_EQ(Thrown([&] { result = java_io_File::getAbsolutePathNative(absolute); }), "");
    EXPECT_EQ(result, given) << "an absolute path is returned as it is";
    char cwd[2048];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The relative name is appended to the working directory and need not exist.
    EXPECT_EQ(Thrown([&] { result = java_io_File::getAbsolutePathNative(NewFile("relative/name")); }), "");
    EXPECT_EQ(Text(result), std::string(cwd) + "/relative/name");
    EXPECT_EQ(Thrown([&] { result = java_io_File::getAbsolutePathNative(File("link")); }), "");
    // The expected text comes from realpath, because the temporary directory may itself lie behind
    // a link.
    char real[2048];
    ASSERT_NE(realpath(PathOf("plain").c_str(), real), nullptr);
    EXPECT_EQ(Text(result), real) << "a link is resolved";
    EXPECT_EQ(Thrown([&] { result = java_io_File::getCanonicalPathNative(File("plain")); }), "");
    EXPECT_EQ(Text(result), PathOf("plain"));
    // The canonical path is given for an existing file only: a directory throws just as a missing
    // path does.
    EXPECT_EQ(Thrown([&] { java_io_File::getCanonicalPathNative(File("dir")); }), "java/io/IOException");
    EXPECT_EQ(Thrown([&] { java_io_File::getCanonicalPathNative(File("missing")); }), "java/io/IOException");
}

TEST_F(FileSystemNatives, SpaceOfTheFileSystem) {
    ooObject* dir = File("dir");
    // The figures depend on the machine, so only their order is checked. A path that does not
    // exist gives 0 and no exception.
    int64_t total = java_io_File::getTotalSpaceNative(dir);
    int64_t free = java_io_File::getFreeSpaceNative(dir);
    int64_t usable = java_io_File::getUsableSpaceNative(dir);
    EXPECT_GT(total, 0);
    EXPECT_GE(total, free);
    EXPECT_GE(free, usable);
    EXPECT_EQ(java_io_File::getTotalSpaceNative(NewFile("/no/such/place")), 0);
}

// Absolute paths go below the jail root, normalised; relative ones are left alone; a
// path longer than the stack buffer takes a native-heap block.
TEST_F(FileSystemNatives, OSPathsUnderTheJailRootAndBeyondTheBuffer) {
    // The root ends in a slash. fJailRoot will point into this local string, so the old pointer
    // must be back in the global before the function returns.
    std::string jail = fDirectory + "/";
    char* saved = gCmdLineArgs.fJailRoot;
    gCmdLineArgs.fJailRoot = &jail[0];
    // With the root set, "/plain" leads to the file in fDirectory. "/../../plain" ends there too,
    // since neither ".." can climb higher. The real path is put below the root once more, where
    // nothing has that name.
    int jailedPlain = java_io_File::isFileNative(NewFile("/plain"));
    int climbing = java_io_File::isFileNative(NewFile("/../../plain"));
    int realPath = java_io_File::nativeExists(NewFile(PathOf("plain")));
    char buffer[64];
    std::string relative;
    EXPECT_EQ(Thrown([&] {
        ooString* text = ooString::NewFromCString("dir/x", -1);
        char* os = java_io_File::getOSPath(nullptr, text, buffer, sizeof buffer);
        relative = os;
    }), "");
    // Put back before the checks and before the long path below, which has to be taken as it is.
    gCmdLineArgs.fJailRoot = saved;
    EXPECT_EQ(jailedPlain, 1);
    EXPECT_EQ(climbing, 1) << "\"..\" stops at the root";
    EXPECT_EQ(realPath, 0) << "the real path is not below the root";
    EXPECT_EQ(relative, "dir/x");

    std::string deep = "dir";
    std::string longName = fDirectory + "/dir";
    // Each turn adds 201 characters to a length under 2100, so the path ends at 2300 or less.
    // "deep" holds the same path relative to fDirectory, and mkdir runs every turn because it
    // creates one level at a time. A component of 200 stays within the usual limit of 255 bytes
    // for a name.
    while (longName.size() < 2100) {
        deep += "/" + std::string(200, 'd');
        longName += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(PathOf(deep.c_str()).c_str(), 0755), 0);
    }
    EXPECT_EQ(java_io_File::isDirectoryNative(NewFile(longName)), 1);
    EXPECT_EQ(Thrown([&] { java_io_File::getOSPath(nullptr, nullptr, buffer, sizeof buffer); }),
              "java/lang/NullPointerException");
}

}  // namespace
