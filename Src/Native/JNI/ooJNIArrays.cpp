// The JNI array functions: lengths, object arrays, primitive arrays with their element
// pointers and regions. Element pointers point into the array object itself; the array is
// held (and so neither moves nor dies) from the moment its elements are handed out until
// they are released.
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Serves native code that creates, measures, reads and writes Java arrays. The per-type functions
// come from one macro at the end and forward to the templates here, passing the element's
// descriptor letter for the checked mode. The work on an array sits between JNIEnter and JNILeave,
// and a failure there is left as the thread's pending exception, which the caller has to look for.
// Getting elements adds a heap reference and a handed-out record, and the release must find that
// same record before it drops the reference, so a get needs exactly one final release.
ooArray* AsArray(jarray a) { return reinterpret_cast<ooArray*>(Unwrap(a)); }

template <typename T>
T* GetElements(JNIEnv* env, const char* function, char letter, jarray array, jboolean* isCopy) {
    JNITraceCall("ooJNI_Get%sArrayElements(0x%08X, 0x%08X, 0x%08X)\n", function, W(env), W(array), W(isCopy));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckArrayRef(function, array, letter);
    // Set before the array is looked at, so the caller's flag has a value even when the array
    // turns out to be null.
    if (isCopy != nullptr) *isCopy = JNI_FALSE;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    T* elements = nullptr;
    // A null array gives a null pointer with NullPointerException pending; nothing is held or
    // recorded, so there is nothing to release.
    if (a == nullptr) {
        PendNullPointer(thread);
    } else {
        elements = reinterpret_cast<T*>(a->fByte);
        // The reference is added before the pointer leaves this function. It is counted against
        // the array object and not the element pointer, which is why the record below keeps the
        // two together.
        gObjectHeap->AddObjectRef(a);
        RecordHandedOut(kHandedOutElements, a, elements);
    }
    JNILeave(thread);
    return elements;
}

template <typename T>
void ReleaseElements(JNIEnv* env, const char* function, char letter, jarray array, T* elements, jint mode) {
    // Native writes went straight into the array, so JNI_ABORT cannot undo them: it ends the use
    // exactly as mode 0 does.
    JNITraceCall("ooJNI_Release%sArrayElements(0x%08X, 0x%08X, 0x%08X, %d)\n", function, W(env), W(array), W(elements), mode);
    JNICheckEnv(env);
    if (JNICheckOn()) CheckArrayRef(function, array, letter);
    // The elements were never copied: committing writes nothing back, and only the end of
    // the use (mode 0 or JNI_ABORT) lets the array go.
    if (mode == JNI_COMMIT) return;
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    // Both the array and the pointer must match a record, and taking it uses it up. A second
    // release with the same pointer finds no record and so cannot drop a reference that belongs to
    // another holder.
    bool handedOut = a != nullptr && TakeHandedOut(kHandedOutElements, a, elements);
    if (handedOut) gObjectHeap->RemoveObjectRef(a);
    JNILeave(thread);
    // A mismatch is reported only in checked mode and after JNILeave; otherwise the call simply
    // changes nothing.
    if (!handedOut && JNICheckOn()) JNICheckFailed(function, "the elements were not handed out for this array");
}

// Checks the region and moves length elements between the array and the buffer.
template <typename T>
void Region(JNIEnv* env, const char* function, char letter, jarray array, jsize start, jsize length, T* buffer, bool toArray) {
    // The caller's function name arrives whole, for example "GetIntArrayRegion", because one
    // template serves both directions and toArray alone tells them apart.
    JNITraceCall("ooJNI_%s(0x%08X, 0x%08X, %d, %d, 0x%08X)\n", function, W(env), W(array), start, length, W(buffer));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckArrayRef(function, array, letter);
        ooArray* checked = AsArray(array);
        CheckRegion(function, checked->fLength, start, length);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    if (a == nullptr) {
        // The tests run from null array to bounds to buffer, so a bad range is reported even when
        // the buffer is null. In the failing cases not one element is moved.
        PendNullPointer(thread);
    } else if (!RegionFits(a->fLength, start, length)) {
        SetPending(thread, NewArrayIndexOutOfBoundsException());
    } else if (buffer != nullptr && length > 0) {
        // The start index counts elements, not bytes: for a jint array, start 2 and length 3 move
        // 12 bytes from byte offset 8. A length of zero that passes the bounds test moves nothing
        // and raises nothing.
        T* elements = reinterpret_cast<T*>(a->fByte) + start;
        // The buffer may itself be a pointer into this array, handed out by GetElements, so the
        // two ranges can overlap; memmove allows that and memcpy would not.
        if (toArray) std::memmove(elements, buffer, static_cast<size_t>(length) * sizeof(T));
        else std::memmove(buffer, elements, static_cast<size_t>(length) * sizeof(T));
    }
    JNITrace("[JNI] %s(0x%08X, %d, %d)\n", function, W(array), start, length);
    JNILeave(thread);
}

jarray NewPrimitive(JNIEnv* env, const char* function, char letter, jsize length) {
    JNITraceCall("ooJNI_New%sArray(0x%08X, %d)\n", function, W(env), length);
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // Written inside the guarded part and read after it. Being volatile, it is kept in memory, so
    // the read below sees the right value whichever branch was taken.
    ooObject* volatile made = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        // Thrown inside the try so that JNICaught turns it into the pending exception like a
        // failure of the allocation itself. Length zero passes and makes an empty array.
        if (length < 0) ThrowVMException(NewNegativeArraySizeException(), "java/lang/NegativeArraySizeException");
        made = ooArray_New(PrimitiveArrayClass(letter), length);
        // The handler record lives in this stack frame, so the normal path must unlink it before
        // the function goes on and returns.
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
    }
    jobject local = NewLocal(made);
    JNILeave(thread);
    return local;
}

}  // namespace

// Reads the element kind from the array class's name: "[I" gives 'I', "[Ljava/lang/String;" gives
// 'L', and "[[I" has '[' in second place and also gives 'L', since its elements are arrays and
// therefore references. Null and objects that are not arrays give 0, which matches no letter, so
// callers can compare the result without testing first.
char ElementLetter(ooObject* object) {
    if (object == nullptr || !object->IsArray()) return 0;
    char letter = object->Class()->fName->UTFChars()[1];
    return letter == '[' ? 'L' : letter;
}

// Builds the two-character array descriptor, such as "[I" for 'I', and has the system namespace
// load that class. The letter must be a primitive descriptor letter; 'L' would need a class name
// after it.
ooClass* PrimitiveArrayClass(char letter) {
    char descriptor[3] = {'[', letter, 0};
    return SystemNameSpace()->LoadArrayClass(descriptor, nullptr, true);
}

// A null array gives 0 with NullPointerException pending, so 0 alone does not tell an empty array
// from a failure. The letter 0 passed to the check names no particular element type.
jsize ooJNI_GetArrayLength(JNIEnv* env, jarray array) {
    JNITraceCall("ooJNI_GetArrayLength(0x%08X, 0x%08X)\n", W(env), W(array));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckArrayRef("GetArrayLength", array, 0);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    jsize length = 0;
    if (a == nullptr) PendNullPointer(thread);
    else length = a->fLength;
    JNILeave(thread);
    JNITrace("[JNI] GetArrayLength(0x%08X) : %d\n", W(array), length);
    return length;
}

// The array class is derived from the element class, then the new array is filled with the initial
// value. A null initial value skips the fill loop and leaves the elements as ooArray_New made
// them.
jobjectArray ooJNI_NewObjectArray(JNIEnv* env, jsize length, jclass elementClass, jobject initial) {
    JNITraceCall("ooJNI_NewObjectArray(0x%08X, %d, 0x%08X, 0x%08X)\n", W(env), length, W(elementClass), W(initial));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckClassRef("NewObjectArray", elementClass);
        if (initial != nullptr) CheckObjectRef("NewObjectArray", initial);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* cls = UnwrapClass(elementClass);
    ooObject* first = Unwrap(initial);
    ooArray* volatile made = nullptr;
    if (cls == nullptr) {
        PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            if (length < 0) ThrowVMException(NewNegativeArraySizeException(), "java/lang/NegativeArraySizeException");
            // The array class is asked of the element class's own namespace, so it belongs with
            // that class and not with a class of the same name elsewhere.
            ooArray* array = ooArray_New(cls->fNameSpace->GetArrayClass(cls), length);
            made = array;
            // The first store is checked: an initial value of the wrong class is refused.
            for (int32_t i = 0; first != nullptr && i < length; ++i) ArrayStoreChecked(array, i, first, true);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    jobject local = NewLocal(made);
    JNITrace("[JNI] NewObjectArray(\"%s\", %d, 0x%08X) : 0x%08X\n", cls != nullptr ? cls->fName->UTFChars() : "NULL", length,
             W(initial), W(local));
    JNILeave(thread);
    return local;
}

// The index is not tested here: ooArray_Get runs under the handler, and what it throws becomes the
// pending exception.
jobject ooJNI_GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
    JNITraceCall("ooJNI_GetObjectArrayElement(0x%08X, 0x%08X, %d)\n", W(env), W(array), index);
    JNICheckEnv(env);
    if (JNICheckOn()) CheckArrayRef("GetObjectArrayElement", array, 'L');
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    ooObject* volatile element = nullptr;
    if (a == nullptr) {
        PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            ooValue value = ooArray_Get(a, index);
            // An element of a primitive array arrives as a tagged value and is boxed, so an int[]
            // element comes back as an object. Boxing can allocate and throw, which is why it
            // stays inside the try.
            element = value.fTag == kValueObject ? value.fValue.fObject : ooValue_Wrap(value);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    jobject local = NewLocal(element);
    JNITrace("[JNI] GetObjectArrayElement(0x%08X, %d) : 0x%08X\n", W(array), index, W(local));
    JNILeave(thread);
    return local;
}

// The three refusals are made in a fixed order: null array, array of primitives, then index. Only
// after them is the store tried, and its own check can still throw when the value's class does not
// fit the element type. A null value is accepted.
void ooJNI_SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    JNITraceCall("ooJNI_SetObjectArrayElement(0x%08X, 0x%08X, %d, 0x%08X)\n", W(env), W(array), index, W(value));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckArrayRef("SetObjectArrayElement", array, 'L');
        if (value != nullptr) CheckObjectRef("SetObjectArrayElement", value);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooArray* a = AsArray(array);
    ooObject* v = Unwrap(value);
    if (a == nullptr) {
        PendNullPointer(thread);
    } else if (ElementLetter(a) != 'L') {
        SetPending(thread, NewIllegalArgumentException());
    } else if (index < 0 || index >= a->fLength) {
        // The last valid index is one below the length: for an array of 3, index 3 is refused just
        // like -1.
        SetPending(thread, NewArrayIndexOutOfBoundsException());
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            ArrayStoreChecked(a, index, v, true);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    JNITrace("[JNI] SetObjectArrayElement(0x%08X, %d, 0x%08X)\n", W(array), index, W(value));
    JNILeave(thread);
}

// Uses the same hold and record as the typed element functions, so the array stays in place until
// the release. The byte type merely carries the address; no element size is applied to it.
void* ooJNI_GetPrimitiveArrayCritical(JNIEnv* env, jarray array, jboolean* isCopy) {
    JNITraceCall("ooJNI_GetPrimitiveArrayCritical(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(array), W(isCopy));
    void* elements = GetElements<uint8_t>(env, "PrimitiveArrayCritical", 0, array, isCopy);
    JNITrace("[JNI] GetPrimitiveArrayCritical(0x%08X)\n", W(array));
    return elements;
}

// Must be given the pointer the critical get returned. With JNI_COMMIT the array stays held, and a
// later call with another mode has to end the use.
void ooJNI_ReleasePrimitiveArrayCritical(JNIEnv* env, jarray array, void* elements, jint mode) {
    JNITraceCall("ooJNI_ReleasePrimitiveArrayCritical(0x%08X, 0x%08X, 0x%08X, %d)\n", W(env), W(array), W(elements), mode);
    JNITrace("[JNI] ReleasePrimitiveArrayCritical(0x%08X)\n", W(array));
    ReleaseElements<uint8_t>(env, "PrimitiveArrayCritical", 0, array, static_cast<uint8_t*>(elements), mode);
}

// Kind forms the function names and trace texts, Type the C types, and Letter the descriptor for
// the checks and the array class. The set-region form casts away const because Region takes one
// buffer type for both directions; with toArray true it only reads from the buffer.
#define OO_JNI_ARRAY_FAMILY(Kind, Type, Letter)                                                                     \
    Type##Array ooJNI_New##Kind##Array(JNIEnv* env, jsize length) { return NewPrimitive(env, #Kind, Letter, length); } \
    Type* ooJNI_Get##Kind##ArrayElements(JNIEnv* env, Type##Array array, jboolean* isCopy) {                      \
        return GetElements<Type>(env, #Kind, Letter, array, isCopy);                                               \
    }                                                                                                              \
    void ooJNI_Release##Kind##ArrayElements(JNIEnv* env, Type##Array array, Type* elements, jint mode) {           \
        ReleaseElements<Type>(env, #Kind, Letter, array, elements, mode);                                          \
    }                                                                                                              \
    void ooJNI_Get##Kind##ArrayRegion(JNIEnv* env, Type##Array array, jsize start, jsize length, Type* buffer) {  \
        Region<Type>(env, "Get" #Kind "ArrayRegion", Letter, array, start, length, buffer, false);                \
    }                                                                                                              \
    void ooJNI_Set##Kind##ArrayRegion(JNIEnv* env, Type##Array array, jsize start, jsize length,                  \
                                      const Type* buffer) {                                                        \
        Region<Type>(env, "Set" #Kind "ArrayRegion", Letter, array, start, length, const_cast<Type*>(buffer), true); \
    }

// The letters are JVM descriptor letters and not initials: boolean is 'Z' and long is 'J'. Eight
// lines with five functions apiece define forty functions.
OO_JNI_ARRAY_FAMILY(Boolean, jboolean, 'Z')
OO_JNI_ARRAY_FAMILY(Byte, jbyte, 'B')
OO_JNI_ARRAY_FAMILY(Char, jchar, 'C')
OO_JNI_ARRAY_FAMILY(Short, jshort, 'S')
OO_JNI_ARRAY_FAMILY(Int, jint, 'I')
OO_JNI_ARRAY_FAMILY(Long, jlong, 'J')
OO_JNI_ARRAY_FAMILY(Float, jfloat, 'F')
OO_JNI_ARRAY_FAMILY(Double, jdouble, 'D')
