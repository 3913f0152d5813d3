/*
 * Makes memory runnable through mprotect and copies generated code into the code-copy heap, or
 * into early raw memory while that heap does not exist, before making the copy executable.
 */
#include "Execution/Linkage/ooCodeMemory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Memory/Heap/ooMemory.h"

namespace {
const uintptr_t kPageSize = 4096;
}

int MakeCodeExecutable(const void* address, uint32_t length) {
    uintptr_t start = reinterpret_cast<uintptr_t>(address);
    // mprotect needs a page-aligned start, so the range is widened to whole pages: 12 bytes at
    // 0x1FFA give from 0x1000 and span 8192, covering both pages touched.
    uintptr_t from = start & ~(kPageSize - 1);
    uintptr_t span = (length + (start - from) + kPageSize - 1) & ~(kPageSize - 1);
    return mprotect(reinterpret_cast<void*>(from), span, PROT_READ | PROT_WRITE | PROT_EXEC);
}

void MakeCodeExecutableOrDie(const void* address, uint32_t length) {
    if (MakeCodeExecutable(address, length) == 0) return;
    std::fprintf(stderr, "FATAL ERROR: cannot make code at %p executable (%s)\n", address,
                 std::strerror(errno));
    std::fflush(nullptr);
    std::abort();
}

void* CopyToCodeMemory(const void* code, uint32_t length) {
    void* copy = gCodeCopyHeap != nullptr ? gCodeCopyHeap->AllocRaw(length) : AllocEarlyRaw(length);
    std::memcpy(copy, code, length);
    MakeCodeExecutableOrDie(copy, length);
    return copy;
}

void* TryCopyToCodeMemory(const void* code, uint32_t length) {
    void* copy = TryAllocRawOrEarly(gCodeCopyHeap, length);
    // Only a failed allocation gives null; a failed mprotect still ends the process.
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, code, length);
    MakeCodeExecutableOrDie(copy, length);
    return copy;
}
