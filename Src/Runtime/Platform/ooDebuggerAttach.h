// Attaching gdb to the crashing process. A companion process starts gdb on the program
// and this process id, sends it the commands one by one, waiting for its "(gdb)" prompt
// after each, and copies everything gdb prints to standard output. With continueFirst,
// the crashing process waits until gdb is about to "continue" it.
#ifndef OO_DEBUGGER_ATTACH_H
#define OO_DEBUGGER_ATTACH_H

// commands: null-terminated list. True when gdb was attached (with continueFirst: when
// the companion released this process for the "continue").
bool AttachDebugger(const char* program, const char* const* commands, bool continueFirst);

// The read end of the pipe to the companion kept by a successful attach, or -1.
int DebuggerAttachPipe();

#endif  // OO_DEBUGGER_ATTACH_H
