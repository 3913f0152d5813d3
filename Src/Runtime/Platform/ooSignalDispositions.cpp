// The signal dispositions start-up sets. A write to a pipe or socket whose reader has gone
// (SIGPIPE) or beyond the file-size limit (SIGXFSZ) must fail with an error the write
// reports (EPIPE, EFBIG: an IOException in Java) instead of ending the process. The
// handlers of the other signals are in Runtime/Signals, which calls this once they are
// installed.
#include "Runtime/Platform/ooSignalDispositions.h"

#include <signal.h>

#include "Runtime/Platform/ooBoardSupport.h"

namespace {

// A handler that does nothing stands for "ignored": the signal no longer ends the process,
// and a child process started later gets the default action back when it execs (a signal
// set to be ignored would stay ignored in the child).
void DoNothing(int) {}

void Disarm(int signal) {
    struct sigaction action = {};
    action.sa_handler = DoNothing;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void PlatformSignalsInit() {
    Disarm(SIGPIPE);
    Disarm(SIGXFSZ);
    BSP* bsp = CurrentBSP();
    if (bsp != nullptr && bsp->AfterSignalsInit != nullptr) bsp->AfterSignalsInit(bsp);
}
