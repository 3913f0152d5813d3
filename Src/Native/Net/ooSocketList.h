// The process-wide list of the socket descriptors the socket natives have opened, in order
// of registration, so that shut-down (and the exit procedure) can close every socket still
// open. Each entry also counts the calls blocked on it, so that a close from another
// thread never releases the descriptor number while a call may still use it: such a close
// shuts the socket down, wakes the blocked threads and leaves the close to the last of them.
//
// The list is created on first need and emptied by CloseAll; it is never freed, since a
// call that returns after CloseAll still looks its entry up.
// Its lock is a plain mutex held only for table updates and calls that never wait; no
// holder waits for MustComplete, so threads may take it with MustComplete held.
#ifndef OO_SOCKET_LIST_H
#define OO_SOCKET_LIST_H

#include <pthread.h>

#include <cstdint>

class SocketList {
public:
    struct Entry {
        int32_t fFd;
        int32_t fBlockedCalls;  // calls between BeginSocketCall and EndSocketCall
        bool fClosePending;     // closed from Java while calls were blocked
    };

    // The list; with create, made when there is none (else null then).
    static SocketList* Instance(bool create);

    void Add(int fd);
    // Removes the first entry of fd; absent descriptors are ignored.
    void Remove(int fd);
    int Count() const { return fCount; }
    int Capacity() const { return fCapacity; }
    // The descriptor at index, 0 out of range.
    int Get(int index) const { return index >= 0 && index < fCount ? fTable[index].fFd : 0; }

    // See ooSocketCall.h.
    bool BeginCall(int fd);
    bool EndCall(int fd);
    // Closes fd now when no call is blocked on it (and removes it), else shuts it down,
    // wakes the blocked threads and marks it for the last of them to close. A descriptor
    // not in the list is not the list's to close: nothing happens.
    void Close(int fd);

    // Closes every registered socket with a reset (linger 0) and empties the list. 0.
    static int CloseAll();

private:
    SocketList();
    Entry* Find(int fd);
    void RemoveAt(int index);

    Entry* fTable;
    int fCapacity;
    int fCount;
    pthread_mutex_t fLock;
};

#endif  // OO_SOCKET_LIST_H
