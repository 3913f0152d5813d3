#include "Runtime/Platform/ooBoardSupport.h"

#include <cstddef>

// The hooks sit at fixed byte offsets that boards compile against.
static_assert(offsetof(BSP, AfterSignalsInit) == 48, "hook offset");
static_assert(offsetof(BSP, AfterThreadsInit) == 52, "hook offset");
static_assert(offsetof(BSP, GetDefaultStackSize) == 64, "hook offset");
static_assert(offsetof(BSP, SystemAlloc) == 76, "hook offset");
static_assert(offsetof(BSP, SystemFree) == 84, "hook offset");
static_assert(offsetof(BSP, GetTimeMillis) == 112, "hook offset");
static_assert(offsetof(BSP, SetTimeMillis) == 120, "hook offset");
static_assert(offsetof(BSP, NextROMArchive) == 176, "hook offset");

namespace {
BSP* sCurrentBSP;
}

BSP* CurrentBSP() { return sCurrentBSP; }

// The record is the embedder's: it is neither copied nor checked here (the plug-in
// loader checks the version word of the records it accepts).
extern "C" void VarneSetBSP(BSP* bsp) { sCurrentBSP = bsp; }

extern "C" int VarneSet16Support(void) { return 0; }

extern "C" void VarneRegisterBuiltin(void) {}
