// Reading the heap's structure without changing it: the heap walk, the checks that keep
// the verifier, the walk and marking from following a pointer out of a block, and the
// heap-corruption report that ends the process when marking meets something that is not
// an object.
//
// A step that would read outside a block (a header whose size leaves its region or
// sub-heap, a class word that does not lead to a class record, an array length beyond
// its block) is never taken: the walker and the verifier print the finding and end the
// process, marking hands the object to the corruption report.
#ifndef OO_HEAP_WALK_H
#define OO_HEAP_WALK_H

#include <cstdint>

struct ooClass;
struct ooMemory;
struct ooObject;
class ooOutputStream;

// ---- The walk.
enum ooHeapWalkKind : uint32_t {
    kWalkRegion = 0,
    kWalkFree = 1,  // a free block, or a zero header word (size 0)
    kWalkRaw = 2,
    kWalkSubHeap = 3,
    kWalkObject = 4,
};

struct ooHeapWalkRecord {
    uint32_t fKind;     // ooHeapWalkKind
    void* fAddress;     // the region start, or the payload address of the block
    uint32_t fSize;     // the region's size word, the block size, 0 for a zero header word
    ooClass* fClass;    // the object's class record, or null
    uint32_t fUser[2];  // cleared at the start of a walk; the callback's own
};
// False ends the walk.
typedef bool (*ooHeapWalkCallback)(ooHeapWalkRecord* item);

// Every region, then every item inside it in address order, under the heap lock. A
// sub-heap is reported once and then walked into. True when the walk reached the end.
bool WalkHeap(ooMemory* heap, ooHeapWalkRecord* record, ooHeapWalkCallback callback);
// The native heap when it is a heap of its own, then the object heap, under their locks.
bool WalkAllHeaps(ooHeapWalkRecord* record, ooHeapWalkCallback callback);

// ---- The checks.
// Whether the object's class word is 0 or leads, through readable memory, to a class
// record whose own method table is the one the word names. Reads nothing unreadable.
bool ClassWordIsClass(const ooObject* object);
// Whether every element of an array of the given block size lies inside the block.
bool ArrayFitsBlock(const ooObject* array, uint32_t blockSize);
// Forgets the class words found good so far (a class may have been unloaded since).
void ForgetCheckedClassWords();
// Marking's check of an object it is about to scan: a class word that is not a class, or
// a reference array longer than its block, goes to the corruption report.
void CheckObjectToScan(ooMemory* heap, ooObject* object);

// ---- The report.
// Prints the bad object, writes the report file and ends the process abnormally.
[[noreturn]] void HeapCorruptionReport(ooMemory* heap, ooObject* object, ooObject* previous);
// count bytes from address, 16 to a line: offset, bytes in hex, letters and digits.
void HexDump(ooOutputStream* out, const void* address, uint32_t count);
// Flushes standard output and ends the process abnormally.
[[noreturn]] void EndAfterHeapCorruption();

#endif  // OO_HEAP_WALK_H
