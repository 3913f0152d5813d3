#include "Memory/Objects/ooObject.h"

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {
[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}
[[noreturn]] void ThrowNegativeSize() {
    ThrowVMException(NewNegativeArraySizeException(), "java/lang/NegativeArraySizeException");
}
[[noreturn]] void ThrowTooManyDimensions() {
    ThrowVMException(NewIndexOutOfBoundsException(), "java/lang/IndexOutOfBoundsException");
}

bool IsPrimitive(ooClass* cls) { return (cls->fFlags & ooPRIMITIVE) != 0; }

ooArrayClass* AsArrayClass(ooClass* cls) {
    return cls && cls->IsArrayClass() ? static_cast<ooArrayClass*>(cls) : nullptr;
}
}  // namespace

bool ArrayByteSize(uint32_t elementSize, int32_t n, uint32_t* size) {
    if (n < 0) return false;
    // 64-bit arithmetic: the product of a count and an element size cannot wrap here.
    uint64_t bytes = (static_cast<uint64_t>(elementSize) * static_cast<uint32_t>(n) +
                      kArrayHeaderSize + 3) & ~static_cast<uint64_t>(3);
    if (bytes + 4 > kBlockSizeMask) return false;
    *size = static_cast<uint32_t>(bytes);
    return true;
}

ooArray* AllocArray(ooThread* thread, ooClass* arrayClass, int32_t length) {
    if (arrayClass == nullptr) ThrowNullPointer();
    if ((arrayClass->fFlags & ooRESOLVED) == 0)
        ooObjectModel_Services().fLinkClass(arrayClass, true, true);
    // A class that is not an array class has no element size to read.
    if (!arrayClass->IsArrayClass())
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    if (length < 0) ThrowNegativeSize();
    uint32_t size = 0;
    uint32_t elementSize = static_cast<ooArrayClass*>(arrayClass)->fElementSize;
    if (!ArrayByteSize(elementSize, length, &size))
        ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
    ooArray* array = static_cast<ooArray*>(
        ooObjectModel_Services().fAllocObject(thread, size, false, arrayClass->fCVTable));
    if (sJVMPIProfilerActive) JVMPIPostObjectAlloc(array, 0, size, false);
    array->fLength = length;
    return array;
}

extern "C" ooArray* ooArray_New(ooClass* arrayClass, int32_t length) {
    return AllocArray(ooThread_Current(), arrayClass, length);
}

extern "C" ooArray* ooArrayOf_New(ooClass* elementClass, int32_t length) {
    if (elementClass == nullptr) ThrowNullPointer();
    return ooArray_New(ooObjectModel_Services().fGetArrayClass(elementClass), length);
}

ooArray* NewArrayLevel(ooClass** classes, int32_t d, int32_t* length) {
    if (classes[0] == nullptr) return nullptr;
    // Each level's class was made for exactly this level, primitive ones included.
    ooArray* array = ooArray_New(classes[0], *length);
    if (d <= 1) return array;
    ooGCFrame frame;
    ooObject* slot[1] = {array};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    for (int32_t i = 0; i < array->fLength; ++i) {
        ooArray* element = NewArrayLevel(classes + 1, d - 1, length - 1);
        if (element == nullptr) return static_cast<ooArray*>(ooGCFrame_Pop(&frame, nullptr));
        // An old outer array must remember its young sub-arrays.
        ooArray* outer = static_cast<ooArray*>(slot[0]);
        ooObject_StoreObject(outer, &outer->fObject[i], element);
    }
    return static_cast<ooArray*>(ooGCFrame_Pop(&frame, slot[0]));
}

extern "C" ooArray* ooArrayOf_NewMultiDimension(ooClass* elementClass, int32_t d,
                                                int32_t* lengths) {
    if (elementClass == nullptr || lengths == nullptr) ThrowNullPointer();
    // No dimension builds no array: a count of 0 is as invalid as a negative one.
    if (d <= 0) ThrowNegativeSize();
    if (d > kMaxArrayDimensions) ThrowTooManyDimensions();
    ooClass* classes[kMaxArrayDimensions];
    ooClass* level = elementClass;
    for (int32_t i = d - 1; i >= 0; --i) {
        level = ooObjectModel_Services().fGetArrayClass(level);
        classes[i] = level;
    }
    return NewArrayLevel(classes, d, &lengths[d - 1]);
}

extern "C" ooArray* ooArray_NewMultiDimension(ooClass* arrayClass, int32_t d,
                                              int32_t* outermost) {
    ooArrayClass* cls = AsArrayClass(arrayClass);
    if (arrayClass == nullptr || outermost == nullptr) ThrowNullPointer();
    if (d <= 0) ThrowNegativeSize();
    if (cls == nullptr || d > static_cast<int32_t>(cls->fDepth) || d > kMaxArrayDimensions)
        ThrowTooManyDimensions();
    for (int32_t i = 0; i < d; ++i)
        if (outermost[-i] < 0) ThrowNegativeSize();
    int32_t depth = static_cast<int32_t>(cls->fDepth);
    ooClass* classes[kMaxArrayDimensions];
    classes[0] = cls;
    // Entry k has depth - k dimensions; build them from the element class outwards.
    ooClass* level = cls->fComponentClass;
    for (int32_t k = depth - 1; k >= 1; --k) {
        level = ooObjectModel_Services().fGetArrayClass(level);
        if (k < kMaxArrayDimensions) classes[k] = level;
    }
    return NewArrayLevel(classes, d, outermost);
}

bool ArrayAcceptsClass(ooArrayClass* arrayClass, ooClass* source) {
    const ooObjectModelServices& services = ooObjectModel_Services();
    ooClass* element = arrayClass->fComponentClass;
    if (arrayClass->fDepth == 1) {
        // Arrays of Object, Cloneable and Serializable admit any reference unchecked.
        return element == source || services.fIsArrayRootType(element) ||
               services.fIsAssignableFrom(element, source);
    }
    // The element type is an array of depth - 1 dimensions over the element class.
    ooArrayClass* value = AsArrayClass(source);
    if (value == nullptr) return false;
    uint32_t elementDepth = arrayClass->fDepth - 1;
    ooClass* valueElement = value->fComponentClass;
    if (value->fDepth == elementDepth) {
        if (element == valueElement) return true;
        return !IsPrimitive(element) && !IsPrimitive(valueElement) &&
               services.fIsAssignableFrom(element, valueElement);
    }
    // A deeper array is an Object[] (and Cloneable, Serializable) at every level it has.
    return value->fDepth > elementDepth && services.fIsArrayRootType(element);
}

void ArrayStoreChecked(ooArray* array, int32_t index, ooObject* value, bool asArrayStore) {
    if (array == nullptr) ThrowNullPointer();
    // Only an array of references has one-word reference elements: a reference (even null)
    // stored into a byte[] would overrun it, and a plain object has no length to check.
    ooArrayClass* cls = AsArrayClass(array->Class());
    bool holdsReferences = cls != nullptr && (cls->fDepth > 1 || !IsPrimitive(cls->fComponentClass));
    if (holdsReferences && (index < 0 || index >= array->fLength))
        ThrowVMException(NewArrayIndexOutOfBoundsException(),
                         "java/lang/ArrayIndexOutOfBoundsException");
    if (!holdsReferences || (value != nullptr && !ArrayAcceptsClass(cls, value->Class()))) {
        if (asArrayStore)
            ThrowVMException(NewArrayStoreException(), "java/lang/ArrayStoreException");
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    }
    if (asArrayStore && gSkipArrayStoreBarrier) {
        array->fObject[index] = value;  // the test switch: the store without its card
        return;
    }
    ooObject_StoreObject(array, &array->fObject[index], value);
}

extern "C" void ooArray_StoreObject(ooArray* array, int32_t index, ooObject* value) {
    ArrayStoreChecked(array, index, value, true);
}
