// The maps of the live-pointer analysis at an instruction: the cache of map records (one
// per method, most recently used last), the replay of a subroutine from the jsr that
// entered it, and the collector's question.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/LivePointers/ooLivePointerAnalysis.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"

namespace {
// Without a compiler, more maps than this are not kept.
const uint32_t kCachedMaps = 10;
// How many subroutines deep the replay follows return addresses.
const uint32_t kSubroutineDepth = 8;

struct Cache {
    ooLivePointerMap* fHead;
    ooLivePointerMap* fTail;
    uint32_t fCount;
    ooLivePointerMap* fCurrent;
};
Cache sCache;

void Unlink(ooLivePointerMap* map) {
    if (map->fPrevious != nullptr) map->fPrevious->fNext = map->fNext;
    else sCache.fHead = map->fNext;
    if (map->fNext != nullptr) map->fNext->fPrevious = map->fPrevious;
    else sCache.fTail = map->fPrevious;
    map->fNext = map->fPrevious = nullptr;
}

void LinkAtTail(ooLivePointerMap* map) {
    map->fPrevious = sCache.fTail;
    map->fNext = nullptr;
    if (sCache.fTail != nullptr) sCache.fTail->fNext = map;
    else sCache.fHead = map;
    sCache.fTail = map;
}

// Frees a map with its method's whole analysis.
void FreeMap(ooLivePointerMap* map) {
    Unlink(map);
    --sCache.fCount;
    if (sCache.fCurrent == map) sCache.fCurrent = nullptr;
    map->fLocals.Release();
    map->fStack.Release();
    ooByteCode* code = map->fCode;
    if (code != nullptr && code->fAnalysis != nullptr) {
        FreeLivePointerAnalysis(static_cast<ooLPAnalysis*>(code->fAnalysis));
        code->fAnalysis = nullptr;
    }
    AnalysisFree(map);
}

bool WithoutCompiler(ooMethod* method) {
    ooClass* cls = method->fClass;
    return cls == nullptr || cls->fNameSpace == nullptr || !cls->fNameSpace->JITCompilerEnabled();
}

ooLPAnalysis* AnalysisOf(ooMethod* method) {
    ooByteCode* code = method->fByteCode;
    if (code == nullptr) return nullptr;
    if (code->fAnalysis == nullptr) code->fAnalysis = BuildLivePointerAnalysis(method);
    return static_cast<ooLPAnalysis*>(code->fAnalysis);
}

bool IsAstore(uint8_t op) { return op == kJOP_astore || (op >= kJOP_astore_0 && op <= kJOP_astore_3) || op == kJOP_astore_w; }

uint32_t AstoreLocal(const uint8_t* at) {
    if (at[0] == kJOP_astore) return at[1];
    if (at[0] == kJOP_astore_w) return static_cast<uint32_t>(at[1] | at[2] << 8);
    return at[0] - kJOP_astore_0;
}

bool EntryState(ooLPAnalysis* a, ooLPBlock* block, const uint32_t* local0, const uint32_t* stackTop, ooLPState* state,
                uint32_t depth, const uint8_t* instruction);

// The state at the start of a subroutine entered from the jsr whose return address is ra
// (the address of the jsr's last byte); false when ra is no jsr of this code.
bool StateAtJsr(ooLPAnalysis* a, uint32_t ra, const uint32_t* local0, ooLPState* state, uint32_t depth) {
    const uint8_t* code = a->fCode->Code();
    uint32_t length = a->fCode->CodeLength();
    const uint8_t* at = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(ra));
    if (at < code || at >= code + length) return false;
    uint32_t last = static_cast<uint32_t>(at - code);
    uint32_t jsr;
    if (last >= 2 && code[last - 2] == kJOP_jsr) jsr = last - 2;
    else if (last >= 4 && code[last - 4] == kJOP_jsr_w) jsr = last - 4;
    else return false;
    ooLPBlock* caller = BlockHolding(a, jsr);
    if (caller == nullptr || !caller->fHasEntry) return false;
    // The caller may itself run inside a subroutine: its entry comes from its own jsr.
    if (!EntryState(a, caller, local0, nullptr, state, depth + 1, nullptr)) return false;
    return ReplayBlock(a, caller, jsr, state, true);
}

// The must bits at the start of block: its own entry bits, or, in a subroutine whose
// return address can be read from the frame, those of the path from the jsr that
// entered it along the blocks' lowest-numbered predecessors.
bool EntryState(ooLPAnalysis* a, ooLPBlock* block, const uint32_t* local0, const uint32_t* stackTop, ooLPState* state,
                uint32_t depth, const uint8_t* instruction) {
    const uint8_t* code = a->fCode->Code();
    ooLPBlock* chain[64];
    uint32_t n = 0;
    ooLPBlock* b = block;
    ooLPBlock* subroutine = nullptr;
    if (depth < kSubroutineDepth && local0 != nullptr) {
        while (b != nullptr && n < 64) {
            chain[n++] = b;
            if ((b->fFlags & kLPJsrTarget) && IsAstore(code[b->fStart])) {
                subroutine = b;
                break;
            }
            b = b->fPredecessor;
        }
    }
    if (subroutine == nullptr) {
        CopyState(state, block->fMust);
        return true;
    }
    uint32_t local = AstoreLocal(code + subroutine->fStart);
    uint32_t ra;
    if (instruction == code + subroutine->fStart) {
        // The instruction is the store itself: the address is still on the stack.
        if (stackTop == nullptr) return false;
        ra = *stackTop;
    } else {
        ra = *(local0 - local);
    }
    if (!StateAtJsr(a, ra, local0, state, depth)) {
        CopyState(state, block->fMust);
        return true;
    }
    // The jsr pushed its return address; then the path down to the block.
    if (state->fTop + 1 >= int32_t(a->fMaxStack)) return false;
    state->fStack.ClrBit(static_cast<uint32_t>(++state->fTop));
    for (uint32_t i = n; i-- > 1;)
        if (!ReplayBlock(a, chain[i], chain[i]->fStart + chain[i]->fLength, state, true)) return false;
    return true;
}
}  // namespace

ooLivePointerMap* GetLivePointerMap(ooMethod* method, const uint8_t* instruction, const uint32_t* local0,
                                    const uint32_t* stackTop) {
    ooByteCode* code = method != nullptr ? method->fByteCode : nullptr;
    if (code == nullptr) return nullptr;
    ooLPAnalysis* a = AnalysisOf(method);
    if (a == nullptr) {
        // Perhaps the system heap was short: give the cached maps back and try once more.
        sCache.fCurrent = nullptr;
        if (WithoutCompiler(method))
            while (sCache.fHead != nullptr) FreeMap(sCache.fHead);
        a = AnalysisOf(method);
        if (a == nullptr) return nullptr;
    }
    ooLivePointerMap* map = a->fMap;
    if (map == nullptr) {
        map = static_cast<ooLivePointerMap*>(AnalysisAlloc(sizeof(ooLivePointerMap)));
        if (map == nullptr) return nullptr;
        map->fCode = code;
        map->fMethod = method;
        if (!map->fLocals.Init(a->fMaxLocals) || !map->fStack.Init(a->fMaxStack)) {
            map->fLocals.Release();
            map->fStack.Release();
            AnalysisFree(map);
            return nullptr;
        }
        LinkAtTail(map);
        ++sCache.fCount;
        a->fMap = map;
    }
    sCache.fCurrent = map;
    if (WithoutCompiler(method))
        while (sCache.fCount > kCachedMaps && sCache.fHead != sCache.fCurrent) FreeMap(sCache.fHead);
    Unlink(map);
    LinkAtTail(map);

    uint32_t offset = static_cast<uint32_t>(instruction - code->Code());
    ooLPState state = {map->fLocals, map->fStack, -1};
    map->fInstruction = instruction;
    if (instruction < code->Code() || offset > code->CodeLength()) return nullptr;
    if (offset == code->CodeLength()) {
        map->fLocals.Clear();
        map->fStack.Clear();
        map->fTop = -1;
        return map;
    }
    ooLPBlock* block = BlockHolding(a, offset);
    if (block == nullptr || !block->fHasEntry) return nullptr;
    bool ok = EntryState(a, block, local0, stackTop, &state, 0, instruction) &&
              ReplayBlock(a, block, offset, &state, true);
    // The state's maps share the map's word storage, but a map of up to 32 bits keeps its
    // bits in the record itself: they come back with the record.
    map->fLocals = state.fLocals;
    map->fStack = state.fStack;
    map->fTop = state.fTop;
    return ok ? map : nullptr;
}

ooLivePointerMap* ooMethod::GetLivePointerMap(ooMethod* method, const uint8_t* instruction, const uint32_t* local0,
                                              const uint32_t* stackTop) {
    return ::GetLivePointerMap(method, instruction, local0, stackTop);
}

bool ReferenceLocalsAt(ooMethod* method, const uint8_t* instruction, uint32_t* bits) {
    ooByteCode* code = method != nullptr ? method->fByteCode : nullptr;
    if (code == nullptr || instruction < code->Code() || instruction >= code->Code() + code->CodeLength()) return false;
    ooLPAnalysis* a = AnalysisOf(method);
    if (a == nullptr) return false;
    ooLPBlock* block = BlockHolding(a, static_cast<uint32_t>(instruction - code->Code()));
    if (block == nullptr || !block->fHasMay) return false;
    ooLPState state = {};
    bool ok = InitState(&state, a);
    if (ok) {
        CopyState(&state, block->fMay);
        ok = ReplayBlock(a, block, static_cast<uint32_t>(instruction - code->Code()), &state, false);
    }
    if (ok) std::memcpy(bits, state.fLocals.Words(), state.fLocals.WordCount() * 4);
    ReleaseState(&state);
    return ok;
}

uint32_t LivePointerMapCount() { return sCache.fCount; }

void DiscardLivePointerAnalysis(void* analysis) {
    ooLPAnalysis* a = static_cast<ooLPAnalysis*>(analysis);
    if (a == nullptr) return;
    if (a->fMap != nullptr) {
        ooLivePointerMap* map = a->fMap;
        Unlink(map);
        --sCache.fCount;
        if (sCache.fCurrent == map) sCache.fCurrent = nullptr;
        map->fLocals.Release();
        map->fStack.Release();
        AnalysisFree(map);
    }
    FreeLivePointerAnalysis(a);
}
