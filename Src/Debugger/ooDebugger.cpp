// The patches of breakpoints and steps: the two lists of owners, the writes of 255 and
// of covered bytes, and the covered opcode that analyses and quickening ask for.
#include "Debugger/ooDebugger.h"

#include <pthread.h>

#include <cstring>
#include <new>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The patch byte marks an address as taken, so it can never serve as a covered opcode: the code
// below treats a read of it as "patched already" and looks for the real opcode in the owners'
// nodes.
const uint8_t kPatch = kJOP_breakpoint;

// Guards both lists and every patch write. A leaf: nothing is called while it is held.
pthread_mutex_t sPatchLock = PTHREAD_MUTEX_INITIALIZER;

// Several nodes may own one address, for example a breakpoint set by line, another set by offset
// and a step. They all keep the same covered byte: Patch hands a later owner the byte an earlier
// one keeps, and ReplaceOriginalOpcode changes it in every owner at once.
ooDebugger::BreakPointDescriptor* sFirstBreakpoint;
ooDebugger::BreakPointDescriptor* sLastBreakpoint;
ooDebugger::StepperDescriptor* sFirstStep;
ooDebugger::StepperDescriptor* sLastStep;

// Holds the lock for a scope, so every early return releases it. The mutex is not recursive: a
// helper that runs with the lock held must not construct another one, or the thread blocks on
// itself.
class PatchLock {
public:
    PatchLock() { pthread_mutex_lock(&sPatchLock); }
    ~PatchLock() { pthread_mutex_unlock(&sPatchLock); }
};

// Atomic because sPatchLock does not keep quickening from writing the same byte.
uint8_t ReadByte(const uint8_t* address) { return __atomic_load_n(address, __ATOMIC_ACQUIRE); }

// The byte an owner at the address keeps, found with the lock held; false when no owner
// patches the address.
bool KeptByte(const uint8_t* address, uint8_t* kept) {
    // The first owner found is enough, since all owners of an address keep the same byte.
    // Uninstalled breakpoints have a null address and match no instruction.
    for (ooDebugger::BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext)
        if (d->fAddress == address) {
            *kept = d->fCoveredByte;
            return true;
        }
    for (ooDebugger::StepperDescriptor* n = sFirstStep; n != nullptr; n = n->fNext) {
        if (n->fAddress1 == address) {
            *kept = n->fCoveredByte1;
            return true;
        }
        if (n->fAddress2 == address) {
            *kept = n->fCoveredByte2;
            return true;
        }
    }
    return false;
}

// Writes 255 at the address and answers the byte it covers: an owner's kept byte when the
// address is patched already, else the byte that was there. The write is a compare and
// exchange, so a rewrite by quickening that lands at the same moment is never lost: it
// either comes first (and is covered) or finds 255 and reports its new opcode.
uint8_t Patch(uint8_t* address) {
    uint8_t kept;
    if (KeptByte(address, &kept)) {
        // Written again even though an owner is listed: OriginalOpcode with restore can put the
        // opcode back while a step still owns the address.
        __atomic_store_n(address, kPatch, __ATOMIC_RELEASE);
        return kept;
    }
    uint8_t present = ReadByte(address);
    // A failed exchange reloads present with the byte that is there now, so the loop tries again
    // with it. If 42 was read and quickening stores 203 before the exchange, the exchange fails,
    // present becomes 203, and the next round covers and answers 203.
    while (present != kPatch &&
           !__atomic_compare_exchange_n(address, &present, kPatch, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    }
    return present;
}

// Puts the kept byte back unless another owner still patches the address. Called after
// the owner left its list.
void Unpatch(uint8_t* address, uint8_t kept) {
    // A step with a single address passes null for its second one.
    if (address == nullptr) return;
    uint8_t other;
    if (KeptByte(address, &other)) return;
    // Exchanges only if the patch byte is still there; an opcode that was put back earlier is left
    // as it is rather than overwritten with the kept one.
    uint8_t expected = kPatch;
    __atomic_compare_exchange_n(address, &expected, kept, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

// A null neighbour means the node is at that end of the list, so the head or tail pointer moves
// instead. The node's own links stay as they were; the callers free it right after.
void UnlinkBreakpoint(ooDebugger::BreakPointDescriptor* d) {
    if (d->fPrevious != nullptr) d->fPrevious->fNext = d->fNext; else sFirstBreakpoint = d->fNext;
    if (d->fNext != nullptr) d->fNext->fPrevious = d->fPrevious; else sLastBreakpoint = d->fPrevious;
}

void UnlinkStep(ooDebugger::StepperDescriptor* n) {
    if (n->fPrevious != nullptr) n->fPrevious->fNext = n->fNext; else sFirstStep = n->fNext;
    if (n->fNext != nullptr) n->fNext->fPrevious = n->fPrevious; else sLastStep = n->fPrevious;
}

// Unlinks and frees a breakpoint, restoring its byte. Lock held.
void DestroyBreakpoint(ooDebugger::BreakPointDescriptor* d) {
    // Unlinking has to come first: while the node is still listed, KeptByte would find it as an
    // owner and Unpatch would leave the patch byte in the code.
    UnlinkBreakpoint(d);
    Unpatch(d->fAddress, d->fCoveredByte);
    NativeFree(d);
}

// Restores both addresses of the step under the held lock, each one only if no breakpoint or other
// step still owns it.
void DestroyStep(ooDebugger::StepperDescriptor* n) {
    UnlinkStep(n);
    Unpatch(n->fAddress1, n->fCoveredByte1);
    Unpatch(n->fAddress2, n->fCoveredByte2);
    NativeFree(n);
}

// Names and signatures are compared by pointer, so the caller must pass the same string objects
// the class's methods hold. A null signature takes the first method of that name, whichever
// overload it is.
ooMethod* FindMethodNamed(ooClass* cls, ooString* name, ooString* signature) {
    for (uint16_t i = 0; i < cls->fMethodCount; i++) {
        ooMethod* method = &cls->fMethods[i];
        if (method->fName == name && (signature == nullptr || method->fSignature == signature)) return method;
    }
    return nullptr;
}

// Installs one descriptor in its class. When its method, line or offset has no
// instruction it stays in the list uninstalled, patching nothing; the class's preparation
// tries it again. Lock held.
bool Install(ooDebugger::BreakPointDescriptor* d) {
    ooMethod* method = FindMethodNamed(d->fClass, d->fMethodName, d->fMethodSignature);
    ooByteCode* code = method != nullptr && !method->IsNative() ? method->ByteCode() : nullptr;
    int32_t offset = -1;
    if (code != nullptr) offset = d->fByLine ? code->LineToPC(static_cast<uint32_t>(d->fLine), true) : d->fOffset;
    // Valid offsets run from 0 to the code length less one: with 10 bytes of code, 9 is accepted
    // and 10 is refused. The cast to unsigned is sound because negative offsets were refused just
    // before it.
    if (code == nullptr || offset < 0 || static_cast<uint32_t>(offset) >= code->CodeLength()) return false;
    uint8_t* address = code->Code() + offset;
    d->fCoveredByte = Patch(address);
    d->fAddress = address;
    return true;
}

// Gives the trace's %s an empty text where the string or its UTF form is null.
const char* Text(const ooString* string) {
    return string != nullptr && string->UTFChars() != nullptr ? string->UTFChars() : "";
}

}  // namespace

bool ooDebugger::BreakPointDescriptor::Match(const ooClass* cls, const ooString* name, const ooString* signature,
                                             int32_t offsetOrLine, bool byLine) const {
    if (fClass != cls || fMethodName != name || fByLine != byLine) return false;
    // A descriptor without a signature fits every overload; one that has a signature fits only
    // that same string object, so a null argument does not match it.
    if (fMethodSignature != nullptr && fMethodSignature != signature) return false;
    return (byLine ? fLine : fOffset) == offsetOrLine;
}

// At most one debugger is made for a name space; later calls answer the first. The thread number
// recorded is the creating thread's, or 0 when there is no current thread.
ooDebugger* ooDebugger::Create(ooNameSpace* nameSpace) {
    if (nameSpace->fDebugger != nullptr) return static_cast<ooDebugger*>(nameSpace->fDebugger);
    ooDebugger* debugger = new (SafeNativeAlloc(sizeof(ooDebugger))) ooDebugger();
    ooThread* self = ooThread_Current();
    debugger->fThreadNumber = self != nullptr ? self->fThreadNumber : 0;
    debugger->fNameSpace = nameSpace;
    nameSpace->fDebugger = debugger;
    return debugger;
}

ooDebugger* ooDebugger::Of(ooNameSpace* nameSpace) {
    return nameSpace != nullptr ? static_cast<ooDebugger*>(nameSpace->fDebugger) : nullptr;
}

ooDebugger* ooDebugger::Current() { return Of(SystemNameSpace()); }

int ooDebugger::SetBreakpoint(ooDebugger* debugger, ooClass* cls, ooMethod* method, int32_t offsetOrLine, bool byLine) {
    if (debugger == nullptr || cls == nullptr || method == nullptr) return 0;
    {
        // The block ends the lock's scope before the trace and the allocation below, which
        // therefore run without it.
        PatchLock lock;
        for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext) {
            if (!d->Match(cls, method->fName, method->fSignature, offsetOrLine, byLine)) continue;
            // The breakpoint is listed but its byte no longer shows the patch, so it is written
            // again. The kept byte is not touched, as it still holds the opcode to restore.
            if (d->fAddress != nullptr && ReadByte(d->fAddress) != kPatch)
                __atomic_store_n(d->fAddress, kPatch, __ATOMIC_RELEASE);
            return 1;
        }
    }
    DebugTrace("SetBreakpoint(%s,%s,%ld,%s)\n", Text(cls->fName), Text(method->fName), static_cast<long>(offsetOrLine),
               byLine ? "Linenumber" : "Offset");
    BreakPointDescriptor* d = static_cast<BreakPointDescriptor*>(SafeNativeAlloc(sizeof(BreakPointDescriptor)));
    std::memset(d, 0, sizeof *d);
    d->fClass = cls;
    d->fMethodName = method->fName;
    d->fMethodSignature = method->fSignature;
    d->fByLine = byLine;
    if (byLine) d->fLine = offsetOrLine; else d->fOffset = offsetOrLine;
    // The node is linked before Install, but its address is still null from the memset, so
    // KeptByte cannot mistake it for an owner of the byte about to be patched.
    PatchLock lock;
    d->fPrevious = sLastBreakpoint;
    if (sLastBreakpoint != nullptr) sLastBreakpoint->fNext = d; else sFirstBreakpoint = d;
    sLastBreakpoint = d;
    // An answer of 0 does not discard the breakpoint: the node stays listed with a null address
    // until ResolveBreakpoints finds its instruction.
    return Install(d) ? 1 : 0;
}

void ooDebugger::ResolveBreakpoints(ooDebugger* debugger, ooClass* cls) {
    if (debugger == nullptr || cls == nullptr) return;
    // A null address is the mark of an uninstalled descriptor, so calling this again for the same
    // class leaves installed breakpoints alone.
    PatchLock lock;
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext)
        if (d->fClass == cls && d->fAddress == nullptr) Install(d);
}

bool ooDebugger::ClearBreakpoint(ooDebugger* debugger, ooClass* cls, ooString* name, ooString* signature,
                                 int32_t offsetOrLine, bool byLine) {
    if (debugger == nullptr) return false;
    PatchLock lock;
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext) {
        // The position must be given the way it was set: a breakpoint set by line is not found by
        // its offset.
        if (!d->Match(cls, name, signature, offsetOrLine, byLine)) continue;
        DestroyBreakpoint(d);
        return true;
    }
    return false;
}

void ooDebugger::ClearAllBreakpoints() {
    PatchLock lock;
    while (sFirstBreakpoint != nullptr) DestroyBreakpoint(sFirstBreakpoint);
    while (sFirstStep != nullptr) DestroyStep(sFirstStep);
}

namespace {
// Tests the half-open range from the first code byte to the code length. Null is answered first,
// for uninstalled breakpoints and for steps without a second address.
bool InCodeOf(const ooClass* cls, const uint8_t* address) {
    if (address == nullptr) return false;
    for (uint16_t i = 0; i < cls->fMethodCount; i++) {
        ooByteCode* code = cls->fMethods[i].fByteCode;
        if (code != nullptr && address >= code->Code() && address < code->Code() + code->CodeLength()) return true;
    }
    return false;
}
}  // namespace

void ooDebugger::ForgetClass(ooClass* cls) {
    PatchLock lock;
    BreakPointDescriptor* d = sFirstBreakpoint;
    while (d != nullptr) {
        BreakPointDescriptor* next = d->fNext;
        // The class test also catches uninstalled breakpoints, whose null address InCodeOf
        // refuses. Unlike DestroyBreakpoint, this drops the node without writing to the class's
        // code.
        if (d->fClass == cls || InCodeOf(cls, d->fAddress)) {
            UnlinkBreakpoint(d);
            NativeFree(d);
        }
        d = next;
    }
    StepperDescriptor* n = sFirstStep;
    while (n != nullptr) {
        StepperDescriptor* next = n->Next();
        if (InCodeOf(cls, n->fAddress1) || InCodeOf(cls, n->fAddress2)) {
            UnlinkStep(n);
            NativeFree(n);
        }
        n = next;
    }
}

int ooDebugger::AddStepPatch(ooDebugger* debugger, ooThread* thread, uint32_t frame1, uint8_t* address1,
                             uint32_t frame2, uint8_t* address2) {
    if (debugger == nullptr || address1 == nullptr) return 0;
    // Two patches on one address would spoil the kept byte: the node is not linked yet, so the
    // second Patch could read the first one's 255 and keep that as the opcode.
    if (address2 == address1) address2 = nullptr;
    StepperDescriptor* n = static_cast<StepperDescriptor*>(SafeNativeAlloc(sizeof(StepperDescriptor)));
    std::memset(n, 0, sizeof *n);
    n->fThread = thread;
    PatchLock lock;
    // Patched before the node is linked, so that the node itself is not taken for an
    // owner that already keeps the byte.
    n->fCoveredByte1 = Patch(address1);
    n->fFrame1 = frame1;
    n->fAddress1 = address1;
    if (address2 != nullptr) {
        n->fCoveredByte2 = Patch(address2);
        n->fFrame2 = frame2;
        n->fAddress2 = address2;
    }
    n->fPrevious = sLastStep;
    if (sLastStep != nullptr) sLastStep->fNext = n; else sFirstStep = n;
    sLastStep = n;
    return 1;
}

// Either of the step's two places identifies it, and removing it takes away both patches. The null
// test keeps the zeroed second half of a one-address step from matching frame 0 and a null
// address.
bool ooDebugger::RemoveStepPatch(ooDebugger* debugger, ooThread* thread, uint32_t frame, uint8_t* address) {
    if (debugger == nullptr) return false;
    PatchLock lock;
    for (StepperDescriptor* n = sFirstStep; n != nullptr; n = n->Next()) {
        if (n->fThread != thread) continue;
        if ((n->fFrame1 == frame && n->fAddress1 == address) || (n->fAddress2 != nullptr && n->fFrame2 == frame &&
                                                                 n->fAddress2 == address)) {
            DestroyStep(n);
            return true;
        }
    }
    return false;
}

void ooDebugger::RemoveStepPatches(ooThread* thread) {
    PatchLock lock;
    StepperDescriptor* n = sFirstStep;
    while (n != nullptr) {
        // Read before DestroyStep frees the node.
        StepperDescriptor* next = n->Next();
        if (n->fThread == thread) DestroyStep(n);
        n = next;
    }
}

// Answers the opcode that belongs at the address: the kept byte if it has an owner, else the byte
// in the code. With 42 covered by a step, the answer is 42 while the code holds 255. With restore,
// 42 is also written back, though the step stays listed; a breakpoint at the address prevents
// that, since it must go on stopping threads.
uint8_t ooDebugger::OriginalOpcode(const uint8_t* address, bool restore) {
    PatchLock lock;
    uint8_t op = ReadByte(address);
    bool breakpoint = false;
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext)
        if (d->fAddress == address) {
            op = d->fCoveredByte;
            breakpoint = true;
            break;
        }
    if (!breakpoint) {
        for (StepperDescriptor* n = sFirstStep; n != nullptr; n = n->Next()) {
            if (n->fAddress1 == address) op = n->fCoveredByte1;
            else if (n->fAddress2 == address) op = n->fCoveredByte2;
            else continue;
            break;
        }
    }
    if (restore && !breakpoint && op != kPatch) {
        uint8_t expected = kPatch;
        __atomic_compare_exchange_n(const_cast<uint8_t*>(address), &expected, op, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE);
    }
    return op;
}

// Quickening's way to rewrite a patched instruction. If a breakpoint and a step cover 42 and the
// new opcode is 203, both now keep 203 and the code stays 255, so whichever owner leaves last
// restores 203.
uint8_t ooDebugger::ReplaceOriginalOpcode(uint8_t* address, uint8_t opcode) {
    // Keeping the patch byte as a covered opcode would lose the real instruction.
    if (opcode == kPatch) return opcode;
    PatchLock lock;
    bool owned = false;
    // No break after a match: every owner has to get the new opcode, or one removed later would
    // put the old one back.
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext)
        if (d->fAddress == address) {
            d->fCoveredByte = opcode;
            owned = true;
        }
    for (StepperDescriptor* n = sFirstStep; n != nullptr; n = n->Next()) {
        if (n->fAddress1 == address) {
            n->fCoveredByte1 = opcode;
            owned = true;
        }
        if (n->fAddress2 == address) {
            n->fCoveredByte2 = opcode;
            owned = true;
        }
    }
    // Without an owner the patch was removed meanwhile: the new opcode itself belongs there.
    __atomic_store_n(address, owned ? kPatch : opcode, __ATOMIC_RELEASE);
    return opcode;
}

// Counts listed descriptors, including those still waiting for an instruction.
uint32_t ooDebugger::BreakpointCount() {
    PatchLock lock;
    uint32_t count = 0;
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext) count++;
    return count;
}

// Counts steps, not patched bytes: a step with two addresses counts once.
uint32_t ooDebugger::StepPatchCount() {
    PatchLock lock;
    uint32_t count = 0;
    for (StepperDescriptor* n = sFirstStep; n != nullptr; n = n->Next()) count++;
    return count;
}

bool ooDebugger::BreakpointAt(const uint8_t* address) {
    PatchLock lock;
    for (BreakPointDescriptor* d = sFirstBreakpoint; d != nullptr; d = d->fNext)
        if (d->fAddress == address) return true;
    return false;
}

// Thread and frame must match as well as the address, so a step set in one activation is not
// reported for a recursive call or another thread that reaches the same instruction.
bool ooDebugger::StepPatchAt(ooThread* thread, uint32_t frame, const uint8_t* address) {
    PatchLock lock;
    for (StepperDescriptor* n = sFirstStep; n != nullptr; n = n->Next()) {
        if (n->fThread != thread) continue;
        if (n->fFrame1 == frame && n->fAddress1 == address) return true;
        if (n->fAddress2 != nullptr && n->fFrame2 == frame && n->fAddress2 == address) return true;
    }
    return false;
}

// ---- What the code record, quickening and the collector ask of the debugger.
void DebuggerForgetClass(ooClass* cls) { ooDebugger::ForgetClass(cls); }

void ResolveDebuggerBreakpoints(ooClass* cls) {
    // A class whose name space has no debugger is passed over.
    if (ooDebugger* debugger = ooDebugger::Of(cls->fNameSpace)) ooDebugger::ResolveBreakpoints(debugger, cls);
}

// Without restore, so a query leaves the patch in place.
uint8_t BreakpointCoveredOpcode(const uint8_t* address) { return ooDebugger::OriginalOpcode(address, false); }

void ReplaceBreakpointOpcode(uint8_t* pc, uint8_t opcode) { ooDebugger::ReplaceOriginalOpcode(pc, opcode); }
