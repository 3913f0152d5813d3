// The natives of java.lang.reflect.Field, Method and Constructor: field access by value
// with Java's widening, and calls of methods and constructors with arguments unboxed from
// an Object array and the result boxed.
#include <cstdarg>
#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/ooCallGlue.h"
#include "Execution/ooCatchHandler.h"
#include "Execution/ooVMExceptions.h"
#include "Execution/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooReflectNatives.h"
#include "Native/Reflect/ooReflectSupport.h"

using namespace ooReflectSupport;
using ooClassNativeSupport::ThrowNullPointer;

namespace {

const uint16_t kFinalModifier = 0x10;

// ---- Fields.

char LetterOf(ooField* field) { return ooClassNativeSupport::TextOf(field->fSignature)[0]; }

struct FieldSlot {
    ooObject* fHolder;  // the object holding an instance field, null for a static one
    void* fAddress;
};

// Where the field's value lives for the target: a static field's class is initialised
// first and the target ignored; an instance field needs a target of its class.
FieldSlot Locate(ooField* field, ooObject* target) {
    FieldSlot slot;
    if ((field->fFlags & ooSTATIC) != 0) {
        ooClass::Link(field->fClass, true, true);
        slot.fHolder = nullptr;
        slot.fAddress = field->fAddress;
        return slot;
    }
    if (target == nullptr) ThrowNullPointer();
    if (!ooObject_instanceof(target, field->fClass)) ThrowIllegalArgument();
    slot.fHolder = target;
    slot.fAddress = reinterpret_cast<char*>(target) + field->fOffset;
    return slot;
}

// A final field is written only through an accessible Field, and a static final never.
void CheckWritable(ooObject* fieldObject, ooField* field) {
    if ((field->fModifiers & kFinalModifier) == 0) return;
    if ((field->fFlags & ooSTATIC) == 0 && FieldAccessible(fieldObject)) return;
    ThrowVMException(NewIllegalAccessException("final field"), "java/lang/IllegalAccessException");
}

ooValue TypedFieldValue(ooObject* fieldObject, ooObject* target, uint8_t result) {
    ooField* field = FieldOf(fieldObject);
    FieldSlot slot = Locate(field, target);
    ooValue converted;
    if (!Widen(ReadSlot(slot.fAddress, LetterOf(field)), result, &converted)) ThrowIllegalArgument();
    return converted;
}

int32_t IntFieldValue(ooObject* fieldObject, ooObject* target, uint8_t result) {
    return static_cast<int32_t>(TypedFieldValue(fieldObject, target, result).fValue.fLong);
}

void SetTypedField(ooObject* fieldObject, ooObject* target, ooValue value) {
    ooField* field = FieldOf(fieldObject);
    FieldSlot slot = Locate(field, target);
    char letter = LetterOf(field);
    ooValue converted;
    if (!Widen(value, TagOfLetter(letter), &converted)) ThrowIllegalArgument();
    CheckWritable(fieldObject, field);
    WriteSlot(slot.fHolder, slot.fAddress, letter, converted);
}

// ---- Calls.

const uint32_t kMaxArgumentWords = 256;

// The arguments of a call in the C types the call glue reads from a va_list: int-like
// values as int, long as int64_t, float and double as double, references as pointers.
struct CallArguments {
    uint32_t fWords[kMaxArgumentWords] __attribute__((aligned(8)));
    uint32_t fCount = 0;

    void Push(ooValue value) {
        switch (value.fTag) {
            case kValueLong:
                std::memcpy(&fWords[fCount], &value.fValue.fLong, 8);
                fCount += 2;
                break;
            case kValueFloat:
            case kValueDouble:
                std::memcpy(&fWords[fCount], &value.fValue.fDouble, 8);
                fCount += 2;
                break;
            case kValueObject: fWords[fCount++] = reinterpret_cast<uint32_t>(value.fValue.fObject); break;
            default: fWords[fCount++] = static_cast<uint32_t>(value.fValue.fLong); break;
        }
    }
};

// The argument array unboxed and widened to the parameter types of the descriptor; a
// wrong count or a value a parameter cannot take throws IllegalArgumentException.
void Marshal(ooMethod* method, ooArray* arguments, CallArguments* out) {
    const char* p = ooClassNativeSupport::TextOf(method->fSignature) + 1;
    int32_t given = arguments != nullptr ? arguments->fLength : 0;
    int32_t i = 0;
    for (; *p != ')' && *p != 0; p += DescriptorLength(p), ++i) {
        if (i >= given || out->fCount + 2 > kMaxArgumentWords) ThrowIllegalArgument();
        uint32_t length = DescriptorLength(p);
        ooClass* referenceClass = nullptr;
        if (*p == 'L' || *p == '[') {
            ooObject* argument = arguments->fObject[i];
            if (argument != nullptr) referenceClass = ClassOfDescriptor(method->fClass, method->fClass->fClassLoader, p, length);
        }
        out->Push(Convert(arguments->fObject[i], *p, referenceClass));
    }
    if (i != given) ThrowIllegalArgument();
}

// Calls the method with the marshalled arguments. What the method throws comes back
// wrapped in InvocationTargetException; the result is boxed (null for void).
ooObject* CallWrapped(ooMethod* method, ooObject* receiver, CallArguments* arguments) {
    static_assert(sizeof(va_list) == sizeof(char*), "a va_list is a pointer into the argument words");
    ooCatchHandler record;
    // Read only on the path that returned normally, so it needs no volatile.
    ooValue result = ooValue_OfLong(kValueNone, 0);
    if (OO_TRY(record)) {
        va_list list;
        char* base = reinterpret_cast<char*>(arguments->fWords);
        std::memcpy(&list, &base, sizeof list);
        result = InvokeMethodVA(method, receiver, list);
    }
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr) {
        if (record.fType != kThrowTagObject && std::strcmp(record.fType, kThrowTagObject) != 0)
            ooThrowException(record.fType, record.fValue);
        ooObject* thrown = TakeCaughtException(&record);
        ThrowVMException(NewInvocationTargetException(thrown, nullptr),
                         "java/lang/reflect/InvocationTargetException");
    }
    return ooValue_Wrap(result);
}

// The method an instance call runs for the receiver: the receiver class's override of a
// method with a table slot, its implementation of an interface method.
ooMethod* Dispatch(ooMethod* method, ooObject* receiver) {
    if ((method->fFlags & (ooSTATIC | ooCONSTRUCTOR)) != 0 || (method->fFlags & ooACCESS_MASK) == ooPRIVATE)
        return method;
    ooClass* actual = receiver->Class();
    if (method->fClass->IsInterface()) {
        ooMethod* found = ooClass::FindMethod(actual, method->fName, method->fSignature, false, false);
        return found != nullptr ? found : method;
    }
    if (method->fOffset != 0 && method->fOffset < actual->fVTableSize)
        return static_cast<ooMethod*>(actual->fMVTable[method->fOffset]);
    return method;
}

ooString* SignatureOf(MethodAnnotationInfo* info) {
    return info != nullptr ? ooClassNativeSupport::ForJava(info->fSignature) : nullptr;
}

}  // namespace

// ---- java.lang.reflect.Field.

ooObject* java_lang_reflect_Field::get(ooObject* fieldObject, ooObject* target) {
    ooField* field = FieldOf(fieldObject);
    FieldSlot slot = Locate(field, target);
    return ooValue_Wrap(ReadSlot(slot.fAddress, LetterOf(field)));
}

int32_t java_lang_reflect_Field::getBoolean(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueBoolean); }
int32_t java_lang_reflect_Field::getByte(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueByte); }
int32_t java_lang_reflect_Field::getChar(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueChar); }
int32_t java_lang_reflect_Field::getShort(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueShort); }
int32_t java_lang_reflect_Field::getInt(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueInt); }
int64_t java_lang_reflect_Field::getLong(ooObject* f, ooObject* t) {
    return TypedFieldValue(f, t, kValueLong).fValue.fLong;
}
float java_lang_reflect_Field::getFloat(ooObject* f, ooObject* t) {
    return static_cast<float>(TypedFieldValue(f, t, kValueFloat).fValue.fDouble);
}
double java_lang_reflect_Field::getDouble(ooObject* f, ooObject* t) {
    return TypedFieldValue(f, t, kValueDouble).fValue.fDouble;
}

void java_lang_reflect_Field::set(ooObject* fieldObject, ooObject* target, ooObject* value) {
    ooField* field = FieldOf(fieldObject);
    FieldSlot slot = Locate(field, target);
    char letter = LetterOf(field);
    ooClass* type = nullptr;
    if (field->IsReference() && value != nullptr) {
        const char* descriptor = ooClassNativeSupport::TextOf(field->fSignature);
        type = ClassOfDescriptor(field->fClass, field->fClass->fClassLoader, descriptor, DescriptorLength(descriptor));
    }
    ooValue converted = Convert(value, letter, type);
    CheckWritable(fieldObject, field);
    WriteSlot(slot.fHolder, slot.fAddress, letter, converted);
}

void java_lang_reflect_Field::setBoolean(ooObject* f, ooObject* t, int32_t v) {
    SetTypedField(f, t, ooValue_OfLong(kValueBoolean, v != 0 ? 1 : 0));
}
void java_lang_reflect_Field::setByte(ooObject* f, ooObject* t, int32_t v) {
    SetTypedField(f, t, ooValue_OfLong(kValueByte, static_cast<int8_t>(v)));
}
void java_lang_reflect_Field::setChar(ooObject* f, ooObject* t, int32_t v) {
    SetTypedField(f, t, ooValue_OfLong(kValueChar, static_cast<uint16_t>(v)));
}
void java_lang_reflect_Field::setShort(ooObject* f, ooObject* t, int32_t v) {
    SetTypedField(f, t, ooValue_OfLong(kValueShort, static_cast<int16_t>(v)));
}
void java_lang_reflect_Field::setInt(ooObject* f, ooObject* t, int32_t v) { SetTypedField(f, t, ooValue_OfLong(kValueInt, v)); }
void java_lang_reflect_Field::setLong(ooObject* f, ooObject* t, int64_t v) { SetTypedField(f, t, ooValue_OfLong(kValueLong, v)); }
void java_lang_reflect_Field::setFloat(ooObject* f, ooObject* t, float v) {
    SetTypedField(f, t, ooValue_OfDouble(kValueFloat, v));
}
void java_lang_reflect_Field::setDouble(ooObject* f, ooObject* t, double v) {
    SetTypedField(f, t, ooValue_OfDouble(kValueDouble, v));
}

ooString* java_lang_reflect_Field::getSignatureAttribute(ooObject* fieldObject) {
    FieldAnnotationInfo* info = GetFieldAnnotationInfo(FieldOf(fieldObject));
    return info != nullptr ? ooClassNativeSupport::ForJava(info->fSignature) : nullptr;
}

// ---- java.lang.reflect.Method and Constructor.

ooObject* java_lang_reflect_Method::invoke(ooObject* methodObject, ooObject* target, ooArray* arguments) {
    ooMethod* method = MethodOf(methodObject);
    ooObject* receiver = nullptr;
    if ((method->fFlags & ooSTATIC) != 0) {
        ooClass::Link(method->fClass, true, true);
    } else {
        if (target == nullptr) ThrowNullPointer();
        if (!ooObject_instanceof(target, method->fClass)) ThrowIllegalArgument();
        receiver = target;
    }
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = receiver;
    slots[1] = arguments;
    CallArguments words;
    Marshal(method, arguments, &words);
    if (receiver != nullptr) method = Dispatch(method, receiver);
    UnlinkGCFrame(&frame);
    return CallWrapped(method, receiver, &words);
}

ooString* java_lang_reflect_Method::getSignatureAttribute(ooObject* methodObject) {
    return SignatureOf(GetMethodAnnotationInfo(MethodOf(methodObject)));
}

ooObject* java_lang_reflect_Constructor::newInstance(ooObject* constructorObject, ooArray* arguments) {
    ooMethod* constructor = ConstructorOf(constructorObject);
    ooClass* cls = constructor->fClass;
    if ((cls->fFlags & (ooINTERFACE | ooABSTRACT)) != 0)
        ThrowVMException(NewInstantiationException(ooClassNativeSupport::ClassNameString(cls)),
                         "java/lang/InstantiationException");
    ooClass::Link(cls, true, true);
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[1] = arguments;
    CallArguments words;
    Marshal(constructor, arguments, &words);
    slots[0] = ooObject_New(cls, 0);
    CallWrapped(constructor, slots[0], &words);
    return ooGCFrame_Pop(&frame, slots[0]);
}

ooString* java_lang_reflect_Constructor::getSignatureAttribute(ooObject* constructorObject) {
    return SignatureOf(GetMethodAnnotationInfo(ConstructorOf(constructorObject)));
}

// Annotations of fields, methods and constructors are not in these tables yet: those
// natives fail at their first call with UnsatisfiedLinkError.
namespace {
#define ROW(cls, name, signature) {#name, signature, reinterpret_cast<void*>(&cls::name)}
#define FIELD_ROW(name, signature) ROW(java_lang_reflect_Field, name, signature)
const ooNativeMethodRow kFieldRows[] = {
    FIELD_ROW(get, "(Ljava/lang/Object;)Ljava/lang/Object;"),
    FIELD_ROW(getBoolean, "(Ljava/lang/Object;)Z"),
    FIELD_ROW(getByte, "(Ljava/lang/Object;)B"),
    FIELD_ROW(getChar, "(Ljava/lang/Object;)C"),
    FIELD_ROW(getShort, "(Ljava/lang/Object;)S"),
    FIELD_ROW(getInt, "(Ljava/lang/Object;)I"),
    FIELD_ROW(getLong, "(Ljava/lang/Object;)J"),
    FIELD_ROW(getFloat, "(Ljava/lang/Object;)F"),
    FIELD_ROW(getDouble, "(Ljava/lang/Object;)D"),
    FIELD_ROW(set, "(Ljava/lang/Object;Ljava/lang/Object;)V"),
    FIELD_ROW(setBoolean, "(Ljava/lang/Object;Z)V"),
    FIELD_ROW(setByte, "(Ljava/lang/Object;B)V"),
    FIELD_ROW(setChar, "(Ljava/lang/Object;C)V"),
    FIELD_ROW(setShort, "(Ljava/lang/Object;S)V"),
    FIELD_ROW(setInt, "(Ljava/lang/Object;I)V"),
    FIELD_ROW(setLong, "(Ljava/lang/Object;J)V"),
    FIELD_ROW(setFloat, "(Ljava/lang/Object;F)V"),
    FIELD_ROW(setDouble, "(Ljava/lang/Object;D)V"),
    FIELD_ROW(getSignatureAttribute, "()Ljava/lang/String;"),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kMethodRows[] = {
    ROW(java_lang_reflect_Method, invoke, "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;"),
    ROW(java_lang_reflect_Method, getSignatureAttribute, "()Ljava/lang/String;"),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kConstructorRows[] = {
    ROW(java_lang_reflect_Constructor, newInstance, "([Ljava/lang/Object;)Ljava/lang/Object;"),
    ROW(java_lang_reflect_Constructor, getSignatureAttribute, "()Ljava/lang/String;"),
    {nullptr, nullptr, nullptr},
};
#undef FIELD_ROW
#undef ROW
}  // namespace

ooNativeTable kNatives_java_lang_reflect_Field = {"java/lang/reflect/Field", kFieldRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_reflect_Method = {"java/lang/reflect/Method", kMethodRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_reflect_Constructor = {"java/lang/reflect/Constructor", kConstructorRows, nullptr,
                                                         nullptr};
