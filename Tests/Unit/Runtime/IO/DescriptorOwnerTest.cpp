// Closing a descriptor wakes the thread blocked on it, and only that thread.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "../TestFiles.h"
#include "Runtime/IO/ooDescriptorOwner.h"

namespace {

using ooTest::SleepMillis;

std::atomic<int> sWakeUps{0};
void CountWakeUp(int) { sWakeUps++; }

// The wake-up handler as the signal set-up installs it: no SA_RESTART, so the blocked
// call returns EINTR.
void InstallWakeUpHandler() {
    struct sigaction action = {};
    action.sa_handler = CountWakeUp;
    sigemptyset(&action.sa_mask);
    sigaction(WakeUpSignal(), &action, nullptr);
}

int LoopbackListener() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

struct Acceptor {
    int fFD;
    std::atomic<int> fTid{0};
    std::atomic<bool> fReturned{false};
    int fResult = 0;
    int fErrno = 0;
};

void* AcceptThread(void* argument) {
    Acceptor* a = static_cast<Acceptor*>(argument);
    SetDescriptorOwner(a->fFD, false);
    a->fTid = static_cast<int>(syscall(SYS_gettid));
    a->fResult = accept(a->fFD, nullptr, nullptr);
    a->fErrno = errno;
    a->fReturned = true;
    return nullptr;
}

// The thread's scheduler state from /proc ('S' while it sleeps in a system call).
char ThreadState(int tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

TEST(DescriptorOwner, OwnerIsTheCallingThread) {
    int fd = LoopbackListener();
    ASSERT_GE(fd, 0);
    SetDescriptorOwner(fd, false);
    struct f_owner_ex owner;
    ASSERT_EQ(fcntl(fd, F_GETOWN_EX, &owner), 0);
    EXPECT_EQ(owner.type, F_OWNER_TID);
    EXPECT_EQ(owner.pid, static_cast<pid_t>(syscall(SYS_gettid)));
    SetDescriptorOwner(fd, true);
    ASSERT_EQ(fcntl(fd, F_GETOWN_EX, &owner), 0);
    EXPECT_EQ(owner.pid, 0);
    close(fd);
}

TEST(DescriptorOwner, CloseWithoutOwnerSendsNoSignal) {
    InstallWakeUpHandler();
    sWakeUps = 0;
    int fd = LoopbackListener();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(CloseDescriptor(fd), 0);
    int cleared = LoopbackListener();
    SetDescriptorOwner(cleared, false);
    SetDescriptorOwner(cleared, true);
    EXPECT_EQ(CloseDescriptor(cleared), 0);
    EXPECT_EQ(sWakeUps.load(), 0);
    EXPECT_EQ(CloseDescriptor(fd), EBADF);  // already closed
}

std::atomic<bool> sProbeArrived{false};
void NoteProbe(int) { sProbeArrived = true; }

// Whether signal, sent to the calling thread, reaches a handler within a generous limit.
// The previous action and signal mask come back afterwards.
bool SignalReachesThisThread(int signal) {
    struct sigaction action = {};
    struct sigaction previous;
    action.sa_handler = NoteProbe;
    sigemptyset(&action.sa_mask);
    if (sigaction(signal, &action, &previous) != 0) return false;
    sigset_t probe;
    sigset_t savedMask;
    sigemptyset(&probe);
    sigaddset(&probe, signal);
    pthread_sigmask(SIG_UNBLOCK, &probe, &savedMask);
    sProbeArrived = false;
    syscall(SYS_tgkill, getpid(), static_cast<pid_t>(syscall(SYS_gettid)), signal);
    for (int i = 0; i < 3000 && !sProbeArrived; i++) SleepMillis(1);
    bool arrived = sProbeArrived;
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    sigaction(signal, &previous, nullptr);
    return arrived;
}

TEST(DescriptorOwner, CloseWakesTheThreadBlockedInAccept) {
    // The wake-up is one of the highest real-time signals. An emulator may accept a handler
    // for it and then never deliver it (qemu-user drops guest signals 61 to 64); there the
    // blocked thread cannot be woken, so the test reports itself skipped. Everywhere the
    // signal arrives, the wake-up is tested.
    if (!SignalReachesThisThread(WakeUpSignal())) {
        GTEST_SKIP() << "the wake-up signal " << WakeUpSignal()
                     << ", sent to this thread, is never delivered here although its handler "
                        "was accepted";
    }
    InstallWakeUpHandler();
    sWakeUps = 0;
    int listener = LoopbackListener();
    ASSERT_GE(listener, 0);
    // On the heap: a thread that is never woken keeps using it after the test has ended.
    Acceptor* acceptor = new Acceptor;
    acceptor->fFD = listener;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, AcceptThread, acceptor) != 0) {
        close(listener);
        delete acceptor;
        FAIL() << "no thread for accept";
    }
    // Generous limits: wait until the thread sleeps in accept.
    for (int i = 0; i < 2000 && (acceptor->fTid == 0 || ThreadState(acceptor->fTid) != 'S'); i++)
        SleepMillis(5);
    SleepMillis(50);
    EXPECT_EQ(CloseDescriptor(listener), 0);
    for (int i = 0; i < 2000 && !acceptor->fReturned; i++) SleepMillis(5);
    if (!acceptor->fReturned) {
        // Nothing else ends an accept on a descriptor that is gone: the thread keeps its
        // Acceptor, which is never freed.
        EXPECT_EQ(pthread_detach(thread), 0);
        FAIL() << "accept() was not woken";
    }
    EXPECT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_EQ(acceptor->fResult, -1);
    EXPECT_EQ(acceptor->fErrno, EINTR);
    EXPECT_EQ(sWakeUps.load(), 1);
    delete acceptor;
}

}  // namespace
