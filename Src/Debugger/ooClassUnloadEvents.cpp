// Class-unload events. The collector unloads classes on its own thread with the world
// stopped, where it must not wait for the request guard: a thread stopped at an event
// holds the guard's outer lock, and the server thread may hold the inner one in the middle
// of a command. So the unloaded class's name is queued, and the queue is sent at once when
// both locks are free, else by the server thread before its next command. These events
// never stop a thread (policy 0): the collecting thread could not be resumed.
#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooEventMatching.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooEventSender.h"
#include "Debugger/ooTransport.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

struct PendingUnload {
    PendingUnload* fNext;
    char fSignature[1];  // "L<name>;", or an array class's descriptor
};

PendingUnload* volatile sPending;

bool AnyUnloadRequest() {
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kEventClassUnload) return true;
    return false;
}

void Push(const char* name) {
    size_t length = std::strlen(name);
    bool array = name[0] == '[';
    PendingUnload* node = static_cast<PendingUnload*>(NativeAlloc(sizeof(PendingUnload) + length + 2));
    if (node == nullptr) return;
    if (array) std::memcpy(node->fSignature, name, length + 1);
    else std::snprintf(node->fSignature, length + 3, "L%s;", name);
    node->fNext = sPending;
    while (!__atomic_compare_exchange_n(&sPending, &node->fNext, node, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
    }
}

void SendOne(const PendingUnload* node) {
    // The name for the patterns: the signature without 'L' and ';'.
    char name[512];
    const char* signature = node->fSignature;
    size_t length = std::strlen(signature);
    bool plain = signature[0] == 'L' && length >= 2;
    const char* from = plain ? signature + 1 : signature;
    size_t count = plain ? length - 2 : length;
    if (count >= sizeof name) count = sizeof name - 1;  // a pattern this long matches by its start
    std::memcpy(name, from, count);
    name[count] = '\0';
    ooEventSet set;
    set.fCount = 0;
    MatchClassUnloadRequests(name, &set);
    if (set.fCount == 0) return;
    ooEventData data;
    std::memset(&data, 0, sizeof data);
    data.fSignature = signature;
    RaiseEvent(nullptr, &set, data, 0);
}

}  // namespace

void FlushClassUnloadEvents() {
    if (sPending == nullptr) return;
    PendingUnload* list = __atomic_exchange_n(&sPending, static_cast<PendingUnload*>(nullptr), __ATOMIC_SEQ_CST);
    // The queue was pushed newest first: send in unloading order.
    PendingUnload* ordered = nullptr;
    while (list != nullptr) {
        PendingUnload* next = list->fNext;
        list->fNext = ordered;
        ordered = list;
        list = next;
    }
    while (ordered != nullptr) {
        PendingUnload* next = ordered->fNext;
        SendOne(ordered);
        NativeFree(ordered);
        ordered = next;
    }
}

void NotifyDebuggerClassUnload(ooClass* cls) {
    ooDebugServer* server = DebugServer();
    if (server == nullptr || cls == nullptr || cls->Name() == nullptr) return;
    ooTransport* transport = server->fConnection.fTransport;
    if (transport == nullptr || !transport->IsOpen()) return;
    // Read without the guard: a request set meanwhile misses this class, as it would have
    // had it come a moment later.
    if (!AnyUnloadRequest()) return;
    ooString::EnsureUTF8(cls->Name());
    Push(cls->Name()->UTFChars());
    if (TryDebuggerEventRequestLock()) {
        FlushClassUnloadEvents();
        DebuggerEventRequestUnlock();
    }
}
