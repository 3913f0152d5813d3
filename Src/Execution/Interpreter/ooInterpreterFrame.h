// The interpreter's activation record, as the stack walker, the debugger and the
// exception unwinder read it.
#ifndef OO_INTERPRETER_FRAME_H
#define OO_INTERPRETER_FRAME_H

#include <cstddef>
#include <cstdint>

#include "Execution/Interpreter/ooInterpreterFrameLayout.h"

struct ooMethod;
struct ooObject;

struct ooFrame {
    ooMethod* fMethod;
    uint16_t fDepth;        // operand-stack depth
    uint16_t fPCDelta;      // length of the invoking instruction
    ooFrame* fFP;           // the caller's activation, or 0 for the oldest of a link frame
    uint32_t* fFSP;         // the caller's frame-stack pointer
    union {
        uint8_t* fPC;       // the caller's bytecode address after the invoke; 0: return to C
        ooFrame* fParentFP;
    };
    ooObject* fSyncObject;  // the object a synchronized method locked
    void* fInvokerReturn;
    void* fNativePC;

    ooMethod* Method() const { return fMethod; }
    uint16_t StackDepth() const { return fDepth; }
    ooFrame* FP() const { return fFP; }
    uint32_t* FSP() const { return fFSP; }
    uint8_t* PC() const { return fPC; }
    ooObject* GetSyncObject() const { return fSyncObject; }
    void* NativePC() const { return fNativePC; }
};
static_assert(offsetof(ooFrame, fMethod) == OO_FR_METHOD, "key table");
static_assert(offsetof(ooFrame, fDepth) == OO_FR_DEPTH, "key table");
static_assert(offsetof(ooFrame, fPCDelta) == OO_FR_PCDELTA, "key table");
static_assert(offsetof(ooFrame, fFP) == OO_FR_FP, "key table");
static_assert(offsetof(ooFrame, fFSP) == OO_FR_FSP, "key table");
static_assert(offsetof(ooFrame, fPC) == OO_FR_PC, "key table");
static_assert(offsetof(ooFrame, fParentFP) == 16, "key table");
static_assert(offsetof(ooFrame, fSyncObject) == OO_FR_SYNC, "key table");
static_assert(offsetof(ooFrame, fInvokerReturn) == OO_FR_INVRET, "key table");
static_assert(offsetof(ooFrame, fNativePC) == 28, "key table");
static_assert(sizeof(ooFrame) == OO_FR_SIZE, "key table: interpreter frame size");

// The interpreter's names for its records.
struct ooJInterpreter {
    typedef ooFrame Frame;
};

#endif  // OO_INTERPRETER_FRAME_H
