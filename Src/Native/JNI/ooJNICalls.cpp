// The JNI functions that make objects and call Java methods: AllocObject, the NewObject
// forms and the instance, non-virtual and static Call families for every result type,
// each in its plain, V and A forms. All of them run through the call engine; its typed
// result is converted to the C type the function returns.
#include <cstdint>
#include <type_traits>

#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Interpreter/ooArithmeticHelpers.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// Parameters converted without allocating.
const uint32_t kArgumentBuffer = 20;

// Relies on the tags from boolean to long being consecutive. Values with these tags are read from
// fLong, whatever their width.
bool IsIntegral(const ooValue& v) { return v.fTag >= kValueBoolean && v.fTag <= kValueLong; }
bool IsFloating(const ooValue& v) { return v.fTag == kValueFloat || v.fTag == kValueDouble; }

// Lets a caller ask for an integer type when the method returned a floating one. A void or object
// result gives 0.
int64_t AsLong(const ooValue& v) {
    if (IsIntegral(v)) return v.fValue.fLong;
    if (IsFloating(v)) return DoubleToLong(v.fValue.fDouble);
    return 0;
}

// One specialisation for each C result type. The value's tag, not the type asked for, decides
// which field is read, so asking for a double from a method that returned the int 7 gives 7.0.
template <typename T>
T Convert(const ooValue& v);

// An object was already registered by VarneJNICallMethod, so it only needs its reference form. A
// result without a value gives null.
template <>
jobject Convert<jobject>(const ooValue& v) {
    if (v.fTag == kValueObject) return AsRef(v.fValue.fObject);
    if (!IsIntegral(v) && !IsFloating(v)) return nullptr;
    // A primitive result comes back boxed, as a local reference like any other result.
    ooObject* volatile box = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        // Boxing allocates and may throw after the Java method has already finished; the handler
        // makes that failure pending and leaves box null.
        box = ooValue_Wrap(v);
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, ooThread_Current());
    }
    return NewLocal(box);
}
// Tests the whole value before narrowing: 256 is true, although its low byte is zero.
template <>
jboolean Convert<jboolean>(const ooValue& v) {
    return AsLong(v) != 0 ? JNI_TRUE : JNI_FALSE;
}
// Keeps the low 8 bits and reads them as signed: 300 is 0x12C and becomes 44, while 200 becomes
// -56.
template <>
jbyte Convert<jbyte>(const ooValue& v) {
    return static_cast<jbyte>(static_cast<uint64_t>(AsLong(v)) & 0xFF);
}
// Keeps the low 16 bits as unsigned, so -1 becomes 65535.
template <>
jchar Convert<jchar>(const ooValue& v) {
    return static_cast<jchar>(static_cast<uint64_t>(AsLong(v)) & 0xFFFF);
}
// Keeps the low 16 bits as signed, so 40000 becomes -25536.
template <>
jshort Convert<jshort>(const ooValue& v) {
    return static_cast<jshort>(static_cast<uint64_t>(AsLong(v)) & 0xFFFF);
}
// Keeps the low 32 bits, so a long of 0x100000005 becomes 5.
template <>
jint Convert<jint>(const ooValue& v) {
    return static_cast<jint>(static_cast<uint64_t>(AsLong(v)) & 0xFFFFFFFFu);
}
template <>
jlong Convert<jlong>(const ooValue& v) {
    return AsLong(v);
}
// A float result is held in fDouble as well, so both floating tags narrow from there. Integers are
// converted by value and may round: 16777217 becomes 16777216.
template <>
jfloat Convert<jfloat>(const ooValue& v) {
    if (IsIntegral(v)) return static_cast<jfloat>(v.fValue.fLong);
    if (IsFloating(v)) return static_cast<jfloat>(v.fValue.fDouble);
    return 0.0f;
}
template <>
jdouble Convert<jdouble>(const ooValue& v) {
    if (IsIntegral(v)) return static_cast<jdouble>(v.fValue.fLong);
    if (IsFloating(v)) return v.fValue.fDouble;
    return 0.0;
}

// Selects how the engine picks the method and what the target is: for kStatic it is a class,
// otherwise the receiver.
enum class Dispatch { kVirtual, kNonvirtual, kStatic };

// The checked mode's test of a call's method ID against its class or receiver.
void CheckCall(const char* function, jobject target, jclass clazz, jmethodID id, Dispatch dispatch) {
    if (dispatch == Dispatch::kStatic) CheckMethodID(function, target, nullptr, id, true);
    else CheckMethodID(function, clazz, target, id, false);
}

// One call of the engine under the function's bracket; the result converted, or the
// type's zero when something became pending.
template <typename T>
T CallA(JNIEnv* env, const char* function, jobject target, jclass clazz, jmethodID id, const jvalue* args, Dispatch dispatch) {
    JNICheckEnv(env);
    if (JNICheckOn()) CheckCall(function, target, clazz, id, dispatch);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    // For a static call the target is a class reference and must not reach the engine as a
    // receiver. If the ID names an instance method after all, the engine then finds no receiver
    // and makes NullPointerException pending.
    ooObject* receiver = dispatch == Dispatch::kStatic ? nullptr : Unwrap(target);
    // A static call also passes true here, which has no effect because the engine does no dispatch
    // for static methods.
    ooValue value = VarneJNICallMethod(receiver, AsMethod(id), args, dispatch != Dispatch::kNonvirtual);
    // Void has no value to convert or store, so its branch is chosen at compile time and the other
    // is not instantiated for it.
    if constexpr (std::is_same<T, void>::value) {
        JNILeave(thread);
    } else {
        // Converted before JNILeave, because a boxed result allocates and registers a reference.
        // When an exception is pending the value is not looked at, and the caller gets 0, false or
        // null.
        T result = thread->fPendingException != nullptr ? T() : Convert<T>(value);
        JNILeave(thread);
        return result;
    }
}

// The V forms: the argument list becomes a jvalue array first (allocated only for more
// than 20 parameters, and freed again by the caller). Null with the failure pending.
jvalue* ArgumentArray(ooThread* thread, va_list args, ooMethod* method, jvalue* buffer) {
    // Has a bracket of its own that is closed again before CallA opens the next one, so the two do
    // not nest.
    JNIEnter(thread);
    jvalue* values = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        values = ParseJNIArguments(args, method, buffer, kArgumentBuffer);
        // The preallocated error is used because memory has just run out and making a new one
        // could fail too.
        if (values == nullptr) SetPending(thread, GetPreallocatedOutOfMemoryError());
        PopInterpreterTryFrame(&record);
    } else {
        JNICaught(&record, thread);
        // Set again on this path because the variable is not volatile and its value after a throw
        // cannot be relied on.
        values = nullptr;
    }
    JNILeave(thread);
    return values;
}

template <typename T>
T CallV(JNIEnv* env, const char* function, jobject target, jclass clazz, jmethodID id, va_list args, Dispatch dispatch) {
    ooMethod* method = AsMethod(id);
    // Without a method there is no signature by which to read the argument list, so the list is
    // left alone and CallA lets the engine report the missing method.
    if (method == nullptr) return CallA<T>(env, function, target, clazz, id, nullptr, dispatch);
    // Checked before the signature is read through the ID; the check inside CallA would come too
    // late for that.
    if (JNICheckOn()) CheckCall(function, target, clazz, id, dispatch);
    jvalue buffer[kArgumentBuffer];
    jvalue* values = ArgumentArray(EnvThread(env), args, method, buffer);
    // The failure is already pending, so the Java method is not run and the type's zero goes back.
    if (values == nullptr) return T();
    if constexpr (std::is_same<T, void>::value) {
        CallA<T>(env, function, target, clazz, id, values, dispatch);
        // Freed only when ParseJNIArguments needed its own block. The array must last until the
        // call has returned, because the engine reads the arguments from it.
        if (values != buffer) VarneFree(values);
    } else {
        T result = CallA<T>(env, function, target, clazz, id, values, dispatch);
        if (values != buffer) VarneFree(values);
        return result;
    }
}

}  // namespace

// Throws to its caller instead of leaving a pending exception, so it has to be called under a
// handler, as ooJNI_ThrowNew, ooJNI_AllocObject and ooJNI_NewObjectA do. Null comes back only for
// a null class. No constructor is run.
ooObject* AllocInstance(ooClass* cls) {
    if (cls == nullptr) return nullptr;
    ooObject* made = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        made = ooObject_New(cls, false);
        PopInterpreterTryFrame(&record);
    } else {
        ooObject* thrown = TakeCaughtException(&record);
        // This handler must come off before the throw below; otherwise the throw would land here
        // again and not in the caller's handler.
        PopInterpreterTryFrame(&record);
        // An abstract class or an interface: the JNI caller sees InstantiationException
        // with the same detail.
        if (thrown != nullptr && thrown->Class() == WellKnownClass(ooWK_java_lang_InstantiationError)) {
            // Follows the field's address to the message string, so the replacement exception
            // keeps the text that names the class.
            ooString* detail = *static_cast<ooString**>(WellKnownField(ooWK_java_lang_Throwable_detailMessage, thrown));
            thrown = NewInstantiationException(detail);
        }
        // Other throwables, such as an OutOfMemoryError, pass on unchanged.
        ooThrowException(kThrowTagObject, thrown);
    }
    return made;
}

// Gives an object whose constructor has not run. An abstract class or interface leaves
// InstantiationException pending, by way of AllocInstance.
jobject ooJNI_AllocObject(JNIEnv* env, jclass clazz) {
    JNITraceCall("ooJNI_AllocObject(0x%08X, 0x%08X)\n", W(env), W(clazz));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckClassRef("AllocObject", clazz);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* cls = UnwrapClass(clazz);
    // Stays null when the allocation throws; volatile because it is written under the handler and
    // read after it.
    ooObject* volatile made = nullptr;
    if (cls == nullptr) {
        PendNullPointer(thread);
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            made = AllocInstance(cls);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
    }
    jobject local = NewLocal(made);
    JNITrace("[JNI] AllocObject(\"%s\") : 0x%08X\n", cls != nullptr ? cls->fName->UTFChars() : "NULL", W(local));
    JNILeave(thread);
    return local;
}

// Works in two steps: AllocInstance makes the object under a handler, then the engine runs the
// constructor on it. The plain and V forms both end here, so the checks on the class and the ID
// are made once.
jobject ooJNI_NewObjectA(JNIEnv* env, jclass clazz, jmethodID id, const jvalue* args) {
    JNITraceCall("ooJNI_NewObjectA(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id), W(args));
    JNICheckEnv(env);
    if (JNICheckOn()) {
        CheckClassRef("NewObject", clazz);
        CheckMethodID("NewObject", clazz, nullptr, id, false);
    }
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooClass* cls = UnwrapClass(clazz);
    ooMethod* method = AsMethod(id);
    jobject result = nullptr;
    // A null class or a null ID is reported alike, as NullPointerException, before anything is
    // allocated.
    if (cls == nullptr || method == nullptr) {
        PendNullPointer(thread);
    } else {
        ooGCFrame frame;
        ooObject* slots[1];
        // The slot holds the new object until it has a local reference. It starts out null, which
        // is how a failed allocation is recognised below.
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        ooCatchHandler record;
        if (OO_TRY(record)) {
            slots[0] = AllocInstance(cls);
            PopInterpreterTryFrame(&record);
        } else {
            JNICaught(&record, thread);
        }
        // Skipped when the allocation threw. This matters because the engine clears the pending
        // exception when it starts and would wipe out the allocation's failure.
        if (slots[0] != nullptr) {
            // Called outside the handler because the engine has its own and reports by the pending
            // exception. The call is non-virtual: the constructor named by the ID is the one that
            // runs.
            ooValue made = VarneJNICallMethod(slots[0], method, args, false);
            // A constructor that threw leaves its exception pending and no object.
            if (thread->fPendingException == nullptr && made.fTag == kValueObject) result = NewLocal(made.fValue.fObject);
        }
        ooGCFrame_Pop(&frame, nullptr);
    }
    JNILeave(thread);
    return result;
}

jobject ooJNI_NewObjectV(JNIEnv* env, jclass clazz, jmethodID id, va_list args) {
    JNITraceCall("ooJNI_NewObjectV(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id));
    ooMethod* method = AsMethod(id);
    // The A form reports both nulls, and with no usable method the argument list cannot be read
    // anyway.
    if (clazz == nullptr || method == nullptr) return ooJNI_NewObjectA(env, clazz, id, nullptr);
    jvalue buffer[kArgumentBuffer];
    jvalue* values = ArgumentArray(EnvThread(env), args, method, buffer);
    // The arguments are prepared before the object is allocated, so a failure here leaves no
    // unfinished object behind.
    if (values == nullptr) return nullptr;
    jobject result = ooJNI_NewObjectA(env, clazz, id, values);
    // The values are no longer needed once the constructor has returned; a block from
    // ParseJNIArguments is released and the stack buffer is left alone.
    if (values != buffer) VarneFree(values);
    // Asked first so that the class is unwrapped for its name only when tracing is on.
    if (JNITraceOn()) {
        ooClass* cls = UnwrapClass(clazz);
        JNITrace("[JNI] NewObjectV(\"%s\", \"%s\") : 0x%08X\n", cls != nullptr ? cls->fName->UTFChars() : "NULL",
                 method->fSignature->UTFChars(), W(result));
    }
    return result;
}

jobject ooJNI_NewObject(JNIEnv* env, jclass clazz, jmethodID id, ...) {
    JNITraceCall("ooJNI_NewObject(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id));
    va_list args;
    va_start(args, id);
    // The result is kept so that va_end runs before the return, and the list stays open while the
    // V form reads from it.
    jobject result = ooJNI_NewObjectV(env, clazz, id, args);
    va_end(args);
    return result;
}

// The thirty families. Int is spelled Integer in the names, as the traces print them.
#define OO_JNI_CALL_FAMILY(Kind, Type)                                                                        \
    Type ooJNI_Call##Kind##MethodA(JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {           \
        JNITraceCall("ooJNI_Call" #Kind "MethodA(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(id), \
                     W(args));                                                                                \
        return CallA<Type>(env, "Call" #Kind "MethodA", object, nullptr, id, args, Dispatch::kVirtual);       \
    }                                                                                                         \
    Type ooJNI_Call##Kind##MethodV(JNIEnv* env, jobject object, jmethodID id, va_list args) {                 \
        JNITraceCall("ooJNI_Call" #Kind "MethodV(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(id));       \
        return CallV<Type>(env, "Call" #Kind "MethodV", object, nullptr, id, args, Dispatch::kVirtual);       \
    }                                                                                                         \
    Type ooJNI_Call##Kind##Method(JNIEnv* env, jobject object, jmethodID id, ...) {                           \
        JNITraceCall("ooJNI_Call" #Kind "Method(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(object), W(id));        \
        va_list args;                                                                                         \
        va_start(args, id);                                                                                   \
        OO_JNI_RETURN_##Kind(ooJNI_Call##Kind##MethodV(env, object, id, args));                              \
    }                                                                                                         \
    Type ooJNI_CallNonvirtual##Kind##MethodA(JNIEnv* env, jobject object, jclass clazz, jmethodID id,         \
                                             const jvalue* args) {                                            \
        JNITraceCall("ooJNI_CallNonvirtual" #Kind "MethodA(0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), \
                     W(object), W(clazz), W(id), W(args));                                                    \
        return CallA<Type>(env, "CallNonvirtual" #Kind "MethodA", object, clazz, id, args, Dispatch::kNonvirtual); \
    }                                                                                                         \
    Type ooJNI_CallNonvirtual##Kind##MethodV(JNIEnv* env, jobject object, jclass clazz, jmethodID id,         \
                                             va_list args) {                                                  \
        JNITraceCall("ooJNI_CallNonvirtual" #Kind "MethodV(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env),        \
                     W(object), W(clazz), W(id));                                                             \
        return CallV<Type>(env, "CallNonvirtual" #Kind "MethodV", object, clazz, id, args, Dispatch::kNonvirtual); \
    }                                                                                                         \
    Type ooJNI_CallNonvirtual##Kind##Method(JNIEnv* env, jobject object, jclass clazz, jmethodID id, ...) {   \
        JNITraceCall("ooJNI_CallNonvirtual" #Kind "Method(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env),         \
                     W(object), W(clazz), W(id));                                                             \
        va_list args;                                                                                         \
        va_start(args, id);                                                                                   \
        OO_JNI_RETURN_##Kind(ooJNI_CallNonvirtual##Kind##MethodV(env, object, clazz, id, args));             \
    }                                                                                                         \
    Type ooJNI_CallStatic##Kind##MethodA(JNIEnv* env, jclass clazz, jmethodID id, const jvalue* args) {       \
        JNITraceCall("ooJNI_CallStatic" #Kind "MethodA(0x%08X, 0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz),  \
                     W(id), W(args));                                                                         \
        return CallA<Type>(env, "CallStatic" #Kind "MethodA", clazz, nullptr, id, args, Dispatch::kStatic);   \
    }                                                                                                         \
    Type ooJNI_CallStatic##Kind##MethodV(JNIEnv* env, jclass clazz, jmethodID id, va_list args) {             \
        JNITraceCall("ooJNI_CallStatic" #Kind "MethodV(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id));  \
        return CallV<Type>(env, "CallStatic" #Kind "MethodV", clazz, nullptr, id, args, Dispatch::kStatic);   \
    }                                                                                                         \
    Type ooJNI_CallStatic##Kind##Method(JNIEnv* env, jclass clazz, jmethodID id, ...) {                       \
        JNITraceCall("ooJNI_CallStatic" #Kind "Method(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(clazz), W(id));   \
        va_list args;                                                                                         \
        va_start(args, id);                                                                                   \
        OO_JNI_RETURN_##Kind(ooJNI_CallStatic##Kind##MethodV(env, clazz, id, args));                         \
    }

// Evaluates the call while the argument list is still open, closes the list and returns. It
// expects a local named args and contains the return itself, so it has to be the last thing in the
// function body. Being defined after the family macro does no harm, as it is expanded only where
// the families are made.
#define OO_JNI_RETURN_VALUE(expression) \
    auto result = expression;           \
    va_end(args);                       \
    return result;
// The family macro joins its Kind to this prefix to find the right ending, so each Kind needs one
// of these definitions. The ones that return a value share a single form.
#define OO_JNI_RETURN_Object(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Boolean(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Byte(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Char(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Short(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Integer(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Long(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Float(e) OO_JNI_RETURN_VALUE(e)
#define OO_JNI_RETURN_Double(e) OO_JNI_RETURN_VALUE(e)
// Void needs its own ending because a variable cannot hold a void result. The call still comes
// before va_end.
#define OO_JNI_RETURN_Void(e) \
    e;                        \
    va_end(args);

// Each line makes nine functions: virtual, non-virtual and static, each in A, V and plain form.
// The ten lines give ninety. A further Kind would need a Convert specialisation for its type and
// an OO_JNI_RETURN_ definition.
OO_JNI_CALL_FAMILY(Object, jobject)
OO_JNI_CALL_FAMILY(Boolean, jboolean)
OO_JNI_CALL_FAMILY(Byte, jbyte)
OO_JNI_CALL_FAMILY(Char, jchar)
OO_JNI_CALL_FAMILY(Short, jshort)
OO_JNI_CALL_FAMILY(Integer, jint)
OO_JNI_CALL_FAMILY(Long, jlong)
OO_JNI_CALL_FAMILY(Float, jfloat)
OO_JNI_CALL_FAMILY(Double, jdouble)
OO_JNI_CALL_FAMILY(Void, void)
