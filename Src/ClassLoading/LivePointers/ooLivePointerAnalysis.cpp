// Building the live-pointer analysis of a method: branch targets, basic blocks, the
// subroutines' stored locals, and the two data flows over the blocks (a reference on every
// path, on some path), both from a work list.
#include "ClassLoading/LivePointers/ooLivePointerAnalysis.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"

// The block and switch records rely on the zeroing: null pointers, clear flags and empty bit maps
// are their starting state, and no code sets these one by one. A size of 0 still asks for 4 bytes,
// so a null result means only that storage could not be had.
void* AnalysisAlloc(uint32_t size) {
    void* p = SafeSystemHeapAlloc(size == 0 ? 4 : size);
    if (p != nullptr) std::memset(p, 0, size == 0 ? 4 : size);
    return p;
}

// Null is accepted, so a partly built analysis can be freed without asking which of its pieces
// were allocated.
void AnalysisFree(void* p) {
    if (p != nullptr) SafeSystemHeapFree(p);
}

// ---- Bit maps.

bool ooCompactBitMap::Init(uint32_t size) {
    // Releasing first lets a map be sized again without losing its old words. It also reads the
    // old fields, so a new map must start zeroed, as those in AnalysisAlloc storage and the local
    // states set to {} do.
    Release();
    fSize = size;
    fInline = 0;
    if (IsDirect()) return true;
    fWords = static_cast<uint32_t*>(AnalysisAlloc(WordCount() * 4));
    // A failed map is left with size 0, so it does not claim bits that have no words behind them.
    if (fWords == nullptr) fSize = 0;
    return fWords != nullptr;
}

void ooCompactBitMap::Release() {
    // The words go before the fields that describe them are reset.
    if (!IsDirect()) AnalysisFree(fWords);
    fWords = nullptr;
    fSize = 0;
    fInline = 0;
}

void ooCompactBitMap::Clear() {
    uint32_t* w = Words();
    for (uint32_t i = 0; i < WordCount(); ++i) w[i] = 0;
}

// Copies the bits, not the word pointer, so each map keeps its own storage. Both maps must have
// the same size: the length comes from this one and is not checked against the other.
void ooCompactBitMap::Copy(const ooCompactBitMap& other) {
    std::memcpy(Words(), other.Words(), WordCount() * 4);
}

// The result tells whether a bit was lost, which Merge uses to decide whether a block must be
// processed again. For example 1101 and 0111 give 0101 and true; a second And with the same map
// gives false. Bits only go from 1 to 0 here, so repeated merges come to rest.
bool ooCompactBitMap::And(const ooCompactBitMap& other) {
    bool changed = false;
    uint32_t* w = Words();
    const uint32_t* o = other.Words();
    for (uint32_t i = 0; i < WordCount(); ++i) {
        uint32_t v = w[i] & o[i];
        changed |= v != w[i];
        w[i] = v;
    }
    return changed;
}

// The counterpart of And for the may flow: bits only go from 0 to 1, and true means that at least
// one was gained.
bool ooCompactBitMap::Or(const ooCompactBitMap& other) {
    bool changed = false;
    uint32_t* w = Words();
    const uint32_t* o = other.Words();
    for (uint32_t i = 0; i < WordCount(); ++i) {
        uint32_t v = w[i] | o[i];
        changed |= v != w[i];
        w[i] = v;
    }
    return changed;
}

bool ooCompactBitMap::Equals(const ooCompactBitMap& other) const {
    // The sizes are compared first, so memcmp runs only over maps with equal word counts. It
    // compares whole words, the bits past the size in the last word included.
    return fSize == other.fSize && std::memcmp(Words(), other.Words(), WordCount() * 4) == 0;
}

// ---- States.

bool InitState(ooLPState* state, ooLPAnalysis* analysis) {
    // fTop is the index of the top slot, so -1 is the empty stack and 0 a stack of one slot.
    state->fTop = -1;
    return state->fLocals.Init(analysis->fMaxLocals) && state->fStack.Init(analysis->fMaxStack);
}

// The target must already have been through InitState for the same analysis, since only bits are
// copied and nothing is allocated.
void CopyState(ooLPState* to, const ooLPState& from) {
    to->fLocals.Copy(from.fLocals);
    to->fStack.Copy(from.fStack);
    to->fTop = from.fTop;
}

void ReleaseState(ooLPState* state) {
    state->fLocals.Release();
    state->fStack.Release();
}

namespace {
const uint8_t kStart = 0x1;
const uint8_t kTarget = 0x2;
const uint8_t kTargetTwice = 0x4;

// Puts the value together byte by byte, lowest byte first, so the operand may lie at any
// alignment. The bytes F6 FF FF FF give -10. The code's operands are thus not in the class file's
// big-endian order.
int32_t Host32(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Host16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool IsConditional(uint8_t op) {
    // The comparisons with zero, of ints and of references form one run of opcodes; the two null
    // tests lie outside it and are named singly.
    return (op >= kJOP_ifeq && op <= kJOP_if_acmpne) || op == kJOP_ifnull || op == kJOP_ifnonnull;
}

// The opcode the analysis reads at a code byte: a breakpoint's covered one.
uint8_t OpcodeAt(const uint8_t* at) { return at[0] == kJOP_breakpoint ? BreakpointCoveredOpcode(at) : at[0]; }

// Bytes of the instruction at pc, or 0 when it runs past the code or cannot be read.
uint32_t LengthAt(const uint8_t* code, uint32_t length, uint32_t pc, uint8_t op) {
    // Kept in 64 bits so that a huge switch count cannot wrap to a small length and pass the
    // bounds test at the end.
    uint64_t n;
    if (op == kJOP_tableswitch || op == kJOP_lookupswitch) {
        // Switch operands start at the next multiple of 4 after the opcode, counted from the start
        // of the code: pc 5 gives 8, and so does pc 7.
        uint32_t base = (pc + 4) & ~3u;
        if (uint64_t(base) + 12 > length) return 0;
        if (op == kJOP_tableswitch) {
            // The number of table entries, high - low + 1, in 64 bits because the difference of
            // two int32 values may not fit in 32. With pc 5, low 1 and high 3 there are 3 entries,
            // and the length is 3 + 12 + 12 = 27 bytes.
            int64_t count = int64_t(Host32(code + base + 8)) - Host32(code + base + 4) + 1;
            if (count < 0) return 0;
            n = base - pc + 12 + 4 * uint64_t(count);
        } else {
            int32_t pairs = Host32(code + base + 4);
            if (pairs < 0) return 0;
            // The default and the pair count take 8 bytes, each pair 8 more: pc 5 with 2 pairs
            // gives 3 + 8 + 16 = 27.
            n = base - pc + 8 + 8 * uint64_t(pairs);
        }
    } else if (op == kJOP_log0 || op == kJOP_log1) {
        // These two carry their own length in the byte after the opcode; a length of 0 is refused
        // below, since a walk could not move past it.
        n = pc + 1 < length ? code[pc + 1] : 0;
    } else {
        n = kOpcodeLength[op];
    }
    // MarkTargets gives up on code where this returns 0. The later walks over the same code add
    // the length without a test and depend on that to move forward.
    if (n == 0 || pc + n > length || op == kJOP_wide || kOpcodeEffect[op][0] == '!') return 0;
    return static_cast<uint32_t>(n);
}

uint8_t KindOf(uint8_t op) {
    if (op == kJOP_goto || op == kJOP_goto_w) return kLPGoto;
    if (op == kJOP_jsr || op == kJOP_jsr_w) return kLPJsr;
    if (IsConditional(op)) return kLPBranch;
    if (op == kJOP_tableswitch || op == kJOP_lookupswitch) return kLPSwitch;
    if (op >= kJOP_ireturn && op <= kJOP_return) return kLPReturn;
    if (op == kJOP_ret || op == kJOP_ret_w) return kLPRet;
    if (op == kJOP_athrow) return kLPEnd;
    // The value lies outside ooLPBlockKind, so it cannot be mistaken for kLPFallThrough, which is
    // 0.
    return 0xFF;  // does not end a block
}

// Fills an analysis whose fCode, fMaxStack and fMaxLocals are already set. Everything but the
// marks and the work list is hung from the analysis at once, so after a failure the caller frees
// the half-built result with FreeLivePointerAnalysis.
class Builder {
public:
    Builder(ooLPAnalysis* a) : fA(a), fCode(a->fCode->Code()), fLength(a->fCode->CodeLength()) {}

    bool Run() {
        fMarks = static_cast<uint8_t*>(AnalysisAlloc(fLength + 1));
        if (fMarks == nullptr) return false;
        // The order matters: blocks are cut where the first two steps left marks, and targets can
        // be turned into blocks only when every block has its start. The marks are not needed
        // after that.
        bool ok = MarkTargets() && MarkHandlers() && MakeBlocks() && ResolveTargets();
        AnalysisFree(fMarks);
        fMarks = nullptr;
        if (!ok) return false;
        MarkRanges();
        // The flows come last. Process reads the range flags from MarkRanges, and ContinueAfter
        // reads the stored locals and ret blocks from FindSubroutines.
        return FindSubroutines() && Flow(true) && Flow(false);
    }

private:
    void Mark(uint32_t offset) {
        fMarks[offset] = static_cast<uint8_t>(fMarks[offset] | ((fMarks[offset] & kTarget) ? kTargetTwice : kTarget));
    }
    // Takes 64 bits so that pc plus a 32-bit branch offset cannot wrap. A target outside the code
    // fails the build: pc 10 with offset -12 gives -2 and is refused.
    bool MarkOffset(int64_t offset) {
        if (offset < 0 || offset >= fLength) return false;
        Mark(static_cast<uint32_t>(offset));
        return true;
    }

    bool MarkTargets() {
        uint32_t pc = 0;
        while (pc < fLength) {
            // Marks where instructions begin, so that MakeBlocks can tell a proper target from one
            // that points into operands. A target may lie ahead of the sweep, so this cannot be
            // tested here.
            fMarks[pc] |= kStart;
            uint8_t op = OpcodeAt(fCode + pc);
            uint32_t n = LengthAt(fCode, fLength, pc, op);
            if (n == 0) return false;
            const uint8_t* at = fCode + pc;
            if (kOpcodeOperand[op] == kOperandBranch) {
                // Branch offsets count from the branch's own opcode and are signed: at pc 20 the
                // operand bytes F6 FF mean -10, which marks offset 10.
                if (!MarkOffset(int64_t(pc) + static_cast<int16_t>(Host16(at + 1)))) return false;
            } else if (kOpcodeOperand[op] == kOperandBranchWide) {
                if (!MarkOffset(int64_t(pc) + Host32(at + 1))) return false;
            } else if (op == kJOP_tableswitch || op == kJOP_lookupswitch) {
                const uint8_t* base = fCode + ((pc + 4) & ~3u);
                if (!MarkOffset(int64_t(pc) + Host32(base))) return false;
                if (op == kJOP_tableswitch) {
                    // The count cannot be negative, nor the table run past the code, because
                    // LengthAt has already accepted this instruction.
                    uint32_t count = static_cast<uint32_t>(int64_t(Host32(base + 8)) - Host32(base + 4) + 1);
                    for (uint32_t i = 0; i < count; ++i)
                        if (!MarkOffset(int64_t(pc) + Host32(base + 12 + 4 * i))) return false;
                } else {
                    uint32_t pairs = static_cast<uint32_t>(Host32(base + 4));
                    for (uint32_t i = 0; i < pairs; ++i)
                        if (!MarkOffset(int64_t(pc) + Host32(base + 12 + 8 * i))) return false;
                }
            }
            pc += n;
        }
        return pc == fLength;
    }

    bool MarkHandlers() {
        ooByteCode::ExceptionTable* table = fA->fCode->GetExceptionTable();
        if (table == nullptr) return true;
        for (uint16_t i = 0; i < table->fCount; ++i) {
            const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
            // fEndPC is exclusive and may equal the code length, when the range runs to the end of
            // the code; the start and the handler must be real offsets.
            if (row.fStartPC >= fLength || row.fHandlerPC >= fLength || row.fEndPC > fLength) return false;
            // With both ends of a range marked, no block straddles one. The later tests can
            // therefore look at a block's start alone to know whether the whole block is inside
            // the range.
            Mark(row.fStartPC);
            if (row.fEndPC < fLength) Mark(row.fEndPC);
            Mark(row.fHandlerPC);
        }
        return true;
    }

    bool MakeBlocks() {
        // A branch into an instruction's operands.
        for (uint32_t pc = 0; pc < fLength; ++pc)
            if ((fMarks[pc] & kTarget) && !(fMarks[pc] & kStart)) return false;
        // Counts the blocks first, then fills an array of exactly that size. Both loops must begin
        // a block by the same rule, after an ending instruction or at a mark, or the second would
        // overrun the array.
        uint32_t count = 0;
        bool ended = true;
        uint8_t last = kJOP_nop;
        for (uint32_t pc = 0; pc < fLength;) {
            uint8_t op = OpcodeAt(fCode + pc);
            if (ended || (fMarks[pc] & kTarget)) ++count;
            ended = KindOf(op) != 0xFF;
            last = op;
            pc += LengthAt(fCode, fLength, pc, op);
        }
        // Code that runs off its end: only a final nop after the last reachable code, as
        // some compilers leave it.
        if (!ended && last != kJOP_nop) return false;
        // One array for all blocks, which is not resized later, so blocks can point at each other
        // and their number gives their index.
        fA->fBlocks = static_cast<ooLPBlock*>(AnalysisAlloc(count * sizeof(ooLPBlock)));
        if (fA->fBlocks == nullptr) return false;
        fA->fBlockCount = count;
        uint32_t n = 0;
        ended = true;
        ooLPBlock* b = nullptr;
        for (uint32_t pc = 0; pc < fLength;) {
            uint8_t op = OpcodeAt(fCode + pc);
            uint32_t length = LengthAt(fCode, fLength, pc, op);
            if (ended || (fMarks[pc] & kTarget)) {
                if (b != nullptr) b->fNext = &fA->fBlocks[n];
                b = &fA->fBlocks[n++];
                // n has already been raised, so numbers start at 1 and a block's index is its
                // number less 1.
                b->fNumber = static_cast<uint16_t>(n);
                b->fStart = pc;
                // Holds when the block is cut by a mark on the next instruction; a real ending
                // instruction replaces it below.
                b->fKind = kLPFallThrough;
                b->fTargetOffset = -1;
            }
            // Grows with each instruction: a block that starts at 10 and whose last instruction is
            // 3 bytes at 14 ends with length 7.
            b->fLength = pc + length - b->fStart;
            b->fLastOpcode = op;
            uint8_t kind = KindOf(op);
            ended = kind != 0xFF;
            // The other case is the final nop: the block becomes kLPEnd, so ResolveTargets does
            // not look for a next block there.
            if (ended) b->fKind = kind;
            else if (pc + length == fLength) b->fKind = kLPEnd;
            const uint8_t* at = fCode + pc;
            if (kOpcodeOperand[op] == kOperandBranch) b->fTargetOffset = int32_t(pc) + static_cast<int16_t>(Host16(at + 1));
            else if (kOpcodeOperand[op] == kOperandBranchWide) b->fTargetOffset = int32_t(pc) + Host32(at + 1);
            else if (kind == kLPSwitch && !MakeSwitch(b, pc, op)) return false;
            pc += length;
        }
        return true;
    }

    bool MakeSwitch(ooLPBlock* b, uint32_t pc, uint8_t op) {
        const uint8_t* base = fCode + ((pc + 4) & ~3u);
        ooLPSwitch* s = static_cast<ooLPSwitch*>(AnalysisAlloc(sizeof(ooLPSwitch)));
        if (s == nullptr) return false;
        b->fSwitch = s;
        // Set as soon as the record is attached, because fSwitch shares its storage with fTarget
        // and this flag is what tells FreeLivePointerAnalysis to free it, even when the targets
        // below cannot be allocated.
        b->fFlags |= kLPSwitchRecord;
        bool table = op == kJOP_tableswitch;
        uint32_t cases = table ? static_cast<uint32_t>(int64_t(Host32(base + 8)) - Host32(base + 4) + 1)
                               : static_cast<uint32_t>(Host32(base + 4));
        // One more for the default, which takes the last place: low 1 and high 3 give 3 cases, a
        // count of 4 and the default in fTargets[3].
        s->fCount = cases + 1;
        s->fOffset = pc;
        s->fLow = table ? Host32(base + 4) : 0;
        s->fTargets = static_cast<ooLPBlock**>(AnalysisAlloc(s->fCount * sizeof(ooLPBlock*)));
        if (s->fTargets == nullptr) return false;
        // Offsets for now, made blocks by ResolveTargets.
        for (uint32_t i = 0; i < cases; ++i) {
            // Table entries are bare 4-byte offsets. Lookup entries are 8 bytes, the match value
            // first, so their offsets lie at base + 12, base + 20 and so on.
            int32_t offset = table ? Host32(base + 12 + 4 * i) : Host32(base + 12 + 8 * i);
            // A code offset stored in a pointer's place, not to be dereferenced before
            // ResolveTargets. It is not negative, since MarkTargets accepted the same target.
            s->fTargets[i] = reinterpret_cast<ooLPBlock*>(static_cast<uintptr_t>(int64_t(pc) + offset));
        }
        s->fTargets[cases] = reinterpret_cast<ooLPBlock*>(static_cast<uintptr_t>(int64_t(pc) + Host32(base)));
        return true;
    }

    // Gives a block only for an offset where one starts; an offset in the middle of a block gives
    // null.
    ooLPBlock* Lookup(uint32_t offset) {
        ooLPBlock* b = BlockHolding(fA, offset);
        return b != nullptr && b->fStart == offset ? b : nullptr;
    }

    // Called only from ResolveTargets, so the count covers branches, switch entries and falling
    // through, but not the ways into handlers or back from a ret. Two switch cases with the same
    // target count twice.
    void Edge(ooLPBlock* from, ooLPBlock* to) {
        ++to->fIncoming;
        if (to->fPredecessor == nullptr || from->fNumber < to->fPredecessor->fNumber) to->fPredecessor = from;
        // The equal case is a block that branches to its own start, which is a loop too.
        if (from->fNumber >= to->fNumber) to->fFlags |= kLPBackwardTarget;
    }

    bool ResolveTargets() {
        for (uint32_t i = 0; i < fA->fBlockCount; ++i) {
            ooLPBlock* b = &fA->fBlocks[i];
            switch (b->fKind) {
                case kLPGoto:
                case kLPJsr:
                case kLPBranch: {
                    ooLPBlock* target = b->fTargetOffset >= 0 ? Lookup(static_cast<uint32_t>(b->fTargetOffset)) : nullptr;
                    if (target == nullptr) return false;
                    b->fTarget = target;
                    Edge(b, target);
                    if (b->fKind == kLPJsr) target->fFlags |= kLPJsrTarget;
                    break;
                }
                case kLPSwitch:
                    for (uint32_t k = 0; k < b->fSwitch->fCount; ++k) {
                        ooLPBlock* target = Lookup(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b->fSwitch->fTargets[k])));
                        if (target == nullptr) return false;
                        // Replaces the stored offset in place. After a failure the table may hold
                        // both offsets and blocks, which does no harm because freeing does not
                        // follow the entries.
                        b->fSwitch->fTargets[k] = target;
                        Edge(b, target);
                    }
                    break;
                default:
                    break;
            }
            // A jsr counts as falling through because the subroutine comes back to the next block.
            // The flows later reach that block through ContinueAfter, not directly.
            bool fallsThrough = b->fKind == kLPFallThrough || b->fKind == kLPBranch || b->fKind == kLPJsr;
            if (fallsThrough) {
                // A conditional branch or jsr as the last instruction would run off the code, so
                // the build fails. Later steps use fNext of these kinds without a null test.
                if (b->fNext == nullptr) return false;
                Edge(b, b->fNext);
            }
        }
        return true;
    }

    void MarkRanges() {
        ooByteCode::ExceptionTable* table = fA->fCode->GetExceptionTable();
        if (table == nullptr) return;
        for (uint16_t i = 0; i < table->fCount; ++i) {
            const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
            ooLPBlock* b = Lookup(row.fStartPC);
            if (b != nullptr) b->fFlags |= kLPRangeStart;
            // Follows the blocks in code order: for a range from 4 to 12 and blocks at 0, 4, 9 and
            // 12, those at 4 and 9 are marked.
            for (; b != nullptr && b->fStart < row.fEndPC; b = b->fNext) b->fFlags |= kLPInRange;
            ooLPBlock* handler = Lookup(row.fHandlerPC);
            if (handler != nullptr) handler->fFlags |= kLPHandler;
        }
    }

    // The locals a subroutine stores, and its ret blocks: the blocks reached from its entry
    // without leaving through a ret, with the subroutines it calls and the handlers whose
    // ranges lie inside it.
    bool FindSubroutines() {
        uint32_t n = fA->fBlockCount;
        uint8_t* seen = static_cast<uint8_t*>(AnalysisAlloc(n));
        // Room for n blocks is enough, since seen lets each block into the list once per
        // subroutine.
        ooLPBlock** work = static_cast<ooLPBlock**>(AnalysisAlloc(n * sizeof(ooLPBlock*)));
        bool ok = seen != nullptr && work != nullptr;
        for (uint32_t s = 0; ok && s < n; ++s) {
            ooLPBlock* entry = &fA->fBlocks[s];
            if (!(entry->fFlags & kLPJsrTarget)) continue;
            // Each entry starts afresh: a block may belong to several subroutines and must be
            // found again for each.
            std::memset(seen, 0, n);
            if (!entry->fStored.Init(fA->fMaxLocals)) {
                ok = false;
                break;
            }
            uint32_t count = 0;
            uint32_t rets = 0;
            work[count++] = entry;
            seen[s] = 1;
            while (count != 0) {
                ooLPBlock* b = work[--count];
                NoteStores(b, &entry->fStored);
                auto reach = [&](ooLPBlock* next) {
                    uint32_t k = next->fNumber - 1u;
                    if (!seen[k]) {
                        seen[k] = 1;
                        work[count++] = next;
                    }
                };
                switch (b->fKind) {
                    case kLPFallThrough: reach(b->fNext); break;
                    case kLPGoto: reach(b->fTarget); break;
                    case kLPBranch: reach(b->fTarget); reach(b->fNext); break;
                    // Going into a nested subroutine adds its stores and its ret blocks to the
                    // outer entry's as well.
                    case kLPJsr: reach(b->fTarget); reach(b->fNext); break;
                    case kLPSwitch:
                        for (uint32_t k = 0; k < b->fSwitch->fCount; ++k) reach(b->fSwitch->fTargets[k]);
                        break;
                    case kLPRet: ++rets; break;
                    default: break;
                }
                ooByteCode::ExceptionTable* table = fA->fCode->GetExceptionTable();
                for (uint16_t i = 0; table != nullptr && i < table->fCount; ++i) {
                    const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
                    // The range and its handler must both begin at or after the entry. For an
                    // entry at 30, a row that starts at 0 is not followed even if it covers the
                    // block, while a row from 34 to 40 with its handler at 44 is.
                    if (row.fStartPC <= b->fStart && b->fStart < row.fEndPC && row.fStartPC >= entry->fStart &&
                        row.fHandlerPC >= entry->fStart)
                        if (ooLPBlock* h = Lookup(row.fHandlerPC)) reach(h);
                }
            }
            // A subroutine without a ret keeps a null list and a count of 0; ContinueAfter then
            // finds nothing to merge into the block after its jsr.
            entry->fRets = rets ? static_cast<ooLPBlock**>(AnalysisAlloc(rets * sizeof(ooLPBlock*))) : nullptr;
            if (rets && entry->fRets == nullptr) {
                ok = false;
                break;
            }
            for (uint32_t k = 0; k < n; ++k)
                if (seen[k] && fA->fBlocks[k].fKind == kLPRet) entry->fRets[entry->fRetCount++] = &fA->fBlocks[k];
        }
        AnalysisFree(seen);
        AnalysisFree(work);
        return ok;
    }

    void NoteStores(ooLPBlock* b, ooCompactBitMap* stored) {
        for (uint32_t pc = b->fStart; pc < b->fStart + b->fLength;) {
            const uint8_t* at = fCode + pc;
            uint8_t op = OpcodeAt(at);
            uint32_t local = 0xFFFFFFFF;
            uint32_t slots = 1;
            // The short forms come in groups of four, one group each for int, long, float, double
            // and reference. An opcode 5 past istore_0 is lstore_1: 5 % 4 is local 1, and group 5
            // / 4 = 1 means two slots, so locals 1 and 2 are noted.
            if (op >= kJOP_istore_0 && op <= kJOP_astore_3) {
                local = (op - kJOP_istore_0) % 4u;
                slots = (op - kJOP_istore_0) / 4u == 1 || (op - kJOP_istore_0) / 4u == 3 ? 2 : 1;
            } else if (op >= kJOP_istore && op <= kJOP_astore) {
                local = at[1];
                slots = op == kJOP_lstore || op == kJOP_dstore ? 2 : 1;
            } else if (op >= kJOP_istore_w && op <= kJOP_astore_w) {
                local = Host16(at + 1);
                slots = op == kJOP_lstore_w || op == kJOP_dstore_w ? 2 : 1;
            } else if (op == kJOP_ret) {
                // ret only reads its local, but it is noted as well, so in the must flow that
                // local's bit after the subroutine comes from the ret's state and not from the
                // caller's.
                local = at[1];
            } else if (op == kJOP_ret_w) {
                local = Host16(at + 1);
            }
            for (uint32_t i = 0; local != 0xFFFFFFFF && i < slots; ++i)
                if (local + i < fA->fMaxLocals) stored->SetBit(local + i);
            pc += LengthAt(fCode, fLength, pc, op);
        }
    }

    // ---- The data flows.

    ooLPState& EntryOf(ooLPBlock* b, bool must) { return must ? b->fMust : b->fMay; }

    // The first state to arrive is copied, so blocks not reached yet need no special starting
    // bits. Later ones are joined: in the must flow locals 110 and 011 leave 010, in the may flow
    // 111. The may side uses | and not ||, so that the stack is joined even when the locals have
    // already changed.
    bool Merge(ooLPBlock* b, const ooLPState& incoming, bool must) {
        ooLPState& entry = EntryOf(b, must);
        uint8_t& has = must ? b->fHasEntry : b->fHasMay;
        // Counts arrivals of both flows together.
        if (b->fVisits < 255) ++b->fVisits;
        if (!has) {
            if (!InitState(&entry, fA)) return false;
            CopyState(&entry, incoming);
            has = 1;
            Queue(b);
            return true;
        }
        // Paths that meet with different stack depths cannot be joined, and the whole analysis
        // fails.
        if (entry.fTop != incoming.fTop) return false;
        // The must stack keeps its first bits: verified code holds references in the same
        // stack slots on every path into a block.
        bool changed = must ? entry.fLocals.And(incoming.fLocals)
                            : (entry.fLocals.Or(incoming.fLocals) | entry.fStack.Or(incoming.fStack));
        // A block whose bits stay the same is not queued again. As the bits move in one direction
        // only, this is what brings the flow to an end.
        if (changed) Queue(b);
        return true;
    }

    // The work list is a ring with one place per block, and fQueued keeps a block from standing in
    // it twice, so it cannot overflow. With 5 blocks, head 3 and count 2, the next block goes to
    // place (3 + 2) % 5 = 0.
    void Queue(ooLPBlock* b) {
        if (b->fQueued) return;
        b->fQueued = 1;
        fWork[(fHead + fCount++) % fA->fBlockCount] = b;
    }

    // The state on entry to the method, from its signature. An instance method with
    // (I[JLjava/lang/String;D)V has its receiver in local 0, the int in 1, the array in 2, the
    // string in 3 and the double in 4 and 5; bits 0, 2 and 3 are set.
    bool InitialState(ooLPState* s) {
        if (!InitState(s, fA)) return false;
        ooMethod* m = fA->fMethod;
        uint32_t local = 0;
        if ((m->fFlags & ooSTATIC) == 0) {
            if (fA->fMaxLocals == 0) return false;
            s->fLocals.SetBit(local++);
        }
        const char* text = m->fSignature->UTFChars();
        uint32_t length = m->fSignature->UTFLength();
        for (uint32_t i = 1; i < length && text[i] != ')';) {
            bool reference = text[i] == 'L' || text[i] == '[';
            // Both are taken before the brackets are skipped: [J is a reference in one slot,
            // although J alone takes two.
            uint32_t slots = text[i] == 'J' || text[i] == 'D' ? 2 : 1;
            while (i < length && text[i] == '[') ++i;
            if (i < length && text[i] == 'L') {
                const void* semicolon = std::memchr(text + i, ';', length - i);
                if (semicolon == nullptr) return false;
                // Moves to the semicolon, so letters inside a class name are not read as further
                // parameters.
                i = static_cast<uint32_t>(static_cast<const char*>(semicolon) - text);
            }
            ++i;
            if (local + slots > fA->fMaxLocals) return false;
            if (reference) s->fLocals.SetBit(local);
            local += slots;
        }
        return true;
    }

    // Replays a jsr block to its end and takes the return address off again: the state
    // the caller's locals come from after the subroutine.
    bool SiteOf(ooLPBlock* jsr, ooLPState* site, bool must) {
        // The jsr's block has not been reached in this flow, so there are no caller's bits yet.
        if (!(must ? jsr->fHasEntry : jsr->fHasMay)) return false;
        CopyState(site, EntryOf(jsr, must));
        // Stopping at the block's end includes the jsr itself, whose pushed return address is then
        // taken off below.
        if (!ReplayBlock(fA, jsr, jsr->fStart + jsr->fLength, site, must)) return false;
        if (site->fTop < 0) return false;
        site->fStack.ClrBit(static_cast<uint32_t>(site->fTop--));
        return true;
    }

    // The block after a jsr, once the subroutine has a ret that was reached: the locals
    // the subroutine stores come from its rets (on every path: all of them), the others
    // from the caller; on some path, from either.
    bool ContinueAfter(ooLPBlock* jsr, bool must) {
        ooLPBlock* sub = jsr->fTarget;
        ooLPState site = {};
        if (!InitState(&site, fA)) return false;
        bool ok = true;
        bool any = false;
        // False is not passed on as a failure. A jsr block not reached yet is tried again from
        // Successors when its own turn comes.
        if (SiteOf(jsr, &site, must)) {
            ooCompactBitMap fromRets = {};
            ok = fromRets.Init(fA->fMaxLocals);
            for (uint16_t r = 0; ok && r < sub->fRetCount; ++r) {
                ooLPBlock* ret = sub->fRets[r];
                // A ret not reached yet is left out; when it is processed, Successors comes back
                // here for each of its callers.
                if (!(must ? ret->fHasRetMust : ret->fHasRetMay)) continue;
                const ooLPState& out = must ? ret->fRetMust : ret->fRetMay;
                // The subroutine must return with the caller's stack depth, the return address not
                // counted.
                if (out.fTop != site.fTop) {
                    ok = false;
                    break;
                }
                if (!any) fromRets.Copy(out.fLocals);
                else if (must) fromRets.And(out.fLocals);
                else fromRets.Or(out.fLocals);
                any = true;
            }
            if (ok && any) {
                for (uint32_t i = 0; i < fA->fMaxLocals; ++i) {
                    // Must replaces the bit in both directions, may only adds. With caller locals
                    // 011, stored 110 and rets 101, must gives 101: local 0 from the caller, 1 and
                    // 2 from the rets. May gives 111. The stack stays the caller's.
                    if (must && sub->fStored.TestBit(i)) site.fLocals.SetOrClrBit(i, fromRets.TestBit(i));
                    if (!must && fromRets.TestBit(i)) site.fLocals.SetBit(i);
                }
                ok = Merge(jsr->fNext, site, must);
            }
            fromRets.Release();
        }
        ReleaseState(&site);
        return ok;
    }

    // Runs one block on a copy of its entry state. The entry itself must stay as merged, because
    // later merges and SiteOf start from it.
    bool Process(ooLPBlock* b, bool must) {
        ooLPState out = {};
        ooCompactBitMap throughout = {};
        bool ok = InitState(&out, fA) && throughout.Init(fA->fMaxLocals);
        if (ok) {
            CopyState(&out, EntryOf(b, must));
            // An exception can leave the block at any instruction, so its handlers cannot use the
            // state at the end. This map starts from the entry locals and is adjusted step by
            // step: it loses locals overwritten with a number (must) or gains those given a
            // reference (may).
            throughout.Copy(out.fLocals);
            ok = ReplayWith(b, &out, &throughout, must);
        }
        if (ok && (b->fFlags & kLPInRange)) ok = ToHandlers(b, throughout, must);
        if (ok) ok = Successors(b, out, must);
        ReleaseState(&out);
        throughout.Release();
        return ok;
    }

    bool ReplayWith(ooLPBlock* b, ooLPState* state, ooCompactBitMap* throughout, bool must) {
        for (uint32_t pc = b->fStart; pc < b->fStart + b->fLength;) {
            uint8_t op = OpcodeAt(fCode + pc);
            if (!LivePointerStep(fA, pc, state, throughout, must)) return false;
            pc += LengthAt(fCode, fLength, pc, op);
        }
        return true;
    }

    bool ToHandlers(ooLPBlock* b, const ooCompactBitMap& throughout, bool must) {
        ooByteCode::ExceptionTable* table = fA->fCode->GetExceptionTable();
        ooLPState caught = {};
        // A handler begins with the thrown object on the stack, so a method without a stack slot
        // cannot have one.
        bool ok = InitState(&caught, fA) && fA->fMaxStack > 0;
        if (ok) {
            // Whatever the stack held is dropped: the handler sees one slot, index 0, holding the
            // exception's reference.
            caught.fLocals.Copy(throughout);
            caught.fTop = 0;
            caught.fStack.SetBit(0);
        }
        for (uint16_t i = 0; ok && i < table->fCount; ++i) {
            const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
            // The table is not null here, since only MarkRanges sets the flag that leads to this
            // call, and it does so from the table's rows.
            if (row.fStartPC <= b->fStart && b->fStart < row.fEndPC) {
                ooLPBlock* handler = Lookup(row.fHandlerPC);
                ok = handler != nullptr && Merge(handler, caught, must);
            }
        }
        ReleaseState(&caught);
        return ok;
    }

    bool Successors(ooLPBlock* b, const ooLPState& out, bool must) {
        switch (b->fKind) {
            case kLPFallThrough: return Merge(b->fNext, out, must);
            case kLPGoto: return Merge(b->fTarget, out, must);
            case kLPBranch: return Merge(b->fNext, out, must) && Merge(b->fTarget, out, must);
            case kLPSwitch:
                for (uint32_t k = 0; k < b->fSwitch->fCount; ++k)
                    if (!Merge(b->fSwitch->fTargets[k], out, must)) return false;
                return true;
            case kLPJsr:
                // The second call is needed for a later caller of a subroutine already processed:
                // if its state changes nothing at the entry, the rets are not run again and would
                // not continue this jsr.
                return Merge(b->fTarget, out, must) && ContinueAfter(b, must);
            case kLPRet: {
                ooLPState& saved = must ? b->fRetMust : b->fRetMay;
                uint8_t& has = must ? b->fHasRetMust : b->fHasRetMay;
                // The saved state is allocated on the first visit and overwritten on later ones.
                if (!has && !InitState(&saved, fA)) return false;
                has = 1;
                CopyState(&saved, out);
                // Every caller of every subroutine this ret may leave continues.
                for (uint32_t s = 0; s < fA->fBlockCount; ++s) {
                    ooLPBlock* sub = &fA->fBlocks[s];
                    bool leaves = false;
                    // Nested or shared code can put one ret in the lists of several subroutines,
                    // so all blocks are searched.
                    for (uint16_t r = 0; r < sub->fRetCount; ++r) leaves |= sub->fRets[r] == b;
                    if (!leaves) continue;
                    for (uint32_t j = 0; j < fA->fBlockCount; ++j) {
                        ooLPBlock* jsr = &fA->fBlocks[j];
                        if (jsr->fKind == kLPJsr && jsr->fTarget == sub && !ContinueAfter(jsr, must)) return false;
                    }
                }
                return true;
            }
            default:
                // Returns, athrow and the end of the code lead nowhere; handlers were already
                // served by ToHandlers.
                return true;
        }
    }

    bool Flow(bool must) {
        fWork = static_cast<ooLPBlock**>(AnalysisAlloc(fA->fBlockCount * sizeof(ooLPBlock*)));
        if (fWork == nullptr) return false;
        fHead = 0;
        fCount = 0;
        ooLPState initial = {};
        // The method's entry state goes in as an ordinary merge, so a branch back to offset 0 is
        // joined with it and does not replace it.
        bool ok = InitialState(&initial) && Merge(&fA->fBlocks[0], initial, must);
        ReleaseState(&initial);
        while (ok && fCount != 0) {
            ooLPBlock* b = fWork[fHead];
            fHead = (fHead + 1) % fA->fBlockCount;
            --fCount;
            // Cleared before processing, so that a block that loops to itself and changes its own
            // entry can be queued again.
            b->fQueued = 0;
            ok = Process(b, must);
        }
        AnalysisFree(fWork);
        fWork = nullptr;
        return ok;
    }

    ooLPAnalysis* fA;
    const uint8_t* fCode;
    uint32_t fLength;
    // One byte per code offset, alive only until the targets are resolved.
    uint8_t* fMarks = nullptr;
    // The ring of the flow now running; fHead is its oldest block and fCount the blocks waiting.
    ooLPBlock** fWork = nullptr;
    uint32_t fHead = 0;
    uint32_t fCount = 0;
};
}  // namespace

// A binary search, which works because the blocks lie in code order and cover the code without
// gaps. A block's end belongs to the next one, and an offset past the code gives null.
ooLPBlock* BlockHolding(ooLPAnalysis* analysis, uint32_t offset) {
    uint32_t low = 0;
    uint32_t high = analysis->fBlockCount;
    while (low < high) {
        uint32_t mid = (low + high) / 2;
        ooLPBlock* b = &analysis->fBlocks[mid];
        if (offset < b->fStart) high = mid;
        else if (offset >= b->fStart + b->fLength) low = mid + 1;
        else return b;
    }
    return nullptr;
}

// The state passed in must be the block's entry state and is changed in place; after a failure it
// is left where the replay stopped.
bool ReplayBlock(ooLPAnalysis* analysis, ooLPBlock* block, uint32_t stop, ooLPState* state, bool must) {
    const uint8_t* code = analysis->fCode->Code();
    uint32_t length = analysis->fCode->CodeLength();
    for (uint32_t pc = block->fStart; pc < stop && pc < block->fStart + block->fLength;) {
        uint8_t op = OpcodeAt(code + pc);
        if (!LivePointerStep(analysis, pc, state, nullptr, must)) return false;
        pc += LengthAt(code, length, pc, op);
    }
    return true;
}

ooLPAnalysis* BuildLivePointerAnalysis(ooMethod* method) {
    ooByteCode* code = method->fByteCode;
    if (code == nullptr) return nullptr;
    ooLPAnalysis* a = static_cast<ooLPAnalysis*>(AnalysisAlloc(sizeof(ooLPAnalysis)));
    if (a == nullptr) return nullptr;
    a->fMethod = method;
    a->fCode = code;
    // Both limits must be set before the Builder runs, because every bit map takes its size from
    // them.
    a->fMaxStack = code->StackSize();
    a->fMaxLocals = code->LocalSize();
    if (!Builder(a).Run() || a->fBlockCount == 0) {
        FreeLivePointerAnalysis(a);
        return nullptr;
    }
    return a;
}

void FreeLivePointerAnalysis(ooLPAnalysis* a) {
    if (a == nullptr) return;
    // Also takes an analysis that failed halfway: maps, lists and switch records not made yet are
    // still zero, and the block array itself may be null.
    for (uint32_t i = 0; a->fBlocks != nullptr && i < a->fBlockCount; ++i) {
        ooLPBlock* b = &a->fBlocks[i];
        ReleaseState(&b->fMust);
        ReleaseState(&b->fMay);
        ReleaseState(&b->fRetMust);
        ReleaseState(&b->fRetMay);
        b->fStored.Release();
        AnalysisFree(b->fRets);
        // The flag decides how the union is read. For other blocks it may hold fTarget, a block
        // inside the array, which must not be freed by itself.
        if (b->fFlags & kLPSwitchRecord) {
            if (b->fSwitch != nullptr) AnalysisFree(b->fSwitch->fTargets);
            AnalysisFree(b->fSwitch);
        }
    }
    AnalysisFree(a->fBlocks);
    AnalysisFree(a);
}
