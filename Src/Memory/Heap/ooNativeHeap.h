// The native heap's calls for VM records, buffers and zlib's state. Exported forms
// (VarneAlloc, VarneFree, the purge-procedure registry) are declared in varne.h.
#ifndef OO_NATIVE_HEAP_H
#define OO_NATIVE_HEAP_H

#include <cstdint>

// A raw block of the native heap, not zeroed; exhaustion throws OutOfMemoryError to the
// nearest VM try frame. Before the heaps exist the block is an early block of system
// memory, which is never returned: the frees leave alone what is not a native-heap block.
void* NativeAlloc(uint32_t size);
void NativeFree(void* p);
void* NativeAllocBuffer(uint32_t size);
void NativeFreeBuffer(void* p);
// The same allocation, with null instead of a throw. It serves threads without a record
// too (those have no catch record): their request takes no collection road.
void* SafeNativeAlloc(uint32_t size);

// One-argument forms for the zlib code.
void* ZlibAlloc(uint32_t size);
void ZlibFree(void* p);
// zlib's allocation hooks (alloc_func and free_func of a z_stream): null on failure and
// on an items x size product that does not fit; never a jump through zlib's frames.
void* ZlibAllocHook(void* opaque, unsigned items, unsigned size);
void ZlibFreeHook(void* opaque, void* address);

// Whether p is the payload of an allocated block of the native heap, as far as can be
// told without walking the heap: inside a region, aligned, with an allocated header whose
// block stays inside the region and, for a block outside a sub-heap, a matching tag.
bool IsNativeHeapBlock(const void* p);

#endif  // OO_NATIVE_HEAP_H
