// Resolving the symbolic entries of a class's constant pool to class, method and field
// records, caching each result in the pool.
//
// Every resolution follows one pattern: a set resolved bit is trusted without a lock.
// Otherwise the owning class's lock is taken only to read the entry's indexes and, at the
// end, to store the result; loading classes and searching run with it released, because
// they may run Java code. When another thread stored a result meanwhile, that one stays
// and is returned. Nothing throws while the class lock is held.
#include <cstdint>

#include "ClassLoading/Lookup/ooLookupErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Memory/Objects/ooString.h"

namespace {
// The class-file modifier that asks invokespecial for the superclass's method.
const uint16_t kAccSuper = 0x20;

struct MemberRef {
    uint16_t fClassIndex;
    ooString* fName;
    ooString* fSignature;
};

inline bool IsResolved(ooJClass* cls, uint16_t index) {
    return (__atomic_load_n(&cls->fTags[index], __ATOMIC_ACQUIRE) & ooCONST_RESOLVED) != 0;
}

// Reads a field or method reference under the class lock. False when the entry was
// resolved meanwhile: its value is then the record.
bool ReadMemberRef(ooJClass* cls, uint16_t index, MemberRef* ref) {
    ooClass::Lock(cls);
    bool symbolic = !IsResolved(cls, index);
    uint32_t value = cls->fConstants[index];
    ooClass::Unlock(cls);
    if (!symbolic) return false;
    uint32_t nameAndType = cls->fConstants[value >> 16];
    ref->fClassIndex = static_cast<uint16_t>(value & 0xFFFF);
    ref->fName = cls->ConstString(static_cast<uint16_t>(nameAndType & 0xFFFF));
    ref->fSignature = cls->ConstString(static_cast<uint16_t>(nameAndType >> 16));
    return true;
}

// Stores the result unless another thread did first; the value is written before the bit,
// so an unlocked reader that sees the bit sees the value. Answers what the entry holds.
uint32_t StoreResolved(ooJClass* cls, uint16_t index, uint32_t value) {
    ooClass::Lock(cls);
    if (!IsResolved(cls, index)) {
        cls->fConstants[index] = value;
        __atomic_store_n(&cls->fTags[index], static_cast<uint8_t>(cls->fTags[index] | ooCONST_RESOLVED),
                         __ATOMIC_RELEASE);
    }
    value = cls->fConstants[index];
    ooClass::Unlock(cls);
    return value;
}

inline bool IsInitialized(ooClass* cls) { return (cls->fFlags & ooSTATICINITDONE) != 0; }

// Links, prepares and initialises a class that is not initialised yet; an erroneous one
// is a NoClassDefFoundError.
void InitializeClass(ooClass* cls) {
    if (IsInitialized(cls)) return;
    if ((cls->fInternal & ooINVALIDCLASS) != 0) ThrowNoClassDef(LookupText(cls->fName));
    ooClass::Link(cls, true, true);
}

// A final field may be written only by code of its own class. Without a Java frame on the
// stack (a write from C code) anything goes.
void CheckFinalFieldWrite(ooField* field) {
    if ((field->fFlags & ooFINAL) == 0) return;
    ooMethod* writer = NearestJavaFrameMethod();
    if (writer != nullptr && writer->fClass != field->fClass) ThrowIllegalAccess(field->fName);
}
}  // namespace

void ooJClass::ResolveClass(ooJClass* cls, uint16_t index, bool initialize) {
    if (!IsResolved(cls, index)) {
        ooClass::Lock(cls);
        bool symbolic = !IsResolved(cls, index);
        ooString* name = cls->ConstString(index);
        ooClass::Unlock(cls);
        if (symbolic) {
            const char* text = LookupText(name);
            ooClass* target = cls->fNameSpace->LoadClass(text, cls->fClassLoader, true, true, initialize, false, false);
            if (target == nullptr) ThrowNoClassDef(text);
            StoreResolved(cls, index, reinterpret_cast<uint32_t>(target));
            if (!initialize) return;
        }
    }
    if (initialize) InitializeClass(cls->ConstClass(index));
}

ooMethod* ooJClass::ResolveMethod(ooJClass* cls, uint16_t index, int invokeKind, bool commit) {
    MemberRef ref;
    if (IsResolved(cls, index) || !ReadMemberRef(cls, index, &ref)) {
        ooMethod* resolved = cls->ConstMethod(index);
        // The entry may have been resolved for another call form: invokestatic needs a
        // static method and the others an instance method, whoever resolved it first.
        if (((resolved->fFlags & ooSTATIC) != 0) != (invokeKind == 1))
            ThrowIncompatibleMember(resolved->fClass, resolved->fName);
        // Another thread may have resolved the entry while it still initialises the class.
        if (commit && (resolved->fFlags & ooSTATIC) != 0) InitializeClass(resolved->fClass);
        return resolved;
    }
    // Only a static method's own class is initialised (below): the class the reference
    // names is loaded and linked, so that Child.parentMethod() leaves Child alone.
    ResolveClass(cls, ref.fClassIndex, false);
    ooClass* target = cls->ConstClass(ref.fClassIndex);
    // A Methodref names a class and an InterfaceMethodref an interface: the call forms
    // dispatch through the method table or the interface table accordingly.
    bool interfaceRef = (cls->fTags[index] & ooCONST_KIND_MASK) == ooCONST_INTERFACEMETHODREF;
    if (target->IsInterface() != interfaceRef) ThrowIncompatibleMember(target, ref.fName);

    ooMethod* method;
    if (target->IsInterface()) {
        method = FindInterfaceMethod(target, ref.fName, ref.fSignature);
        if (method == nullptr) ThrowNoSuchMethod(target, ref.fName, ref.fSignature);
        if (commit && (method->fFlags & ooSTATIC) != 0) ThrowIncompatibleMember(target, ref.fName);
    } else {
        method = FindMethod(target, ref.fName, ref.fSignature, invokeKind == 1, true);
        // invokespecial from a class with the super flag calls the nearest superclass's
        // method, as a super.m() call must, even when the reference names an ancestor
        // further up. A strict subclass only: the class's own methods stay its own.
        if (invokeKind == 2 && method != nullptr && (method->fFlags & ooACCESS_MASK) != ooPRIVATE &&
            (cls->fModifiers & kAccSuper) != 0 && !method->IsConstructor() && cls != target &&
            ooClass::IsSubclassOf(cls, target)) {
            ooMethod* nearer = FindMethod(cls->SuperClass(), ref.fName, ref.fSignature, false, false);
            if (nearer != nullptr) method = nearer;
        }
    }
    // Constructors are not inherited.
    if (method == nullptr || (method->IsConstructor() && method->fClass != target))
        ThrowNoSuchMethod(target, ref.fName, ref.fSignature);
    if (!commit) return method;
    if ((method->fFlags & ooSTATIC) != 0) InitializeClass(method->fClass);
    return reinterpret_cast<ooMethod*>(StoreResolved(cls, index, reinterpret_cast<uint32_t>(method)));
}

ooField* ooJClass::ResolveField(ooJClass* cls, uint16_t index, bool wantStatic, bool commit, bool finalCheck) {
    MemberRef ref;
    ooField* field;
    if (IsResolved(cls, index) || !ReadMemberRef(cls, index, &ref)) {
        field = cls->ConstField(index);
        // The entry may have been resolved for the other kind of access: getstatic and
        // putstatic need a static field, getfield and putfield an instance field.
        if (((field->fFlags & ooSTATIC) != 0) != wantStatic) ThrowIncompatibleMember(field->fClass, field->fName);
        // Another thread may have resolved the entry while it still initialises the class.
        if (commit && wantStatic) InitializeClass(field->fClass);
    } else {
        // Only the class that declares a static field is initialised: Child.parentField
        // initialises Parent, not Child. The named class is loaded and linked.
        ResolveClass(cls, ref.fClassIndex, false);
        ooClass* target = cls->ConstClass(ref.fClassIndex);
        field = FindField(target, ref.fName, ref.fSignature, wantStatic, commit);
        if (!commit || field == nullptr) return field;
        if (wantStatic) InitializeClass(field->fClass);
        field = reinterpret_cast<ooField*>(StoreResolved(cls, index, reinterpret_cast<uint32_t>(field)));
    }
    if (finalCheck) CheckFinalFieldWrite(field);
    return field;
}

ooClass* ooJClass::EnclosingClass(ooJClass* cls) {
    uint16_t index = cls->fEnclosingClassIndex;
    if (index == 0) return nullptr;
    ResolveClass(cls, index, false);
    return cls->ConstClass(index);
}

// Only the enclosing class's own methods, by exact name and signature.
ooMethod* ooJClass::EnclosingMethod(ooJClass* cls) {
    ooClass* outer = EnclosingClass(cls);
    if (outer == nullptr || cls->fEnclosingMethodIndex == 0) return nullptr;
    uint32_t nameAndType = cls->fConstants[cls->fEnclosingMethodIndex];
    ooString* name = cls->ConstString(static_cast<uint16_t>(nameAndType & 0xFFFF));
    ooString* signature = cls->ConstString(static_cast<uint16_t>(nameAndType >> 16));
    for (uint16_t i = 0; i < outer->fMethodCount; ++i) {
        ooMethod* method = &outer->fMethods[i];
        if (method->fName == name && method->fSignature == signature) return method;
    }
    return nullptr;
}
