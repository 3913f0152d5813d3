// sun.misc.Unsafe: offsets of fields and array elements, and access through them.
#include "Native/Unsafe/ooUnsafeNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Native/Reflect/ooReflectSupport.h"
#include "Native/Reflect/ooRestrictedAccess.h"
#include "Runtime/Utilities/ooAtomic.h"

namespace {

// Byte offset of element 0 from the start of an array object. arrayBaseOffset hands it to Java and
// Slot checks against it, so both must use this one value.
const int32_t kArrayBase = 16;

[[noreturn]] void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

// Null stands for both a null class and a class that is not an array, so callers can test and cast
// in one step.
ooArrayClass* ArrayClassOf(ooClass* cls) {
    return cls != nullptr && cls->IsArrayClass() ? static_cast<ooArrayClass*>(cls) : nullptr;
}

// The depth is tested first because the elements of a nested array are arrays themselves: int[][]
// has depth 2 and holds references although int is primitive, while int[] has depth 1 and does
// not.
bool HoldsReferences(ooArrayClass* cls) { return cls->fDepth > 1 || !cls->fComponentClass->IsPrimitive(); }

// Selects how many bytes Slot checks and whether an array must hold references.
enum class Kind { kWord, kLong, kReference };

// The address of the item of the kind at the offset in the object, after the checks: a
// null object and the offset 0 (what objectFieldOffset gives a static field) throw
// NullPointerException; an offset outside an array's elements, or a reference access to a
// primitive array, ArrayIndexOutOfBoundsException; an offset outside an instance's fields
// IllegalArgumentException.
void* Slot(ooObject* o, int64_t offset, Kind kind) {
    if (o == nullptr || offset == 0) ThrowNullPointer();
    // A reference takes four bytes, the same as a word.
    int64_t size = kind == Kind::kLong ? 8 : 4;
    ooClass* cls = o->Class();
    if (ooArrayClass* arrayClass = ArrayClassOf(cls)) {
        ooArray* array = static_cast<ooArray*>(o);
        // Computed in 64 bits so that a long array cannot overflow it. For an int[3] the end is 16
        // + 3 * 4 = 28: a word at offset 24 just fits, a long there would end at 32 and is
        // refused.
        int64_t end = kArrayBase + int64_t(array->fLength) * arrayClass->fElementSize;
        bool fits = offset >= kArrayBase && offset + size <= end;
        // The kinds must agree both ways, so word and long access to a reference array is refused
        // as well; otherwise a number could be stored where the collector expects a reference. The
        // element size of a primitive array is not compared: a long at offset 16 of a byte[8] ends
        // at 24 and is accepted.
        if (!fits || (kind == Kind::kReference) != HoldsReferences(arrayClass))
            ThrowVMException(NewArrayIndexOutOfBoundsException(), "java/lang/ArrayIndexOutOfBoundsException");
    } else if (offset < int64_t(sizeof(ooObject)) || offset + size > int64_t(cls->fInstanceSize)) {
        // Fields lie between the object header and fInstanceSize. With an instance size of 24, a
        // long at offset 16 fits and one at 20 does not.
        ThrowVMException(NewIllegalArgumentException(), "java/lang/IllegalArgumentException");
    }
    // The checks above have bounded the offset, so its low 32 bits hold all of it.
    return reinterpret_cast<uint8_t*>(o) + static_cast<uint32_t>(offset);
}

volatile uint32_t* WordSlot(ooObject* o, int64_t offset) {
    return static_cast<volatile uint32_t*>(Slot(o, offset, Kind::kWord));
}
volatile uint64_t* LongSlot(ooObject* o, int64_t offset) {
    return static_cast<volatile uint64_t*>(Slot(o, offset, Kind::kLong));
}
ooObject** ReferenceSlot(ooObject* o, int64_t offset) { return static_cast<ooObject**>(Slot(o, offset, Kind::kReference)); }

// Stores the reference in one atomic step and then marks the holder for the collector, the same
// order compareAndSwapObject follows.
void StoreReference(ooObject* holder, ooObject** slot, ooObject* value) {
    AtomicStore32(reinterpret_cast<volatile uint32_t*>(slot), reinterpret_cast<uint32_t>(value));
    ooObject_MarkStore(holder, value);
}

}  // namespace

void sun_misc_Unsafe::checkCaller() {
    // Frame 1 is getUnsafe itself, frame 2 the code that called it.
    RequireBootCaller(2, "Unsafe");
}

// A static field gives 0, which Slot later rejects with NullPointerException, so the accessors
// here cannot be used on it. A null field, or one without a record, throws at once.
int64_t sun_misc_Unsafe::objectFieldOffset(ooObject*, ooObject* field) {
    if (field == nullptr) ThrowNullPointer();
    ooField* record = ooReflectSupport::FieldOf(field);
    if (record == nullptr) ThrowNullPointer();
    return (record->fFlags & ooSTATIC) != 0 ? 0 : int64_t(record->fOffset);
}

// A class that is not an array gives 0, an offset that Slot refuses.
int32_t sun_misc_Unsafe::arrayBaseOffset(ooObject*, ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    return ArrayClassOf(cls) != nullptr ? kArrayBase : 0;
}

// Java code finds element i at base + i * scale: element 5 of an int[] is at 16 + 5 * 4 = 36. A
// class that is not an array gives 0.
int32_t sun_misc_Unsafe::arrayIndexScale(ooObject*, ooClass* cls) {
    if (cls == nullptr) ThrowNullPointer();
    ooArrayClass* arrayClass = ArrayClassOf(cls);
    return arrayClass != nullptr ? int32_t(arrayClass->fElementSize) : 0;
}

// Gives 1 when the word held expected and was replaced, 0 when it held something else and was left
// alone.
int32_t sun_misc_Unsafe::compareAndSwapInt(ooObject*, ooObject* o, int64_t offset, int32_t expected, int32_t x) {
    return AtomicCompareAndSwap32(WordSlot(o, offset), uint32_t(expected), uint32_t(x)) ? 1 : 0;
}

int32_t sun_misc_Unsafe::compareAndSwapLong(ooObject*, ooObject* o, int64_t offset, int64_t expected, int64_t x) {
    return AtomicCompareAndSwap64(LongSlot(o, offset), uint64_t(expected), uint64_t(x)) ? 1 : 0;
}

// Compares the references themselves, not the contents of the objects.
int32_t sun_misc_Unsafe::compareAndSwapObject(ooObject*, ooObject* o, int64_t offset, ooObject* expected,
                                              ooObject* x) {
    ooObject** slot = ReferenceSlot(o, offset);
    if (!AtomicCompareAndSwap32(reinterpret_cast<volatile uint32_t*>(slot), reinterpret_cast<uint32_t>(expected),
                                reinterpret_cast<uint32_t>(x)))
        return 0;
    // Only a successful swap has put a new reference into the object, so the failing path returns
    // without marking.
    ooObject_MarkStore(o, x);
    return 1;
}

int32_t sun_misc_Unsafe::getIntVolatile(ooObject*, ooObject* o, int64_t offset) {
    return int32_t(AtomicLoad32(WordSlot(o, offset)));
}

void sun_misc_Unsafe::putIntVolatile(ooObject*, ooObject* o, int64_t offset, int32_t x) {
    AtomicStore32(WordSlot(o, offset), uint32_t(x));
}

// An ordered store needs no barrier after it on this processor: stores are not reordered
// with earlier loads or stores.
void sun_misc_Unsafe::putOrderedInt(ooObject*, ooObject* o, int64_t offset, int32_t x) {
    // The slot is checked and resolved first, so the compiler barrier stands directly before the
    // store.
    volatile uint32_t* slot = WordSlot(o, offset);
    // Emits no instruction; it keeps the compiler from moving earlier memory accesses below the
    // store, which the processor's own ordering cannot prevent.
    asm volatile("" ::: "memory");
    *slot = uint32_t(x);
}

// The plain read is atomic too, like the volatile one: two 32-bit loads could combine halves of
// different values.
int64_t sun_misc_Unsafe::getLong(ooObject*, ooObject* o, int64_t offset) { return int64_t(AtomicLoad64(LongSlot(o, offset))); }

int64_t sun_misc_Unsafe::getLongVolatile(ooObject*, ooObject* o, int64_t offset) {
    return int64_t(AtomicLoad64(LongSlot(o, offset)));
}

void sun_misc_Unsafe::putLong(ooObject*, ooObject* o, int64_t offset, int64_t x) { AtomicStore64(LongSlot(o, offset), uint64_t(x)); }

void sun_misc_Unsafe::putLongVolatile(ooObject*, ooObject* o, int64_t offset, int64_t x) {
    AtomicStore64(LongSlot(o, offset), uint64_t(x));
}

// Uses the atomic eight-byte store, unlike putOrderedInt, because a pair of 32-bit stores could be
// seen half done.
void sun_misc_Unsafe::putOrderedLong(ooObject*, ooObject* o, int64_t offset, int64_t x) {
    AtomicStore64(LongSlot(o, offset), uint64_t(x));
}

ooObject* sun_misc_Unsafe::getObject(ooObject*, ooObject* o, int64_t offset) { return *ReferenceSlot(o, offset); }

ooObject* sun_misc_Unsafe::getObjectVolatile(ooObject*, ooObject* o, int64_t offset) {
    return reinterpret_cast<ooObject*>(AtomicLoad32(reinterpret_cast<volatile uint32_t*>(ReferenceSlot(o, offset))));
}

// ReferenceSlot runs its checks before the store is entered, so a bad offset throws with the
// object unchanged.
void sun_misc_Unsafe::putObject(ooObject*, ooObject* o, int64_t offset, ooObject* x) {
    ooObject_StoreObject(o, ReferenceSlot(o, offset), x);
}

void sun_misc_Unsafe::putObjectVolatile(ooObject*, ooObject* o, int64_t offset, ooObject* x) {
    StoreReference(o, ReferenceSlot(o, offset), x);
}

// Shares putObject's store; only the volatile form goes through StoreReference.
void sun_misc_Unsafe::putOrderedObject(ooObject*, ooObject* o, int64_t offset, ooObject* x) {
    ooObject_StoreObject(o, ReferenceSlot(o, offset), x);
}

namespace {

// The row's Java name is the C++ member's name turned into text, so renaming a member here also
// changes the name under which its native is listed.
#define ROW(name, signature) {#name, signature, reinterpret_cast<void*>(&sun_misc_Unsafe::name)}
// Each signature leaves out the receiver and must match the remaining C++ parameters: J stands for
// the int64_t offset and for long values.
const ooNativeMethodRow kRows[] = {
    ROW(checkCaller, "()V"),
    ROW(objectFieldOffset, "(Ljava/lang/reflect/Field;)J"),
    ROW(arrayBaseOffset, "(Ljava/lang/Class;)I"),
    ROW(arrayIndexScale, "(Ljava/lang/Class;)I"),
    ROW(compareAndSwapInt, "(Ljava/lang/Object;JII)Z"),
    ROW(compareAndSwapLong, "(Ljava/lang/Object;JJJ)Z"),
    ROW(compareAndSwapObject, "(Ljava/lang/Object;JLjava/lang/Object;Ljava/lang/Object;)Z"),
    ROW(getIntVolatile, "(Ljava/lang/Object;J)I"),
    ROW(putIntVolatile, "(Ljava/lang/Object;JI)V"),
    ROW(putOrderedInt, "(Ljava/lang/Object;JI)V"),
    ROW(getLong, "(Ljava/lang/Object;J)J"),
    ROW(getLongVolatile, "(Ljava/lang/Object;J)J"),
    ROW(putLong, "(Ljava/lang/Object;JJ)V"),
    ROW(putLongVolatile, "(Ljava/lang/Object;JJ)V"),
    ROW(putOrderedLong, "(Ljava/lang/Object;JJ)V"),
    ROW(getObject, "(Ljava/lang/Object;J)Ljava/lang/Object;"),
    ROW(getObjectVolatile, "(Ljava/lang/Object;J)Ljava/lang/Object;"),
    ROW(putObject, "(Ljava/lang/Object;JLjava/lang/Object;)V"),
    ROW(putObjectVolatile, "(Ljava/lang/Object;JLjava/lang/Object;)V"),
    ROW(putOrderedObject, "(Ljava/lang/Object;JLjava/lang/Object;)V"),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

ooNativeTable kNatives_sun_misc_Unsafe = {"sun/misc/Unsafe", kRows, nullptr, nullptr};
