// System chunks: the size header, the board hooks and the system-memory log lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../TestFiles.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"
#include "varne.h"

namespace {

using ooTest::ReadFile;

// The hooks are plain functions without a fixture to write to, so what they saw is kept here.
// sLastBlock and sLastFreed hold raw block addresses, which lie four bytes below the chunk
// addresses the tests handle.
void* sLastBlock;
uint32_t sLastSize;
void* sLastFreed;
int sAllocResult;

// Notes the requested size before it looks at sAllocResult, so a refused request is still visible
// in sLastSize. On failure neither *result nor sLastBlock is written.
int HookAlloc(BSP*, void** result, uint32_t size) {
    sLastSize = size;
    if (sAllocResult != 0) return sAllocResult;
    sLastBlock = std::malloc(size);
    *result = sLastBlock;
    return 0;
}
void HookFree(BSP*, void* block) {
    sLastFreed = block;
    std::free(block);
}
// Both 32-bit halves are non-zero and differ, so a log line that dropped or swapped one would not
// match.
void FixedTime(BSP*, int64_t* result) { *result = 0x0000000100000002LL; }

class SystemChunk : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks that are not set below stay null.
        std::memset(&fBSP, 0, sizeof fBSP);
        fBSP.version = VARNE_BSP_VERSION;
        fBSP.SystemAlloc = HookAlloc;
        fBSP.SystemFree = HookFree;
        fBSP.GetTimeMillis = FixedTime;
        sAllocResult = 0;
    }
    void TearDown() override {
        // fBSP is a member of the fixture and dies with it, so it must not stay installed after
        // the test.
        VarneSetBSP(nullptr);
        gCmdLineArgs.fVerboseSysMem = false;
    }
    BSP fBSP;
};

TEST_F(SystemChunk, HeaderHoldsTheTotalSize) {
    void* chunk = SystemChunkAlloc(100);
    ASSERT_NE(chunk, nullptr);
    // The word just before the returned pointer counts itself too: 100 bytes asked for plus 4 of
    // header give 104.
    EXPECT_EQ(reinterpret_cast<uint32_t*>(chunk)[-1], 104u);
    std::memset(chunk, 0xAB, 100);
    SystemChunkFree(chunk);
    SystemChunkFree(nullptr);
}

TEST_F(SystemChunk, BoardHooksAllocateAndFree) {
    VarneSetBSP(&fBSP);
    void* chunk = SystemChunkAlloc(100);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(sLastSize, 104u);
    EXPECT_EQ(chunk, static_cast<char*>(sLastBlock) + 4);
    SystemChunkFree(chunk);
    EXPECT_EQ(sLastFreed, sLastBlock);
    sAllocResult = 1;  // any non-zero hook result is a failure
    EXPECT_EQ(SystemChunkAlloc(8), nullptr);
}

TEST_F(SystemChunk, SizeThatCannotCarryItsHeaderFails) {
    VarneSetBSP(&fBSP);
    sLastSize = 0;
    // Adding the 4 header bytes to 0xFFFFFFFE would wrap to 2 in 32 bits.
    EXPECT_EQ(SystemChunkAlloc(0xFFFFFFFEu), nullptr);
    EXPECT_EQ(sLastSize, 0u);  // the hook was never asked for a wrapped size
}

// The log is opened once per process, so one test covers all of its lines.
TEST_F(SystemChunk, VerboseLogLines) {
    char dir[] = "/tmp/varne-sysmem-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/sysmem.log";
    // The path has to be in the environment before the first logged line opens the file.
    setenv("VARNE_SYSMEM_FILE", path.c_str(), 1);
    VarneSetBSP(&fBSP);
    gCmdLineArgs.fVerboseSysMem = true;
    void* chunk = SystemChunkAlloc(100);
    ASSERT_NE(chunk, nullptr);
    sAllocResult = 1;
    // Logged as 64, because the log gives sizes with the header: 60 + 4.
    EXPECT_EQ(SystemChunkAlloc(60), nullptr);
    SystemChunkFree(chunk);
    gCmdLineArgs.fVerboseSysMem = false;
    unsetenv("VARNE_SYSMEM_FILE");

    char address[16], block[16];
    // The log prints the low 32 bits of an address as eight hex digits. The allocation line shows
    // the chunk, the disposal line the block four bytes below it, so the two numbers differ for
    // the same memory.
    std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(chunk)));
    std::snprintf(block, sizeof block, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(sLastBlock)));
    std::string expected =
        "System Memory Logging started at 0x0000000100000002 milliseconds\n" +
        std::string(48, '-') + "\n"
        "[verbose-sysmem] [0x0000000100000002] Allocated system chunk : 104 [0x" + address + "]\n"
        "[verbose-sysmem] [0x0000000100000002] FAILED TO ALLOCATE SYSTEM CHUNK : 64\n"
        "[verbose-sysmem] [0x0000000100000002] Disposed system chunk : [0x" + block + "]\n";
    EXPECT_EQ(ReadFile(path), expected);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
