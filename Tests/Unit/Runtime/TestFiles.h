// Helpers of the runtime tests that work on files: a fixture with a private temporary
// directory, whole-file reads and writes, and a plain sleep.
#ifndef OO_TEST_FILES_H
#define OO_TEST_FILES_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace ooTest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline void SleepMillis(int ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

// Each test gets a new directory under /tmp, removed with everything in it afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/varne-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDir = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + fDir).c_str()); }
    std::string Path(const char* name) const { return fDir + "/" + name; }

    std::string fDir;
};

}  // namespace ooTest

#endif  // OO_TEST_FILES_H
