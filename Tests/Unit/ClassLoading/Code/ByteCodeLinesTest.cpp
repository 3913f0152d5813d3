// Reading code records: the line of an offset, the offset of a line, and the straight-line
// walk of the debugger's step-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"

namespace {

typedef std::vector<uint8_t> Bytes;

class ByteCodeLinesTest : public ClassLoadingTest {
protected:
    // A record of the code with a line table of (start pc, line) rows.
    ooByteCode* WithLines(const Bytes& code, const std::vector<std::pair<uint16_t, uint16_t>>& rows,
                          uint16_t maxLocals = 1) {
        ooJClass* cls = NewClass("t/Lines");
        NewConstantPool(cls, 4);
        fMethod = NewMethodArray(cls, 1);
        fMethod->fClass = cls;
        Bytes table = {uint8_t(rows.size() >> 8), uint8_t(rows.size())};
        for (const auto& row : rows) {
            table.insert(table.end(), {uint8_t(row.first >> 8), uint8_t(row.first),
                                       uint8_t(row.second >> 8), uint8_t(row.second)});
        }
        return ooByteCode::Create(fMethod, code.data(), static_cast<uint32_t>(code.size()), 2,
                                  maxLocals, nullptr, rows.empty() ? nullptr : table.data(), nullptr);
    }
    ooMethod* fMethod = nullptr;
};

// Fourteen bytes of nops and a return.
Bytes Straight(size_t length) {
    Bytes code(length, 0x00);
    code.back() = 0xB1;
    return code;
}

TEST_F(ByteCodeLinesTest, LineOfAnOffsetIsTheRowWhoseRangeHoldsIt) {
    ooByteCode* record = WithLines(Straight(14), {{0, 10}, {4, 12}, {9, 11}, {12, 20}});
    struct Case {
        uint32_t fPC;
        uint32_t fLine;
    } cases[] = {{0, 10}, {3, 10}, {4, 12}, {8, 12}, {9, 11}, {11, 11}, {12, 20}, {13, 20}};
    for (const Case& c : cases) EXPECT_EQ(record->PCToLine(c.fPC), c.fLine) << "pc " << c.fPC;
    ooByteCode::Delete(record);

    // An offset before the first row's start matches no range: the last row answers.
    record = WithLines(Straight(8), {{2, 10}, {5, 12}, {6, 13}});
    EXPECT_EQ(record->PCToLine(0), 13u);
    EXPECT_EQ(record->PCToLine(1), 13u);
    EXPECT_EQ(record->PCToLine(5), 12u);
    ooByteCode::Delete(record);

    record = WithLines(Straight(4), {});
    EXPECT_EQ(record->PCToLine(0), 0u) << "no line table";
    EXPECT_EQ(record->LineToPC(1, false), -1);
    ooByteCode::Delete(record);
}

TEST_F(ByteCodeLinesTest, OffsetOfALineTakesAnExactRowThenTheEarlierOfTwoRowsAround) {
    // Rising lines.
    ooByteCode* record = WithLines(Straight(10), {{0, 10}, {3, 14}, {7, 20}});
    struct Case {
        uint32_t fLine;
        int32_t fFallback;
        int32_t fNoFallback;
    } rising[] = {
        {10, 0, 0}, {14, 3, 3}, {20, 7, 7},  // exact rows
        {12, 0, 0}, {17, 3, 3},              // between two rows: the earlier row
        {30, 7, -1},                          // past the last row
        {5, 7, -1},                           // before the first row
    };
    for (const Case& c : rising) {
        EXPECT_EQ(record->LineToPC(c.fLine, false), c.fFallback) << "line " << c.fLine;
        EXPECT_EQ(record->LineToPC(c.fLine, true), c.fNoFallback) << "line " << c.fLine;
    }
    ooByteCode::Delete(record);

    // Lines out of order: an exact row anywhere wins over a range that comes first.
    record = WithLines(Straight(14), {{0, 10}, {4, 12}, {9, 11}, {12, 20}});
    EXPECT_EQ(record->LineToPC(11, true), 9);
    EXPECT_EQ(record->LineToPC(15, true), 9) << "11 <= 15 <= 20 is the first range that holds it";
    EXPECT_EQ(record->LineToPC(21, false), 12);
    ooByteCode::Delete(record);
}

struct StepCase {
    const char* fName;
    Bytes fInstruction;  // host-order operands, as after the scan
    bool fContinues;
    int32_t fMove;       // where the pointer goes, relative to the instruction
};

class NextInstructionTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(NextInstructionTest, StepsOverStraightLineCodeOnly) {
    const StepCase& c = GetParam();
    // Room on both sides for gotos that go backwards or forwards.
    Bytes code(32, 0x00);
    std::copy(c.fInstruction.begin(), c.fInstruction.end(), code.begin() + 16);
    uint8_t* at = code.data() + 16;
    uint8_t* pointer = at;
    EXPECT_EQ(ooByteCode::NextInstruction(&pointer), c.fContinues);
    EXPECT_EQ(pointer - at, c.fContinues ? c.fMove : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Opcodes, NextInstructionTest,
    ::testing::Values(
        StepCase{"nop", {0x00}, true, 1}, StepCase{"invokevirtual", {0xB6, 1, 0}, true, 3},
        StepCase{"invokeinterface", {0xB9, 1, 0, 1, 0}, true, 5}, StepCase{"jsrAdvances", {0xA8, 9, 0}, true, 3},
        StepCase{"gotoForward", {0xA7, 5, 0}, true, 5}, StepCase{"gotoBack", {0xA7, 0xF6, 0xFF}, true, -10},
        StepCase{"iloadWide", {0xD8, 0, 1, 0}, true, 4}, StepCase{"iincWide", {0xE2, 0, 1, 1, 0, 0}, true, 6},
        StepCase{"log0TakesItsOperand", {0xFC, 7}, true, 7}, StepCase{"ifeq", {0x99, 3, 0}, false, 0},
        StepCase{"if_acmpne", {0xA6, 3, 0}, false, 0}, StepCase{"ifnull", {0xC6, 3, 0}, false, 0},
        StepCase{"ifnonnull", {0xC7, 3, 0}, false, 0}, StepCase{"ret", {0xA9, 0}, false, 0},
        StepCase{"retWide", {0xD1, 0, 1, 0}, false, 0}, StepCase{"tableswitch", {0xAA}, false, 0},
        StepCase{"lookupswitch", {0xAB}, false, 0}, StepCase{"ireturn", {0xAC}, false, 0},
        StepCase{"return", {0xB1}, false, 0}, StepCase{"athrow", {0xBF}, false, 0},
        StepCase{"gotoWide", {0xC8, 4, 0, 0, 0}, false, 0}, StepCase{"wide", {0xC4}, false, 0},
        // With no debugger a breakpoint byte covers no other instruction.
        StepCase{"breakpointOverNothing", {0xFF}, false, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.fName); });

// 0 iconst_0; 1 istore_0 | 2 iload_0; 3 ifeq +6 | 6 iinc 0 1 | 9 goto -7 | 12 iconst_1; 13 ireturn
const Bytes kLoop = {0x03, 0x3B, 0x1A, 0x99, 0x00, 0x06, 0x84, 0x00, 0x01, 0xA7, 0xFF, 0xF9, 0x04, 0xAC};
const std::vector<std::pair<uint16_t, uint16_t>> kLoopLines = {{0, 1}, {2, 2}, {6, 3}, {9, 4}, {12, 5}};

TEST_F(ByteCodeLinesTest, LineExitIsTheFirstInstructionReachedOnAnotherLine) {
    ooByteCode* record = WithLines(kLoop, kLoopLines);
    struct Case {
        uint32_t fFrom;
        bool fFound;
        uint32_t fExit;
    } cases[] = {
        {0, true, 2},    // falls into the next line
        {1, true, 2},
        {2, false, 0},   // the line ends in a conditional branch
        {6, true, 9},
        {9, true, 2},    // the goto leads back before the instruction, to line 2
        {12, false, 0},  // the line returns
    };
    for (const Case& c : cases) {
        uint8_t* exit = nullptr;
        uint8_t* second = record->Code();
        bool found = record->FindLineExit(fMethod, record->Code() + c.fFrom, &exit, &second);
        EXPECT_EQ(found, c.fFound) << "from " << c.fFrom;
        EXPECT_EQ(second, nullptr);
        if (found) {
            EXPECT_EQ(exit, record->Code() + c.fExit) << "from " << c.fFrom;
        }
    }
    ooByteCode::Delete(record);
}

TEST_F(ByteCodeLinesTest, LineExitSkipsRowsOfTheSameLineAndEndsAWalkThatCircles) {
    // Two rows for line 7: leaving the first row's range into the second is no exit.
    ooByteCode* record = WithLines({0x00, 0x00, 0x00, 0xB1}, {{0, 7}, {2, 7}});
    uint8_t* exit = nullptr;
    uint8_t* second = nullptr;
    EXPECT_FALSE(record->FindLineExit(fMethod, record->Code(), &exit, &second));
    ooByteCode::Delete(record);

    // nop; goto itself: the walk never comes back to its start and never leaves the line.
    record = WithLines({0x00, 0xA7, 0x00, 0x00}, {{0, 1}});
    EXPECT_FALSE(record->FindLineExit(fMethod, record->Code(), &exit, &second));
    ooByteCode::Delete(record);

    // Coming back to the starting instruction ends the walk.
    record = WithLines({0x00, 0xA7, 0xFF, 0xFF}, {{0, 1}});
    EXPECT_FALSE(record->FindLineExit(fMethod, record->Code(), &exit, &second));
    ooByteCode::Delete(record);

    record = WithLines(kLoop, {});
    EXPECT_FALSE(record->FindLineExit(fMethod, record->Code(), &exit, &second)) << "no line table";
    ooByteCode::Delete(record);
}

}  // namespace
