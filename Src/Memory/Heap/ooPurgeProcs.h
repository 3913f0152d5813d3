// Memory-purge procedures: C functions that give memory back when the heaps run short.
#ifndef OO_PURGE_PROCS_H
#define OO_PURGE_PROCS_H

#include "Runtime/Threads/ooCriticalSection.h"

struct ooMemory;

typedef int (*ooPurgeProc)(int level);

enum {
    kPurgeAtCollection = 0,   // start of every collection of the object heap
    kPurgeHeapAtMaximum = 1,  // a large request found no block in a heap at its maximum
    kPurgeExhausted = 3,      // an allocation failed after every collection
};

// "Memory::PurgerLock", made by InitMemorySystem (InitPurgerLock); null before.
extern ooCriticalSectionMD* gPurgerLock;
void InitPurgerLock();

// Calls every registered procedure of the object heap with the level, under the purger
// lock; the sum of their results. Nothing when none is registered.
int RunPurgeProcs(int level);

#endif  // OO_PURGE_PROCS_H
