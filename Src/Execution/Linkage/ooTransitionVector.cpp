/*
 * Writes and retargets the code stub at the head of a transition vector. Initialisation aims it at
 * TVResolveAndJump, which reaches the installed resolver through TVResolve; the dispatch setters
 * later aim it at TVCallEntry. They all go through ooTransitionVector_SetDispatch. The resolver
 * and the fast-entry addresses are shared by the whole process.
 */
#include "Execution/Linkage/ooTransitionVector.h"

#include "ClassLoading/Lookup/ooTransitionVectorResolve.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooCodeMemory.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Runtime/Threads/ooThread.h"

namespace {
void* volatile sFastTVCall;
void* volatile sFastTVVirtualCall;

const uint8_t kMovEcx = 0xB9;
const uint8_t kJmpRel32 = 0xE9;

// One 32-bit store at an address that is 2 mod 4: written in assembly so that neither
// the compiler splits it nor the alignment check objects to it.
ooTransitionVectorResolver sResolver = ooTransitionVector_Resolve;

inline void StoreWord(uint8_t* at, uint32_t value) {
    __asm__ __volatile__("movl %1, (%0)" : : "r"(at), "r"(value) : "memory");
}
}  // namespace

extern "C" int ooTransitionVector_SetDispatch(ooTransitionVector* vector, const void* target) {
    // The stub is the vector's first bytes; reached without a member access, since a
    // vector may sit at any address.
    uint8_t* stub = reinterpret_cast<uint8_t*>(vector);
    // The mov opcode is not zero, so this block runs once per cleared vector; later calls leave
    // the opcodes and the vector address alone and change only the displacement.
    if (stub[0] == 0) {
        StoreWord(stub + 1, reinterpret_cast<uint32_t>(vector));
        stub[5] = kJmpRel32;
        stub[0] = kMovEcx;
    }
    // A relative jump counts from the end of its instruction: a vector at 0x1000 and a target at
    // 0x3000 give 0x3000 - 0x100A = 0x1FF6. For a lower target the unsigned subtraction wraps to
    // the right negative displacement.
    uint32_t from = reinterpret_cast<uint32_t>(stub) + OO_TV_STUB_SIZE;
    StoreWord(stub + OO_TV_DISPLACEMENT, reinterpret_cast<uint32_t>(target) - from);
    MakeCodeExecutableOrDie(stub, OO_TV_EXEC_SIZE);
    return 0;
}

extern "C" int ooTransitionVector_SetMethodDispatch(ooTransitionVector* vector, void*) {
    return ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVCallEntry));
}

extern "C" int ooTransitionVector_SetVirtualDispatch(ooTransitionVector* vector, uint32_t slot) {
    // Table entries are 4 bytes, so slot 3 becomes offset 12. This overwrites fSignature, which
    // shares the word, and is done before the stub is retargeted.
    vector->fOffset = slot * 4;
    return ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVCallEntry));
}

extern "C" int ooTransitionVector_SetInterfaceDispatch(ooTransitionVector* vector, void*) {
    return ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVCallEntry));
}

extern "C" void ooTransitionVector_Init(ooTransitionVector* vector) {
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVResolveAndJump));
}

extern "C" void TVThrowNullReceiver() {
    ThrowVMException(NewNullPointerException(), "java/lang/NullPointerException");
}

extern "C" ooTransitionVectorResolver ooTransitionVector_SetResolver(ooTransitionVectorResolver resolver) {
    ooTransitionVectorResolver previous = sResolver;
    // Null restores the default resolver, so TVResolve has one to call.
    sResolver = resolver != nullptr ? resolver : ooTransitionVector_Resolve;
    return previous;
}

extern "C" void* TVResolve(ooTransitionVector* vector, void* firstArgument) { return sResolver(vector, firstArgument); }

void RecordFastTransitionEntries(bool available) {
    sFastTVCall = available ? reinterpret_cast<void*>(&FastTVCall) : nullptr;
    sFastTVVirtualCall = available ? reinterpret_cast<void*>(&FastTVVirtualCall) : nullptr;
}

void* FastTVCallAddress() { return sFastTVCall; }
void* FastTVVirtualCallAddress() { return sFastTVVirtualCall; }
