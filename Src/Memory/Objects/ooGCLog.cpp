// The GC log's buffers, records and file (ooGCLog.h).
#include "Memory/Objects/ooGCLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Memory/Objects/ooObject.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"

namespace {

// Gathers the records of each collection in a buffer of its own, keeps the newest few buffers in
// memory and can save older ones to a rotating file. GCLogStart opens a buffer through
// GCLogNewBuffer, which reads the switches on first use and retires buffers beyond the limit. The
// other record functions pack their words and pass them to GCLogAppend, which adds them to the
// newest buffer. The buffers form a chain from heap->fGCLog, newest first, and a word of
// VMKeyTable holds the same head. Nothing here takes a lock, so the calls must not overlap.
enum LogState : uint32_t { kNotInitialised = 0, kInitialising = 1, kReady = 2 };

// Process-wide: only the object heap logs, and only the collecting thread touches these.
uint32_t sState = kNotInitialised;
// Zero turns the whole log off, the file included.
uint32_t sKeep = 0;         // N, the buffers kept in memory
bool sDump = false;         // crash reports print the kept buffers
// -1 means no file; the buffers in memory work without one.
int sFile = -1;             // the open log file
uint32_t sFileBytes = 0;    // bytes written to the current log file
char sFileName[kGCLogFileNameMax + 1];
// Room for the longest name, the two characters of ".0" and the terminator.
char sRotatedName[kGCLogFileNameMax + 3];

// Payload bytes by record type, not counting the type byte. GCLogAppend copies this many bytes, so
// a caller's array must be at least that long.
const uint8_t kPayloadSizes[] = {0, 8, 1, 4, 4, 8, 12, 12, 12, 12, 8, 12, 8, 12, 24};

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

ooGCLogBuffer* Newest(ooMemory* heap) { return static_cast<ooGCLogBuffer*>(heap->fGCLog); }

// The heap's head and the key table's word change together, so that a reader of the table finds
// the same chain.
void SetNewest(ooMemory* heap, ooGCLogBuffer* buffer) {
    heap->fGCLog = buffer;
    VMKeyTable.fWords[kKeyWordGCLog] = Word(buffer);
}

// The log file, created for this process with mode 0600 and never through a symbolic
// link; exclusive creation when the name must be new (after a rotation moved it away).
int OpenLogFile(bool exclusive) {
    int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_LARGEFILE | (exclusive ? O_EXCL : O_TRUNC);
    int fd;
    do {
        fd = open(sFileName, flags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void WriteFully(const void* data, uint32_t length);

// A log file receives the key table's header before anything else.
void WriteAnchorIfNew() {
    // A byte count of 0 marks a file without its header; opening and rotation both reset it, so
    // each new file gets one.
    if (sFileBytes != 0 || sFile == -1) return;
    WriteFully(&VMKeyTable, sizeof VMKeyTable);
    sFileBytes = sizeof VMKeyTable;
}

void WriteFully(const void* data, uint32_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (length > 0 && sFile != -1) {
        ssize_t n = write(sFile, bytes, length);
        // An interrupted write is repeated; after a short one the loop goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // log-file errors are not reported
        bytes += n;
        length -= static_cast<uint32_t>(n);
    }
}

void ReadSwitches() {
    const char* keep = std::getenv("VARNE_GCLOG");
    // The property counts only when the environment variable is absent. A variable that is set but
    // not a number gives 0 and leaves the log off.
    if (keep == nullptr) keep = SystemPropertyValue("java.lang.system.gc.log");
    sKeep = keep != nullptr ? static_cast<uint32_t>(std::strtoul(keep, nullptr, 10)) : 0;
    // Presence alone switches this on, whatever the value.
    sDump = std::getenv("VARNE_GCLOG_DUMP") != nullptr || SystemPropertyValue("java.lang.system.gc.log.dump") != nullptr;
    const char* name = std::getenv("VARNE_GCLOG_FILE");
    if (sKeep == 0 || name == nullptr || name[0] == '\0') return;
    if (std::strlen(name) > kGCLogFileNameMax) {
        std::printf("GCLog error: the log file name is longer than %d characters; no log file is written.\n",
                    static_cast<int>(kGCLogFileNameMax));
        return;
    }
    // The name is copied because a rotation opens it again later.
    std::strcpy(sFileName, name);
    std::snprintf(sRotatedName, sizeof sRotatedName, "%s.0", sFileName);
    sFile = OpenLogFile(false);
    sFileBytes = 0;
}

// Past 2,621,440 bytes the file becomes the ".0" file (replacing an earlier one) and the
// log begins a new one under its name.
void RotateIfFull() {
    // Tested after a whole buffer is written, so a file can pass the limit but no buffer is split
    // between two files.
    if (sFileBytes <= kGCLogRotateBytes) return;
    close(sFile);
    sFile = -1;
    // sFile is already -1 here, so a failed rename ends the file log while the buffers in memory
    // go on.
    if (rename(sFileName, sRotatedName) != 0) return;
    sFile = OpenLogFile(true);
    sFileBytes = 0;
}

void FreeBuffer(ooGCLogBuffer* buffer) {
    if (buffer->fData != nullptr) SystemChunkFree(buffer->fData);
    SystemChunkFree(buffer);
}

// Unlinks every buffer after the first keep - 1, writing each to the file first.
void RetireOldBuffers(ooMemory* heap) {
    ooGCLogBuffer** link = reinterpret_cast<ooGCLogBuffer**>(&heap->fGCLog);
    // Stops one short of the limit to leave room for the buffer about to be added. With sKeep 3
    // and a chain A, B, C, link ends at B's fNext and C is retired; with sKeep 1 it stays at the
    // heap's head and every buffer goes.
    for (uint32_t kept = 0; *link != nullptr && kept + 1 < sKeep; ++kept) link = &(*link)->fNext;
    ooGCLogBuffer* old = *link;
    *link = nullptr;
    // With no buffer kept, the key table must drop its address before the buffers are freed below.
    if (heap->fGCLog == nullptr) VMKeyTable.fWords[kKeyWordGCLog] = 0;
    // Oldest last in the chain, but the file takes them oldest first.
    ooGCLogBuffer* reversed = nullptr;
    while (old != nullptr) {
        ooGCLogBuffer* next = old->fNext;
        old->fNext = reversed;
        reversed = old;
        old = next;
    }
    while (reversed != nullptr) {
        ooGCLogBuffer* next = reversed->fNext;
        if (sFile != -1) {
            // The copy in the file carries no link to another buffer.
            reversed->fNext = nullptr;
            WriteAnchorIfNew();
            WriteFully(reversed, sizeof(ooGCLogBuffer));
            WriteFully(reversed->fData, reversed->fLength);
            // Flushed before the only copy in memory is freed.
            fsync(sFile);
            sFileBytes += reversed->fLength;
            RotateIfFull();
        }
        FreeBuffer(reversed);
        reversed = next;
    }
}

}  // namespace

bool GCLogDumpEnabled() { return sDump; }

uint32_t GCLogPayloadSize(uint8_t type) { return type < sizeof kPayloadSizes ? kPayloadSizes[type] : 0; }

void PrepareGCLog(ooMemory* heap) {
    if (heap != gObjectHeap || sState != kNotInitialised) return;
    // While the switches are being read, GCLogNewBuffer refuses to open a buffer.
    sState = kInitialising;
    ReadSwitches();
    sState = kReady;
}

bool GCLogNewBuffer(ooMemory* heap) {
    if (heap == nullptr || heap != gObjectHeap) return false;
    if (sState == kNotInitialised) PrepareGCLog(heap);
    if (sKeep == 0 || sState == kInitialising) return false;
    RetireOldBuffers(heap);
    ooGCLogBuffer* buffer = static_cast<ooGCLogBuffer*>(SystemChunkAlloc(sizeof(ooGCLogBuffer)));
    if (buffer == nullptr) {
        std::printf("GCLog error: not enough memory.\n");
        return false;
    }
    // Zero capacity and null data make the first GCLogAppend allocate the record area.
    std::memset(buffer, 0, sizeof *buffer);
    buffer->fNext = Newest(heap);
    SetNewest(heap, buffer);
    // Comes after SetNewest, so a header written here already holds the new buffer's address.
    WriteAnchorIfNew();
    return true;
}

void GCLogAppend(ooMemory* heap, uint8_t type, const uint32_t* payload) {
    ooGCLogBuffer* buffer = Newest(heap);
    if (buffer == nullptr) return;
    uint32_t size = GCLogPayloadSize(type);
    // A record takes size + 1 bytes. The test grows the area even on an exact fit: length 91, size
    // 8 and capacity 100 give 100 >= 100.
    if (buffer->fLength + size + 1 >= buffer->fCapacity) {
        uint32_t capacity = buffer->fCapacity + kGCLogGrowStep;
        uint8_t* data = static_cast<uint8_t*>(SystemChunkAlloc(capacity));
        if (data == nullptr) {
            std::printf("GCLog ERROR: not enough memory.\n");
            // The old area is untouched, so only this record is lost.
            return;
        }
        if (buffer->fData != nullptr) {
            std::memcpy(data, buffer->fData, buffer->fLength);
            SystemChunkFree(buffer->fData);
        }
        buffer->fData = data;
        buffer->fCapacity = capacity;
    }
    uint8_t* end = buffer->fData + buffer->fLength;
    end[0] = type;
    // The host is little-endian, as the record format is.
    std::memcpy(end + 1, payload, size);
    buffer->fLength += size + 1;
}

void GCLogStart(ooMemory* heap, uint32_t collection, uint32_t requestBits) {
    if (!GCLogNewBuffer(heap)) return;
    uint32_t payload[2] = {collection, requestBits};
    GCLogAppend(heap, kGCLogStart, payload);
}

void GCLogDone(ooMemory* heap) {
    if (!GCLogActive(heap)) return;
    uint32_t payload[1] = {0};
    GCLogAppend(heap, kGCLogDone, payload);
}

namespace {
// Three words are always passed, but the type's payload size decides how many are stored: a 4-byte
// type keeps only a.
void AppendWords(ooMemory* heap, uint8_t type, uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    if (!GCLogActive(heap)) return;
    uint32_t payload[3] = {a, b, c};
    GCLogAppend(heap, type, payload);
}

// The class record of a word that is a live object of the heap, else 0.
uint32_t ClassOfWord(ooMemory* heap, uint32_t word) {
    const void* p = reinterpret_cast<const void*>(word);
    // The word may be any number found in a frame, so it is checked before anything is read
    // through it.
    if (!heap->IsObject(p)) return 0;
    const ooObject* object = static_cast<const ooObject*>(p);
    // With the flag bits masked off, a class word of 3 or less is not followed as a class.
    if ((object->fVTable & ~ooObject::kClassWordFlags) <= 3) return 0;
    return Word(object->Class());
}
}  // namespace

void GCLogThreadScan(ooMemory* heap, const void* thread) { AppendWords(heap, kGCLogThreadScan, Word(thread)); }
void GCLogThreadDone(ooMemory* heap, const void* thread) { AppendWords(heap, kGCLogThreadDone, Word(thread)); }

void GCLogMethod(ooMemory* heap, const ooMethod* method, uint32_t offset) {
    AppendWords(heap, kGCLogMethod, Word(method), offset);
}

void GCLogLocal(ooMemory* heap, uint32_t index, uint32_t word) {
    // Tested here as well as in AppendWords, because the class lookup is an argument and would
    // otherwise run with the log off.
    if (GCLogActive(heap)) AppendWords(heap, kGCLogLocal, index, word, ClassOfWord(heap, word));
}
void GCLogStack(ooMemory* heap, uint32_t index, uint32_t word) {
    if (GCLogActive(heap)) AppendWords(heap, kGCLogStack, index, word, ClassOfWord(heap, word));
}
void GCLogJNIRef(ooMemory* heap, uint32_t index, uint32_t word) {
    if (GCLogActive(heap)) AppendWords(heap, kGCLogJNIRef, index, word, ClassOfWord(heap, word));
}
void GCLogGCFrame(ooMemory* heap, uint32_t index, uint32_t word) {
    if (GCLogActive(heap)) AppendWords(heap, kGCLogGCFrame, index, word, ClassOfWord(heap, word));
}
void GCLogPFrame(ooMemory* heap, const void* object) {
    if (GCLogActive(heap)) AppendWords(heap, kGCLogPFrame, Word(object), ClassOfWord(heap, Word(object)));
}

// Reads the object's header and class word, so it must be called while both are still intact.
void GCLogFreed(ooMemory* heap, const void* object) {
    if (!GCLogActive(heap)) return;
    const ooObject* o = static_cast<const ooObject*>(object);
    uint32_t header = *HeaderOf(const_cast<void*>(object));
    uint32_t cls = (o->fVTable & ~ooObject::kClassWordFlags) > 3 ? Word(o->Class()) : 0;
    AppendWords(heap, kGCLogFreed, Word(object), cls, (header & kBlockYoung) != 0 ? 1 : 0);
}

void GCLogLangRef(ooMemory* heap, const void* reference, const void* referent, uint32_t location) {
    AppendWords(heap, kGCLogLangRef, Word(reference), Word(referent), location);
}

void GCLogReloc(ooMemory* heap, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
    if (!GCLogActive(heap)) return;
    // Six words, more than AppendWords carries; the last is always 0.
    uint32_t payload[6] = {a, b, c, d, e, 0};
    GCLogAppend(heap, kGCLogReloc, payload);
}

void ResetGCLogForTest() {
    if (gObjectHeap != nullptr) {
        while (ooGCLogBuffer* buffer = Newest(gObjectHeap)) {
            // Unlinked before it is freed; the last step stores null. These buffers are dropped
            // without being written to the file.
            SetNewest(gObjectHeap, buffer->fNext);
            FreeBuffer(buffer);
        }
    }
    VMKeyTable.fWords[kKeyWordGCLog] = 0;
    if (sFile != -1) close(sFile);
    sFile = -1;
    sFileBytes = 0;
    sKeep = 0;
    sDump = false;
    // The next GCLogNewBuffer reads the switches afresh.
    sState = kNotInitialised;
}
