/*
 * Implements string buffers as a char array plus a count, with the array lent to a String by
 * toString and copied only when the buffer next changes. Constructors go through Reset and
 * EnsureBuffer, appends through MakeWritable, and both paths end in Reallocate when a new array is
 * needed. Allocation may move objects, so the buffer and the text are held in an ooHeld and
 * fetched again afterwards, together with the field addresses.
 */
#include "Native/Text/ooStringBufferNatives.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Native/Text/ooStringNatives.h"
#include "Native/Text/ooTextSupport.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The buffer's fields in one object.
struct ooBufferFields {
    // These are addresses inside the buffer object, not copies: writing through them changes the
    // object, and they must be obtained anew after each allocation.
    ooArray** fValue;
    int32_t* fCount;
    // Non-zero while a String uses the same array; the array must not be written until Reallocate
    // has replaced it.
    uint8_t* fShared;
    // Capacity and EnsureBuffer disregard the array while this is zero.
    uint8_t* fInited;
    // The String made by the last toString, valid until the next change.
    ooObject** fCachedToString;
};

ooBufferFields FieldsOf(ooObject* buffer) {
    return {static_cast<ooArray**>(WellKnownField(ooWK_java_lang_StringBuffer_value, buffer)),
            static_cast<int32_t*>(WellKnownField(ooWK_java_lang_StringBuffer_count, buffer)),
            static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_StringBuffer_shared, buffer)),
            static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_StringBuffer_inited, buffer)),
            static_cast<ooObject**>(
                WellKnownField(ooWK_java_lang_StringBuffer_cachedToString, buffer))};
}

int32_t Capacity(ooObject* buffer) {
    ooBufferFields f = FieldsOf(buffer);
    // A buffer without an array counts as capacity 0, so the growth rule needs no special case for
    // it.
    return *f.fInited && *f.fValue != nullptr ? (*f.fValue)->fLength : 0;
}

// Gives the buffer in slot 0 a new array of the size, holding its first count characters.
void Reallocate(ooHeld<2>& held, int32_t size) {
    // Allocated before any field address is taken, as the addresses would not survive it. The size
    // must be at least the current count, or the copy below would overrun the new array.
    ooArray* grown = NewCharArray(size);
    ooObject* buffer = held.Get<ooObject>(0);
    ooBufferFields f = FieldsOf(buffer);
    if (*f.fValue != nullptr && *f.fCount > 0)
        std::memcpy(grown->fChar, (*f.fValue)->fChar, static_cast<size_t>(*f.fCount) * 2);
    ooObject_StoreObject(buffer, reinterpret_cast<ooObject**>(f.fValue), grown);
    *f.fInited = 1;
    *f.fShared = 0;
    // The buffer refers to the array by now, so clearing the thread's result slot does not lose
    // it.
    ooThread_Current()->fResultObject = nullptr;
}

// Makes room for count + extra characters in a buffer no String shares.
void MakeWritable(ooHeld<2>& held, int32_t extra) {
    ooObject* buffer = held.Get<ooObject>(0);
    ooBufferFields f = FieldsOf(buffer);
    // Any change makes the cached String outdated, even one that fits the present array.
    ooObject_StoreObject(buffer, f.fCachedToString, nullptr);
    int32_t capacity = Capacity(buffer);
    // Added in 64 bits, so a sum beyond the int range is noticed instead of wrapping to a negative
    // number.
    int64_t needed = static_cast<int64_t>(*f.fCount) + extra;
    if (needed > INT32_MAX) ThrowOutOfMemory();
    if (needed > capacity) {
        // Growth to twice the capacity plus 2 keeps repeated appends cheap. A full buffer of 16
        // that needs 17 gets 34; one that needs 56 gets 56. If doubling passes the int range, the
        // exact need is used.
        int64_t doubled = 2 * static_cast<int64_t>(capacity) + 2;
        int64_t size = doubled > needed ? doubled : needed;
        Reallocate(held, static_cast<int32_t>(size > INT32_MAX ? needed : size));
    } else if (*f.fShared) {
        // There is room, but a String reads this array: copying at the same capacity leaves that
        // String unchanged.
        Reallocate(held, capacity);
    }
}

void Reset(ooObject* self) {
    // A count of zero also makes a following Reallocate copy nothing. The array itself is left, so
    // EnsureBuffer can reuse one that is large enough.
    ooBufferFields f = FieldsOf(self);
    *f.fCount = 0;
    *f.fShared = 0;
}

// Gives the buffer an array of at least the capacity unless it has one.
void EnsureBuffer(ooObject* self, int32_t capacity, ooHeld<2>& held) {
    if (capacity < 0)
        ThrowVMException(NewNegativeArraySizeException(), "java/lang/NegativeArraySizeException");
    ooBufferFields f = FieldsOf(self);
    if (*f.fInited && *f.fValue != nullptr && (*f.fValue)->fLength >= capacity) return;
    Reallocate(held, capacity);
}
}  // namespace

void java_lang_StringBuffer::initDefault(ooObject* self) { initCapacity(self, 16); }

void java_lang_StringBuffer::initCapacity(ooObject* self, int32_t capacity) {
    NullCheck(self);
    // Comes before EnsureBuffer, whose Reallocate goes by the count.
    Reset(self);
    ooHeld<2> held(self);
    EnsureBuffer(self, capacity, held);
    held.Pop(nullptr);
}

void java_lang_StringBuffer::initString(ooObject* self, ooString* text) {
    NullCheck(self);
    // A null text is an error here, whereas appendString turns it into "null".
    NullCheck(text);
    Reset(self);
    ooHeld<2> held(self, text);
    int32_t length = text->fCharLength;
    // Leaves 16 characters to spare for appends: a text of 5 gets an array of 21.
    if (Capacity(self) < length) EnsureBuffer(self, length + 16, held);
    // EnsureBuffer may have allocated, so both references are read back before use.
    self = held.Get<ooObject>(0);
    text = held.Get<ooString>(1);
    ooBufferFields f = FieldsOf(self);
    ooString::GetChars(text, (*f.fValue)->fChar);
    *f.fCount = length;
    held.Pop(nullptr);
}

ooString* java_lang_StringBuffer::toString(ooObject* self) {
    NullCheck(self);
    ooBufferFields f = FieldsOf(self);
    // An empty buffer lends out no array, so it does not become shared and its next append need
    // not copy.
    if (*f.fCount == 0) return ooString_Empty();
    if (*f.fCachedToString != nullptr) return static_cast<ooString*>(*f.fCachedToString);
    ooHeld<2> held(self);
    // The String is laid over the first count characters of the buffer's own array. Setting
    // fShared below is what protects it from later appends.
    ooString* made = ooString::NewFromCharArray(*f.fValue, 0, *f.fCount, true);
    f = FieldsOf(held.Get<ooObject>(0));
    ooObject_StoreObject(held.Get<ooObject>(0), f.fCachedToString, made);
    *f.fShared = 1;
    return held.Pop(made);
}

ooObject* java_lang_StringBuffer::appendString(ooObject* self, ooString* text) {
    NullCheck(self);
    // Done before the text is held, so the replacement is what gets protected and measured.
    if (text == nullptr) text = SystemNameSpace()->Intern("null", 4);
    ooHeld<2> held(self, text);
    MakeWritable(held, text->fCharLength);
    self = held.Get<ooObject>(0);
    text = held.Get<ooString>(1);
    ooBufferFields f = FieldsOf(self);
    // Writes right behind the present characters; MakeWritable has made room for them. The count
    // is raised only after the copy.
    ooString::GetChars(text, (*f.fValue)->fChar + *f.fCount);
    *f.fCount += text->fCharLength;
    return held.Pop(self);
}

ooObject* java_lang_StringBuffer::appendChar(ooObject* self, uint16_t c) {
    NullCheck(self);
    ooHeld<2> held(self);
    // Room for one more character and an unshared array are both assured before the store below.
    MakeWritable(held, 1);
    self = held.Get<ooObject>(0);
    ooBufferFields f = FieldsOf(self);
    (*f.fValue)->fChar[(*f.fCount)++] = c;
    return held.Pop(self);
}

namespace {
// The three constructors and the two appends share their names, so the descriptor alone tells them
// apart. Both appends return the buffer itself, which lets Java code chain them.
const ooNativeMethodRow kStringBufferRows[] = {
    {"<init>", "()V", Fn(&java_lang_StringBuffer::initDefault)},
    {"<init>", "(I)V", Fn(&java_lang_StringBuffer::initCapacity)},
    {"<init>", "(Ljava/lang/String;)V", Fn(&java_lang_StringBuffer::initString)},
    {"toString", "()Ljava/lang/String;", Fn(&java_lang_StringBuffer::toString)},
    {"append", "(Ljava/lang/String;)Ljava/lang/StringBuffer;",
     Fn(&java_lang_StringBuffer::appendString)},
    {"append", "(C)Ljava/lang/StringBuffer;", Fn(&java_lang_StringBuffer::appendChar)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_StringBuffer = {"java/lang/StringBuffer", kStringBufferRows,
                                                 nullptr, nullptr};
