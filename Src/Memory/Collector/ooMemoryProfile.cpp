// The memory profile: a file named from a base name and the clock, holding a summary of
// each heap and their memory usage reports; and the exit-time profile that -mem asks for.
#include <cstdio>
#include <cstdlib>

#include "Memory/Collector/ooMemoryReport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/IO/ooPlatformFile.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"

namespace {

const char kSeparator[] = "==============================================================\n";
const size_t kProfileNameSize = 1000;

// The profile file, created anew (never an existing file, never through a symbolic link,
// mode 0600), or -1 with the reason printed.
int OpenProfile(const char* base, char* name) {
    // Masking to 31 bits keeps the number from turning negative when it is cast to int, so the
    // name has no second minus sign: low bits 0x80000005 become 5, and base "mem" gives "mem-5".
    uint32_t millis = static_cast<uint32_t>(PlatformCurrentTimeMillis()) & 0x7FFFFFFFu;
    int length = std::snprintf(name, kProfileNameSize, "%s-%d", base, static_cast<int>(millis));
    // snprintf returns the length the whole name needs, so 1000 or more means it was cut short;
    // 999 characters still fit beside the terminator.
    if (length < 0 || static_cast<size_t>(length) >= kProfileNameSize) {
        std::printf("The memory profile name is too long; the profile goes to standard output.\n");
        return -1;
    }
    int fd = ooPLATFORM_FileOpenPrivate(name, "w+x");
    if (fd < 0) {
        std::printf("Error opening memory profile output file %s.\n", name);
        return -1;
    }
    std::printf("Writing memory profile information to %s.\n", name);
    return fd;
}

// Prints one heap's summary under that heap's lock, so that the size, the used bytes and the free
// lists belong to the same moment. The total free figure is size minus used, while the small-block
// figures come from walking the lists.
void HeapLines(ooOutputStream* out, ooMemory* heap, bool objectHeap) {
    heap->AllocLock();
    if (objectHeap) {
        out->Printf("Object Heap size                  : %d\n", static_cast<int>(heap->fHeapSize));
        out->Printf("Object Heap used                  : %d\n", static_cast<int>(heap->fUsed));
    } else {
        out->Printf("Heap size                         : %d\n", static_cast<int>(heap->fHeapSize));
        out->Printf("Heap used                         : %d\n", static_cast<int>(heap->fUsed));
    }
    out->Printf("Total free memory                 : %d\n", static_cast<int>(heap->fHeapSize - heap->fUsed));
    out->Printf("Largest free chunk                : %d\n", static_cast<int>(heap->LargestFreeBlockScan()));
    uint32_t smallTotal = 0;
    for (uint32_t i = 0; i < kSmallListCount; i++) {
        // List i holds blocks of one size, 8 + 4 * i bytes: list 0 has 8-byte blocks and list 3
        // has 20-byte blocks. A free block's second word links to the next one, and null ends the
        // list.
        uint32_t size = 8 + 4 * i;
        uint32_t count = 0;
        for (uint32_t* block = heap->fSmallLists[i]; block != nullptr; block = reinterpret_cast<uint32_t*>(block[1]))
            count++;
        if (count != 0) out->Printf("Available %d byte blocks          : %d\n", static_cast<int>(size), static_cast<int>(count));
        smallTotal += size * count;
    }
    out->Printf("Total free memory in small blocks : %d\n", static_cast<int>(smallTotal));
    heap->AllocUnlock();
}

// Each heap's usage report: the native heap's when it is a heap of its own, then the
// object heap's.
void UsageReports(ooOutputStream* out, bool detail, bool tagged) {
    if (gNativeHeap != nullptr) DumpMemoryUsage(gNativeHeap, out, detail, tagged);
    if (gObjectHeap != nullptr && gObjectHeap != gNativeHeap) DumpMemoryUsage(gObjectHeap, out, detail, tagged);
}

}  // namespace

// The base name comes from the first source that has one: the argument, the environment variable,
// the command-line option, then the default. If the file can't be opened, the profile goes to
// descriptor 1.
void WriteMemoryProfile(bool detail, bool tagged, const char* base) {
    if (gObjectHeap == nullptr || gNativeHeap == nullptr) return;
    if (base == nullptr) base = std::getenv("VARNEMEMPROFILE");
    if (base == nullptr) base = gCmdLineArgs.fMemoryProfileFile != nullptr ? gCmdLineArgs.fMemoryProfileFile : kDefaultMemoryProfileFile;
    char name[kProfileNameSize];
    std::fflush(stdout);
    int fd = OpenProfile(base, name);
    ooFileOutputStream out(fd != -1 ? fd : 1);
    if (!tagged) {
        out.Printf("%s", kSeparator);
        HeapLines(&out, gNativeHeap, false);
        // When both pointers name the same heap, one summary covers it.
        if (gObjectHeap != gNativeHeap) {
            out.Printf("%s", kSeparator);
            HeapLines(&out, gObjectHeap, true);
        }
        out.Printf("%s", kSeparator);
    }
    // Cleared once per profile and not once per heap, so the notice appears at most once over the
    // reports that follow.
    ClearLoadedObjectNotice();
    UsageReports(&out, detail, tagged);
    if (!tagged) out.Printf("%s", kSeparator);
    out.Close();
}

// Uses the file name as given, without a time suffix, and writes just the detailed text reports,
// with no heap summary before them.
void WriteMemoryProfile(const char* fileName) {
    if (gObjectHeap == nullptr || gNativeHeap == nullptr) return;
    std::fflush(stdout);
    ooFileOutputStream out(fileName, -1);
    if (out.IsOpen()) {
        std::printf("Writing memory profile information to %s.\n", fileName);
    } else {
        std::printf("Error opening memory profile output file %s.\n", fileName != nullptr ? fileName : "");
        out.SetFD(1);
    }
    // Pushes the message out of stdio's buffer before the report is written, since the report may
    // go to the same descriptor.
    std::fflush(stdout);
    UsageReports(&out, true, false);
    out.Close();
}
