// The live-pointer analysis: which locals and operand-stack slots of an interpreted frame
// hold object references at an instruction.
//
// Per method, once, a data flow over the code's basic blocks gives each block the bits of
// its entry state; a map at an instruction replays its block up to it. Two kinds of bits
// are kept. The maps the debugger asks for (ooMethod::GetLivePointerMap) mark a slot only
// when it holds a reference on every path to the instruction, and follow a subroutine back
// to the jsr that entered it, read from the frame. ReferenceLocalsAt says which locals
// may hold a reference on some path: a local that holds none on any path is a number.
// (The collector's scan of interpreted frames does not ask it: it tests every local.)
//
// The analysis runs on code as the interpreter has it, quickened or not; an instruction
// it cannot follow (a reserved number, a breakpoint over an opcode it cannot learn), a
// branch into operands, code that would run off its end or a stack that leaves its
// bounds makes it fail: no map, and callers treat the frame's slots conservatively.
#ifndef OO_LIVE_POINTER_MAP_H
#define OO_LIVE_POINTER_MAP_H

#include <cstdint>

struct ooByteCode;
struct ooMethod;

// A bit map of a fixed size; up to 32 bits kept in the record itself.
struct ooCompactBitMap {
    uint32_t fSize;
    uint32_t* fWords;
    uint32_t fInline;

    bool IsDirect() const { return fSize <= 32; }
    uint32_t* Words() { return IsDirect() ? &fInline : fWords; }
    const uint32_t* Words() const { return IsDirect() ? &fInline : fWords; }
    uint32_t WordCount() const { return (fSize + 31) / 32; }
    // Sizes and clears the map (releasing old words); false when no storage can be had.
    bool Init(uint32_t size);
    void Release();
    void SetBit(uint32_t i) { Words()[i / 32] |= 1u << (i % 32); }
    void ClrBit(uint32_t i) { Words()[i / 32] &= ~(1u << (i % 32)); }
    void SetOrClrBit(uint32_t i, bool value) { value ? SetBit(i) : ClrBit(i); }
    bool TestBit(uint32_t i) const { return i < fSize && ((Words()[i / 32] >> (i % 32)) & 1u) != 0; }
    void Clear();
    // The other map's bits; the sizes must be equal.
    void Copy(const ooCompactBitMap& other);
    // Keeps only the bits both have / adds the other's bits; whether a bit changed.
    bool And(const ooCompactBitMap& other);
    bool Or(const ooCompactBitMap& other);
    bool Equals(const ooCompactBitMap& other) const;
};
static_assert(sizeof(ooCompactBitMap) == 12, "compact bit map record");

// What a map says of one instruction of one method.
struct ooLivePointerMap {
    ooByteCode* fCode;
    ooMethod* fMethod;
    ooLivePointerMap* fNext;        // the cache, most recently used last
    ooLivePointerMap* fPrevious;
    const uint8_t* fInstruction;    // what the maps were last computed for
    ooCompactBitMap fLocals;        // max_locals bits
    ooCompactBitMap fStack;         // max_stack bits, bit 0 the deepest slot
    int32_t fTop;                   // the top slot's index, -1 when the stack is empty

    bool IsLiveLocal(uint32_t i) const { return fLocals.TestBit(i); }
    bool IsLiveStack(uint32_t i) const { return i <= uint32_t(fTop) && fTop >= 0 && fStack.TestBit(i); }
};

// The map of a method at an instruction of its code record: local 0 of its frame is at
// local0, the others at decreasing addresses; stackTop is the value on top of the operand
// stack, or null when the caller cannot say. The map is the cache's current one until the
// next call. Null when the analysis fails, the instruction lies in no block, or a
// subroutine's return address the replay needs cannot be read.
ooLivePointerMap* GetLivePointerMap(ooMethod* method, const uint8_t* instruction, const uint32_t* local0,
                                    const uint32_t* stackTop);

// Sets bit i of bits (max_locals bits, cleared by the caller, one
// uint32_t per 32 locals) for every local that may hold a reference on some path to the
// instruction. False when no analysis can say, so that every local counts.
bool ReferenceLocalsAt(ooMethod* method, const uint8_t* instruction, uint32_t* bits);

// The cached maps: how many, and the bits of the analysis a method's code record holds
// (for the tests).
uint32_t LivePointerMapCount();

#endif  // OO_LIVE_POINTER_MAP_H
