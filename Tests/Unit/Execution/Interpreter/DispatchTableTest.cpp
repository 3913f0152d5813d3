#include "Execution/Interpreter/ooDispatchTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThread.h"
#include "../../Runtime/ThreadTestSupport.h"

namespace {

const void* const kDebugEvent = reinterpret_cast<const void*>(&DebugEventHandler);
const void* const kSuspendCheck = reinterpret_cast<const void*>(&SuspendCheckHandler);

const void* Live(uint32_t op) { return __atomic_load_n(&CurrentDispatchTable[op], __ATOMIC_ACQUIRE); }

// How many of the live entries 1-255 hold target; and whether entry 0 is still nop's.
int LiveEntriesAt(const void* target) {
    int count = 0;
    for (uint32_t op = 1; op < kDispatchOpcodes; ++op) count += Live(op) == target;
    return count;
}
bool LiveEqualsMaster() {
    for (uint32_t op = 0; op < kDispatchOpcodes; ++op)
        if (Live(op) != NormalDispatchTable[op]) return false;
    return true;
}
bool NopUntouched() { return Live(kJOP_nop) == NormalDispatchTable[kJOP_nop]; }

// A name space with a debugger attached, and one without.
ooNameSpace sDebugged;
ooNameSpace sUndebugged;
int sDebuggerRecord;

class DispatchTable : public ::testing::Test {
protected:
    void SetUp() override {
        sDebugged.fDebugger = &sDebuggerRecord;
        sUndebugged.fDebugger = nullptr;
        ASSERT_TRUE(LiveEqualsMaster()) << "a test left a redirection on";
    }
    void TearDown() override {
        SetDebugStepDispatch(&sDebugged, false);
        RestoreBytecodeDispatch();
    }
};

TEST_F(DispatchTable, MasterCopyEndsWithTheDebugAndSuspendHandlersAndLiveTableStartsAsItsCopy) {
    EXPECT_EQ(NormalDispatchTable[kDispatchDebugEvent], kDebugEvent);
    EXPECT_EQ(NormalDispatchTable[kDispatchSuspendCheck], kSuspendCheck);
    EXPECT_NE(kDebugEvent, kSuspendCheck);
    for (uint32_t op = 0; op < kDispatchOpcodes; ++op) {
        EXPECT_NE(NormalDispatchTable[op], nullptr) << kOpcodeName[op];
        EXPECT_NE(NormalDispatchTable[op], kDebugEvent) << kOpcodeName[op];
        EXPECT_NE(NormalDispatchTable[op], kSuspendCheck) << kOpcodeName[op];
    }
    EXPECT_TRUE(LiveEqualsMaster());
}

TEST_F(DispatchTable, TrapSendsEveryOpcodeButNopToTheSuspendCheckAndRestoreUndoesIt) {
    TrapAllBytecodes();
    EXPECT_EQ(LiveEntriesAt(kSuspendCheck), 255);
    EXPECT_TRUE(NopUntouched());
    RestoreBytecodeDispatch();
    EXPECT_TRUE(LiveEqualsMaster());
}

// Each step: which requests are on afterwards, and what entries 1-255 show.
struct Step {
    enum Action { kTrap, kRestore, kDebugOn, kDebugOff } fAction;
    const char* fShows;  // "master", "suspend" or "debug"
};
struct Sequence {
    const char* fName;
    std::vector<Step> fSteps;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.fName; }

const void* Expected(const char* shows, uint32_t op) {
    if (std::string(shows) == "suspend") return kSuspendCheck;
    if (std::string(shows) == "debug") return kDebugEvent;
    return NormalDispatchTable[op];
}

class DispatchRedirections : public DispatchTable, public ::testing::WithParamInterface<Sequence> {};

TEST_P(DispatchRedirections, LiveTableShowsTheRequestsStillOn) {
    int index = 0;
    for (const Step& step : GetParam().fSteps) {
        switch (step.fAction) {
            case Step::kTrap: TrapAllBytecodes(); break;
            case Step::kRestore: RestoreBytecodeDispatch(); break;
            case Step::kDebugOn: EXPECT_TRUE(SetDebugStepDispatch(&sDebugged, true)); break;
            case Step::kDebugOff: EXPECT_TRUE(SetDebugStepDispatch(&sDebugged, false)); break;
        }
        for (uint32_t op = 1; op < kDispatchOpcodes; ++op)
            ASSERT_EQ(Live(op), Expected(step.fShows, op)) << "step " << index << ", " << kOpcodeName[op];
        EXPECT_TRUE(NopUntouched()) << "step " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DispatchRedirections,
    ::testing::Values(
        Sequence{"DebugOnThenOff", {{Step::kDebugOn, "debug"}, {Step::kDebugOff, "master"}}},
        // A stop-the-world while the debugger steps: the step redirection survives it.
        Sequence{"TrapDuringDebug",
                 {{Step::kDebugOn, "debug"}, {Step::kTrap, "suspend"}, {Step::kRestore, "debug"},
                  {Step::kDebugOff, "master"}}},
        // The debugger switching during a trap never lifts the trap early.
        Sequence{"DebugOffDuringTrap",
                 {{Step::kDebugOn, "debug"}, {Step::kTrap, "suspend"}, {Step::kDebugOff, "suspend"},
                  {Step::kRestore, "master"}}},
        Sequence{"DebugOnDuringTrap",
                 {{Step::kTrap, "suspend"}, {Step::kDebugOn, "suspend"}, {Step::kRestore, "debug"}}},
        Sequence{"RestoreWithoutTrapKeepsDebug", {{Step::kDebugOn, "debug"}, {Step::kRestore, "debug"}}},
        Sequence{"RepeatedRequests",
                 {{Step::kDebugOn, "debug"}, {Step::kDebugOn, "debug"}, {Step::kTrap, "suspend"},
                  {Step::kRestore, "debug"}, {Step::kTrap, "suspend"}, {Step::kRestore, "debug"},
                  {Step::kDebugOff, "master"}, {Step::kDebugOff, "master"}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.fName); });

TEST_F(DispatchTable, WithoutADebuggerTheStepRedirectionIsRefusedAndNothingChanges) {
    EXPECT_FALSE(SetDebugStepDispatch(&sUndebugged, true));
    EXPECT_FALSE(DebugStepDispatchIsOn());
    EXPECT_TRUE(LiveEqualsMaster());

    // Nor can a name space without a debugger switch off another's redirection.
    ASSERT_TRUE(SetDebugStepDispatch(&sDebugged, true));
    EXPECT_FALSE(SetDebugStepDispatch(&sUndebugged, false));
    EXPECT_TRUE(DebugStepDispatchIsOn());
    EXPECT_EQ(LiveEntriesAt(kDebugEvent), 255);
}

// A debugger thread switches its redirection on and off many times while the world is
// trapped: at no moment may an entry leave the suspend check, or a thread could run on
// through the stop. The loops are bounded; nothing depends on how fast either side runs.
TEST_F(DispatchTable, TogglingTheDebugRedirectionNeverLiftsATrap) {
    TrapAllBytecodes();
    std::atomic<bool> done{false};
    std::thread debugger([&] {
        for (int i = 0; i < 2000; ++i) SetDebugStepDispatch(&sDebugged, (i & 1) == 0);
        done = true;
    });
    int escaped = 0;
    for (int scans = 0; !done || scans < 10; ++scans)
        escaped += 255 - LiveEntriesAt(kSuspendCheck);
    debugger.join();
    EXPECT_EQ(escaped, 0);
    EXPECT_FALSE(DebugStepDispatchIsOn());
    RestoreBytecodeDispatch();
    EXPECT_TRUE(LiveEqualsMaster());
}

// A VM thread that behaves as an interpreter does at each instruction: it looks up the
// live entry of an ordinary opcode and, when that is the suspend check, lets the world
// stop it (the suspend-check handler's call of PulseMC). It never gives up MustComplete
// otherwise, so only the dispatch trap can stop it.
struct Interpreting {
    std::atomic<long> fRounds{0};
    std::atomic<long> fSuspendChecks{0};
    std::atomic<bool> fStop{false};
    std::atomic<bool> fFinished{false};

    static void Entry(ooThread* thread, void* argument) {
        Interpreting* self = static_cast<Interpreting*>(argument);
        while (!self->fStop) {
            if (Live(kJOP_iadd) == kSuspendCheck) {
                ++self->fSuspendChecks;
                ooJThread::PulseMC(thread);
            }
            ++self->fRounds;
        }
        self->fFinished = true;
    }
};

class DispatchStopTheWorld : public DispatchTable {
protected:
    void SetUp() override {
        DispatchTable::SetUp();
        ooThread_NewSystem(Interpreting::Entry, &fThread, "interpreting", -1, 1);
        ASSERT_TRUE(threadtest::Eventually([this] { return fThread.fRounds > 0; }));
    }
    void TearDown() override {
        fThread.fStop = true;
        EXPECT_TRUE(threadtest::Eventually([this] { return fThread.fFinished.load(); }));
        DispatchTable::TearDown();
    }
    Interpreting fThread;
};

TEST_F(DispatchStopTheWorld, TheTrapStopsAThreadThatOnlyDispatchesAndTheTableIsRestored) {
    ooJThread::SuspendAll(false, false);
    EXPECT_GE(fThread.fSuspendChecks.load(), 1) << "stopped through the suspend check";
    long frozen = fThread.fRounds;
    threadtest::SleepMs(50);
    EXPECT_EQ(fThread.fRounds.load(), frozen) << "stays stopped until the world resumes";
    EXPECT_TRUE(LiveEqualsMaster()) << "the trap ends once every thread is stopped";
    ooJThread::ResumeAll(false, false);
    EXPECT_TRUE(threadtest::Eventually([&] { return fThread.fRounds > frozen; }));
}

// A stop-the-world while the debugger steps: the trap still reaches the thread (the
// debug-event handler does not poll, so the suspend check must win while the world
// stops), and afterwards the step redirection is still on, so stepping goes on
// reporting instructions instead of silently running free after the next collection.
TEST_F(DispatchStopTheWorld, AStepRedirectionOutlivesAStopTheWorld) {
    ASSERT_TRUE(SetDebugStepDispatch(&sDebugged, true));
    ooJThread::SuspendAll(false, false);
    EXPECT_GE(fThread.fSuspendChecks.load(), 1) << "stopped through the suspend check";
    EXPECT_EQ(LiveEntriesAt(kDebugEvent), 255) << "while stopped, once the trap has ended";
    ooJThread::ResumeAll(false, false);
    EXPECT_EQ(LiveEntriesAt(kDebugEvent), 255) << "after the world resumed";
    EXPECT_TRUE(NopUntouched());
    EXPECT_TRUE(DebugStepDispatchIsOn());
}

// Opcodes of one width and effect share a handler; others never do.
TEST(DispatchTableHandlers, SharedHandlersAreSharedAndOthersDistinct) {
    const uint8_t shared[][6] = {
        {kJOP_aconst_null, kJOP_iconst_0, kJOP_fconst_0},
        {kJOP_lconst_0, kJOP_dconst_0},
        {kJOP_iload, kJOP_fload, kJOP_aload},
        {kJOP_lstore_2, kJOP_dstore_2},
        {kJOP_iaload, kJOP_faload, kJOP_aaload},
        {kJOP_if_icmpeq, kJOP_if_acmpeq},
        {kJOP_ifeq, kJOP_ifnull},
        {kJOP_ifne, kJOP_ifnonnull},
        {kJOP_ireturn, kJOP_lreturn, kJOP_freturn, kJOP_dreturn, kJOP_areturn, kJOP_return},
        {kJOP_wide, kJOP_execute, kJOP_invalid, kJOP_reserved_186},
    };
    for (const auto& group : shared)
        for (int i = 1; i < 6 && group[i] != 0; ++i)
            EXPECT_EQ(NormalDispatchTable[group[i]], NormalDispatchTable[group[0]]) << kOpcodeName[group[i]];
    const uint8_t distinct[] = {kJOP_iadd, kJOP_isub, kJOP_ladd, kJOP_fadd, kJOP_dadd, kJOP_iload_0,
                                kJOP_iload_1, kJOP_istore_0, kJOP_lload_0, kJOP_goto, kJOP_ifeq, kJOP_ifne,
                                kJOP_tableswitch, kJOP_lookupswitch, kJOP_ireturn, kJOP_invalid};
    for (uint8_t a : distinct)
        for (uint8_t b : distinct)
            if (a != b) {
                EXPECT_NE(NormalDispatchTable[a], NormalDispatchTable[b]) << kOpcodeName[a] << " " << kOpcodeName[b];
            }
}

}  // namespace
