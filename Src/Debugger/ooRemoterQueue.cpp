#include "Debugger/ooRemoterQueue.h"

#include "varne.h"

bool ooRemoterQueue::Init() {
    ooCriticalSection_Init(&fLock, "Remoter::RequestLock");
    ooSemaphore_Init(&fRequests, 0, kCapacity);
    fFirst = fLast = nullptr;
    fHandlers = fIdle = 0;
    fPool = static_cast<Node*>(VarneAlloc(kCapacity * sizeof(Node)));
    fFree = nullptr;
    if (fPool == nullptr) return false;
    for (int32_t i = kCapacity; i-- > 0;) {
        fPool[i].fSocket = -1;
        fPool[i].fPrevious = nullptr;
        fPool[i].fNext = fFree;
        fFree = &fPool[i];
    }
    return true;
}

bool ooRemoterQueue::Enqueue(int socket, bool* startHandler) {
    *startHandler = false;
    ooCriticalSection_Enter(&fLock);
    Node* node = fFree;
    if (node != nullptr) {
        // The count of waiting handlers less the queued clients: each client takes a
        // waiting handler, or is owed to the next one that goes idle, a new one among them.
        bool spare = fIdle > 0;
        fIdle--;
        if (!spare && fHandlers < kMaxHandlers) {
            fHandlers++;
            *startHandler = true;
        }
        fFree = node->fNext;
        node->fSocket = socket;
        node->fNext = nullptr;
        node->fPrevious = fLast;
        if (fLast != nullptr) {
            fLast->fNext = node;
        } else {
            fFirst = node;
        }
        fLast = node;
    }
    ooCriticalSection_Leave(&fLock);
    if (node == nullptr) return false;
    ooSemaphore_Signal(&fRequests);
    return true;
}

bool ooRemoterQueue::Dequeue(int* socket) {
    ooCriticalSection_Enter(&fLock);
    Node* node = fFirst;
    if (node != nullptr) {
        fFirst = node->fNext;
        if (fFirst != nullptr) {
            fFirst->fPrevious = nullptr;
        } else {
            fLast = nullptr;
        }
        *socket = node->fSocket;
        node->fSocket = -1;
        node->fPrevious = nullptr;
        node->fNext = fFree;
        fFree = node;
    }
    ooCriticalSection_Leave(&fLock);
    return node != nullptr;
}

int ooRemoterQueue::WaitAndDequeue() {
    ooCriticalSection_Enter(&fLock);
    fIdle++;
    ooCriticalSection_Leave(&fLock);
    // The client that wakes this handler was promised to it when it was queued, so a
    // wake-up always finds one.
    for (;;) {
        ooSemaphore_Wait(&fRequests, 0);
        int socket;
        if (Dequeue(&socket)) return socket;
    }
}

void ooRemoterQueue::ForgetNewHandler() {
    // The client queued with it stays owed to whichever handler goes idle next.
    ooCriticalSection_Enter(&fLock);
    fHandlers--;
    ooCriticalSection_Leave(&fLock);
}
