// Finding methods and fields by name and signature in a class and its supertypes. Names
// and signatures are interned strings, so a match is a pointer comparison, and a name
// that was never interned matches nothing. The classes searched must be linked: their
// superclass and interface words hold class records, not names.
#include "ClassLoading/Lookup/ooLookupErrors.h"
#include "ClassLoading/Records/ooClass.h"

namespace {
inline bool SameMember(ooString* memberName, ooString* memberSignature, ooString* name, ooString* signature) {
    return memberName == name && (signature == nullptr || memberSignature == signature);
}

inline bool IsStatic(uint16_t flags) { return (flags & ooSTATIC) != 0; }

// The first method of the class itself (declaration order) with the name and signature.
ooMethod* OwnMethod(ooClass* cls, ooString* name, ooString* signature) {
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        if (SameMember(method->fName, method->fSignature, name, signature)) return method;
    }
    return nullptr;
}

ooField* OwnField(ooClass* cls, ooString* name, ooString* signature) {
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        if (SameMember(field->fName, field->fSignature, name, signature)) return field;
    }
    return nullptr;
}
}  // namespace

// The first class in the chain with a method of that name decides: a method of the other
// static-ness is not passed over in favour of a later one.
ooMethod* ooClass::FindMethod(ooClass* cls, ooString* name, ooString* signature, bool wantStatic,
                              bool throwIfMissing) {
    if (cls == nullptr) return nullptr;
    if (name != nullptr) {
        for (ooClass* c = cls; c != nullptr; c = c->SuperClass()) {
            ooMethod* method = OwnMethod(c, name, signature);
            if (method == nullptr) continue;
            if (IsStatic(method->fFlags) == wantStatic) return method;
            if (throwIfMissing) ThrowIncompatibleMember(name);
            return nullptr;
        }
    }
    if (throwIfMissing) ThrowNoSuchMethod(cls, name, signature);
    return nullptr;
}

// The interface's own methods, then each superinterface in declaration order, depth
// first. Both name and signature are needed.
ooMethod* ooClass::FindInterfaceMethod(ooClass* interface, ooString* name, ooString* signature) {
    if (interface == nullptr || name == nullptr || signature == nullptr) return nullptr;
    ooMethod* method = OwnMethod(interface, name, signature);
    if (method != nullptr) return method;
    for (uint16_t i = 0; i < interface->fInterfaceCount; ++i) {
        method = FindInterfaceMethod(interface->fInterfaceClasses[i], name, signature);
        if (method != nullptr) return method;
    }
    return nullptr;
}

// The interface's fields, its superinterfaces depth first, then its superclass.
ooField* ooClass::FindFieldInInterfaces(ooClass* interface, ooString* name, ooString* signature) {
    if (interface == nullptr || name == nullptr) return nullptr;
    ooField* field = OwnField(interface, name, signature);
    if (field != nullptr) return field;
    for (uint16_t i = 0; i < interface->fInterfaceCount; ++i) {
        field = FindFieldInInterfaces(interface->fInterfaceClasses[i], name, signature);
        if (field != nullptr) return field;
    }
    return FindFieldInInterfaces(interface->SuperClass(), name, signature);
}

// Each class of the chain: its own fields, then, for a static request only, the fields of
// its superinterfaces (interface fields are always static).
ooField* ooClass::FindField(ooClass* cls, ooString* name, ooString* signature, bool wantStatic,
                            bool throwIfMissing) {
    if (cls == nullptr) return nullptr;
    if (name != nullptr) {
        for (ooClass* c = cls; c != nullptr; c = c->SuperClass()) {
            ooField* field = OwnField(c, name, signature);
            if (field == nullptr && wantStatic) {
                for (uint16_t i = 0; i < c->fInterfaceCount && field == nullptr; ++i)
                    field = FindFieldInInterfaces(c->fInterfaceClasses[i], name, signature);
            }
            if (field == nullptr) continue;
            if (IsStatic(field->fFlags) == wantStatic) return field;
            if (throwIfMissing) ThrowIncompatibleMember(name);
            return nullptr;
        }
    }
    if (throwIfMissing) ThrowNoSuchField(cls, name);
    return nullptr;
}
