// The request guard: the pair of locks that serialises the debugger's requests, events and
// commands. The server thread runs each command under Lock1 (the command lock); every other
// thread that raises an event or walks the requests takes Lock2 first, so that one event
// thread at a time stands inside an event: while it waits for the debugger it gives Lock1
// back for the server's commands and keeps Lock2.
#include "Debugger/ooEventRequests.h"

#include "Debugger/ooDebugServer.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooThread.h"

namespace {
ooCriticalSectionMD sOuterLock;

bool OwnsSection(const ooCriticalSectionMD& section) {
    return section.fEnterCount > 0 && section.fOwningThread == ooThread_LinuxID();
}
}  // namespace

void InitEventRequestGuard() {
    if (sOuterLock.fSemaphore == nullptr) ooCriticalSection_Init(&sOuterLock, "DebugServer::EventRequestLock2");
}

void DebuggerEventRequestLock() {
    if (DebugServer() == nullptr) return;
    if (!ooDebugServer::IsServerThread(nullptr)) ooCriticalSection_Enter(&sOuterLock);
    EnterCommandLock();
}

// Leaves what this thread holds: a guard entered before the server existed took nothing.
void DebuggerEventRequestUnlock() {
    if (DebugServer() == nullptr) return;
    if (CommandLockHeldHere()) LeaveCommandLock();
    if (OwnsSection(sOuterLock)) ooCriticalSection_Leave(&sOuterLock);
}

bool TryDebuggerEventRequestLock() {
    if (DebugServer() == nullptr) return false;
    bool outer = !ooDebugServer::IsServerThread(nullptr);
    if (outer && !ooCriticalSection_TryEnter(&sOuterLock)) return false;
    if (!TryEnterCommandLock()) {
        if (outer) ooCriticalSection_Leave(&sOuterLock);
        return false;
    }
    return true;
}
