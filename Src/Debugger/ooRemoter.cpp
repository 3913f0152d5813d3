// Remoter, the VM's HTTP/1.0 status server: one thread accepts connections and queues
// them, and up to ten handler threads answer them. It starts with the VM when a Remoter
// port is set and runs until the process ends; its threads, its listening socket and its
// archive are never taken down.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Debugger/ooRemoterArchive.h"
#include "Debugger/ooRemoterQueue.h"
#include "Debugger/ooRemoterServe.h"
#include "Debugger/ooRemoterSocket.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooSemaphore.h"

namespace {

const char kServerName[] = "Remoter Server";
const char kHandlerName[] = "Remoter Request Handler";
// After a failed accept (no descriptors left, say) the acceptor waits this long.
const uint32_t kAcceptRetryMs = 100;

ooRemoterQueue sQueue;
ooSemaphoreMD sRetryPause;
bool sStarted;

// The collector scans every thread's machine stack for words that look like objects.
// Before a handler waits for its next client it clears the stack its reply used, so that
// nothing it touched stays alive through a stale word while it waits.
__attribute__((noinline)) void ClearUsedStack() {
    volatile uint8_t used[16384];
    for (uint32_t i = 0; i < sizeof used; i++) used[i] = 0;
}

void HandlerLoop(ooThread*, void*) {
    for (;;) {
        ClearUsedStack();
        int fd = sQueue.WaitAndDequeue();
        ooRemoterServeConnection(fd);
        ooRemoterSocket::Close(fd);
    }
}

// A handler that cannot be made (no memory for its record or stack) leaves its client
// queued for a handler that exists or for the next attempt.
void StartHandler() {
    ooCatchHandler record;
    volatile bool started = false;
    if (OO_TRY(record)) {
        ooThread_NewSystem(HandlerLoop, nullptr, kHandlerName, -1, 1);
        started = true;
    }
    PopInterpreterTryFrame(&record);
    if (!started) sQueue.ForgetNewHandler();
}

void ServerLoop(ooThread*, void* argument) {
    int listener = static_cast<int>(reinterpret_cast<intptr_t>(argument));
    for (;;) {
        int client = ooRemoterSocket::Accept(listener);
        if (client < 0) {
            ooSemaphore_Wait(&sRetryPause, kAcceptRetryMs);
            continue;
        }
        bool startHandler;
        if (!sQueue.Enqueue(client, &startHandler)) {
            ooRemoterSocket::Close(client);  // a thousand clients wait already
            continue;
        }
        if (startHandler) StartHandler();
    }
}

// The option's address was checked when it was read.
uint32_t ListenAddress() {
    in_addr address;
    if (gCmdLineArgs.fRemoterAddress != nullptr && inet_pton(AF_INET, gCmdLineArgs.fRemoterAddress, &address) == 1)
        return ntohl(address.s_addr);
    return INADDR_LOOPBACK;
}

}  // namespace

void StartRemoter(uint16_t port) {
    ooNameSpace* nameSpace = SystemNameSpace();
    if (nameSpace == nullptr || sStarted) return;
    if (!ooRemoterArchive::Load(nameSpace)) {
        std::printf("Remoter: Failed to load \"%s\" resource data.\n", ooRemoterArchive::kName);
        std::fflush(stdout);
        return;
    }
    int listener = ooRemoterSocket::Listen(ListenAddress(), port);
    if (listener < 0) {
        std::printf("Remoter: Failed to bind server socket.\n");
        std::fflush(stdout);
        ooRemoterArchive::Unload();
        return;
    }
    if (!sQueue.Init()) {
        std::printf("Remoter: Failed to allocate request buffer.\n");
        std::fflush(stdout);
        ooRemoterSocket::Close(listener);
        ooRemoterArchive::Unload();
        return;
    }
    ooSemaphore_Init(&sRetryPause, 0, 1);
    ooRemoterServeInit();
    sStarted = true;
    ooThread_NewSystem(ServerLoop, reinterpret_cast<void*>(static_cast<intptr_t>(listener)), kServerName, -1, 1);
}
