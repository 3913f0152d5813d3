// The hooks by which the VM reports what a debugger may ask about: thread start and death,
// method entry and exit, exceptions, field access and modification, class preparation
// and unloading, breakpoints and steps, VM death. Each returns at once while no debugger
// is attached (the method and field hooks test a counter first); past the gate it takes
// the request guard, matches the requests and raises the event.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooCatchLocation.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooDebugThreadWords.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooEventMatching.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooEventSender.h"
#include "Debugger/ooJDWPPacket.h"
#include "Debugger/ooTransport.h"
#include "Debugger/ooWatchedFields.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

const char kBreakpointException[] = "orvo/debugger/BreakpointException";

// Set once the VM-death event went out: the exit path and the debugger's stop both send it.
bool sDeathSent;

ooEventData DataAt(ooThread* thread, ooMethod* method, int64_t index) {
    ooEventData data;
    std::memset(&data, 0, sizeof data);
    data.fThread = thread;
    data.fMethod = method;
    data.fClass = method != nullptr ? method->fClass : nullptr;
    data.fIndex = index;
    return data;
}

bool IsBreakpointException(ooObject* exception) {
    ooString* name = exception != nullptr ? exception->Class()->Name() : nullptr;
    if (name == nullptr) return false;
    ooString::EnsureUTF8(name);
    return std::strcmp(name->UTFChars(), kBreakpointException) == 0;
}

}  // namespace

void NotifyDebuggerThreadEvent(ooThread* thread, bool start) {
    ooThread* self = ooThread_Current();
    if (!EventGate(thread, !start)) return;
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    MatchThreadRequests(thread, start, &set);
    if (set.fCount == 0) return;
    RaiseEvent(self == thread ? self : nullptr, &set, DataAt(thread, nullptr, 0), -1);
}

void NotifyDebuggerMethodEvent(ooMethod* method, uint8_t* pc, bool entry, ooObject* receiver) {
    if (gMethodEventRequests == 0) return;
    ooThread* self = ooThread_Current();
    if (method == nullptr || !EventGate(self, false)) return;
    // A frame the handler search unwinds hands over its caller's position: only a pc
    // inside the method's own code is a location of it (else its start).
    int64_t index = 0;
    if (pc != nullptr && method->fByteCode != nullptr && !method->IsNative()) {
        int64_t at = pc - method->fByteCode->Code();
        if (at >= 0 && at < method->fByteCode->fCodeLength) index = at;
    }
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    ooEventPlace place = {self, method->fClass, receiver};
    MatchMethodRequests(place, !entry, &set);
    if (set.fCount == 0) return;
    RaiseEvent(self, &set, DataAt(self, method, index), -1);
}

void NotifyDebuggerException(ooThread* thread, ooMethod* method, uint32_t offset, ooMethod* catchMethod,
                             uint32_t catchOffset, ooObject* exception) {
    if (DebugServer() == nullptr || !EventGate(thread, false) || thread != ooThread_Current()) return;
    // The handler search runs once for each activation the exception passes: a throw that
    // left its own activation uncaught was reported already.
    ooObject* passing = reinterpret_cast<ooObject*>(thread->fEngine44[kPropagatingWord]);
    thread->fEngine44[kPropagatingWord] = 0;
    if (passing == exception) return;
    // A step in progress goes on as a step over the line, past the handler search.
    if (thread->fStepperAction != nullptr) thread->fStepperAction = reinterpret_cast<void*>(4);
    if (catchMethod == nullptr) {
        thread->fEngine44[kPropagatingWord] = reinterpret_cast<uint32_t>(exception);
        FindCatchLocation(thread, exception, &catchMethod, &catchOffset);
    }
    if (IsBreakpointException(exception)) catchMethod = nullptr;
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    ooObject* receiver = nullptr;
    ooMethod* top;
    uint32_t topOffset;
    if (CurrentLocation(thread, &top, &topOffset, &receiver) && top != method) receiver = nullptr;
    ooEventPlace place = {thread, method != nullptr ? method->fClass : nullptr, receiver};
    MatchExceptionRequests(place, exception, catchMethod != nullptr, &set);
    if (set.fCount == 0) return;
    ooEventData data = DataAt(thread, method, offset);
    data.fException = exception;
    data.fCatchMethod = catchMethod;
    data.fCatchIndex = catchMethod != nullptr ? catchOffset : 0;
    RaiseEvent(thread, &set, data, -1);
}

void NotifyDebuggerFieldEvent(ooObject* object, ooField* field, const void* newValue) {
    if (!IsFieldWatched(field)) return;
    ooThread* self = ooThread_Current();
    if (!EventGate(self, false)) return;
    ooMethod* method = nullptr;
    uint32_t offset = 0;
    ooObject* receiver = nullptr;
    CurrentLocation(self, &method, &offset, &receiver);
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    ooEventPlace place = {self, method != nullptr ? method->fClass : nullptr, object};
    MatchFieldRequests(place, field, newValue != nullptr, &set);
    if (set.fCount == 0) return;
    ooEventData data = DataAt(self, method, offset);
    data.fField = field;
    data.fObject = object;
    data.fValue = newValue;
    RaiseEvent(self, &set, data, -1);
}

void NotifyDebuggerClassPrepare(ooThread* thread, ooClass* cls) {
    if (DebugServer() == nullptr || cls == nullptr || !EventGate(thread, false)) return;
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    MatchClassPrepareRequests(thread, cls, &set);
    if (set.fCount == 0) return;
    ooEventData data = DataAt(thread, nullptr, 0);
    data.fClass = cls;
    RaiseEvent(thread == ooThread_Current() ? thread : nullptr, &set, data, -1);
}

// Only the command lock, which guards the output buffer: a thread stopped at an event
// holds the guard's outer lock until it is resumed, and the VM must still be able to end.
void NotifyDebuggerVMDeath() {
    ooDebugServer* server = DebugServer();
    if (server == nullptr || sDeathSent) return;
    EnterCommandLock();
    if (!sDeathSent) {
        sDeathSent = true;
        SendVMDeathEvent();
    }
    LeaveCommandLock();
}

void MatchSingleStepRequests(ooThread* thread, ooEventSet* set) {
    set->fCount = 0;
    ooEventRequestGuard guard;
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext) {
        if (r->fKind != kEventSingleStep || r->fCount < 0) continue;
        if (r->fThreadId != 0 && thread != nullptr &&
            reinterpret_cast<uint32_t>(JDWPIdToObject(r->fThreadId)) != thread->fThreadNumber)
            continue;
        if (set->fCount < ooEventSet::kRoom) set->fRequests[set->fCount++] = r;
    }
}

void NotifyBreakpointOrStep(ooThread* thread) {
    if (!EventGate(thread, false)) return;
    ooMethod* method = nullptr;
    uint32_t offset = 0;
    ooObject* receiver = nullptr;
    if (!CurrentLocation(thread, &method, &offset, &receiver)) return;
    ooEventRequestGuard guard;
    ooEventSet set;
    set.fCount = 0;
    ooEventPlace place = {thread, method->fClass, receiver};
    MatchStepRequests(place, &set);
    if (set.fCount == 0) MatchBreakpointRequests(place, method, offset, &set);
    if (set.fCount == 0) return;
    RaiseEvent(thread, &set, DataAt(thread, method, offset), -1);
}
