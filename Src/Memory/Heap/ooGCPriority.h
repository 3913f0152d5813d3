// The collecting thread's priority for the length of a collection.
#ifndef OO_GC_PRIORITY_H
#define OO_GC_PRIORITY_H

#include <cstdint>

// Sets the calling thread's Java priority to the collector's and returns the one it had,
// or -1 when nothing was changed (no priority set, or no thread record).
int32_t RaiseToCollectorPriority();
// Puts back what RaiseToCollectorPriority returned.
void RestorePriority(int32_t saved);

#endif  // OO_GC_PRIORITY_H
