// The thread identities of the segment-register and stack-region threading models.
#ifndef OO_THREAD_IDENTITY_H
#define OO_THREAD_IDENTITY_H

#include <cstdint>

extern "C" {
// The value of the GS segment register of the calling thread.
uint32_t ThreadIdFromGS(void);
// The calling thread's stack pointer with its low 20 bits cleared (its 1 MB region).
uint32_t ThreadIdFromStackRegion(void);
}

#endif  // OO_THREAD_IDENTITY_H
