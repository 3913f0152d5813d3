// Scratch space of N bytes inside the object (on the stack when the object is), which a
// user may replace by a larger native-heap buffer; the destructor frees such a buffer.
// It has no lock: one owner at a time.
#ifndef OO_STATIC_MEM_TEMP_BUFFER_H
#define OO_STATIC_MEM_TEMP_BUFFER_H

#include <cstdint>

#include "Memory/Heap/ooNativeHeap.h"
#include "varne.h"

template <uint32_t N>
class ooStaticMemTempBufferUnguarded {
public:
    ooStaticMemTempBufferUnguarded() : fData(fStorage), fCapacity(N) {}
    ~ooStaticMemTempBufferUnguarded() { Reset(); }
    ooStaticMemTempBufferUnguarded(const ooStaticMemTempBufferUnguarded&) = delete;
    ooStaticMemTempBufferUnguarded& operator=(const ooStaticMemTempBufferUnguarded&) = delete;

    char* Data() { return fData; }
    uint32_t Capacity() const { return fCapacity; }

    // Makes room for size bytes: the inline storage when it suffices, else a native-heap
    // buffer (the contents are not kept). Null when the allocation fails.
    char* Reserve(uint32_t size) {
        if (size <= fCapacity) return fData;
        char* grown = static_cast<char*>(SafeNativeAlloc(size));
        if (grown == nullptr) return nullptr;
        Reset();
        fData = grown;
        fCapacity = size;
        return fData;
    }

    // Frees a native-heap buffer and returns to the inline storage.
    void Reset() {
        if (fData != fStorage && fData != nullptr) VarneFree(fData);
        fData = fStorage;
        fCapacity = N;
    }

private:
    char fStorage[N];
    char* fData;
    uint32_t fCapacity;
};

// The size the program uses.
typedef ooStaticMemTempBufferUnguarded<5000> ooStaticMemTempBuffer5000;

#endif  // OO_STATIC_MEM_TEMP_BUFFER_H
