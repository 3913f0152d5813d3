// The checks that keep heap readers inside their blocks, and the heap-corruption report.
//
// Whether memory can be read is asked of the kernel, not learnt from a fault: the bytes are
// written into a pipe, which fails with EFAULT for an address that is not mapped readable
// (the user-mode emulator checks guest addresses the same way). Class words found good are
// kept in a small table so that a heap of many objects of few classes costs few probes.
//
// The probe and the reads of a class word's target are what the address sanitizer cannot
// follow on purpose: a corrupt word may point into any memory, red zones included. The
// probe calls the kernel directly (the sanitizer's write wrapper would check the bytes)
// and the function that reads through the word is marked OO_NO_ADDRESS_SANITIZER.
#include "Memory/Collector/ooHeapWalk.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Utilities/ooSanitizer.h"

namespace {

const char kSeparator[] = "\n-------------------------------------------------------------------------\n";
const char kDashes[] = "-------------------------------------------------------------------------\n";
const uint32_t kArrayHeader = 16;  // class word, monitor, length, reserved word
const uint32_t kTaggedMinimum = 56;

pthread_mutex_t sProbeLock = PTHREAD_MUTEX_INITIALIZER;
int sProbe[2] = {-1, -1};

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Whether count bytes (at most a page) from p can be read.
bool Readable(const void* p, uint32_t count) {
    if (p == nullptr) return false;
    pthread_mutex_lock(&sProbeLock);
    if (sProbe[0] == -1 && pipe2(sProbe, O_CLOEXEC | O_NONBLOCK) != 0) sProbe[0] = sProbe[1] = -1;
    bool readable = false;
    if (sProbe[1] != -1) {
        ssize_t written = syscall(SYS_write, sProbe[1], p, count);
        readable = written == static_cast<ssize_t>(count);
        char sink[256];
        for (ssize_t left = written; left > 0;) {
            ssize_t got = syscall(SYS_read, sProbe[0], sink, left < 256 ? left : 256);
            if (got <= 0) break;
            left -= got;
        }
    }
    pthread_mutex_unlock(&sProbeLock);
    return readable;
}

// Class words known to be good, by a hash of the word.
const uint32_t kKnownSlots = 256;
uintptr_t sKnown[kKnownSlots];

uint32_t KnownSlot(uintptr_t word) { return static_cast<uint32_t>((word >> 3) ^ (word >> 11)) % kKnownSlots; }

ooObject* sPreviousScanned;

// The report's streams write straight to their descriptors: the file layer gives up the
// MustComplete lock around its calls, which the collecting thread must keep while the
// world is stopped.
class RawStream : public ooOutputStream {
public:
    explicit RawStream(int fd) : fFD(fd) {}
    void Write(const char* data, int length) override {
        while (length > 0) {
            ssize_t done = write(fFD, data, static_cast<size_t>(length));
            if (done <= 0) return;
            data += done;
            length -= static_cast<int>(done);
        }
    }
    int Flush() override { return 0; }

private:
    int fFD;
};

const char* ClassNameOrInvalid(ooObject* object) {
    if (!ClassWordIsClass(object)) return "<INVALIDCLASS>";
    return ooObject_ClassName(object);
}

}  // namespace

OO_NO_ADDRESS_SANITIZER bool ClassWordIsClass(const ooObject* object) {
    uintptr_t word = object->fVTable & ~ooObject::kClassWordFlags;
    if (word == 0) return true;
    uint32_t slot = KnownSlot(word);
    if (sKnown[slot] == word) return true;
    if (!Readable(reinterpret_cast<void*>(word), sizeof(ooVTable))) return false;
    ooClass* cls = reinterpret_cast<ooVTable*>(word)->fClass;
    if (cls == nullptr || (Address(cls) & 3) != 0 || !Readable(cls, sizeof(ooClass))) return false;
    if (reinterpret_cast<uintptr_t>(cls->fCVTable) != word) return false;
    sKnown[slot] = word;
    return true;
}

bool ArrayFitsBlock(const ooObject* object, uint32_t blockSize) {
    int32_t length = static_cast<const ooArray*>(object)->fLength;
    uint32_t payload = blockSize - 4 - (blockSize >= kTaggedMinimum ? 4 : 0);
    if (length < 0 || payload < kArrayHeader) return false;
    return static_cast<uint32_t>(length) <= (payload - kArrayHeader) / 4;
}

void ForgetCheckedClassWords() {
    std::memset(sKnown, 0, sizeof sKnown);
    sPreviousScanned = nullptr;
}

void CheckObjectToScan(ooMemory* heap, ooObject* object) {
    if (!ClassWordIsClass(object)) HeapCorruptionReport(heap, object, sPreviousScanned);
    ooClass* cls = object->Class();
    if (cls != nullptr && cls->IsArrayClass() && (cls->fInternal & ooREFERENCES) != 0 &&
        !ArrayFitsBlock(object, HeaderSize(*HeaderOf(object)))) {
        HeapCorruptionReport(heap, object, sPreviousScanned);
    }
    sPreviousScanned = object;
}

// The bytes may lie outside any one allocation (the corruption report starts before the
// object): the reads are not the sanitizer's to check.
OO_NO_ADDRESS_SANITIZER void HexDump(ooOutputStream* out, const void* address, uint32_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(address);
    for (uint32_t line = 0; line < count; line += 16) {
        char offset[16];
        char hex[64];
        char text[24];
        std::snprintf(offset, sizeof offset, "%.4x", line);
        int h = 0;
        int t = 0;
        for (uint32_t i = 0; i < 16 && line + i < count; i++) {
            uint8_t b = bytes[line + i];
            h += std::snprintf(hex + h, sizeof hex - h, "%02X ", b);
            text[t++] = std::isalnum(b) ? static_cast<char>(b) : '.';
            if (i == 7) {
                h += std::snprintf(hex + h, sizeof hex - h, "  ");
                text[t++] = ' ';
            }
        }
        hex[h] = 0;
        text[t] = 0;
        out->Printf("[%4.4s]   %-50.50s  %s\n", offset, hex, text);
    }
}

void EndAfterHeapCorruption() {
    std::fflush(stdout);
    std::abort();
}

void HeapCorruptionReport(ooMemory* heap, ooObject* object, ooObject* previous) {
    static bool sWriting;
    std::fflush(stdout);
    RawStream standardOutput(1);
    if (object != nullptr) {
        standardOutput.Printf("[%s] FATAL ERROR: HEAP CORRUPT3!\n", "Full GC");
        standardOutput.Printf("BAD OBJECT : 0x%08X [prev=0x%08X]\n", Address(object), Address(previous));
        if (previous != nullptr) standardOutput.Printf("prev : 0x%08X, %s\n", Address(previous), ClassNameOrInvalid(previous));
        standardOutput.Printf("obj : 0x%08X, %s\n", Address(object), ClassNameOrInvalid(object));
        standardOutput.Printf("%s", kDashes);
        // The bytes around the object, as far as they can be read.
        const uint8_t* from = reinterpret_cast<const uint8_t*>(object) - 100;
        if (!Readable(from, 200)) from = reinterpret_cast<const uint8_t*>(object);
        if (Readable(from, 200)) HexDump(&standardOutput, from, 200);
        standardOutput.Printf("%s", kDashes);
    }
    // Corruption met while the report itself runs ends the process at once.
    if (sWriting) EndAfterHeapCorruption();
    sWriting = true;

    const char* base = std::getenv("VARNECRASHREPORT");
    if (base == nullptr) base = gCmdLineArgs.fCrashReportName[0] != 0 ? gCmdLineArgs.fCrashReportName : "VarneCrashReport";
    char path[2100];
    std::snprintf(path, sizeof path, "%sHeap-%08X", base, static_cast<uint32_t>(PlatformCurrentTimeMillis()));
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    if (std::getenv("VARNECRASHREPORTSYNC") != nullptr) flags |= O_SYNC;
    int fd = open(path, flags, 0600);
    RawStream report(fd != -1 ? fd : 1);
    report.Printf("%s", kSeparator);
    report.Printf("FATAL ERROR: HEAP CORRUPT!\n");
    report.Printf("BAD OBJECT : 0x%08X [prev=0x%08X]\n", Address(object), Address(previous));
    if (previous != nullptr) report.Printf("prev : 0x%08X, %s\n", Address(previous), ClassNameOrInvalid(previous));
    report.Printf("%s", kSeparator);
    report.Flush();
    // The world is stopped and this thread may hold any lock: the dump takes none.
    DumpThreads(&report, true);
    report.Printf("%s", kSeparator);
    if (std::getenv("VARNEDISABLEHEAPDUMP") != nullptr || !gCmdLineArgs.fDumpHeap) {
        report.Printf("Heap Dump prevented via command line argument/environment variable");
    } else {
        DumpMemoryUsage(heap, &report, true, false);
    }
    report.Printf("%s", kSeparator);
    if (fd != -1) {
        fsync(fd);
        close(fd);
    }
    EndAfterHeapCorruption();
}
