// Breakpoint and step patches in real method code: the interpreter runs through the
// breakpoint byte with the opcode it covers, quickening under a patch records the quick
// form under it, clearing restores the bytes exactly, and owners sharing an address keep
// the patch until the last one goes. No debug server runs here, so a stop reports nothing
// and the thread goes on at once.
#include "../../QuickenFixture.h"

#include "Debugger/ooDebugger.h"
#include "Execution/Interpreter/ooDispatchTable.h"

namespace {

using quicken::Quicken;
using quicken::Unquickened;

class Breakpoints : public Quicken {
protected:
    void SetUp() override {
        Quicken::SetUp();
        fDebugger = ooDebugger::Create(fNameSpace);
    }
    void TearDown() override {
        ooDebugger::ClearAllBreakpoints();
        ooDebugger::SetStepAction(ooThread_Current(), ooDebugger::kNone);
        fNameSpace->fDebugger = nullptr;
        Quicken::TearDown();
    }

    // Offsets of the method's instructions (the fixtures use no switch).
    std::vector<uint32_t> Offsets(ooMethod* method) {
        std::vector<uint32_t> offsets;
        const uint8_t* code = method->fByteCode->Code();
        for (uint32_t pc = 0; pc < method->fByteCode->CodeLength();) {
            offsets.push_back(pc);
            uint8_t op = code[pc] == 0xFF ? ooDebugger::OriginalOpcode(code + pc, false) : code[pc];
            if (kOpcodeLength[op] == 0) break;
            pc += kOpcodeLength[op];
        }
        return offsets;
    }
    std::vector<uint8_t> Bytes(ooMethod* method) {
        const uint8_t* code = method->fByteCode->Code();
        return std::vector<uint8_t>(code, code + method->fByteCode->CodeLength());
    }
    // The first instruction of the method with the opcode.
    uint8_t* Find(ooMethod* method, uint8_t opcode) {
        for (uint32_t pc : Offsets(method))
            if (method->fByteCode->Code()[pc] == opcode) return method->fByteCode->Code() + pc;
        return nullptr;
    }

    ooDebugger* fDebugger = nullptr;
};

TEST_F(Breakpoints, AnInstructionQuickenedUnderABreakpointRunsItsQuickFormThereAfter) {
    ooMethod* method = Method(fMain, "staticFields");
    ASSERT_NE(method, nullptr);
    uint8_t* put = Find(method, kJOP_putstatic);
    ASSERT_NE(put, nullptr);
    int32_t offset = static_cast<int32_t>(put - method->fByteCode->Code());
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, offset, false), 1);
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, offset, false), 1);
    EXPECT_EQ(ooDebugger::BreakpointCount(), 1u) << "the same breakpoint twice is one";
    EXPECT_EQ(*put, 0xFF);
    EXPECT_EQ(ooDebugger::OriginalOpcode(put, false), kJOP_putstatic);

    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(Call("staticFields").fValue.fLong, 1 * 1000 + 12 + 100) << "run " << run << fThrown;
        EXPECT_EQ(*put, 0xFF) << "the patch stays over the quickened instruction";
        EXPECT_EQ(ooDebugger::OriginalOpcode(put, false), kJOP_putstatic_q) << "run " << run;
    }
    ASSERT_TRUE(ooDebugger::ClearBreakpoint(fDebugger, fMain, method->fName, method->fSignature, offset, false));
    EXPECT_EQ(*put, kJOP_putstatic_q) << "clearing leaves the quick form";
    EXPECT_FALSE(ooDebugger::ClearBreakpoint(fDebugger, fMain, method->fName, method->fSignature, offset, false));
    ExpectQuickened("staticFields", {kJOP_getstatic_q, kJOP_putstatic_q});
    EXPECT_EQ(Call("staticFields").fValue.fLong, 1 * 1000 + 12 + 100) << fThrown;
}

// A breakpoint at every instruction of methods of every kind of work: the results stay,
// and clearing them all gives back the bytes exactly as they were.
TEST_F(Breakpoints, EveryInstructionPatchedRunsAsBeforeAndClearingRestoresTheBytes) {
    struct Case {
        const char* fName;
        int64_t fResult;
    } cases[] = {
        {"staticCall", 42}, {"virtualCalls", 910}, {"interfaceCalls", 91016}, {"typeTests", 63}, {"superCall", 1101},
    };
    for (const Case& c : cases) {
        ooMethod* method = Method(fMain, c.fName);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(Call(c.fName).fValue.fLong, c.fResult) << c.fName << fThrown;  // quickened first
        std::vector<uint8_t> before = Bytes(method);
        std::vector<uint32_t> offsets = Offsets(method);
        for (uint32_t pc : offsets)
            ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, static_cast<int32_t>(pc), false), 1);
        for (uint32_t pc : offsets) EXPECT_EQ(method->fByteCode->Code()[pc], 0xFF) << c.fName << " at " << pc;
        for (uint32_t pc : offsets)
            EXPECT_EQ(ooDebugger::OriginalOpcode(method->fByteCode->Code() + pc, false), before[pc]) << pc;
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(Call(c.fName).fValue.fLong, c.fResult) << c.fName << " patched" << fThrown;
        ooDebugger::ClearAllBreakpoints();
        EXPECT_EQ(Bytes(method), before) << c.fName;
    }
    // An offset past the code and a line the method lacks install nothing.
    ooMethod* method = Method(fMain, "staticCall");
    EXPECT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, 4000, false), 0);
    EXPECT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, 99999, true), 0);
    EXPECT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, nullptr, 0, false), 0);
}

// A breakpoint by source line lands on the line's first instruction.
TEST_F(Breakpoints, ALineBreakpointPatchesTheLinesFirstInstruction) {
    ooMethod* method = Method(fMain, "staticFields");
    ooByteCode* code = method->fByteCode;
    ASSERT_NE(code->LineNumberTable(), nullptr) << "the fixtures are compiled with line tables";
    uint32_t line = code->PCToLine(0) + 1;
    int32_t pc = code->LineToPC(line, true);
    ASSERT_GT(pc, 0);
    EXPECT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, static_cast<int32_t>(line), true), 1);
    EXPECT_EQ(code->Code()[pc], 0xFF);
    EXPECT_TRUE(ooDebugger::BreakpointAt(code->Code() + pc));
    EXPECT_EQ(Call("staticFields").fValue.fLong, 1 * 1000 + 12 + 100) << fThrown;
}

// Owners of one address: a breakpoint and step nodes of two threads. The byte goes back
// only with the last; a rewrite under the patch reaches every owner.
TEST_F(Breakpoints, OwnersSharingAnAddressKeepThePatchUntilTheLastGoes) {
    ooMethod* method = Method(fMain, "staticCall");
    EXPECT_EQ(Call("staticCall").fValue.fLong, 42) << fThrown;
    uint8_t* at = method->fByteCode->Code();
    uint8_t* next = at + kOpcodeLength[at[0]];
    const uint8_t first = at[0];
    const uint8_t second = next[0];
    ooThread* self = ooThread_Current();
    ooThread* other = reinterpret_cast<ooThread*>(0x1000);  // a node's owner is only compared

    ASSERT_EQ(ooDebugger::AddStepPatch(fDebugger, self, 100, at, 100, next), 1);
    EXPECT_EQ(at[0], 0xFF);
    EXPECT_EQ(next[0], 0xFF);
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, 0, false), 1);
    ASSERT_EQ(ooDebugger::AddStepPatch(fDebugger, other, 200, at, 0, nullptr), 1);
    EXPECT_EQ(ooDebugger::OriginalOpcode(at, false), first) << "a later owner keeps the byte the first covered";
    EXPECT_TRUE(ooDebugger::StepPatchAt(self, 100, at));
    EXPECT_TRUE(ooDebugger::StepPatchAt(self, 100, next));
    EXPECT_FALSE(ooDebugger::StepPatchAt(self, 200, at)) << "another frame";
    EXPECT_FALSE(ooDebugger::StepPatchAt(other, 100, at)) << "another thread";

    // Restoring skips an address a breakpoint holds.
    EXPECT_EQ(ooDebugger::OriginalOpcode(at, true), first);
    EXPECT_EQ(at[0], 0xFF);
    EXPECT_EQ(ooDebugger::OriginalOpcode(next, true), second);
    EXPECT_EQ(next[0], second) << "a step patch alone is taken away";
    next[0] = 0xFF;  // as the stepping thread would find it written back

    EXPECT_EQ(ooDebugger::ReplaceOriginalOpcode(at, kJOP_nop3), kJOP_nop3);
    EXPECT_EQ(at[0], 0xFF);
    EXPECT_EQ(ooDebugger::OriginalOpcode(at, false), kJOP_nop3);
    EXPECT_EQ(ooDebugger::ReplaceOriginalOpcode(at, first), first);

    ASSERT_TRUE(ooDebugger::ClearBreakpoint(fDebugger, fMain, method->fName, method->fSignature, 0, false));
    EXPECT_EQ(at[0], 0xFF) << "two step nodes still hold it";
    EXPECT_FALSE(ooDebugger::RemoveStepPatch(fDebugger, self, 200, at)) << "no node of this thread in that frame";
    ooDebugger::RemoveStepPatches(other);
    EXPECT_EQ(at[0], 0xFF);
    EXPECT_TRUE(ooDebugger::RemoveStepPatch(fDebugger, self, 100, next));
    EXPECT_EQ(at[0], first);
    EXPECT_EQ(next[0], second);
    EXPECT_EQ(ooDebugger::StepPatchCount(), 0u);
    EXPECT_EQ(Call("staticCall").fValue.fLong, 42) << fThrown;
}

// The step test by action, frames named by their locals' address (a callee's is smaller).
TEST_F(Breakpoints, StepTestStopsWhereEachActionEnds) {
    ooThread* self = ooThread_Current();
    const uint32_t frame = 0x8000;
    const uint32_t line = 20;
    struct Case {
        uint32_t fAction;
        uint32_t fFrame;
        uint32_t fLine;
        bool fStop;
    } cases[] = {
        {ooDebugger::kStepIntoLine, frame, line, false},        {ooDebugger::kStepIntoLine, frame, line + 1, true},
        {ooDebugger::kStepIntoLine, frame - 64, line, true},    {ooDebugger::kStepIntoLine, frame + 64, line, true},
        {ooDebugger::kStepOut, frame, line + 1, false},         {ooDebugger::kStepOut, frame - 64, line + 1, false},
        {ooDebugger::kStepOut, frame + 64, line, true},         {ooDebugger::kStepInstruction, frame, line, true},
        {ooDebugger::kStepOverLine, frame, line, false},        {ooDebugger::kStepOverLine, frame - 64, line + 5, false},
        {ooDebugger::kStepOverLine, frame, line + 1, true},     {ooDebugger::kStepOverLine, frame + 64, line, true},
        {ooDebugger::kContinue, frame + 64, line + 1, false},   {ooDebugger::kNone, frame, line, true},
    };
    for (const Case& c : cases) {
        ooDebugger::SetStepAction(self, c.fAction);
        ooDebugger::SetStepPosition(self, frame, line);
        EXPECT_EQ(ooDebugger::StepTestSaysStop(self, c.fFrame, c.fLine), c.fStop)
            << "action " << c.fAction << " frame " << std::hex << c.fFrame << std::dec << " line " << c.fLine;
    }
    // The redirection follows the actions: on while one is set, off with none.
    ooDebugger::SetStepAction(self, ooDebugger::kStepInstruction);
    EXPECT_TRUE(DebugStepDispatchIsOn());
    ooDebugger::SetStepAction(self, ooDebugger::kNone);
    EXPECT_FALSE(DebugStepDispatchIsOn());
}

// A step by instruction stops at the next instruction the redirection sends to the
// debugger; with no step request left (no server here) the stop ends the stepping, the
// redirection goes off, and the code runs on with its results.
TEST_F(Breakpoints, AStopWithoutStepRequestsEndsTheStep) {
    ooThread* self = ooThread_Current();
    ooDebugger::SetStepAction(self, ooDebugger::kStepInstruction);
    EXPECT_TRUE(DebugStepDispatchIsOn());
    EXPECT_EQ(Call("virtualCalls").fValue.fLong, 910) << fThrown;
    EXPECT_EQ(ooDebugger::GetStepAction(self), ooDebugger::kNone);
    EXPECT_FALSE(DebugStepDispatchIsOn());
    // A thread that waits for its own patch runs through everything else.
    ooDebugger::SetStepAction(self, ooDebugger::kContinue);
    EXPECT_EQ(Call("typeTests").fValue.fLong, 63) << fThrown;
    EXPECT_EQ(ooDebugger::GetStepAction(self), ooDebugger::kContinue);
    // A system thread never stops: its action stays, breakpoints and all.
    ooMethod* method = Method(fMain, "virtualCalls");
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, method, 0, false), 1);
    self->fIsSystem = 1;
    ooDebugger::SetStepAction(self, ooDebugger::kStepInstruction);
    EXPECT_EQ(Call("virtualCalls").fValue.fLong, 910) << fThrown;
    EXPECT_EQ(ooDebugger::GetStepAction(self), ooDebugger::kStepInstruction);
    self->fIsSystem = 0;
    ooDebugger::SetStepAction(self, ooDebugger::kNone);
}

}  // namespace

namespace {

// A class being unloaded takes its breakpoints and step stops with it, and nothing is
// written into its code any more; those of other classes stay.
TEST_F(Breakpoints, AnUnloadedClassTakesItsPatchesWithoutAWrite) {
    ooClass* holder = Load("quick/Square");
    ASSERT_NE(holder, nullptr);
    ooMethod* area = Method(holder, "area");
    ooMethod* call = Method(fMain, "staticCall");
    ASSERT_NE(area, nullptr);
    uint8_t* at = area->fByteCode->Code();
    const uint8_t first = at[0];
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, holder, area, 0, false), 1);
    ASSERT_EQ(ooDebugger::AddStepPatch(fDebugger, ooThread_Current(), 1, at, 0, nullptr), 1);
    ASSERT_EQ(ooDebugger::SetBreakpoint(fDebugger, fMain, call, 0, false), 1);
    ooDebugger::ForgetClass(holder);
    EXPECT_EQ(ooDebugger::BreakpointCount(), 1u);
    EXPECT_EQ(ooDebugger::StepPatchCount(), 0u);
    EXPECT_EQ(at[0], 0xFF) << "the code of an unloaded class is not touched";
    at[0] = first;
    EXPECT_EQ(call->fByteCode->Code()[0], 0xFF);
}

}  // namespace
