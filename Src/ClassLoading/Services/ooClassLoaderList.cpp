// The class loaders that registered themselves with the name space: a doubly linked list
// of entries {weak reference, next, previous} with a count, guarded by the object heap's
// allocation lock. An entry whose loader was collected reads null and is unlinked by the
// next operation on the list.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooHeapAllocLock.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"

namespace {
using Entry = ooNameSpace::ClassLoaderEntry;

ObjectRef* RefOf(Entry* entry) { return static_cast<ObjectRef*>(entry->fLoaderRef); }

// Reads one field of the loader through the services, with the loader held in a GC frame.
template <typename Read>
auto ReadLoaderField(ooObject* loader, Read read) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = loader;
    auto value = read(loader);
    UnlinkGCFrame(&frame);
    return value;
}
}  // namespace

ooObject* ooNameSpace::ClassLoaderEntry::Loader() { return GetObjectRefTarget(RefOf(this)); }

ooArray* ooNameSpace::ClassLoaderEntry::ClassesData() {
    ooObject* loader = Loader();
    if (loader == nullptr) return nullptr;
    return ReadLoaderField(loader, ooNameSpace_Services().fLoaderClassesData);
}

int32_t ooNameSpace::ClassLoaderEntry::ClassesCount() {
    ooObject* loader = Loader();
    if (loader == nullptr) return 0;
    int32_t count = ReadLoaderField(loader, ooNameSpace_Services().fLoaderClassesCount);
    return count > 0 ? count : 0;
}

void ooNameSpace::ClassLoaderEntry::Release() {
    DeleteObjectRef(RefOf(this));
    fLoaderRef = nullptr;
}

void ooNameSpace::PruneClassLoaders() {
    ooHeapAllocLock hold;
    Entry* entry = fClassLoaderHead;
    while (entry != nullptr) {
        Entry* next = entry->fNext;
        if (entry->Loader() == nullptr) {
            if (entry->fPrevious != nullptr) entry->fPrevious->fNext = next;
            else fClassLoaderHead = next;
            if (next != nullptr) next->fPrevious = entry->fPrevious;
            else fClassLoaderTail = entry->fPrevious;
            --fClassLoaderCount;
            entry->Release();
            NativeFree(entry);
        }
        entry = next;
    }
}

void ooNameSpace::RegisterClassLoader(ooObject* loader) {
    if (loader == nullptr) return;
    ooHeapAllocLock hold;
    if (FindClassLoaderEntry(loader) != nullptr) return;
    Entry* entry = static_cast<Entry*>(NativeAlloc(sizeof(Entry)));
    entry->fLoaderRef = NewObjectRef(loader);
    entry->fNext = nullptr;
    entry->fPrevious = fClassLoaderTail;
    if (fClassLoaderTail != nullptr) fClassLoaderTail->fNext = entry;
    else fClassLoaderHead = entry;
    fClassLoaderTail = entry;
    ++fClassLoaderCount;
}

uint32_t ooNameSpace::ClassLoaderCount() {
    ooHeapAllocLock hold;
    PruneClassLoaders();
    return fClassLoaderCount;
}

ooNameSpace::ClassLoaderEntry* ooNameSpace::ClassLoaderAt(uint32_t index) {
    ooHeapAllocLock hold;
    PruneClassLoaders();
    Entry* entry = fClassLoaderHead;
    for (uint32_t i = 0; entry != nullptr && i < index; ++i) entry = entry->fNext;
    return entry;
}

ooNameSpace::ClassLoaderEntry* ooNameSpace::FindClassLoaderEntry(ooObject* loader) {
    ooHeapAllocLock hold;
    PruneClassLoaders();
    for (Entry* entry = fClassLoaderHead; entry != nullptr; entry = entry->fNext)
        if (entry->Loader() == loader) return entry;
    return nullptr;
}
