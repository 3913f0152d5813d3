// The live-pointer analysis of one method's code: its basic blocks with their entry bits,
// hung from the code record's analysis link. Only the map cache and the tests use it.
#ifndef OO_LIVE_POINTER_ANALYSIS_H
#define OO_LIVE_POINTER_ANALYSIS_H

#include <cstdint>

#include "ClassLoading/LivePointers/ooLivePointerMap.h"

struct ooByteCode;
struct ooJClass;
struct ooMethod;

// Storage of the analysis: the system heap; null when it cannot be had.
void* AnalysisAlloc(uint32_t size);
void AnalysisFree(void* p);

// The kinds of blocks by their last instruction.
enum ooLPBlockKind : uint8_t {
    kLPFallThrough = 0,  // before a branch target: the next block
    kLPGoto = 1,         // goto, goto_w: the target
    kLPJsr = 2,          // jsr, jsr_w: the subroutine, then the next block
    kLPBranch = 3,       // a conditional branch: the target and the next block
    kLPSwitch = 4,       // every target, the default included
    kLPReturn = 5,       // a return instruction: none
    kLPRet = 6,          // ret, ret_w: none (the callers' next blocks)
    kLPEnd = 7,          // athrow, or the end of the code after a nop: none
};

enum ooLPBlockFlags : uint16_t {
    kLPRangeStart = 0x2,     // starts an exception range
    kLPInRange = 0x4,        // lies inside one
    kLPJsrTarget = 0x8,
    kLPSwitchRecord = 0x10,
    kLPBackwardTarget = 0x40,
    kLPHandler = 0x100,
};

struct ooLPSwitch {
    uint32_t fCount;     // targets, the default included
    uint32_t fOffset;    // of the switch
    int32_t fLow;        // tableswitch's low, 0 for lookupswitch
    struct ooLPBlock** fTargets;   // in table order, the default last
};

// The bits of one state: the locals, the operand stack and its top.
struct ooLPState {
    ooCompactBitMap fLocals;
    ooCompactBitMap fStack;
    int32_t fTop;
};

struct ooLPBlock {
    uint8_t fLastOpcode;
    uint8_t fKind;
    uint16_t fFlags;
    uint8_t fVisits;             // saturates at 255
    uint8_t fHasEntry;           // the must bits below are set
    uint8_t fHasMay;             // the may bits below are set
    uint8_t fQueued;
    ooLPBlock* fNext;            // in code order
    ooLPBlock* fPredecessor;     // the lowest-numbered block that leads here
    uint16_t fIncoming;
    uint16_t fNumber;            // 1, 2, ... in code order
    uint32_t fStart;
    uint32_t fLength;
    int32_t fTargetOffset;       // branch target while the blocks are built
    union {
        ooLPBlock* fTarget;
        ooLPSwitch* fSwitch;
    };
    // Every path to the block: a reference on all of them (must) and on some (may).
    ooLPState fMust;
    ooLPState fMay;
    // ret blocks: the state after the ret's block (must and may).
    ooLPState fRetMust;
    ooLPState fRetMay;
    uint8_t fHasRetMust;
    uint8_t fHasRetMay;
    // jsr targets: the locals the subroutine stores, and its ret blocks.
    ooCompactBitMap fStored;
    ooLPBlock** fRets;
    uint16_t fRetCount;
};

struct ooLPAnalysis {
    uint32_t fZero;
    uint32_t fBlockCount;
    ooLPBlock* fBlocks;
    ooLivePointerMap* fMap;
    ooMethod* fMethod;
    ooByteCode* fCode;
    uint16_t fMaxStack;
    uint16_t fMaxLocals;
};

// Builds the analysis of the method's code: the blocks and both data flows. Null when it
// fails or no storage can be had.
ooLPAnalysis* BuildLivePointerAnalysis(ooMethod* method);
void FreeLivePointerAnalysis(ooLPAnalysis* analysis);
// The block that holds the code offset, or null.
ooLPBlock* BlockHolding(ooLPAnalysis* analysis, uint32_t offset);

// One instruction applied to a state's bits: the must rule when must is set, else the may
// rule (a local an aload copies carries its own bit either way). throughout, when given,
// loses the locals the instruction overwrites with a number (must) or gains those it
// stores a reference into (may). False when the instruction cannot be followed.
bool LivePointerStep(ooLPAnalysis* analysis, uint32_t pc, ooLPState* state, ooCompactBitMap* throughout, bool must);
// Replays a block from a state up to (not including) the offset; false on a failure.
bool ReplayBlock(ooLPAnalysis* analysis, ooLPBlock* block, uint32_t stop, ooLPState* state, bool must);

bool InitState(ooLPState* state, ooLPAnalysis* analysis);
void CopyState(ooLPState* to, const ooLPState& from);
void ReleaseState(ooLPState* state);

#endif  // OO_LIVE_POINTER_ANALYSIS_H
