// Resolving a transition vector: from the names it was made with (class, member,
// signature as C text) to the class, method or field record, and binding its stub to the
// code that serves the kind. Runs under "NameSpace::Lock", which is released while a
// class loads or initialises (both may run Java code). The lock is held through a
// critical-section link frame, so an exception from a search leaves it on the way out.
#include "ClassLoading/Lookup/ooTransitionVectorResolve.h"

#include <cstdint>

#include "ClassLoading/Lookup/ooLookupErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Frames/ooLinkFrame.h"

namespace {
inline bool NeedsInitializedClass(uint8_t kind) {
    return kind == ooTV_STATIC_METHOD || kind == ooTV_STATIC_FIELD || kind == ooTV_OTHER_FIELD;
}

inline bool IsFieldKind(uint8_t kind) {
    return kind == ooTV_STATIC_FIELD || kind == ooTV_FIELD || kind == ooTV_OTHER_FIELD;
}

// Publishes the record: the resolved and class bits go in after the words they vouch for.
void MarkResolved(ooTransitionVector* vector) {
    __atomic_store_n(&vector->fKind, static_cast<uint8_t>(vector->fKind | ooTV_RESOLVED | ooTV_CLASS_BOUND),
                     __ATOMIC_RELEASE);
}

const char* ClassNameText(ooTransitionVector* vector) {
    if (!vector->IsClassBound()) return static_cast<const char*>(vector->fClass);
    return LookupText(static_cast<ooClass*>(vector->fClass)->fName);
}

inline ooString* Interned(ooNameSpace* nameSpace, const char* text) {
    return text != nullptr ? nameSpace->FindInterned(text, -1) : nullptr;
}

// The vector's class record, loaded by name (with the lock released) when the vector does
// not hold one yet, and initialised first for the static kinds.
ooClass* VectorClass(ooTransitionVector* vector, ooNameSpace* nameSpace, ooCSectionFrame* lock) {
    ooClass* cls;
    if (vector->IsClassBound()) {
        cls = static_cast<ooClass*>(vector->fClass);
    } else {
        const char* name = static_cast<const char*>(vector->fClass);
        LeaveCSectionFrame(lock);
        cls = nameSpace->LoadClass(name, VarneGetCallingClassLoader(nullptr, 0), true, true, false, false, false);
        if (cls == nullptr) ThrowNoClassDef(name);
        EnterCSectionFrame(lock, nameSpace->fLock);
    }
    if (NeedsInitializedClass(vector->Kind()) && (cls->fFlags & ooSTATICINITDONE) == 0) {
        LeaveCSectionFrame(lock);
        ooClass::Link(cls, true, true);
        EnterCSectionFrame(lock, nameSpace->fLock);
    }
    return cls;
}

void BindClass(ooTransitionVector* vector, ooClass* cls) {
    vector->fClass = cls;
    vector->fMethod = nullptr;
    vector->fOffset = 0;
    vector->fSpare = 0;
    MarkResolved(vector);
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVReturnClass));
}

void BindField(ooTransitionVector* vector, ooClass* cls, ooNameSpace* nameSpace, const char* name,
               const char* signature) {
    uint8_t kind = vector->Kind();
    bool wantStatic = kind != ooTV_FIELD;
    ooString* internedName = Interned(nameSpace, name);
    ooString* internedSignature = Interned(nameSpace, signature);
    // A text never interned names no member; a null signature matches any.
    if (internedName == nullptr || (signature != nullptr && internedSignature == nullptr))
        ThrowNoSuchField(cls, internedName);
    ooField* field = ooClass::FindField(cls, internedName, internedSignature, wantStatic, true);
    vector->fClass = cls;
    vector->fMethod = field;
    if (wantStatic) vector->fAddress = field->fAddress;
    else vector->fOffset = field->fOffset;
    vector->fSpare = 0;
    MarkResolved(vector);
    const void* target = wantStatic ? reinterpret_cast<const void*>(&TVStaticFieldAddress)
                                    : reinterpret_cast<const void*>(&TVFieldAddress);
    ooTransitionVector_SetDispatch(vector, target);
}

void BindMethod(ooTransitionVector* vector, ooClass* cls, ooString* name, ooString* signature, void* receiver) {
    uint8_t kind = vector->Kind();
    ooMethod* method;
    if (kind == ooTV_INTERFACE_METHOD && cls->IsInterface()) {
        // Interface methods may be declared by a superinterface, which a superclass walk
        // never reaches.
        method = ooClass::FindInterfaceMethod(cls, name, signature);
        if (method == nullptr) ThrowNoSuchMethod(cls, name, signature);
    } else {
        method = ooClass::FindMethod(cls, name, signature, kind == ooTV_STATIC_METHOD, true);
    }
    ooMethod::ArgumentKinds(method);
    // A final or private method has no method-table slot: it is called directly.
    if (kind == ooTV_VIRTUAL_METHOD && method->fOffset == 0) {
        kind = ooTV_SPECIAL_METHOD;
        vector->SetKind(kind);
    }
    vector->fClass = method->fClass;
    vector->fMethod = method;
    vector->fOffset = 0;
    vector->fSpare = 0;
    MarkResolved(vector);
    if (kind == ooTV_VIRTUAL_METHOD) ooTransitionVector_SetVirtualDispatch(vector, method->fOffset);
    else if (kind == ooTV_INTERFACE_METHOD) ooTransitionVector_SetInterfaceDispatch(vector, receiver);
    else ooTransitionVector_SetMethodDispatch(vector, method);
}
}  // namespace

extern "C" void* ooTransitionVector_Resolve(ooTransitionVector* vector, void* firstArgument) {
    uint8_t kind = vector->Kind();
    bool interface = kind == ooTV_INTERFACE_METHOD;
    if (interface && firstArgument == nullptr) ThrowNullReceiver();
    ooNameSpace* nameSpace = SystemNameSpace();
    if (nameSpace == nullptr) ThrowNoClassDef(ClassNameText(vector));
    ooCSectionFrame lock;
    EnterCSectionFrame(&lock, nameSpace->fLock);

    // An interface vector binds again for each receiver: its names then come from the
    // method it already holds.
    if (vector->IsResolved() && !interface) {
        LeaveCSectionFrame(&lock);
        return firstArgument;
    }
    ooString* name = nullptr;
    ooString* signature = nullptr;
    const char* nameText = static_cast<const char*>(vector->fMethod);
    const char* signatureText = vector->fSignature;
    if (interface && vector->IsResolved()) {
        ooMethod* method = static_cast<ooMethod*>(vector->fMethod);
        name = method->fName;
        signature = method->fSignature;
    }
    ooClass* cls = VectorClass(vector, nameSpace, &lock);
    if (vector->IsResolved() && !interface) {
        LeaveCSectionFrame(&lock);
        return firstArgument;
    }

    if (kind == ooTV_CLASS) {
        BindClass(vector, cls);
    } else if (IsFieldKind(kind)) {
        BindField(vector, cls, nameSpace, nameText, signatureText);
    } else {
        if (name == nullptr) {
            name = kind == ooTV_CONSTRUCTOR ? nameSpace->fName_init : Interned(nameSpace, nameText);
            signature = Interned(nameSpace, signatureText);
            // A text never interned names no method; a null signature matches any.
            if (name == nullptr || (signatureText != nullptr && signature == nullptr))
                ThrowNoSuchMethod(cls, name, signature);
        }
        BindMethod(vector, cls, name, signature, firstArgument);
    }
    kind = vector->Kind();
    LeaveCSectionFrame(&lock);
    if ((kind == ooTV_VIRTUAL_METHOD || interface) && firstArgument == nullptr) ThrowNullReceiver();
    return firstArgument;
}
