/*
 * Gives a thread an identity without a system call, from its GS selector or stack address.
 */
#include "Runtime/Threads/ooThreadIdentity.h"

extern "C" uint32_t ThreadIdFromGS(void) {
    uint32_t gs;
    __asm__ volatile("movl %%gs, %0" : "=r"(gs));
    return gs & 0xFFFFu;
}

extern "C" uint32_t ThreadIdFromStackRegion(void) {
    uint32_t sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    return sp & ~0xFFFFFu;
}
