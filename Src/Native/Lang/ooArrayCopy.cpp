// System.arraycopy.
//
// Primitive arrays (one dimension of a primitive element) copy only into an array of
// their own class, as raw bytes. Reference arrays copy without element tests when every
// source element is known to fit: the same class, or a destination of Object[],
// Cloneable[] or Serializable[]. Otherwise each element is tested before it is stored,
// and the copy stops at the first one that does not fit, leaving the elements before it
// in place.
#include "Native/Lang/ooLangNatives.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"

namespace {

ooArrayClass* ArrayClassOf(ooObject* object) {
    ooClass* cls = object->Class();
    return cls != nullptr && cls->IsArrayClass() ? static_cast<ooArrayClass*>(cls) : nullptr;
}

bool IsPrimitiveArray(ooArrayClass* cls) {
    return cls->fDepth == 1 && cls->fComponentClass->IsPrimitive();
}

// Whether [pos, pos + length) lies inside an array of arrayLength elements; computed in 64
// bits so that no sum wraps.
bool RangeInside(int32_t pos, int32_t length, int32_t arrayLength) {
    return pos >= 0 && length >= 0 && int64_t(pos) + length <= arrayLength;
}

bool StoresWithoutTest(ooArrayClass* srcClass, ooArrayClass* dstClass) {
    if (srcClass == dstClass) return true;
    ooNameSpace* space = dstClass->fNameSpace;
    ooClass* dst = dstClass;
    return dst == space->fArray_Object || dst == space->fClass_CloneableArray ||
           dst == space->fClass_SerializableArray;
}

bool IsRootType(ooClass* cls) {
    ooNameSpace* space = cls->fNameSpace;
    return cls == space->fClass_Object || cls == space->fClass_Cloneable || cls == space->fClass_Serializable;
}

// Primitive classes fit only themselves: the general test would let an int[] element into
// an Object[][].
bool Assignable(ooClass* target, ooClass* source) {
    if (target == source) return true;
    return !target->IsPrimitive() && !source->IsPrimitive() && ooClass::IsAssignableFrom(target, source);
}

// Whether a non-null element of class cls may be stored in an array whose innermost element
// class is element and that has depth dimensions.
bool ElementFits(ooClass* cls, ooClass* element, uint32_t depth) {
    if (!cls->IsArrayClass()) return depth == 1 && Assignable(element, cls);
    ooArrayClass* arrayClass = static_cast<ooArrayClass*>(cls);
    if (depth == arrayClass->fDepth + 1) return Assignable(element, arrayClass->fComponentClass);
    // An array of more dimensions is still an Object, Cloneable or Serializable.
    return depth <= arrayClass->fDepth && IsRootType(element);
}

// Copies with a test of every element; the number of elements stored.
int32_t CopyTested(ooArray* src, int32_t srcPos, ooArray* dst, int32_t dstPos, int32_t length,
                   ooArrayClass* dstClass) {
    ooClass* element = dstClass->fComponentClass;
    uint32_t depth = dstClass->fDepth;
    // Within one array a destination at or after the source is copied from the top, so that
    // no element is overwritten before it has been read.
    bool downwards = src == dst && dstPos >= srcPos;
    for (int32_t n = 0; n < length; ++n) {
        int32_t i = downwards ? length - 1 - n : n;
        ooObject* value = src->fObject[srcPos + i];
        if (value != nullptr && !ElementFits(value->Class(), element, depth)) return n;
        ooObject_StoreObject(dst, &dst->fObject[dstPos + i], value);
    }
    return length;
}

[[noreturn]] void ThrowArrayStore() {
    ThrowVMException(NewArrayStoreException(), "java/lang/ArrayStoreException");
}

}  // namespace

void java_lang_System::arraycopy(ooObject* src, int32_t srcPos, ooObject* dst, int32_t dstPos, int32_t length) {
    if (src == nullptr || dst == nullptr)
        ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
    ooArrayClass* srcClass = ArrayClassOf(src);
    ooArrayClass* dstClass = ArrayClassOf(dst);
    if (srcClass == nullptr || dstClass == nullptr) ThrowArrayStore();
    bool primitive = IsPrimitiveArray(srcClass) || IsPrimitiveArray(dstClass);
    if (srcClass != dstClass && primitive) ThrowArrayStore();
    ooArray* from = static_cast<ooArray*>(src);
    ooArray* to = static_cast<ooArray*>(dst);
    if (!RangeInside(srcPos, length, from->fLength) || !RangeInside(dstPos, length, to->fLength))
        ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    if (primitive) {
        uint32_t size = dstClass->fElementSize;
        std::memmove(to->fByte + uint32_t(dstPos) * size, from->fByte + uint32_t(srcPos) * size,
                     uint32_t(length) * size);
        return;
    }
    if (StoresWithoutTest(srcClass, dstClass)) {
        std::memmove(&to->fObject[dstPos], &from->fObject[srcPos], uint32_t(length) * sizeof(ooObject*));
        void (*mark)(ooObject*) = ooObjectModel_Services().fMarkObjectCard;
        if (mark != nullptr) mark(dst);
        return;
    }
    if (CopyTested(from, srcPos, to, dstPos, length, dstClass) < length) ThrowArrayStore();
}
