#include "Runtime/ooOptionStorage.h"

#include <cstdlib>
#include <cstring>

// The native heap (VM records) and the system heap (class-loading work) are not
// available yet, so both kinds of block come from malloc. When the heaps exist, kNative
// maps to the native-heap buffer allocator and kSystem to the system heap, here only.
void* ooCmdLineArgs_Alloc(ooOptionHeap, size_t size) {
    return std::malloc(size == 0 ? 1 : size);
}

void ooCmdLineArgs_Free(ooOptionHeap, void* block) { std::free(block); }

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
