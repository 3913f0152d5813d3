/*
 * Keeps the side tables of a heap: counted holds and handles on objects, purge procedures, pointer
 * identifiers and forwarding addresses. The object tables are made on first use, and their entries
 * are added and freed under the heap lock. PointerToID, ReleasePointerID and DeletePointerTable
 * work under fMMrefLock instead, and do their native allocations and frees of the table record
 * outside it. Pointer and forwarding entries are chained into a hash through the same word that
 * links free entries, so an entry must leave the hash before it is freed.
 */
#include "Memory/Heap/ooMemoryTables.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooLockedCall.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

static_assert(sizeof(MMPointerTable) == 48, "the pointer table record is 48 bytes");

namespace {

const uint32_t kPointerBuckets = 10000;
const uint32_t kDefaultForwardBuckets = 20000;

// The size is read from the header at each call, so fHeldBytes balances only if the block has the
// same size at its first hold and its last release.
uint32_t ObjectBlockSize(ooObject* object) { return HeaderSize(*HeaderOf(object)); }

template <class Table>
Table* NewTable() {
    return new (NativeAlloc(sizeof(Table))) Table();
}

}  // namespace

// ---- Object holds.

ObjectRef* ooMemory::ObjectTable::FindObject(ooObject* object) {
    return FindFirst([object](ObjectRef* entry) { return entry->fObject == object; });
}

// Holds on one object share one entry: three calls leave fCount at 3 but raise fGlobalRefCount by
// 1 and fHeldBytes by one block size, and three removals undo them.
void ooMemory::AddObjectRef(ooObject* object) {
    if (object == nullptr) return;
    ooGCFrame frame;
    ooObject* root[1] = {object};
    ooGCFrame_Push(&frame, root, sizeof root);
    CallLocked(fLock, [this, &root] {
        // Read back from the frame's root once the lock is held, so an address updated there while
        // the call waited is the one entered.
        ooObject* held = root[0];
        if (fGlobalRefs == nullptr) fGlobalRefs = NewTable<ObjectTable>();
        ObjectRef* entry = fGlobalRefs->FindObject(held);
        if (entry == nullptr) {
            entry = fGlobalRefs->New();
            entry->fObject = held;
            fHeldBytes += ObjectBlockSize(held);
            fGlobalRefCount++;
        }
        entry->fCount++;
    });
    // The frame refers to root on this stack, so it must be unlinked before the return.
    UnlinkGCFrame(&frame);
}

void ooMemory::RemoveObjectRef(ooObject* object) {
    if (object == nullptr) return;
    AllocLock();
    ObjectRef* entry = fGlobalRefs ? fGlobalRefs->FindObject(object) : nullptr;
    // An object without an entry changes nothing. With a count of 2 the first removal leaves 1 and
    // keeps the entry; the second reaches 0 and gives up the entry and its bytes.
    if (entry != nullptr && --entry->fCount == 0) {
        fHeldBytes -= ObjectBlockSize(object);
        fGlobalRefs->Free(entry);
        fGlobalRefCount--;
    }
    AllocUnlock();
}

// Makes a new entry without searching for the object, so one object can have several handles, each
// freed on its own; fCount plays no part here.
ObjectRef* NewObjectRefEntry(ooMemory* heap, ooObject* object) {
    ObjectRef* entry = nullptr;
    CallLocked(heap->fLock, [heap, object, &entry] {
        if (heap->fObjectRefs == nullptr) heap->fObjectRefs = NewTable<ooMemory::ObjectTable>();
        entry = heap->fObjectRefs->New();
        entry->fObject = object;
        heap->fObjectRefCount++;
    });
    return entry;
}

// The entry must come from this heap's fObjectRefs and be freed once, since each call with a table
// lowers fObjectRefCount.
void FreeObjectRefEntry(ooMemory* heap, ObjectRef* entry) {
    if (entry == nullptr) return;
    heap->AllocLock();
    if (heap->fObjectRefs != nullptr) {
        heap->fObjectRefs->Free(entry);
        heap->fObjectRefCount--;
    }
    heap->AllocUnlock();
}

ooObject* ObjectRefEntryObject(ooMemory* heap, ObjectRef* entry) {
    if (heap->fObjectRefs == nullptr || entry == nullptr) return nullptr;
    return entry->fObject;
}

// ---- Purge procedures.

PurgerProcRef* ooMemory::PurgerTable::FindProc(ooPurgeProc proc) {
    return FindFirst([proc](PurgerProcRef* entry) { return entry->fProc == proc; });
}

int CallPurgeProcs(ooMemory::PurgerTable* table, int level) {
    int sum = 0;
    if (table == nullptr) return 0;
    table->ForEach([&](PurgerProcRef* entry) {
        // Free entries have a null procedure and are passed over. Results of 100, 0 and 50 give
        // 150.
        if (entry->fProc) sum += entry->fProc(level);
        return true;
    });
    return sum;
}

// ---- Pointer identifiers.

MMPointerTable::MMPointerTable() : fNextId(0), fHash(kPointerBuckets, true) {
    // The null pointer is entered with id 0; ids of real pointers start at 1.
    IDOf(nullptr);
}

// Ids count upwards and are not reused within a table: if A gets 1 and B gets 2, then A released
// and entered again gets 3.
uint32_t MMPointerTable::IDOf(void* pointer) {
    if (MMPointerRef* known = fHash.Lookup(pointer)) return known->fId;
    MMPointerRef* entry = NewSystem();
    entry->fKey = pointer;
    entry->fId = fNextId++;
    fHash.Add(entry, true);
    return entry->fId;
}

uint32_t MMPointerTable::Release(void* pointer) {
    MMPointerRef* entry = nullptr;
    if (!fHash.Remove(pointer, &entry)) return 0;
    // Read before Free, which clears the entry.
    uint32_t id = entry->fId;
    Free(entry);
    return id;
}

// The hash is keyed by pointer, so finding the pointer of an id takes a scan of the entries; an
// unknown id gives null.
void* MMPointerTable::PointerOf(uint32_t id) {
    // A free entry is cleared except for its free link: its key is null and its id 0,
    // which is also the null pointer's own answer.
    MMPointerRef* found = FindFirst([id](MMPointerRef* entry) { return entry->fId == id && entry->fKey; });
    return found ? found->fKey : nullptr;
}

uint32_t ooMemory::PointerToID(void* pointer) {
    // The record is taken from the native heap before fMMrefLock: the sweep takes
    // fMMrefLock while it holds the heap lock, so the heap lock is never taken inside it.
    void* record = fPointerTable == nullptr ? NativeAlloc(sizeof(MMPointerTable)) : nullptr;
    ooCriticalSection_Enter(&fMMrefLock);
    // Tested again under the lock, since another thread may have made the table meanwhile.
    // Clearing record marks it as used, so it is not freed below.
    if (fPointerTable == nullptr && record != nullptr) {
        fPointerTable = new (record) MMPointerTable();
        record = nullptr;
    }
    uint32_t id = fPointerTable->IDOf(pointer);
    ooCriticalSection_Leave(&fMMrefLock);
    if (record != nullptr) NativeFree(record);  // another thread made the table first
    return id;
}

uint32_t ooMemory::ReleasePointerID(void* pointer) {
    ooCriticalSection_Enter(&fMMrefLock);
    uint32_t id = fPointerTable != nullptr ? fPointerTable->Release(pointer) : 0;
    ooCriticalSection_Leave(&fMMrefLock);
    return id;
}

void* ooMemory::IDToPointer(uint32_t id) {
    return fPointerTable != nullptr ? fPointerTable->PointerOf(id) : nullptr;
}

void ooMemory::DeletePointerTable() {
    ooCriticalSection_Enter(&fMMrefLock);
    // The table is detached under the lock and destroyed after it, because NativeFree takes the
    // heap lock. The destructor is called by hand since the record was built in place.
    MMPointerTable* table = fPointerTable;
    fPointerTable = nullptr;
    ooCriticalSection_Leave(&fMMrefLock);
    if (table != nullptr) {
        table->~MMPointerTable();
        NativeFree(table);
    }
}

// ---- Forwarding addresses.

ooMemory::ForwardRefTable::ForwardRefTable(uint32_t bucketCount) : fCount(0), fHash(bucketCount, true) {}

// Growth is checked before the entry goes in: 20000 buckets become 80000 once 80000 entries are
// present, and the next growth comes at 320000.
void ooMemory::ForwardRefTable::Add(void* oldAddress, void* newAddress) {
    // A compaction may move millions of objects: the buckets grow with the entries so that
    // chains stay short (a table that cannot grow keeps working, only slower).
    if (fCount >= 4 * fHash.BucketCount()) fHash.Rehash(fHash.BucketCount() * 4);
    ForwardRef* entry = NewSystem();
    entry->fKey = oldAddress;
    entry->fNew = newAddress;
    if (fHash.Add(entry, true)) {
        fCount++;
    } else {
        // The old address is already entered: its entry takes the newer target, the spare one is
        // freed and fCount stays as it is.
        fHash.Lookup(oldAddress)->fNew = newAddress;
        Free(entry);
    }
}

void* ooMemory::ForwardRefTable::Lookup(void* oldAddress) {
    ForwardRef* entry = fHash.Lookup(oldAddress);
    return entry ? entry->fNew : nullptr;
}

void ooMemory::ForwardRefTable::Flush() {
    // The buckets point at the entries, so the hash lets go of them before their storage is
    // flushed.
    fHash.Flush();
    FlushAll();
    fCount = 0;
}

// Accepts a decimal number with an optional k or m, in thousands and millions: "50k" gives 50000,
// while "10k" is below the minimum and falls back to the default with a warning.
uint32_t ForwardTableSizeFromEnvironment() {
    const char* text = std::getenv("VARNEFWPTRTABLESIZE");
    if (text == nullptr) return kDefaultForwardBuckets;
    char* end = nullptr;
    unsigned long long value = 0;
    // strtoull itself would skip blanks and accept a sign, turning "-1" into a huge value, so the
    // first character must be a digit.
    bool good = *text >= '0' && *text <= '9';
    if (good) {
        value = std::strtoull(text, &end, 10);
        if (*end == 'k' || *end == 'K') {
            value *= 1000;
            end++;
        } else if (*end == 'm' || *end == 'M') {
            value *= 1000000;
            end++;
        }
        good = *end == '\0' && value >= kDefaultForwardBuckets && value <= 0x1000000ull;  // at most 64 MB of buckets
    }
    if (!good) {
        std::printf("Warning: Ignoring bad forward pointer table size : \"%s\"\n", text);
        return kDefaultForwardBuckets;
    }
    return static_cast<uint32_t>(value);
}
