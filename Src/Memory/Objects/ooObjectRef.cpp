// References that keep objects alive from outside the heap: counted holds in the object
// heap's hold table, and global references in its reference table.
#include "Memory/Objects/ooObject.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"

extern "C" void ooObjectRef_Set(ooObject** slot, ooObject* object) {
    // The new object is held before the old one is let go, so that setting a slot to the
    // object it already holds never drops its last hold in between.
    if (object != nullptr) gObjectHeap->AddObjectRef(object);
    ooObject* previous = *slot;
    *slot = object;
    if (previous != nullptr) gObjectHeap->RemoveObjectRef(previous);
}

ObjectRef* NewObjectRef(ooObject* object) { return NewObjectRefEntry(gObjectHeap, object); }

void DeleteObjectRef(ObjectRef* reference) {
    if (reference != nullptr) FreeObjectRefEntry(gObjectHeap, reference);
}

ooObject* GetObjectRefTarget(ObjectRef* reference) {
    return reference ? ObjectRefEntryObject(gObjectHeap, reference) : nullptr;
}
