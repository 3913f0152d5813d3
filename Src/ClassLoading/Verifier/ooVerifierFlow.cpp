// The verifier's data flow: states, merging them where control joins, the work list of
// blocks whose entry state changed, the edges into exception handlers and subroutines.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/Verifier/ooClassVerifier.h"

// Takes arrays for the method's full stack and locals, and marks for subCapacity subroutines. The
// slots are not filled in here; CopyState does that. fPresent stays 0 until the caller sets it.
void ooClassVerifier::NewState(ooVerifierState* state, uint16_t subCapacity) {
    state->fStack = static_cast<ooVerifierSlot*>(LocalHeapAlloc(fMaxStack * sizeof(ooVerifierSlot)));
    state->fLocals = static_cast<ooVerifierSlot*>(LocalHeapAlloc(fMaxLocals * sizeof(ooVerifierSlot)));
    state->fDepth = 0;
    state->fThisInitialized = 0;
    state->fPresent = 0;
    state->fSubCount = 0;
    state->fSubCapacity = subCapacity;
    state->fSubEntries = subCapacity ? static_cast<uint16_t*>(LocalHeapAlloc(subCapacity * 2u)) : nullptr;
    state->fSubMarks = subCapacity ? static_cast<uint8_t*>(LocalHeapAlloc(subCapacity * uint32_t(fMaxLocals)))
                                   : nullptr;
}

// There is one scratch state, so the reference holds good only until the next use. MergeInto
// copies what it keeps, which lets the next edge overwrite it. The four spare levels save
// allocations: a request for 1 makes room for 5.
ooVerifierState& ooClassVerifier::Scratch(uint16_t subCapacity) {
    if (fScratch.fStack == nullptr || fScratch.fSubCapacity < subCapacity)
        NewState(&fScratch, static_cast<uint16_t>(subCapacity + 4));
    return fScratch;
}

// The target needs stack and locals from NewState already; only the subroutine arrays grow here.
// Stack slots above fDepth are not copied, and fPresent is left for the caller to set.
void ooClassVerifier::CopyState(ooVerifierState* to, const ooVerifierState& from) {
    if (to->fSubCapacity < from.fSubCount) {
        uint16_t capacity = from.fSubCount;
        to->fSubEntries = static_cast<uint16_t*>(LocalHeapAlloc(capacity * 2u));
        to->fSubMarks = static_cast<uint8_t*>(LocalHeapAlloc(capacity * uint32_t(fMaxLocals)));
        to->fSubCapacity = capacity;
    }
    to->fDepth = from.fDepth;
    std::memcpy(to->fStack, from.fStack, from.fDepth * sizeof(ooVerifierSlot));
    std::memcpy(to->fLocals, from.fLocals, fMaxLocals * sizeof(ooVerifierSlot));
    to->fThisInitialized = from.fThisInitialized;
    to->fSubCount = from.fSubCount;
    if (from.fSubCount != 0) {
        std::memcpy(to->fSubEntries, from.fSubEntries, from.fSubCount * 2u);
        std::memcpy(to->fSubMarks, from.fSubMarks, from.fSubCount * uint32_t(fMaxLocals));
    }
}

void ooClassVerifier::Queue(uint16_t block) {
    ooVBasicBlock& b = fBlocks[block];
    // A block waits at most once, so a ring of fBlockCount entries cannot overflow. With 5 blocks,
    // head 4 and 2 waiting, the next one goes to slot (4 + 2) % 5 = 1.
    if (b.fFlags & kBlockQueued) return;
    b.fFlags |= kBlockQueued;
    fQueue[(fQueueHead + fQueueCount) % fBlockCount] = block;
    ++fQueueCount;
}

void ooClassVerifier::RunFlow() {
    // Blocks run until none of them has an entry state that changed since it last ran.
    // A work list, not recursion: the depth of the code's control flow never reaches the
    // machine stack.
    Queue(0);
    while (fQueueCount != 0) {
        uint16_t block = fQueue[fQueueHead];
        fQueueHead = (fQueueHead + 1) % fBlockCount;
        --fQueueCount;
        // Cleared before the block runs, so that a block which changes its own entry state, as in
        // a loop, can be queued again.
        fBlocks[block].fFlags &= static_cast<uint16_t>(~kBlockQueued);
        Interpret(block);
    }
}

// The merge of an entry slot with an incoming one, into the entry slot; whether it changed.
bool ooClassVerifier::MergeSlot(ooVerifierSlot* into, const ooVerifierSlot& incoming) {
    ooVerifierSlot a = *into;
    const ooVerifierSlot& b = incoming;
    if (a.SameAs(b)) return false;
    // Unusable is the result unless a branch below finds something better.
    ooVerifierSlot merged = ooVerifierSlot::Of(kVUnusable);
    // The order of these tests matters: invalid wins over unusable, and both win over any real
    // type. Null gives way to an initialized reference.
    if (a.fType == kVInvalid || b.fType == kVInvalid) {
        merged = ooVerifierSlot::Of(kVInvalid);
    } else if (a.fType == kVUnusable || b.fType == kVUnusable) {
        merged = ooVerifierSlot::Of(kVUnusable);
    } else if (a.fType == kVNull && b.fType >= kVFirstReference && b.IsInitialized()) {
        merged = b;
    } else if (b.fType == kVNull && a.fType >= kVFirstReference && a.IsInitialized()) {
        merged = a;
    } else if (a.fType >= kVFirstReference && b.fType >= kVFirstReference) {
        if (a.IsInitialized() && b.IsInitialized()) {
            // If the slot holds Integer and Long arrives, it becomes Number and the block runs
            // again. A second Long merges to Number once more, which counts as no change.
            ooVerifierTypeRecord* type = MergeReferences(TPXToType(a.fType), TPXToType(b.fType));
            merged = ooVerifierSlot::Of(TypeIndexOf(type));
        } else if (a.fType == b.fType) {
            // Initialized on one path and not on the other, or made by different new
            // instructions: no constructor call may settle it any more.
            merged = ooVerifierSlot::Uninitialized(a.fType, a.IsInitialized() ? b.fWord : a.fWord);
            merged.fFlags = kSlotMerged;
        }
    }
    // Everything else (a reference and a number, two numbers of different kinds, return
    // addresses of different subroutines, uninitialized objects of different classes)
    // is unusable.
    if (merged.SameAs(a)) return false;
    *into = merged;
    return true;
}

void ooClassVerifier::CheckNoUninitialized(const ooVerifierState& state) {
    for (uint16_t i = 0; i < state.fDepth; ++i)
        if (state.fStack[i].IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedBackBranch);
    for (uint16_t i = 0; i < fMaxLocals; ++i)
        if (state.fLocals[i].IsUninitialized()) ThrowVerifyErrorCode(kVerifyUninitializedBackBranch);
}

// The first path to arrive gives the block its whole state; later ones are merged into it, and the
// block is queued only if something changed. A from of 0xFFFF marks an edge into a handler, which
// skips the backward check.
void ooClassVerifier::MergeInto(uint16_t block, const ooVerifierState& incoming, uint16_t from) {
    ooVBasicBlock& target = fBlocks[block];
    if (target.fFlags & kBlockIllegal) ThrowVerifyErrorCode(kVerifyIllegalCodeReached);
    // Objects under construction never travel backwards: a loop could meet a second
    // object from the same new instruction.
    if (from != 0xFFFF && target.fStart < fBlocks[from].fStart) CheckNoUninitialized(incoming);
    ooVerifierState& entry = target.fEntry;
    if (!entry.fPresent) {
        // Entry arrays are made on first arrival, so blocks no path reaches take no memory for
        // them.
        NewState(&entry, incoming.fSubCount);
        CopyState(&entry, incoming);
        entry.fPresent = 1;
        Queue(block);
        return;
    }
    // Stacks are merged slot by slot, so both paths must arrive with equal depth; 2 against 3 is
    // an error.
    if (entry.fDepth != incoming.fDepth) ThrowVerifyErrorCode(kVerifyStackDepths);
    bool changed = false;
    for (uint16_t i = 0; i < entry.fDepth; ++i) changed |= MergeSlot(&entry.fStack[i], incoming.fStack[i]);
    for (uint16_t i = 0; i < fMaxLocals; ++i) changed |= MergeSlot(&entry.fLocals[i], incoming.fLocals[i]);
    // The flag can only go from set to clear: the receiver counts as initialized only if it is so
    // on every path merged.
    if (entry.fThisInitialized && !incoming.fThisInitialized) {
        entry.fThisInitialized = 0;
        changed = true;
    }
    // The subroutines both paths follow: their common outermost part, each with what
    // either path touched.
    uint16_t common = 0;
    // If the entry follows blocks 3, 7 and the incoming state 3, 9, common ends at 1 and only 3 is
    // kept. A ret through the address of 7 is then refused in Successors.
    while (common < entry.fSubCount && common < incoming.fSubCount &&
           entry.fSubEntries[common] == incoming.fSubEntries[common])
        ++common;
    if (common < entry.fSubCount) {
        entry.fSubCount = common;
        changed = true;
    }
    for (uint16_t s = 0; s < common; ++s) {
        ooVerifierLocalUse into;
        ooVerifierLocalUse other;
        into.Init(entry.fSubMarks + s * uint32_t(fMaxLocals), fMaxLocals);
        other.Init(incoming.fSubMarks + s * uint32_t(fMaxLocals), fMaxLocals);
        changed |= into.MergeFrom(other);
    }
    if (changed) Queue(block);
}

// Offers the current locals to each handler covering the block. The operand stack is dropped and
// replaced by the caught object alone.
void ooClassVerifier::MergeIntoHandlers(uint16_t block) {
    ooVBasicBlock& b = fBlocks[block];
    ooByteCode::ExceptionTable* table = fCode->GetExceptionTable();
    ooVerifierSlot caught[1];
    // This copy shares the locals and marks of fState, so it must only be read. Its stack pointer
    // is redirected to the one slot above.
    ooVerifierState incoming = fState;
    incoming.fStack = caught;
    incoming.fDepth = 1;
    for (uint16_t i = 0; i < b.fHandlerCount; ++i) {
        uint16_t handler = fBlockOf[table->fRows[b.fHandlers[i]].fHandlerPC];
        caught[0] = ooVerifierSlot::Of(TypeIndexOf(fBlocks[handler].fCaught));
        MergeInto(handler, incoming, 0xFFFF);
    }
}

void ooClassVerifier::Successors(uint16_t block) {
    ooVBasicBlock& b = fBlocks[block];
    // The merges below read the depth from fState, so it is brought up to date from fStack first.
    fState.fDepth = fStack.GetDepth();
    auto next = [&]() -> uint16_t {
        // The last block has nothing to fall into. A conditional branch there fails too, even if
        // its target is valid.
        if (block + 1u >= fBlockCount) ThrowVerifyErrorCode(kVerifyEndOfCode);
        return static_cast<uint16_t>(block + 1);
    };
    switch (b.fKind) {
        case kBlockFallThrough:
            MergeInto(next(), fState, block);
            break;
        case kBlockGoto:
            MergeInto(static_cast<uint16_t>(b.fTarget), fState, block);
            break;
        case kBlockBranch: {
            uint16_t fallThrough = next();
            MergeInto(fallThrough, fState, block);
            MergeInto(static_cast<uint16_t>(b.fTarget), fState, block);
            break;
        }
        case kBlockSwitch:
            for (uint32_t i = 0; i < b.fSwitchCount; ++i) MergeInto(b.fSwitchTargets[i], fState, block);
            break;
        case kBlockJsr:
            // The block after the jsr is not merged here; it gets its state from LeaveSubroutine
            // once a ret is known.
            EnterSubroutine(block);
            break;
        case kBlockRet: {
            const uint8_t* at = fBytes + b.fLastPC;
            // 0xA9 is ret, with a one-byte local index. The other form has two bytes, low one
            // first: 2 then 1 give 258.
            uint32_t local = at[0] == 0xA9 ? at[1] : static_cast<uint32_t>(at[1] | at[2] << 8);
            const ooVerifierSlot& address = fState.fLocals[local];
            // The word of a return address is the entry block that EnterSubroutine put there. It
            // may name any subroutine still followed, not just the innermost, so a ret can leave
            // several at once.
            uint16_t subroutine = static_cast<uint16_t>(address.fWord);
            bool followed = false;
            for (uint16_t s = 0; s < fState.fSubCount; ++s)
                if (fState.fSubEntries[s] == subroutine) followed = true;
            if (!followed) ThrowVerifyErrorCode(kVerifyReturnAddress);
            ooVBasicBlock& entry = fBlocks[subroutine];
            // A negative fRetBlock means no ret seen yet. The same block may come back here on
            // later runs, but a different one is an error, since only one ret state is kept per
            // subroutine.
            if (entry.fRetBlock < 0) entry.fRetBlock = block;
            else if (entry.fRetBlock != block) ThrowVerifyErrorCode(kVerifyMultipleRets);
            if (entry.fRetState.fStack == nullptr) NewState(&entry.fRetState, fState.fSubCount);
            CopyState(&entry.fRetState, fState);
            entry.fRetState.fPresent = 1;
            // Serves the callers recorded so far. One that turns up later is served at the end of
            // EnterSubroutine.
            for (uint16_t i = 0; i < entry.fCallerCount; ++i) LeaveSubroutine(subroutine, entry.fCallers[i]);
            break;
        }
        case kBlockReturn:
        case kBlockThrow:
            break;
    }
}

void ooClassVerifier::EnterSubroutine(uint16_t block) {
    ooVBasicBlock& b = fBlocks[block];
    uint16_t subroutine = static_cast<uint16_t>(b.fTarget);
    ooVBasicBlock& entry = fBlocks[subroutine];
    // The state at the jsr, without its return address: where the caller's locals come
    // from when the subroutine returns.
    if (b.fJsrSite.fStack == nullptr) NewState(&b.fJsrSite, fState.fSubCount);
    // Saved afresh on each run of the block, and before any LeaveSubroutine for this caller, which
    // builds on it.
    CopyState(&b.fJsrSite, fState);
    b.fJsrSite.fPresent = 1;
    // The block may run many times but must be listed once. The list grows from 4 to 8 and so on,
    // and the outgrown array stays in the local heap.
    bool known = false;
    for (uint16_t i = 0; i < entry.fCallerCount; ++i)
        if (entry.fCallers[i] == block) known = true;
    if (!known) {
        if (entry.fCallerCount == entry.fCallerCapacity) {
            uint16_t capacity = static_cast<uint16_t>(entry.fCallerCapacity ? 2 * entry.fCallerCapacity : 4);
            uint16_t* grown = static_cast<uint16_t*>(LocalHeapAlloc(capacity * 2u));
            if (entry.fCallerCount) std::memcpy(grown, entry.fCallers, entry.fCallerCount * 2u);
            entry.fCallers = grown;
            entry.fCallerCapacity = capacity;
        }
        entry.fCallers[entry.fCallerCount++] = block;
    }
    // A subroutine already being followed may not be entered again, directly or through another
    // one.
    for (uint16_t s = 0; s < fState.fSubCount; ++s)
        if (fState.fSubEntries[s] == subroutine) ThrowVerifyErrorCode(kVerifyRecursiveJsr);
    if (fState.fDepth >= fMaxStack) ThrowVerifyErrorCode(kVerifyStackOverflow);
    // The subroutine's entry state: the caller's, with the return address on top and the
    // subroutine as the innermost one followed, having touched nothing yet.
    ooVerifierState& incoming = Scratch(static_cast<uint16_t>(fState.fSubCount + 1));
    CopyState(&incoming, fState);
    incoming.fStack[incoming.fDepth++] = ooVerifierSlot::ReturnAddress(subroutine);
    incoming.fSubEntries[incoming.fSubCount] = subroutine;
    std::memset(incoming.fSubMarks + incoming.fSubCount * uint32_t(fMaxLocals), 0, fMaxLocals);
    ++incoming.fSubCount;
    MergeInto(subroutine, incoming, block);
    // If the subroutine's entry state did not change, it will not run again, so its known ret
    // state is applied to this caller now.
    if (entry.fRetState.fPresent) LeaveSubroutine(subroutine, block);
}

void ooClassVerifier::LeaveSubroutine(uint16_t subroutine, uint16_t caller) {
    ooVBasicBlock& entry = fBlocks[subroutine];
    ooVBasicBlock& jsr = fBlocks[caller];
    const ooVerifierState& ret = entry.fRetState;
    const ooVerifierState& site = jsr.fJsrSite;
    if (!site.fPresent) return;
    // Finds the subroutine's place among those followed at the ret. Successors has checked that it
    // is there. With 3, 7 followed and a return from 3, level is 0 and both are left.
    uint16_t level = 0;
    while (level < ret.fSubCount && ret.fSubEntries[level] != subroutine) ++level;
    const uint8_t* touched = ret.fSubMarks + level * uint32_t(fMaxLocals);
    ooVerifierState& incoming = Scratch(site.fSubCount);
    // Starting from the state at the jsr restores the caller's list of subroutines, without the
    // one being left. The operand stack then comes entirely from the ret.
    CopyState(&incoming, site);
    incoming.fDepth = ret.fDepth;
    std::memcpy(incoming.fStack, ret.fStack, ret.fDepth * sizeof(ooVerifierSlot));
    // With three locals and only local 1 touched, local 1 comes from the ret and locals 0 and 2
    // from the jsr.
    for (uint16_t i = 0; i < fMaxLocals; ++i)
        if (touched[i]) incoming.fLocals[i] = ret.fLocals[i];
    // The receiver may have been initialized inside the subroutine, so the flag is the one at the
    // ret.
    incoming.fThisInitialized = ret.fThisInitialized;
    // What the subroutine touched, the subroutines around the caller touched too.
    for (uint16_t s = 0; s < incoming.fSubCount; ++s) {
        // If 7 was called from within 3 and touched local 2, local 2 is now marked for 3 as well.
        // Otherwise a return from 3 would give its caller the old local 2.
        uint8_t* marks = incoming.fSubMarks + s * uint32_t(fMaxLocals);
        for (uint16_t i = 0; i < fMaxLocals; ++i) marks[i] |= touched[i];
    }
    // The return addresses of the subroutine and of those it entered are spent.
    auto spent = [&](const ooVerifierSlot& slot) {
        if (slot.fType != kVReturnAddress) return false;
        // Starts at level, so addresses of subroutines further out stay usable. Spent ones become
        // unusable, and no later ret can go through them.
        for (uint16_t s = level; s < ret.fSubCount; ++s)
            if (ret.fSubEntries[s] == static_cast<uint16_t>(slot.fWord)) return true;
        return false;
    };
    for (uint16_t i = 0; i < incoming.fDepth; ++i)
        if (spent(incoming.fStack[i])) incoming.fStack[i] = ooVerifierSlot::Of(kVUnusable);
    for (uint16_t i = 0; i < fMaxLocals; ++i)
        if (spent(incoming.fLocals[i])) incoming.fLocals[i] = ooVerifierSlot::Of(kVUnusable);
    if (caller + 1u >= fBlockCount) ThrowVerifyErrorCode(kVerifyEndOfCode);
    // The edge counts as coming from the ret block, not the jsr. A subroutine placed after its
    // caller therefore returns backwards, and MergeInto refuses uninitialized objects on that
    // edge.
    MergeInto(static_cast<uint16_t>(caller + 1), incoming, static_cast<uint16_t>(entry.fRetBlock));
}
