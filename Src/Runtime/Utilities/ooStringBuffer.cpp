#include "Runtime/Utilities/ooStringBuffer.h"

#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "varne.h"

namespace {

// A native-heap text of capacity characters and its NUL, empty; null when the block
// cannot be had, also when capacity + 1 does not fit 32 bits (it would wrap to a block
// of 0 bytes that the first NUL already overruns).
char* NewText(uint32_t capacity) {
    if (capacity == UINT32_MAX) return nullptr;
    char* text = static_cast<char*>(SafeNativeAlloc(capacity + 1));
    if (text != nullptr) text[0] = '\0';
    return text;
}

}  // namespace

ooStringBuffer::ooStringBuffer(uint32_t capacity, char* buffer, uint32_t growStep)
    : fBuffer(buffer), fLength(0), fCapacity(capacity), fGrowStep(growStep), fFull(false),
      fOwned(false) {
    if (buffer == nullptr) {
        fBuffer = NewText(capacity);
        fOwned = fBuffer != nullptr;
    }
    // The text is empty from the start, also in a caller's buffer.
    if (fBuffer != nullptr && (fOwned || capacity > 0)) fBuffer[0] = '\0';
}

ooStringBuffer::~ooStringBuffer() { Release(); }

void* ooStringBuffer::operator new(size_t size) noexcept { return SafeNativeAlloc(size); }

void ooStringBuffer::operator delete(void* object) { VarneFree(object); }

void ooStringBuffer::Release() {
    // A caller's buffer is the caller's to free.
    if (fOwned && fBuffer != nullptr) VarneFree(fBuffer);
    fBuffer = nullptr;
    fOwned = false;
    fFull = true;
}

// A new native-heap buffer with room for n more characters and the grow step. The old
// buffer, when this object owns it, is handed back in *outgrown for the caller to free
// once the appended text is copied: that text may lie inside it.
bool ooStringBuffer::Grow(uint32_t n, char** outgrown) {
    *outgrown = nullptr;
    uint64_t capacity = static_cast<uint64_t>(n) + fCapacity + fGrowStep;
    if (capacity >= UINT32_MAX) return false;
    char* grown = static_cast<char*>(SafeNativeAlloc(static_cast<uint32_t>(capacity) + 1));
    if (grown == nullptr) return false;
    if (fBuffer != nullptr) std::memcpy(grown, fBuffer, fLength);
    grown[fLength] = '\0';
    if (fOwned) *outgrown = fBuffer;
    fBuffer = grown;
    fCapacity = static_cast<uint32_t>(capacity);
    fOwned = true;
    return true;
}

void ooStringBuffer::Append(const char* text, int n) {
    if (n == -1) n = static_cast<int>(std::strlen(text));
    if (n < 0) return;
    uint32_t count = static_cast<uint32_t>(n);
    char* outgrown = nullptr;
    if (fFull || static_cast<uint64_t>(fLength) + count >= fCapacity) {
        // A fixed buffer, or one that cannot grow, ends full: the text would be cut.
        if (fGrowStep == 0 || fFull || !Grow(count, &outgrown)) {
            fFull = true;
            return;
        }
    }
    if (fBuffer == nullptr) {
        fBuffer = NewText(fCapacity);
        if (fBuffer == nullptr) {
            fFull = true;
            return;
        }
        fOwned = true;
    }
    std::strncpy(fBuffer + fLength, text, count);
    fBuffer[fLength + count] = '\0';
    fLength += count;
    if (outgrown != nullptr) VarneFree(outgrown);
}
