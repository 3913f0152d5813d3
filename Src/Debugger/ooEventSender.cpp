// The Composite event packet (command set 64, command 100) and the stop after an event.
//
// The raising thread stops itself: under the request guard it suspends every other thread
// when the policy says all, counts its own debugger suspension, gives back Lock1 so that
// the server can run the debugger's commands, and waits until the debugger resumes it. It
// keeps Lock2, so the next event of another thread waits until this one is over.
#include "Debugger/ooEventSender.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooBreakpoints.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooDebugThreadWords.h"
#include "Debugger/ooEventMatching.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooEventTrace.h"
#include "Debugger/ooJDWPCommands.h"
#include "Debugger/ooJDWPInvoke.h"
#include "Debugger/ooTransport.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooSemaphore.h"

namespace {

const int kEventCommandSet = 64;
const int kCompositeCommand = 100;

const char* Text(ooString* string) {
    if (string == nullptr) return "";
    ooString::EnsureUTF8(string);
    return string->UTFChars();
}

// The value a field store is about to write, read by the field's type letter.
void WriteStoredValue(PacketOutputStream& out, ooField* field, const void* at) {
    const char letter = Text(field->fSignature)[0];
    ooValue value;
    switch (letter) {
        case 'B': value = ooValue_OfLong(kValueByte, *static_cast<const int8_t*>(at)); break;
        case 'C': value = ooValue_OfLong(kValueChar, *static_cast<const uint16_t*>(at)); break;
        case 'S': value = ooValue_OfLong(kValueShort, *static_cast<const int16_t*>(at)); break;
        case 'Z': value = ooValue_OfLong(kValueBoolean, *static_cast<const uint8_t*>(at) != 0); break;
        case 'I': value = ooValue_OfLong(kValueInt, *static_cast<const int32_t*>(at)); break;
        case 'J': {
            int64_t v;
            std::memcpy(&v, at, 8);
            value = ooValue_OfLong(kValueLong, v);
            break;
        }
        case 'F': {
            float f;
            std::memcpy(&f, at, 4);
            value = ooValue_OfDouble(kValueFloat, f);
            break;
        }
        case 'D': {
            double d;
            std::memcpy(&d, at, 8);
            value = ooValue_OfDouble(kValueDouble, d);
            break;
        }
        case 'L':
        case '[':
            value = ooValue_OfLong(kValueObject, 0);
            value.fValue.fObject = *static_cast<ooObject* const*>(at);
            break;
        default: value = ooValue_OfLong(kValueNone, 0); break;
    }
    out.WriteValue(value, true, true);
}

void WriteClassPrepareData(PacketOutputStream& out, const ooEventData& data) {
    out.WriteThread(data.fThread, false);
    out.WriteByte(JDWPTypeTag(data.fClass));
    out.WriteClassRef(data.fClass, false);
    WriteSignature(out, data.fClass);
    out.WriteInt(3);  // verified and prepared: its initialiser has not run yet
}

void WriteEvent(PacketOutputStream& out, const ooEventRequest* request, const ooEventData& data) {
    int id = request->fId;
    out.WriteByte(request->fKind);
    out.WriteInt(id);
    switch (request->fKind) {
        case kEventSingleStep:
        case kEventBreakpoint:
            DebugTrace("[ReqID=%d] sendEvent_BreakpointOrStep(%s.%s %d,0x%x)\n", id,
                       data.fClass ? Text(data.fClass->Name()) : "Unknown",
                       data.fMethod ? Text(data.fMethod->Name()) : "Unknown", static_cast<int>(data.fIndex),
                       static_cast<unsigned>(data.fIndex));
            out.WriteThread(data.fThread, false);
            out.WriteLocation(data.fClass, data.fMethod, data.fIndex);
            return;
        case kEventException:
            DebugTrace("[ReqID=%d] sendEvent_Exception(%s)...\n", id,
                       data.fException ? Text(data.fException->Class()->Name()) : "");
            out.WriteThread(data.fThread, false);
            out.WriteLocation(data.fClass, data.fMethod, data.fIndex);
            out.WriteObjectRef(data.fException, true);
            out.WriteLocation(data.fCatchMethod ? data.fCatchMethod->fClass : nullptr, data.fCatchMethod,
                              data.fCatchIndex);
            return;
        case kEventThreadStart:
        case kEventThreadDeath:
            DebugTrace("[ReqID=%d] sendEvent_Thread%s()\n", id, request->fKind == kEventThreadStart ? "Start" : "Death");
            out.WriteThread(data.fThread, false);
            return;
        case kEventClassPrepare:
            DebugTrace("[ReqID=%d] sendEvent_ClassPrepare(%s)\n", id, Text(data.fClass->Name()));
            WriteClassPrepareData(out, data);
            return;
        case kEventClassUnload:
            DebugTrace("[ReqID=%d] sendEvent_ClassUnload(%s)...\n", id, data.fSignature);
            out.WriteCString(data.fSignature);
            return;
        case kEventFieldAccess:
        case kEventFieldModification:
            DebugTrace("[ReqID=%d] sendEvent_Field%s()\n", id,
                       request->fKind == kEventFieldModification ? "Modification" : "Access");
            out.WriteThread(data.fThread, false);
            out.WriteLocation(data.fClass, data.fMethod, data.fIndex);
            out.WriteByte(JDWPTypeTag(data.fField->fClass));
            out.WriteClassRef(data.fField->fClass, false);
            out.WriteInt(static_cast<int32_t>(reinterpret_cast<uint32_t>(data.fField)));
            out.WriteObjectRef(data.fObject, true);
            if (request->fKind == kEventFieldModification) WriteStoredValue(out, data.fField, data.fValue);
            return;
        case kEventMethodEntry:
        case kEventMethodExit:
            DebugTrace("[ReqID=%d] sendEvent_Method%s()\n", id, request->fKind == kEventMethodEntry ? "Entry" : "Exit");
            out.WriteThread(data.fThread, false);
            out.WriteLocation(data.fClass, data.fMethod, data.fIndex);
            return;
        default:
            out.WriteThread(data.fThread, false);
            return;
    }
}

// Sends the packet; a transport that failed is left to the server thread, which notices
// on its next read and ends the session.
void SendEventPacket(JDWPPacket* packet) {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        SendCommand(packet);
        PopInterpreterTryFrame(&record);
        return;
    }
    PopInterpreterTryFrame(&record);
    if (record.fType != nullptr && std::strcmp(record.fType, kThrowTagTransport) == 0) NativeFree(record.fValue);
}

ooTransport* ServerTransport() {
    ooDebugServer* server = DebugServer();
    return server != nullptr ? server->fConnection.fTransport : nullptr;
}

// Waits, outside MustComplete and the command lock, until the debugger resumes the thread.
void WaitUntilResumed(ooThread* self) {
    int32_t lockDepth = LeaveEventLock1Completely();
    int mustComplete = ooJThread::LeaveMCCompletely(self);
    while (__atomic_load_n(&self->fSuspendCount, __ATOMIC_SEQ_CST) > 0)
        ooSemaphore_Wait(&self->fResumeSemaphore, 0);
    ooJThread::EnterMCMultiple(self, mustComplete);
    EnterEventLock1(lockDepth);
}

// Stops the thread inside its event until it is resumed, runs the invocations the debugger
// asks for meanwhile, and stops again after each as the invocation's options say.
void StandInEvent(ooThread* self, uint8_t policy) {
    SetAtEvent(self, true);
    while (policy != 0) {
        if (policy == 2) ooDebugServer::SuspendAll();  // every thread but this one
        self->fDebugSuspendCount++;
        __atomic_add_fetch(&self->fSuspendCount, 1, __ATOMIC_SEQ_CST);
        SetEventThread(self);
        WaitUntilResumed(self);
        if (EventThread() == self) SetEventThread(nullptr);
        policy = RunPendingInvocation(self);
    }
    SetAtEvent(self, false);
}

}  // namespace

bool EventGate(ooThread* thread, bool deadAllowed) {
    ooDebugServer* server = DebugServer();
    if (server == nullptr || thread == nullptr) return false;
    ooTransport* transport = server->fConnection.fTransport;
    if (transport == nullptr || !transport->IsOpen()) return false;
    if (ooDebugServer::IsServerThread(thread) || IsAtEvent(thread)) return false;
    if (!deadAllowed && thread->fJavaThread != nullptr &&
        *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_Thread_dead, thread->fJavaThread)) != 0)
        return false;
    return true;
}

void RaiseEvent(ooThread* self, ooEventSet* set, const ooEventData& data, int32_t forcePolicy) {
    if (!ConsumeCounts(set)) return;
    ooTransport* transport = ServerTransport();
    if (transport == nullptr) return;
    uint8_t policy = SuspendPolicyOf(set);
    if (forcePolicy >= 0) policy = static_cast<uint8_t>(forcePolicy);
    JDWPPacket packet(transport, kEventCommandSet, kCompositeCommand, 0);
    packet.fOut.WriteByte(policy);
    packet.fOut.WriteInt(set->fCount);
    for (int32_t i = 0; i < set->fCount; i++) WriteEvent(packet.fOut, set->fRequests[i], data);
    SendEventPacket(&packet);
    if (self == nullptr || ooDebugServer::IsServerThread(self) || policy == 0) return;
    // A debugger gone meanwhile cannot resume the thread (the connection closes under the
    // command lock, which this thread holds).
    if (!transport->IsOpen()) return;
    StandInEvent(self, policy);
    // A step the debugger asked for while the thread stood here starts from this frame;
    // breakpoints and steps arm their next step themselves.
    uint8_t kind = set->fRequests[0]->fKind;
    if (kind != kEventBreakpoint && kind != kEventSingleStep) StepSetup(self);
}

void SendVMStartEvent(ooThread* thread) {
    ooTransport* transport = ServerTransport();
    if (transport == nullptr) return;
    DebugTrace("sendEvent_VMStart()...\n");
    JDWPPacket packet(transport, kEventCommandSet, kCompositeCommand, 0);
    packet.fOut.WriteByte(2);
    packet.fOut.WriteInt(1);
    packet.fOut.WriteByte(kEventVMStart);
    packet.fOut.WriteInt(0);
    packet.fOut.WriteThread(thread, false);
    SendEventPacket(&packet);
}

void SendVMDeathEvent() {
    ooTransport* transport = ServerTransport();
    if (transport == nullptr || !transport->IsOpen()) return;
    JDWPPacket packet(transport, kEventCommandSet, kCompositeCommand, 0);
    packet.fOut.WriteByte(2);
    packet.fOut.WriteInt(1);
    packet.fOut.WriteByte(kEventVMDeath);
    packet.fOut.WriteInt(0);
    SendEventPacket(&packet);
}

bool CurrentLocation(ooThread* thread, ooMethod** method, uint32_t* offset, ooObject** receiver) {
    ooPlatform_x86::StackTraceIterator frames(thread);
    if (!frames.NextMethod()) return false;
    *method = frames.Method();
    int32_t pc = frames.PCOffset(false);
    *offset = pc > 0 ? static_cast<uint32_t>(pc) : 0;
    if (receiver != nullptr) {
        *receiver = nullptr;
        ooMethod* m = frames.Method();
        ooFrame* frame = frames.InterpreterFrame();
        if (frame != nullptr && (m->fFlags & ooSTATIC) == 0 && m->fByteCode != nullptr) {
            // Local 0 sits right above the frame record, the last local first.
            uint32_t* local0 = reinterpret_cast<uint32_t*>(frame + 1) + m->fByteCode->fLocalSize - 1;
            *receiver = reinterpret_cast<ooObject*>(*local0);
        }
    }
    return true;
}
