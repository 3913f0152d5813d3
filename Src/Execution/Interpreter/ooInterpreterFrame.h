// The interpreter's activation record, as the stack walker, the debugger and the
// exception unwinder read it.
#ifndef OO_INTERPRETER_FRAME_H
#define OO_INTERPRETER_FRAME_H

#include <cstddef>
#include <cstdint>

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
static_assert(offsetof(ooFrame, fMethod) == 0, "key table");
static_assert(offsetof(ooFrame, fDepth) == 4, "key table");
static_assert(offsetof(ooFrame, fPCDelta) == 6, "key table");
static_assert(offsetof(ooFrame, fFP) == 8, "key table");
static_assert(offsetof(ooFrame, fFSP) == 12, "key table");
static_assert(offsetof(ooFrame, fPC) == 16, "key table");
static_assert(offsetof(ooFrame, fParentFP) == 16, "key table");
static_assert(offsetof(ooFrame, fSyncObject) == 20, "key table");
static_assert(offsetof(ooFrame, fInvokerReturn) == 24, "key table");
static_assert(offsetof(ooFrame, fNativePC) == 28, "key table");
static_assert(sizeof(ooFrame) == 32, "key table: interpreter frame size");

// The interpreter's names for its records.
struct ooJInterpreter {
    typedef ooFrame Frame;
};

#endif  // OO_INTERPRETER_FRAME_H
