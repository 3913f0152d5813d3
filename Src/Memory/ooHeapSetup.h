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
    kSmallestThreadStack = 20480,
    kMarkStackEntries = 4096,
};

// The default Java thread stack size for thread creation: -Xss, raised to 20480 bytes
// when smaller; 0 means the board's or the built-in default.
extern uint32_t gDefaultThreadStackSize;

// Threads an embedder's region {address, size} into the heap as one free block.
void ThreadEmbedderRegion(ooMemory* heap, void* address, uint32_t size);

// For tests and restarts of the set-up in one process: forgets the embedder regions.
void ForgetEmbedderRegions();

#endif  // OO_HEAP_SETUP_H
