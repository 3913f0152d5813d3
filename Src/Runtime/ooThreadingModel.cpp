/*
 * Hands out the calling thread's pthread handle as 32 bits.
 */
#include <pthread.h>

#include "Runtime/ooThread.h"

extern "C" uint32_t ooThread_LinuxID(void) {
    return static_cast<uint32_t>(pthread_self());
}
