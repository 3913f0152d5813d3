// The filter of the conservative scan of native stacks: a word is offered as a root when
// it is the start of an object of the object heap. Such roots are copies; the scan never
// updates the word itself, so the object must not move while it is referenced this way.
#include "Memory/Collector/ooCollector.h"

#include "Memory/Heap/ooMemory.h"
#include "Runtime/Threads/ooThreadServices.h"

bool IsConservativeRoot(uint32_t word) {
    ooMemory* heap = gObjectHeap;
    return heap != nullptr && heap->IsObject(reinterpret_cast<const void*>(word));
}
