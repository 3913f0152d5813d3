// Starting a child process with its standard descriptors connected to pipes.
//
// The child is made with fork or vfork and calls only async-signal-safe system calls
// (dup2, close, close_range, chdir/fchdir, sigprocmask, write, execve and _exit) on data
// the parent prepared: the argument vector goes straight to execve with an explicit
// environment, and no shell is involved unless the program is one. The outcome of the
// start travels through a close-on-exec error pipe: end of file there means the exec has
// happened, four bytes are the errno of the step that failed in the child.
#ifndef OO_CHILD_START_H
#define OO_CHILD_START_H

#include <sys/types.h>

struct ooChildPlan {
    const char* const* fArgv;        // NULL-terminated; fArgv[0] is the program
    const char* const* fEnvp;        // NULL-terminated environment, or null for the VM's own
    const char* fDirectory;          // working directory for chdir, or null
    int fDirectoryFD;                // an open directory for fchdir (takes precedence), or -1
    bool fMergeErrors;               // standard error goes where standard output goes
    bool fUseVfork;
    int fTraceFD;                    // where trace lines go, or -1
};

struct ooChildStartResult {
    int fErrno;                      // 0 when the child runs the program
    pid_t fPid;
    int fStdin;                      // the parent's ends of the three pipes (-1 on failure)
    int fStdout;
    int fStderr;
};

// Starts the child. Blocks until its exec happened or failed; a child whose start failed
// has been reaped and every descriptor of the start is closed again. Call it without the
// MustComplete lock: it touches no Java object.
ooChildStartResult ooChildStart(const ooChildPlan& plan);

// Trace lines written with write alone, so that a child between fork and exec may use
// them: a text, or a number in decimal between two texts. Nothing happens for fd -1.
void ooChildTrace(int fd, const char* text);
void ooChildTraceNumber(int fd, const char* before, long value, const char* after);

#endif  // OO_CHILD_START_H
