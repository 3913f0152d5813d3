// Breakpoints and single-stepping by patching bytecode.
//
// A breakpoint or a step stop is the byte 255 written over the first byte of an
// instruction; the byte it covers is kept on the side. The interpreter meets 255 (or, while
// a thread steps, every instruction through the dispatch table's debug-event redirection)
// and asks HandleBreakpoint which opcode to run there. Everything that reads bytecode asks
// OriginalOpcode for the byte under a patch, and quickening tells ReplaceOriginalOpcode
// when it rewrote an instruction that lies under one.
//
// Owners of patches: breakpoint descriptors (one per breakpoint a request installed) and
// step nodes (the stops a stepping thread waits for). Several owners may patch one
// address; each keeps the same covered byte, and the byte goes back only when the last
// owner there is gone. The lists and every patch write are guarded by one leaf lock, which
// is never held while anything else is called, so any thread may read a covered opcode
// under any other lock; the debugger's request guard serialises the changes as well.
#ifndef OO_DEBUGGER_H
#define OO_DEBUGGER_H

#include <cstdint>

struct ooClass;
struct ooMethod;
struct ooNameSpace;
struct ooString;
struct ooThread;

class ooDebugger {
public:
    // A thread's step action (ooThread::fStepperAction).
    enum StepAction : uint32_t {
        kNone = 0,
        kStepIntoLine = 1,
        kStepOut = 2,
        kStepInstruction = 3,
        kStepOverLine = 4,
        kContinue = 5,  // run until one of the thread's step patches
    };

    // One breakpoint, by bytecode offset or by source line, in a method of a class.
    struct BreakPointDescriptor {
        ooClass* fClass;
        ooString* fMethodName;
        ooString* fMethodSignature;  // null matches any
        int32_t fOffset;             // by offset
        int32_t fLine;               // by line
        uint8_t fCoveredByte;
        bool fByLine;
        uint8_t* fAddress;           // null while not installed
        BreakPointDescriptor* fNext;
        BreakPointDescriptor* fPrevious;

        bool Match(const ooClass* cls, const ooString* name, const ooString* signature, int32_t offsetOrLine,
                   bool byLine) const;
    };

    // The stops one stepping thread waits for: up to two (frame, address) pairs.
    struct StepperDescriptor {
        ooThread* fThread;
        uint32_t fFrame1;
        uint8_t* fAddress1;
        uint32_t fFrame2;
        uint8_t* fAddress2;  // may be null
        uint8_t fCoveredByte1;
        uint8_t fCoveredByte2;
        StepperDescriptor* fNext;
        StepperDescriptor* fPrevious;

        StepperDescriptor* Next() const { return fNext; }
    };

    // The debugger of the name space, made once with the debug server.
    static ooDebugger* Create(ooNameSpace* nameSpace);
    static ooDebugger* Of(ooNameSpace* nameSpace);
    // The system name space's, or null without a debug server.
    static ooDebugger* Current();

    // Sets a breakpoint; 0 when class or method is null. A breakpoint already set (same
    // class, method, offset or line and kind) is written back when its patch is gone and
    // answers 1; a new one answers whether it could be installed.
    static int SetBreakpoint(ooDebugger* debugger, ooClass* cls, ooMethod* method, int32_t offsetOrLine, bool byLine);
    // Installs the class's breakpoints that are not installed yet.
    static void ResolveBreakpoints(ooDebugger* debugger, ooClass* cls);
    // Removes the first matching breakpoint, restoring its byte; whether there was one.
    static bool ClearBreakpoint(ooDebugger* debugger, ooClass* cls, ooString* name, ooString* signature,
                                int32_t offsetOrLine, bool byLine);
    // Removes every breakpoint and every step patch.
    static void ClearAllBreakpoints();
    // Drops the breakpoints and step stops in the class's code without writing to it (the
    // class is being unloaded and its code freed).
    static void ForgetClass(ooClass* cls);

    // Adds a step node for the thread with one or two stops; 1.
    static int AddStepPatch(ooDebugger* debugger, ooThread* thread, uint32_t frame1, uint8_t* address1, uint32_t frame2,
                            uint8_t* address2);
    // Removes the thread's first node that waits at (frame, address); its patches go back
    // where no other owner holds them.
    static bool RemoveStepPatch(ooDebugger* debugger, ooThread* thread, uint32_t frame, uint8_t* address);
    // Removes every node of the thread.
    static void RemoveStepPatches(ooThread* thread);

    // The byte a patch covers at the address, else the byte there. With restore, step
    // patches there that no breakpoint shares are taken away (their nodes stay).
    static uint8_t OriginalOpcode(const uint8_t* address, bool restore);
    // Quickening rewrote the instruction under a patch: every owner keeps the new opcode
    // (unless it is 255) and the address holds 255 again. Returns the opcode.
    static uint8_t ReplaceOriginalOpcode(uint8_t* address, uint8_t opcode);

    // The interpreter met 255 at pc, or the step redirection sent the instruction at pc
    // here: stops the thread when it is to stop, and answers the opcode to run at pc.
    static uint8_t HandleBreakpoint(ooThread* thread, uint8_t* pc);
    // Arms stepping for the thread from its single-step requests at its newest Java frame.
    static void StepSetup(ooDebugger* debugger, ooThread* thread);
    // Stores the thread's action and switches the global step redirection on while any
    // thread has an action.
    static void SetStepAction(ooThread* thread, uint32_t action);
    static uint32_t GetStepAction(ooThread* thread);
    // The step frame and line kept in the thread record.
    static uint32_t StepFrame(ooThread* thread);
    static uint32_t StepLine(ooThread* thread);
    static void SetStepPosition(ooThread* thread, uint32_t frame, uint32_t line);
    // Whether the thread is to stop at a position reached by the step redirection.
    static bool StepTestSaysStop(ooThread* thread, uint32_t frame, uint32_t line);

    // Counts for tests and traces.
    static uint32_t BreakpointCount();
    static uint32_t StepPatchCount();
    // Whether an installed breakpoint patches the address.
    static bool BreakpointAt(const uint8_t* address);
    // Whether a node of the thread waits at (frame, address).
    static bool StepPatchAt(ooThread* thread, uint32_t frame, const uint8_t* address);

    uint32_t fThreadNumber;  // the creating thread's
    ooNameSpace* fNameSpace;
};

#endif  // OO_DEBUGGER_H
