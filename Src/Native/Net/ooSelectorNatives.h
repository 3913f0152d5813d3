// The native of java.net.SelectorImpl: one wait on many socket descriptors at once, for
// readability of some and writability of others.
#ifndef OO_SELECTOR_NATIVES_H
#define OO_SELECTOR_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooArray;

class java_net_SelectorImpl {
public:
    // Waits until one of the first readCount FileDescriptors of readFds is readable or one
    // of the first writeCount of writeFds is writable, for at most timeoutMs (no limit when
    // negative, a mere poll when 0). Null entries and descriptors of -1 take no part. Then
    // flags[i] is 1 for a readable read entry i, else 0, and flags[readCount + j] is 2 for a
    // writable write entry j, else 0 (indices outside flags are left out). Null arrays throw
    // NullPointerException; counts that are negative or larger than their array, or a
    // failed wait (a signal included), answer false.
    static int32_t nativeSelect(ooArray* readFds, ooArray* writeFds, int32_t readCount, int32_t writeCount,
                                int64_t timeoutMs, ooArray* flags);
};

extern ooNativeTable kNatives_java_net_SelectorImpl;

#endif  // OO_SELECTOR_NATIVES_H
