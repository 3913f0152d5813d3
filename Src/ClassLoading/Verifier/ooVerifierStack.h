// The verifier's operand stack and locals: slots that hold value types, with where an
// uninitialized object was made and which subroutine a return address belongs to; and the
// local-use sets of subroutines.
#ifndef OO_VERIFIER_STACK_H
#define OO_VERIFIER_STACK_H

#include <cstdint>
#include <cstring>

#include "ClassLoading/Verifier/ooVerifierTypes.h"

// Where an uninitialized value was made: the offset of its new instruction, or the
// receiver of a constructor before it calls another constructor.
const int32_t kUninitializedThis = -1;
// The word of every other value: initialized (or no reference at all).
const int32_t kInitializedWord = -2;

enum ooVerifierSlotFlags : uint8_t {
    kSlotInitialized = 0x1,
    kSlotMerged = 0x2,   // an uninitialized value that came from different new instructions
};

struct ooVerifierSlot {
    uint16_t fType;
    uint8_t fFlags;
    uint8_t fPad;
    int32_t fWord;   // uninitialized: kUninitializedThis or the new offset; return address: its subroutine's block

    bool IsInitialized() const { return (fFlags & kSlotInitialized) != 0; }
    bool IsMerged() const { return (fFlags & kSlotMerged) != 0; }
    bool IsUninitialized() const { return !IsInitialized() && fType >= kVFirstReference; }
    bool IsPartiallyInitializedThisPointer() const { return IsUninitialized() && fWord == kUninitializedThis; }
    bool SameAs(const ooVerifierSlot& other) const {
        return fType == other.fType && fFlags == other.fFlags && fWord == other.fWord;
    }
    static ooVerifierSlot Of(uint16_t type) { return {type, kSlotInitialized, 0, kInitializedWord}; }
    static ooVerifierSlot Uninitialized(uint16_t type, int32_t word) { return {type, 0, 0, word}; }
    static ooVerifierSlot ReturnAddress(uint16_t subroutine) {
        return {kVReturnAddress, kSlotInitialized, 0, subroutine};
    }
};
static_assert(sizeof(ooVerifierSlot) == 8, "slot record");

// A run of slots used either as the operand stack (depth grows and shrinks up to the
// capacity, max_stack) or as the locals (depth = capacity = max_locals).
class ooVerifierStack {
public:
    void Init(ooVerifierSlot* slots, uint16_t capacity, uint16_t depth) {
        fSlots = slots;
        fCapacity = capacity;
        fDepth = depth;
    }
    uint16_t GetDepth() const { return fDepth; }
    uint16_t GetMaxDepth() const { return fCapacity; }
    bool IsEmpty() const { return fDepth == 0; }
    void Empty() { fDepth = 0; }
    ooVerifierSlot* Slots() { return fSlots; }
    const ooVerifierSlot* Slots() const { return fSlots; }
    ooVerifierSlot& operator[](uint32_t i) { return fSlots[i]; }
    const ooVerifierSlot& operator[](uint32_t i) const { return fSlots[i]; }
    // The slot i from the top (0 = the top).
    ooVerifierSlot& FromTop(uint32_t i) { return fSlots[fDepth - 1 - i]; }
    void InvalidateSlot(uint32_t i) { fSlots[i] = ooVerifierSlot::Of(kVInvalid); }
    void Clear() {
        for (uint16_t i = 0; i < fCapacity; ++i) InvalidateSlot(i);
    }
    void CopyFrom(const ooVerifierSlot* slots, uint16_t depth) {
        fDepth = depth;
        std::memcpy(fSlots, slots, depth * sizeof(ooVerifierSlot));
    }
    // Pushes without checks (the caller checked the room); pops likewise.
    void PushRaw(const ooVerifierSlot& slot) { fSlots[fDepth++] = slot; }
    ooVerifierSlot Pop() { return fSlots[--fDepth]; }

private:
    ooVerifierSlot* fSlots = nullptr;
    uint16_t fCapacity = 0;
    uint16_t fDepth = 0;
};

// The locals a subroutine touched on the way from its entry: one byte per local.
class ooVerifierLocalUse {
public:
    void Init(uint8_t* marks, uint16_t count) {
        fMarks = marks;
        fCount = count;
    }
    void Mark(uint32_t local) {
        if (local < fCount) fMarks[local] = 1;
    }
    bool operator[](uint32_t local) const { return local < fCount && fMarks[local] != 0; }
    void CopyFrom(const ooVerifierLocalUse& other) { std::memcpy(fMarks, other.fMarks, fCount); }
    // ORs the other set in; whether a mark was added.
    bool MergeFrom(const ooVerifierLocalUse& other) {
        bool changed = false;
        for (uint16_t i = 0; i < fCount; ++i) {
            if (other.fMarks[i] && !fMarks[i]) {
                fMarks[i] = 1;
                changed = true;
            }
        }
        return changed;
    }
    uint8_t* Marks() { return fMarks; }

private:
    uint8_t* fMarks = nullptr;
    uint16_t fCount = 0;
};

#endif  // OO_VERIFIER_STACK_H
