// The GC log: what each collection of the object heap saw (the roots of every thread, the
// references processed, the objects freed and moved), kept in memory as a chain of byte
// buffers, one per collection, of which the newest N stay. Older buffers go to the log
// file when one is named; the file is moved to its ".0" name once it passes 2,621,440
// bytes and begins again with the key table's header.
//
// N comes from VARNE_GCLOG, else the property java.lang.system.gc.log; 0 (the default)
// leaves the log off, and then every call below returns at once. Records are appended
// only by the collecting thread while the world is stopped, so no lock is taken.
//
// A record is one type byte and a payload of fixed size (little-endian words):
//   START collection, request bits   DONE (one byte)        THREADSCAN/THREADDONE thread
//   METHOD method, bytecode offset   LOCAL/STACK/JNIREF/GCFRAME index, word, class or 0
//   PFRAME object, class or 0        C object, class, young  M object, class
//   LANGREF reference, referent, location                   RELOC five words, one spare
#ifndef OO_GC_LOG_H
#define OO_GC_LOG_H

#include <cstdint>

#include "Memory/Heap/ooMemory.h"

struct ooMethod;

enum ooGCLogRecord : uint8_t {
    kGCLogStart = 1,
    kGCLogDone = 2,
    kGCLogThreadScan = 3,
    kGCLogThreadDone = 4,
    kGCLogMethod = 5,
    kGCLogLocal = 6,
    kGCLogStack = 7,
    kGCLogJNIRef = 8,
    kGCLogGCFrame = 9,
    kGCLogPFrame = 10,
    kGCLogFreed = 11,
    kGCLogMoved = 12,
    kGCLogLangRef = 13,
    kGCLogReloc = 14,
};

// A buffer: a 44-byte header in system memory and its record data block.
struct ooGCLogBuffer {
    uint32_t fUnused[7];
    uint32_t fLength;       // bytes of record data
    uint32_t fCapacity;     // bytes of the data block
    uint8_t* fData;         // grown in steps of 10240 bytes
    ooGCLogBuffer* fNext;   // the next older buffer
};
static_assert(sizeof(ooGCLogBuffer) == 44, "a GC log buffer header is 44 bytes");

enum : uint32_t {
    kGCLogGrowStep = 10240,
    kGCLogRotateBytes = 0x280000,  // 2,621,440
    kGCLogFileNameMax = 80,
};

// Where a LANGREF record was written in the reference passes.
enum ooGCLogRefLocation : uint32_t {
    kRefLocCleared = 1,          // referent unreachable: cleared and queued
    kRefLocAwaitsFinalizer = 2,  // referent unreachable but not yet finalized: kept
    kRefLocSoftKept = 3,         // soft referent kept while memory lasts
    kRefLocPhantomQueued = 4,    // phantom referent finalized: queued and kept
};

// Reads the switches and opens the log file (start-up, before any collection).
void PrepareGCLog(ooMemory* heap);
// A new buffer for the collection and its START record.
void GCLogStart(ooMemory* heap, uint32_t collection, uint32_t requestBits);
// Retires old buffers and starts a new one; false when this collection is not logged.
bool GCLogNewBuffer(ooMemory* heap);
void GCLogDone(ooMemory* heap);
void GCLogThreadScan(ooMemory* heap, const void* thread);
void GCLogThreadDone(ooMemory* heap, const void* thread);
void GCLogMethod(ooMemory* heap, const ooMethod* method, uint32_t offset);
void GCLogLocal(ooMemory* heap, uint32_t index, uint32_t word);
void GCLogStack(ooMemory* heap, uint32_t index, uint32_t word);
void GCLogJNIRef(ooMemory* heap, uint32_t index, uint32_t word);
void GCLogGCFrame(ooMemory* heap, uint32_t index, uint32_t word);
void GCLogPFrame(ooMemory* heap, const void* object);
void GCLogFreed(ooMemory* heap, const void* object);
void GCLogLangRef(ooMemory* heap, const void* reference, const void* referent, uint32_t location);
void GCLogReloc(ooMemory* heap, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e);
// Appends one record (type byte and payload) to the newest buffer of the object heap.
void GCLogAppend(ooMemory* heap, uint8_t type, const uint32_t* payload);
// Whether crash reports print the kept buffers (VARNE_GCLOG_DUMP, java.lang.system.gc.log.dump).
bool GCLogDumpEnabled();
// The payload size of a record type; 0 for an unknown type.
uint32_t GCLogPayloadSize(uint8_t type);

// Whether the heap has a current buffer: the callers' fast test.
inline bool GCLogActive(const ooMemory* heap) { return heap != nullptr && heap->fGCLog != nullptr; }

// Forgets the switches, the buffers and the file (tests run many heaps in one process).
void ResetGCLogForTest();

#endif  // OO_GC_LOG_H
