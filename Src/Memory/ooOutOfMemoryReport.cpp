/*
 * Reports a failed allocation twice: a short set of figures goes to standard output, then a fuller
 * copy goes into a profile file. Both copies take their figures from the heap passed in through
 * the same helper, while the usage dumps that end the fuller copy cover the global native and
 * object heaps. When the profile cannot be opened, the fuller copy goes to standard output too, so
 * nothing is lost. The report returns to its caller.
 */
#include "Memory/ooOutOfMemoryReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Memory/ooMemory.h"
#include "Memory/ooMemoryServices.h"
#include "Runtime/ooCmdLineArgs.h"
#include "Runtime/ooLifeCycleServices.h"

namespace {

const char kSeparator[] = "==============================================================\n";

// Walks the list through each block's second word, the link, until it is null; an empty list gives
// 0.
uint32_t SmallListLength(const uint32_t* block) {
    uint32_t count = 0;
    for (; block; block = reinterpret_cast<const uint32_t*>(block[1])) count++;
    return count;
}

// The figures, to standard output or into the profile; `blockLineEnd` differs between
// the two copies.
void WriteFigures(FILE* out, ooMemory* heap, uint32_t blockSize, const char* blockLineEnd) {
    std::fprintf(out, "Memory completely exhausted while trying to allocate : %d\n", static_cast<int>(blockSize));
    std::fprintf(out, "Heap size                         : %d\n", static_cast<int>(heap->fHeapSize));
    std::fprintf(out, "Heap used                         : %d\n", static_cast<int>(heap->fUsed));
    std::fprintf(out, "Total free memory                 : %d\n", static_cast<int>(heap->fHeapSize - heap->fUsed));
    std::fprintf(out, "Largest free chunk                : %d\n", static_cast<int>(heap->LargestFreeBlockScan()));
    uint32_t smallTotal = 0;
    bool anySmall = false;
    for (uint32_t i = 0; i < kSmallListCount; i++) {
        uint32_t count = SmallListLength(heap->fSmallLists[i]);
        if (count == 0) continue;
        anySmall = true;
        // List i holds blocks of one size, 8 bytes at i = 0 and 4 more per step: three blocks on
        // list 2 are 16 bytes each and add 48 to the total.
        uint32_t size = 8 + 4 * i;
        smallTotal += count * size;
        std::fprintf(out, "Available %d byte blocks          : %d%s", static_cast<int>(size), static_cast<int>(count),
                     blockLineEnd);
    }
    if (anySmall) std::fprintf(out, "Total free memory in small blocks : %d\n", static_cast<int>(smallTotal));
}

// The profile file: created with mode 0600, never through a symbolic link.
FILE* OpenProfile(const char* name) {
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, "w");
    // A stream owns the descriptor only once fdopen succeeds; on failure it would leak if not
    // closed here.
    if (stream == nullptr) close(fd);
    return stream;
}

}  // namespace

void ReportExhaustedHeap(ooMemory* heap, uint32_t blockSize) {
    VerifyHeap(heap);
    std::printf("%s", kSeparator);
    WriteFigures(stdout, heap, blockSize, "\n");

    const char* base = std::getenv("VARNEMEMPROFILE");
    if (base == nullptr) base = gCmdLineArgs.fMemoryProfileFile ? gCmdLineArgs.fMemoryProfileFile : "varnemem.prof";
    char name[1200];
    // Cutting the base at 1000 characters leaves room for the suffix, and the mask keeps the time
    // within a non-negative int.
    std::snprintf(name, sizeof name, "%.1000s-%d", base,
                  static_cast<int>(PlatformCurrentTimeMillis() & 0x7FFFFFFF));
    FILE* stream = OpenProfile(name);
    if (stream == nullptr) {
        std::printf("Error opening memory profile output file %s.\n", name);
    } else {
        std::printf("Writing memory profile information to %s.\n", name);
    }
    std::printf("%s", kSeparator);
    std::fflush(stdout);

    FILE* out = stream ? stream : stdout;
    std::fprintf(out, "%s", kSeparator);
    WriteFigures(out, heap, blockSize, " \n");
    std::fprintf(out, "%s", kSeparator);
    std::fprintf(out, "Thread performing GC : %s\n", CurrentThreadName());
    WriteCurrentStackTrace(out);
    std::fprintf(out, "%s", kSeparator);
    WriteMemoryUsage(gNativeHeap, out);
    // One heap can serve both purposes, and is then written only once.
    if (gObjectHeap != gNativeHeap) WriteMemoryUsage(gObjectHeap, out);
    if (stream) std::fclose(stream);
    else std::fflush(stdout);
}
