// The method table, the code table and the interface table of a class.
//
// Both method-sized tables share their numbering: slot i of the method table holds the
// method whose fOffset is i, slot i of the code table the code a virtual call through slot
// i enters. Slots 0 to 2 are a header: the class in slot 0 of both; in slot 1 each points
// at the other; slot 2 is 0 in the method table and the interface table in the code
// table. A class's tables start as copies of its superclass's, so an inherited method
// keeps its slot and an overriding method takes it over.
//
// The interface table lists, for each method of each interface the class implements, the
// method that implements it, in the order of the superclass's table followed by the
// direct interfaces' own slots; word 0 holds its length in words.
#include <cstring>

#include "ClassLoading/Linking/ooLinkingSupport.h"
#include "ClassLoading/Linking/ooMethodStubs.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {
const uint32_t kHeaderSlots = 3;

bool IsStaticInitializer(const ooMethod& method) {
    return (method.fFlags & (ooSTATIC | ooCONSTRUCTOR)) == (ooSTATIC | ooCONSTRUCTOR);
}

ooMethod* FindStaticInitializer(ooClass* cls) {
    for (uint16_t i = 0; i < cls->fMethodCount; ++i)
        if (IsStaticInitializer(cls->fMethods[i]) && cls->fMethods[i].fSignature == cls->fNameSpace->fSig_void)
            return &cls->fMethods[i];
    return nullptr;
}

// Slots an interface adds beyond its superclass's (its own and its superinterfaces').
uint32_t OwnSlotCount(ooClass* interface) {
    ooClass* super = interface->fSuperClass;
    uint32_t base = super != nullptr ? super->fVTableSize : kHeaderSlots;
    return interface->fVTableSize > base ? interface->fVTableSize - base : 0;
}

bool DeclaredInChain(ooClass* cls, ooString* name, ooString* signature) {
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
        if (DeclaredMethod(c, name, signature, false) != nullptr) return true;
    return false;
}

// The methods of the interface and of its superinterfaces, depth first.
template <typename Visit>
void ForEachInterfaceMethod(ooClass* interface, Visit& visit) {
    for (uint16_t i = 0; i < interface->fMethodCount; ++i) visit(&interface->fMethods[i]);
    for (uint16_t i = 0; i < interface->fInterfaceCount; ++i)
        ForEachInterfaceMethod(interface->fInterfaceClasses[i], visit);
}

// An abstract class need not declare the methods of its interfaces; it gets a copy of each
// abstract one that neither it nor a superclass declares, so that the copy has a slot that
// subclasses override and the interface table can point at.
void CopyMissingInterfaceMethods(ooClass* cls) {
    if ((cls->fFlags & ooABSTRACT) == 0 || cls->IsInterface() || cls->fInterfaceCount == 0) return;
    ooString* clinitName = cls->fNameSpace->fName_clinit;
    auto copyIfMissing = [&](ooMethod* method) {
        if (method->fName == clinitName) return;
        if ((method->fFlags & ooABSTRACT) == 0 || (method->fFlags & ooSTATIC) != 0) return;
        if (DeclaredInChain(cls, method->fName, method->fSignature)) return;
        if (cls->fMethodCount == 0xFFFF) ThrowVerifyError("%s", cls);
        ooMethod* copy = AppendMethodRecords(cls, 1);
        std::memcpy(static_cast<void*>(copy), method, sizeof(ooMethod));
        copy->fClass = cls;
        copy->fOffset = 0;
    };
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
        for (uint16_t i = 0; i < c->fInterfaceCount; ++i) ForEachInterfaceMethod(c->fInterfaceClasses[i], copyIfMissing);
}

bool TracedStubs(ooClass* cls, const ooMethod& method) {
    ooNameSpace* ns = cls->fNameSpace;
    if (!ns->fMethodEntryEvents) return false;
    // The profiler's stop call must not report its own exit.
    return !(cls->fName == ns->fName_VMSupport && method.fName == ns->fName_methodProfilerStop &&
             method.fSignature == ns->fSig_void);
}

// The slot of the nearest superclass method that the method overrides, or 0. A
// package-private method is overridden only from its own package; the search then goes on
// above it.
uint32_t OverriddenSlot(ooClass* cls, ooMethod* method) {
    for (ooClass* c = cls->fSuperClass; c != nullptr; c = c->fSuperClass) {
        ooMethod* inherited = DeclaredMethod(c, method->fName, method->fSignature, true);
        if (inherited == nullptr) continue;
        if (inherited->fFlags & ooFINAL) ThrowVerifyError("Method %s overrides a final method in class %s", cls, method->fName);
        if (!inherited->IsFriendly() || ooClass::SamePackage(c, cls)) return inherited->fOffset;
    }
    return 0;
}

// Gives each method its stubs and, for an instance method, its slot; returns the static
// initialiser.
ooMethod* AssignSlots(ooClass* cls, uint32_t* size) {
    ooMethod* clinit = nullptr;
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        SetMethodStubs(method, TracedStubs(cls, *method));
        if (IsStaticInitializer(*method)) {
            if (method->fSignature != cls->fNameSpace->fSig_void ||
                ((method->fFlags & ooNATIVE) == 0 && method->fByteCode == nullptr))
                ThrowVerifyError("Illegal definition of specialized method <clinit> in class %s", cls);
            clinit = method;
        } else if ((method->fFlags & ooSTATIC) != 0 || method->IsConstructor()) {
            continue;
        } else if ((method->fFlags & ooACCESS_MASK) == ooPRIVATE) {
            method->fFlags |= ooFINAL;
        } else {
            uint32_t slot = OverriddenSlot(cls, method);
            method->fOffset = slot != 0 ? slot : (*size)++;
        }
    }
    return clinit;
}

void** NewCountedTable(ooMemoryCategory category, uint32_t words) {
    void** table = static_cast<void**>(NativeAllocBuffer(words * 4));
    std::memset(static_cast<void*>(table), 0, words * 4);
    MemoryUsageAdd(category, NativeBlockSize(table));
    return table;
}

void FillTables(ooClass* cls, uint32_t size) {
    void** methods = NewCountedTable(kMemVTables, size);
    void** code = NewCountedTable(kMemCVTables, size);
    ooClass* super = cls->fSuperClass;
    uint32_t filled = kHeaderSlots;
    if (super != nullptr) {
        std::memcpy(static_cast<void*>(methods), super->fMVTable, super->fVTableSize * 4);
        std::memcpy(static_cast<void*>(code), reinterpret_cast<void**>(super->fCVTable), super->fVTableSize * 4);
        filled = super->fVTableSize;
    }
    if (cls->IsInterface()) {
        for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) {
            ooClass* interface = cls->fInterfaceClasses[i];
            uint32_t own = OwnSlotCount(interface);
            uint32_t first = interface->fVTableSize - own;
            for (uint32_t j = 0; j < own; ++j, ++filled) {
                methods[filled] = interface->fMVTable[first + j];
                code[filled] = reinterpret_cast<void**>(interface->fCVTable)[first + j];
            }
        }
    }
    methods[0] = cls;
    code[0] = cls;
    methods[1] = code;
    code[1] = methods;
    methods[2] = nullptr;
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        if (method->fOffset == 0) continue;
        methods[method->fOffset] = method;
        code[method->fOffset] = TVVirtualCallEntryAddress();
    }
    cls->fMVTable = methods;
    cls->fCVTable = reinterpret_cast<ooVTable*>(code);
    cls->fVTableSize = size;
}

// The first method-table slot from 3 up holding a method of the name and signature.
ooMethod* Implementation(ooClass* cls, ooMethod* interfaceMethod) {
    if (interfaceMethod == nullptr) return nullptr;
    for (uint32_t slot = kHeaderSlots; slot < cls->fVTableSize; ++slot) {
        ooMethod* method = static_cast<ooMethod*>(cls->fMVTable[slot]);
        if (method != nullptr && method->fName == interfaceMethod->fName &&
            method->fSignature == interfaceMethod->fSignature)
            return method;
    }
    return nullptr;
}

void BuildInterfaceTable(ooClass* cls) {
    if (cls->IsInterface() || cls->IsArrayClass()) return;
    ooClass* super = cls->fSuperClass;
    void** table = nullptr;
    uint32_t count = 0;
    if (super == nullptr) {
        // java/lang/Object: every virtual method, in slot order.
        count = cls->fVTableSize - kHeaderSlots;
        table = NewCountedTable(kMemITables, count + 1);
        for (uint32_t j = 0; j < count; ++j) table[1 + j] = cls->fMVTable[kHeaderSlots + j];
    } else {
        ooClass* object = cls->fNameSpace->fClass_Object;
        count = super->fITableCount;
        for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) {
            ooClass* interface = cls->fInterfaceClasses[i];
            uint32_t base = object != nullptr ? object->fVTableSize : interface->fSuperClass->fVTableSize;
            if (interface->fVTableSize > base) count += interface->fVTableSize - base;
        }
        if (count > 0) {
            table = NewCountedTable(kMemITables, count + 1);
            uint32_t n = 1;
            void** inherited = static_cast<void**>(super->fITable);
            for (uint32_t j = 0; j < super->fITableCount; ++j, ++n) {
                ooMethod* entry = static_cast<ooMethod*>(inherited[1 + j]);
                table[n] = entry != nullptr ? cls->fMVTable[entry->fOffset] : nullptr;
            }
            for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) {
                ooClass* interface = cls->fInterfaceClasses[i];
                uint32_t base = object != nullptr ? object->fVTableSize : interface->fSuperClass->fVTableSize;
                for (uint32_t slot = base; slot < interface->fVTableSize; ++slot)
                    if (ooMethod* method = Implementation(cls, static_cast<ooMethod*>(interface->fMVTable[slot])))
                        table[n++] = method;
            }
        }
    }
    if (table != nullptr) table[0] = reinterpret_cast<void*>(static_cast<uintptr_t>(count + 1));
    cls->fITable = table;
    cls->fITableCount = table != nullptr ? count : 0;
    reinterpret_cast<void**>(cls->fCVTable)[2] = table;
}
}  // namespace

ooMethod* ooClass::BuildVTable(ooClass* cls) {
    if (cls->fMVTable != nullptr) return FindStaticInitializer(cls);
    ooClass* super = cls->fSuperClass;
    uint32_t size = super != nullptr ? super->fVTableSize : kHeaderSlots;
    CopyMissingInterfaceMethods(cls);
    if (cls->IsInterface())
        for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) size += OwnSlotCount(cls->fInterfaceClasses[i]);
    ooMethod* clinit = AssignSlots(cls, &size);
    FillTables(cls, size);
    BuildInterfaceTable(cls);
    return clinit;
}
