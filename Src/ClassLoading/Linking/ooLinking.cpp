// Linking: the superclass and the interfaces loaded and linked, class properties
// inherited, built-in natives bound over Java methods, and the instance fields laid out.
#include "ClassLoading/Linking/ooLinkingSupport.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Objects/ooString.h"

namespace {
const uint16_t kInheritedMoreFlags = ooWEAKREFERENCE | ooSOFTREFERENCE | ooPHANTOMREFERENCE | ooHASREADRESOLVE;

ooClass* LoadLinked(ooClass* cls, ooString* name) {
    return cls->fNameSpace->LoadClass(NameText(name), cls->fClassLoader, false, true, true, false, false);
}

void InheritFromSuperclass(ooClass* cls, ooClass* super) {
    cls->fInstanceSize += super->fInstanceSize;
    if (super->fInternal & ooFINALIZATION) {
        cls->fInternal |= ooFINALIZATION;
        cls->fFinalizeLinkOffset = super->fFinalizeLinkOffset;
    } else if (cls->fInternal & ooFINALIZATION) {
        // The hidden word that chains instances waiting for finalization.
        cls->fFinalizeLinkOffset = cls->fInstanceSize;
        cls->fInstanceSize += 4;
    }
    cls->fMoreFlags |= static_cast<uint16_t>(super->fMoreFlags & kInheritedMoreFlags);
    if (super->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) cls->fInternal |= ooSUPER_REFERENCES;
}

void SetMarkerInterfaceFlags(ooClass* cls) {
    if (cls->IsInterface()) return;
    ooNameSpace* ns = cls->fNameSpace;
    struct Marker {
        ooClass* fInterface;
        uint16_t fFlag;
    } const markers[] = {{ns->fClass_Cloneable, ooCLONEABLE},
                         {ns->fClass_Serializable, ooSERIALIZABLE},
                         {ns->fClass_Externalizable, ooEXTERNALIZABLE}};
    for (const Marker& marker : markers)
        if (marker.fInterface != nullptr && ooClass::ImplementsInterface(cls, marker.fInterface))
            cls->fInternal |= marker.fFlag;
}

// Fields in declaration order, without reordering: an instance field lands at the current
// instance size, so a long after an int is only 4-byte aligned.
void LayOutFields(ooClass* cls) {
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        char first = NameText(field->fSignature)[0];
        bool isStatic = (field->fFlags & ooSTATIC) != 0;
        if (first == '[' || first == 'L') {
            field->fFlags |= first == '[' ? ooARRAYREF : ooOBJECTREF;
            cls->fInternal |= isStatic ? ooSTATIC_REFERENCES : ooREFERENCES;
        }
        if (isStatic) continue;
        field->fOffset = cls->fInstanceSize;
        cls->fInstanceSize += field->Is64BitWide() ? 8 : 4;
    }
}
}  // namespace

void ooClass::LinkSupers(ooClass* cls) {
    if (cls->fSuperName != nullptr) {
        ooClass* super = LoadLinked(cls, cls->fSuperName);
        cls->fSuperClass = super;
        InheritFromSuperclass(cls, super);
    } else {
        cls->fInstanceSize = 8;  // the class word and the monitor word
    }
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i)
        cls->fInterfaceClasses[i] = LoadLinked(cls, cls->fInterfaceNames[i]);
    SetMarkerInterfaceFlags(cls);
    ooNativeSupport_Override(cls);
    LayOutFields(cls);
}

namespace {
// Links the class under its lock. A class found busy is being linked further up this
// thread's stack: its superclass chain leads back to it.
void LinkUnderLock(ooClass* cls) {
    ooClass::Lock(cls);
    ooCatchHandler record;
    volatile bool circular = false;
    if (OO_TRY(record)) {
        if ((cls->fInternal & ooRELATEDLOADED) == 0) {
            if (cls->fInternal & ooBUSY) {
                circular = true;
            } else {
                cls->fInternal |= ooBUSY;
                ooClass::LinkSupers(cls);
                cls->fInternal = static_cast<uint16_t>((cls->fInternal & ~ooBUSY) | ooRELATEDLOADED);
            }
        }
        PopInterpreterTryFrame(&record);
        ooClass::Unlock(cls);
        if (circular) ThrowClassCircularity(cls);
        return;
    }
    PopInterpreterTryFrame(&record);
    cls->fInternal = static_cast<uint16_t>((cls->fInternal & ~ooBUSY) | ooINVALIDCLASS);
    ooClass::Unlock(cls);
    RethrowCaught(&record);
}
}  // namespace

void ooClass::Link(ooClass* cls, bool prepare, bool initialize) {
    if ((cls->fInternal & ooRELATEDLOADED) == 0) {
        if (cls->fInternal & ooINVALIDCLASS) ThrowNoClassDefFound(cls);
        LinkUnderLock(cls);
    }
    if (prepare) Prepare(cls, initialize);
}
