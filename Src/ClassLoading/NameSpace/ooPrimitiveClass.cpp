// The classes of the nine primitive types: records without a class file, entered in the
// class table under their Java names ("int").
#include <cstring>

#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"

namespace {
// Reflection reports primitive classes as public, final and abstract.
const uint16_t kPrimitiveModifiers = 0x411;
const uint16_t kPrimitiveFlags = ooPUBLIC | ooABSTRACT | ooFINAL | ooPRIMITIVE;
const uint16_t kValueTypeFlag = 0x2000;  // every primitive class but void

struct PrimitiveType {
    ooClass* ooNameSpace::*fSlot;
    const char* fJavaName;
    const char* fLetter;
    uint8_t fSlotSize;
    uint8_t fElementSize;
};
// In the order GetPrimitiveClass compares them.
const PrimitiveType kPrimitiveTypes[] = {
    {&ooNameSpace::fClass_void, "void", "V", 0, 0},
    {&ooNameSpace::fClass_boolean, "boolean", "Z", 4, 1},
    {&ooNameSpace::fClass_byte, "byte", "B", 4, 1},
    {&ooNameSpace::fClass_char, "char", "C", 4, 2},
    {&ooNameSpace::fClass_short, "short", "S", 4, 2},
    {&ooNameSpace::fClass_int, "int", "I", 4, 4},
    {&ooNameSpace::fClass_long, "long", "J", 8, 8},
    {&ooNameSpace::fClass_float, "float", "F", 4, 4},
    {&ooNameSpace::fClass_double, "double", "D", 8, 8},
};
}  // namespace

ooClass* ooNameSpace::NewPrimitiveClass(const char* javaName, const char* letter,
                                        uint8_t slotSize, uint8_t elementSize, bool link) {
    ooGCFrame frame;
    ooObject* slot[1];
    ooGCFrame_PushAndClear(&frame, slot, sizeof slot);
    slot[0] = static_cast<ooObject*>(gObjectHeap->AllocClass(sizeof(ooPrimitiveClass), 0));
    // Interning allocates: the record is read back from its slot afterwards.
    ooString* name = Intern(javaName, -1);
    ooString* super = Intern("java/lang/Object", -1);
    ooPrimitiveClass* cls = reinterpret_cast<ooPrimitiveClass*>(slot[0]);
    InstallClassWord(cls, this);
    cls->fName = name;
    cls->fSuperName = super;
    cls->fFlags = static_cast<uint16_t>(kPrimitiveFlags | (letter[0] == 'V' ? 0 : kValueTypeFlag));
    cls->fModifiers = kPrimitiveModifiers;
    cls->fInternal = 0;
    cls->fNameSpace = this;
    cls->fRecordSize = sizeof(ooPrimitiveClass);
    ooCriticalSection_Init(&cls->fClassLock, "Class::Lock");
    cls->fSignature[0] = letter[0];
    cls->fSignature[1] = 0;
    cls->fSlotSize = slotSize;
    cls->fElementSize = elementSize;
    if (link) ooObjectModel_Services().fLinkClass(cls, true, true);
    return reinterpret_cast<ooClass*>(ooGCFrame_Pop(&frame, slot[0]));
}

void ooNameSpace::MakePrimitiveClasses(bool link) {
    // Made in the order of the record's slots: void, boolean, byte, char, short, int,
    // float, long, double.
    static const int kOrder[] = {0, 1, 2, 3, 4, 5, 7, 6, 8};
    for (int i : kOrder) {
        const PrimitiveType& type = kPrimitiveTypes[i];
        ooClass* cls = NewPrimitiveClass(type.fJavaName, type.fLetter, type.fSlotSize,
                                         type.fElementSize, link);
        this->*type.fSlot = cls;
        AddClass(cls);
    }
}

ooClass* ooNameSpace::GetPrimitiveClass(const char* javaName) {
    for (const PrimitiveType& type : kPrimitiveTypes) {
        ooClass* cls = this->*type.fSlot;
        if (cls != nullptr && std::strcmp(reinterpret_cast<const char*>(cls->fName->fUTFText), javaName) == 0)
            return cls;
    }
    ThrowVMException(NewNoClassDefFoundError(javaName), "java/lang/NoClassDefFoundError");
}
