#include "Runtime/Options/ooOptionStorage.h"

#include <cstdint>
#include <cstring>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"

// Both heaps are asked for their null-returning forms: the command-line code reports a
// failed copy itself, and the first option pass runs before the thread system, with no
// catch record. Blocks taken before a heap exists are early blocks of system memory; the
// frees leave alone what is not a block of their heap, so those are simply kept.
void* ooCmdLineArgs_Alloc(ooOptionHeap heap, size_t size) {
    static_assert(sizeof(size_t) == sizeof(uint32_t), "sizes pass to the heaps unchanged");
    uint32_t bytes = static_cast<uint32_t>(size == 0 ? 1 : size);
    switch (heap) {
        case ooOptionHeap::kNative:
            return SafeNativeAlloc(bytes);
        case ooOptionHeap::kSystem:
            // The property list may be filled before the memory system is set up.
            return gSystemHeap != nullptr ? SafeSystemHeapAlloc(bytes) : TryAllocEarlyRaw(bytes);
    }
    return nullptr;
}

void ooCmdLineArgs_Free(ooOptionHeap heap, void* block) {
    switch (heap) {
        case ooOptionHeap::kNative:
            NativeFreeBuffer(block);
            return;
        case ooOptionHeap::kSystem:
            SafeSystemHeapFree(block);
            return;
    }
}

char* ooCmdLineArgs_CopyTextN(ooOptionHeap heap, const char* text, size_t length) {
    if (text == nullptr) length = 0;
    if (length == static_cast<size_t>(-1)) return nullptr;  // no room for the terminator
    char* copy = static_cast<char*>(ooCmdLineArgs_Alloc(heap, length + 1));
    if (copy == nullptr) return nullptr;
    if (length != 0) std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

char* ooCmdLineArgs_CopyText(ooOptionHeap heap, const char* text) {
    return ooCmdLineArgs_CopyTextN(heap, text, text ? std::strlen(text) : 0);
}
