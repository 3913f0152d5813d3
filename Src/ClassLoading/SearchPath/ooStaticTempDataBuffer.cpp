/*
 * Comparing the pointer with the one shared array tells whether a buffer has to be freed.
 */
#include "ClassLoading/SearchPath/ooStaticTempDataBuffer.h"

#include "Memory/Heap/ooNativeHeap.h"

namespace {

uint8_t gStaticBuffer[ooStaticTempDataBufferUnguarded::kStaticSize];

}  // namespace

ooStaticTempDataBufferUnguarded::ooStaticTempDataBufferUnguarded()
    : fBuffer(gStaticBuffer), fLength(kStaticSize) {}

bool ooStaticTempDataBufferUnguarded::IsStatic() const { return fBuffer == gStaticBuffer; }

void ooStaticTempDataBufferUnguarded::Flush() {
    if (fBuffer != nullptr && !IsStatic()) NativeFreeBuffer(fBuffer);
    fBuffer = gStaticBuffer;
    // The capacity is reset too, because a search overwrites it with the delivered length.
    fLength = kStaticSize;
}
