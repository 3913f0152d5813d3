// The reflection natives of java.lang.Class: the arrays of fields, methods and
// constructors (public with inherited ones, or declared), their lookups by name and
// parameter types, and the enclosing method of a local or anonymous class.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Classes/ooClassNatives.h"
#include "Native/Reflect/ooAnnotationObjects.h"
#include "Native/Reflect/ooReflectSupport.h"
#include "Native/Reflect/ooRestrictedAccess.h"

using ooClassNativeSupport::TextOf;
using ooClassNativeSupport::ThrowNullPointer;

namespace {

bool IsPublic(uint16_t flags) { return (flags & ooACCESS_MASK) == ooPUBLIC; }
bool IsConstructor(const ooMethod* m) { return (m->fFlags & (ooCONSTRUCTOR | ooSTATIC)) == ooCONSTRUCTOR; }
bool IsStaticInitializer(const ooMethod* m) {
    return (m->fFlags & (ooCONSTRUCTOR | ooSTATIC)) == (ooCONSTRUCTOR | ooSTATIC);
}
bool HasNoMembers(ooClass* cls) { return cls->IsPrimitive() || cls->IsArrayClass(); }

// ---- Arrays of reflection objects.
//
// The member lists are walks over the class records that hand each member to an Add
// callback. An array is made in two walks over the same records: one counts, the other
// makes a reflection object per member and stores it. Nothing between the walks changes
// the records (the class is linked first), and nothing that owns memory is held while the
// objects are made, so a throw leaves nothing behind.

template <typename Record>
ooObject* NewReflect(Record* record);
template <>
ooObject* NewReflect<ooField>(ooField* field) { return ooField::NewReflectField(field); }
template <>
ooObject* NewReflect<ooMethod>(ooMethod* method) { return ooMethod::NewReflectObject(method); }

// A new array of the element class holding one reflection object per record the walk
// hands over, in order. walk(cls, add) calls add(record) for each member.
template <typename Record, typename Walk>
ooArray* NewReflectArray(ooTransitionVector* elementClass, ooClass* cls, Walk walk) {
    int32_t count = 0;
    walk(cls, [&count](Record*) { ++count; });
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooArrayOf_New(WellKnownClass(elementClass), count);
    int32_t stored = 0;
    walk(cls, [&](Record* record) {
        if (stored == count) return;
        ooObject* object = NewReflect(record);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), stored++, object);
    });
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

// One field of a reflection object that a copy takes over.
struct CopiedField {
    ooTransitionVector* fRow;
    bool fReference;
};

// The fields of the class's reflection objects that the VM fills; the accessible flag is
// not among them, so a copy always starts closed.
uint32_t CopiedFieldsOf(ooClass* cls, CopiedField* out) {
    if (cls == WellKnownClass(ooWK_java_lang_reflect_Field)) {
        const CopiedField rows[] = {
            {ooWK_java_lang_reflect_Field_declaringClass, true}, {ooWK_java_lang_reflect_Field_modifiers, false},
            {ooWK_java_lang_reflect_Field_type, true},           {ooWK_java_lang_reflect_Field_name, true},
            {ooWK_java_lang_reflect_Field_nativeref, false},     {ooWK_java_lang_reflect_Field_nativeoffset, false},
        };
        std::memcpy(out, rows, sizeof rows);
        return sizeof rows / sizeof rows[0];
    }
    if (cls == WellKnownClass(ooWK_java_lang_reflect_Method)) {
        const CopiedField rows[] = {
            {ooWK_java_lang_reflect_Method_declaringClass, true},
            {ooWK_java_lang_reflect_Method_modifiers, false},
            {ooWK_java_lang_reflect_Method_returnType, true},
            {ooWK_java_lang_reflect_Method_name, true},
            {ooWK_java_lang_reflect_Method_parameterTypes, true},
            {ooWK_java_lang_reflect_Method_exceptionTypes, true},
            {ooWK_java_lang_reflect_Method_nativeref, false},
            {ooWK_java_lang_reflect_Method_nativeoffset, false},
        };
        std::memcpy(out, rows, sizeof rows);
        return sizeof rows / sizeof rows[0];
    }
    const CopiedField rows[] = {
        {ooWK_java_lang_reflect_Constructor_declaringClass, true},
        {ooWK_java_lang_reflect_Constructor_modifiers, false},
        {ooWK_java_lang_reflect_Constructor_parameterTypes, true},
        {ooWK_java_lang_reflect_Constructor_exceptionTypes, true},
        {ooWK_java_lang_reflect_Constructor_nativeref, false},
        {ooWK_java_lang_reflect_Constructor_nativeoffset, false},
    };
    std::memcpy(out, rows, sizeof rows);
    return sizeof rows / sizeof rows[0];
}

// A new array of new reflection objects with the contents of the cached ones: each caller
// gets objects of its own, so one caller's setAccessible reaches no other. The type arrays
// are shared; the objects hand out copies of them.
ooArray* FreshCopy(ooArray* cached) {
    ooGCFrame frame;
    ooObject* slots[3];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = cached;
    int32_t length = cached->fLength;
    ooClass* arrayClass = reinterpret_cast<ooObject*>(cached)->Class();
    slots[1] = ooArray_New(arrayClass, length);
    CopiedField fields[8];
    for (int32_t i = 0; i < length; ++i) {
        ooObject* root = reinterpret_cast<ooArray*>(slots[0])->fObject[i];
        ooClass* cls = root->Class();
        slots[2] = root;
        ooObject* copy = ooObject_New(cls, 0);
        root = slots[2];
        uint32_t count = CopiedFieldsOf(cls, fields);
        for (uint32_t f = 0; f < count; ++f) {
            void* from = WellKnownField(fields[f].fRow, root);
            void* to = WellKnownField(fields[f].fRow, copy);
            if (fields[f].fReference)
                ooObject_StoreObject(copy, static_cast<ooObject**>(to), *static_cast<ooObject**>(from));
            else
                *static_cast<int32_t*>(to) = *static_cast<int32_t*>(from);
        }
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[1]), i, copy);
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[1]));
}

// The array the maker builds, made once and kept in the slot; each call answers a fresh
// copy of it.
template <typename Maker>
ooArray* Cached(ooClass* cls, ooReflectionCacheSlot slot, void (*store)(ooClass*, ooObject*), Maker make) {
    void** cache = ooClass::AllocReflectionCache(cls);
    if (cache[slot] == nullptr) {
        if (!HasNoMembers(cls)) ooClass::Link(cls, true, false);
        ooArray* array = make();
        store(cls, array);
    }
    return FreshCopy(static_cast<ooArray*>(ooClass::AllocReflectionCache(cls)[slot]));
}

// ---- Public fields with inherited ones.

// Fields that interfaces contribute: each superinterface's own first, then the
// interface's fields, then what the superclass's interfaces contribute.
template <typename Add>
void AddInterfaceFields(ooClass* cls, Add& add) {
    for (uint32_t i = 0; i < cls->fInterfaceCount; ++i) AddInterfaceFields(cls->fInterfaceClasses[i], add);
    if (cls->IsInterface())
        for (uint32_t i = 0; i < cls->fFieldCount; ++i) add(&cls->fFields[i]);
    if (cls->fSuperClass != nullptr && !cls->IsInterface()) AddInterfaceFields(cls->fSuperClass, add);
}

// The public fields of the class chain, the topmost class's first.
template <typename Add>
void AddClassChainFields(ooClass* cls, Add& add) {
    if (cls == nullptr) return;
    AddClassChainFields(cls->fSuperClass, add);
    for (uint32_t i = 0; i < cls->fFieldCount; ++i)
        if (IsPublic(cls->fFields[i].fFlags)) add(&cls->fFields[i]);
}

template <typename Add>
void PublicFields(ooClass* cls, Add add) {
    if (HasNoMembers(cls)) return;
    AddInterfaceFields(cls, add);
    if (!cls->IsInterface()) AddClassChainFields(cls, add);
}

// ---- Public methods with inherited ones.

template <typename Add>
void AddInterfaceMethods(ooClass* cls, Add& add) {
    for (uint32_t i = 0; i < cls->fMethodCount; ++i)
        if (!IsStaticInitializer(&cls->fMethods[i])) add(&cls->fMethods[i]);
    for (uint32_t i = 0; i < cls->fInterfaceCount; ++i) AddInterfaceMethods(cls->fInterfaceClasses[i], add);
}

// The public static methods and those without a table slot, of the class chain, the
// topmost class's first.
template <typename Add>
void AddUnslottedMethods(ooClass* cls, Add& add) {
    if (cls == nullptr) return;
    AddUnslottedMethods(cls->fSuperClass, add);
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (!IsPublic(m->fFlags) || (m->fFlags & ooCONSTRUCTOR) != 0) continue;
        if ((m->fFlags & ooSTATIC) != 0 || m->fOffset == 0) add(m);
    }
}

template <typename Add>
void PublicMethods(ooClass* cls, Add add) {
    if (HasNoMembers(cls)) return;
    if (cls->IsInterface()) {
        AddInterfaceMethods(cls, add);
        return;
    }
    for (uint32_t slot = 3; slot < cls->fVTableSize; ++slot) {
        ooMethod* m = static_cast<ooMethod*>(cls->fMVTable[slot]);
        if (m == nullptr || !IsPublic(m->fFlags) || (m->fFlags & (ooSTATIC | ooCONSTRUCTOR)) != 0) continue;
        add(m);
    }
    AddUnslottedMethods(cls, add);
}

// ---- Declared members.

template <typename Add>
void DeclaredFields(ooClass* cls, Add add) {
    if (HasNoMembers(cls)) return;
    for (uint32_t i = 0; i < cls->fFieldCount; ++i) add(&cls->fFields[i]);
}

template <typename Add>
void DeclaredMethods(ooClass* cls, Add add) {
    if (HasNoMembers(cls)) return;
    for (uint32_t i = 0; i < cls->fMethodCount; ++i)
        if ((cls->fMethods[i].fFlags & ooCONSTRUCTOR) == 0) add(&cls->fMethods[i]);
}

template <typename Add>
void Constructors(ooClass* cls, bool publicOnly, Add add) {
    if (HasNoMembers(cls)) return;
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (IsConstructor(m) && (!publicOnly || IsPublic(m->fFlags))) add(m);
    }
}

// ---- Lookups by name.

// The name as interned in the class's name space, or null when no member can have it.
ooString* InternedName(ooClass* cls, ooString* name) {
    if (name == nullptr) ThrowNullPointer();
    const char* text = TextOf(name);
    return cls->fNameSpace->FindInterned(text, static_cast<int32_t>(std::strlen(text)));
}

[[noreturn]] void ThrowNoSuchField(ooClass* cls, ooString* name) {
    ThrowVMException(NewNoSuchFieldException(TextOf(cls->fName), TextOf(name)), "java/lang/NoSuchFieldException");
}

[[noreturn]] void ThrowNoSuchMethod(ooClass* cls, const char* name) {
    ThrowVMException(NewNoSuchMethodException(TextOf(cls->fName), name), "java/lang/NoSuchMethodException");
}

ooField* PublicFieldIn(ooClass* cls, ooString* name) {
    for (uint32_t i = 0; i < cls->fFieldCount; ++i)
        if (cls->fFields[i].fName == name && IsPublic(cls->fFields[i].fFlags)) return &cls->fFields[i];
    return nullptr;
}

// An interface's public field of the name, searched in the interface, its superinterfaces
// and its superclass chain.
ooField* InterfaceField(ooClass* interface, ooString* name) {
    if (ooField* f = PublicFieldIn(interface, name)) return f;
    for (uint32_t i = 0; i < interface->fInterfaceCount; ++i)
        if (ooField* f = InterfaceField(interface->fInterfaceClasses[i], name)) return f;
    for (ooClass* c = interface->fSuperClass; c != nullptr; c = c->fSuperClass)
        if (ooField* f = PublicFieldIn(c, name)) return f;
    return nullptr;
}

ooField* FindPublicField(ooClass* cls, ooString* name) {
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass) {
        if (ooField* f = PublicFieldIn(c, name)) return f;
        for (uint32_t i = 0; i < c->fInterfaceCount; ++i)
            if (ooField* f = InterfaceField(c->fInterfaceClasses[i], name)) return f;
    }
    return nullptr;
}

// The first method of the class itself whose name and parameter types match; public
// only when asked. Constructors and static initialisers are never matched.
ooMethod* MethodIn(ooClass* cls, ooString* name, ooArray* types, bool publicOnly) {
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (m->fName != name || (m->fFlags & ooCONSTRUCTOR) != 0) continue;
        if (publicOnly && !IsPublic(m->fFlags)) continue;
        if (ooReflectSupport::MatchParameterTypes(cls, types, m->fSignature)) return m;
    }
    return nullptr;
}

ooMethod* InterfaceMethod(ooClass* interface, ooString* name, ooArray* types) {
    if (ooMethod* m = MethodIn(interface, name, types, true)) return m;
    for (uint32_t i = 0; i < interface->fInterfaceCount; ++i)
        if (ooMethod* m = InterfaceMethod(interface->fInterfaceClasses[i], name, types)) return m;
    return nullptr;
}

ooMethod* FindPublicMethod(ooClass* cls, ooString* name, ooArray* types) {
    if (cls->IsInterface()) {
        if (ooMethod* m = InterfaceMethod(cls, name, types)) return m;
        for (ooClass* c = cls->fSuperClass; c != nullptr; c = c->fSuperClass)
            if (ooMethod* m = MethodIn(c, name, types, true)) return m;
        return nullptr;
    }
    for (ooClass* c = cls; c != nullptr; c = c->fSuperClass)
        if (ooMethod* m = MethodIn(c, name, types, true)) return m;
    return nullptr;
}

ooObject* FindConstructor(ooClass* cls, ooArray* types, bool publicOnly) {
    if (HasNoMembers(cls) || cls->IsInterface()) ThrowNoSuchMethod(cls, "<init>");
    ooClass::Link(cls, true, false);
    for (uint32_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        if (!IsConstructor(m) || (publicOnly && !IsPublic(m->fFlags))) continue;
        if (ooReflectSupport::MatchParameterTypes(cls, types, m->fSignature)) return ooMethod::NewReflectObject(m);
    }
    ThrowNoSuchMethod(cls, "<init>");
}

ooMethod* EnclosingMethodOf(ooClass* cls) {
    if (HasNoMembers(cls)) return nullptr;
    ooClass::Link(cls, true, false);
    return ooJClass::EnclosingMethod(static_cast<ooJClass*>(cls));
}

}  // namespace

ooObject* java_lang_Class::getEnclosingConstructor(ooClass* cls) {
    ooMethod* m = EnclosingMethodOf(cls);
    return m != nullptr && IsConstructor(m) ? ooMethod::NewReflectObject(m) : nullptr;
}

ooObject* java_lang_Class::getEnclosingMethod(ooClass* cls) {
    ooMethod* m = EnclosingMethodOf(cls);
    return m != nullptr && !IsConstructor(m) ? ooMethod::NewReflectObject(m) : nullptr;
}

ooArray* java_lang_Class::nativeGetFields(ooClass* cls) {
    CheckReflectionAllowed(cls, false);
    return Cached(cls, kReflectFields, &ooClass::SetFieldsCache, [cls] {
        return NewReflectArray<ooField>(ooWK_java_lang_reflect_Field, cls,
                                      [](ooClass* c, auto add) { PublicFields(c, add); });
    });
}

ooArray* java_lang_Class::nativeGetMethods(ooClass* cls) {
    CheckReflectionAllowed(cls, false);
    return Cached(cls, kReflectMethods, &ooClass::SetMethodsCache, [cls] {
        return NewReflectArray<ooMethod>(ooWK_java_lang_reflect_Method, cls,
                                      [](ooClass* c, auto add) { PublicMethods(c, add); });
    });
}

ooArray* java_lang_Class::nativeGetConstructors(ooClass* cls) {
    CheckReflectionAllowed(cls, false);
    return Cached(cls, kReflectConstructors, &ooClass::SetConstructorsCache, [cls] {
        return NewReflectArray<ooMethod>(ooWK_java_lang_reflect_Constructor, cls,
                                      [](ooClass* c, auto add) { Constructors(c, true, add); });
    });
}

ooArray* java_lang_Class::nativeGetDeclaredFields(ooClass* cls) {
    CheckReflectionAllowed(cls, true);
    return Cached(cls, kReflectDeclaredFields, &ooClass::SetDeclaredFieldsCache, [cls] {
        return NewReflectArray<ooField>(ooWK_java_lang_reflect_Field, cls,
                                      [](ooClass* c, auto add) { DeclaredFields(c, add); });
    });
}

ooArray* java_lang_Class::nativeGetDeclaredMethods(ooClass* cls) {
    CheckReflectionAllowed(cls, true);
    return Cached(cls, kReflectDeclaredMethods, &ooClass::SetDeclaredMethodsCache, [cls] {
        return NewReflectArray<ooMethod>(ooWK_java_lang_reflect_Method, cls,
                                      [](ooClass* c, auto add) { DeclaredMethods(c, add); });
    });
}

ooArray* java_lang_Class::nativeGetDeclaredConstructors(ooClass* cls) {
    CheckReflectionAllowed(cls, true);
    return Cached(cls, kReflectDeclaredConstructors, &ooClass::SetDeclaredConstructorsCache, [cls] {
        return NewReflectArray<ooMethod>(ooWK_java_lang_reflect_Constructor, cls,
                                      [](ooClass* c, auto add) { Constructors(c, false, add); });
    });
}

ooObject* java_lang_Class::nativeGetField(ooClass* cls, ooString* name) {
    CheckReflectionAllowed(cls, false);
    ooString* interned = InternedName(cls, name);
    ooField* field = nullptr;
    if (interned != nullptr && !HasNoMembers(cls)) {
        ooClass::Link(cls, true, false);
        field = FindPublicField(cls, interned);
    }
    if (field == nullptr) ThrowNoSuchField(cls, name);
    return ooField::NewReflectField(field);
}

ooObject* java_lang_Class::nativeGetDeclaredField(ooClass* cls, ooString* name) {
    CheckReflectionAllowed(cls, true);
    ooString* interned = InternedName(cls, name);
    if (interned != nullptr && !HasNoMembers(cls)) {
        ooClass::Link(cls, true, false);
        for (uint32_t i = 0; i < cls->fFieldCount; ++i)
            if (cls->fFields[i].fName == interned) return ooField::NewReflectField(&cls->fFields[i]);
    }
    ThrowNoSuchField(cls, name);
}

ooObject* java_lang_Class::nativeGetMethod(ooClass* cls, ooString* name, ooArray* parameterTypes) {
    CheckReflectionAllowed(cls, false);
    ooString* interned = InternedName(cls, name);
    ooMethod* method = nullptr;
    if (interned != nullptr && !HasNoMembers(cls)) {
        ooClass::Link(cls, true, false);
        method = FindPublicMethod(cls, interned, parameterTypes);
    }
    if (method == nullptr) ThrowNoSuchMethod(cls, TextOf(name));
    return ooMethod::NewReflectObject(method);
}

ooObject* java_lang_Class::nativeGetDeclaredMethod(ooClass* cls, ooString* name, ooArray* parameterTypes) {
    CheckReflectionAllowed(cls, true);
    ooString* interned = InternedName(cls, name);
    ooMethod* method = nullptr;
    if (interned != nullptr && !HasNoMembers(cls)) {
        ooClass::Link(cls, true, false);
        method = MethodIn(cls, interned, parameterTypes, false);
    }
    if (method == nullptr) ThrowNoSuchMethod(cls, TextOf(name));
    return ooMethod::NewReflectObject(method);
}

ooObject* java_lang_Class::nativeGetConstructor(ooClass* cls, ooArray* parameterTypes) {
    CheckReflectionAllowed(cls, false);
    return FindConstructor(cls, parameterTypes, true);
}

ooObject* java_lang_Class::nativeGetDeclaredConstructor(ooClass* cls, ooArray* parameterTypes) {
    CheckReflectionAllowed(cls, true);
    return FindConstructor(cls, parameterTypes, false);
}

ooArray* java_lang_Class::getDeclaredAnnotationsImpl(ooClass* cls) {
    if (HasNoMembers(cls)) return nullptr;
    ooClass::Link(cls, true, false);
    ClassAnnotationInfo* info = static_cast<ooJClass*>(cls)->fExtraAttributes;
    if (info == nullptr || info->fVisible == nullptr) return nullptr;
    void** cache = ooClass::AllocReflectionCache(cls);
    if (cache[kReflectDeclaredAnnotations] == nullptr) {
        ooArray* made = MakeAnnotationArray(cls, static_cast<ooAnnotationList*>(info->fVisible));
        // The cache's words are roots of every collection: no write barrier is needed.
        ooClass::AllocReflectionCache(cls)[kReflectDeclaredAnnotations] = made;
    }
    return static_cast<ooArray*>(ooClass::AllocReflectionCache(cls)[kReflectDeclaredAnnotations]);
}
