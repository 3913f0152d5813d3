#include "Execution/Linkage/ooCodeOutput.h"

#include <cstring>

#include "Execution/Linkage/ooCodeMemory.h"
#include "Memory/Heap/ooNativeHeap.h"

ooX86Output::ooX86Output()
    : fWrite(fInline), fStart(fInline), fEnd(fInline + kInlineSize), fGrowthStep(kGrowthStep) {}

ooX86Output::~ooX86Output() { ReleaseBuffer(); }

void ooX86Output::ReleaseBuffer() {
    if (!IsInline()) NativeFreeBuffer(fStart);
    // An emptied output has no room at all: the next Reserve allocates.
    fStart = fWrite = fEnd = fInline;
}

// The buffer grows by whole growth steps until the request fits, so neither a request
// larger than one step nor the empty output after a release can overrun the end.
void ooX86Output::Grow(uint32_t n) {
    uint32_t used = Written();
    uint32_t capacity = static_cast<uint32_t>(fEnd - fStart);
    do {
        capacity += fGrowthStep;
    } while (used + n >= capacity);
    uint8_t* bigger = static_cast<uint8_t*>(NativeAllocBuffer(capacity));
    if (used != 0) std::memcpy(bigger, fStart, used);
    if (!IsInline()) NativeFreeBuffer(fStart);
    fStart = bigger;
    fWrite = bigger + used;
    fEnd = bigger + capacity;
}

uint8_t* ooX86Output::Reserve(uint32_t n) {
    if (n >= static_cast<uint32_t>(fEnd - fWrite)) Grow(n);
    return fWrite;
}

void ooX86Output::Byte(uint8_t value) {
    *Reserve(1) = value;
    ++fWrite;
}

void ooX86Output::Word(uint32_t value) {
    std::memcpy(Reserve(4), &value, 4);
    fWrite += 4;
}

void ooX86Output::Bytes(const void* bytes, uint32_t n) {
    if (n == 0) return;
    std::memcpy(Reserve(n), bytes, n);
    fWrite += n;
}

void* ooX86Output::CopyToCodeMemory(void*) { return ::CopyToCodeMemory(fStart, Written()); }

void* ooX86Output::TryCopyToCodeMemory() { return ::TryCopyToCodeMemory(fStart, Written()); }
