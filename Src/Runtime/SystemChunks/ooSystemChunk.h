// Raw system chunks: the memory on which the VM's heaps are built, and large scratch
// buffers of the formatter. Each chunk carries its total size (the size asked for plus
// the 4-byte header) in the word in front of the address handed out. Allocation goes
// through the board's SystemAlloc and SystemFree hooks when they are installed.
#ifndef OO_SYSTEM_CHUNK_H
#define OO_SYSTEM_CHUNK_H

#include <cstdint>

// size bytes, or null.
void* SystemChunkAlloc(uint32_t size);
// Releases a chunk of SystemChunkAlloc; null is ignored.
void SystemChunkFree(void* chunk);

#endif  // OO_SYSTEM_CHUNK_H
