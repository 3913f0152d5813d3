// The report of an exhausted heap (-verbose:outofmem): the heap's figures on standard
// output and, with the stack of the failing thread, in a memory-profile file.
#ifndef OO_OUT_OF_MEMORY_REPORT_H
#define OO_OUT_OF_MEMORY_REPORT_H

#include <cstdint>

struct ooMemory;

// The heap lock is held.
void ReportExhaustedHeap(ooMemory* heap, uint32_t blockSize);

#endif  // OO_OUT_OF_MEMORY_REPORT_H
