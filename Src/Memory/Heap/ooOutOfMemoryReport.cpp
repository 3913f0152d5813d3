/*
 * Reports an exhausted heap twice: a short form on standard output, then a profile that adds the
 * current thread's stack trace and the usage of the heaps. One template writes the figures for
 * both, given a callable that prints to the right place. If the profile file cannot be opened, its
 * text goes to standard output too.
 */
#include "Memory/Heap/ooOutOfMemoryReport.h"

#include <cstdio>
#include <cstdlib>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const char kSeparator[] = "==============================================================\n";

// The second word of a free small block links to the next one; a null link ends the list.
uint32_t SmallListLength(const uint32_t* block) {
    uint32_t count = 0;
    for (; block; block = reinterpret_cast<const uint32_t*>(block[1])) count++;
    return count;
}

// The heap's figures: printed on standard output, and written again into the profile,
// where the lines of the small blocks end with a blank.
template <class Print>
void WriteFigures(Print print, ooMemory* heap, uint32_t blockSize, const char* blockLineEnd) {
    print("Memory completely exhausted while trying to allocate : %d\n", static_cast<int>(blockSize));
    print("Heap size                         : %d\n", static_cast<int>(heap->fHeapSize));
    print("Heap used                         : %d\n", static_cast<int>(heap->fUsed));
    print("Total free memory                 : %d\n", static_cast<int>(heap->fHeapSize - heap->fUsed));
    print("Largest free chunk                : %d\n", static_cast<int>(heap->LargestFreeBlockScan()));
    uint32_t smallTotal = 0;
    bool anySmall = false;
    for (uint32_t i = 0; i < kSmallListCount; i++) {
        uint32_t count = SmallListLength(heap->fSmallLists[i]);
        if (count == 0) continue;
        anySmall = true;
        // List i holds blocks of 8 + 4 * i bytes: five blocks on list 2 are 16 bytes each and add
        // 80 to the total.
        uint32_t size = 8 + 4 * i;
        smallTotal += count * size;
        print(blockLineEnd[0] == ' ' ? "Available %d byte blocks          : %d \n" : "Available %d byte blocks          : %d\n",
              static_cast<int>(size), static_cast<int>(count));
    }
    if (anySmall) print("Total free memory in small blocks : %d\n", static_cast<int>(smallTotal));
}

}  // namespace

void ReportExhaustedHeap(ooMemory* heap, uint32_t blockSize) {
    VerifyHeap(heap);
    std::printf("%s", kSeparator);
    WriteFigures([](const char* format, auto... values) { std::printf(format, values...); }, heap, blockSize, "\n");

    const char* base = std::getenv("VARNEMEMPROFILE");
    // The environment variable wins over the option record, and the fixed name is the last resort.
    if (base == nullptr) base = gCmdLineArgs.fMemoryProfileFile ? gCmdLineArgs.fMemoryProfileFile : "varnemem.prof";
    char name[1200];
    // Cutting the base at 1000 characters leaves room in the buffer for the dash and the number,
    // and the mask keeps that number from being negative.
    std::snprintf(name, sizeof name, "%.1000s-%d", base, static_cast<int>(PlatformCurrentTimeMillis() & 0x7FFFFFFF));
    // The profile is a diagnostics file: mode 0600, never through a symbolic link.
    ooFileOutputStream stream(name, -1);
    if (!stream.IsOpen()) {
        std::printf("Error opening memory profile output file %s.\n", name);
    } else {
        std::printf("Writing memory profile information to %s.\n", name);
    }
    std::printf("%s", kSeparator);
    // The stream may write to descriptor 1 next, so the text still buffered by printf must go out
    // first to keep the order.
    std::fflush(stdout);
    if (!stream.IsOpen()) stream.SetFD(1);

    stream.Printf("%s", kSeparator);
    WriteFigures([&stream](const char* format, auto... values) { stream.Printf(format, values...); }, heap, blockSize,
                 " \n");
    stream.Printf("%s", kSeparator);
    stream.Printf("Thread performing GC : %s\n", ooThread_CurrentName());
    WriteThreadStackTrace(&stream);
    stream.Printf("%s", kSeparator);
    DumpMemoryUsage(gNativeHeap, &stream, false, true);
    // One heap may serve as both, and is then reported once.
    if (gObjectHeap != gNativeHeap) DumpMemoryUsage(gObjectHeap, &stream, false, true);
    stream.Close();
}
