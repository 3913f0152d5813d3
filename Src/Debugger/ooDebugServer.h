// The debug server: the VM side of a JDWP debugger connection. It exists only with
// debugging on (-debug / -d:). A system thread accepts a debugger on the transport, checks
// the handshake, then reads and dispatches command packets until the debugger goes away,
// and waits for the next one. With suspend=y start-up waits until a debugger has attached
// and the VM is suspended.
//
// Every command runs on the server thread under the command lock
// "DebugServer::EventRequestLock1", which also serialises every other thread that builds
// a packet.
#ifndef OO_DEBUG_SERVER_H
#define OO_DEBUG_SERVER_H

#include <cstdint>

class ooTransport;
struct ooThread;

struct ooConnection {
    ooThread* fThread;
    uint32_t fFlags;
    ooTransport* fTransport;
};

class ooDebugServer {
public:
    // VM-wide suspension on behalf of the debugger; counted, so two Suspends need two
    // Resumes. The server thread and the calling thread are never suspended.
    static void SuspendAll();
    static void ResumeAll();
    static void SuspendThread(ooThread* thread);
    static void ResumeThread(ooThread* thread);
    // Whether the thread (null: the calling one) is the server thread.
    static bool IsServerThread(ooThread* thread);
    // Frames were popped by an exception (interpreter) or a step was requested for the
    // thread (server): re-arms the thread's stepping where it stands now.
    static void NotifyFramePop(ooThread* thread);

    ooConnection fConnection;
};

// The one server, or null.
ooDebugServer* DebugServer();

// The command lock; entered around each dispatched command and by HoldEvents.
void EnterCommandLock();
void LeaveCommandLock();
// HoldEvents keeps the command lock entered once more after the command; ReleaseEvents
// gives back one such hold (one without a hold changes nothing).
void HoldEvents();
void ReleaseEvents();
// Whether the calling thread holds the command lock.
bool CommandLockHeldHere();
// Enters the command lock when that needs no waiting.
bool TryEnterCommandLock();
// Makes the request guard's outer lock; with the server, before any thread can use it.
void InitEventRequestGuard();

// The thread that stopped itself at an event: ResumeAll resumes it once more, as the one
// suspension the VM-wide count does not include.
void SetEventThread(ooThread* thread);
ooThread* EventThread();

// The verbose trace (-debug:...verbose): one formatted line to standard output.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The state a debugger leaves behind (held objects, ids), forgotten at Dispose and when a
// connection fails; with resume the VM runs again.
int DisposeDebugState(bool resume);

#endif  // OO_DEBUG_SERVER_H
