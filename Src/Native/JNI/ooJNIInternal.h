// What the JNI functions share: the environment is the thread record, references are the
// objects' addresses, and every function that runs Java heap work brackets it with one
// MustComplete level and a VM try frame that turns a throw into the pending exception.
#ifndef OO_JNI_INTERNAL_H
#define OO_JNI_INTERNAL_H

#include <cstdarg>
#include <cstdint>

#include "jni.h"

struct ooCatchHandler;
struct ooClass;
struct ooField;
struct ooMethod;
struct ooObject;
struct ooThread;
struct ooValue;

// The function table every thread record's first word points at.
extern const JNINativeInterface_& kJNIFunctionTable;
// The one JavaVM pointer (the address of a word pointing at the invoke table).
JavaVM* JNIJavaVM();

// An address as the 32-bit word the traces print.
inline uint32_t W(const void* p) { return reinterpret_cast<uint32_t>(p); }

// The option flags -verbose:jni and -verify:jni.
bool JNITraceOn();
bool JNICheckOn();

// "[JNI:<thread>] " followed by the formatted text; only with -verbose:jni.
void JNITraceCall(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The formatted text as it is; only with -verbose:jni.
void JNITrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// With tracing or checking on: reports an environment that is not a thread record.
void JNICheckEnv(JNIEnv* env);

inline ooThread* EnvThread(JNIEnv* env) { return reinterpret_cast<ooThread*>(env); }
inline ooObject* AsObject(jobject reference) { return reinterpret_cast<ooObject*>(reference); }
inline jobject AsRef(ooObject* object) { return reinterpret_cast<jobject>(object); }
inline ooClass* AsClass(jclass reference) { return reinterpret_cast<ooClass*>(reference); }
inline ooMethod* AsMethod(jmethodID id) { return reinterpret_cast<ooMethod*>(id); }
inline ooField* AsField(jfieldID id) { return reinterpret_cast<ooField*>(id); }

// A weak global reference (any java.lang.ref.Reference) stands for its referent: null once
// the collector has cleared it.
ooObject* Unwrap(ooObject* object);
inline ooObject* Unwrap(jobject reference) { return Unwrap(AsObject(reference)); }
inline ooClass* UnwrapClass(jclass reference) { return reinterpret_cast<ooClass*>(Unwrap(AsObject(reference))); }

// Records the object as a local reference of the current frame and returns it. When no
// slot can be had, an OutOfMemoryError becomes pending and the result is null.
jobject NewLocal(ooObject* object);

// The pending exception of the thread.
void SetPending(ooThread* thread, ooObject* exception);
// Makes a NullPointerException pending.
void PendNullPointer(ooThread* thread);

// The bracket of a JNI function: one MustComplete level around its heap work.
void JNIEnter(ooThread* thread);
void JNILeave(ooThread* thread);
// After a throw landed in the function's try frame (OO_TRY): the thrown object (or an
// InternalError for a throw of another kind) becomes the pending exception, and the
// record is popped.
void JNICaught(ooCatchHandler* record, ooThread* thread);

// Whether the region [start, start + length) lies inside available elements (computed
// without overflow).
inline bool RegionFits(int32_t available, jsize start, jsize length) {
    return start >= 0 && length >= 0 && start <= available - length;
}

// The element letter of an array object ('L' for references), 0 for anything else.
char ElementLetter(ooObject* object);
// The array class of a primitive element type by its descriptor letter ('I' for int[]).
ooClass* PrimitiveArrayClass(char letter);

// The call engine: calls the method with the arguments of a jvalue array. Instance calls
// dispatch on the receiver's class when virtualCall is set; interface methods are always
// looked up in it. Failures and throws become the pending exception and a void result.
ooValue VarneJNICallMethod(ooObject* receiver, ooMethod* method, const jvalue* arguments, bool virtualCall);
// Converts a C argument list into a jvalue array for the method: buffer when it has room
// for all the parameters (capacity entries), else a VarneAlloc block the caller frees;
// null when that block cannot be had.
jvalue* ParseJNIArguments(va_list args, ooMethod* method, jvalue* buffer, uint32_t capacity);

// A new instance of the class without a constructor (an abstract class or interface gives
// InstantiationException); throws to the caller's try frame.
ooObject* AllocInstance(ooClass* cls);

// The checked mode (-verify:jni): each returns normally only when the argument is sound,
// and otherwise prints one line naming the function and the fault and ends the VM
// through FatalError.
void CheckObjectRef(const char* function, jobject reference);
void CheckClassRef(const char* function, jclass reference);
void CheckStringRef(const char* function, jstring reference);
void CheckArrayRef(const char* function, jarray reference, char elementLetter);
void CheckMethodID(const char* function, jclass cls, jobject receiver, jmethodID id, bool isStatic);
void CheckFieldID(const char* function, jclass cls, jobject receiver, jfieldID id, bool isStatic);
void CheckRegion(const char* function, int32_t available, jsize start, jsize length);
[[noreturn]] void JNICheckFailed(const char* function, const char* fault);

// Pointers handed out to native code, so that a release can tell them from any other
// pointer: string characters and UTF-8 texts (copies) and array elements (pointers into
// the array, which stays pinned by a global hold until the release). Owner is the string
// or array (null for UTF-8 texts, which are not tied to their string).
enum ooHandedOutKind { kHandedOutChars, kHandedOutUTF, kHandedOutElements };
void RecordHandedOut(ooHandedOutKind kind, ooObject* owner, const void* pointer);
// Forgets the record; false when there was none.
bool TakeHandedOut(ooHandedOutKind kind, ooObject* owner, const void* pointer);

#endif  // OO_JNI_INTERNAL_H
