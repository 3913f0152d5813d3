// Link frames: the records that tell the collector, the exception unwinder and the stack
// walker what a stretch of a thread's machine stack holds.
//
// Every thread keeps a singly linked chain of link frames, newest first, headed by the
// thread record's fLinkFrameQueue. A frame lives on the machine stack of the code that
// pushed it and must be popped (or unwound by ooThrowException) before that code returns.
// Frames are popped strictly in the reverse order of pushing.
//
// Every kind shares the first two words (fPrevious, fType); the other words are read by
// kind. The common record ooILinkFrame is the 64-byte form the interpreter uses; the
// smaller kinds below are laid out as its prefix, so a chain pointer of any kind can be
// read as an ooILinkFrame up to that kind's size.
#ifndef OO_LINK_FRAME_H
#define OO_LINK_FRAME_H

#include <cstddef>
#include <cstdint>

#include "Memory/Frames/ooLinkFrameLayout.h"

struct ooCriticalSectionMD;
struct ooMethod;
struct ooObject;
struct ooThread;

// The values of fType. Any other value marks a corrupt chain.
enum ooLinkFrameKind : uint32_t {
    kLinkFrameJava = 0x4A415641,      // 'JAVA': an interpreter activation
    kLinkFrameGC = 42,                // object slots: every slot but 0 and ~0 is a root
    kLinkFramePrivileged = 43,        // one access-control context object (a root)
    kLinkFrameJNILocals = 44,         // JNI local references (roots)
    kLinkFrameMonitor = 45,           // an entered object monitor
    kLinkFrameCriticalSection = 46,   // an entered ooCriticalSection
    kLinkFramePointers = 47,          // native-heap blocks freed when unwound
    kLinkFrameNativeCall = 48,        // a native-method call, maybe holding a monitor
    kLinkFrameCompiled = 666,         // compiled code's entry
};

// What a link frame's fResultType says the bracketed call left in fResult (low word
// first). Float and double results of native and compiled code arrive on the x87 stack
// and are stored there as IEEE single or double.
enum ooResultType : uint8_t {
    kResultNone = 0,
    kResultInt = 1,        // one integer word
    kResultReference = 2,  // one object reference
    kResultFloat = 3,
    kResultLong = 4,       // two words
    kResultDouble = 5,
};

// The result type of a method by the argument kind of its return type: 1 void, 2 boolean
// or byte, 3 short, 4 char, 5 int, 6 float, 7 reference, 8 long, 9 double (0 is no kind).
inline constexpr uint8_t kResultTypeOfKind[10] = {
    kResultNone, kResultNone,  kResultInt,       kResultInt,  kResultInt,
    kResultInt,  kResultFloat, kResultReference, kResultLong, kResultDouble,
};

// The common record, as the interpreter and the call glue fill it.
struct ooILinkFrame {
    ooILinkFrame* fPrevious;  // next older frame of the same thread, or null
    uint32_t fType;           // an ooLinkFrameKind
    uint32_t fUnused8[2];
    uint16_t fResultType;     // result type of the bracketed call
    uint16_t fFlags;          // native-call frame flags
    uint32_t fResult[2];      // the call's result
    uint32_t fNPC;            // machine return address of the calling native or compiled code
    uint32_t fNSP;            // machine stack pointer at that point
    uint32_t fNFP;            // machine frame pointer at that point
    uint32_t fUnused40;
    void* fFP;                // newest interpreter activation
    uint8_t* fPC;             // its bytecode program counter
    uint32_t* fSP;            // its operand-stack pointer
    uint32_t* fFSP;           // its frame-stack pointer (address of local 0)
    uint32_t fUnused60;
};
// The offsets assembly uses (ooLinkFrameLayout.h).
static_assert(sizeof(ooILinkFrame) == OO_LF_SIZE, "link frame record size");
static_assert(offsetof(ooILinkFrame, fPrevious) == OO_LF_PREVIOUS, "link frame layout");
static_assert(offsetof(ooILinkFrame, fType) == OO_LF_TYPE, "link frame layout");
static_assert(offsetof(ooILinkFrame, fResultType) == OO_LF_RESULT_TYPE, "link frame layout");
static_assert(offsetof(ooILinkFrame, fFlags) == 18, "link frame layout");
static_assert(offsetof(ooILinkFrame, fResult) == OO_LF_RESULT, "link frame layout");
static_assert(offsetof(ooILinkFrame, fResult) + 4 == OO_LF_RESULT_HIGH, "link frame layout");
static_assert(offsetof(ooILinkFrame, fNPC) == OO_LF_NPC, "link frame layout");
static_assert(offsetof(ooILinkFrame, fNSP) == OO_LF_NSP, "link frame layout");
static_assert(offsetof(ooILinkFrame, fNFP) == OO_LF_NFP, "link frame layout");
static_assert(offsetof(ooILinkFrame, fFP) == OO_LF_FP, "link frame layout");
static_assert(offsetof(ooILinkFrame, fPC) == OO_LF_PC, "link frame layout");
static_assert(offsetof(ooILinkFrame, fSP) == OO_LF_SP, "link frame layout");
static_assert(offsetof(ooILinkFrame, fFSP) == OO_LF_FSP, "link frame layout");
static_assert(kLinkFrameJava == OO_LF_KIND_JAVA && kLinkFrameCompiled == OO_LF_KIND_COMPILED, "link frame kinds");
static_assert(kResultFloat == OO_RESULT_FLOAT && kResultDouble == OO_RESULT_DOUBLE, "x87 result types");

// Kinds 42, 44 and 47: an array of slots on the owner's stack and its length.
struct ooGCFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;
    uint32_t fUnused8[5];
    ooObject** fObjects;      // byte 28: the slot array
    uint32_t fNumObjects;     // byte 32: the slot count

    // ooGCFrame_Pop: parks the object as the thread's result and unlinks the frame.
    ooObject* Pop(ooObject* object);
};
static_assert(sizeof(ooGCFrame) == 36, "GC frame size");
static_assert(offsetof(ooGCFrame, fObjects) == 28, "GC frame slots at byte 28");
static_assert(offsetof(ooGCFrame, fNumObjects) == 32, "GC frame count at byte 32");

// Kind 47 reads its slots as native-heap blocks.
struct ooPointerFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;
    uint32_t fUnused8[5];
    void** fBlocks;           // byte 28
    uint32_t fNumBlocks;      // byte 32
};
static_assert(sizeof(ooPointerFrame) == 36, "pointer frame size");
static_assert(offsetof(ooPointerFrame, fBlocks) == 28, "pointer frame slots at byte 28");

// Kinds 43 and 45: one object at byte 28.
struct ooObjectFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;
    uint32_t fUnused8[5];
    ooObject* fObject;        // byte 28
};
static_assert(offsetof(ooObjectFrame, fObject) == 28, "frame object at byte 28");

// Kind 46: one entered critical section at byte 28.
struct ooCSectionFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;
    uint32_t fUnused8[5];
    ooCriticalSectionMD* fSection;  // byte 28
};
static_assert(offsetof(ooCSectionFrame, fSection) == 28, "frame section at byte 28");

// The flags of a kind-48 frame (fFlags): how the call came (one of the two low bits, or
// neither for the interpreter's generic path) and what was called.
enum ooNativeCallFlags : uint16_t {
    kNativeCallDirect = 0x1,          // C called the method itself (no transition vector)
    kNativeCallThroughVector = 0x2,   // C called through a transition vector
    kNativeCallCompiled = 0x100,      // compiled Java code, which takes its own monitor
    kNativeCallBuiltin = 0x200,       // a native of the VM's own tables
    kNativeCallJNI = 0x400,           // a native bound through JNI
};

// Kind 48: a native-method call pushed by the call glue.
struct ooNativeCallFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;
    uint32_t fUnused8[2];
    uint16_t fResultType;
    uint16_t fFlags;
    uint32_t fResult[2];
    uint32_t fNPC;
    uint32_t fNSP;
    uint32_t fNFP;
    ooObject* fSyncObject;    // byte 40: the object whose monitor the method holds, or 0
    ooMethod* fMethod;        // byte 44: the called method
};
static_assert(sizeof(ooNativeCallFrame) == 48, "native call frame size");
static_assert(offsetof(ooNativeCallFrame, fFlags) == 18, "native call frame flags");
static_assert(offsetof(ooNativeCallFrame, fSyncObject) == 40, "sync object at byte 40");
static_assert(offsetof(ooNativeCallFrame, fMethod) == 44, "method at byte 44");

// Links a frame whose kind and payload are already written as the newest of the current
// thread, and unlinks it again. Pops trust the caller's order. A thread that has released
// its MustComplete lock (native code) re-takes it around the change, so a collection,
// which scans a chain only while holding its thread's lock, never sees it half-linked.
void LinkFrame_Push(ooILinkFrame* frame);
void LinkFrame_Pop(ooILinkFrame* frame);

template <typename Frame>
ooILinkFrame* AsLinkFrame(Frame* frame) {
    return reinterpret_cast<ooILinkFrame*>(frame);
}

// Privileged frames (the AccessController natives): one context object, a root.
void PushPrivilegedFrame(ooObjectFrame* frame, ooObject* context);
void PopPrivilegedFrame(ooObjectFrame* frame);
ooObject* PrivilegedFrameObject(ooObjectFrame* frame);

// Monitor frames: push links the frame and then enters the object's monitor; pop unlinks
// and then exits it. A throw in between exits the monitor in the unwinder.
void EnterMonitorFrame(ooObjectFrame* frame, ooObject* object);
void LeaveMonitorFrame(ooObjectFrame* frame);

// Critical-section frames: the same for an ooCriticalSection.
void EnterCSectionFrame(ooCSectionFrame* frame, ooCriticalSectionMD* section);
void LeaveCSectionFrame(ooCSectionFrame* frame);

// Pointer frames: slots for native-heap blocks, cleared on push. The owner frees its blocks
// on the normal path; a throw frees every non-null slot and clears it. Pop only unlinks.
void PushPointerFrame(ooPointerFrame* frame, void** slots, uint32_t sizeInBytes);
void PopPointerFrame(ooPointerFrame* frame);

// Roots of one thread's chain: calls visit(context, object) for every object the GC,
// privileged and JNI frames hold (slots of 0 and 0xFFFFFFFF are skipped). Returns the first
// frame of an unknown kind, which marks a corrupt chain, or null when the chain is sound.
using ooRootVisitor = void (*)(void* context, ooObject** copyOfSlot, uint32_t index,
                               uint32_t kind);
ooILinkFrame* LinkFrame_ScanRoots(ooThread* thread, ooRootVisitor visit, void* context);

// Whether the value names a kind this chain may hold.
bool LinkFrame_IsKnownKind(uint32_t kind);

#endif  // OO_LINK_FRAME_H
