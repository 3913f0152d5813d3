#include "Execution/Interpreter/ooNativeCall.h"

#include <cstring>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Native/JNI/ooJNINativeCall.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// A native-call link frame: the common record, whose words 44 and 48 (where an
// interpreter frame keeps its frame and bytecode pointer) hold the called method and the
// address of its argument words; word 40 holds the object whose monitor the call holds.
struct NativeCall {
    ooILinkFrame fFrame;

    NativeCall(ooThread* thread, ooMethod* method, uint32_t* args) {
        std::memset(&fFrame, 0, sizeof fFrame);
        fFrame.fType = kLinkFrameNativeCall;
        fFrame.fFP = method;
        fFrame.fPC = reinterpret_cast<uint8_t*>(args);
        fFrame.fPrevious = thread->fLinkFrameQueue;
    }
    ooNativeCallFrame* AsNativeCall() { return reinterpret_cast<ooNativeCallFrame*>(&fFrame); }
};

uint8_t ReturnKind(ooMethod* method) {
    const uint8_t* kinds = ooMethod::ArgumentKinds(method);
    return kinds != nullptr ? static_cast<uint8_t>(kinds[0] >> 4) : 1;
}

// The kind of every argument after the return kind, receiver first: one nibble each.
template <typename Visit>
void ForEachArgumentKind(ooMethod* method, Visit visit) {
    const uint8_t* kinds = ooMethod::ArgumentKinds(method);
    if (kinds == nullptr) return;
    for (uint32_t nibble = 1;; ++nibble) {
        uint8_t byte = kinds[nibble / 2];
        uint8_t kind = nibble % 2 == 0 ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 0xF);
        if (kind == 0) return;
        visit(kind);
    }
}

void Bind(ooMethod* method) {
    if (method->fNativeProc == nullptr || method->fArgumentKinds == nullptr) LinkNativeMethod(method, true);
}

ooObject* LockObjectOf(ooMethod* method, ooObject* receiver) {
    if (!(method->fFlags & ooSYNC)) return nullptr;
    return (method->fFlags & ooSTATIC) ? reinterpret_cast<ooObject*>(method->fClass) : receiver;
}

void EnterLock(ooObject* lock, ooILinkFrame* frame) {
    if (lock == nullptr) return;
    ooJMonitor_Enter(lock);
    reinterpret_cast<ooNativeCallFrame*>(frame)->fSyncObject = lock;
}

// Leaves the monitor the call holds; a thread that no longer owns it gets the
// IllegalMonitorStateException thrown.
void LeaveLock(ooILinkFrame* frame) {
    ooNativeCallFrame* call = reinterpret_cast<ooNativeCallFrame*>(frame);
    ooObject* lock = call->fSyncObject;
    if (lock == nullptr) return;
    call->fSyncObject = nullptr;
    ooObject* failure = ooJMonitor_Exit(lock, 1);
    if (failure != nullptr) ThrowVMException(failure, "java/lang/IllegalMonitorStateException");
}

// A native bound through JNI runs without the MustComplete lock, with the thread record
// as its JNIEnv (and the class for a static method) in front of its arguments, inside a
// JNI frame for its local references; what it left pending is thrown on its return.
template <typename Call>
void CallJNINative(ooThread* thread, ooMethod* method, ooILinkFrame* frame, Call call) {
    frame->fFlags |= kNativeCallJNI;
    ooJNIFrame locals;
    NativeCallEnter(thread, &locals, method);
    call(thread, (method->fFlags & ooSTATIC) ? method->fClass : nullptr);
    ooJThread::EnterMC(thread);
    if (frame->fResultType == kResultReference) {
        thread->fResultObject = reinterpret_cast<ooObject*>(frame->fResult[0]);
        CheckJNIObjectResult(method, frame->fResult[0]);
    }
    NativeCallExit(thread, method);
}

void Unlink(ooThread* thread, ooILinkFrame* frame, ooMethod* method) {
    if (thread->fLinkFrameQueue != frame) {
        PrintVMError("Native method %s.%s%s left wrong linkframe on stack!\n", method->fClass->fName->UTFChars(),
                     method->fName->UTFChars(), method->fSignature->UTFChars());
    }
    thread->fLinkFrameQueue = frame->fPrevious;
}

}  // namespace

extern "C" uint32_t* InvokeNativeFromInterpreter(ooThread* thread, ooMethod* method, uint32_t* sp) {
    Bind(method);
    uint32_t words = method->fNumArgs;
    // Reversed copying must give C order, low word first: swap each pair in place.
    uint32_t word = 0;
    ForEachArgumentKind(method, [&](uint8_t kind) {
        if (kind == 8 || kind == 9) {
            uint32_t* high = &sp[words - 1 - word];
            uint32_t* low = high - 1;
            uint32_t t = *high;
            *high = *low;
            *low = t;
            word += 2;
        } else {
            word += 1;
        }
    });
    ooObject* receiver = (method->fFlags & ooSTATIC) || words == 0 ? nullptr : reinterpret_cast<ooObject*>(sp[words - 1]);
    uint8_t returnKind = ReturnKind(method);

    NativeCall call(thread, method, sp);
    ooILinkFrame* frame = &call.fFrame;
    frame->fResultType = kResultTypeOfKind[returnKind < 10 ? returnKind : 0];
    thread->fLinkFrameQueue = frame;
    if (method->fFlags & ooCOMPILEDNATIVE) {
        frame->fFlags |= kNativeCallCompiled;
        call.AsNativeCall()->fSyncObject = LockObjectOf(method, receiver);
        CallNativeArgsReversed(method, sp, frame, nullptr, nullptr);
    } else {
        EnterLock(LockObjectOf(method, receiver), frame);
        if (method->fFlags & kMethodJNINative) {
            CallJNINative(thread, method, frame, [&](ooThread* env, ooClass* cls) {
                CallNativeArgsReversed(method, sp, frame, env, cls);
            });
        } else {
            frame->fFlags |= kNativeCallBuiltin;
            CallNativeArgsReversed(method, sp, frame, nullptr, nullptr);
        }
        LeaveLock(frame);
    }
    Unlink(thread, frame, method);

    sp += words;
    uint32_t low = frame->fResult[0];
    switch (returnKind) {
        case 2: *--sp = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(low))); break;
        case 3: *--sp = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(low))); break;
        case 4: *--sp = static_cast<uint16_t>(low); break;
        case 5:
        case 6:
        case 7: *--sp = low; break;
        case 8:
        case 9:
            *--sp = frame->fResult[1];
            *--sp = low;
            break;
        default: break;
    }
    // The result is on the operand stack now; the word that kept it alive on the way lets
    // it go.
    thread->fResultObject = nullptr;
    return sp;
}

void CallNativeFromC(ooThread* thread, ooMethod* method, uint32_t* args, ooILinkFrame* frame) {
    Bind(method);
    ooObject* receiver = (method->fFlags & ooSTATIC) || method->fNumArgs == 0 ? nullptr : reinterpret_cast<ooObject*>(args[0]);
    if (method->fFlags & ooCOMPILEDNATIVE) {
        frame->fFlags |= kNativeCallCompiled;
        CallNativeArgsInOrder(method, args, frame, nullptr, nullptr);
        return;
    }
    EnterLock(LockObjectOf(method, receiver), frame);
    if (method->fFlags & kMethodJNINative) {
        CallJNINative(thread, method, frame, [&](ooThread* env, ooClass* cls) {
            CallNativeArgsInOrder(method, args, frame, env, cls);
        });
    } else {
        frame->fFlags |= kNativeCallBuiltin;
        CallNativeArgsInOrder(method, args, frame, nullptr, nullptr);
    }
    LeaveLock(frame);
    // Narrow results arrive widened by the callee's rules only; make byte, short and char
    // words exact, as the interpreter's path does.
    switch (ReturnKind(method)) {
        case 2: frame->fResult[0] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(frame->fResult[0]))); break;
        case 3: frame->fResult[0] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(frame->fResult[0]))); break;
        case 4: frame->fResult[0] = static_cast<uint16_t>(frame->fResult[0]); break;
        default: break;
    }
}
