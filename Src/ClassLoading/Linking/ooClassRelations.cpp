// Type tests between class records: assignability, interface implementation, subclassing.
// They read linked records (superclass and interface words hold classes) and take no lock.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"

namespace {
// Object, Cloneable and Serializable of the class's name space: every array is one.
bool IsArrayRootType(ooClass* cls) {
    ooNameSpace* ns = cls->fNameSpace;
    return cls == ns->fClass_Object || cls == ns->fClass_Cloneable || cls == ns->fClass_Serializable;
}

bool InSuperclassChain(ooClass* target, ooClass* source) {
    for (ooClass* c = source->fSuperClass; c != nullptr; c = c->fSuperClass)
        if (c == target) return true;
    return false;
}

bool ImplementsFrom(ooClass* cls, ooClass* interface, ooClass* object) {
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass) {
        for (uint16_t i = 0; i < c->fInterfaceCount; ++i) {
            ooClass* s = c->fInterfaceClasses[i];
            if (s == interface) return true;
            // Only an interface with supertypes of its own can lead further.
            if ((s->fInterfaceCount > 0 || s->fSuperClass != object) && ImplementsFrom(s, interface, object))
                return true;
        }
    }
    return false;
}
}  // namespace

bool ooClass::ImplementsInterface(ooClass* cls, ooClass* interface) {
    return ImplementsFrom(cls, interface, cls->fNameSpace->fClass_Object);
}

bool ooClass::IsAssignableFrom(ooClass* target, ooClass* source) {
    if (target == source) return true;
    bool targetArray = target->IsArrayClass();
    bool sourceArray = source->IsArrayClass();
    if (!targetArray && !sourceArray)
        return target->IsInterface() ? ImplementsInterface(source, target) : InSuperclassChain(target, source);
    if (IsArrayRootType(target)) return true;
    if (targetArray != sourceArray) return false;
    auto* to = static_cast<ooArrayClass*>(target);
    auto* from = static_cast<ooArrayClass*>(source);
    ooClass* toElement = to->fComponentClass;
    ooClass* fromElement = from->fComponentClass;
    if (to->fDepth == from->fDepth && toElement->IsPrimitive() == fromElement->IsPrimitive() &&
        IsAssignableFrom(toElement, fromElement))
        return true;
    // Fewer dimensions: the target's elements hold the source's inner arrays.
    if (to->fDepth >= from->fDepth) return false;
    return IsArrayRootType(toElement);
}

bool ooClass::IsSubclassOf(ooClass* cls, ooClass* other) {
    if (cls->IsInterface()) {
        for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
            if (ImplementsInterface(c, other)) return true;
        return false;
    }
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
        if (c == other) return true;
    return false;
}
