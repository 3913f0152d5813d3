/*
 * Takes raw blocks from the board's hooks or, failing those, from malloc, and hides a size word in
 * front of what the caller sees. Freeing steps back over that word, so SystemChunkFree must get
 * exactly the address SystemChunkAlloc returned.
 */
#include "Runtime/SystemChunks/ooSystemChunk.h"

#include <cstdlib>

#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/SystemChunks/ooSystemMemoryLog.h"

namespace {
const uint32_t kHeaderSize = 4;
}

void* SystemChunkAlloc(uint32_t size) {
    // A request that cannot carry its header fails instead of wrapping to a tiny block.
    if (size > UINT32_MAX - kHeaderSize) {
        if (gCmdLineArgs.fVerboseSysMem) LogSystemChunkRefused(size);
        return nullptr;
    }
    // A request for 100 bytes becomes a block of 104: its first word holds 104 and the caller gets
    // block + 4.
    uint32_t total = size + kHeaderSize;
    void* block = nullptr;
    BSP* bsp = CurrentBSP();
    if (bsp != nullptr && bsp->SystemAlloc != nullptr) {
        if (bsp->SystemAlloc(bsp, &block, total) != 0) block = nullptr;
    } else {
        block = std::malloc(total);
    }
    if (block == nullptr) {
        if (gCmdLineArgs.fVerboseSysMem) LogSystemChunkRefused(total);
        return nullptr;
    }
    *static_cast<uint32_t*>(block) = total;
    void* chunk = static_cast<char*>(block) + kHeaderSize;
    if (gCmdLineArgs.fVerboseSysMem) LogSystemChunkAllocated(total, chunk);
    return chunk;
}

void SystemChunkFree(void* chunk) {
    if (chunk == nullptr) return;
    void* block = static_cast<char*>(chunk) - kHeaderSize;
    BSP* bsp = CurrentBSP();
    // This test is separate from the one for SystemAlloc, so a board must install both hooks or
    // neither; otherwise a malloc block would reach SystemFree.
    if (bsp != nullptr && bsp->SystemFree != nullptr) {
        bsp->SystemFree(bsp, block);
    } else {
        std::free(block);
    }
    if (gCmdLineArgs.fVerboseSysMem) LogSystemChunkFreed(block);
}
