#include "Memory/Objects/ooObjectModelServices.h"

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"

// The class-loading entries until class loading installs its own (ooLifeCycleAbsent.cpp);
// its heap entries are null and are taken from the object heap below.
extern const ooObjectModelServices kObjectModelServicesAbsent;

namespace {
ooObject* HeapAllocObject(ooThread* thread, uint32_t size, bool finalizable, ooVTable* classWord) {
    uint32_t word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(classWord));
    return static_cast<ooObject*>(gObjectHeap->AllocObjectForThread(thread, size, finalizable, word));
}

// The payload bytes of the object's block: the header's size field minus the header.
uint32_t HeapObjectSize(ooObject* object) {
    uint32_t block = NativeBlockSize(object);
    return block >= 4 ? block - 4 : 0;
}

bool HeapCompacts() { return gObjectHeap != nullptr && gObjectHeap->fCompact != 0; }

// Before the object heap is ready there is nothing to test an address against.
bool IsHeapObject(const void* address) {
    if (gObjectHeap == nullptr || !gObjectHeap->fReady) return true;
    return gObjectHeap->IsObjectLocked(address);
}

ooObjectModelServices WithObjectHeap(ooObjectModelServices services) {
    services.fAllocObject = HeapAllocObject;
    services.fObjectSize = HeapObjectSize;
    services.fHeapCompacts = HeapCompacts;
    services.fIsHeapObject = IsHeapObject;
    return services;
}

ooObjectModelServices sServices = WithObjectHeap(kObjectModelServicesAbsent);
}  // namespace

const ooObjectModelServices& ooObjectModel_Services() { return sServices; }

ooObjectModelServices ooObjectModel_Install(const ooObjectModelServices& services) {
    ooObjectModelServices previous = sServices;
    sServices = services;
    return previous;
}
