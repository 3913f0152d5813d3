// ooArray_Get and ooArray_Set: any array's elements as tagged values.
#include "ClassLoading/Records/ooValue.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "varne_ieee754.h"

namespace {
// Does not return, so CheckedArray's cast to ooArrayClass and Set's store are reached only after
// their checks pass.
[[noreturn]] void ThrowIllegalArgument() {
    ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
}

// The array class of a checked array: null arrays, non-arrays and bad indexes throw.
ooArrayClass* CheckedArray(ooArray* array, int32_t index) {
    // The order matters: null is ruled out before the class word is read, and the object is known
    // to be an array before fLength is read.
    if (array == nullptr)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooClass* cls = array->Class();
    if (cls == nullptr || !cls->IsArrayClass()) ThrowIllegalArgument();
    // A length of 3 admits indexes 0 to 2; an empty array admits none.
    if (index < 0 || index >= array->fLength)
        ThrowVMException(NewArrayIndexOutOfBoundsException(),
                         "java/lang/ArrayIndexOutOfBoundsException");
    return static_cast<ooArrayClass*>(cls);
}

// The descriptor letter of a one-dimensional primitive array, or 0 for reference elements.
char PrimitiveLetter(ooArrayClass* cls) {
    // fComponentClass is the innermost class, so it is primitive for int[][] too. The depth test
    // keeps such an array, whose elements are int[] references, out of the primitive path.
    if (cls->fDepth != 1 || !cls->fComponentClass->IsPrimitive()) return 0;
    return static_cast<ooPrimitiveClass*>(cls->fComponentClass)->Letter();
}



// Boolean is left out, so it never widens to a number.
bool IsIntegral(uint8_t tag) {
    return tag == kValueByte || tag == kValueChar || tag == kValueShort || tag == kValueInt ||
           tag == kValueLong;
}

// Widening into a primitive element: which source tags each element letter accepts.
bool Accepts(char letter, uint8_t tag) {
    // No narrowing is accepted: an int goes into 'J', but a long into 'I' is refused. Byte and
    // char do not mix, nor do char and short, because neither range contains the other.
    switch (letter) {
        case 'Z': return tag == kValueBoolean;
        case 'B': return tag == kValueByte;
        case 'C': return tag == kValueChar;
        case 'S': return tag == kValueByte || tag == kValueShort;
        case 'I': return tag == kValueByte || tag == kValueChar || tag == kValueShort || tag == kValueInt;
        case 'J': return IsIntegral(tag);
        case 'F': return IsIntegral(tag) || tag == kValueFloat;
        case 'D': return IsIntegral(tag) || tag == kValueFloat || tag == kValueDouble;
        default: return false;
    }
}

// Expects a letter and tag that Accepts has passed; the casts here would otherwise cut a value
// silently, 300 becoming 44 in a byte element. For a floating tag, integer is not a usable number
// and the 'F' and 'D' cases ignore it.
void StorePrimitive(ooArray* array, int32_t i, char letter, const ooValue& value) {
    int64_t integer = value.fValue.fLong;
    bool floating = value.fTag == kValueFloat || value.fTag == kValueDouble;
    switch (letter) {
        case 'Z': array->fBoolean[i] = integer != 0; break;
        case 'B': array->fByte[i] = static_cast<int8_t>(integer); break;
        case 'C': array->fChar[i] = static_cast<uint16_t>(integer); break;
        case 'S': array->fShort[i] = static_cast<int16_t>(integer); break;
        case 'I': array->fInt[i] = static_cast<int32_t>(integer); break;
        case 'J': array->fLong[i] = integer; break;
        // Java's conversions round once, to nearest, whatever the x87 precision.
        case 'F':
            // A float value travels as a double, so narrowing it restores the same float. An
            // integer may round: 16777217 is stored as 16777216.
            array->fFloat[i] = floating ? VarneIEEE754_truncdfsf2(value.fValue.fDouble)
                                        : VarneIEEE754_floatdisf(integer);
            break;
        case 'D':
            array->fDouble[i] = floating ? value.fValue.fDouble : VarneIEEE754_floatdidf(integer);
            break;
        default: break;
    }
}
}  // namespace

// The tag keeps the element's own type while the payload is widened to a long or a double. Nothing
// is boxed here.
extern "C" ooValue ooArray_Get(ooArray* array, int32_t index) {
    ooArrayClass* cls = CheckedArray(array, index);
    switch (PrimitiveLetter(cls)) {
        case 'B': return ooValue_OfLong(kValueByte, array->fByte[index]);
        case 'C': return ooValue_OfLong(kValueChar, array->fChar[index]);
        case 'D': return ooValue_OfDouble(kValueDouble, array->fDouble[index]);
        case 'F': return ooValue_OfDouble(kValueFloat, VarneIEEE754_extendsfdf2(array->fFloat[index]));
        case 'I': return ooValue_OfLong(kValueInt, array->fInt[index]);
        case 'J': return ooValue_OfLong(kValueLong, array->fLong[index]);
        case 'S': return ooValue_OfLong(kValueShort, array->fShort[index]);
        case 'Z': return ooValue_OfLong(kValueBoolean, array->fBoolean[index] != 0);
        default: break;
    }
    // Reached for reference elements, including the rows of a multi-dimensional array; a null
    // element is returned as a null object, not an error.
    ooValue value = ooValue_OfLong(kValueObject, 0);
    value.fValue.fObject = array->fObject[index];
    return value;
}

// The array and index are checked before the value is looked at, so a bad index is reported even
// when the value is unsuitable too.
extern "C" void ooArray_Set(ooArray* array, int32_t index, ooValue value) {
    ooArrayClass* cls = CheckedArray(array, index);
    char letter = PrimitiveLetter(cls);
    if (letter != 0) {
        ooValue unboxed = ooValue_Unwrap(value, 1);
        // Null has no primitive value to store. A non-null object that did not unwrap keeps its
        // object tag and is refused by Accepts below.
        if (unboxed.fTag == kValueObject && unboxed.fValue.fObject == nullptr)
            ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
        if (!Accepts(letter, unboxed.fTag)) ThrowIllegalArgument();
        StorePrimitive(array, index, letter, unboxed);
        return;
    }
    // A primitive value is boxed first, which allocates: the array must stay reachable.
    ooGCFrame frame;
    ooObject* slot[1] = {array};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    ooObject* element = ooValue_Wrap(value);
    // The array is taken from the slot registered with the frame, not from the parameter, because
    // ooValue_Wrap may have allocated in between.
    ArrayStoreChecked(static_cast<ooArray*>(slot[0]), index, element, true);
    // The frame lives on this function's stack, so it must be unlinked before returning.
    UnlinkGCFrame(&frame);
}
