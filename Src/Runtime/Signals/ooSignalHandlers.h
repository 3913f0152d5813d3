// The VM's POSIX signal handlers: installed once at start-up, before any thread but the
// main one exists.
//
// Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT) go to the crash handler, or
// with crash reports off to the fault handler, which keep only the faults that belong to
// Java code; SIGHUP and SIGINT ask Java for an orderly exit and SIGQUIT for a thread dump,
// both through the signal-handler thread, because nothing that may take a lock can run
// inside a handler. A signal sent by another process with kill is passed on untouched:
// it ends the process by its default action and writes no report.
#ifndef OO_SIGNAL_HANDLERS_H
#define OO_SIGNAL_HANDLERS_H

#include <signal.h>

// Installs every handler, ignores SIGPIPE and SIGXFSZ, makes standard output unbuffered
// and calls the board's AfterSignalsInit hook.
void InstallSignalHandlers();

// Calls the action the signal had before the VM's own when that was a real handler (with
// the signal unblocked for the calling thread first). False when the signal has no saved
// slot or its saved action was the default or "ignore".
bool ChainToPreviousHandler(int signal, siginfo_t* info, void* context);

// Installs the given SA_SIGINFO handler for the signal (empty mask); the action in force
// before is saved first when the signal has a slot and nothing was saved yet.
void InstallHandler(int signal, void (*handler)(int, siginfo_t*, void*), int flags);

// Unblocks the signal for the calling thread.
void UnblockSignal(int signal);

// Gives the signal its default action.
void ResetToDefault(int signal);

// Whether the signal information says another process sent the signal (kill, sigqueue):
// a fault raised by the hardware, or a signal this process raised itself (abort), is not.
bool IsSentByOtherProcess(const siginfo_t* info);

// A signal sent by another process keeps its former course: the previous handler, then
// the default action once the handler returns, without a report.
void PassOnSignal(int signal, siginfo_t* info, void* context);

#endif  // OO_SIGNAL_HANDLERS_H
