// The Remoter's request queue: the connections the accepting thread has taken and no
// handler has yet, in arrival order, in a fixed pool of nodes; the semaphore counts the
// queued connections, and the handler counts tell the acceptor when to start another
// handler. Everything here is guarded by the lock "Remoter::RequestLock".
#ifndef OO_REMOTER_QUEUE_H
#define OO_REMOTER_QUEUE_H

#include <cstdint>

#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooSemaphore.h"

class ooRemoterQueue {
public:
    static const int32_t kCapacity = 1000;
    static const int32_t kMaxHandlers = 10;

    // Makes the lock and the semaphore and the node pool; false when there is no memory
    // for the pool.
    bool Init();

    // Queues the client; false when the queue is full. Each queued client is promised
    // to one waiting handler; when none is spare and fewer than the most exist,
    // *startHandler asks the caller to start one more, which is already counted and owed
    // this client.
    bool Enqueue(int socket, bool* startHandler);
    // Waits for a queued client and takes it off the queue (a handler's wait).
    int WaitAndDequeue();
    // A handler counted by Enqueue could not be started.
    void ForgetNewHandler();

private:
    struct Node {
        int fSocket;
        Node* fNext;
        Node* fPrevious;
    };
    static_assert(sizeof(Node) == 12, "a queue node is three words");

    bool Dequeue(int* socket);

    ooCriticalSectionMD fLock;
    ooSemaphoreMD fRequests;
    Node* fPool;
    Node* fFree;
    Node* fFirst;
    Node* fLast;
    int32_t fHandlers;
    int32_t fIdle;  // waiting handlers less queued clients; below 0: clients owed to handlers
};

#endif  // OO_REMOTER_QUEUE_H
