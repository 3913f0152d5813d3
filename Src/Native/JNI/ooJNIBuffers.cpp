// The JNI direct-buffer functions: a java.nio.DirectByteBuffer over memory native code
// owns, and the address and capacity of such a buffer.
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Calls/ooCallByName.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"

namespace {
// Wraps native memory as a Java buffer object and reads the address and capacity back from such an
// object. The memory is not copied: the buffer stores just the address, so the native owner must
// keep it valid while Java can use it. Both readers first pass the reference through one shared
// test, which accepts DirectByteBuffer and its subclasses and turns everything else, null
// included, into null without an exception.
ooObject* DirectBuffer(jobject buffer) {
    ooObject* object = Unwrap(buffer);
    if (object == nullptr) return nullptr;
    ooClass* direct = WellKnownClass(ooWK_java_nio_DirectByteBuffer);
    return ooClass::IsAssignableFrom(direct, object->Class()) ? object : nullptr;
}
}  // namespace

jobject ooJNI_NewDirectByteBuffer(JNIEnv* env, void* address, jlong capacity) {
    JNITraceCall("ooJNI_NewDirectByteBuffer(0x%08X, 0x%08X, 0x%08X)\n", W(env), W(address), static_cast<uint32_t>(capacity));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The capacity must fit a Java int, because the constructor takes one, so 0x7FFFFFFF is the
    // largest accepted. A null address is allowed only for an empty buffer.
    if (capacity < 0 || capacity > 0x7FFFFFFF || (address == nullptr && capacity != 0)) {
        SetPending(thread, NewIllegalArgumentException());
    } else {
        ooCatchHandler record;
        if (OO_TRY(record)) {
            ooClass* cls = WellKnownClass(ooWK_java_nio_DirectByteBuffer);
            slots[0] = ooObject_New(cls, false);
            // Goes through an unsigned type so that a high address is not sign-extended:
            // 0x80000000 becomes 2147483648 and not a negative long.
            int64_t where = static_cast<int64_t>(reinterpret_cast<uint32_t>(address));
            // The arguments follow the descriptor (IJZ)V: capacity as int, address as long, then a
            // false boolean. Their C types must match those widths.
            CallNonvirtualByName(cls, "<init>", "(IJZ)V", slots[0], static_cast<int32_t>(capacity), where, 0);
            PopInterpreterTryFrame(&record);
        } else {
            // The object may already exist when the constructor throws; clearing the slot keeps a
            // half-made buffer from being returned.
            slots[0] = nullptr;
            JNICaught(&record, thread);
        }
    }
    // Registered while the slot still roots the object; popping the frame first would leave it
    // unheld during the registration.
    jobject local = NewLocal(slots[0]);
    ooGCFrame_Pop(&frame, nullptr);
    JNILeave(thread);
    JNITrace("[JNI] NewDirectByteBuffer(0x%08X, %lld) : 0x%08X\n", W(address), static_cast<long long>(capacity), W(local));
    return local;
}

void* ooJNI_GetDirectBufferAddress(JNIEnv* env, jobject buffer) {
    JNITraceCall("ooJNI_GetDirectBufferAddress(0x%08X, 0x%08X)\n", W(env), W(buffer));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = DirectBuffer(buffer);
    void* address = nullptr;
    if (object != nullptr) {
        int64_t where;
        // Copies the long field as bytes, so its place in the object needs no 8-byte alignment.
        // The low 32 bits are the address, which undoes the widening done in
        // ooJNI_NewDirectByteBuffer.
        std::memcpy(&where, WellKnownField(ooWK_java_nio_DirectByteBuffer_address, object), 8);
        address = reinterpret_cast<void*>(static_cast<uint32_t>(where));
    }
    JNILeave(thread);
    JNITrace("[JNI] GetDirectBufferAddress(0x%08X) : 0x%08X\n", W(buffer), W(address));
    return address;
}

jlong ooJNI_GetDirectBufferCapacity(JNIEnv* env, jobject buffer) {
    JNITraceCall("ooJNI_GetDirectBufferCapacity(0x%08X, 0x%08X)\n", W(env), W(buffer));
    JNICheckEnv(env);
    ooThread* thread = EnvThread(env);
    JNIEnter(thread);
    ooObject* object = DirectBuffer(buffer);
    // Anything but a direct buffer has no capacity JNI can tell: -1.
    jlong capacity = -1;
    // The Java field is a 32-bit int and is widened to the jlong that JNI returns.
    if (object != nullptr) capacity = *static_cast<int32_t*>(WellKnownField(ooWK_java_nio_DirectByteBuffer_capacity, object));
    JNILeave(thread);
    JNITrace("[JNI] GetDirectBufferCapacity(0x%08X) : %d\n", W(buffer), static_cast<int>(capacity));
    return capacity;
}
