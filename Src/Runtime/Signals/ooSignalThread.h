// The signal-handler thread "VarneSignalHandler": the handlers of SIGHUP, SIGINT and
// SIGQUIT post it, and it does the work that may take locks or run Java code: the
// orderly exit through java.lang.Runtime.exit(-7) (status 249 to the shell) and the
// SIGQUIT thread dump.
#ifndef OO_SIGNAL_THREAD_H
#define OO_SIGNAL_THREAD_H

// Requests, combined in a word that the handlers set and the thread takes.
enum ooSignalThreadRequest : int {
    kSignalThreadExit = 0x1,
    kSignalThreadDump = 0x2,
};

// Async-signal-safe: records the request and wakes the thread. A request made before
// the thread runs waits for it.
void PostSignalThread(int request);

// StartSignalHandlerThread and StopSignalHandlerThread (ooLifeCycleServices.h) start it
// at priority 8 and stop it at its next wake-up.

// The SIGQUIT dump: header and thread dump to the file named by VARNE_DUMPFILE (standard
// output when it is unset or cannot be opened), with locks unless an unsafe dump is
// asked for. Runs on the signal-handler thread.
void WriteSignalDump();

#endif  // OO_SIGNAL_THREAD_H
