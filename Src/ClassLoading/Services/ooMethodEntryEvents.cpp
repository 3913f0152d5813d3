// The method-entry events switch: JVMPI method-entry events and the debugger's method
// events need every interpreted method to enter through the event-reporting stubs, and
// switching them off returns every method to the plain stubs.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Memory/Heap/ooHeapAllocLock.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/Objects/ooObject.h"

namespace {
// Methods that enter compiled code keep their entry; the others get their stubs chosen
// again after the switch.
void ReselectEntryStubs(ooClass* cls, const ooNameSpaceServices& services) {
    if (cls == nullptr) return;
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        if (!services.fHasCompiledEntry(method)) services.fSetMethodEntryStubs(method);
    }
}

void ReselectLoaderClasses(ooNameSpace::ClassLoaderEntry* entry, const ooNameSpaceServices& services) {
    ooArray* data = entry->ClassesData();
    if (data == nullptr) return;
    int32_t count = entry->ClassesCount();
    if (count > data->Length()) count = data->Length();
    for (int32_t i = 0; i < count; ++i) ReselectEntryStubs(data->fClass[i], services);
}
}  // namespace

void ooNameSpace::SetMethodEntryEvents(bool on) {
    const uint8_t wanted = on ? 1 : 0;
    if (fMethodEntryEvents == wanted) return;
    ooNameSpaceLock hold(this);
    // Two threads may have asked for the same value; the second finds it set.
    if (fMethodEntryEvents == wanted) return;
    fMethodEntryEvents = wanted;

    const ooNameSpaceServices& services = ooNameSpace_Services();
    for (uint32_t bucket = 0; bucket < fClassTableSize; ++bucket)
        for (ooClass* cls = fClassTable[bucket]; cls != nullptr; cls = cls->fLink) ReselectEntryStubs(cls, services);
    ooHeapAllocLock loaders;
    PruneClassLoaders();
    for (ClassLoaderEntry* entry = fClassLoaderHead; entry != nullptr; entry = entry->fNext)
        ReselectLoaderClasses(entry, services);
}
