// Creating the heaps at start-up from the option record or from embedder regions.
#ifndef OO_HEAP_SETUP_H
#define OO_HEAP_SETUP_H

#include <cstdint>

struct ooMemory;

enum : uint32_t {
    kSmallestHeap = 0x40000,
    kLargestHeap = 0x1FFFFFFC,
    kDefaultHeapInitial = 0x100000,
    kDefaultHeapMaximum = 0x4000000,
    kSystemHeapSize = 0x80000,
    kCodeCopyHeapSize = 0x10000,
    // -Xss below this is raised to it; InitHeaps hands the result to thread creation
    // (SetDefaultStackSize).
    kSmallestThreadStack = 20480,
    kMarkStackEntries = 4096,
};

// Threads an embedder's region {address, size} into the heap as one free block.
void ThreadEmbedderRegion(ooMemory* heap, void* address, uint32_t size);

// For tests and restarts of the set-up in one process: forgets the embedder regions.
void ForgetEmbedderRegions();

// Start-up: the system heap and semaphores, then the object, native and code-copy heaps;
// shut-down stops the frees of the heaps.
bool InitMemorySystem();
int InitHeaps();
void DisableHeapFrees();
// The object heap's maximum size in bytes; false while there is no object heap.
bool ObjectHeapMaxSize(uint32_t* size);

#endif  // OO_HEAP_SETUP_H
