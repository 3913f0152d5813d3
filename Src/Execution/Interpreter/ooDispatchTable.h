// The interpreter's dispatch tables and the redirections that stop or observe every
// interpreting thread at its next instruction.
//
// NormalDispatchTable is the master copy: the handler of each opcode 0-255, then the
// debug-event handler and the suspend-check handler. CurrentDispatchTable is the live
// table every handler jumps through when it has finished its instruction; it starts
// equal to the first 256 entries of the master copy. Handlers that must run a given
// opcode now (after rewriting an instruction, for a breakpoint, after a debug event)
// jump through the master copy, so that no redirection sends them back into a handler
// that redirects.
//
// Two redirections can be asked for, and they are kept apart:
//   - the stop-the-world trap (TrapAllBytecodes / RestoreBytecodeDispatch) points entries
//     1-255 of the live table at the suspend check;
//   - the debugger's step redirection (SetDebugStepDispatch) points them at the
//     debug-event handler.
// The live table always shows the stronger of the two that are on: the trap wins while
// the world is being stopped; when the trap ends, entries go back to the debug-event
// handler if the debugger still wants it, else to the master copy. A debugger switching
// its redirection on or off during a trap therefore changes nothing until the trap ends,
// and a stop-the-world never silently ends a step the debugger asked for.
//
// Entry 0 (nop) is never redirected: a thread running only nops is not stopped until it
// reaches another opcode. Entries are written with single word stores; an interpreting
// thread acts on a change at the next instruction it dispatches after seeing it.
#ifndef OO_DISPATCH_TABLE_H
#define OO_DISPATCH_TABLE_H

#include <cstdint>

struct ooNameSpace;

enum : uint32_t {
    kDispatchOpcodes = 256,           // entries of the live table: one per opcode
    kDispatchDebugEvent = 256,        // master-copy index of the debug-event handler
    kDispatchSuspendCheck = 257,      // master-copy index of the suspend-check handler
    kNormalDispatchEntries = 258,
};

extern "C" {
// Handler entry points. They are jumped to with the interpreter's registers live, never
// called; their types only give them addresses.
void DebugEventHandler();
void SuspendCheckHandler();

extern const void* const NormalDispatchTable[kNormalDispatchEntries];
extern const void* CurrentDispatchTable[kDispatchOpcodes];
}

// Points entries 1-255 of the live table at the suspend check. Called by the thread that
// stops the world, with the thread-queue lock held.
void TrapAllBytecodes();

// Ends the trap: entries 1-255 go back to the debug-event handler while the debugger's
// redirection is on, else to the master copy.
void RestoreBytecodeDispatch();

// Switches the debugger's step redirection on or off. Does nothing and returns false
// when the name space has no debugger attached; returns true once the redirection is
// recorded (the live table shows it at once unless a trap is on, then when it ends).
bool SetDebugStepDispatch(ooNameSpace* nameSpace, bool on);

// Whether the debugger's step redirection is on (whatever a trap shows meanwhile).
bool DebugStepDispatchIsOn();

// Switches the field instructions' report to the debugger (InterpreterFieldWatch) on while
// some field is watched, off otherwise; the word lies right after the live table.
void SetInterpreterFieldWatch(bool on);

#endif  // OO_DISPATCH_TABLE_H
