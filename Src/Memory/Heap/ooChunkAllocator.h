// Chunked entry allocators: entries of type T carved from chunks of N entries, given
// back to a free list, never returned as memory until the allocator goes away. T has a
// member fFreeLink (T*) through which free entries are linked.
//
// ooChunkAllocator takes its chunks from the native heap (NativeAlloc); the system form,
// ooSystemChunkAllocator, from system memory (AllocSystemBlock). A chunk's N entries are
// followed by one word that links the previously made chunk.
#ifndef OO_CHUNK_ALLOCATOR_H
#define OO_CHUNK_ALLOCATOR_H

#include <cstddef>
#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Heap/ooSystemMemory.h"

template <class T, long N>
struct ooChunkStore {
    // A chunk as readers of memory images see it (the key table publishes its offsets):
    // the entries, then the link to the chunk made before it.
    struct Chunk {
        T fNode[N];
        T* fNext;
    };

    T* fChunks;      // the newest chunk
    T* fFreeList;
    long fNextIndex;  // entries used in the newest chunk
    long fCapacity;

    static T*& ChunkLink(T* chunk) {
        static_assert(offsetof(Chunk, fNext) == sizeof(T) * N, "the link follows the entries");
        return *reinterpret_cast<T**>(chunk + N);
    }
    static uint32_t ChunkBytes() { return static_cast<uint32_t>(sizeof(T) * N + sizeof(T*)); }

    void Reset() {
        fChunks = nullptr;
        fFreeList = nullptr;
        fNextIndex = N;
        fCapacity = N;
    }
    T* PopFree() {
        T* entry = fFreeList;
        if (entry) {
            fFreeList = entry->fFreeLink;
            std::memset(static_cast<void*>(entry), 0, sizeof(T));
        }
        return entry;
    }
    void Push(T* entry) {
        std::memset(static_cast<void*>(entry), 0, sizeof(T));
        entry->fFreeLink = fFreeList;
        fFreeList = entry;
    }
    T* Carve(T* newChunk) {
        if (newChunk) {
            std::memset(static_cast<void*>(newChunk), 0, sizeof(T) * N);
            ChunkLink(newChunk) = fChunks;
            fChunks = newChunk;
            fNextIndex = 0;
        }
        return &fChunks[fNextIndex++];
    }
    bool Full() const { return fNextIndex >= fCapacity; }
    // Calls f on every entry carved so far, newest chunk first, in entry order.
    template <class F>
    void ForEach(F f) {
        long used = fNextIndex;
        for (T* chunk = fChunks; chunk; chunk = ChunkLink(chunk)) {
            for (long i = 0; i < used; i++) {
                if (!f(&chunk[i])) return;
            }
            used = N;
        }
    }
};

// What both allocators share: the chunk store, giving entries back and walking them.
template <class T, long N>
class ooChunkEntries {
  public:
    void Free(T* entry) { fStore.Push(entry); }
    template <class F>
    void ForEach(F f) { fStore.ForEach(f); }
    // The first carved entry for which the predicate holds, or null.
    template <class P>
    T* FindFirst(P predicate) {
        T* found = nullptr;
        fStore.ForEach([&](T* entry) {
            if (!predicate(entry)) return true;
            found = entry;
            return false;
        });
        return found;
    }
    long ChunkCount() const {
        long count = 0;
        for (T* chunk = fStore.fChunks; chunk; chunk = fStore.ChunkLink(chunk)) count++;
        return count;
    }

  protected:
    ooChunkStore<T, N> fStore;
};

template <class T, long N>
class ooChunkAllocator : public ooChunkEntries<T, N> {
  protected:
    using ooChunkEntries<T, N>::fStore;

  public:
    ooChunkAllocator() { fStore.Reset(); }
    virtual ~ooChunkAllocator() {
        for (T* chunk = fStore.fChunks; chunk;) {
            T* older = fStore.ChunkLink(chunk);
            NativeFree(chunk);
            chunk = older;
        }
        fStore.Reset();
    }
    // Gives entries back to the free list when the newest chunk is full; nothing here.
    virtual void Collect() {}

    T* New() {
        if (T* entry = fStore.PopFree()) return entry;
        if (fStore.Full() && fStore.fChunks) {
            Collect();
            if (T* entry = fStore.PopFree()) return entry;
        }
        T* chunk = nullptr;
        if (fStore.Full()) chunk = static_cast<T*>(NativeAlloc(fStore.ChunkBytes()));
        return fStore.Carve(chunk);
    }
};

template <class T, long N>
class ooSystemChunkAllocator : public ooChunkEntries<T, N> {
    using ooChunkEntries<T, N>::fStore;

  public:
    ooSystemChunkAllocator() { fStore.Reset(); }
    virtual ~ooSystemChunkAllocator() { FlushAll(); }

    T* NewSystem() {
        if (T* entry = fStore.PopFree()) return entry;
        T* chunk = nullptr;
        if (fStore.Full()) chunk = static_cast<T*>(AllocSystemBlock(fStore.ChunkBytes()));
        return fStore.Carve(chunk);
    }
    // Frees every chunk and leaves the allocator empty.
    void FlushAll() {
        for (T* chunk = fStore.fChunks; chunk;) {
            T* older = fStore.ChunkLink(chunk);
            FreeSystemBlock(chunk);
            chunk = older;
        }
        fStore.Reset();
    }
};

#endif  // OO_CHUNK_ALLOCATOR_H
