// ooFile: opening with and without a jail root, lengths, whole-file reads; the file list.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "Execution/Errors/ooCatchHandler.h"
#include "../TestFiles.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/IO/ooFile.h"
#include "Runtime/IO/ooFileList.h"
#include "Runtime/IO/ooJailPath.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "varne.h"

namespace {

using ooTest::WriteFile;

class FileTest : public ooTest::TempDirTest {
protected:
    void SetUp() override {
        ooTest::TempDirTest::SetUp();
        gCmdLineArgs.fJailRoot = nullptr;
    }
    void TearDown() override {
        gCmdLineArgs.fJailRoot = nullptr;
        ooTest::TempDirTest::TearDown();
    }
};

// Reads the first bytes of the file the ooFile opened.
std::string Head(ooFile& file) {
    char buffer[64] = {};
    int n = file.Read(buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, n) : "";
}

TEST(JailPath, Normalisation) {
    struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/a/b", "a/b"},        {"/a/./b", "a/b"},      {"//a///b/", "a/b"},
        {"/a/b/../c", "a/c"},   {"/..", "."},            {"/../../etc/passwd", "etc/passwd"},
        {"/a/../../b", "b"},    {"/", "."},              {"/./.", "."},
        {"/a/..b/c", "a/..b/c"}, {"/a/b/../../..", "."}, {"/.hidden/x", ".hidden/x"},
    };
    for (const auto& c : cases) {
        char out[64];
        ASSERT_TRUE(NormaliseBelowRoot(c.path, out, sizeof out)) << c.path;
        EXPECT_STREQ(out, c.expected) << c.path;
    }
    char small[4];
    EXPECT_FALSE(NormaliseBelowRoot("/abcdef", small, sizeof small));
}

TEST_F(FileTest, RelativeAndPlainAbsolutePaths) {
    WriteFile(Path("plain.txt"), "plain");
    std::string plainPath = Path("plain.txt");
    ooFile absolute(plainPath.c_str(), false);
    ASSERT_EQ(absolute.Open("rb"), 1);
    EXPECT_EQ(absolute.Open("rb"), 1);  // already open
    EXPECT_EQ(Head(absolute), "plain");

    char cwd[2048];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(fDir.c_str()), 0);
    gCmdLineArgs.fJailRoot = const_cast<char*>("/nonexistent-jail");
    ooFile relative("plain.txt", true);  // relative paths are never prefixed
    EXPECT_EQ(relative.Open("rb"), 1);
    EXPECT_EQ(Head(relative), "plain");
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(FileTest, JailRootPrefixesAbsolutePaths) {
    mkdir(Path("sub").c_str(), 0700);
    WriteFile(Path("sub/inside.txt"), "inside");
    std::string root = fDir + "/";  // a trailing separator joins as one
    gCmdLineArgs.fJailRoot = const_cast<char*>(root.c_str());
    const char* reachable[] = {"/sub/inside.txt", "/sub/./inside.txt", "//sub//inside.txt",
                               "/other/../sub/inside.txt", "/../../sub/inside.txt"};
    for (const char* path : reachable) {
        ooFile file(path, true);
        EXPECT_EQ(file.Open("rb"), 1) << path;
        EXPECT_EQ(Head(file), "inside") << path;
    }
}

// Stands in for the openat2 call: fails with sErrno for the first sFailures calls (all of
// them when negative), then opens as openat would, following links. Installed for the
// lifetime of the object.
struct Openat2Stand {
    static int sErrno;
    static int sFailures;
    static int sCalls;
    static int Call(int directoryFD, const char* path, struct open_how* how, size_t) {
        int call = sCalls++;
        if (sFailures < 0 || call < sFailures) {
            errno = sErrno;
            return -1;
        }
        return openat(directoryFD, path, static_cast<int>(how->flags),
                      static_cast<mode_t>(how->mode));
    }

    Openat2Stand(int error, int failures) {
        sErrno = error;
        sFailures = failures;
        sCalls = 0;
        fPrevious = SetOpenat2Call(Call);
    }
    ~Openat2Stand() { SetOpenat2Call(fPrevious); }
    ooOpenat2Call fPrevious;
};
int Openat2Stand::sErrno;
int Openat2Stand::sFailures;
int Openat2Stand::sCalls;

// Whether the kernel resolves paths in a root here (openat2 with RESOLVE_IN_ROOT, Linux 5.6
// and later, unless a system-call filter refuses it).
bool HostResolvesInRoot(int directoryFD) {
    struct open_how how;
    std::memset(&how, 0, sizeof how);
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_IN_ROOT;
    int fd = static_cast<int>(syscall(SYS_openat2, directoryFD, ".", &how, sizeof how));
    if (fd < 0) return false;
    close(fd);
    return true;
}

std::string ReadFD(int fd) {
    char buffer[64] = {};
    ssize_t n = read(fd, buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

// Nothing above the root can be named, whichever way the open resolves the path: the
// kernel's in-root resolution where the host gives it, or the walk that replaces it where
// openat2 is missing (ENOSYS), refused by a filter (EPERM) or keeps meeting a racing rename
// (EAGAIN). A link that stays inside is followed by the first and refused by the second.
TEST_F(FileTest, JailRootCannotBeLeft) {
    mkdir(Path("jail").c_str(), 0700);
    WriteFile(Path("secret.txt"), "secret");  // beside the jail, not in it
    WriteFile(Path("jail/ok.txt"), "ok");
    ASSERT_EQ(symlink("/etc/hostname", Path("jail/absolute-link").c_str()), 0);
    ASSERT_EQ(symlink("../secret.txt", Path("jail/relative-link").c_str()), 0);
    ASSERT_EQ(symlink("ok.txt", Path("jail/inner-link").c_str()), 0);
    std::string jail = Path("jail");
    int jailFD = open(jail.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(jailFD, 0);
    bool hostResolvesInRoot = HostResolvesInRoot(jailFD);
    close(jailFD);
    gCmdLineArgs.fJailRoot = const_cast<char*>(jail.c_str());
    const struct {
        const char* name;
        int refusal;  // 0: the host's own openat2
    } resolutions[] = {{"host", 0}, {"ENOSYS", ENOSYS}, {"EPERM", EPERM}, {"EAGAIN", EAGAIN}};
    for (const auto& resolution : resolutions) {
        SCOPED_TRACE(resolution.name);
        std::unique_ptr<Openat2Stand> stand;
        if (resolution.refusal != 0) stand.reset(new Openat2Stand(resolution.refusal, -1));
        bool followsInnerLinks = resolution.refusal == 0 && hostResolvesInRoot;
        const char* escapes[] = {"/../secret.txt", "/../../../../etc/hostname",
                                 "/relative-link", "/absolute-link"};
        for (const char* path : escapes) {
            ooFile file(path, false);
            EXPECT_EQ(file.Open("rb"), 0) << path;
        }
        // Creating through ".." stays below the root too.
        unlink(Path("jail/created.txt").c_str());
        ooFile created("/../created.txt", false);
        EXPECT_EQ(created.Open("w"), 1);
        created.Close();
        EXPECT_EQ(access(Path("jail/created.txt").c_str(), F_OK), 0);
        EXPECT_NE(access(Path("created.txt").c_str(), F_OK), 0);
        ooFile inner("/inner-link", false);
        EXPECT_EQ(inner.Open("rb"), followsInnerLinks ? 1 : 0);
        if (followsInnerLinks) {
            EXPECT_EQ(Head(inner), "ok");
        }
        if (stand != nullptr) {
            EXPECT_GT(Openat2Stand::sCalls, 0);  // it went through the stand
        }
    }
}

// The walk confines on its own, whatever path it is given: it refuses every symbolic link
// and every "..", even one that would stay inside.
TEST_F(FileTest, WalkWithoutInRootResolutionRefusesLinksAndParents) {
    mkdir(Path("root").c_str(), 0700);
    mkdir(Path("root/d").c_str(), 0700);
    WriteFile(Path("root/d/f.txt"), "walked");
    WriteFile(Path("secret.txt"), "secret");  // beside the root
    ASSERT_EQ(symlink("f.txt", Path("root/d/link").c_str()), 0);
    ASSERT_EQ(symlink(".", Path("root/dirlink").c_str()), 0);
    int root = open(Path("root").c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(root, 0);
    const struct {
        const char* path;
        int error;  // 0: opens root/d/f.txt
    } cases[] = {
        {"d/f.txt", 0},           {"./d/./f.txt", 0},          {"d/link", ELOOP},
        {"dirlink/d/f.txt", ENOTDIR}, {"../secret.txt", EXDEV}, {"d/../../secret.txt", EXDEV},
        {"d/../d/f.txt", EXDEV},  {"..", EXDEV},               {"d/..", EXDEV},
        {"/etc/hostname", ENOENT},  // taken as an empty first component below the root
    };
    for (const auto& c : cases) {
        errno = 0;
        int fd = OpenBelowRootRefusingLinks(root, c.path, O_RDONLY, 0);
        if (c.error == 0) {
            EXPECT_GE(fd, 0) << c.path;
            if (fd >= 0) {
                EXPECT_EQ(ReadFD(fd), "walked") << c.path;
            }
        } else {
            EXPECT_EQ(fd, -1) << c.path;
            EXPECT_EQ(errno, c.error) << c.path;
        }
        if (fd >= 0) close(fd);
    }
    EXPECT_EQ(OpenBelowRootRefusingLinks(root, "../created.txt", O_WRONLY | O_CREAT, 0600), -1);
    EXPECT_EQ(errno, EXDEV);
    EXPECT_NE(access(Path("created.txt").c_str(), F_OK), 0);
    close(root);
}

// Which answers of openat2 send the open to the walk: a missing call (ENOSYS), a filter's
// refusal (EPERM) and a race that does not go away (EAGAIN, after retries). Other errors
// are the answer. Interruptions and passing races are retried.
TEST_F(FileTest, InRootOpenFallsBackToTheWalkOnlyWhereOpenat2CannotServe) {
    mkdir(Path("d").c_str(), 0700);
    WriteFile(Path("d/f.txt"), "walked");
    ASSERT_EQ(symlink("f.txt", Path("d/link").c_str()), 0);
    int root = open(fDir.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(root, 0);
    const struct {
        int error;
        bool fallsBack;
    } refusals[] = {{ENOSYS, true}, {EPERM, true}, {EAGAIN, true}, {ENOENT, false}, {EACCES, false}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(std::strerror(c.error));
        Openat2Stand stand(c.error, -1);
        int fd = OpenBelowRoot(root, "d/f.txt", O_RDONLY, 0);
        int calls = Openat2Stand::sCalls;
        if (c.fallsBack) {
            EXPECT_GE(fd, 0);
            if (fd >= 0) {
                EXPECT_EQ(ReadFD(fd), "walked");
            }
            EXPECT_EQ(OpenBelowRoot(root, "d/link", O_RDONLY, 0), -1);  // the walk's refusal
            EXPECT_EQ(errno, ELOOP);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(errno, c.error);
        }
        if (fd >= 0) close(fd);
        if (c.error == EAGAIN) {
            EXPECT_GT(calls, 1);  // retried, and not for ever
            EXPECT_LT(calls, 1000);
        } else {
            EXPECT_EQ(calls, 1);
        }
    }
    // A passing race or an interruption is retried, and the open that then succeeds is the
    // answer: here it follows the link, which the walk would have refused.
    for (int error : {EAGAIN, EINTR}) {
        SCOPED_TRACE(std::strerror(error));
        Openat2Stand stand(error, 2);
        int fd = OpenBelowRoot(root, "d/link", O_RDONLY, 0);
        EXPECT_EQ(Openat2Stand::sCalls, 3);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(ReadFD(fd), "walked");
            close(fd);
        }
    }
    close(root);
}

TEST_F(FileTest, LengthTellAndReadWholeFile) {
    WriteFile(Path("data.bin"), std::string("abc\0def", 7));
    ooFile file(Path("data.bin").c_str(), true);
    ASSERT_EQ(file.Open("rb"), 1);
    EXPECT_EQ(file.SeekSet(2), 0);
    EXPECT_EQ(file.Length(), 7);
    EXPECT_EQ(file.Tell(), 2);  // the position is kept
    int64_t length = -1;
    char* whole = file.ReadWholeFile(&length, true);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(std::memcmp(whole, "abc\0def\0", 8), 0);
    EXPECT_TRUE(file.IsOpen());  // it was open before, so it stays open
    VarneFree(whole);

    ooFile closed(Path("data.bin").c_str(), true);
    whole = closed.ReadWholeFile(&length, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(length, 7);
    EXPECT_FALSE(closed.IsOpen());
    VarneFree(whole);
    EXPECT_EQ(closed.Exists(), 1);
    ooFile missing(Path("missing").c_str(), true);
    EXPECT_EQ(missing.Exists(), 0);
    EXPECT_EQ(missing.Tell(), -1);
}

// A file whose reported length is more than it delivers (sysfs reports 4096 bytes) must
// not come back as a buffer with bytes missing.
TEST_F(FileTest, ReadWholeFileFailsOnAPrematureEnd) {
    const char* shortFile = "/sys/devices/system/cpu/online";
    int probe = open(shortFile, O_RDONLY);
    if (probe < 0) GTEST_SKIP() << "no sysfs";
    off_t end = lseek(probe, 0, SEEK_END);
    close(probe);
    if (end <= 16) GTEST_SKIP() << "sysfs reports the true length here";
    ooFile file(shortFile, false);
    int64_t length = -1;
    EXPECT_EQ(file.ReadWholeFile(&length, true), nullptr);
    EXPECT_EQ(length, -1);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, OpenReadThrowsFileNotFound) {
    ooFile missing(Path("missing").c_str(), true);
    ooCatchHandler record;
    volatile bool threw = false;
    if (OO_TRY(record)) {
        missing.OpenRead(false);
    } else {
        threw = true;
    }
    PopInterpreterTryFrame(&record);
    ASSERT_TRUE(threw);
    EXPECT_STREQ(record.fType, "const char*");
    EXPECT_STREQ(static_cast<const char*>(record.fValue), "File not Found!");
}

TEST_F(FileTest, FileListRegistersGrowsAndClosesAllAtExit) {
    ooFileList::CloseAll();  // start from no list
    EXPECT_EQ(ooFileList::GetFileList(false), nullptr);
    WriteFile(Path("f"), "x");
    const int kFiles = 45;  // grows twice past 20
    ooFile* files[kFiles];
    for (int i = 0; i < kFiles; i++) {
        files[i] = new ooFile(Path("f").c_str(), true);
        ASSERT_NE(files[i], nullptr);
        EXPECT_TRUE(files[i]->IsOnNativeHeap());
        EXPECT_EQ(files[i]->Open("rb"), 1);
    }
    ooFile onStack(Path("f").c_str(), true);
    EXPECT_FALSE(onStack.IsOnNativeHeap());
    ASSERT_EQ(onStack.Open("rb"), 1);
    ooFileList* list = ooFileList::GetFileList(false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), kFiles + 1);
    EXPECT_EQ(list->Get(0), files[0]);
    EXPECT_EQ(list->Get(kFiles), &onStack);
    EXPECT_EQ(list->Get(kFiles + 1), nullptr);
    EXPECT_EQ(list->Get(-1), nullptr);
    delete files[3];
    EXPECT_EQ(list->Count(), kFiles);
    EXPECT_EQ(list->Get(3), files[4]);  // the rest moved down

    int fd = files[0]->GetFD();
    int stackFD = onStack.GetFD();
    CloseAllOpenFiles();
    EXPECT_EQ(ooFileList::GetFileList(false), nullptr);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);       // closed
    EXPECT_EQ(fcntl(stackFD, F_GETFD), -1);  // closed, but not freed
    EXPECT_FALSE(onStack.IsOpen());
    // A later file makes a new list.
    ooFile later(Path("f").c_str(), true);
    ASSERT_NE(ooFileList::GetFileList(false), nullptr);
    EXPECT_EQ(ooFileList::GetFileList(false)->Count(), 1);
}

}  // namespace
