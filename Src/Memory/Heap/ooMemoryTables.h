// The tables beside the heap: counted holds and handles on objects, the registered purge
// procedures, pointer identifiers and the forwarding addresses of a compaction.
#ifndef OO_MEMORY_TABLES_H
#define OO_MEMORY_TABLES_H

#include <cstddef>
#include <cstdint>

#include "Memory/Heap/ooChunkAllocator.h"
#include "Memory/Heap/ooHashTablePointerPtr.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooPurgeProcs.h"

struct ooObject;

struct ObjectRef {
    ooObject* fObject;
    uint32_t fCount;
    ObjectRef* fFreeLink;
};
static_assert(sizeof(ObjectRef) == 12, "object holds are 12 bytes");

struct PurgerProcRef {
    ooPurgeProc fProc;
    PurgerProcRef* fFreeLink;
};
static_assert(sizeof(PurgerProcRef) == 8, "purger entries are 8 bytes");

struct MMPointerRef {
    void* fKey;
    union {
        MMPointerRef* fChain;
        MMPointerRef* fFreeLink;
    };
    uint32_t fId;
};
static_assert(sizeof(MMPointerRef) == 12, "pointer ids are 12 bytes");

struct ForwardRef {
    void* fKey;  // the old address
    union {
        ForwardRef* fChain;
        ForwardRef* fFreeLink;
    };
    void* fNew;
};
static_assert(sizeof(ForwardRef) == 12, "forwarding entries are 12 bytes");

class ooMemory::ObjectTable : public ooChunkAllocator<ObjectRef, 1000l> {
  public:
    typedef ooChunkStore<ObjectRef, 1000l> Store;
    typedef Store::Chunk Chunk;
    // The entry holding the object, or null (a linear scan).
    ObjectRef* FindObject(ooObject* object);
    // Where a table keeps the address of its newest chunk (the key table publishes it).
    static constexpr size_t NewestChunkOffset();
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t ooMemory::ObjectTable::NewestChunkOffset() {
    return offsetof(ObjectTable, fStore) + offsetof(Store, fChunks);
}
#pragma GCC diagnostic pop

class ooMemory::PurgerTable : public ooChunkAllocator<PurgerProcRef, 10l> {
  public:
    PurgerProcRef* FindProc(ooPurgeProc proc);
};

class MMPointerTable : public ooSystemChunkAllocator<MMPointerRef, 1000l> {
  public:
    MMPointerTable();
    uint32_t IDOf(void* pointer);
    uint32_t Release(void* pointer);
    void* PointerOf(uint32_t id);
    // After a compaction: every id of a moved object names its new address; seen(id) is
    // told each id that moved.
    template <class Moved, class Seen>
    void Follow(Moved newAddressOf, Seen seen);

  private:
    uint32_t fNextId;
    ooHashTablePointerPtr<MMPointerRef> fHash;
};

template <class Moved, class Seen>
void MMPointerTable::Follow(Moved newAddressOf, Seen seen) {
    // Moved entries leave the hash first and come back under their new keys afterwards: a
    // new address may be the old key of another moved entry.
    MMPointerRef* moved = nullptr;
    ForEach([&](MMPointerRef* entry) {
        if (entry->fKey == nullptr) return true;  // free, or the null pointer's own id
        void* to = newAddressOf(entry->fKey);
        if (to == nullptr) return true;
        MMPointerRef* removed = nullptr;
        if (!fHash.Remove(entry->fKey, &removed) || removed != entry) {
            if (removed != nullptr) fHash.Add(removed, false);
            return true;
        }
        entry->fKey = to;
        seen(entry->fId);
        entry->fChain = moved;
        moved = entry;
        return true;
    });
    while (moved != nullptr) {
        MMPointerRef* next = moved->fChain;
        fHash.Add(moved, false);
        moved = next;
    }
}

class ooMemory::ForwardRefTable : public ooSystemChunkAllocator<ForwardRef, 1000l> {
  public:
    explicit ForwardRefTable(uint32_t bucketCount);
    void Add(void* oldAddress, void* newAddress);
    void* Lookup(void* oldAddress);
    void Flush();
    uint32_t Count() const { return fCount; }

  private:
    uint32_t fCount;
    ooHashTablePointerPtr<ForwardRef> fHash;
};

// The handles of the object heap's fObjectRefs table (global references build on them).
ObjectRef* NewObjectRefEntry(ooMemory* heap, ooObject* object);
void FreeObjectRefEntry(ooMemory* heap, ObjectRef* entry);
ooObject* ObjectRefEntryObject(ooMemory* heap, ObjectRef* entry);

// Calls every registered procedure with the level, in chunk order; the sum of results.
int CallPurgeProcs(ooMemory::PurgerTable* table, int level);

// Bucket count of the forwarding table from VARNEFWPTRTABLESIZE (default 20000).
uint32_t ForwardTableSizeFromEnvironment();

#endif  // OO_MEMORY_TABLES_H
