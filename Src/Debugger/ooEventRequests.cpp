// EventRequest (15): Set, Clear and ClearAllBreakpoints over the list of requests, with
// the bookkeeping a request brings: the watched-field table for field requests, the
// method-event counter that switches the interpreter's reporting entry stubs, and the
// breakpoints of requests with a location.
#include "Debugger/ooEventRequests.h"

#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooBreakpoints.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooEventTrace.h"
#include "Debugger/ooJDWPCommands.h"
#include "Debugger/ooWatchedFields.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

// Decodes a debugger command into a record on a doubly linked list and keeps counters, field
// watches and breakpoints in step with that list. Set fills a zeroed record modifier by modifier,
// and only when all of them are accepted does Append link it and raise its bookkeeping. Unlink is
// the counterpart of Append and serves both Clear and RemoveEventRequests. Set, Clear and
// RemoveEventRequests take the request guard before they touch the list, because the helpers take
// no lock themselves.
volatile int32_t gMethodEventRequests;
// Number of exception requests in the list: Append raises it and Unlink lowers it.
volatile int32_t gDebuggerExceptionRequests;

namespace {

const uint16_t kErrOutOfMemory = 110;

ooEventRequest* sFirst;
ooEventRequest* sLast;
// Starts at 1, so no request shares the id 0 that the VM start and death events carry.
int32_t sNextId = 1;
int32_t sRequestCount;
bool sEntryEventsWereOn;  // the name space reported method events before the first request

bool IsMethodKind(uint8_t kind) { return kind == kEventMethodEntry || kind == kEventMethodExit; }
bool IsFieldKind(uint8_t kind) { return kind == kEventFieldAccess || kind == kEventFieldModification; }

// Only the edges switch the stubs: going 0 to 1 saves the earlier setting and turns reporting on,
// 1 to 2 and back to 1 change just the number, and 1 to 0 turns it off unless it was on before.
// Without a system name space only the number moves.
void CountMethodRequest(int32_t delta) {
    ooNameSpace* space = SystemNameSpace();
    int32_t before = gMethodEventRequests;
    gMethodEventRequests = before + delta;
    if (space == nullptr) return;
    if (before == 0 && delta > 0) {
        sEntryEventsWereOn = space->fMethodEntryEvents != 0;
        space->SetMethodEntryEvents(true);
    } else if (gMethodEventRequests == 0 && !sEntryEventsWereOn) {
        // Another user of the reporting stubs (the profiler interface, method tracing) keeps
        // them when it had them first.
        space->SetMethodEntryEvents(false);
    }
}

// Frees the record and the patterns it owns; classes, methods and fields are only pointed at.
// Undoes no bookkeeping, so a request that Append has linked must go through Unlink.
void FreeRequest(ooEventRequest* request) {
    NativeFree(request->fClassMatch);
    NativeFree(request->fClassExclude);
    NativeFree(request->fSourceMatch);
    NativeFree(request);
}

// The record is freed at the end, so a caller walking the list must read fNext beforehand or stop.
// The bookkeeping is undone first because it still reads the request's fields. fWatched is tested
// so that only a watch which AddFieldWatch granted is given back.
void Unlink(ooEventRequest* request) {
    if (request->fLocationMethod != nullptr) ClearRequestBreakpoint(request);
    if (IsFieldKind(request->fKind) && request->fWatched) RemoveFieldWatch(request->fField);
    if (IsMethodKind(request->fKind)) CountMethodRequest(-1);
    if (request->fKind == kEventException) gDebuggerExceptionRequests--;
    if (request->fPrevious != nullptr) request->fPrevious->fNext = request->fNext; else sFirst = request->fNext;
    if (request->fNext != nullptr) request->fNext->fPrevious = request->fPrevious; else sLast = request->fPrevious;
    sRequestCount--;
    FreeRequest(request);
}

// A pattern in the class names' '/' form (with slashes, for a class pattern), replacing an
// earlier one; the error for a pattern past its bound, or 0.
uint16_t ReadPattern(PacketInputStream& in, char** into, bool className) {
    char* text = in.ReadCString();
    if (text == nullptr) return kErrNone;
    // Exactly 512 characters still pass; 513 are refused, and the text is freed here because no
    // request owns it yet.
    if (std::strlen(text) > kMaxPatternLength) {
        NativeFree(text);
        return kErrIllegalArgument;
    }
    if (className)
        for (char* p = text; *p != '\0'; p++)
            if (*p == '.') *p = '/';
    // The same modifier may come twice in one packet; the later pattern wins and the earlier one
    // must not leak.
    NativeFree(*into);
    *into = text;
    return kErrNone;
}

// Reads one modifier into the request; the error for a bad one, or 0.
uint16_t ReadModifier(PacketInputStream& in, ooEventRequest* request) {
    // A packet that ends early is not given an error code here: several cases return kErrNone, and
    // Set notices through Failed().
    uint8_t kind = in.ReadByte();
    switch (kind) {
        case 1: request->fCount = in.ReadInt(); break;
        case 2: request->fCondition = in.ReadInt(); break;
        case 3:
        // Both kinds store into fThreadId, so the later of the two decides the thread; a step goes
        // on with its size and depth.
        case 10: {
            uint32_t id = in.ReadID();
            if (in.ReadThreadIdUnknown(id)) return kErrInvalidThread;
            request->fThreadId = id;
            if (kind == 10) {
                request->fStepSize = in.ReadInt();
                request->fStepDepth = in.ReadInt();
            }
            break;
        }
        case 4:
            request->fClass = in.ReadReferenceType();
            if (request->fClass == nullptr && !in.Failed()) return kErrInvalidClass;
            break;
        case 5: return ReadPattern(in, &request->fClassMatch, true);
        case 6: return ReadPattern(in, &request->fClassExclude, true);
        case 7: {
            int64_t index;
            in.ReadLocation(&request->fLocationClass, &request->fLocationMethod, &index);
            if (in.Failed()) return kErrNone;
            if (request->fLocationClass == nullptr) return kErrInvalidClass;
            if (!IsMethodOf(request->fLocationClass, request->fLocationMethod)) return kErrInvalidMethodId;
            request->fLocationIndex = static_cast<uint32_t>(index);
            break;
        }
        case 8: {
            ooObject* type = in.ReadObjectRef();
            // A null reference alone is ambiguous: it may mean every exception or an id the
            // debugger made up. LastIdKnown tells them apart.
            bool known = in.LastIdKnown();
            request->fCaught = in.ReadBoolean();
            request->fUncaught = in.ReadBoolean();
            if (!known) return kErrInvalidClass;
            request->fExceptionClass = reinterpret_cast<ooClass*>(type);  // null: every exception
            break;
        }
        case 9: {
            ooClass* cls = in.ReadReferenceType();
            ooField* field = ReadFieldOf(in, cls);
            if (in.Failed()) return kErrNone;
            if (cls == nullptr) return kErrInvalidClass;
            if (field == nullptr) return kErrInvalidFieldId;
            request->fField = field;
            break;
        }
        case 11: {
            // InstanceOnly: kept as the id, which follows the object when it moves.
            uint32_t id = in.ReadID();
            if (in.Failed()) return kErrNone;
            ooObject* object = id != 0 ? static_cast<ooObject*>(JDWPIdToObject(id)) : nullptr;
            if (object == nullptr) return kErrInvalidObject;
            request->fInstanceId = id;
            break;
        }
        case 12: return ReadPattern(in, &request->fSourceMatch, false);
        default: return kErrIllegalArgument;
    }
    return kErrNone;
}

void Append(ooEventRequest* request) {
    request->fId = sNextId++;
    request->fPrevious = sLast;
    if (sLast != nullptr) sLast->fNext = request; else sFirst = request;
    sLast = request;
    sRequestCount++;
    if (IsMethodKind(request->fKind)) CountMethodRequest(1);
    if (request->fKind == kEventException) gDebuggerExceptionRequests++;
    // A field request without a field modifier has no field to watch, so fWatched stays 0.
    if (IsFieldKind(request->fKind) && request->fField != nullptr) request->fWatched = AddFieldWatch(request->fField);
}

uint16_t Set(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    uint8_t kind = in.ReadByte();
    uint8_t policy = in.ReadByte();
    int32_t count = in.ReadCount(1);
    if (in.Failed()) return kErrNone;
    if (policy > 2) return kErrIllegalArgument;
    ooEventRequestGuard guard;
    // Tested under the guard, so the count cannot change before Append: with 999 requests one more
    // is accepted, with 1000 it is refused.
    if (sRequestCount >= kMaxEventRequests) return kErrOutOfMemory;
    ooEventRequest* request = static_cast<ooEventRequest*>(SafeNativeAlloc(sizeof(ooEventRequest)));
    // Zero stands for "no such filter" in the optional fields, and FreeRequest relies on unset
    // patterns being null when a modifier fails early.
    std::memset(request, 0, sizeof *request);
    request->fKind = kind;
    request->fSuspendPolicy = policy;
    for (int32_t i = 0; i < count; i++) {
        uint16_t error = ReadModifier(in, request);
        // Nothing has been linked or counted yet, so freeing the record is the whole clean-up.
        // After a short read the error returned may still be kErrNone.
        if (error != kErrNone || in.Failed()) {
            FreeRequest(request);
            return error;
        }
    }
    Append(request);
    // Breakpoints and steps are armed only after Append, when the request is in the list and has
    // its id.
    if (kind == kEventBreakpoint) InstallRequestedBreakpoints();
    if (kind == kEventSingleStep) ArmStepRequest(request);
    if (DebugTraceOn()) {
        DebugTrace("-------------------------------------------\nNEW EVENTREQUEST: \n");
        TraceRequest(request);
        DebugTrace("-------------------------------------------\n");
    }
    packet->fOut.WriteInt(request->fId);
    return kErrNone;
}

// Kind and id must both match. An id that is not in the list changes nothing, and the command is
// still answered with kErrNone.
void Clear(JDWPPacket* packet) {
    uint8_t kind = packet->fIn.ReadByte();
    int32_t id = packet->fIn.ReadInt();
    if (packet->fIn.Failed()) return;
    ooEventRequestGuard guard;
    for (ooEventRequest* request = sFirst; request != nullptr; request = request->fNext) {
        if (request->fKind == kind && request->fId == id) {
            Unlink(request);
            return;
        }
    }
}

}  // namespace

ooEventRequest* FirstEventRequest() { return sFirst; }

void RemoveEventRequests(uint8_t kind) {
    ooEventRequestGuard guard;
    ooEventRequest* request = sFirst;
    while (request != nullptr) {
        // Unlink frees the request, so its successor is read first.
        ooEventRequest* next = request->fNext;
        if (kind == 0 || request->fKind == kind) Unlink(request);
        request = next;
    }
    if (kind == 0 || kind == kEventBreakpoint) ClearAllBreakpoints();
}

uint16_t EventRequestCommand(JDWPPacket* packet) {
    switch (packet->fCommand) {
        // Set has already written the new id to the reply when it succeeds; Reply adds the error
        // code it returned.
        case 1: return Reply(packet, Set(packet));
        case 2: Clear(packet); break;
        case 3: RemoveEventRequests(kEventBreakpoint); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}
