// The annotation builders: element values, annotations, annotation lists and parameter
// annotations made into Java objects.
#include "Native/Reflect/ooAnnotationObjects.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooReflectSupport.h"

using ooClassNativeSupport::ClassNameString;
using ooClassNativeSupport::ForJava;
using ooClassNativeSupport::TextOf;

namespace {

// The class-file bits ACC_ENUM and ACC_ANNOTATION, tested against fModifiers; whether a member is
// static is read from fFlags instead.
const uint16_t kEnumModifier = 0x4000;
const uint16_t kAnnotationModifier = 0x2000;

// The text is compared as well as the pointer, so an equal tag at another address still counts.
// The tag must not be null: callers first test fType, which stays null when nothing was thrown.
bool IsObjectThrow(const char* tag) { return tag == kThrowTagObject || std::strcmp(tag, kThrowTagObject) == 0; }

[[noreturn]] void ThrowTypeNotFound(ooString* descriptor) {
    ThrowVMException(NewTypeNotFoundException(ForJava(descriptor)), "java/lang/TypeNotFoundException");
}

[[noreturn]] void ThrowFormatError(ooString* text) {
    ThrowVMException(NewAnnotationFormatError(ForJava(text)), "java/lang/annotation/AnnotationFormatError");
}

[[noreturn]] void ThrowArrayStore() {
    ThrowVMException(NewArrayStoreException(), "java/lang/ArrayStoreException");
}

// The class a descriptor names, linked (and initialised when asked), loaded through the
// declaring class; TypeNotFoundException with the descriptor when it cannot be. A throw
// that is no Java exception goes on unchanged.
ooClass* TypeOf(ooClass* declaring, ooString* descriptor, bool initialize) {
    ooCatchHandler record;
    // The pointer itself is volatile, so the value assigned inside the OO_TRY block is read back
    // from memory after a throw has left the block early.
    ooClass* volatile type = nullptr;
    if (OO_TRY(record)) {
        type = declaring->fNameSpace->ClassForSignature(TextOf(descriptor), declaring->fClassLoader, false);
        // A Java exception from linking or initialising is caught just like one from loading, so
        // it too ends as TypeNotFoundException. Primitive classes skip this step.
        if (type != nullptr && !type->IsPrimitive()) ooClass::Link(type, true, initialize);
    }
    // The frame comes off on both paths and before anything below throws, so those throws go to an
    // outer handler and not back to this record.
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr && !IsObjectThrow(record.fType)) ooThrowException(record.fType, record.fValue);
    // Both tests are needed: a failed link leaves type set but fType filled, while a lookup that
    // finds nothing may answer null without throwing.
    if (record.fType != nullptr || type == nullptr) ThrowTypeNotFound(descriptor);
    return type;
}

// A primitive constant boxed: the parser keeps integers sign-extended to 64 bits and
// floats widened to double.
ooObject* Boxed(const ooElementValue* value) {
    int64_t integer;
    double real;
    // The payload is read both as an integer and as a double up front, and the tag decides which
    // reading counts. Copying the bytes avoids reading the payload through a pointer of another
    // type.
    std::memcpy(&integer, value->fPayload, sizeof integer);
    std::memcpy(&real, value->fPayload, sizeof real);
    uint32_t low = value->fPayload[0];
    switch (value->fTag) {
        // The casts cut the sign-extended constant back to its Java type: for a byte of -1 the low
        // word is 0xFFFFFFFF and the cast gives -1, while a char of 0xFFFF stays 65535.
        case 'B': return ooValue_Wrap(ooValue_OfLong(kValueByte, static_cast<int8_t>(low)));
        case 'C': return ooValue_Wrap(ooValue_OfLong(kValueChar, static_cast<uint16_t>(low)));
        case 'S': return ooValue_Wrap(ooValue_OfLong(kValueShort, static_cast<int16_t>(low)));
        case 'I': return ooValue_Wrap(ooValue_OfLong(kValueInt, static_cast<int32_t>(low)));
        // A set bit in either payload word counts as true, and the result is normalised to exactly
        // 0 or 1.
        case 'Z': return ooValue_Wrap(ooValue_OfLong(kValueBoolean, (low | value->fPayload[1]) != 0 ? 1 : 0));
        case 'J': return ooValue_Wrap(ooValue_OfLong(kValueLong, integer));
        case 'D': return ooValue_Wrap(ooValue_OfDouble(kValueDouble, real));
        // Narrowing undoes the parser's widening without loss, since every float value is exactly
        // representable as a double.
        case 'F': return ooValue_Wrap(ooValue_OfDouble(kValueFloat, static_cast<float>(real)));
    }
    // MakeAnnotationValue calls this only for the eight tags above, so it does not get here from
    // there.
    return nullptr;
}

// The constant of an enum value: the enum type is initialised so its constants exist.
ooObject* EnumConstant(ooClass* declaring, const ooElementValue* value) {
    ooClass* type = TypeOf(declaring, value->String(), true);
    // The check follows TypeOf, so a class that turns out to be no enum has been initialised by
    // then as well.
    if ((type->fMoreFlags & ooENUMCLASS) == 0) ThrowFormatError(value->String());
    ooString* name = value->SecondString();
    const char* text = TextOf(name);
    // Field names are compared by pointer, so the text is first looked up among the interned
    // strings of the enum's own name space. If it is not there, no field can bear the name and the
    // search is skipped.
    ooString* interned = type->fNameSpace->FindInterned(text, static_cast<int32_t>(std::strlen(text)));
    ooField* field = nullptr;
    if (interned != nullptr) {
        for (uint16_t i = 0; i < type->fFieldCount && field == nullptr; ++i) {
            ooField* f = &type->fFields[i];
            // The enum bit keeps out other static fields of the enum class, such as its array of
            // values. The static and reference tests also make the read through fAddress at the
            // end valid.
            if (f->fName == interned && (f->fFlags & ooSTATIC) != 0 && (f->fModifiers & kEnumModifier) != 0 &&
                f->IsReference())
                field = f;
        }
    }
    if (field == nullptr)
        ThrowVMException(NewEnumConstantNotPresentException(type, ForJava(name)),
                         "java/lang/EnumConstantNotPresentException");
    return *static_cast<ooObject**>(field->fAddress);
}

// Stores a primitive element value into element i of the primitive array.
void StorePrimitive(ooArray* array, int32_t i, char letter, const ooElementValue* value) {
    uint32_t low = value->fPayload[0];
    double real;
    std::memcpy(&real, value->fPayload, sizeof real);
    switch (letter) {
        case 'B': array->fByte[i] = static_cast<int8_t>(low); break;
        case 'C': array->fChar[i] = static_cast<uint16_t>(low); break;
        case 'S': array->fShort[i] = static_cast<int16_t>(low); break;
        case 'I': array->fInt[i] = static_cast<int32_t>(low); break;
        case 'Z': array->fBoolean[i] = (low | value->fPayload[1]) != 0 ? 1 : 0; break;
        // The parser already keeps a long as its full 64 bits, so the eight bytes go over
        // unchanged.
        case 'J': std::memcpy(&array->fLong[i], value->fPayload, 8); break;
        case 'D': array->fDouble[i] = real; break;
        case 'F': array->fFloat[i] = static_cast<float>(real); break;
        // ArrayValue has matched the tag to this letter beforehand, so only a component letter
        // outside the eight cases ends here.
        default: ThrowArrayStore();
    }
}

ooObject* ArrayValue(ooClass* declaring, ooClass* expected, const ooElementValue* value) {
    // Only one-dimensional arrays pass: a String class, int[][] (depth 2) and null are all
    // refused. An array value nested in another fails here on the recursive call, because the
    // component of a depth 1 array is no array.
    if (expected == nullptr || !expected->IsArrayClass() || static_cast<ooArrayClass*>(expected)->fDepth != 1)
        ThrowFormatError(expected != nullptr ? ClassNameString(expected) : nullptr);
    ooClass* element = static_cast<ooArrayClass*>(expected)->fComponentClass;
    int32_t count = value->ElementCount();
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The array takes its class from the element method's return type and not from the items, so
    // an empty value still gives a zero-length array of the right class. It stays in the frame's
    // slot because making the items allocates, and each use reads it from there.
    slots[0] = ooArray_New(expected, count);
    for (int32_t i = 0; i < count; ++i) {
        const ooElementValue* item = &value->Elements()[i];
        if (element->IsPrimitive()) {
            char letter = static_cast<ooPrimitiveClass*>(element)->Letter();
            // The match is exact and nothing is widened: an 'I' constant in a long[] value gives
            // ArrayStoreException.
            if (item->fTag != static_cast<uint32_t>(letter)) ThrowArrayStore();
            StorePrimitive(reinterpret_cast<ooArray*>(slots[0]), i, letter, item);
            continue;
        }
        ooObject* made = MakeAnnotationValue(declaring, element, item);
        // The class is checked by hand before the store: a string item for a Class[] element is
        // refused. A null, which an unknown tag gives, skips the check and is stored as null.
        if (made != nullptr && !ooClass::IsAssignableFrom(element, made->Class())) ThrowArrayStore();
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), i, made);
    }
    return ooGCFrame_Pop(&frame, slots[0]);
}

// The element methods an annotation type declares: instance methods without parameters.
ooMethod* ElementMethod(ooClass* type, ooString* name) {
    const char* text = TextOf(name);
    ooString* interned = type->fNameSpace->FindInterned(text, static_cast<int32_t>(std::strlen(text)));
    // A name that was never interned cannot be a method's name, so the element counts as
    // undeclared.
    if (interned == nullptr) return nullptr;
    for (uint16_t i = 0; i < type->fMethodCount; ++i) {
        ooMethod* m = &type->fMethods[i];
        // A signature starts with '(', so ')' at index 1 means an empty parameter list: "()I"
        // matches and "(I)V" does not. Only the type's own methods are searched.
        if (m->fName == interned && (m->fFlags & ooSTATIC) == 0 && TextOf(m->fSignature)[1] == ')') return m;
    }
    return nullptr;
}

// The value of one element, or the exception that making it threw, which the annotation
// keeps and throws when the element is read. Errors of the VM itself (out of memory, a
// stack overflow) go on at once.
ooObject* ElementValueOrFailure(ooClass* declaring, ooMethod* method, const ooElementValue* value) {
    ooCatchHandler record;
    ooObject* volatile made = nullptr;
    // Finding the return class is inside the block too, so a return type that cannot be loaded
    // becomes this element's failure and does not stop the whole annotation.
    if (OO_TRY(record)) made = MakeAnnotationValue(declaring, ooMethod::ReturnWrapperClass(method), value);
    PopInterpreterTryFrame(&record);
    if (record.fType == nullptr) return made;
    if (!IsObjectThrow(record.fType)) ooThrowException(record.fType, record.fValue);
    ooObject* failure = TakeCaughtException(&record);
    // A VirtualMachineError is thrown again and ends the making of the annotation. Any other
    // exception is returned like an ordinary value, and MakeAnnotation puts it in the member's
    // value position.
    if (ooObject_instanceof(failure, WellKnownClass(ooWK_java_lang_VirtualMachineError)))
        ooThrowException(kThrowTagObject, failure);
    return failure;
}

// The annotation type, or null when it cannot be loaded or is no annotation type.
ooClass* AnnotationType(ooClass* declaring, ooString* descriptor) {
    // Only a descriptor such as "Lpkg/Name;" can name an annotation type; "I" or "[Lpkg/Name;" is
    // turned away without a load.
    if (TextOf(descriptor)[0] != 'L') return nullptr;
    ooCatchHandler record;
    ooClass* volatile type = nullptr;
    if (OO_TRY(record)) type = TypeOf(declaring, descriptor, false);
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr) {
        if (!IsObjectThrow(record.fType)) ooThrowException(record.fType, record.fValue);
        // The exception is dropped here and null stands for it. MakeAnnotationArray then skips the
        // annotation, while MakeAnnotationValue raises a new TypeNotFoundException for a nested
        // one.
        return nullptr;
    }
    // No null test is needed, because TypeOf throws when it has no class to return.
    if (!type->IsInterface() || (type->fModifiers & kAnnotationModifier) == 0) return nullptr;
    return type;
}

}  // namespace

ooClass* ooMethod::ReturnWrapperClass(ooMethod* method) {
    // The text after ')' is the return descriptor: "()I" leads to Integer, while "()[I" matches no
    // case and is resolved as the array class itself. The signature must contain a ')'.
    const char* result = std::strchr(TextOf(method->fSignature), ')') + 1;
    switch (*result) {
        case 'B': return WellKnownClass(ooWK_java_lang_Byte);
        case 'C': return WellKnownClass(ooWK_java_lang_Character);
        case 'D': return WellKnownClass(ooWK_java_lang_Double);
        case 'F': return WellKnownClass(ooWK_java_lang_Float);
        case 'I': return WellKnownClass(ooWK_java_lang_Integer);
        case 'J': return WellKnownClass(ooWK_java_lang_Long);
        case 'S': return WellKnownClass(ooWK_java_lang_Short);
        case 'Z': return WellKnownClass(ooWK_java_lang_Boolean);
    }
    // The return type is resolved through the class that declares the method, here the annotation
    // type, and not through the annotated class that the values use.
    ooClass* cls = method->fClass;
    return ooReflectSupport::ClassOfDescriptor(cls, cls->fClassLoader, result,
                                               ooReflectSupport::DescriptorLength(result));
}

ooObject* MakeAnnotationValue(ooClass* declaring, ooClass* expected, const ooElementValue* value) {
    // The tag alone picks the kind of object made; expected is used only for '[', where it sets
    // the array's class.
    switch (value->fTag) {
        case 'B': case 'C': case 'I': case 'S': case 'Z': case 'J': case 'D': case 'F':
            return Boxed(value);
        case 's':
            return ForJava(value->String());
        case '@': {
            ooObject* nested = MakeAnnotation(declaring, value->Nested());
            if (nested == nullptr) ThrowTypeNotFound(value->Nested()->fTypeName);
            return nested;
        }
        case 'c':
            // The class record is itself the Java Class object, so a cast is enough. The class is
            // linked but not initialised.
            return reinterpret_cast<ooObject*>(TypeOf(declaring, value->String(), false));
        case 'e':
            return EnumConstant(declaring, value);
        case '[':
            return ArrayValue(declaring, expected, value);
    }
    return nullptr;
}

ooObject* MakeAnnotation(ooClass* declaring, const ooAnnotation* annotation) {
    ooClass* type = AnnotationType(declaring, annotation->fTypeName);
    if (type == nullptr) return nullptr;
    ooGCFrame frame;
    ooObject* slots[5];  // the type, the member array, the element's Method, its value, the member
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(type);
    // Only the elements the type declares count; the others are left out.
    int32_t known = 0;
    // This pass only counts, so that the member array gets its exact length. The second pass must
    // apply the same ElementMethod test: of three pairs with one undeclared, known is 2 and the
    // members go to indexes 0 and 1.
    for (uint16_t i = 0; i < annotation->fPairCount; ++i)
        if (ElementMethod(type, annotation->fPairs[i].fName) != nullptr) ++known;
    // With no known element slots[1] stays null, and createAnnotation receives null in place of an
    // empty array.
    if (known > 0) {
        slots[1] = ooArrayOf_New(WellKnownClass(ooWK_orvo_lang_annotation_AnnotationMember), known);
        int32_t next = 0;
        for (uint16_t i = 0; i < annotation->fPairCount; ++i) {
            const ooAnnotationPair& pair = annotation->fPairs[i];
            ooMethod* method = ElementMethod(type, pair.fName);
            if (method == nullptr) continue;
            // Value, Method and member each get a slot of their own as soon as they are made,
            // because the steps that follow allocate. The slots are reused for the next pair.
            slots[3] = ElementValueOrFailure(declaring, method, &pair.fValue);
            slots[2] = ooMethod::NewReflectObject(method);
            slots[4] = ooObject_New(WellKnownClass(ooWK_orvo_lang_annotation_AnnotationMember), 0);
            // ooObject_New is followed by a direct call of the constructor. The cast spells out
            // its parameters (new object, name, value, annotation type, Method), and the compiler
            // cannot check them against the Java side.
            reinterpret_cast<void (*)(ooObject*, ooString*, ooObject*, ooClass*, ooObject*)>(
                ooWK_orvo_lang_annotation_AnnotationMember_ctor)(slots[4], ForJava(pair.fName), slots[3], type,
                                                                 slots[2]);
            ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[1]), next++, slots[4]);
        }
    }
    ooObject* made = reinterpret_cast<ooObject* (*)(ooClass*, ooArray*)>(
        ooWK_orvo_lang_annotation_AnnotationFactory_createAnnotation)(type, reinterpret_cast<ooArray*>(slots[1]));
    // The result sits in a local and not in a slot, so the frame is just unlinked; nothing
    // allocates between here and the return.
    UnlinkGCFrame(&frame);
    return made;
}

ooArray* MakeAnnotationArray(ooClass* declaring, const ooAnnotationList* list) {
    // A null list counts as an empty one and gives a zero-length array.
    int32_t count = list != nullptr ? list->fCount : 0;
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooClass* annotationClass = WellKnownClass(ooWK_java_lang_annotation_Annotation);
    slots[0] = ooArrayOf_New(annotationClass, count);
    int32_t made = 0;
    for (int32_t i = 0; i < count; ++i) {
        ooObject* annotation = MakeAnnotation(declaring, list->fItems[i]);
        // The index moves on only after a store, so the results stay packed at the front: if the
        // second of three fails, the array holds the first, the third and null, and made is 2. The
        // block below then copies those two into an array of length 2.
        if (annotation != nullptr) ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), made++, annotation);
    }
    if (made < count) {
        // Annotations that could not be made are left out.
        slots[1] = ooArrayOf_New(annotationClass, made);
        for (int32_t i = 0; i < made; ++i)
            ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[1]), i,
                                reinterpret_cast<ooArray*>(slots[0])->fObject[i]);
        slots[0] = slots[1];
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

ooArray* MakeParameterAnnotationArrays(ooClass* declaring, ooAnnotationList* const* lists, uint8_t count) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooArrayOf_New(WellKnownClass(ooWK_java_lang_annotation_Annotation_Array), count);
    for (uint8_t i = 0; i < count; ++i) {
        // A null list leaves null at the parameter's index, while an empty list gives a
        // zero-length array. The index is the parameter's position, so nothing is packed here.
        if (lists[i] == nullptr) continue;
        ooArray* annotations = MakeAnnotationArray(declaring, lists[i]);
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), i, reinterpret_cast<ooObject*>(annotations));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}
