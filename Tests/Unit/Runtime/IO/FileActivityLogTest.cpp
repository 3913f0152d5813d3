// The file activity log, character for character. The log is opened by the first
// logged operation of a process, so the operations run in a fresh process (a death test
// in the "threadsafe" style re-executes this program) with VARNEFILEACTIVITYLOG set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../TestFiles.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/Threads/ooThread.h"

namespace {

using ooTest::ReadFile;

std::string Line(const char* format, ...) {
    char message[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    return std::string("[") + ooThread_CurrentName() + "] " + message + "\n";
}

// Runs every logged operation and writes the lines they must produce to expectedPath.
void RunOperations(const std::string& dir, const std::string& expectedPath) {
    std::string expected;
    std::string missing = dir + "/missing.txt";
    std::string data = dir + "/data.txt";
    int fd = ooPLATFORM_FileOpen(missing.c_str(), "rb");
    expected += Line("fopen(%s, %s) failed! Errno=%d", missing.c_str(), "rb", ENOENT);
    fd = ooPLATFORM_FileOpen(data.c_str(), "w+");
    expected += Line("-->fopen(%s,%s), fp=0x%08X", data.c_str(), "w+", fd);
    const char text[] = "0123456789";
    ooPLATFORM_FileWrite(text, 2, 5, fd);
    expected += Line("-->fwrite(0x%08X,%d,%d,0x%08X)==%d", reinterpret_cast<uintptr_t>(text), 2,
                     5, fd, 10);
    ooPLATFORM_FileSeek(fd, 3, SEEK_SET);
    expected += Line("-->lseek(0x%08X,%d,%d)==%d, errno=%d)", fd, 3, 0, 3, errno);
    int64_t position = 0;
    ooPLATFORM_FileTell(fd, &position);
    expected += Line("-->lseek(0x%08X,0, SEEK_CUR)==%d, errno=%d", fd, 3, errno);
    int64_t target = 1;
    ooPLATFORM_FileSetPos(fd, &target);
    expected += Line("-->lseek(0x%08X,%d, SEEK_SET)==%d, errno=%d", fd, 1, 1, errno);
    char buffer[16];
    ooPLATFORM_FileRead(buffer, 4, 3, fd);
    expected += Line("-->fread(0x%08X,%d,%d,0x%08X)", reinterpret_cast<uintptr_t>(buffer), 4, 3, fd);
    expected += Line("-->fread(0x%08X,%d,%d,0x%08X)==%d", reinterpret_cast<uintptr_t>(buffer), 4,
                     3, fd, 9);
    ooPLATFORM_FileSync(fd);  // no line
    ooPLATFORM_FileClose(fd);
    expected += Line("-->fclose(0x%08X)==%d", fd, 0);
    std::ofstream(expectedPath, std::ios::binary) << expected;
    std::exit(0);
}

TEST(FileActivityLogDeathTest, LinesMatchTheirFormats) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = "/tmp/varne-activity-log";
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
    std::string log = dir + "/activity.log";
    std::string expected = dir + "/expected.log";
    setenv("VARNEFILEACTIVITYLOG", log.c_str(), 1);
    EXPECT_EXIT(RunOperations(dir, expected), ::testing::ExitedWithCode(0), "");
    unsetenv("VARNEFILEACTIVITYLOG");
    std::string written = ReadFile(log);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, ReadFile(expected));
    struct stat info;
    ASSERT_EQ(stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // a diagnostic file
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
