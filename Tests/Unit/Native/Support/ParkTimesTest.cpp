// The milliseconds a park in nanoseconds becomes, as computed values: rounded up, 0 meaning
// no limit, negative meaning no park at all.
#include <gtest/gtest.h>

#include <cstdint>

#include "Native/Support/ooVMSupportNatives.h"

namespace {

TEST(ParkTimes, NanosecondsRoundUpToWholeMilliseconds) {
    struct Case {
        int64_t nanos;
        int64_t millis;
    };
    const Case cases[] = {
        {1, 1},
        {999999, 1},
        {1000000, 1},
        {1000001, 2},
        {2500000, 3},
        {0, 0x0FFFFFFFFFFFFFFFll},
        {-1, -1},
        {INT64_MIN, -1},
        {INT64_MAX, INT64_MAX / 1000000 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParkMillisForNanos(c.nanos), c.millis) << c.nanos;
}

}  // namespace
