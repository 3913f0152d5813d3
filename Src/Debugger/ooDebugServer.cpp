#include "Debugger/ooDebugServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Debugger/ooDebugger.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooEventSender.h"
#include "Debugger/ooJDWPCommands.h"
#include "Debugger/ooJDWPPacket.h"
#include "Debugger/ooTCPTransport.h"
#include "Debugger/ooTransport.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooVersion.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooSemaphore.h"
#include "varne.h"

namespace {

const char kHandshake[] = "JDWP-Handshake";
const int32_t kServerPriority = 12;

ooDebugServer* sServer;
ooSemaphoreMD* sStartSemaphore;
ooCriticalSectionMD sCommandLock;
volatile bool sStopped;
int32_t sEventHolds;  // HoldEvents not yet released

// VM suspension on behalf of the debugger.
int32_t sSuspendAllCount;
bool sSuspended;
ooThread* sEventThread;  // stopped itself at an event, or null
ooThread* sStartThread;  // waits in start-up for the first debugger (suspend=y), or null

// Keeps the threads the debugger suspends from stopping inside the name space, the
// allocator or the monitor cache, which the server needs for its commands.
void EnterLockBundle() {
    if (ooNameSpace* space = SystemNameSpace()) space->Lock();
    if (gObjectHeap != nullptr) gObjectHeap->AllocLock();
    ooMonitor::Lock();
}
void LeaveLockBundle() {
    ooMonitor::Unlock();
    if (gObjectHeap != nullptr) gObjectHeap->AllocUnlock();
    if (ooNameSpace* space = SystemNameSpace()) space->Unlock();
}

bool IsExempt(ooThread* thread, ooThread* self) {
    return thread == self || ooDebugServer::IsServerThread(thread) || !thread->fStarted;
}

const char* ThreadNameText(ooThread* thread) {
    ooObject* name = thread != nullptr ? ooJThread::GetName(thread) : nullptr;
    if (name == nullptr) return thread != nullptr && thread->fNativeName ? thread->fNativeName : "<unknown>";
    ooString* string = reinterpret_cast<ooString*>(name);
    ooString::EnsureUTF8(string);
    return string->UTFChars();
}

void Pause500ms() {
    ooThread* self = ooThread_Current();
    int depth = ooJThread::LeaveMCCompletely(self);
    PlatformSleepMillis(500);
    ooJThread::EnterMCMultiple(self, depth);
    ooJThread::PulseMC(self);
}

// The collector scans every thread's machine stack for words that look like objects. Before
// the server blocks for the next command it clears the stack its commands used, so that an
// object a command touched is not kept alive by a stale word while the server waits.
__attribute__((noinline)) void ClearUsedStack() {
    volatile uint8_t used[16384];
    for (uint32_t i = 0; i < sizeof used; i++) used[i] = 0;
}

void Handshake(ooTransport* transport) {
    char text[sizeof kHandshake];
    transport->ReadString(text, sizeof kHandshake - 1);
    if (std::memcmp(text, kHandshake, sizeof kHandshake - 1) != 0) ThrowTransportException(kTransportBadHandshake);
    transport->WriteString(kHandshake);
}

// Serves one debugger: accept, handshake, commands until it goes away. Answers whether
// the VM is to exit (VirtualMachine.Exit) with *exitCode.
bool ServeOneDebugger(ooConnection* connection, int32_t* exitCode) {
    ooTransport* transport = connection->fTransport;
    volatile bool exit = false;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        transport->Accept();
        Handshake(transport);
        if (gCmdLineArgs.fDebugSuspend) ooDebugServer::SuspendAll();
        // The first debugger of suspend=y learns that the VM started, on the thread that
        // will run main (a debugger takes the event's thread for its current one).
        if (sStartThread != nullptr) {
            EnterCommandLock();
            SendVMStartEvent(sStartThread);
            LeaveCommandLock();
            sStartThread = nullptr;
        }
        ooSemaphore_Signal(sStartSemaphore);
        JDWPPacket packet(transport, 0, 0, 1);
        while (!exit && transport->IsOpen() && !sStopped) {
            ClearUsedStack();
            bool fits = ReadPacket(&packet, transport);
            EnterCommandLock();
            FlushClassUnloadEvents();
            if (!fits) {
                // Its body was read away: the connection stays in step.
                Reply(&packet, kErrIllegalArgument);
            } else if (packet.fFlags & 0x80) {
                // A reply from the debugger: the VM sends no commands that await one.
            } else {
                bool leave = ProcessPacket(&packet, exitCode);
                exit = leave;
                if (packet.fCommandSet == 1 && packet.fCommand == 6) {
                    // Closed under the lock: a thread that raises an event after this sees
                    // no debugger, and does not stop for one.
                    transport->Close();
                    LeaveCommandLock();
                    break;  // Dispose: this debugger is done
                }
            }
            LeaveCommandLock();
        }
        while (sEventHolds > 0) ReleaseEvents();  // holds end with the debugger
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        // The command lock may be held by a command that failed; the thread owns it, so
        // leave it as many times as it was entered.
        while (sCommandLock.fOwningThread == ooThread_LinuxID() && sCommandLock.fEnterCount > 0)
            LeaveCommandLock();
        sEventHolds = 0;
        int32_t code = -1;
        if (record.fType != nullptr && std::strcmp(record.fType, kThrowTagTransport) == 0 && record.fValue) {
            ooTransportException* exception = static_cast<ooTransportException*>(record.fValue);
            code = exception->fCode;
            NativeFree(exception);
        } else if (IsJavaObjectThrow(record.fType)) {
            std::printf("[JDWP] Exception in a debugger command, closing the connection\n");
        }
        if (code > 0) std::printf("[JDWP] Transport error, error code = %d\n", static_cast<int>(code));
        std::fflush(stdout);
        if (code == kTransportBindFailed && !gCmdLineArgs.fDebugSuspend) {
            std::printf("[JDWP] TERMINATING DEBUG SERVER (BIND ERROR) - Debug support not available.\n");
            std::fflush(stdout);
            connection->fFlags = 1;
            return false;
        }
        // A debugger that went away (or whose command failed) leaves the VM running; its
        // ids, requests and held objects go with it. The connection closes first, under the
        // lock, so that no thread stops at an event after the threads are resumed.
        EnterCommandLock();
        transport->Close();
        DisposeDebugState(true);
        LeaveCommandLock();
    }
    return exit;
}

void ServerLoop(ooThread* self, void* argument) {
    ooConnection* connection = static_cast<ooConnection*>(argument);
    ooJThread::SetPriority(self, kServerPriority);
    for (;;) {
        int32_t exitCode = 0;
        bool exit = ServeOneDebugger(connection, &exitCode);
        if (connection->fFlags != 0) return;  // the listener could not be bound
        connection->fTransport->Close();
        if (exit) VarneExitRuntime(exitCode, 0);
        if (sStopped) return;
        Pause500ms();
    }
}

// The option's address was checked when it was read.
uint32_t ListenAddress() {
    in_addr address;
    if (gCmdLineArgs.fDebugAddress != nullptr && inet_pton(AF_INET, gCmdLineArgs.fDebugAddress, &address) == 1)
        return ntohl(address.s_addr);
    return INADDR_LOOPBACK;
}

void CreateServer() {
    sStartSemaphore = static_cast<ooSemaphoreMD*>(SafeNativeAlloc(sizeof(ooSemaphoreMD)));
    ooSemaphore_Init(sStartSemaphore, 0, 1);
    ooCriticalSection_Init(&sCommandLock, "DebugServer::EventRequestLock1");
    InitEventRequestGuard();
    sServer = new (SafeNativeAlloc(sizeof(ooDebugServer))) ooDebugServer();
    if (ooNameSpace* space = SystemNameSpace()) ooDebugger::Create(space);
    ooConnection* connection = &sServer->fConnection;
    connection->fFlags = 0;
    void* place = SafeNativeAlloc(sizeof(ooTCPTransport));
    connection->fTransport = new (place) ooTCPTransport(ListenAddress(), gCmdLineArgs.fDebugPort);
    char name[48];
    std::snprintf(name, sizeof name, "%s[%s]", "DebugServer", connection->fTransport->Name());
    connection->fThread = ooThread_NewSystem(ServerLoop, connection, name, -1, 1);
}

}  // namespace

ooDebugServer* DebugServer() { return sServer; }

void EnterCommandLock() { ooCriticalSection_Enter(&sCommandLock); }
void LeaveCommandLock() { ooCriticalSection_Leave(&sCommandLock); }

void HoldEvents() {
    EnterCommandLock();
    sEventHolds++;
}

void ReleaseEvents() {
    if (sEventHolds == 0) return;
    sEventHolds--;
    LeaveCommandLock();
}

bool CommandLockHeldHere() {
    return sCommandLock.fEnterCount > 0 && sCommandLock.fOwningThread == ooThread_LinuxID();
}

bool TryEnterCommandLock() { return ooCriticalSection_TryEnter(&sCommandLock); }

int32_t LeaveEventLock1Completely() {
    int32_t depth = 0;
    while (CommandLockHeldHere()) {
        LeaveCommandLock();
        depth++;
    }
    return depth;
}

void EnterEventLock1(int32_t depth) {
    for (int32_t i = 0; i < depth; i++) EnterCommandLock();
}

void SetEventThread(ooThread* thread) { sEventThread = thread; }
ooThread* EventThread() { return sEventThread; }

bool ooDebugServer::IsServerThread(ooThread* thread) {
    if (thread == nullptr) thread = ooThread_Current();
    return sServer != nullptr && thread != nullptr && sServer->fConnection.fThread == thread;
}

void ooDebugServer::SuspendAll() {
    DebugTrace("ooDebugServer::SuspendAll\n");
    if (++sSuspendAllCount != 1 || sSuspended) return;
    ooThread* self = ooThread_Current();
    EnterLockBundle();
    ooJThread::SuspendAll(false, false);
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (IsExempt(thread, self)) continue;
        ooJThread::DebugSuspend(thread);
        ooDebugger::SetStepAction(thread, ooDebugger::kNone);
    }
    ooJThread::ResumeAll(false, false);
    LeaveLockBundle();
    sSuspended = true;
}

// The count never goes below zero: a Resume after a thread stopped alone at an event (which
// the count does not include) must not make the next SuspendAll a no-op.
void ooDebugServer::ResumeAll() {
    ooThread* eventThread = sEventThread;
    sEventThread = nullptr;
    if (eventThread != nullptr) ooJThread::DebugResume(eventThread);
    DebugTrace("ooDebugServer::ResumeAll\n");
    if (sSuspendAllCount > 0) sSuspendAllCount--;
    if (sSuspendAllCount != 0 || !sSuspended) return;
    ooThread* self = ooThread_Current();
    ooJThread::LockThreadQueue();
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (IsExempt(thread, self)) continue;
        ooJThread::DebugResume(thread);
    }
    ooJThread::UnlockThreadQueue();
    sSuspended = false;
}

void ooDebugServer::SuspendThread(ooThread* thread) {
    DebugTrace("CAUTION: SuspendThread for thread %s called! Potential deadlock!\n", ThreadNameText(thread));
    EnterLockBundle();
    ooJThread::DebugSuspend(thread);
    LeaveLockBundle();
}

void ooDebugServer::ResumeThread(ooThread* thread) {
    DebugTrace("CAUTION: ResumeThread for thread %s called! Potential deadlock!\n", ThreadNameText(thread));
    ooJThread::DebugResume(thread);
}

void DebugTrace(const char* format, ...) {
    if (!getDebugVerboseFlag(&gCmdLineArgs)) return;
    // Long names are cut at the buffer's end rather than written past it.
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::printf("%s", line);
    std::fflush(stdout);
}

int DisposeDebugState(bool resume) {
    RemoveEventRequests(0);
    ReleaseHeldObject(nullptr);
    while (resume && sSuspendAllCount > 0) ooDebugServer::ResumeAll();
    if (resume && sSuspendAllCount < 0) sSuspendAllCount = 0;
    JDWPForgetIds();
    if (gCmdLineArgs.fDebugging) PrintAndClearTraffic();
    return 0;
}

void StartDebugger() {
    if (!gCmdLineArgs.fDebugging || sServer != nullptr) return;
    std::fprintf(stderr, "Varne VM version %s (DEBUG MODE)\n", kVarneVersion);
    if (gCmdLineArgs.fDebugSuspend) sStartThread = ooThread_Current();
    CreateServer();
    if (!gCmdLineArgs.fDebugSuspend) return;
    ooSemaphore_Wait(sStartSemaphore, 0);
    // The server suspended every thread before it signalled; this one stops here until the
    // debugger resumes it.
    if (ooThread* self = ooThread_Current()) ooJThread::PulseMC(self);
}

// The server thread and its transport stay: they may be blocked in a call right now.
// What ends here is the debugger's hold on the VM, so that the last threads can finish.
void StopDebugger() {
    if (sServer == nullptr) return;
    sStopped = true;
    while (sSuspendAllCount > 0) ooDebugServer::ResumeAll();
    NotifyDebuggerVMDeath();
}
