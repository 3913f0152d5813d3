// Source lines of method code: the line of an offset, the offset of a line, and the
// straight-line walk the debugger's step-over uses.
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "Execution/Interpreter/ooOpcodes.h"

uint32_t ooByteCode::PCToLine(uint32_t pc) {
    LineTable* table = LineNumberTable();
    if (table == nullptr) return 0;
    const LineTable::Row* rows = table->fRows;
    for (uint32_t i = 0; i + 1 < table->fCount; ++i)
        if (rows[i].fStartPC <= pc && pc < rows[i + 1].fStartPC) return rows[i].fLine;
    return rows[table->fCount - 1].fLine;
}

int32_t ooByteCode::LineToPC(uint32_t line, bool noFallback) {
    LineTable* table = LineNumberTable();
    if (table == nullptr) return -1;
    const LineTable::Row* rows = table->fRows;
    uint32_t count = table->fCount;
    for (uint32_t i = 0; i < count; ++i)
        if (rows[i].fLine == line) return rows[i].fStartPC;
    for (uint32_t i = 0; i + 1 < count; ++i)
        if (rows[i].fLine <= line && line <= rows[i + 1].fLine) return rows[i].fStartPC;
    return noFallback ? -1 : rows[count - 1].fStartPC;
}

namespace {
bool EndsStraightLine(uint8_t op) {
    return (op >= kJOP_ifeq && op <= kJOP_if_acmpne) || op == kJOP_ret ||
           op == kJOP_tableswitch || op == kJOP_lookupswitch ||
           (op >= kJOP_ireturn && op <= kJOP_return) || op == kJOP_athrow || op == kJOP_wide ||
           op == kJOP_ifnull || op == kJOP_ifnonnull || op == kJOP_goto_w || op == kJOP_ret_w;
}
}  // namespace

bool ooByteCode::NextInstruction(uint8_t** instruction) {
    uint8_t* at = *instruction;
    uint8_t op = at[0];
    if (op == kJOP_breakpoint) {
        op = BreakpointCoveredOpcode(at);
        if (op == kJOP_breakpoint) return false;
    }
    if (EndsStraightLine(op)) return false;
    if (op == kJOP_goto) {
        int16_t offset;
        std::memcpy(&offset, at + 1, 2);
        *instruction = at + offset;
        return true;
    }
    uint32_t length = (op == kJOP_log0 || op == kJOP_log1) ? at[1] : kOpcodeLength[op];
    // A zero length would never move; such an instruction ends the walk as well.
    if (length == 0) return false;
    *instruction = at + length;
    return true;
}

bool ooByteCode::FindLineExit(ooMethod*, uint8_t* instruction, uint8_t** exit, uint8_t** second) {
    *second = nullptr;
    LineTable* table = LineNumberTable();
    if (table == nullptr) return false;
    uint32_t pc = static_cast<uint32_t>(instruction - fCode);
    const LineTable::Row* rows = table->fRows;
    uint32_t count = table->fCount;
    uint32_t row = count;
    uint32_t rangeEnd = fCodeLength;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t end = i + 1 < count ? rows[i + 1].fStartPC : fCodeLength;
        if (rows[i].fStartPC <= pc && pc < end) {
            row = i;
            rangeEnd = end;
            break;
        }
    }
    if (row == count) return false;
    *exit = fCode + rangeEnd;
    uint32_t line = rows[row].fLine;
    // The walk follows gotos, so it may circle without coming back to its start; it cannot
    // visit more instructions than the code has bytes without repeating one.
    uint8_t* at = instruction;
    for (uint32_t steps = 0; steps < fCodeLength && NextInstruction(&at); ++steps) {
        if (at == instruction) return false;
        if (at < fCode || at >= fCode + fCodeLength) return false;
        uint32_t reached = static_cast<uint32_t>(at - fCode);
        if ((reached < pc || reached >= rangeEnd) && PCToLine(reached) != line) {
            *exit = at;
            return true;
        }
    }
    return false;
}
