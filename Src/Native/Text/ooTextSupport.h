// Small helpers shared by the String and StringBuffer natives: their exceptions, new
// character arrays, and a GC frame of a fixed number of slots for the references a native
// keeps across an allocation.
#ifndef OO_TEXT_SUPPORT_H
#define OO_TEXT_SUPPORT_H

#include <cstdint>

#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"

[[noreturn]] inline void ThrowNullPointer() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}
[[noreturn]] inline void ThrowArrayIndex() {
    ThrowVMException(NewArrayIndexOutOfBoundsException(),
                     "java/lang/ArrayIndexOutOfBoundsException");
}
[[noreturn]] inline void ThrowStringIndex() {
    ThrowVMException(NewStringIndexOutOfBoundsException(),
                     "java/lang/StringIndexOutOfBoundsException");
}
[[noreturn]] inline void ThrowOutOfMemory() {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}
inline void NullCheck(const void* reference) {
    if (reference == nullptr) ThrowNullPointer();
}

inline ooArray* NewCharArray(int32_t length) {
    return ooArray_New(ooObjectModel_Services().fCharArrayClass, length);
}

// A function of a native-table row.
template <typename F>
void* Fn(F f) {
    return reinterpret_cast<void*>(f);
}

// N reference slots linked as a GC frame from construction until Pop. A throw unlinks the
// frame with the other link frames, so it has no destructor.
template <int N>
class ooHeld {
public:
    explicit ooHeld(ooObject* first = nullptr, ooObject* second = nullptr) {
        ooGCFrame_PushAndClear(&fFrame, fSlots, sizeof fSlots);
        fSlots[0] = first;
        if (N > 1) fSlots[1] = second;
    }
    template <typename T>
    T* Get(int i) const { return static_cast<T*>(fSlots[i]); }
    void Set(int i, ooObject* object) { fSlots[i] = object; }
    // Unlinks the frame; the result is parked as the thread's result object.
    template <typename T>
    T* Pop(T* result) {
        return static_cast<T*>(ooGCFrame_Pop(&fFrame, result));
    }
    void Pop(std::nullptr_t) { ooGCFrame_Pop(&fFrame, nullptr); }

private:
    ooGCFrame fFrame;
    ooObject* fSlots[N];
};

// Gives the string in slot i its char[] form; the string as the slot now holds it.
template <int N>
ooString* WithChars(ooHeld<N>& held, int i) {
    if (!held.template Get<ooString>(i)->IsUnicodeString())
        ooString::EnsureUnicode(held.template Get<ooString>(i));
    return held.template Get<ooString>(i);
}

#endif  // OO_TEXT_SUPPORT_H
