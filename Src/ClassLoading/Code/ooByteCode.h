// The code record of a method: its stack and local sizes, its bytecode in the form the
// interpreter executes, and its exception, line-number and local-variable tables.
//
// One native-heap block per method:
//   12-byte head | code, padded to an even length | exception table | line table | locals
// A table is present only when its flag is set; each is a u16 row count followed by rows of
// u16 words, all in host order.
//
// Building the record scans the code once: every multi-byte operand is turned from the
// class file's big-endian order into host order, one-byte local loads and stores of slots
// 0-3 take their short forms, and wide instructions become the internal _w forms. The
// scan also refuses code that could act outside its method and frame, verified or not: an
// instruction or a switch table that runs past the end, a negative switch count, a
// constant-pool index outside the pool, a local-variable index outside max_locals, a
// newarray element code without an array class, a branch target or handler range that is
// not an instruction of the code, and a last instruction that would fall off the end.
#ifndef OO_BYTE_CODE_H
#define OO_BYTE_CODE_H

#include <cstddef>
#include <cstdint>

#include "ClassLoading/Code/ooByteCodeLayout.h"

struct ooMethod;
struct ooCompactBitMap;
struct ooLivePointerMap;

struct __attribute__((packed)) ooByteCode {
    // The live-pointer analysis's records (ClassLoading/LivePointers).
    typedef ooCompactBitMap CompactBitMap;
    typedef ooLivePointerMap LivePointerMap;

    uint16_t fStackSize;   // max_stack
    uint16_t fLocalSize;   // max_locals
    uint16_t fFlags;
    uint16_t fCodeLength;  // 1 to 65535
    void* fAnalysis;       // the cached live-pointer analysis, or null
    uint8_t fCode[1];      // the code, padded to an even length, then the tables

    enum : uint16_t {
        kExceptionTable = 0x1,
        kLineNumberTable = 0x2,
        kLocalVariableTable = 0x4,
        kBackwardBranch = 0x8,    // some branch has a negative offset
        kSharedAccess = 0x10,     // touches an array, a field or a monitor, or calls
    };

    struct ExceptionTable {
        struct Row {
            uint16_t fStartPC;
            uint16_t fEndPC;      // exclusive
            uint16_t fHandlerPC;
            uint16_t fCatchType;  // constant-pool index of the caught class; 0 catches all
        };
        uint16_t fCount;
        Row fRows[1];

        uint16_t Count() const { return fCount; }
    };
    struct LineTable {
        struct Row {
            uint16_t fStartPC;
            uint16_t fLine;
        };
        uint16_t fCount;
        Row fRows[1];

        uint16_t Count() const { return fCount; }
    };
    struct LocalTable {
        struct Row {
            uint16_t fStartPC;
            uint16_t fLength;
            uint16_t fNameIndex;
            uint16_t fDescriptorIndex;
            uint16_t fSlot;
        };
        uint16_t fCount;
        Row fRows[1];

        uint16_t Count() const { return fCount; }
    };

    // Builds the record of a Code attribute, from a class file or from an archive's packed
    // form: both carry class-file code, so neither may hold an internal opcode. The tables
    // come in class-file form (a big-endian u16 count, then big-endian u16 rows) or null.
    // Empty code throws ClassFormatError; code the scan refuses throws VerifyError.
    static ooByteCode* Create(ooMethod* method, const uint8_t* code, uint32_t codeLength,
                              uint16_t maxStack, uint16_t maxLocals,
                              const uint8_t* exceptionTable, const uint8_t* lineNumberTable,
                              const uint8_t* localVariableTable);
    // Frees a record (null is ignored).
    static void Delete(ooByteCode* record);

    uint8_t* Code() { return fCode; }
    uint32_t CodeLength() const { return fCodeLength; }
    uint16_t StackSize() const { return fStackSize; }
    uint16_t LocalSize() const { return fLocalSize; }
    ExceptionTable* GetExceptionTable();
    LineTable* LineNumberTable();
    LocalTable* LocalVariableTable();

    // The source line of a bytecode offset; 0 without a line table.
    uint32_t PCToLine(uint32_t pc);
    // The first bytecode offset of a source line; -1 without a line table. A line between
    // the lines of two rows gives the earlier row; a line past every row gives the last
    // row's offset, or -1 when noFallback is set.
    int32_t LineToPC(uint32_t line, bool noFallback);

    // Steps *instruction over one instruction of straight-line code (following goto) and
    // answers true; answers false, leaving it, at an instruction that ends straight-line
    // code: conditional branches, ret, switches, returns, athrow, goto_w and breakpoints
    // over such instructions.
    static bool NextInstruction(uint8_t** instruction);
    // Where stepping over the source line of the instruction leaves the line: the first
    // instruction reached in straight-line code outside the line's range that belongs to
    // another line. False when none is reached. *second is set to null.
    bool FindLineExit(ooMethod* method, uint8_t* instruction, uint8_t** exit, uint8_t** second);

    // Bytes of the instruction at pc of the code (switches measured from their operands).
    static uint32_t InstructionLength(const uint8_t* code, uint32_t pc);

    // Bytes of the block for the code length and row counts.
    static uint32_t BlockSize(uint32_t codeLength, uint32_t exceptionRows, uint32_t lineRows,
                              uint32_t localRows);
};
static_assert(offsetof(ooByteCode, fStackSize) == OO_BC_STACKSIZE, "key table");
static_assert(offsetof(ooByteCode, fLocalSize) == OO_BC_LOCALSIZE, "key table");
static_assert(offsetof(ooByteCode, fFlags) == 4, "key table");
static_assert(offsetof(ooByteCode, fCodeLength) == 6, "code record layout");
static_assert(offsetof(ooByteCode, fAnalysis) == 8, "code record layout");
static_assert(offsetof(ooByteCode, fCode) == OO_BC_CODE, "key table");
static_assert(sizeof(ooByteCode) == 13, "key table: code record size");
static_assert(sizeof(ooByteCode::ExceptionTable::Row) == 8, "exception row is four u16");
static_assert(sizeof(ooByteCode::LineTable::Row) == 4, "line row is two u16");
static_assert(sizeof(ooByteCode::LocalTable::Row) == 10, "local-variable row is five u16");
static_assert(offsetof(ooByteCode::ExceptionTable, fRows) == 2, "rows follow the count");
static_assert(offsetof(ooByteCode::LineTable, fRows) == 2, "rows follow the count");
static_assert(offsetof(ooByteCode::LocalTable, fRows) == 2, "rows follow the count");

// What the code record needs of its neighbours.
// The opcode a debugger breakpoint (0xFF) at the address covers; 0xFF when none is set there.
uint8_t BreakpointCoveredOpcode(const uint8_t* address);
// Frees a method's cached live-pointer analysis.
void DiscardLivePointerAnalysis(void* analysis);

#endif  // OO_BYTE_CODE_H
