// A child process with pipes on its standard input, output and error.
//
// Start finds the program, connects the pipes, forks and waits on a start gate (a fourth
// pipe) until the child is about to exec. The parent keeps the write end of the child's
// standard input and the read ends of its standard output and error.
#ifndef OO_UNIX_PROCESS_H
#define OO_UNIX_PROCESS_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class ooUnixProcess {
public:
    static const int kMaxArguments = 255;

    ooUnixProcess();

    // argv has argc entries (1 to 255, none null); argv[0] names the program, found
    // through PATH unless it contains '/'. True when the child was started.
    bool Start(int argc, const char* const* argv);
    // Waits for the child to end; its wait status, or -1 when there is no child to wait
    // for.
    int WaitFor();
    // Closes the parent's ends of the three pipes.
    void CloseStreams();

    // The executable path for name as Start finds it, in path (size bytes); false when
    // none is executable.
    static bool FindExecutable(const char* name, char* path, size_t size);

    int32_t fPid;       // the child's process id, -1 until started
    int32_t fLaunched;  // 1 when the last Start succeeded
    int32_t fStdinFd;   // write end of the child's standard input
    int32_t fStdoutFd;  // read end of its standard output
    int32_t fStderrFd;  // read end of its standard error
};
static_assert(sizeof(ooUnixProcess) == 20, "the process object is five words");
static_assert(offsetof(ooUnixProcess, fStdinFd) == 8, "word order");

#endif  // OO_UNIX_PROCESS_H
