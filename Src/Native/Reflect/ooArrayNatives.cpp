// The natives of java.lang.reflect.Array: creating arrays of any component class and
// reading and writing their elements by value. Element access, unboxing on stores and
// widening are the value layer's; the typed getters add which arrays they accept.
#include "Native/Reflect/ooReflectNatives.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Classes/ooClassNativeSupport.h"
#include "Native/Reflect/ooReflectSupport.h"
#include "Runtime/Options/ooCmdLineArgs.h"

using namespace ooReflectSupport;

namespace {

ooArray* AsArray(ooObject* object) { return reinterpret_cast<ooArray*>(object); }

[[noreturn]] void ThrowNegativeSize() {
    ThrowVMException(NewNegativeArraySizeException(), "java/lang/NegativeArraySizeException");
}

// The component class must be one an array can hold: not void.
void CheckComponent(ooClass* componentType) {
    // The null test comes first, so a null component gives NullPointerException and void gives
    // IllegalArgumentException. void is recognised by comparing class pointers.
    if (componentType == nullptr) ooClassNativeSupport::ThrowNullPointer();
    if (componentType == SystemNameSpace()->GetPrimitiveClass("void")) ThrowIllegalArgument();
}

// The element of a one-dimensional primitive array converted to the result tag; any other
// array, and an element type that does not widen to the result, is refused.
ooValue TypedElement(ooObject* object, int32_t index, uint8_t result) {
    if (object == nullptr) ooClassNativeSupport::ThrowNullPointer();
    ooClass* cls = object->Class();
    if (!cls->IsArrayClass()) ThrowIllegalArgument();
    ooArrayClass* arrayClass = static_cast<ooArrayClass*>(cls);
    // Depth and component are both tested: int[][] has a primitive component but depth 2, and
    // Integer[] has depth 1 but a reference component. Both are refused, so the typed getters
    // never unbox.
    if (arrayClass->fDepth != 1 || !arrayClass->fComponentClass->IsPrimitive()) ThrowIllegalArgument();
    ooValue element = ooArray_Get(AsArray(object), index);
    ooValue converted;
    // Widening follows the Java rules: getInt on a short[] succeeds, while getInt on a long[] is
    // refused. converted is used only when Widen reports success.
    if (!Widen(element, result, &converted)) ThrowIllegalArgument();
    return converted;
}

int32_t IntElement(ooObject* array, int32_t index, uint8_t result) {
    // Integer kinds all travel in fLong. The callers ask for int or narrower kinds, so the cut to
    // 32 bits loses nothing.
    return static_cast<int32_t>(TypedElement(array, index, result).fValue.fLong);
}

void SetElement(ooObject* array, int32_t index, ooValue value) {
    if (array == nullptr) ooClassNativeSupport::ThrowNullPointer();
    ooArray_Set(AsArray(array), index, value);
}

}  // namespace

ooObject* java_lang_reflect_Array::newInstance(ooClass* componentType, int32_t length) {
    // The component is checked before the length, so void with length -1 gives
    // IllegalArgumentException and not NegativeArraySizeException. Length 0 is allowed.
    CheckComponent(componentType);
    if (length < 0) ThrowNegativeSize();
    return ooArrayOf_New(componentType, length);
}

// The dimensions come outermost first; the array maker takes them innermost first.
ooObject* java_lang_reflect_Array::multiNewInstance(ooClass* componentType, ooArray* dimensions) {
    if (componentType == nullptr || dimensions == nullptr) ooClassNativeSupport::ThrowNullPointer();
    CheckComponent(componentType);
    ooClass* dimensionsClass = dimensions->Class();
    if (!dimensionsClass->IsArrayClass()) ThrowIllegalArgument();
    int32_t count = dimensions->fLength;
    int32_t limit = gCmdLineArgs.fStrict ? 255 : 256;
    // At least one dimension is needed, and the test is count >= limit, so the most accepted is
    // 255, or 254 when fStrict is set. That also keeps count within the 256 entries of lengths.
    if (count <= 0 || count >= limit) ThrowIllegalArgument();
    int32_t lengths[256];
    for (int32_t i = 0; i < count; ++i) {
        int32_t length = dimensions->fInt[i];
        // The lengths are all checked before the array maker runs, so a negative one is reported
        // with nothing allocated.
        if (length < 0) ThrowNegativeSize();
        // For dimensions {2, 3, 4} count is 3, and lengths becomes {4, 3, 2}.
        lengths[count - 1 - i] = length;
    }
    return ooArrayOf_NewMultiDimension(componentType, count, lengths);
}

int32_t java_lang_reflect_Array::getLength(ooObject* array) {
    if (array == nullptr) ooClassNativeSupport::ThrowNullPointer();
    if (!array->Class()->IsArrayClass()) ThrowIllegalArgument();
    return AsArray(array)->fLength;
}

ooObject* java_lang_reflect_Array::get(ooObject* array, int32_t index) {
    if (array == nullptr) ooClassNativeSupport::ThrowNullPointer();
    // Unlike the typed getters this asks for no result kind: the element keeps its own tag, and
    // ooValue_Wrap makes the object from it.
    return ooValue_Wrap(ooArray_Get(AsArray(array), index));
}

// The typed getters differ only in the tag they hand to TypedElement, which decides the arrays
// they accept. Kinds narrower than int are returned in an int32_t.
int32_t java_lang_reflect_Array::getBoolean(ooObject* a, int32_t i) { return IntElement(a, i, kValueBoolean); }
int32_t java_lang_reflect_Array::getByte(ooObject* a, int32_t i) { return IntElement(a, i, kValueByte); }
int32_t java_lang_reflect_Array::getChar(ooObject* a, int32_t i) { return IntElement(a, i, kValueChar); }
int32_t java_lang_reflect_Array::getShort(ooObject* a, int32_t i) { return IntElement(a, i, kValueShort); }
int32_t java_lang_reflect_Array::getInt(ooObject* a, int32_t i) { return IntElement(a, i, kValueInt); }
int64_t java_lang_reflect_Array::getLong(ooObject* a, int32_t i) {
    return TypedElement(a, i, kValueLong).fValue.fLong;
}
float java_lang_reflect_Array::getFloat(ooObject* a, int32_t i) {
    // Floating values travel in fDouble whatever their tag, so a float is read from there and
    // narrowed.
    return static_cast<float>(TypedElement(a, i, kValueFloat).fValue.fDouble);
}
double java_lang_reflect_Array::getDouble(ooObject* a, int32_t i) {
    return TypedElement(a, i, kValueDouble).fValue.fDouble;
}

// Null has no primitive value: an element of a primitive array refuses it as a mismatch.
void java_lang_reflect_Array::set(ooObject* array, int32_t index, ooObject* value) {
    // Only null going into a one-dimensional primitive array is refused here; Integer[] and
    // int[][] can hold null and pass on. A null array also passes, and SetElement throws
    // NullPointerException for it.
    if (array != nullptr && value == nullptr && array->Class()->IsArrayClass()) {
        ooArrayClass* arrayClass = static_cast<ooArrayClass*>(array->Class());
        if (arrayClass->fDepth == 1 && arrayClass->fComponentClass->IsPrimitive()) ThrowIllegalArgument();
    }
    // ooValue_OfLong serves only to set the object tag; the pointer itself is written into fObject
    // on the next line.
    ooValue tagged = ooValue_OfLong(kValueObject, 0);
    tagged.fValue.fObject = value;
    SetElement(array, index, tagged);
}

void java_lang_reflect_Array::setBoolean(ooObject* a, int32_t i, int32_t v) {
    // Any nonzero argument is stored as 1.
    SetElement(a, i, ooValue_OfLong(kValueBoolean, v != 0 ? 1 : 0));
}
void java_lang_reflect_Array::setByte(ooObject* a, int32_t i, int32_t v) {
    // The argument arrives as a 32-bit int and is cut to its Java type before it is tagged: 200
    // becomes the byte -56. setChar and setShort do the same, and -1 becomes the char 65535.
    SetElement(a, i, ooValue_OfLong(kValueByte, static_cast<int8_t>(v)));
}
void java_lang_reflect_Array::setChar(ooObject* a, int32_t i, int32_t v) {
    SetElement(a, i, ooValue_OfLong(kValueChar, static_cast<uint16_t>(v)));
}
void java_lang_reflect_Array::setShort(ooObject* a, int32_t i, int32_t v) {
    SetElement(a, i, ooValue_OfLong(kValueShort, static_cast<int16_t>(v)));
}
void java_lang_reflect_Array::setInt(ooObject* a, int32_t i, int32_t v) { SetElement(a, i, ooValue_OfLong(kValueInt, v)); }
void java_lang_reflect_Array::setLong(ooObject* a, int32_t i, int64_t v) { SetElement(a, i, ooValue_OfLong(kValueLong, v)); }
// The float widens to double in the call, matching how float values are carried, and the tag still
// marks it as a float.
void java_lang_reflect_Array::setFloat(ooObject* a, int32_t i, float v) { SetElement(a, i, ooValue_OfDouble(kValueFloat, v)); }
void java_lang_reflect_Array::setDouble(ooObject* a, int32_t i, double v) {
    SetElement(a, i, ooValue_OfDouble(kValueDouble, v));
}

namespace {
// The macro uses one name both as the Java method name and as the C++ function, so the two must be
// equal.
#define ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&java_lang_reflect_Array::name)}
// The array form of newInstance is written out by hand because its function is called
// multiNewInstance; the signature tells the two Java overloads apart. The casts to void* hide each
// function's type from the compiler, so a changed parameter list must be matched in the signature
// text by hand. The row of nulls ends the table and must stay last.
const ooNativeMethodRow kArrayRows[] = {
    ROW(newInstance, "(Ljava/lang/Class;I)Ljava/lang/Object;"),
    {"newInstance", "(Ljava/lang/Class;[I)Ljava/lang/Object;",
     reinterpret_cast<void*>(&java_lang_reflect_Array::multiNewInstance)},
    ROW(getLength, "(Ljava/lang/Object;)I"),
    ROW(get, "(Ljava/lang/Object;I)Ljava/lang/Object;"),
    ROW(getBoolean, "(Ljava/lang/Object;I)Z"),
    ROW(getByte, "(Ljava/lang/Object;I)B"),
    ROW(getChar, "(Ljava/lang/Object;I)C"),
    ROW(getShort, "(Ljava/lang/Object;I)S"),
    ROW(getInt, "(Ljava/lang/Object;I)I"),
    ROW(getLong, "(Ljava/lang/Object;I)J"),
    ROW(getFloat, "(Ljava/lang/Object;I)F"),
    ROW(getDouble, "(Ljava/lang/Object;I)D"),
    ROW(set, "(Ljava/lang/Object;ILjava/lang/Object;)V"),
    ROW(setBoolean, "(Ljava/lang/Object;IZ)V"),
    ROW(setByte, "(Ljava/lang/Object;IB)V"),
    ROW(setChar, "(Ljava/lang/Object;IC)V"),
    ROW(setShort, "(Ljava/lang/Object;IS)V"),
    ROW(setInt, "(Ljava/lang/Object;II)V"),
    ROW(setLong, "(Ljava/lang/Object;IJ)V"),
    ROW(setFloat, "(Ljava/lang/Object;IF)V"),
    ROW(setDouble, "(Ljava/lang/Object;ID)V"),
    {nullptr, nullptr, nullptr},
};
#undef ROW
}  // namespace

ooNativeTable kNatives_java_lang_reflect_Array = {"java/lang/reflect/Array", kArrayRows, nullptr, nullptr};
