// The POSIX file layer: modes, permissions, whole reads and writes across short and
// interrupted transfers, positions.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "../SignalTestSupport.h"
#include "../TestFiles.h"
#include "Runtime/IO/ooPlatformFile.h"

namespace {

using ooTest::ReadFile;
using ooTest::RepeatedSignaller;
using ooTest::ScopedSignalHandler;
using ooTest::SleepMillis;
using ooTest::WriteFile;

class PlatformFile : public ooTest::TempDirTest {};

// One row of the mode table: the mode string and what an open with it must give. The access is a
// value to compare after masking with O_ACCMODE, not a bit to test, because O_RDONLY is 0.
struct ModeCase {
    const char* mode;
    int access;     // O_RDONLY, O_WRONLY or O_RDWR
    bool creates;   // a missing file is created
    bool truncates;
    bool appends;
    bool sync;
};

TEST_F(PlatformFile, ModeLetters) {
    // The "rwb" row expects the same as "w": once a 'w' is present the leading 'r' neither adds
    // read access nor protects the content.
    const ModeCase cases[] = {
        {"r", O_RDONLY, false, false, false, false},
        {"rb", O_RDONLY, false, false, false, false},
        {"r+", O_RDWR, false, false, false, false},
        {"r+b", O_RDWR, false, false, false, false},
        {"w", O_WRONLY, true, true, false, false},
        {"rwb", O_WRONLY, true, true, false, false},
        {"w+", O_RDWR, true, true, false, false},
        {"w+b", O_RDWR, true, true, false, false},
        {"a", O_WRONLY, true, false, true, false},
        {"a+", O_RDWR, true, false, true, false},
        {"w+s", O_RDWR, true, true, false, true},
    };
    for (const ModeCase& c : cases) {
        // Written anew for every row, since a truncating mode in the row before has left the file
        // empty.
        std::string existing = Path("existing");
        WriteFile(existing, "content");
        int fd = ooPLATFORM_FileOpen(existing.c_str(), c.mode);
        ASSERT_GE(fd, 0) << c.mode;
        int flags = fcntl(fd, F_GETFL);
        EXPECT_EQ(flags & O_ACCMODE, c.access) << c.mode;
        EXPECT_EQ((flags & O_APPEND) != 0, c.appends) << c.mode;
        // On Linux O_SYNC includes the O_DSYNC bit, so the whole mask is compared. A test for
        // non-zero would also accept a descriptor that has O_DSYNC alone.
        EXPECT_EQ((flags & O_SYNC) == O_SYNC, c.sync) << c.mode;
        EXPECT_EQ(ooPLATFORM_FileClose(fd), 0);
        // Nothing was written through the descriptor, so an empty file here can come from nothing
        // but truncation at the open.
        EXPECT_EQ(ReadFile(existing).empty(), c.truncates) << c.mode;

        std::string missing = Path("missing");
        // A creating mode in an earlier row may have left this file behind. The result is ignored
        // because the file need not exist.
        unlink(missing.c_str());
        fd = ooPLATFORM_FileOpen(missing.c_str(), c.mode);
        EXPECT_EQ(fd >= 0, c.creates) << c.mode;
        if (fd >= 0) ooPLATFORM_FileClose(fd);
    }
    EXPECT_EQ(ooPLATFORM_FileClose(-1), -1);
}

// The umask as /proc shows it, read without changing it.
int CurrentUmask() {
    // umask() reports the mask only by setting a new one, which would disturb the very thing under
    // test.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "Umask:" is six characters long. strtol skips the white space after it and reads the
        // digits as octal, so "0027" gives 027.
        if (line.compare(0, 6, "Umask:") == 0) return static_cast<int>(std::strtol(line.c_str() + 6, nullptr, 8));
    }
    // A kernel that doesn't print the line ends up here, and the caller skips its test on the
    // negative value.
    return -1;
}

// Shared between the test thread and the watcher, hence atomic. Both are set before the thread
// starts, otherwise the watcher could see false and leave at once.
std::atomic<bool> sWatching;
std::atomic<int> sUmaskChanges;
// Polls the mask until told to stop. The umask belongs to the process, not to a thread, so a
// temporary change made by the opening thread is visible from here. The expected mask travels in
// the pointer value itself.
void* WatchUmask(void* expected) {
    int wanted = static_cast<int>(reinterpret_cast<intptr_t>(expected));
    while (sWatching) {
        if (CurrentUmask() != wanted) sUmaskChanges++;
    }
    return nullptr;
}

TEST_F(PlatformFile, CreatedWithTheUmaskAppliedAndTheUmaskNeverChanged) {
    if (CurrentUmask() < 0) GTEST_SKIP() << "no Umask line in /proc/self/status";
    // The mask is set before the watcher starts; set later, this change itself would be counted.
    mode_t saved = umask(027);
    sWatching = true;
    sUmaskChanges = 0;
    pthread_t watcher;
    ASSERT_EQ(pthread_create(&watcher, nullptr, WatchUmask, reinterpret_cast<void*>(027)), 0);
    // An ASSERT below ends only this loop: the watcher is stopped and joined on every path.
    [this] {
        // Repeated many times because the watcher samples: each open is another chance to catch a
        // mask that is changed and put back.
        for (int i = 0; i < 300; i++) {
            std::string path = Path("created");
            int fd = ooPLATFORM_FileOpen(path.c_str(), "w");
            ASSERT_GE(fd, 0);
            ooPLATFORM_FileClose(fd);
            struct stat info;
            ASSERT_EQ(stat(path.c_str(), &info), 0);
            // Under mask 027 a request for 0666 loses write for the group and everything for
            // others, which gives 0640.
            EXPECT_EQ(info.st_mode & 0777, 0640u);
            // Permissions are applied when a file is created, so the next round needs the name to
            // be free again.
            unlink(path.c_str());
        }
    }();
    // Must come before the join, since the watcher loops for as long as this is true.
    sWatching = false;
    EXPECT_EQ(pthread_join(watcher, nullptr), 0);
    EXPECT_EQ(sUmaskChanges.load(), 0);
    // This call does two jobs: it puts the mask of the process back and returns the one in force
    // until now, which must still be 027.
    EXPECT_EQ(umask(saved), 027u);
}

TEST_F(PlatformFile, PrivateOpenIs0600AndRefusesALink) {
    std::string path = Path("private");
    int fd = ooPLATFORM_FileOpenPrivate(path.c_str(), "w+");
    ASSERT_GE(fd, 0);
    ooPLATFORM_FileClose(fd);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string link = Path("link");
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    // The target is an ordinary file that could be opened by its own name, so the refusal is due
    // to the link. ELOOP is what open() reports for a final link under O_NOFOLLOW.
    EXPECT_EQ(ooPLATFORM_FileOpenPrivate(link.c_str(), "w+"), -1);
    EXPECT_EQ(errno, ELOOP);
}

// Dump files named below a jail root: created 0600 inside the root whatever the name
// climbs, and never written through a link in the last component.
TEST_F(PlatformFile, PrivateOpenInRootStaysInsideAndRefusesALink) {
    ASSERT_EQ(mkdir(Path("root").c_str(), 0700), 0);
    std::string root = Path("root");
    struct Case {
        const char* relative;
        const char* lands;  // below the root
    };
    // A ".." at the root stays at the root, as under chroot, so "../../outside.txt" has to land at
    // root/outside.txt.
    const Case cases[] = {{"dump.txt", "dump.txt"}, {"../../outside.txt", "outside.txt"}};
    for (const Case& c : cases) {
        int fd = ooPLATFORM_FileOpenPrivateInRoot(root.c_str(), c.relative, "w+");
        ASSERT_GE(fd, 0) << c.relative;
        ooPLATFORM_FileClose(fd);
        struct stat info;
        ASSERT_EQ(stat((root + "/" + c.lands).c_str(), &info), 0) << c.relative;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.relative;
    }
    struct stat outside;
    EXPECT_NE(stat(Path("outside.txt").c_str(), &outside), 0);
    WriteFile(Path("target"), "kept");
    ASSERT_EQ(symlink(Path("target").c_str(), (root + "/link").c_str()), 0);
    EXPECT_EQ(ooPLATFORM_FileOpenPrivateInRoot(root.c_str(), "link", "w+"), -1);
    // "w+" truncates at the open, so following the link would have emptied the target even with no
    // write after it.
    EXPECT_EQ(ReadFile(Path("target")), "kept");
}

TEST_F(PlatformFile, ReadCountsWholeItems) {
    std::string path = Path("ten");
    WriteFile(path, "0123456789");
    int fd = ooPLATFORM_FileOpen(path.c_str(), "rb");
    char buffer[16] = {};
    // Twelve bytes are wanted and ten exist: 10 / 4 counts as 2 whole items. The two bytes of the
    // partial item are still stored and consumed, which is why the next read meets the end of the
    // file.
    EXPECT_EQ(ooPLATFORM_FileRead(buffer, 4, 3, fd), 2);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(ooPLATFORM_FileRead(buffer, 1, 5, fd), 0);  // end of file
    ooPLATFORM_FileClose(fd);
    EXPECT_EQ(ooPLATFORM_FileRead(buffer, 1, 5, fd), -1);  // closed
    EXPECT_EQ(ooPLATFORM_FileRead(buffer, 0x10000, 0x10000, fd), -1);  // size overflows
}

// Short transfers and interruptions: a pipe fed in pieces, a reader and a writer hit by
// a signal whose handler does not restart calls.
void Ignore(int) {}
// Lives on the stack of the test, so the thread using it must be joined before the test returns.
struct Feeder {
    int fFD;
    std::vector<std::string> fPieces;
};
void* FeedSlowly(void* argument) {
    Feeder* feeder = static_cast<Feeder*>(argument);
    for (const std::string& piece : feeder->fPieces) {
        // The pause lets the reader drain the pipe and block again, so the pieces arrive as
        // separate short reads.
        SleepMillis(30);
        if (write(feeder->fFD, piece.data(), piece.size()) < 0) break;
    }
    return nullptr;
}

TEST_F(PlatformFile, ReadGoesOnAfterShortAndInterruptedReads) {
    // Installed before the signaller starts and removed after it is joined, because the default
    // action of SIGUSR2 ends the process.
    ScopedSignalHandler handler(SIGUSR2, Ignore);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The pieces add up to 3 + 4 + 2 + 7 = 16 bytes, exactly what is asked for below. The write
    // end stays open during the read, so with fewer bytes the read would wait forever instead of
    // meeting an end of file.
    Feeder feeder = {fds[1], {"abc", "defg", "hi", "jklmnop"}};
    pthread_t writer;
    ASSERT_EQ(pthread_create(&writer, nullptr, FeedSlowly, &feeder), 0);
    char buffer[32] = {};
    int got;
    {
        RepeatedSignaller signaller(pthread_self(), SIGUSR2);  // joined at the end of the block
        EXPECT_TRUE(signaller.Started());
        got = ooPLATFORM_FileRead(buffer, 1, 16, fds[0]);
    }
    // The writer ends on its own whatever the read did: the pipe holds all its pieces.
    EXPECT_EQ(pthread_join(writer, nullptr), 0);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(got, 16);
    EXPECT_EQ(std::string(buffer, 16), "abcdefghijklmnop");
}

struct Drain {
    int fFD;
    std::string fReceived;
};
void* DrainSlowly(void* argument) {
    Drain* drain = static_cast<Drain*>(argument);
    char chunk[4096];
    // Gives the writer time to fill the pipe and block before the first byte is taken out.
    SleepMillis(50);
    for (;;) {
        ssize_t n = read(drain->fFD, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        drain->fReceived.append(chunk, n);
        // With full chunks of 4096 bytes this holds once in sixteen reads, at each multiple of
        // 65536, so the writer runs into a full pipe again and again.
        if (drain->fReceived.size() % 65536 < 4096) SleepMillis(1);
    }
    return nullptr;
}

TEST_F(PlatformFile, WriteGoesOnUntilEverythingIsWritten) {
    ScopedSignalHandler handler(SIGUSR2, Ignore);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // One mebibyte is far more than a pipe holds by default on Linux (64 KiB), so no single
    // transfer can take it whole.
    std::string data(1 << 20, '\0');
    // i * 31 repeats every 256 bytes, and i / 4096 shifts the pattern by one per 4096-byte block.
    // The 256 blocks therefore all differ, and a lost, repeated or swapped block shows.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<char>(i * 31 + i / 4096);
    Drain drain = {fds[0], {}};
    pthread_t reader;
    ASSERT_EQ(pthread_create(&reader, nullptr, DrainSlowly, &drain), 0);
    int written;
    {
        RepeatedSignaller signaller(pthread_self(), SIGUSR2);  // joined at the end of the block
        EXPECT_TRUE(signaller.Started());
        written = ooPLATFORM_FileWrite(data.data(), 4, static_cast<int>(data.size() / 4), fds[1]);
    }
    close(fds[1]);  // the reader ends at the end of the pipe, whatever the write did
    EXPECT_EQ(pthread_join(reader, nullptr), 0);
    close(fds[0]);
    EXPECT_EQ(written, static_cast<int>(data.size() / 4));
    // Compared as a truth value so that a failure doesn't print a megabyte of data.
    EXPECT_TRUE(drain.fReceived == data);
}

TEST_F(PlatformFile, Positions) {
    std::string path = Path("positions");
    int fd = ooPLATFORM_FileOpen(path.c_str(), "w+");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ooPLATFORM_FileWrite("0123456789", 1, 10, fd), 10);
    // A value that no successful tell can give, so the 10 below must have been stored by the call.
    int64_t position = -5;
    EXPECT_EQ(ooPLATFORM_FileTell(fd, &position), 0);
    EXPECT_EQ(position, 10);
    // Four before the end of ten bytes is offset 6, so the next byte read is '6'.
    EXPECT_EQ(ooPLATFORM_FileSeek(fd, -4, SEEK_END), 0);
    char c = 0;
    EXPECT_EQ(ooPLATFORM_FileRead(&c, 1, 1, fd), 1);
    EXPECT_EQ(c, '6');
    int64_t target = 2;
    EXPECT_EQ(ooPLATFORM_FileSetPos(fd, &target), 0);
    EXPECT_EQ(ooPLATFORM_FileRead(&c, 1, 1, fd), 1);
    EXPECT_EQ(c, '2');
    // The resulting offset would be negative, which the seek has to refuse.
    EXPECT_EQ(ooPLATFORM_FileSeek(fd, -100, SEEK_SET), -1);
    EXPECT_EQ(ooPLATFORM_FileSync(fd), 0);
    ooPLATFORM_FileClose(fd);
    position = 77;
    EXPECT_EQ(ooPLATFORM_FileTell(fd, &position), -1);
    EXPECT_EQ(position, 77);  // nothing stored
}

TEST_F(PlatformFile, WorkingDirectory) {
    // GetWorkingDirectory gets no size, so the caller has to provide enough room for the path.
    char buffer[2048];
    char expected[2048];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    EXPECT_EQ(GetWorkingDirectory(buffer), buffer);
    EXPECT_STREQ(buffer, expected);
}

}  // namespace
