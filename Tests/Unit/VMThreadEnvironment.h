// Makes a test program's main thread the VM's main thread, as it is in the launcher: the
// catch records, locks and MustComplete calls of the tests act on its record. Include it
// from exactly one source of a test program.
#ifndef VM_THREAD_ENVIRONMENT_H
#define VM_THREAD_ENVIRONMENT_H

#include <gtest/gtest.h>

#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

class VMThreadEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitializeThreads();
        CreateMainThreadObject();
    }
};

const ::testing::Environment* const kVMThreadEnvironment =
    ::testing::AddGlobalTestEnvironment(new VMThreadEnvironment);

}  // namespace

#endif  // VM_THREAD_ENVIRONMENT_H
