// The test program's main thread is the VM's main thread, as it is in the launcher: the
// catch records, locks and MustComplete calls of the tests act on its record.
#include <gtest/gtest.h>

#include "Runtime/ooLifeCycleServices.h"

namespace {

class VMThreadEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitializeThreads();
        CreateMainThreadObject();
    }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new VMThreadEnvironment);

}  // namespace
