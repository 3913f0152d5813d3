// Teardown of a class record that the collector unloads: every block the record owns goes
// back to the native heap, each with its memory-report counter lowered.
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {
template <typename Block>
void FreeCounted(ooMemoryCategory category, Block*& block) {
    if (block == nullptr) return;
    MemoryUsageSubtract(category, NativeBlockSize(block));
    NativeFreeBuffer(block);
    block = nullptr;
}
}  // namespace

void ooClass::Destroy(ooClass* cls) {
    FreeCompiledCodeOfClass(cls->fNameSpace, cls);
    if (cls->IsArrayClass()) {
        // An array class shares its interface names and has no members or static data of
        // its own.
        NativeFree(cls->fDebugInfo);
        cls->fDebugInfo = nullptr;
        FreeThrowsLists(cls);
    } else {
        FreeClassBlocks(cls);
    }
    void** code = reinterpret_cast<void**>(cls->fCVTable);
    FreeCounted(kMemCVTables, code);
    cls->fCVTable = nullptr;
    FreeCounted(kMemVTables, cls->fMVTable);
    FreeCounted(kMemITables, cls->fITable);
    cls->fITableCount = 0;
    cls->fVTableSize = 0;
    FreeCounted(kMemGCTables, cls->fGCTable);
    cls->fGCTableSize = 0;
    FreeCounted(kMemGCStaticTables, cls->fGCStaticTable);
    cls->fGCStaticTableSize = 0;
    NativeFree(cls->fReflectionCache);
    cls->fReflectionCache = nullptr;
    // A lock left behind by a failed static initialiser.
    if (cls->fInitLock != nullptr) {
        ooCriticalSection_Release(static_cast<ooCriticalSectionMD*>(cls->fInitLock));
        NativeFree(cls->fInitLock);
        cls->fInitLock = nullptr;
        cls->fInitLockUsers = 0;
    }
    ooCriticalSection_Release(&cls->fClassLock);
}
