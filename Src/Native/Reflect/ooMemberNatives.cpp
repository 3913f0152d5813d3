// The natives of java.lang.reflect.Field, Method and Constructor: field access by value
// with Java's widening, and calls of methods and constructors with arguments unboxed from
// an Object array and the result boxed.
#include <cstdarg>
#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooAnnotationObjects.h"
#include "Native/Reflect/ooFieldAccess.h"
#include "Native/Reflect/ooReflectInvoke.h"
#include "Native/Reflect/ooReflectNatives.h"
#include "Native/Reflect/ooReflectSupport.h"

using namespace ooReflectSupport;
using ooClassNativeSupport::ThrowNullPointer;

namespace {

// This is the final bit as class files encode it. It is tested against fModifiers, while the
// static bit is tested in fFlags, so the two masks are not interchangeable.
const uint16_t kFinalModifier = 0x10;

// ---- Fields.

ooValue Tagged(uint8_t tag, int64_t integer) { return ooValue_OfLong(tag, integer); }

// The field's value widened to the getter's type; a field the type does not take is
// IllegalArgumentException.
ooValue TypedFieldValue(ooObject* fieldObject, ooObject* target, uint8_t result) {
    // Widen fills this in and returns false when the field's tag does not widen to the wanted one,
    // so the value is returned only after a successful conversion.
    ooValue converted;
    // The read comes first, so a null Field, a missing target or a refused access is reported
    // before a type mismatch. For example, getInt on a short field widens tag 5 to tag 6 and
    // succeeds, while getShort on an int field ends in IllegalArgumentException.
    if (!Widen(ooObject_Get(target, fieldObject), result, &converted)) ThrowIllegalArgument();
    return converted;
}

// Serves the getters whose result fits in 32 bits, boolean up to int, so cutting fLong down loses
// nothing. A long result must not come through here.
int32_t IntFieldValue(ooObject* fieldObject, ooObject* target, uint8_t result) {
    return static_cast<int32_t>(TypedFieldValue(fieldObject, target, result).fValue.fLong);
}

// A static final field is never written through reflection, accessible or not; other
// final fields follow the accessible flag (ooObject_Set).
void SetField(ooObject* fieldObject, ooObject* target, ooValue value) {
    // This test has to stay ahead of FieldOf, which needs a Field object to take the record from.
    if (fieldObject == nullptr) ThrowNullPointer();
    ooField* field = FieldOf(fieldObject);
    // With the accessible flag set, ooField::Set skips its own final test, so this is the one
    // place that stops a write to a static final field. It runs before the class is initialised or
    // the value is looked at. A null record passes through to ooObject_Set, which answers with
    // NullPointerException.
    if (field != nullptr && (field->fFlags & ooSTATIC) != 0 && (field->fModifiers & kFinalModifier) != 0)
        ThrowVMException(NewIllegalAccessException("field"), "java/lang/IllegalAccessException");
    // ooObject_Set takes the target first and the Field second, the reverse of the order used
    // here. Both have the same type, so the compiler would not notice a swap.
    ooObject_Set(target, fieldObject, value);
}

// A typed setter's value goes only to a primitive field its type widens to.
void SetTypedField(ooObject* fieldObject, ooObject* target, ooValue value) {
    // Without this test ooField::Set would box the primitive, and setInt on an Object field would
    // store an Integer. A null Field or record is let through so that SetField and the calls below
    // it raise NullPointerException instead.
    if (fieldObject != nullptr && FieldOf(fieldObject) != nullptr && FieldOf(fieldObject)->IsReference())
        ThrowIllegalArgument();
    SetField(fieldObject, target, value);
}

ooString* SignatureOf(MethodAnnotationInfo* info) {
    return info != nullptr ? ooClassNativeSupport::ForJava(info->fSignature) : nullptr;
}

// The member's own annotations, or null when it has none.
ooArray* AnnotationsOf(ooClass* declaring, void* visible) {
    // The list arrives as an untyped pointer, so the cast is right only for the fVisible of a
    // field's or method's annotation info.
    return visible != nullptr ? MakeAnnotationArray(declaring, static_cast<ooAnnotationList*>(visible)) : nullptr;
}

// Shared by Method and Constructor, since both resolve to an ooMethod record. A null record is an
// error, but a record without annotation info simply gives null.
ooArray* DeclaredAnnotationsOf(ooMethod* method) {
    if (method == nullptr) ThrowNullPointer();
    MethodAnnotationInfo* info = GetMethodAnnotationInfo(method);
    return info != nullptr ? AnnotationsOf(method->fClass, info->fVisible) : nullptr;
}

// The parameters' annotations, one array per parameter the attribute lists (null for a
// parameter without any), or null when the method has no such attribute.
ooArray* ParameterAnnotationsOf(ooMethod* method) {
    if (method == nullptr) ThrowNullPointer();
    MethodAnnotationInfo* info = GetMethodAnnotationInfo(method);
    // The attribute can be absent in two ways: no annotation info at all, or info that holds other
    // attributes but no parameter lists.
    if (info == nullptr || info->fVisibleParameters == nullptr) return nullptr;
    return MakeParameterAnnotationArrays(method->fClass, static_cast<ooAnnotationList**>(info->fVisibleParameters),
                                         info->fVisibleParameterCount);
}

}  // namespace

// ---- java.lang.reflect.Field.

ooObject* java_lang_reflect_Field::get(ooObject* fieldObject, ooObject* target) {
    // Nothing is widened here. The value keeps the field's own tag, so a short field comes back as
    // a boxed Short and not as an Integer.
    return ooValue_Wrap(ooObject_Get(target, fieldObject));
}

// In these getters the tag names the wanted result, not the field's type. A char field holding 'A'
// read through getInt gives 65, while getBoolean accepts a boolean field alone.
int32_t java_lang_reflect_Field::getBoolean(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueBoolean); }
int32_t java_lang_reflect_Field::getByte(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueByte); }
int32_t java_lang_reflect_Field::getChar(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueChar); }
int32_t java_lang_reflect_Field::getShort(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueShort); }
int32_t java_lang_reflect_Field::getInt(ooObject* f, ooObject* t) { return IntFieldValue(f, t, kValueInt); }
int64_t java_lang_reflect_Field::getLong(ooObject* f, ooObject* t) {
    // All 64 bits are taken directly; through IntFieldValue a value such as 4294967296 would come
    // back as 0.
    return TypedFieldValue(f, t, kValueLong).fValue.fLong;
}
float java_lang_reflect_Field::getFloat(ooObject* f, ooObject* t) {
    // A float result travels in fDouble, so it is narrowed here. A float that was widened to
    // double narrows back to the same number.
    return static_cast<float>(TypedFieldValue(f, t, kValueFloat).fValue.fDouble);
}
double java_lang_reflect_Field::getDouble(ooObject* f, ooObject* t) {
    return TypedFieldValue(f, t, kValueDouble).fValue.fDouble;
}

void java_lang_reflect_Field::set(ooObject* fieldObject, ooObject* target, ooObject* value) {
    // The tag is kValueObject even for a null value, because ooField::Set chooses its path by the
    // tag and skips the type test for a null reference. SetTypedField is bypassed, since reference
    // fields are legitimate here. An Integer 5 set on a long field is unboxed and then widened
    // from tag 6 to tag 7.
    ooValue boxed = Tagged(kValueObject, 0);
    boxed.fValue.fObject = value;
    SetField(fieldObject, target, boxed);
}

void java_lang_reflect_Field::setBoolean(ooObject* f, ooObject* t, int32_t v) {
    // Any non-zero int is stored as 1, so a boolean field never receives another bit pattern from
    // here.
    SetTypedField(f, t, ooValue_OfLong(kValueBoolean, v != 0 ? 1 : 0));
}
void java_lang_reflect_Field::setByte(ooObject* f, ooObject* t, int32_t v) {
    // Only the low 8 bits count, read as signed: 200 becomes -56.
    SetTypedField(f, t, ooValue_OfLong(kValueByte, static_cast<int8_t>(v)));
}
void java_lang_reflect_Field::setChar(ooObject* f, ooObject* t, int32_t v) {
    // Char is unsigned, so the low 16 bits are zero-extended: -1 becomes 65535.
    SetTypedField(f, t, ooValue_OfLong(kValueChar, static_cast<uint16_t>(v)));
}
void java_lang_reflect_Field::setShort(ooObject* f, ooObject* t, int32_t v) {
    // The low 16 bits are sign-extended: 40000 becomes -25536.
    SetTypedField(f, t, ooValue_OfLong(kValueShort, static_cast<int16_t>(v)));
}
// The tag decides, not the size of the number: setInt with 5 on a short field is still
// IllegalArgumentException.
void java_lang_reflect_Field::setInt(ooObject* f, ooObject* t, int32_t v) { SetTypedField(f, t, ooValue_OfLong(kValueInt, v)); }
void java_lang_reflect_Field::setLong(ooObject* f, ooObject* t, int64_t v) { SetTypedField(f, t, ooValue_OfLong(kValueLong, v)); }
void java_lang_reflect_Field::setFloat(ooObject* f, ooObject* t, float v) {
    // The value is held as a double but keeps the float tag, so float and double fields both
    // accept it. With the double tag, float fields would refuse it.
    SetTypedField(f, t, ooValue_OfDouble(kValueFloat, v));
}
void java_lang_reflect_Field::setDouble(ooObject* f, ooObject* t, double v) {
    SetTypedField(f, t, ooValue_OfDouble(kValueDouble, v));
}

ooString* java_lang_reflect_Field::getSignatureAttribute(ooObject* fieldObject) {
    FieldAnnotationInfo* info = GetFieldAnnotationInfo(FieldOf(fieldObject));
    return info != nullptr ? ooClassNativeSupport::ForJava(info->fSignature) : nullptr;
}

ooArray* java_lang_reflect_Field::getDeclaredAnnotationsImpl(ooObject* fieldObject) {
    ooField* field = FieldOf(fieldObject);
    // The record is needed below for its class as well as its annotation info, so null is ruled
    // out first.
    if (field == nullptr) ThrowNullPointer();
    FieldAnnotationInfo* info = GetFieldAnnotationInfo(field);
    return info != nullptr ? AnnotationsOf(field->fClass, info->fVisible) : nullptr;
}

// ---- java.lang.reflect.Method and Constructor.

ooObject* java_lang_reflect_Method::invoke(ooObject* methodObject, ooObject* target, ooArray* arguments) {
    // The flag is a single byte inside the Java object, hence the uint8_t read.
    bool accessible = *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Method_accessible, methodObject));
    // The flag is inverted on the way: accessible passes 0, a clear flag passes 1. The tagged
    // result is then boxed, because Java expects an Object.
    return ooValue_Wrap(ooObject_Invoke(methodObject, target, arguments, accessible ? 0 : 1));
}

ooString* java_lang_reflect_Method::getSignatureAttribute(ooObject* methodObject) {
    return SignatureOf(GetMethodAnnotationInfo(MethodOf(methodObject)));
}

ooArray* java_lang_reflect_Method::getDeclaredAnnotationsImpl(ooObject* methodObject) {
    return DeclaredAnnotationsOf(MethodOf(methodObject));
}

ooArray* java_lang_reflect_Method::getParameterAnnotationsImpl(ooObject* methodObject) {
    return ParameterAnnotationsOf(MethodOf(methodObject));
}

ooObject* java_lang_reflect_Method::getDefaultValueImpl(ooObject* methodObject) {
    ooMethod* method = MethodOf(methodObject);
    if (method == nullptr) ThrowNullPointer();
    MethodAnnotationInfo* info = GetMethodAnnotationInfo(method);
    if (info == nullptr || info->fAnnotationDefault == nullptr) return nullptr;
    // An annotation element's type is its method's return type, so the default is built against
    // the class that ReturnWrapperClass gives, with the declaring class passed beside it.
    return MakeAnnotationValue(method->fClass, ooMethod::ReturnWrapperClass(method),
                               static_cast<ooElementValue*>(info->fAnnotationDefault));
}

ooObject* java_lang_reflect_Constructor::newInstance(ooObject* constructorObject, ooArray* arguments) {
    bool accessible =
        *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Constructor_accessible, constructorObject));
    // The new object is already a reference, so unlike Method.invoke there is no ooValue_Wrap. The
    // flag is inverted in the same way.
    return ooObject_NewInstance(constructorObject, arguments, accessible ? 0 : 1);
}

ooString* java_lang_reflect_Constructor::getSignatureAttribute(ooObject* constructorObject) {
    // ConstructorOf yields the same kind of record as MethodOf, which lets constructors share the
    // method helpers.
    return SignatureOf(GetMethodAnnotationInfo(ConstructorOf(constructorObject)));
}

ooArray* java_lang_reflect_Constructor::getDeclaredAnnotationsImpl(ooObject* constructorObject) {
    return DeclaredAnnotationsOf(ConstructorOf(constructorObject));
}

ooArray* java_lang_reflect_Constructor::getParameterAnnotationsImpl(ooObject* constructorObject) {
    return ParameterAnnotationsOf(ConstructorOf(constructorObject));
}

namespace {
// The C++ member name is turned into the Java name, so renaming a member breaks the binding. The
// cast needs static members and erases their types, so the compiler cannot check a signature
// against its function; the two must be kept in step by hand.
#define ROW(cls, name, signature) {#name, signature, reinterpret_cast<void*>(&cls::name)}
#define FIELD_ROW(name, signature) ROW(java_lang_reflect_Field, name, signature)
// Signatures leave out the receiver, which the functions take as their first parameter: get lists
// one Object but has two parameters. Boolean, byte, char and short pass as int32_t. The row of
// nulls closes the list, as no count goes with it.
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
    FIELD_ROW(getDeclaredAnnotationsImpl, "()[Ljava/lang/annotation/Annotation;"),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kMethodRows[] = {
    ROW(java_lang_reflect_Method, invoke, "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;"),
    ROW(java_lang_reflect_Method, getSignatureAttribute, "()Ljava/lang/String;"),
    ROW(java_lang_reflect_Method, getDeclaredAnnotationsImpl, "()[Ljava/lang/annotation/Annotation;"),
    ROW(java_lang_reflect_Method, getParameterAnnotationsImpl, "()[[Ljava/lang/annotation/Annotation;"),
    ROW(java_lang_reflect_Method, getDefaultValueImpl, "()Ljava/lang/Object;"),
    {nullptr, nullptr, nullptr},
};
// newInstance has only the argument array, with no target, because the object does not exist yet.
const ooNativeMethodRow kConstructorRows[] = {
    ROW(java_lang_reflect_Constructor, newInstance, "([Ljava/lang/Object;)Ljava/lang/Object;"),
    ROW(java_lang_reflect_Constructor, getSignatureAttribute, "()Ljava/lang/String;"),
    ROW(java_lang_reflect_Constructor, getDeclaredAnnotationsImpl, "()[Ljava/lang/annotation/Annotation;"),
    ROW(java_lang_reflect_Constructor, getParameterAnnotationsImpl, "()[[Ljava/lang/annotation/Annotation;"),
    {nullptr, nullptr, nullptr},
};
#undef FIELD_ROW
#undef ROW
}  // namespace

// These tables have external linkage, unlike the row arrays they point to, so other files can
// refer to them by name. The class name is in the slash form used inside class files.
ooNativeTable kNatives_java_lang_reflect_Field = {"java/lang/reflect/Field", kFieldRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_reflect_Method = {"java/lang/reflect/Method", kMethodRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_reflect_Constructor = {"java/lang/reflect/Constructor", kConstructorRows, nullptr,
                                                         nullptr};
