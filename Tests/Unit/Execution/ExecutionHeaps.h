// Gives a test program of the execution engine the VM's heaps (native heap, code-copy
// heap), made once per program.
#ifndef EXECUTION_HEAPS_H
#define EXECUTION_HEAPS_H

#include <gtest/gtest.h>

#include "Runtime/LifeCycle/ooLifeCycleServices.h"

inline void UseHeaps() {
    static bool made = false;
    if (made) return;
    ASSERT_TRUE(InitMemorySystem());
    ASSERT_EQ(InitHeaps(), 1);
    made = true;
}

#endif  // EXECUTION_HEAPS_H
