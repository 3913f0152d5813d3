// Preparation: the supertypes prepared, the reference maps, the method tables and the
// interface table built, overriding and finality checked, and the class verified.
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/Linking/ooLinkingSupport.h"
#include "ClassLoading/NameSpace/ooArrayClassFields.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Threads/ooThread.h"

namespace {
// Prepares a supertype on the class's behalf with the class marked busy meanwhile, so that
// a preparation that comes back to the class leaves it for its own caller to finish. The
// mark is taken off again only if the class was not busy before.
void PrepareOnBehalf(ooClass* cls, ooClass* super) {
    bool wasBusy = (cls->fInternal & ooBUSY) != 0;
    cls->fInternal |= ooBUSY;
    ooClass::Prepare(super, false);
    if (!wasBusy) cls->fInternal &= static_cast<uint16_t>(~ooBUSY);
}

void PrepareInterfacesOnBehalf(ooClass* cls) {
    bool wasBusy = (cls->fInternal & ooBUSY) != 0;
    cls->fInternal |= ooBUSY;
    ooClass::PrepareInterfaces(cls);
    if (!wasBusy) cls->fInternal &= static_cast<uint16_t>(~ooBUSY);
}

bool NeedsInitialization(ooClass* cls, ooMethod* clinit) {
    if (clinit != nullptr) return true;
    ooClass* super = cls->fSuperClass;
    if (super != nullptr && (super->fFlags & ooSTATICINITDONE) == 0) return true;
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i)
        if ((cls->fInterfaceClasses[i]->fFlags & ooSTATICINITDONE) == 0) return true;
    return false;
}

// The steps done under the class lock; true when this call prepared the class.
bool PrepareSteps(ooClass* cls) {
    if (cls->fFlags & ooRESOLVED) return false;
    ooClass* super = cls->fSuperClass;
    if (super != nullptr) {
        PrepareOnBehalf(cls, super);
        if (super->fFlags & ooFINAL) ThrowVerifyError("%s", cls);
    }
    if (cls->IsInterface() && super != nullptr && super->fName != cls->fNameSpace->fName_Object)
        ThrowVerifyError("%s", cls);
    if (cls->fInterfaceCount > 0) PrepareInterfacesOnBehalf(cls);
    ooClass::BuildReferenceMaps(cls);
    ooMethod* clinit = ooClass::BuildVTable(cls);
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) PrepareOnBehalf(cls, cls->fInterfaceClasses[i]);
    // Busy here: a preparation further up this thread's stack started on the class and
    // completes it.
    if (cls->fInternal & ooBUSY) return false;
    cls->fInternal |= ooBUSY;
    if (cls->IsArrayClass() && (static_cast<ooArrayClass*>(cls)->fComponentClass->fFlags & ooACCESS_MASK) == ooPUBLIC)
        cls->fFlags = static_cast<uint16_t>((cls->fFlags & ~ooACCESS_MASK) | ooPUBLIC);
    cls->fNameSpace->VerifyClass(cls);
    cls->fInternal &= static_cast<uint16_t>(~ooBUSY);
    cls->fFlags |= ooRESOLVED;
    if (!NeedsInitialization(cls, clinit)) cls->fFlags |= ooSTATICINITDONE;
    cls->fClinit = clinit;
    cls->fInternal |= ooINITIALIZED;
    return true;
}

bool PrepareUnderLock(ooClass* cls) {
    ooClass::Lock(cls);
    ooCatchHandler record;
    volatile bool prepared = false;
    if (OO_TRY(record)) {
        prepared = PrepareSteps(cls);
        PopInterpreterTryFrame(&record);
        ooClass::Unlock(cls);
        return prepared;
    }
    PopInterpreterTryFrame(&record);
    cls->fInternal |= ooINVALIDCLASS;
    ooClass::Unlock(cls);
    RethrowCaught(&record);
}
}  // namespace

void ooClass::Prepare(ooClass* cls, bool initialize) {
    if ((cls->fInternal & ooRELATEDLOADED) == 0) Link(cls, false, true);
    bool prepared = false;
    if ((cls->fInternal & ooINITIALIZED) == 0) {
        if (cls->fInternal & ooINVALIDCLASS) ThrowNoClassDefFound(cls);
        prepared = PrepareUnderLock(cls);
    }
    if ((cls->fFlags & ooRESOLVED) == 0) return;
    if (prepared && (cls->fInternal & ooINVALIDCLASS) == 0) {
        ResolveDebuggerBreakpoints(cls);
        NotifyDebuggerClassPrepare(ooThread_Current(), cls);
        if (JVMPIClassLoadEventEnabled()) JVMPIPostClassLoad(cls, 0);
    }
    // A prepared class that is erroneous failed its static initialiser: initialisation
    // refuses it with NoClassDefFoundError.
    if (initialize) Initialize(cls);
}

void ooClass::PrepareInterfaces(ooClass* cls) {
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) {
        ooClass* interface = cls->fInterfaceClasses[i];
        Prepare(interface, false);
        if (!interface->IsInterface())
            ThrowVMException(NewIncompatibleClassChangeError(NameText(interface->fName)),
                             "java/lang/IncompatibleClassChangeError");
    }
}

namespace {
uint32_t* NewCountedTable(ooMemoryCategory category, uint32_t entries) {
    uint32_t* table = static_cast<uint32_t*>(NativeAllocBuffer(entries * 4));
    MemoryUsageAdd(category, NativeBlockSize(table));
    return table;
}
}  // namespace

void ooClass::BuildReferenceMaps(ooClass* cls) {
    if (cls->fGCTable != nullptr || cls->fGCStaticTable != nullptr) return;
    ooClass* super = cls->fSuperClass;
    uint32_t inherited = super != nullptr ? super->fGCTableSize : 0;
    uint32_t own = 0;
    uint32_t statics = 0;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        const ooField& field = cls->fFields[i];
        if (!field.IsReference()) continue;
        if (field.fFlags & ooSTATIC) ++statics;
        else ++own;
    }
    if (inherited + own > 0) {
        uint32_t* table = NewCountedTable(kMemGCTables, inherited + own);
        uint32_t n = 0;
        for (; n < inherited; ++n) table[n] = super->fGCTable[n];
        for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
            const ooField& field = cls->fFields[i];
            if (field.IsReference() && (field.fFlags & ooSTATIC) == 0) table[n++] = field.fOffset;
        }
        cls->fGCTable = table;
        cls->fGCTableSize = n;
    }
    if (statics > 0) {
        uint32_t* table = NewCountedTable(kMemGCStaticTables, statics);
        uint32_t n = 0;
        for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
            const ooField& field = cls->fFields[i];
            if (!field.IsReference() || (field.fFlags & ooSTATIC) == 0) continue;
            // The fields array classes share name each class's own words.
            void* address = field.fAddress;
            if (cls->IsArrayClass())
                if (void* own = ArrayClassFieldAddress(static_cast<ooArrayClass*>(cls), &field)) address = own;
            table[n++] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
        }
        cls->fGCStaticTable = table;
        cls->fGCStaticTableSize = n;
    }
}
