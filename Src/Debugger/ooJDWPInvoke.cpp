// Method invocation on a suspended thread (ClassType.InvokeMethod and NewInstance,
// ObjectReference.InvokeMethod).
//
// An invocation runs on the target thread while it stands inside a debugger event, where
// it can run Java code with its own frames intact. The server thread checks the arguments
// against the method's descriptor, keeps the objects among them from being collected or
// moved, records the call in the thread and resumes it (alone with the single-threaded
// option, else with every thread); the reply follows from the invoking thread. A thread the
// debugger merely suspended is not inside an event and is refused.
#include "Debugger/ooJDWPInvoke.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooDebugThreadWords.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooJDWPCommands.h"
#include "Debugger/ooTransport.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

// The call the debugger left in a thread: the argument words as the method takes them
// (receiver first), with the objects among them held.
struct ooPendingInvocation {
    ooMethod* fMethod;
    ooClass* fNewClass;        // NewInstance: the class to make an object of, else null
    uint32_t fWordCount;
    uint32_t* fWords;
    ooObject** fHeld;          // the objects held while the call waits
    uint32_t fHeldCount;
    uint32_t fPacketId;
    int fCommandSet;
    int fCommand;
    bool fSingleThreaded;
    ooTransport* fTransport;
};

namespace {

const int32_t kInvokeSingleThreaded = 1;
const int32_t kInvokeNonVirtual = 2;

// The next parameter letter of a descriptor, moving past the type; 0 at the ')'.
char NextParameter(const char** cursor) {
    const char* p = *cursor;
    char letter = *p;
    if (letter == ')' || letter == '\0') return 0;
    while (*p == '[') p++;
    if (*p == 'L') {
        while (*p != ';' && *p != '\0') p++;
    }
    if (*p != '\0') p++;
    *cursor = p;
    return letter;
}

// The descriptor of the parameter starting at p, copied for ConformsTo.
bool ObjectConforms(ooObject* object, const char* start, const char* end) {
    if (object == nullptr) return true;
    char descriptor[512];
    size_t length = static_cast<size_t>(end - start);
    if (length >= sizeof descriptor) return false;
    std::memcpy(descriptor, start, length);
    descriptor[length] = '\0';
    return ConformsTo(object->Class(), descriptor);
}

bool IsIntegral(uint8_t tag) {
    return tag == kValueByte || tag == kValueChar || tag == kValueShort || tag == kValueInt;
}

// One argument into words by the parameter's type, with the widening Java allows; false
// for a value of another type.
bool PutArgument(const ooValue& value, char letter, const char* start, const char* end, uint32_t* words,
                 uint32_t* at) {
    int64_t integer = ooValueMD_GetLong(&value.fValue);
    switch (letter) {
        case 'Z':
            if (value.fTag != kValueBoolean) return false;
            words[(*at)++] = static_cast<uint32_t>(integer);
            return true;
        case 'B':
        case 'C':
        case 'S':
        case 'I':
            if (!IsIntegral(value.fTag)) return false;
            if (letter != 'I' && value.fTag != kValueByte && value.fTag != static_cast<uint8_t>(
                letter == 'C' ? kValueChar : letter == 'S' ? kValueShort : kValueByte))
                return false;
            words[(*at)++] = static_cast<uint32_t>(integer);
            return true;
        case 'J': {
            if (!IsIntegral(value.fTag) && value.fTag != kValueLong) return false;
            uint64_t bits = static_cast<uint64_t>(integer);
            words[(*at)++] = static_cast<uint32_t>(bits);
            words[(*at)++] = static_cast<uint32_t>(bits >> 32);
            return true;
        }
        case 'F': {
            float f;
            if (value.fTag == kValueFloat) f = static_cast<float>(ooValueMD_GetDouble(&value.fValue));
            else if (IsIntegral(value.fTag) || value.fTag == kValueLong) f = static_cast<float>(integer);
            else return false;
            std::memcpy(&words[(*at)++], &f, 4);
            return true;
        }
        case 'D': {
            double d;
            if (value.fTag == kValueFloat || value.fTag == kValueDouble) d = ooValueMD_GetDouble(&value.fValue);
            else if (IsIntegral(value.fTag) || value.fTag == kValueLong) d = static_cast<double>(integer);
            else return false;
            std::memcpy(&words[*at], &d, 8);
            *at += 2;
            return true;
        }
        case 'L':
        case '[':
            if (value.fTag != kValueObject || !ObjectConforms(value.fValue.fObject, start, end)) return false;
            words[(*at)++] = reinterpret_cast<uint32_t>(value.fValue.fObject);
            return true;
        default: return false;
    }
}

// What a call that threw returns: zero of the method's return type, as debuggers expect.
ooValue ZeroOfReturnType(ooMethod* method) {
    ooString::EnsureUTF8(method->fSignature);
    const char* close = std::strchr(method->fSignature->UTFChars(), ')');
    switch (close != nullptr ? close[1] : 'V') {
        case 'Z': return ooValue_OfLong(kValueBoolean, 0);
        case 'B': return ooValue_OfLong(kValueByte, 0);
        case 'C': return ooValue_OfLong(kValueChar, 0);
        case 'S': return ooValue_OfLong(kValueShort, 0);
        case 'I': return ooValue_OfLong(kValueInt, 0);
        case 'J': return ooValue_OfLong(kValueLong, 0);
        case 'F': return ooValue_OfDouble(kValueFloat, 0);
        case 'D': return ooValue_OfDouble(kValueDouble, 0);
        case 'L':
        case '[': return ooValue_OfLong(kValueObject, 0);
        default: return ooValue_OfLong(kValueNone, 0);
    }
}

void Hold(ooPendingInvocation* call, ooObject* object) {
    if (object == nullptr) return;
    gObjectHeap->AddObjectRef(object);
    call->fHeld[call->fHeldCount++] = object;
}

void FreeInvocation(ooPendingInvocation* call) {
    for (uint32_t i = 0; i < call->fHeldCount; i++) gObjectHeap->RemoveObjectRef(call->fHeld[i]);
    NativeFree(call->fHeld);
    NativeFree(call->fWords);
    NativeFree(call);
}

// The method the receiver's class runs for the named one: its override, or the method
// itself when none (or for a private method or a constructor, which do not dispatch).
ooMethod* VirtualTarget(ooMethod* method, ooObject* receiver) {
    if ((method->fFlags & ooSTATIC) != 0 || method->IsConstructor() || (method->fModifiers & 0x0002) != 0)
        return method;
    for (ooClass* c = receiver->Class(); c != nullptr; c = LinkedSuperClass(c)) {
        for (uint16_t i = 0; i < c->fMethodCount; i++) {
            ooMethod* candidate = &c->fMethods[i];
            if (candidate->fName == method->fName && candidate->fSignature == method->fSignature &&
                (candidate->fFlags & (ooSTATIC | ooABSTRACT)) == 0)
                return candidate;
        }
    }
    return method;
}

// The error that refuses the call, or 0.
uint16_t CheckTarget(ooThread* thread, ooMethod* method, ooObject* receiver, bool construct) {
    if (PendingInvocation(thread) != nullptr) return kErrAlreadyInvoking;
    // Debuggers take INVALID_THREAD for "not suspended by an event" (their
    // IncompatibleThreadStateException); THREAD_NOT_SUSPENDED reads to them as an internal fault.
    if (!IsAtEvent(thread) || thread->fDebugSuspendCount <= 0) return kErrInvalidThread;
    bool isStatic = (method->fFlags & ooSTATIC) != 0;
    if (construct && isStatic) return kErrInvalidMethodId;
    if (!construct && receiver == nullptr && !isStatic) return kErrInvalidMethodId;
    if ((method->fFlags & ooABSTRACT) != 0 && (receiver == nullptr || construct)) return kErrInvalidMethodId;
    return kErrNone;
}

}  // namespace

uint16_t InvokeCommand(JDWPPacket* packet, ooClass* cls, ooObject* receiver, bool construct) {
    PacketInputStream& in = packet->fIn;
    ooThread* thread = in.ReadThread();
    if (receiver != nullptr) cls = in.ReadReferenceType();
    ooMethod* method = ReadMethodOf(in, cls);
    int32_t count = in.ReadCount(2);
    ooValue* values = static_cast<ooValue*>(SafeNativeAlloc(sizeof(ooValue) * (count > 0 ? count : 1)));
    bool valuesKnown = true;
    for (int32_t i = 0; i < count && !in.Failed(); i++)
        if (!in.ReadValue(&values[i]) && !in.Failed()) valuesKnown = false;
    int32_t options = in.ReadInt();
    uint16_t error = kErrNone;
    if (in.Failed()) error = kErrIllegalArgument;
    else if (!valuesKnown) error = kErrInvalidObject;
    else if (thread == nullptr) error = kErrInvalidThread;
    else if (cls == nullptr) error = kErrInvalidClass;
    else if (method == nullptr || construct != method->IsConstructor()) error = kErrInvalidMethodId;
    else error = CheckTarget(thread, method, receiver, construct);
    if (error != kErrNone) {
        NativeFree(values);
        return Reply(packet, error);
    }
    if (receiver != nullptr && (options & kInvokeNonVirtual) == 0) method = VirtualTarget(method, receiver);

    // Two words for each argument and the receiver are enough for any descriptor.
    ooPendingInvocation* call = static_cast<ooPendingInvocation*>(SafeNativeAlloc(sizeof(ooPendingInvocation)));
    std::memset(call, 0, sizeof *call);
    call->fWords = static_cast<uint32_t*>(SafeNativeAlloc(sizeof(uint32_t) * (2 * count + 2)));
    call->fHeld = static_cast<ooObject**>(SafeNativeAlloc(sizeof(ooObject*) * (count + 2)));
    uint32_t at = 0;
    if (receiver != nullptr) call->fWords[at++] = reinterpret_cast<uint32_t>(receiver);
    if (construct) {
        call->fNewClass = method->fClass;
        at++;  // the new object goes here
    }
    ooString::EnsureUTF8(method->fSignature);
    const char* cursor = method->fSignature->UTFChars() + 1;
    int32_t given = 0;
    for (;;) {
        const char* start = cursor;
        char letter = NextParameter(&cursor);
        if (letter == 0) break;
        if (given >= count || !PutArgument(values[given], letter, start, cursor, call->fWords, &at)) {
            error = given >= count ? kErrIllegalArgument : kErrTypeMismatch;
            break;
        }
        given++;
    }
    if (error == kErrNone && given != count) error = kErrIllegalArgument;
    if (error != kErrNone) {
        NativeFree(values);
        FreeInvocation(call);
        return Reply(packet, error);
    }
    Hold(call, receiver);
    for (int32_t i = 0; i < count; i++)
        if (values[i].fTag == kValueObject) Hold(call, values[i].fValue.fObject);
    NativeFree(values);
    call->fMethod = method;
    call->fWordCount = at;
    call->fPacketId = packet->fId;
    call->fCommandSet = packet->fCommandSet;
    call->fCommand = packet->fCommand;
    call->fSingleThreaded = (options & kInvokeSingleThreaded) != 0;
    call->fTransport = packet->fTransport;
    SetPendingInvocation(thread, call);
    DebugTrace("invokeMethod: thread %u resumed for the call\n", thread->fThreadNumber);
    if (call->fSingleThreaded) ooDebugServer::ResumeThread(thread);
    else ooDebugServer::ResumeAll();
    return kErrNone;  // the invoking thread replies
}

uint8_t RunPendingInvocation(ooThread* self) {
    ooPendingInvocation* call = PendingInvocation(self);
    if (call == nullptr) return 0;
    // The call runs without Lock1, so that the server answers other commands meanwhile;
    // events on this thread are not raised while it stands inside its event.
    int32_t depth = LeaveEventLock1Completely();
    volatile ooValue result = ooValue_OfLong(kValueNone, 0);
    ooObject* volatile exception = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        uint32_t* words = call->fWords;
        if (call->fNewClass != nullptr) {
            ooClass* cls = call->fNewClass;
            if (!(cls->fInternal & ooINITIALIZED)) ooClass::Link(cls, true, true);
            ooObject* object = ooObject_New(cls, 0);
            Hold(call, object);  // its word lies in the native heap, where no scan finds it
            words[0] = reinterpret_cast<uint32_t>(object);
            InvokeMethodWords(call->fMethod, words);
            ooValue made = ooValue_OfLong(kValueObject, 0);
            made.fValue.fObject = object;
            const_cast<ooValue&>(result) = made;
        } else {
            const_cast<ooValue&>(result) = InvokeMethodWords(call->fMethod, words);
        }
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        exception = TakeCaughtException(&record);
        const_cast<ooValue&>(result) = ZeroOfReturnType(call->fMethod);
    }
    EnterEventLock1(depth);
    JDWPPacket reply(call->fTransport, call->fCommandSet, call->fCommand, call->fPacketId);
    ooValue value = const_cast<ooValue&>(result);
    if (call->fNewClass != nullptr) reply.fOut.WriteObjectRef(exception == nullptr ? value.fValue.fObject : nullptr, true);
    else reply.fOut.WriteValue(value, true, true);
    reply.fOut.WriteObjectRef(exception, true);
    SetPendingInvocation(self, nullptr);
    volatile uint8_t policy = call->fSingleThreaded ? 1 : 2;
    ooCatchHandler sendRecord;
    if (OO_TRY(sendRecord)) {
        if (reply.fTransport->IsOpen()) SendReply(&reply, kErrNone);
        PopInterpreterTryFrame(&sendRecord);
    } else {
        PopInterpreterTryFrame(&sendRecord);
        if (sendRecord.fType != nullptr && std::strcmp(sendRecord.fType, kThrowTagTransport) == 0)
            NativeFree(sendRecord.fValue);  // the debugger went away; the server notices
    }
    FreeInvocation(call);
    return policy;
}
