// Array classes: made on demand for an element class and a number of dimensions, filed in
// the class table (no loader) or with the element's class-loader object.
#include <cstring>

#include "ClassLoading/NameSpace/ooArrayClassFields.h"
#include "ClassLoading/Loading/ooClassLoaderObject.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "varne.h"

namespace {
// Reflection sees every array class as public, static and final fields "depth" and
// "componentType"; the class itself as final and abstract (public with a public element).
const uint16_t kArrayClassFlags = ooPUBLIC | ooABSTRACT | ooFINAL;
const uint16_t kArrayClassModifiers = 0x410;
const uint16_t kArrayFieldFlags = ooSTATIC | ooPUBLIC | ooFINAL;
const uint16_t kArrayFieldModifiers = 0x19;

[[noreturn]] void ThrowNoClassDef(const char* name) {
    ThrowVMException(NewNoClassDefFoundError(name), "java/lang/NoClassDefFoundError");
}

// Bytes of an element, from the descriptor character after the first '['.
uint32_t ElementSize(char c) {
    switch (c) {
    case 'B': case 'Z': return 1;
    case 'C': case 'S': return 2;
    case 'J': case 'D': return 8;
    default: return 4;
    }
}

bool ReferenceElements(char c) { return c == 'L' || c == '['; }

ooClass* PrimitiveOfLetter(ooNameSpace* ns, char c) {
    switch (c) {
    case 'B': return ns->fClass_byte;
    case 'C': return ns->fClass_char;
    case 'D': return ns->fClass_double;
    case 'F': return ns->fClass_float;
    case 'I': return ns->fClass_int;
    case 'J': return ns->fClass_long;
    case 'S': return ns->fClass_short;
    case 'Z': return ns->fClass_boolean;
    default: return nullptr;
    }
}

// The array class already filed for the element and depth: with the element's loader
// object, or in the element's name space.
ooClass* FiledArrayClass(ooNameSpace* ns, ooClass* element, uint32_t depth, ooObject* elementLoader) {
    if (elementLoader != nullptr)
        return ClassLoaderObject_FindArrayClass(elementLoader, ns->ArrayClassName(element, depth));
    return ns->FindArrayClass(element, depth);
}

// Makes the class and files it unless another thread filed one meanwhile; the winner
// (the class filed first) is the answer.
ooClass* MakeAndFile(ooNameSpace* ns, ooClass* element, uint32_t depth, ooObject* elementLoader) {
    ooGCFrame frame;
    ooObject* slot[2];
    ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
    slot[1] = elementLoader;
    ooClass* made = nullptr;
    ooClass* lost = nullptr;
    ns->NewArrayClass(element, depth, elementLoader, reinterpret_cast<ooClass**>(&slot[0]));
    {
        ooNameSpaceLock hold(ns);
        made = reinterpret_cast<ooClass*>(slot[0]);
        ooClass* earlier = FiledArrayClass(ns, element, depth, static_cast<ooObject*>(slot[1]));
        if (earlier != nullptr) {
            lost = made;
            made = earlier;
        } else if (slot[1] != nullptr) {
            ClassLoaderObject_InsertArrayClass(static_cast<ooObject*>(slot[1]),
                                               ns->ArrayClassName(element, depth), made);
        } else {
            ns->AddClass(made);
        }
    }
    // The collector tears down a dead record of a class loader; a dead record of the boot
    // loader is swept as a plain object, so what it owns, its lock on the list of every
    // critical section first of all, goes now.
    if (lost != nullptr && !lost->IsCollectable()) ooClass::Destroy(lost);
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, reinterpret_cast<ooObject*>(made)));
}
}  // namespace

ooString* ooNameSpace::ArrayClassName(ooClass* element, uint32_t depth) {
    bool primitive = element->IsPrimitive();
    uint32_t nameLength = primitive ? 1 : element->fName->UTFLength() + 2;
    uint32_t length = depth + nameLength;
    char local[100];
    ooPointerFrame frame;
    void* blocks[1];
    char* text = local;
    if (length >= sizeof local) {
        PushPointerFrame(&frame, blocks, sizeof blocks);
        text = static_cast<char*>(VarneAlloc(length + 1));
        blocks[0] = text;
    }
    std::memset(text, '[', depth);
    if (primitive) {
        text[depth] = static_cast<ooPrimitiveClass*>(element)->Letter();
    } else {
        text[depth] = 'L';
        std::memcpy(text + depth + 1, element->fName->fUTFText, nameLength - 2);
        text[length - 1] = ';';
    }
    text[length] = 0;
    ooString* name = Intern(text, static_cast<int32_t>(length));
    if (text != local) {
        PopPointerFrame(&frame);
        VarneFree(text);
    }
    return name;
}

ooClass* ooNameSpace::LoadArrayClass(const char* descriptor, ooObject* loader, bool bootOnly) {
    uint32_t depth = 0;
    while (descriptor[depth] == '[') ++depth;
    char c = descriptor[depth];
    ooClass* element = PrimitiveOfLetter(this, c);
    if (element == nullptr) {
        if (c != 'L') ThrowNoClassDef(descriptor);
        element = ClassForSignature(descriptor + depth, loader, bootOnly);
        if (element == nullptr) ThrowNoClassDef(descriptor);
    }
    ooObject* elementLoader = loader != nullptr ? element->fClassLoader : nullptr;
    ooClass* filed = FiledArrayClass(this, element, depth, elementLoader);
    if (filed != nullptr) return filed;
    return MakeAndFile(this, element, depth, elementLoader);
}

ooClass* ooNameSpace::GetArrayClass(ooClass* cls) {
    if (cls == fClass_void)
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    ooClass* element = cls;
    uint32_t depth = 1;
    if (cls->IsArrayClass()) {
        ooArrayClass* array = static_cast<ooArrayClass*>(cls);
        element = array->fComponentClass;
        depth = array->fDepth + 1;
    } else if (cls->fArrayClass != nullptr) {
        return cls->fArrayClass;
    }
    ooNameSpace* ns = element->fNameSpace != nullptr ? element->fNameSpace : this;
    ooObject* elementLoader = element->fClassLoader;
    ooClass* filed = FiledArrayClass(ns, element, depth, elementLoader);
    if (filed == nullptr) filed = MakeAndFile(ns, element, depth, elementLoader);
    if (elementLoader == nullptr && depth == 1) element->fArrayClass = filed;
    return filed;
}

ooClass* ooNameSpace::NewArrayClass(ooClass* element, uint32_t depth, ooObject* loader, ooClass** out) {
    if (!(element->fFlags & ooRESOLVED)) ooClass::Link(element, false, true);
    // Everything that allocates comes before the record, which is then filled without a
    // collection in between.
    ooString* name = ArrayClassName(element, depth);
    if (fArrayFields == nullptr) {
        ooString* depthName = Intern("depth", -1);
        ooString* componentName = Intern("componentType", -1);
        ooField* fields = static_cast<ooField*>(SafeNativeAlloc(2 * sizeof(ooField)));
        std::memset(fields, 0, 2 * sizeof(ooField));
        fields[0].fName = depthName;
        fields[0].fSignature = fSig_I;
        fields[1].fName = componentName;
        fields[1].fSignature = fSig_Class;
        for (int i = 0; i < 2; ++i) {
            fields[i].fFlags = kArrayFieldFlags;
            fields[i].fModifiers = kArrayFieldModifiers;
        }
        fArrayFields = fields;
    }
    ooArrayClass* cls = static_cast<ooArrayClass*>(gObjectHeap->AllocClass(sizeof(ooArrayClass), 0));
    *out = cls;
    cls->fClassLoader = loader;
    cls->fRecordSize = sizeof(ooArrayClass);
    InstallClassWord(cls, this);
    ooCriticalSection_Init(&cls->fClassLock, "Class::Lock");

    const char* text = name->UTFChars();
    char second = text[1];
    cls->fName = name;
    cls->fSuperName = fName_Object;
    cls->fFlags = kArrayClassFlags;
    cls->fModifiers = static_cast<uint16_t>(kArrayClassModifiers | (element->fModifiers & ooPUBLIC));
    cls->fInternal = static_cast<uint16_t>(ooARRAYCLASS | (ReferenceElements(second) ? ooREFERENCES : 0));
    cls->fNameSpace = this;
    cls->fDepth = depth;
    cls->fComponentClass = element;
    cls->fElementSize = ElementSize(second);
    cls->fStaticData = &cls->fDepth;
    cls->fStaticSize = 8;
    cls->fInstanceSize = 8;
    cls->fArrayInterfaceNames[0] = fName_Cloneable;
    cls->fArrayInterfaceNames[1] = fName_Serializable;
    cls->fInterfaceCount = 2;
    cls->fInterfaceNames = cls->fArrayInterfaceNames;
    cls->fFieldCount = 2;
    cls->fFields = fArrayFields;
    if (fArrayFields[0].fAddress == nullptr) {
        fArrayFields[0].fAddress = &cls->fDepth;
        fArrayFields[1].fAddress = &cls->fComponentClass;
        fArrayFields[0].fClass = cls;
        fArrayFields[1].fClass = cls;
    }
    ooClass::Link(cls, true, true);
    return *out;
}
