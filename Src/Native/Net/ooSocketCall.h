// Blocking system calls of the socket natives. Each runs with the calling thread's
// MustComplete lock given up completely, so that a slow peer never holds up a collection,
// and re-takes it afterwards with a poll for stop requests. errno is kept across the
// re-take.
//
// A call on a socket also registers itself with the socket list (BeginSocketCall), which
// makes closing the socket from another thread wake the call instead of releasing the
// descriptor number under it: the close shuts the socket down and signals the blocked
// thread, and the last call to return closes the descriptor (EndSocketCall).
#ifndef OO_SOCKET_CALL_H
#define OO_SOCKET_CALL_H

#include <cerrno>

#include "Runtime/Threads/ooMustComplete.h"

template <class Call>
auto WithoutMustComplete(Call call) -> decltype(call()) {
    int depth = ooThread_LeaveMCCompletely();
    auto result = call();
    int savedErrno = errno;
    ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    errno = savedErrno;
    return result;
}

// Registers a blocking call on fd by the calling thread: fd becomes the thread's blocked
// socket and the thread its owner (for the wake-up signal). False when the socket has been
// closed meanwhile (the call must not be made).
bool BeginSocketCall(int fd);
// Ends the registration. True when the socket was closed while the call was blocked: the
// caller reports that instead of the call's result.
bool EndSocketCall(int fd);

// Closes the socket a thread is blocked on (Thread.stop with "thread.stop.closesocket"):
// the blocked call is woken and closes the descriptor when it returns. A descriptor the
// socket list no longer holds is left alone.
void CloseSocketOfBlockedCall(int fd);

// BeginSocketCall, the call without MustComplete, EndSocketCall. *closed tells whether a
// close interrupted it (then errno is EBADF and the result -1). The registration ends
// before MustComplete is taken back: the poll that follows may deliver an asynchronous
// exception (Thread.stop), which must not leave the call counted as blocked.
template <class Call>
long SocketCall(int fd, bool* closed, Call call) {
    if (!BeginSocketCall(fd)) {
        *closed = true;
        errno = EBADF;
        return -1;
    }
    int depth = ooThread_LeaveMCCompletely();
    long result = static_cast<long>(call());
    int savedErrno = errno;
    *closed = EndSocketCall(fd);
    ooThread_EnterMCMultiple(depth);
    ooThread_PulseMC();
    errno = savedErrno;
    return result;
}

#endif  // OO_SOCKET_CALL_H
