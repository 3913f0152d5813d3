// The transition vector: a 44-byte record that names a class member (class, member name,
// signature, kind) and is itself callable. Its first ten bytes are x86 code,
//     B9 <vector address>    mov ecx, vector
//     E9 <displacement>      jmp target
// so a call to the vector arrives at its current dispatch target with the vector in ecx
// and the caller's return address and arguments untouched on the stack. A new vector
// jumps to TVResolveAndJump, which resolves it (class loading's member lookup binds the
// stub to the member's code) and continues through the freshly bound stub.
//
// Rebinding rewrites only the displacement, with one 32-bit store, so a vector may be
// rebound while other threads call through it: each call jumps to the old or the new
// target, never elsewhere. The store is a single access on the processor as long as it
// does not straddle a 64-byte cache line: vectors aligned to 16 bytes never do, and the
// transition cache places its vectors so that theirs does not.
#ifndef OO_TRANSITION_VECTOR_H
#define OO_TRANSITION_VECTOR_H

#include <cstddef>
#include <cstdint>

#include "Execution/Linkage/ooTransitionVectorLayout.h"

struct ooClass;
struct ooObject;

// Kinds (bits 3 to 7 of fKind).
enum ooTransitionVectorKind : uint8_t {
    ooTV_CLASS = 0,
    ooTV_CONSTRUCTOR = 1,
    ooTV_STATIC_METHOD = 2,
    ooTV_SPECIAL_METHOD = 3,
    ooTV_VIRTUAL_METHOD = 4,
    ooTV_INTERFACE_METHOD = 5,
    ooTV_STATIC_FIELD = 6,
    ooTV_FIELD = 7,
    ooTV_OTHER_FIELD = 8,
};

// Low bits of fKind.
enum ooTransitionVectorBits : uint8_t {
    ooTV_RESOLVED = 0x1,
    ooTV_CLASS_BOUND = 0x2,  // fClass holds a class record, not a name
    ooTV_STATIC = 0x4,
    ooTV_BIT_MASK = 0x7,
};

struct ooTransitionVector {
    uint8_t fStub[12];       // ten bytes of code, two bytes of padding
    void* fClass;            // class name (C text) or, class-bound, the class record
    void* fMethod;           // member name (C text), then the ooMethod or ooField
    union {
        const char* fSignature;  // before resolution
        uint32_t fOffset;        // instance field offset, method-table byte offset, itable index
        void* fAddress;          // static field address
    };
    uint32_t fSpare;
    uint8_t fKind;           // kind << 3 | ooTransitionVectorBits
    uint8_t fSubKind;
    uint8_t fPad[2];
    ooTransitionVector* fCacheNext;  // next vector in a transition-cache bucket
    ooObject* fLoader;       // the class's loader object, null for the system loader
    uint32_t fCacheSpare;

    uint8_t Kind() const { return static_cast<uint8_t>(fKind >> 3); }
    void SetKind(uint8_t kind) { fKind = static_cast<uint8_t>((kind << 3) | (fKind & ooTV_BIT_MASK)); }
    bool IsResolved() const { return (fKind & ooTV_RESOLVED) != 0; }
    bool IsClassBound() const { return (fKind & ooTV_CLASS_BOUND) != 0; }
    bool IsStatic() const { return (fKind & ooTV_STATIC) != 0; }
};
static_assert(offsetof(ooTransitionVector, fStub) == 0, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fClass) == OO_TV_CLASS, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fMethod) == OO_TV_METHOD, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fSignature) == OO_TV_OFFSET, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fOffset) == OO_TV_OFFSET, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fAddress) == OO_TV_OFFSET, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fSpare) == OO_TV_SPARE, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fKind) == OO_TV_KIND, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fSubKind) == OO_TV_SUBKIND, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fCacheNext) == OO_TV_CACHE_NEXT, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fLoader) == OO_TV_LOADER, "transition vector layout");
static_assert(offsetof(ooTransitionVector, fCacheSpare) == OO_TV_CACHE_SPARE, "transition vector layout");
static_assert(sizeof(ooTransitionVector) == OO_TV_SIZE, "a transition vector is 44 bytes");
static_assert(OO_TV_STUB_SIZE <= OO_TV_EXEC_SIZE && OO_TV_EXEC_SIZE <= OO_TV_CLASS, "the stub fits its bytes");

extern "C" {
// Points the stub at target: writes the mov and jmp opcodes and the vector's address
// when the stub is still empty (first byte 0), always the displacement, then makes the
// stub's twelve bytes executable. Returns 0. When they cannot be made executable the
// process ends with "FATAL ERROR: ..." rather than let a caller jump into them.
int ooTransitionVector_SetDispatch(ooTransitionVector* vector, const void* target);
// Direct call of the vector's method (through TVCallEntry).
int ooTransitionVector_SetMethodDispatch(ooTransitionVector* vector, void* method);
// Call through the receiver's method table: slot × 4 goes to fOffset.
int ooTransitionVector_SetVirtualDispatch(ooTransitionVector* vector, uint32_t slot);
// Call through the receiver's interface table (the index cached in fOffset).
int ooTransitionVector_SetInterfaceDispatch(ooTransitionVector* vector, void* method);
// Points a new vector, its names and kind set, at TVResolveAndJump.
void ooTransitionVector_Init(ooTransitionVector* vector);

// What TVResolveAndJump calls to resolve a vector: ooTransitionVector_Resolve unless an
// embedder or a test installs another resolver (the previous one is returned). The
// resolver must bind the vector's stub or throw.
typedef void* (*ooTransitionVectorResolver)(ooTransitionVector* vector, void* firstArgument);
ooTransitionVectorResolver ooTransitionVector_SetResolver(ooTransitionVectorResolver resolver);
// The call TVResolveAndJump makes: the installed resolver.
void* TVResolve(ooTransitionVector* vector, void* firstArgument);

// The call glue behind TVCallEntry: calls the vector's method (or method, when vector is
// 0) with the arguments at args, filling linkFrame (room for one native-call link frame)
// with the result. Until the call glue exists, the stand-in throws the text "calls
// through transition vectors are not available" (tag "char*").
void* CallThroughTransitionVector(ooTransitionVector* vector, void* method, void* receiver, void* args,
                                  void* nativePC, void* nativeSP, void* nativeFP, void* linkFrame);
// Throws NullPointerException for TVVirtualCallEntry's null receiver.
void TVThrowNullReceiver();

// Dispatch entries (TransitionVectorEntries.S), entered from a stub with the vector in ecx.
void TVResolveAndJump();
void TVCallEntry();
void TVVirtualCallEntry();  // method-table byte offset in edx, no vector
void TVReturnClass();
void TVFieldAddress();
void TVStaticFieldAddress();
// The fast entries for compiled callers (see TransitionVectorEntries.S): FastTVCall runs
// the vector's method, FastTVVirtualCall the receiver's method-table entry at the byte
// offset in edx, both by jumping to the method's bound code (fNativeProc).
void FastTVCall();
void FastTVVirtualCall();
}

// The threading start-up records whether the fast entries may be used: only the
// pthread_self model is known to keep the current-record key per thread. Until then, and
// under the other models, the addresses below are null and callers bind vectors to
// TVCallEntry and the method tables to TVVirtualCallEntry.
void RecordFastTransitionEntries(bool available);
void* FastTVCallAddress();
void* FastTVVirtualCallAddress();

// The entry class linking puts into the compiled-code method tables.
inline void* TVVirtualCallEntryAddress() { return reinterpret_cast<void*>(&TVVirtualCallEntry); }

#endif  // OO_TRANSITION_VECTOR_H
