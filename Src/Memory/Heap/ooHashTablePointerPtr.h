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
        // The remainder reaches every bucket; a mask with (count - 1) would reach only those
        // whose index has no bit that count - 1 lacks (512 of the forwarding table's 20000),
        // and a compaction that moved millions of objects would walk chains thousands long.
        return CRC32Word(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key))) % fBucketCount;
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
    // Spreads the entries over a new array of bucketCount buckets (system memory only);
    // false, with the table unchanged, when the array cannot be had.
    bool Rehash(uint32_t bucketCount) {
        if (!fSystemMemory || bucketCount == 0 || bucketCount > 0x3FFFFFFFu) return false;
        T** buckets = static_cast<T**>(SystemChunkAlloc(bucketCount * sizeof(T*)));
        if (buckets == nullptr) return false;
        std::memset(buckets, 0, bucketCount * sizeof(T*));
        T** old = fBuckets;
        uint32_t oldCount = fBucketCount;
        fBuckets = buckets;
        fBucketCount = bucketCount;
        for (uint32_t i = 0; i < oldCount; i++) {
            for (T* entry = old[i]; entry != nullptr;) {
                T* next = entry->fChain;
                // Each chain keeps its order: a second entry for a key stays behind the first.
                T** slot = &fBuckets[BucketOf(entry->fKey)];
                while (*slot) slot = &(*slot)->fChain;
                entry->fChain = nullptr;
                *slot = entry;
                entry = next;
            }
        }
        FreeSystemBlock(old);
        return true;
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
