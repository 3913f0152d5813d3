// A hash table keyed by pointer. Entries of type T start with their key (fKey) and chain
// through fChain; the table only links them, it never allocates entries.
#ifndef OO_HASH_TABLE_POINTER_PTR_H
#define OO_HASH_TABLE_POINTER_PTR_H

#include <cstdint>
#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Heap/ooSystemMemory.h"
#include "Runtime/Utilities/ooCRC32.h"

template <class T>
class ooHashTablePointerPtr {
  public:
    // The bucket array comes from system memory or, without systemMemory, the native heap.
    ooHashTablePointerPtr(uint32_t bucketCount, bool systemMemory)
        : fBucketCount(bucketCount ? bucketCount : 1), fEntries(0), fSystemMemory(systemMemory) {
        fReserved[0] = fReserved[1] = 0;
        uint32_t bytes = fBucketCount * sizeof(T*);
        void* buckets = systemMemory ? AllocSystemBlock(bytes) : NativeAllocBuffer(bytes);
        fBuckets = static_cast<T**>(buckets);
        std::memset(fBuckets, 0, bytes);
    }
    ~ooHashTablePointerPtr() {
        if (fSystemMemory) FreeSystemBlock(fBuckets);
        else NativeFreeBuffer(fBuckets);
    }
    ooHashTablePointerPtr(const ooHashTablePointerPtr&) = delete;
    ooHashTablePointerPtr& operator=(const ooHashTablePointerPtr&) = delete;

    uint32_t BucketOf(const void* key) const {
        // AND with (count - 1) keeps the index below any count, a power of two or not.
        return CRC32Word(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key))) & (fBucketCount - 1);
    }
    // The chain slot that holds the key's entry, or the empty slot ending its chain.
    T** Find(const void* key) {
        T** slot = &fBuckets[BucketOf(key)];
        while (*slot && (*slot)->fKey != key) slot = &(*slot)->fChain;
        return slot;
    }
    T* Lookup(const void* key) { return *Find(key); }
    bool Add(T* entry, bool unique) {
        T** slot = Find(entry->fKey);
        if (unique && *slot) return false;
        if (*slot) {
            // A second entry for a key goes behind the first.
            while (*slot) slot = &(*slot)->fChain;
        }
        entry->fChain = nullptr;
        *slot = entry;
        fEntries++;
        return true;
    }
    bool Remove(const void* key, T** removed) {
        T** slot = Find(key);
        T* entry = *slot;
        if (entry == nullptr) return false;
        *slot = entry->fChain;
        entry->fChain = nullptr;
        fEntries--;
        if (removed) *removed = entry;
        return true;
    }
    void Flush() {
        std::memset(fBuckets, 0, fBucketCount * sizeof(T*));
        fEntries = 0;
    }
    uint32_t Count() const { return fEntries; }
    uint32_t BucketCount() const { return fBucketCount; }

  private:
    uint32_t fBucketCount;
    uint32_t fEntries;
    uint32_t fSystemMemory;
    uint32_t fReserved[2];
    T** fBuckets;
};

#endif  // OO_HASH_TABLE_POINTER_PTR_H
