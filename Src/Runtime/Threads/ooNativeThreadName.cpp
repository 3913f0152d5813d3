/*
 * Passes the calling thread's VM name to the kernel through prctl, which names only the thread
 * that calls it, so both start routines call this on the new thread itself, after its record has
 * become current.
 */
#include "Runtime/Threads/ooNativeThreadName.h"

#include <sys/prctl.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/Threads/ooThread.h"

namespace {

const size_t kNameBufferSize = 1000;

struct ooThreadNameSettings {
    bool fPassToOS;
    bool fKeepAttachedNames;
};

// The environment is read once, by the first call.
const ooThreadNameSettings& Settings() {
    static const ooThreadNameSettings settings = {
        std::getenv("VARNE_PTHREAD_NAME") != nullptr,
        std::getenv("VARNE_DONT_SET_ATTACHED_THREADNAME") != nullptr};
    return settings;
}

}  // namespace

void SetNativeThreadName() {
    const ooThreadNameSettings& settings = Settings();
    ooThread* thread = ooThread_Current();
    if (settings.fKeepAttachedNames && thread != nullptr && thread->fIsThreadTracker) return;
    if (!settings.fPassToOS) return;
    char name[kNameBufferSize];
    std::strncpy(name, ooThread_CurrentName(), sizeof name - 1);
    // strncpy adds no terminator when the name fills all 999 bytes it may copy.
    name[sizeof name - 1] = '\0';
    prctl(PR_SET_NAME, name, 0, 0, 0);
}
