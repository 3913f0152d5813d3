// Java objects and arrays as the VM lays them out.
//
// Every object starts with a class word (the address of its class's ooVTable; the two low
// bits are flags that every reader masks off) and a monitor word. Instance fields follow
// from byte 8. An array keeps its length at byte 8 and its elements from byte 16.
#ifndef OO_OBJECT_H
#define OO_OBJECT_H

#include <cstddef>
#include <cstdint>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Objects/ooObjectLayout.h"

struct ooArray;
struct ooString;
struct ooThread;

struct ooObject {
    uintptr_t fVTable;  // class word: ooVTable address | two flag bits
    void* fMonitor;     // monitor record, or 0 while the object has none

    static const uintptr_t kClassWordFlags = 3;

    ooVTable* VTable() const { return reinterpret_cast<ooVTable*>(fVTable & ~kClassWordFlags); }
    // The object's class, or null while the class word is 0.
    ooClass* Class() const {
        ooVTable* table = VTable();
        return table ? table->fClass : nullptr;
    }
    ~ooObject() = default;

    // Forms of the C functions below.
    static ooObject* New(ooClass* cls, bool callConstructor);
    const char* ClassName();
    bool IsArray();
    bool instanceof(ooClass* cls);
};
static_assert(sizeof(ooObject) == 8, "object header is two words");
static_assert(offsetof(ooObject, fMonitor) == 4, "monitor word at byte 4");
static_assert(offsetof(ooObject, fVTable) == OO_OBJ_CLASSWORD, "class word first");

struct ooArray : ooObject {
    int32_t fLength;      // element count, never negative
    uint32_t fUnused12;
    union {               // views of the element area at byte 16
        uint8_t fBoolean[1];
        int8_t fByte[1];
        uint16_t fChar[1];
        int16_t fShort[1];
        int32_t fInt[1];
        float fFloat[1];
        int64_t fLong[1];
        double fDouble[1];
        ooObject* fObject[1];
        ooClass* fClass[1];
        ooArray* fArray[1];
        ooString* fString[1];
    };

    int32_t Length() const { return fLength; }

    static ooArray* New(ooClass* arrayClass, long length);
    // The multi-dimensional form of ooArrayOf_NewMultiDimension.
    static ooArray* New(ooClass* elementClass, long dimensions, long* lengths);
};
// Object-array form.
typedef ooArray ooArrayOf;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ooArray, fLength) == OO_ARR_LENGTH, "array length at byte 8");
static_assert(offsetof(ooArray, fObject) == OO_ARR_DATA, "array elements from byte 16");
#pragma GCC diagnostic pop

// Bytes before the elements of every array.
const uint32_t kArrayHeaderSize = 16;
// More dimensions than this are refused when building a multi-dimensional array.
const int32_t kMaxArrayDimensions = 256;

// Size of an array of n elements of the given size: (size * n + 16 + 3) & ~3, computed so
// that nothing wraps. False when the array cannot be allocated: S + 4 must fit the block
// header's size field (S at most 536,870,904).
bool ArrayByteSize(uint32_t elementSize, int32_t n, uint32_t* size);

extern "C" {
ooObject* ooObject_New(ooClass* cls, uint8_t callConstructor);
int ooObject_IsArray(ooObject* object);
const char* ooObject_ClassName(ooObject* object);
ooNameSpace* ooObject_NameSpace(ooObject* object);
int ooObject_instanceof(ooObject* object, ooClass* cls);
int ooObject_checkcast(ooObject* object, ooClass* cls);
ooObject* ooObject_Clone(ooObject* object);
// Object.wait with interruption reported; a negative time throws IllegalArgumentException.
void ooObject_Wait(ooObject* object, int64_t millis);
void ooObject_Notify(ooObject* object);
void ooObject_NotifyAll(ooObject* object);
// The write barrier: every reference store into a heap object goes through it. A null
// holder throws NullPointerException before anything is stored.
void ooObject_StoreObject(ooObject* holder, ooObject** slot, ooObject* value);
// The write barrier's card marking for a reference already stored into holder by other
// means (an atomic store, a compare-and-swap).
void ooObject_MarkStore(ooObject* holder, ooObject* value);

ooArray* ooArray_New(ooClass* arrayClass, int32_t length);
ooArray* ooArrayOf_New(ooClass* elementClass, int32_t length);
// lengths[0] is the innermost length, lengths[d - 1] the outermost.
ooArray* ooArrayOf_NewMultiDimension(ooClass* elementClass, int32_t d, int32_t* lengths);
// outermost points at the outermost length; the next level's length is the word below.
ooArray* ooArray_NewMultiDimension(ooClass* arrayClass, int32_t d, int32_t* outermost);
void ooArray_StoreObject(ooArray* array, int32_t index, ooObject* value);
}

// Stores the object in a reference slot that keeps it alive: drops one counted hold on
// the slot's previous object (if any) and takes one on the new object (if not null).
extern "C" void ooObjectRef_Set(ooObject** slot, ooObject* object);

// VM-internal.
struct ObjectRef;
// Global object references of the object heap: create, release (null ignored) and read
// (null gives null).
ObjectRef* NewObjectRef(ooObject* object);
void DeleteObjectRef(ObjectRef* reference);
ooObject* GetObjectRefTarget(ObjectRef* reference);
ooObject* InterpreterNewObject(ooThread* thread, ooClass* cls);
ooArray* AllocArray(ooThread* thread, ooClass* arrayClass, int32_t length);
// Checked store of a reference; a type mismatch throws ArrayStoreException when
// asArrayStore is set (JNI), else IllegalArgumentException (reflection).
void ArrayStoreChecked(ooArray* array, int32_t index, ooObject* value, bool asArrayStore);
ooArray* NewArrayLevel(ooClass** classes, int32_t d, int32_t* length);
// Whether a value of class source may be stored in an element of the array class.
bool ArrayAcceptsClass(ooArrayClass* arrayClass, ooClass* source);

inline ooObject* ooObject::New(ooClass* cls, bool callConstructor) {
    return ooObject_New(cls, callConstructor);
}
inline const char* ooObject::ClassName() { return ooObject_ClassName(this); }
inline bool ooObject::IsArray() { return ooObject_IsArray(this) != 0; }
inline bool ooObject::instanceof(ooClass* cls) { return ooObject_instanceof(this, cls) != 0; }
inline ooArray* ooArray::New(ooClass* arrayClass, long length) {
    return ooArray_New(arrayClass, static_cast<int32_t>(length));
}
inline ooArray* ooArray::New(ooClass* elementClass, long dimensions, long* lengths) {
    static_assert(sizeof(long) == sizeof(int32_t), "lengths are 32-bit words");
    return ooArrayOf_NewMultiDimension(elementClass, static_cast<int32_t>(dimensions),
                                       reinterpret_cast<int32_t*>(lengths));
}

#endif  // OO_OBJECT_H
