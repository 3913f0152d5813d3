#include "Numeric/Decimal/ooNumericMemory.h"

#include <cstdint>

#include "Memory/Heap/ooNativeHeap.h"

static_assert(sizeof(size_t) == sizeof(uint32_t), "sizes pass to the native heap unchanged");

// The null-returning form: the conversions report a failed allocation themselves, and
// they also run on threads that have no catch record.
void* ooNumericAlloc(size_t size) { return SafeNativeAlloc(static_cast<uint32_t>(size)); }

void ooNumericFree(void* block) { NativeFree(block); }
