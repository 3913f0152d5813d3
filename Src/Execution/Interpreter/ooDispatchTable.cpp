#include "Execution/Interpreter/ooDispatchTable.h"

#include <pthread.h>

#include <cstddef>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Runtime/Threads/ooThreadServices.h"

// The opcode handlers of the interpreter loop (Interpreter.S): OpHandler_<name> for every
// row of the opcode table; opcodes that share a handler share its address.
extern "C" {
#define X(code, name, ...) void OpHandler_##name();
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
}

const void* const NormalDispatchTable[kNormalDispatchEntries] = {
#define X(code, name, ...) reinterpret_cast<const void*>(&OpHandler_##name),
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
    reinterpret_cast<const void*>(&DebugEventHandler),
    reinterpret_cast<const void*>(&SuspendCheckHandler),
};

// The live table starts equal to the master copy's opcode rows, so dispatch works before
// anything is redirected and without a start-up step. The word right after it tells the
// field instructions whether the debugger watches any field: handlers reach it through
// the activation's table pointer, as position-independent code reaches no global directly.
struct ooLiveDispatch {
    const void* fTable[kDispatchOpcodes];
    volatile int32_t fFieldWatches;
};
static_assert(offsetof(ooLiveDispatch, fFieldWatches) == 4 * kDispatchOpcodes, "word after the live table");

extern "C" {
ooLiveDispatch gLiveDispatch = {
    {
#define X(code, name, ...) reinterpret_cast<const void*>(&OpHandler_##name),
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
    },
    0,
};
extern const void* CurrentDispatchTable[kDispatchOpcodes] __attribute__((alias("gLiveDispatch")));
}

void SetInterpreterFieldWatch(bool on) { __atomic_store_n(&gLiveDispatch.fFieldWatches, on ? 1 : 0, __ATOMIC_RELEASE); }

namespace {

// Guards the two requests and the rewriting of the live table, so that a debugger
// switching its redirection while the world is being stopped cannot undo the trap, and
// the end of the trap cannot undo the debugger. Nothing inside it blocks or calls out.
pthread_mutex_t sRedirectLock = PTHREAD_MUTEX_INITIALIZER;
bool sTrapped = false;     // a stop-the-world wants every thread at the suspend check
bool sDebugStep = false;   // the debugger wants every instruction reported

// Rewrites entries 1-255 to show the requests now on. Called with sRedirectLock held.
void ShowRedirections() {
    const void* target = sTrapped     ? NormalDispatchTable[kDispatchSuspendCheck]
                         : sDebugStep ? NormalDispatchTable[kDispatchDebugEvent]
                                      : nullptr;
    for (uint32_t op = 1; op < kDispatchOpcodes; ++op)
        __atomic_store_n(&CurrentDispatchTable[op], target ? target : NormalDispatchTable[op],
                         __ATOMIC_RELEASE);
}

}  // namespace

void TrapAllBytecodes() {
    pthread_mutex_lock(&sRedirectLock);
    sTrapped = true;
    ShowRedirections();
    pthread_mutex_unlock(&sRedirectLock);
}

void RestoreBytecodeDispatch() {
    pthread_mutex_lock(&sRedirectLock);
    sTrapped = false;
    ShowRedirections();
    pthread_mutex_unlock(&sRedirectLock);
}

bool SetDebugStepDispatch(ooNameSpace* nameSpace, bool on) {
    if (nameSpace->Debugger() == nullptr) return false;
    pthread_mutex_lock(&sRedirectLock);
    sDebugStep = on;
    ShowRedirections();
    pthread_mutex_unlock(&sRedirectLock);
    return true;
}

bool DebugStepDispatchIsOn() {
    pthread_mutex_lock(&sRedirectLock);
    bool on = sDebugStep;
    pthread_mutex_unlock(&sRedirectLock);
    return on;
}
