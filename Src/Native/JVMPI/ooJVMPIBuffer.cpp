/*
 * Gathers a byte stream of big-endian numbers and raw bytes that starts in an inline array and
 * moves to a system chunk when it outgrows that. The add methods all pass through addBytes, which
 * asks ensureCapacity for room first. A failure is sticky: once fFailed is set, later additions
 * are dropped, so a caller can write everything and test once at the end.
 */
#include "Native/JVMPI/ooJVMPIBuffer.h"

#include <cstring>

#include "Runtime/SystemChunks/ooSystemChunk.h"

ooJVMPIBuffer::ooJVMPIBuffer() : fData(fInline), fCapacity(kInline), fLength(0), fFailed(false) {}

ooJVMPIBuffer::~ooJVMPIBuffer() {
    // Only a chunk is freed; the inline array belongs to the object itself.
    if (fData != fInline) SystemChunkFree(fData);
}

bool ooJVMPIBuffer::ensureCapacity(int32_t n) {
    if (fFailed || n < 0) {
        fFailed = true;
        return false;
    }
    int64_t needed = static_cast<int64_t>(fLength) + n;
    if (needed <= fCapacity) return true;
    // Doubling keeps copies rare: a need of 10000 bytes allocates 24096.
    int64_t size = 2 * needed + 4096;
    // A dump beyond what an int can count is refused rather than wrapped.
    if (size > 0x7FFFFFFF) {
        fFailed = true;
        return false;
    }
    uint8_t* block = static_cast<uint8_t*>(SystemChunkAlloc(static_cast<uint32_t>(size)));
    if (block == nullptr) {
        fFailed = true;
        return false;
    }
    std::memcpy(block, fData, static_cast<size_t>(fLength));
    if (fData != fInline) SystemChunkFree(fData);
    fData = block;
    fCapacity = static_cast<int32_t>(size);
    return true;
}

void ooJVMPIBuffer::addBytes(const void* bytes, int32_t n) {
    if (!ensureCapacity(n)) return;
    std::memcpy(fData + fLength, bytes, static_cast<size_t>(n));
    fLength += n;
}

void ooJVMPIBuffer::addU1(uint32_t value) {
    uint8_t byte = static_cast<uint8_t>(value);
    addBytes(&byte, 1);
}

void ooJVMPIBuffer::addU2(uint32_t value) {
    uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    addBytes(bytes, 2);
}

void ooJVMPIBuffer::addU4(uint32_t value) {
    uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    addBytes(bytes, 4);
}

void ooJVMPIBuffer::add(int64_t value) {
    uint64_t bits = static_cast<uint64_t>(value);
    addU4(static_cast<uint32_t>(bits >> 32));
    addU4(static_cast<uint32_t>(bits));
}

// Copies the pointer's own bytes, not what it points at, in the machine's byte order.
void ooJVMPIBuffer::addWord(const void* value) { addBytes(&value, 4); }

// Leaves room for a number known only later, such as a length, to be filled in by patchU4. The
// result is an offset, so it survives a move to a larger block; the -1 of a failure is ignored
// there.
int32_t ooJVMPIBuffer::reserveU4() {
    if (!ensureCapacity(4)) return -1;
    int32_t position = fLength;
    fLength += 4;
    return position;
}

void ooJVMPIBuffer::patchU4(int32_t position, uint32_t value) {
    // A position outside what was written is a caller's fault; nothing is stored there.
    if (position < 0 || position > fLength - 4) return;
    uint8_t* at = fData + position;
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}
