// The system-memory log (-verbose:sysmem): one line per system chunk allocated, refused
// or released, to the file named by VARNE_SYSMEM_FILE or to standard output.
#ifndef OO_SYSTEM_MEMORY_LOG_H
#define OO_SYSTEM_MEMORY_LOG_H

#include <cstdint>

void LogSystemChunkAllocated(uint32_t total, const void* address);
void LogSystemChunkRefused(uint32_t total);
void LogSystemChunkFreed(const void* blockStart);

#endif  // OO_SYSTEM_MEMORY_LOG_H
