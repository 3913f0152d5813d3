// The verifier's per-method set-up: the code walked for branch targets, the exception
// table, the basic blocks, the handlers with their caught types, the initial frame; then
// the blocks interpreted from the work list.
#include "ClassLoading/Verifier/ooClassVerifier.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Objects/ooString.h"

namespace {
// Bits of the per-byte marks. Branch targets and the edges of exception ranges set the second one,
// and DecodeBlocks throws where it stands without the first.
const uint8_t kInstructionStart = 0x1;
const uint8_t kBlockStart = 0x2;
// Filling fBlockOf with 0xFF bytes produces this value, so an offset where no block starts reads
// as no block.
const uint16_t kNoBlock = 0xFFFF;

// Low byte first: the bytes 34 12 read as 0x1234. Operands are expected in this order, not in the
// big-endian order of a class file.
uint16_t Host16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int32_t Host32(const uint8_t* p) {
    // The bytes are widened to unsigned first, since a top byte of 0x80 or more shifted by 24
    // would overflow an int.
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

bool IsConditional(uint8_t op) { return (op >= kJOP_ifeq && op <= kJOP_if_acmpne) || op == kJOP_ifnull || op == kJOP_ifnonnull; }

// Classifies a block by its last instruction. Any answer but kBlockFallThrough ends the block, and
// DecodeBlocks then opens a new one at the next instruction.
uint8_t KindOfLast(uint8_t op) {
    if (op == kJOP_ret || op == kJOP_ret_w) return kBlockRet;
    if (op == kJOP_athrow) return kBlockThrow;
    if (op >= kJOP_ireturn && op <= kJOP_return) return kBlockReturn;
    if (op == kJOP_goto || op == kJOP_goto_w) return kBlockGoto;
    if (op == kJOP_jsr || op == kJOP_jsr_w) return kBlockJsr;
    if (IsConditional(op)) return kBlockBranch;
    if (op == kJOP_tableswitch || op == kJOP_lookupswitch) return kBlockSwitch;
    return kBlockFallThrough;
}

// Indexed by the newarray type code, from 4 for boolean to 11 for long; the empty rows keep the
// index direct.
const char kPrimitiveArrayNames[12][3] = {"", "", "", "", "[Z", "[C", "[F", "[D", "[B", "[S", "[I", "[J"};
}  // namespace

// The memset wipes every field, so nothing set before this call survives. The heaps come up before
// the type table, which is handed the global heap.
void ooClassVerifier::Init(ooNameSpace* nameSpace, ooClass* cls) {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    fClass = cls;
    fNameSpace = nameSpace;
    fGlobalHeap.Init(this);
    fLocalHeap.Init(this);
    fTypes.Init(&fGlobalHeap);
    ooString* name = cls->fName;
    fOwnType = TypeRecord(name->UTFChars(), name->UTFLength());
    fOwnType->fClass = cls;
    fOwnType->fLoaded = true;
    fObjectType = TypeRecord("java/lang/Object", 16);
    fThrowableType = TypeRecord("java/lang/Throwable", 19);
    fStringType = TypeRecord("java/lang/String", 16);
    fClassType = TypeRecord("java/lang/Class", 15);
    fCloneableType = TypeRecord("java/lang/Cloneable", 19);
    fSerializableType = TypeRecord("java/io/Serializable", 20);
    for (int code = 4; code <= 11; ++code) fPrimitiveArrays[code] = TypeRecord(kPrimitiveArrayNames[code], 2);
}

// The type table was set up on the global heap, so it goes before that heap does.
void ooClassVerifier::Destroy() {
    fTypes.Destroy();
    fLocalHeap.Destroy();
    fGlobalHeap.Destroy();
}

// Answers only for offsets where a block begins: one in the middle of a block gives -1, just like
// one past the end.
int32_t ooClassVerifier::BlockAt(uint32_t offset) const {
    if (offset >= fCodeLength || fBlockOf[offset] == kNoBlock) return -1;
    return fBlockOf[offset];
}

// Branch targets and switch operands; every instruction start is marked.
void ooClassVerifier::ScanCode(uint8_t* marks) {
    uint32_t pc = 0;
    // A target outside the code is no error here. ResolveTargets flags the block that jumps there,
    // and Interpret throws only if the flow reaches it.
    auto target = [&](int64_t offset) {
        if (offset >= 0 && offset < fCodeLength) marks[offset] |= kBlockStart;
    };
    while (pc < fCodeLength) {
        marks[pc] |= kInstructionStart;
        uint8_t op = fBytes[pc];
        // Kept in 64 bits so that pc + length cannot wrap when a switch claims billions of
        // entries.
        uint64_t length;
        if (op == kJOP_tableswitch || op == kJOP_lookupswitch) {
            // Switch operands begin at the next multiple of four, counted from the start of the
            // code: a switch at pc 5 has its base at (5 + 4) & ~3 = 8.
            uint32_t base = (pc + 4) & ~3u;
            // The fixed part is the default, low and high for a tableswitch, and the default and
            // pair count for a lookupswitch. It must fit in the code before any of it is read.
            uint64_t head = op == kJOP_tableswitch ? 12 : 8;
            if (base + head > fCodeLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
            int32_t first = Host32(fBytes + base + 4);
            uint64_t entries;
            if (op == kJOP_tableswitch) {
                int32_t low = first;
                int32_t high = Host32(fBytes + base + 8);
                if (high < low) ThrowVerifyErrorCode(kVerifyTableSwitchRange);
                // Widened before subtracting: low -2147483648 with high 2147483647 gives
                // 4294967296 entries, too many for 32 bits. The length check below rejects such a
                // count before the loop reads anything.
                entries = uint64_t(int64_t(high) - low + 1);
                length = base - pc + 12 + 4 * entries;
                if (pc + length > fCodeLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
                for (uint64_t i = 0; i < entries; ++i) target(int64_t(pc) + Host32(fBytes + base + 12 + 4 * i));
            } else {
                int32_t pairs = first;
                if (pairs < 0) ThrowVerifyErrorCode(kVerifyLookupSwitchPairs);
                length = base - pc + 8 + 8 * uint64_t(pairs);
                if (pc + length > fCodeLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
                for (int32_t i = 0; i < pairs; ++i) {
                    const uint8_t* pair = fBytes + base + 8 + 8 * i;
                    // Keys must rise strictly, so a duplicate fails too. The first pair has no
                    // predecessor to compare with.
                    if (i > 0 && Host32(pair) <= Host32(pair - 8)) ThrowVerifyErrorCode(kVerifyLookupSwitchOrder);
                    target(int64_t(pc) + Host32(pair + 4));
                }
            }
            // The default offset comes first in both switch forms and, like the others, counts
            // from the pc of the switch itself.
            target(int64_t(pc) + Host32(fBytes + base));
        } else {
            length = kOpcodeLength[op];
            // These two carry their length in the byte after the opcode. If that byte is missing
            // or zero the check below throws; a zero length would keep pc from moving on.
            if (op == kJOP_log0 || op == kJOP_log1) length = pc + 1 < fCodeLength ? fBytes[pc + 1] : 0;
            if (length == 0 || pc + length > fCodeLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
            // Read as signed so that backward branches come out negative: the bytes FD FF are
            // 0xFFFD, or -3.
            if (kOpcodeOperand[op] == kOperandBranch)
                target(int64_t(pc) + static_cast<int16_t>(Host16(fBytes + pc + 1)));
            else if (kOpcodeOperand[op] == kOperandBranchWide)
                target(int64_t(pc) + Host32(fBytes + pc + 1));
        }
        pc += static_cast<uint32_t>(length);
    }
    if (pc != fCodeLength) ThrowVerifyErrorCode(kVerifyEndOfOpcode);
}

// Makes every range edge and handler a block start, so a block lies wholly inside or outside a
// range. SetUpHandlers relies on this when it tests only where a block starts.
void ooClassVerifier::CheckExceptionTable(uint8_t* marks) {
    ooByteCode::ExceptionTable* table = fCode->GetExceptionTable();
    if (table == nullptr) return;
    for (uint16_t i = 0; i < table->fCount; ++i) {
        const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
        // The end is exclusive, so it may equal the code length, while the start and the handler
        // may not. In 10 bytes of code a range from 4 to 10 passes and an empty one from 4 to 4
        // fails.
        if (row.fStartPC >= fCodeLength || row.fEndPC > fCodeLength || row.fHandlerPC >= fCodeLength ||
            row.fStartPC >= row.fEndPC)
            ThrowVerifyErrorCode(kVerifyHandlerOffsets);
        marks[row.fStartPC] |= kBlockStart;
        if (row.fEndPC < fCodeLength) marks[row.fEndPC] |= kBlockStart;
        marks[row.fHandlerPC] |= kBlockStart;
    }
}

// Walks the code twice with the same splitting rule, first to count the blocks and then to fill
// them. A change to the rule must go into both walks, or the second could run past the array.
void ooClassVerifier::DecodeBlocks(uint8_t* marks) {
    marks[0] |= kBlockStart;
    // A mark inside an instruction's operands is a jump into the middle of it.
    for (uint32_t pc = 0; pc < fCodeLength; ++pc)
        if ((marks[pc] & kBlockStart) && !(marks[pc] & kInstructionStart)) ThrowVerifyErrorCode(kVerifyIllegalJumpTarget);
    uint32_t count = 0;
    bool ended = true;
    for (uint32_t pc = 0; pc < fCodeLength; pc += ooByteCode::InstructionLength(fBytes, pc)) {
        // The instruction after a block-ending one opens a block even if nothing jumps to it, so
        // unreachable code gets blocks too.
        if (ended || (marks[pc] & kBlockStart)) ++count;
        ended = KindOfLast(fBytes[pc]) != kBlockFallThrough;
    }
    fBlocks = static_cast<ooVBasicBlock*>(LocalHeapAlloc(count * sizeof(ooVBasicBlock)));
    // Indexed by byte offset, not by instruction; only the offsets of block starts are filled in.
    fBlockOf = static_cast<uint16_t*>(LocalHeapAlloc((fCodeLength + 1) * 2u));
    std::memset(fBlockOf, 0xFF, (fCodeLength + 1) * 2u);
    fBlockCount = count;
    uint32_t n = 0;
    ended = true;
    ooVBasicBlock* current = nullptr;
    for (uint32_t pc = 0; pc < fCodeLength;) {
        uint8_t op = fBytes[pc];
        uint32_t length = ooByteCode::InstructionLength(fBytes, pc);
        if (ended || (marks[pc] & kBlockStart)) {
            current = &fBlocks[n];
            current->fStart = pc;
            // Numbers count from 1, while fBlockOf and the block array count from 0.
            current->fNumber = static_cast<uint16_t>(n + 1);
            current->fTarget = -1;
            current->fRetBlock = -1;
            fBlockOf[pc] = static_cast<uint16_t>(n);
            ++n;
        }
        // Overwritten at each instruction, so the block keeps the values of its last one. With
        // iload_1 at 0 and ifeq at 1, fLastPC is 1, fEnd is 4 and the kind is kBlockBranch.
        current->fLastPC = pc;
        current->fEnd = pc + length;
        current->fKind = KindOfLast(op);
        ended = current->fKind != kBlockFallThrough;
        pc += length;
    }
    // Code that ends without ending its last block would run off the end.
    if (current != nullptr && current->fKind == kBlockFallThrough) current->fFlags |= kBlockIllegal;
}

// Turns the byte offsets in each block's last instruction into block indexes, so it needs the
// fBlockOf that DecodeBlocks filled. Kinds without a jump offset keep fTarget at -1.
void ooClassVerifier::ResolveTargets() {
    for (uint32_t i = 0; i < fBlockCount; ++i) {
        ooVBasicBlock& b = fBlocks[i];
        const uint8_t* at = fBytes + b.fLastPC;
        auto resolve = [&](int64_t offset) -> uint16_t {
            // The block is only flagged, so a bad jump in unreachable code does not fail the
            // method. The 0 returned names a real block, so the flag has to be tested before the
            // target is used.
            if (offset < 0 || offset >= fCodeLength) {
                b.fFlags |= kBlockIllegal;
                return 0;
            }
            int32_t block = BlockAt(static_cast<uint32_t>(offset));
            // ScanCode marked every target inside the code and DecodeBlocks opened a block at each
            // mark, so a miss here means that the passes disagree.
            if (block < 0) ThrowVerifyError(kVerifyNoBlockText);
            return static_cast<uint16_t>(block);
        };
        switch (b.fKind) {
            case kBlockGoto:
            case kBlockJsr:
            case kBlockBranch: {
                bool wide = at[0] == kJOP_goto_w || at[0] == kJOP_jsr_w;
                int64_t offset = int64_t(b.fLastPC) + (wide ? Host32(at + 1) : static_cast<int16_t>(Host16(at + 1)));
                b.fTarget = resolve(offset);
                // An untaken branch runs on into the next block, so it may not end the code.
                // Unlike a bad target, this throws whether or not the block is reachable.
                if (b.fKind == kBlockBranch && i + 1 == fBlockCount) ThrowVerifyErrorCode(kVerifyEndOfCode);
                if (b.fKind == kBlockJsr && !(b.fFlags & kBlockIllegal)) fBlocks[b.fTarget].fFlags |= kBlockSubroutine;
                break;
            }
            case kBlockSwitch: {
                uint32_t base = (b.fLastPC + 4) & ~3u;
                const uint8_t* operands = fBytes + base;
                bool table = at[0] == kJOP_tableswitch;
                // ScanCode already held the count against the code length, so narrowing it to 32
                // bits loses nothing.
                uint32_t cases = table ? static_cast<uint32_t>(int64_t(Host32(operands + 8)) - Host32(operands + 4) + 1)
                                       : static_cast<uint32_t>(Host32(operands + 4));
                // The default takes the last place: three cases fill targets 0 to 2 and the
                // default goes to 3.
                b.fSwitchCount = cases + 1;
                b.fSwitchTargets = static_cast<uint16_t*>(LocalHeapAlloc(b.fSwitchCount * 2u));
                for (uint32_t k = 0; k < cases; ++k) {
                    // A tableswitch lists bare offsets after its 12 bytes of head; a lookupswitch
                    // pair holds the key first, hence the extra 4.
                    int32_t offset = table ? Host32(operands + 12 + 4 * k) : Host32(operands + 8 + 8 * k + 4);
                    b.fSwitchTargets[k] = resolve(int64_t(b.fLastPC) + offset);
                }
                b.fSwitchTargets[cases] = resolve(int64_t(b.fLastPC) + Host32(operands));
                break;
            }
            default:
                break;
        }
    }
}

// Gives each block the list of exception-table rows that cover it: count, allocate, then fill in
// table order, the order in which handlers are tried.
void ooClassVerifier::SetUpHandlers() {
    ooByteCode::ExceptionTable* table = fCode->GetExceptionTable();
    if (table == nullptr) return;
    for (uint16_t i = 0; i < table->fCount; ++i) {
        const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
        // CheckExceptionTable marked the handler and start offsets, so fBlockOf holds a real block
        // for both.
        ooVBasicBlock& handler = fBlocks[fBlockOf[row.fHandlerPC]];
        // Catch type 0 catches everything, so the handler receives a plain Throwable.
        ooVerifierTypeRecord* caught = fThrowableType;
        if (row.fCatchType != 0) {
            ooTypeDefProxy type = ClassEntry(row.fCatchType);
            if (type.fKind != kKindClass || !IsAssignable(ooVerifierSlot::Of(TypeIndexOf(type.fRecord)), fThrowableType))
                ThrowVerifyErrorCode(kVerifyCatchType);
            caught = type.fRecord;
        }
        // Rows may share a handler; what it receives is then the merge of all their caught types.
        handler.fCaught = handler.fCaught != nullptr ? MergeReferences(handler.fCaught, caught) : caught;
        handler.fFlags |= kBlockHandler;
        // A range from 4 to 12 over blocks starting at 0, 4, 9 and 12 covers those at 4 and 9.
        for (uint32_t b = fBlockOf[row.fStartPC]; b < fBlockCount && fBlocks[b].fStart < row.fEndPC; ++b) {
            fBlocks[b].fFlags |= kBlockInRange;
            ++fBlocks[b].fHandlerCount;
        }
    }
    for (uint32_t b = 0; b < fBlockCount; ++b) {
        if (fBlocks[b].fHandlerCount == 0) continue;
        fBlocks[b].fHandlers = static_cast<uint16_t*>(LocalHeapAlloc(fBlocks[b].fHandlerCount * 2u));
        // Reset to serve as the fill index below, which brings it back to the same count.
        fBlocks[b].fHandlerCount = 0;
    }
    for (uint16_t i = 0; i < table->fCount; ++i) {
        const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
        // Must visit the same blocks as the counting loop, or a list would overrun its allocation.
        for (uint32_t b = fBlockOf[row.fStartPC]; b < fBlockCount && fBlocks[b].fStart < row.fEndPC; ++b)
            fBlocks[b].fHandlers[fBlocks[b].fHandlerCount++] = i;
    }
}

// Builds the state on entry to the method from its flags and signature: an empty stack, then this,
// the parameters and invalid slots in the locals.
void ooClassVerifier::InitialFrame(ooVerifierState* state) {
    NewState(state, 0);
    for (uint16_t i = 0; i < fMaxLocals; ++i) state->fLocals[i] = ooVerifierSlot::Of(kVInvalid);
    uint32_t local = 0;
    state->fThisInitialized = 1;
    if ((fMethod->fFlags & ooSTATIC) == 0) {
        if (fMaxLocals == 0) ThrowClassFormatErrorCode(kVerifyParameterLocals);
        // A constructor starts with an uninitialized this, except in Object, which has no
        // superclass constructor to call. Names are compared by address, so equal names must be
        // the same string object.
        bool constructor = fMethod->fName == fNameSpace->fName_init && fClass->fName != fNameSpace->fName_Object;
        if (constructor) {
            state->fLocals[0] = ooVerifierSlot::Uninitialized(TypeIndexOf(fOwnType), kUninitializedThis);
            state->fThisInitialized = 0;
        } else {
            state->fLocals[0] = ooVerifierSlot::Of(TypeIndexOf(fOwnType));
        }
        local = 1;
    }
    const char* text = fMethod->fSignature->UTFChars();
    uint32_t length = fMethod->fSignature->UTFLength();
    if (length == 0 || text[0] != '(') ThrowClassFormatError("invalid CP type entry");
    uint32_t cursor = 1;
    // For an instance method with the signature (IJ)V, this takes local 0, the int 1 and the long
    // 2 and 3, so fMaxLocals must be at least 4.
    while (cursor < length && text[cursor] != ')') {
        ooTypeDefProxy p = ParseFieldType(text, length, &cursor, false);
        if (local >= fMaxLocals) ThrowClassFormatErrorCode(kVerifyParameterLocals);
        state->fLocals[local] = SlotOf(p);
        if (p.Slots() == 2) {
            if (local + 1 >= fMaxLocals) ThrowVerifyErrorCode(kVerifyParameterLocals);
            // The second half has a kind of its own, so it can be told from the first.
            state->fLocals[local + 1] = ooVerifierSlot::Of(p.fKind == kKindLong ? kVLong2 : kVDouble2);
        }
        local += p.Slots();
    }
    state->fPresent = 1;
}

// Pointers into the old heap dangle once it is destroyed, so a new field that points there must be
// cleared here as well.
void ooClassVerifier::ResetMethod() {
    // What one method took from the local heap goes with it.
    fLocalHeap.Destroy();
    fLocalHeap.Init(this);
    ++fMethodStamp;
    fTypeIndex = nullptr;
    fTypeCount = 0;
    fTypeCapacity = 0;
    fBlocks = nullptr;
    fBlockCount = 0;
    fBlockOf = nullptr;
    std::memset(&fState, 0, sizeof fState);
    std::memset(&fScratch, 0, sizeof fScratch);
    fQueue = nullptr;
    fQueueHead = 0;
    fQueueCount = 0;
}

void ooClassVerifier::VerifyMethod(ooMethod* method) {
    ResetMethod();
    fMethod = method;
    fCode = method->fByteCode;
    fResolutionFailed = false;
    if (fCode == nullptr || fCode->CodeLength() == 0) ThrowVerifyErrorCode(kVerifyEmptyCode);
    fBytes = fCode->Code();
    fCodeLength = fCode->CodeLength();
    // A debugger may have patched the code already: the verifier reads a copy holding the
    // opcodes the breakpoint bytes cover.
    ooNameSpace* space = method->fClass != nullptr ? method->fClass->fNameSpace : nullptr;
    // A 0xFF byte may also belong to an operand, such as the high byte of a backward branch, so a
    // hit does not prove a breakpoint. The method's own bytes stay untouched.
    if (space != nullptr && space->Debugger() != nullptr && std::memchr(fBytes, 0xFF, fCodeLength) != nullptr) {
        uint8_t* copy = static_cast<uint8_t*>(LocalHeapAlloc(fCodeLength));
        for (uint32_t i = 0; i < fCodeLength; ++i)
            copy[i] = fBytes[i] == 0xFF ? BreakpointCoveredOpcode(fBytes + i) : fBytes[i];
        fBytes = copy;
    }
    fMaxStack = fCode->StackSize();
    fMaxLocals = fCode->LocalSize();
    const char* text = method->fSignature->UTFChars();
    uint32_t length = method->fSignature->UTFLength();
    const char* close = static_cast<const char*>(std::memchr(text, ')', length));
    if (close == nullptr) ThrowClassFormatError("invalid CP type entry");
    // Only the return type is read here; InitialFrame reads the parameters. The cursor must stop
    // exactly at the end, so text after the type, as in ()VX, is refused.
    uint32_t cursor = static_cast<uint32_t>(close - text) + 1;
    fReturnType = ParseFieldType(text, length, &cursor, true);
    if (cursor != length) ThrowClassFormatError("Invalid method return signature");

    // The passes only OR bits in, so they count on this memory starting out as zero.
    uint8_t* marks = static_cast<uint8_t*>(LocalHeapAlloc(fCodeLength + 1));
    // Has to come first: it proves that every instruction fits in the code, which the later walks
    // by InstructionLength take for granted.
    ScanCode(marks);
    CheckExceptionTable(marks);
    DecodeBlocks(marks);
    ResolveTargets();
    SetUpHandlers();
    NewState(&fState, 4);
    fStack.Init(fState.fStack, fMaxStack, 0);
    fLocals.Init(fState.fLocals, fMaxLocals, fMaxLocals);
    fQueue = static_cast<uint16_t*>(LocalHeapAlloc(fBlockCount * 2u));
    // Block 0 starts at pc 0, so its entry state is that of the method and must be in place before
    // the flow runs.
    InitialFrame(&fBlocks[0].fEntry);
    RunFlow();
}

// Works on a copy of the entry state, so running the block does not alter what was merged into it.
// The state at the end goes on to Successors.
void ooClassVerifier::Interpret(uint16_t block) {
    ooVBasicBlock& b = fBlocks[block];
    if (b.fFlags & kBlockIllegal) ThrowVerifyErrorCode(kVerifyIllegalCodeReached);
    fCurrentBlock = block;
    CopyState(&fState, b.fEntry);
    fStack.Init(fState.fStack, fMaxStack, fState.fDepth);
    fLocals.Init(fState.fLocals, fMaxLocals, fMaxLocals);
    // Set at the start so that the handlers also get the locals as they stand on entry to the
    // block.
    fLocalsChanged = true;
    for (uint32_t pc = b.fStart; pc < b.fEnd; pc += ooByteCode::InstructionLength(fBytes, pc)) {
        fPC = pc;
        if (fObserver != nullptr) {
            // The running depth lives in fStack, so it is written back before the state is handed
            // to anyone.
            fState.fDepth = fStack.GetDepth();
            fObserver(fObserverContext, fMethod, pc, fState);
        } else if (b.fHandlerCount != 0 && fLocalsChanged) {
            fState.fDepth = fStack.GetDepth();
            // Done before Execute because a throwing instruction leaves its handler the locals
            // from before it ran.
            MergeIntoHandlers(block);
            fLocalsChanged = false;
        }
        Execute(pc);
    }
    fState.fDepth = fStack.GetDepth();
    // An observed run only replays states, so it merges nothing into handlers or successors.
    if (fObserver == nullptr) Successors(block);
}

// Replays, in code order, the blocks that the flow reached, calling the observer before each
// instruction. It needs the blocks of the last VerifyMethod, which the next ResetMethod drops.
void ooClassVerifier::Observe(ooVerifierObserver observer, void* context) {
    fObserver = observer;
    fObserverContext = context;
    for (uint32_t i = 0; i < fBlockCount; ++i)
        if (fBlocks[i].fEntry.fPresent) Interpret(static_cast<uint16_t>(i));
    // While an observer is set Interpret propagates nothing, so it must be cleared before another
    // method is verified.
    fObserver = nullptr;
}
