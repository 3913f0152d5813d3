// Class unloading. A class record whose class loader is collectable lives as long as
// something reaches it: its loader (through the loader's table of classes), one of its
// instances, a frame running one of its methods, or another live class. The loader itself
// is held by the name space only through a weak handle, so once the program drops the
// loader, the loader, its table and its classes become unreachable together.
//
// The sweep does not free such a record during the walk: it queues it, and after the walk
// each queued record is announced (with -verbose or -verbose:gc), purged from the
// transition cache, torn down and its block freed.
#ifndef OO_CLASS_UNLOADING_H
#define OO_CLASS_UNLOADING_H

#include <cstdint>

struct ooMemory;
struct ooObject;

// After marking: empties every weak handle (the heap's fObjectRefs) whose object was not
// reached, so that the name space sees its class loader gone. The objects of the others
// (class loaders) are pinned, as they were while handles were roots.
void ClearUnreachableHandles(ooMemory* heap);

// Whether a dead object is a class record that goes through unloading.
bool IsUnloadableClassRecord(ooMemory* heap, ooObject* object);
// Queues a dead class record for unloading after the walk.
void QueueClassUnload(ooMemory* heap, ooObject* record);
// Unloads the queued records (the sweep's step after the walk).
void UnloadQueuedClasses(ooMemory* heap);
// Class records unloaded since start-up.
uint32_t UnloadedClassCount();

#endif  // OO_CLASS_UNLOADING_H
