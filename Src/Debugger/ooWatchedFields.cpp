// The watched-field table. It changes only under the request guard; readers scan it
// without a lock up to the count, so entries move down before the count drops.
#include "Debugger/ooWatchedFields.h"

#include "Execution/Interpreter/ooDispatchTable.h"

namespace {
ooField* volatile sWatched[kWatchedFieldRoom];
}

extern "C" {
volatile int32_t gDebuggerWatchedFieldCount;
}

bool AddFieldWatch(ooField* field) {
    int32_t count = gDebuggerWatchedFieldCount;
    if (field == nullptr || count >= kWatchedFieldRoom) return false;
    sWatched[count] = field;
    __atomic_store_n(&gDebuggerWatchedFieldCount, count + 1, __ATOMIC_RELEASE);
    SetInterpreterFieldWatch(true);
    return true;
}

void RemoveFieldWatch(ooField* field) {
    int32_t count = gDebuggerWatchedFieldCount;
    for (int32_t i = 0; i < count; i++) {
        if (sWatched[i] != field) continue;
        for (int32_t j = i; j + 1 < count; j++) sWatched[j] = sWatched[j + 1];
        __atomic_store_n(&gDebuggerWatchedFieldCount, count - 1, __ATOMIC_RELEASE);
        sWatched[count - 1] = nullptr;
        if (count == 1) SetInterpreterFieldWatch(false);
        return;
    }
}

bool IsFieldWatched(const ooField* field) {
    int32_t count = __atomic_load_n(&gDebuggerWatchedFieldCount, __ATOMIC_ACQUIRE);
    for (int32_t i = 0; i < count && i < kWatchedFieldRoom; i++)
        if (sWatched[i] == field) return true;
    return false;
}
