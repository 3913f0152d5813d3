// The natives of orvo.lang.UnixProcess (starting, waiting for and ending a child process)
// and java.lang.Runtime's execNative, which makes one.
#ifndef OO_UNIX_PROCESS_NATIVES_H
#define OO_UNIX_PROCESS_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooObject;
struct ooString;

struct orvo_lang_UnixProcess {
    static int32_t execNative(ooObject* self, ooArray* command, ooArray* environment, ooString* directory,
                              int32_t mergeErrors);
    static int32_t waitForNative(ooObject* self);
    static void destroyNative(ooObject* self);
};

// java.lang.Runtime.execNative: a new UnixProcess constructed with the four arguments.
ooObject* RuntimeExecNative(ooObject* runtime, ooArray* command, ooArray* environment, ooObject* directory,
                            int32_t mergeErrors);

#endif  // OO_UNIX_PROCESS_NATIVES_H
