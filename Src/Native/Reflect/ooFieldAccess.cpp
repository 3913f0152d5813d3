// Reading and writing fields by value: ooField::Get and ooField::Set with their checks,
// and the exported calls that take a java.lang.reflect.Field.
#include "Native/Reflect/ooFieldAccess.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/StackWalk/ooCallerFrame.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooReflectSupport.h"

using namespace ooReflectSupport;
using ooClassNativeSupport::TextOf;
using ooClassNativeSupport::ThrowNullPointer;

namespace {

const uint16_t kFinalModifier = 0x10;

bool IsPublic(uint16_t flags) { return (flags & ooACCESS_MASK) == ooPUBLIC; }
bool IsStatic(ooField* field) { return (field->fFlags & ooSTATIC) != 0; }
char LetterOf(ooField* field) { return TextOf(field->fSignature)[0]; }

[[noreturn]] void ThrowIllegalAccess() {
    ThrowVMException(NewIllegalAccessException("field"), "java/lang/IllegalAccessException");
}

// The checks both directions make before anything is read or converted: a field and its
// class, an object of that class for an instance field, and the caller's access.
void CheckUse(ooField* field, ooObject* object, ooClass* declaring, bool check) {
    if (field == nullptr || declaring == nullptr) ThrowNullPointer();
    ooClass* target = declaring;
    if (!IsStatic(field)) {
        if (object == nullptr) ThrowNullPointer();
        target = object->Class();
        if (target != declaring && !ooObject_instanceof(object, declaring)) ThrowIllegalArgument();
    }
    // A public field of a public class is open to everyone: no need to find the caller.
    if (check && !(IsPublic(declaring->fFlags) && IsPublic(field->fFlags)) &&
        !ooClass::CanAccessField(target, field, VarneGetCallingClass(nullptr, 1)))
        ThrowIllegalAccess();
    // A static field's class is initialised before its value is used.
    if (IsStatic(field)) ooClass::Link(declaring, true, true);
}

// Where the value lives. Nothing may be allocated between this and the access of the slot.
void* SlotOf(ooField* field, ooObject* object) {
    return IsStatic(field) ? field->fAddress : reinterpret_cast<char*>(object) + field->fOffset;
}

bool KnownLetter(char letter) { return TagOfLetter(letter) != kValueNone; }

}  // namespace

ooValue ooField::Get(ooField* field, ooObject* object, ooClass* declaring, bool check) {
    CheckUse(field, object, declaring, check);
    char letter = LetterOf(field);
    if (!KnownLetter(letter)) ThrowIllegalArgument();
    return ReadSlot(SlotOf(field, object), letter);
}

void ooField::Set(ooField* field, ooObject* object, ooClass* declaring, ooValue value, bool check) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = object;
    slots[1] = value.fTag == kValueObject ? value.fValue.fObject : nullptr;
    CheckUse(field, object, declaring, check);
    if (check && (field->fModifiers & kFinalModifier) != 0) ThrowIllegalAccess();
    char letter = LetterOf(field);
    uint8_t tag = TagOfLetter(letter);
    if (tag == kValueNone || value.fTag == kValueNone || value.fTag > kValueObject || value.fTag == 3)
        ThrowIllegalArgument();
    ooValue stored;
    if (tag == kValueObject) {
        // Initialising the class, boxing and loading the field's type may collect: the
        // object and the value are held by the frame until the slot is written.
        if (value.fTag != kValueObject) slots[1] = ooValue_Wrap(value);
        if (slots[1] != nullptr) {
            const char* descriptor = TextOf(field->fSignature);
            ooClass* type = ClassOfDescriptor(field->fClass, field->fClass->fClassLoader, descriptor,
                                              DescriptorLength(descriptor));
            if (!ooObject_instanceof(slots[1], type)) ThrowIllegalArgument();
        }
        stored = ooValue_OfLong(kValueObject, 0);
        stored.fValue.fObject = slots[1];
    } else {
        if (value.fTag == kValueObject) value.fValue.fObject = slots[1];
        if (!Widen(ooValue_Unwrap(value, 1), tag, &stored)) ThrowIllegalArgument();
    }
    object = slots[0];
    WriteSlot(IsStatic(field) ? nullptr : object, SlotOf(field, object), letter, stored);
    UnlinkGCFrame(&frame);
}

namespace {
ooClass* DeclaringClassOf(ooObject* fieldObject) {
    return *static_cast<ooClass**>(WellKnownField(ooWK_java_lang_reflect_Field_declaringClass, fieldObject));
}
}  // namespace

extern "C" ooValue ooObject_Get(ooObject* object, ooObject* fieldObject) {
    if (fieldObject == nullptr) ThrowNullPointer();
    return ooField::Get(FieldOf(fieldObject), object, DeclaringClassOf(fieldObject), !FieldAccessible(fieldObject));
}

extern "C" void ooObject_Set(ooObject* object, ooObject* fieldObject, ooValue value) {
    if (fieldObject == nullptr) ThrowNullPointer();
    ooField::Set(FieldOf(fieldObject), object, DeclaringClassOf(fieldObject), value, !FieldAccessible(fieldObject));
}
