// System memory for the heaps: regions, early raw blocks and the chunk containers' chunks.
#ifndef OO_SYSTEM_MEMORY_H
#define OO_SYSTEM_MEMORY_H

#include <cstdint>

#include "Runtime/SystemChunks/ooSystemChunk.h"

// A system chunk, or the end of the process: "FATAL ERROR: failed to allocate system
// block of %lu bytes. Aborting.\n", status 1.
void* AllocSystemBlock(uint32_t size);
void FreeSystemBlock(void* block);

// A chunk of size + 4 bytes whose first word links it into the process-wide chain of
// system blocks; returns the address after that word, or null.
void* AllocChainedSystemBlock(uint32_t size);
// Links a chunk of SystemChunkAlloc (its first word) into the chain.
void LinkSystemBlock(void* chunk);
// The newest block of the chain (its link word), for diagnostics; null when empty.
void* SystemBlockChainHead();

#endif  // OO_SYSTEM_MEMORY_H
