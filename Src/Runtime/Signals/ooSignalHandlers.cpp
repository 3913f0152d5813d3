#include "Runtime/Signals/ooSignalHandlers.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/IO/ooDescriptorOwner.h"
#include "Runtime/Platform/ooSignalDispositions.h"
#include "Runtime/Signals/ooCrashReport.h"
#include "Runtime/Signals/ooJavaFault.h"
#include "Runtime/Signals/ooSignalThread.h"

namespace {

// The saved actions, one slot per signal that has one, in this slot order.
const int kSlotSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGBUS, SIGFPE, SIGTRAP, SIGQUIT};
const int kSlotCount = sizeof kSlotSignals / sizeof kSlotSignals[0];
struct sigaction sSaved[kSlotCount];
bool sSavedSet[kSlotCount];

volatile int32_t sInterrupts = 0;

int SlotOf(int signal) {
    for (int i = 0; i < kSlotCount; i++)
        if (kSlotSignals[i] == signal) return i;
    return -1;
}

void FaultHandler(int signal, siginfo_t* info, void* context) {
    if (IsSentByOtherProcess(info)) {
        PassOnSignal(signal, info, context);
        return;
    }
    if (HandleJavaFault(signal, info, context)) return;
    ChainToPreviousHandler(signal, info, context);
    ResetToDefault(signal);
}

// Counting and posting a semaphore is all a handler may do here: the exit itself runs
// Java code on the signal-handler thread.
void InterruptHandler(int, siginfo_t*, void*) {
    if (__atomic_add_fetch(&sInterrupts, 1, __ATOMIC_SEQ_CST) == 1) PostSignalThread(kSignalThreadExit);
}

// The dump takes the heap and thread-queue locks, which the interrupted thread may hold:
// the handler only posts the request.
void DumpHandler(int signal, siginfo_t* info, void* context) {
    PostSignalThread(kSignalThreadDump);
    ChainToPreviousHandler(signal, info, context);
    // From the second SIGQUIT on, a call it interrupts fails with EINTR instead of
    // restarting, so a thread stuck in a call can be seen to move.
    InstallHandler(SIGQUIT, DumpHandler, 0);
}

void NoOperation(int, siginfo_t*, void*) {}

}  // namespace

void UnblockSignal(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// The signal stays pending while its handler runs; the default action takes it when the
// handler returns.
void PassOnSignal(int signal, siginfo_t* info, void* context) {
    ChainToPreviousHandler(signal, info, context);
    ResetToDefault(signal);
    raise(signal);
}

bool IsSentByOtherProcess(const siginfo_t* info) {
    return info != nullptr && info->si_code <= 0 && info->si_pid != getpid();
}

void InstallHandler(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
    struct sigaction action = {};
    action.sa_sigaction = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | flags;
    int slot = SlotOf(signal);
    if (slot >= 0 && !sSavedSet[slot]) {
        sigaction(signal, &action, &sSaved[slot]);
        sSavedSet[slot] = true;
    } else {
        sigaction(signal, &action, nullptr);
    }
    UnblockSignal(signal);
}

void ResetToDefault(int signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

bool ChainToPreviousHandler(int signal, siginfo_t* info, void* context) {
    int slot = SlotOf(signal);
    if (slot < 0 || !sSavedSet[slot]) return false;
    const struct sigaction& saved = sSaved[slot];
    if ((saved.sa_flags & SA_SIGINFO) != 0) {
        if (saved.sa_sigaction == nullptr) return false;
        UnblockSignal(signal);
        saved.sa_sigaction(signal, info, context);
        return true;
    }
    if (saved.sa_handler == SIG_DFL || saved.sa_handler == SIG_IGN) return false;
    UnblockSignal(signal);
    saved.sa_handler(signal);
    return true;
}

void InstallSignalHandlers() {
    static const int kFaults[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
    static const int kJavaFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGTRAP};
    if (!gCmdLineArgs.fNoSignals && std::getenv("VARNE_NOSIGNALS") == nullptr) {
        for (int signal : kFaults) InstallHandler(signal, CrashHandler, 0);
    } else if (!gCmdLineArgs.fInterpreterOnly) {
        // Compiled code relies on these faults for null checks, divisions and polls.
        for (int signal : kJavaFaults) InstallHandler(signal, FaultHandler, 0);
    }
    // Without SA_RESTART a blocked call of the receiving thread returns: closing a socket
    // sends it to the threads blocked on it.
    if (!gCmdLineArgs.fNoSignalOnNetClose) InstallHandler(WakeUpSignal(), NoOperation, 0);
    InstallHandler(SIGHUP, InterruptHandler, 0);
    InstallHandler(SIGINT, InterruptHandler, 0);
    InstallHandler(SIGQUIT, DumpHandler, SA_RESTART);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // SIGPIPE and SIGXFSZ, then the board's hook.
    PlatformSignalsInit();
}
