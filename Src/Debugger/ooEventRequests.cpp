// EventRequest (15): Set, Clear and ClearAllBreakpoints over the list of requests.
#include "Debugger/ooEventRequests.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooJDWPCommands.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

ooEventRequest* sFirst;
ooEventRequest* sLast;
int32_t sNextId = 1;

const uint8_t kBreakpoint = 2;

void FreeRequest(ooEventRequest* request) {
    NativeFree(request->fClassMatch);
    NativeFree(request->fClassExclude);
    NativeFree(request);
}

void Unlink(ooEventRequest* request) {
    if (request->fPrevious != nullptr) request->fPrevious->fNext = request->fNext; else sFirst = request->fNext;
    if (request->fNext != nullptr) request->fNext->fPrevious = request->fPrevious; else sLast = request->fPrevious;
    FreeRequest(request);
}

// A pattern in the class names' '/' form, replacing an earlier one.
bool ReadPattern(PacketInputStream& in, char** into) {
    char* text = in.ReadCString();
    if (text == nullptr) return false;
    for (char* p = text; *p != '\0'; p++)
        if (*p == '.') *p = '/';
    NativeFree(*into);
    *into = text;
    return true;
}

// Reads one modifier into the request; the error for a bad one, or 0.
uint16_t ReadModifier(PacketInputStream& in, ooEventRequest* request) {
    uint8_t kind = in.ReadByte();
    switch (kind) {
        case 1: request->fCount = in.ReadInt(); break;
        case 2: request->fCondition = in.ReadInt(); break;
        case 3:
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
        case 5:
            if (!ReadPattern(in, &request->fClassMatch)) return kErrNone;
            break;
        case 6:
            if (!ReadPattern(in, &request->fClassExclude)) return kErrNone;
            break;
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
        default: return kErrIllegalArgument;
    }
    return kErrNone;
}

uint16_t Set(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    uint8_t kind = in.ReadByte();
    uint8_t policy = in.ReadByte();
    int32_t count = in.ReadCount(1);
    if (in.Failed()) return kErrNone;
    if (policy > 2) return kErrIllegalArgument;
    ooEventRequest* request = static_cast<ooEventRequest*>(SafeNativeAlloc(sizeof(ooEventRequest)));
    std::memset(request, 0, sizeof *request);
    request->fKind = kind;
    request->fSuspendPolicy = policy;
    for (int32_t i = 0; i < count; i++) {
        uint16_t error = ReadModifier(in, request);
        if (error != kErrNone || in.Failed()) {
            FreeRequest(request);
            return error;
        }
    }
    request->fId = sNextId++;
    request->fPrevious = sLast;
    if (sLast != nullptr) sLast->fNext = request; else sFirst = request;
    sLast = request;
    DebugTrace("-------------------------------------------\nNEW EVENTREQUEST: \n kind=%d id=%d\n"
               "-------------------------------------------\n",
               kind, request->fId);
    packet->fOut.WriteInt(request->fId);
    return kErrNone;
}

void Clear(JDWPPacket* packet) {
    uint8_t kind = packet->fIn.ReadByte();
    int32_t id = packet->fIn.ReadInt();
    if (packet->fIn.Failed()) return;
    for (ooEventRequest* request = sFirst; request != nullptr; request = request->fNext) {
        if (request->fKind == kind && request->fId == id) {
            Unlink(request);
            return;
        }
    }
}

}  // namespace

void RemoveEventRequests(uint8_t kind) {
    ooEventRequest* request = sFirst;
    while (request != nullptr) {
        ooEventRequest* next = request->fNext;
        if (kind == 0 || request->fKind == kind) Unlink(request);
        request = next;
    }
}

ooEventRequest* FirstEventRequest() { return sFirst; }

uint16_t EventRequestCommand(JDWPPacket* packet) {
    switch (packet->fCommand) {
        case 1: return Reply(packet, Set(packet));
        case 2: Clear(packet); break;
        case 3: RemoveEventRequests(kBreakpoint); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}
