/*
 * Checks the order, uniqueness and capacity of the exit procedure stack. Procedures append a
 * letter to a shared trace, so the string spells the order in which they ran. The stack outlives a
 * single test, hence the draining in SetUp.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/LifeCycle/ooVarne.h"
#include "varne.h"

namespace {

std::string sTrace;

// Each letter makes a separate function with its own address, so registering the same letter twice
// is a true duplicate.
template <char kName>
void Record() { sTrace += kName; }

void RegistersAnother() {
    sTrace += 'r';
    VarneAtExit(Record<'n'>);
}

class ExitProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        RunExitProcedures();  // starts every test with an empty stack
        // Cleared after the run, since leftover procedures may write to the trace.
        sTrace.clear();
    }
};

TEST_F(ExitProcedures, RunLastRegisteredFirstAndOnlyOnce) {
    VarneAtExit(Record<'a'>);
    VarneAtExit(Record<'b'>);
    VarneAtExit(Record<'a'>);  // already registered: ignored
    VarneAtExit(Record<'c'>);
    RunExitProcedures();
    RunExitProcedures();
    EXPECT_EQ(sTrace, "cba");
}

TEST_F(ExitProcedures, ProcedureRegisteredWhileRunningStillRuns) {
    VarneAtExit(Record<'a'>);
    VarneAtExit(RegistersAnother);
    RunExitProcedures();
    // 'n' is pushed while 'a' still waits, so it runs first.
    EXPECT_EQ(sTrace, "rna");
}

// Twenty distinct procedures fit; the twenty-first is refused with a message.
template <int... kIndex>
void RegisterMany(std::integer_sequence<int, kIndex...>) {
    (VarneAtExit(+[] { sTrace += static_cast<char>('A' + kIndex); }), ...);
}

TEST_F(ExitProcedures, TheTwentyFirstProcedureIsIgnored) {
    testing::internal::CaptureStdout();
    RegisterMany(std::make_integer_sequence<int, 21>());
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "ExitProcStack Overflow - Ignoring ExitProc.\n");
    RunExitProcedures();
    EXPECT_EQ(sTrace, "TSRQPONMLKJIHGFEDCBA");
}

}  // namespace
