// The servers' blocking socket calls (the debugger's transport, the Remoter) run with the
// calling thread's MustComplete lock released, so that a collection or a debugger's
// suspension never waits for a thread blocked in the network. With a descriptor, the
// thread is that descriptor's owner while it blocks (a closing thread can then wake it).
#ifndef OO_BLOCKING_CALL_H
#define OO_BLOCKING_CALL_H

#include "Runtime/IO/ooDescriptorOwner.h"
#include "Runtime/Threads/ooJThread.h"

class ooBlockingCall {
public:
    explicit ooBlockingCall(int fd = -1) : fThread(ooThread_Current()), fDepth(0), fFD(fd) {
        if (fThread != nullptr) fDepth = ooJThread::LeaveMCCompletely(fThread);
        if (fFD >= 0) SetDescriptorOwner(fFD, false);
    }
    ~ooBlockingCall() { End(); }
    ooBlockingCall(const ooBlockingCall&) = delete;
    ooBlockingCall& operator=(const ooBlockingCall&) = delete;

    // Takes MustComplete back (and the descriptor's ownership); once only.
    void End() {
        if (fFD >= 0) SetDescriptorOwner(fFD, true);
        fFD = -1;
        if (fThread == nullptr) return;
        if (fDepth != 0) ooJThread::EnterMCMultiple(fThread, fDepth);
        ooJThread::PulseMC(fThread);
        fThread = nullptr;
    }

private:
    ooThread* fThread;
    int fDepth;
    int fFD;
};

#endif  // OO_BLOCKING_CALL_H
