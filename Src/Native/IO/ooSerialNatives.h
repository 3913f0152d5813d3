// The natives of orvo.comm.Serial. This system has no serial-port back end: there are no
// ports, opening one fails and a handle never names an open port, so every operation on
// one reports failure (-1) after its arguments are checked.
#ifndef OO_SERIAL_NATIVES_H
#define OO_SERIAL_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;

struct orvo_comm_Serial {
    static int32_t nativeInitialize();
    static int32_t nativeOpen(int32_t port, int32_t baud, int32_t flags);
    static int32_t nativeGet(int32_t handle, int32_t what);
    static int32_t nativeSet(int32_t handle, int32_t what, int32_t value);
    static int32_t nativeNextEvent(int32_t handle);
    static int32_t nativeClose(int32_t handle);
    static int32_t nativeRead(int32_t handle, ooArray* bytes, int32_t offset, int32_t length);
    static int32_t nativeWrite(int32_t handle, ooArray* bytes, int32_t offset, int32_t length);
};

extern ooNativeTable kNatives_orvo_comm_Serial;

#endif  // OO_SERIAL_NATIVES_H
