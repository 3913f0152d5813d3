// Building code records: the load-time scan into host order with short and wide forms,
// the tables behind the code, and the code the scan refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Runtime/Threads/ooThread.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// The slot comes before the name and descriptor here, whereas a class-file row has it last. The
// test compares by field, so this order is free.
struct LocalRowExpected {
    uint16_t fStart;
    uint16_t fLength;
    uint16_t fSlot;
    uint16_t fNameIndex;
    uint16_t fDescriptorIndex;
    const char* fName;
};
// Whether a handler catches everything is kept as a flag, because the catch type itself is checked
// against the raw class-file bytes.
struct HandlerExpected {
    uint16_t fStart;
    uint16_t fEnd;
    uint16_t fHandler;
    bool fCatchesAll;
};
// One method of ByteCodeFixtures.java as ecj compiled it, with what javap shows of it.
struct EcjMethod {
    const char* fName;
    uint16_t fConstantCount;
    uint16_t fMaxStack;
    uint16_t fMaxLocals;
    // Compared under a mask of these two bits, so the bits for tables that are present do not
    // belong here.
    uint16_t fScanFlags;   // backward branch and shared access
    Bytes fCode;           // as in the class file
    // Operands are written low byte first, which is the host order of a little-endian machine. The
    // length equals that of fCode, since offsets in branches and tables are byte positions.
    Bytes fScanned;        // as the interpreter must see it
    Bytes fExceptions;     // class-file tables: big-endian count and rows, or empty
    Bytes fLines;
    Bytes fLocals;
    // Has to hold for the scanned code as well: a rewritten instruction may not move the start of
    // the next one.
    std::vector<uint32_t> fStarts;                      // javap's instruction offsets
    std::vector<std::pair<uint32_t, uint32_t>> fLineRows;  // javap: line, start pc
    std::vector<LocalRowExpected> fLocalRows;
    std::vector<HandlerExpected> fHandlers;
};

// The rows come from the included data file, and the suite's range is computed from the array
// size, so a row added there is run without a change here.
const EcjMethod kEcjMethods[] = {
#include "Data/ByteCodeFixtures.inc"
};

// Class-file order, high byte first: 0x01, 0x2C gives 300.
uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }
// Null stands for a table the class file lacks. The test is explicit because data() of an empty
// vector need not be null.
const uint8_t* TableOrNull(const Bytes& b) { return b.empty() ? nullptr : b.data(); }

class ByteCodeTest : public ClassLoadingTest {
protected:
    // A method of a class whose constant pool has the given number of entries.
    ooMethod* MethodWithPool(uint16_t constants) {
        // The pool is made before the method, and the method is tied to the class, because the
        // scan looks up pool entries through the method's class.
        ooJClass* cls = NewClass("t/Code");
        NewConstantPool(cls, constants);
        ooMethod* method = NewMethodArray(cls, 1);
        method->fClass = cls;
        return method;
    }
    // Tags the pool and then creates the record with a fixed stack size of 4. The caller owns the
    // result and gives it to ooByteCode::Delete; code that is refused leaves by a throw instead.
    ooByteCode* Build(ooMethod* method, const Bytes& code, uint16_t maxLocals,
                      const uint8_t* exceptions = nullptr, const uint8_t* lines = nullptr,
                      const uint8_t* locals = nullptr) {
        TagPoolFor(method, code, exceptions);
        return ooByteCode::Create(method, code.data(), static_cast<uint32_t>(code.size()), 4,
                                  maxLocals, exceptions, lines, locals);
    }
    // Gives every pool entry the code names the kind its instruction works on (a Class
    // for a catch type), as a class file's pool would: the scan refuses an operand that
    // names an entry of another kind. Entries already tagged keep their tag.
    static void TagPoolFor(ooMethod* method, const Bytes& code, const uint8_t* exceptions) {
        // The walk only prepares the pool and judges nothing. At code it cannot follow it returns,
        // which also skips the catch types, and leaves the verdict to Create.
        ooJClass* cls = static_cast<ooJClass*>(method->fClass);
        uint32_t count = cls->ConstantCount();
        // Index 0 and indexes past the pool are left alone, so a bad operand reaches the scan as
        // it is and fTags is not written out of range. With 10 entries, index 9 is tagged and
        // index 10 is not. The first tag an entry gets is kept.
        auto tag = [&](uint32_t index, uint8_t kind) {
            if (index > 0 && index < count && cls->fTags[index] == 0) cls->fTags[index] = kind;
        };
        auto big16 = [&](size_t at) { return uint32_t(code[at] << 8 | code[at + 1]); };
        // Goes through int32_t so that a negative value keeps its sign, then widens so that the
        // arithmetic on switch bounds cannot overflow.
        auto big32 = [&](size_t at) {
            return int64_t(int32_t(uint32_t(code[at]) << 24 | uint32_t(code[at + 1]) << 16 |
                                   uint32_t(code[at + 2]) << 8 | code[at + 3]));
        };
        for (size_t pc = 0; pc < code.size();) {
            uint8_t op = code[pc];
            size_t length = kOpcodeLength[op];
            // Switch operands begin at the next multiple of four after the opcode: a switch at 1
            // or at 3 has them at 4, a switch at 0 also at 4.
            size_t operands = (pc + 4) & ~size_t(3);
            if (op == kJOP_tableswitch || op == kJOP_lookupswitch) {
                if (operands + 12 > code.size()) return;
                // A tableswitch has high - low + 1 offsets; a lookupswitch states its number of
                // pairs. In 64 bits, low 0 and high 0x7FFFFFFF give 2147483648, which the next
                // test turns away instead of wrapping to a negative count.
                int64_t n = op == kJOP_tableswitch ? big32(operands + 8) - big32(operands + 4) + 1 : big32(operands + 4);
                if (n < 0 || n > 0xFFFF) return;
                // Counts from the opcode, padding included. A tableswitch at 1 with two offsets is
                // 3 + 12 + 8 = 23 bytes, so the walk goes on at 24. A lookupswitch at 1 with two
                // pairs is 3 + 8 + 16 = 27 bytes and leads to 28.
                length = operands - pc + (op == kJOP_tableswitch ? 12 + 4 * size_t(n) : 8 + 8 * size_t(n));
            } else if (op == kJOP_wide) {
                // The table gives the wide prefix a length of 1, so the whole instruction is
                // measured here: iinc has a two-byte index and a two-byte constant, the other
                // forms just the index.
                length = pc + 1 < code.size() && code[pc + 1] == kJOP_iinc ? 6 : 4;
            }
            // A zero length would keep the loop at the same pc, and a length past the end would
            // let the operand reads below leave the code.
            if (length == 0 || pc + length > code.size()) return;
            switch (op) {
                // The short ldc has a one-byte index, unlike the pool instructions that follow.
                // Integer is one of several kinds it could load; one that the scan accepts is
                // enough.
                case kJOP_ldc: tag(code[pc + 1], ooCONST_INTEGER); break;
                case kJOP_ldc_w: tag(big16(pc + 1), ooCONST_INTEGER); break;
                case kJOP_ldc2_w: tag(big16(pc + 1), ooCONST_LONG); break;
                case kJOP_getstatic: case kJOP_putstatic: case kJOP_getfield: case kJOP_putfield:
                    tag(big16(pc + 1), ooCONST_FIELDREF);
                    break;
                case kJOP_invokevirtual: case kJOP_invokespecial: case kJOP_invokestatic:
                    tag(big16(pc + 1), ooCONST_METHODREF);
                    break;
                case kJOP_invokeinterface: tag(big16(pc + 1), ooCONST_INTERFACEMETHODREF); break;
                // These name a type rather than a member. In FieldsAndCalls, for example,
                // multianewarray's index 3 becomes a Class entry while getfield's 5 becomes a
                // Fieldref.
                case kJOP_new: case kJOP_anewarray: case kJOP_checkcast: case kJOP_instanceof:
                case kJOP_multianewarray:
                    tag(big16(pc + 1), ooCONST_CLASS);
                    break;
                default: break;
            }
            pc += length;
        }
        // After the two-byte count come rows of eight bytes with the catch type in the last two,
        // so row 0 has it at bytes 8 and 9. A type of 0 catches everything and names no entry; tag
        // passes over it.
        if (exceptions != nullptr)
            for (uint32_t i = 0, rows = uint32_t(exceptions[0] << 8 | exceptions[1]); i < rows; ++i)
                tag(uint32_t(exceptions[2 + 8 * i + 6] << 8 | exceptions[2 + 8 * i + 7]), ooCONST_CLASS);
    }
    // Takes CodeLength bytes, so the padding byte behind odd code is not part of the comparison.
    Bytes CodeOf(ooByteCode* record) {
        return Bytes(record->Code(), record->Code() + record->CodeLength());
    }
};

// ---- Methods compiled by ecj, checked against javap.

class EcjByteCodeTest : public ByteCodeTest, public ::testing::WithParamInterface<size_t> {};

// The scanned bytes are compared first, then the record is read back through its own accessors.
// The variable next follows the expected layout: code, padding, handlers, lines, locals. It moves
// on only past tables that are present, so each address check depends on the sizes before it.
TEST_P(EcjByteCodeTest, ScansIntoHostOrderAndReadsBackItsTablesAsJavapShowsThem) {
    const EcjMethod& m = kEcjMethods[GetParam()];
    SCOPED_TRACE(m.fName);
    ooMethod* method = MethodWithPool(m.fConstantCount);
    // Build would pass its fixed stack size of 4, so the pool is tagged and the record created in
    // separate steps here, with the fixture's own limits.
    TagPoolFor(method, m.fCode, TableOrNull(m.fExceptions));
    ooByteCode* record = ooByteCode::Create(method, m.fCode.data(), static_cast<uint32_t>(m.fCode.size()),
                                            m.fMaxStack, m.fMaxLocals, TableOrNull(m.fExceptions),
                                            TableOrNull(m.fLines), TableOrNull(m.fLocals));
    EXPECT_EQ(record->StackSize(), m.fMaxStack);
    EXPECT_EQ(record->LocalSize(), m.fMaxLocals);
    EXPECT_EQ(CodeOf(record), m.fScanned);
    // The mask drops the flags that tell which tables exist; those are checked through the
    // accessors below.
    EXPECT_EQ(record->fFlags & (ooByteCode::kBackwardBranch | ooByteCode::kSharedAccess), m.fScanFlags);
    EXPECT_EQ(record->fAnalysis, nullptr);

    // Walking the scanned code by the instruction lengths meets javap's instructions.
    std::vector<uint32_t> starts;
    // The length function gets the code's start and the offset, not a bare pointer, because a
    // switch's length depends on its position. A zero length would keep this loop from ending.
    for (uint32_t pc = 0; pc < record->CodeLength(); pc += ooByteCode::InstructionLength(record->Code(), pc))
        starts.push_back(pc);
    EXPECT_EQ(starts, m.fStarts);

    // The tables follow the padded code, each only when the class file had rows.
    uint8_t* next = record->Code() + ((m.fCode.size() + 1) & ~size_t(1));
    ooByteCode::ExceptionTable* handlers = record->GetExceptionTable();
    // Asserted rather than expected: the loops below index the fixture's rows and the record's
    // rows side by side, so presence and count have to agree first.
    ASSERT_EQ(handlers != nullptr, !m.fHandlers.empty());
    if (handlers) {
        EXPECT_EQ(reinterpret_cast<uint8_t*>(handlers), next);
        ASSERT_EQ(handlers->Count(), m.fHandlers.size());
        for (size_t i = 0; i < m.fHandlers.size(); ++i) {
            const ooByteCode::ExceptionTable::Row& row = handlers->fRows[i];
            EXPECT_EQ(row.fStartPC, m.fHandlers[i].fStart);
            EXPECT_EQ(row.fEndPC, m.fHandlers[i].fEnd);
            EXPECT_EQ(row.fHandlerPC, m.fHandlers[i].fHandler);
            EXPECT_EQ(row.fCatchType == 0, m.fHandlers[i].fCatchesAll);
            // The pool index is carried over unresolved and must equal the one in the class-file
            // row, here read high byte first.
            EXPECT_EQ(row.fCatchType, Big16(m.fExceptions, 2 + 8 * i + 6));
        }
        // A two-byte count and eight bytes a row. The size is even, as is that of the line table,
        // so no padding is needed between tables.
        next += 2 + 8 * handlers->Count();
    }
    ooByteCode::LineTable* lines = record->LineNumberTable();
    ASSERT_EQ(lines != nullptr, !m.fLineRows.empty());
    if (lines) {
        EXPECT_EQ(reinterpret_cast<uint8_t*>(lines), next);
        ASSERT_EQ(lines->Count(), m.fLineRows.size());
        for (size_t i = 0; i < m.fLineRows.size(); ++i) {
            EXPECT_EQ(lines->fRows[i].fLine, m.fLineRows[i].first);
            EXPECT_EQ(lines->fRows[i].fStartPC, m.fLineRows[i].second);
        }
        // Line rows are two 16-bit values, so three rows take 2 + 12 = 14 bytes.
        next += 2 + 4 * lines->Count();
    }
    ooByteCode::LocalTable* locals = record->LocalVariableTable();
    ASSERT_EQ(locals != nullptr, !m.fLocalRows.empty());
    if (locals) {
        EXPECT_EQ(reinterpret_cast<uint8_t*>(locals), next);
        ASSERT_EQ(locals->Count(), m.fLocalRows.size());
        for (size_t i = 0; i < m.fLocalRows.size(); ++i) {
            const ooByteCode::LocalTable::Row& row = locals->fRows[i];
            const LocalRowExpected& want = m.fLocalRows[i];
            SCOPED_TRACE(want.fName);
            EXPECT_EQ(row.fStartPC, want.fStart);
            EXPECT_EQ(row.fLength, want.fLength);
            EXPECT_EQ(row.fSlot, want.fSlot);
            EXPECT_EQ(row.fNameIndex, want.fNameIndex);
            EXPECT_EQ(row.fDescriptorIndex, want.fDescriptorIndex);
        }
        next += 2 + 10 * locals->Count();
    }
    // BlockSize works from counts alone, so this ties the size asked for to the end of the last
    // table found by walking. Too small a result would let the tables run past the block.
    uint32_t size = ooByteCode::BlockSize(static_cast<uint32_t>(m.fCode.size()), m.fHandlers.size(),
                                          m.fLineRows.size(), m.fLocalRows.size());
    EXPECT_EQ(reinterpret_cast<uint8_t*>(record) + size, next);
    // The native heap may hand out more than was asked for, so the block is only required to be
    // large enough.
    EXPECT_GE(NativeBlockSize(record), size);
    ooByteCode::Delete(record);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EcjByteCodeTest,
                         ::testing::Range(size_t(0), sizeof kEcjMethods / sizeof kEcjMethods[0]),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // A test name may hold letters, digits and underscores, so the
                             // signature is cut off at the parenthesis and <init> is given a plain
                             // word. Two overloads of one method would end up with the same name,
                             // which the test library does not allow.
                             std::string name = kEcjMethods[info.param].fName;
                             name = name.substr(0, name.find('('));
                             return name == "<init>" ? std::string("constructor") : name;
                         });

// ---- Hand-made bodies for the forms ecj does not write.

struct ScanCase {
    const char* fName;
    Bytes fCode;
    Bytes fScanned;
    // Compared with the record's whole flag word. No tables are passed in these cases, so no table
    // bit can appear.
    uint16_t fFlags;
    // Has to exceed the highest slot used, and by one more for a long or double. WideForms loads
    // slot 300 and therefore needs 301.
    uint16_t fMaxLocals;
};

class HandMadeScanTest : public ByteCodeTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(HandMadeScanTest, RewritesToTheExpectedHostForm) {
    const ScanCase& c = GetParam();
    ooByteCode* record = Build(MethodWithPool(40), c.fCode, c.fMaxLocals);
    EXPECT_EQ(CodeOf(record), c.fScanned);
    EXPECT_EQ(record->fFlags, c.fFlags);
    // Odd code is followed by a byte that makes the tables start at an even offset. Even code has
    // no such byte, so it is not read then.
    if (c.fCode.size() & 1) {
        EXPECT_EQ(record->Code()[c.fCode.size()], 0) << "padding byte";
    }
    ooByteCode::Delete(record);
}

// Set when a branch goes back: in GotoBack the goto at 3 has offset -3 and leads to 0. A forward
// branch leaves it clear.
const uint16_t B = ooByteCode::kBackwardBranch;
// Field access, calls, array elements and monitors set it in these cases; new, checkcast,
// instanceof and anewarray do not.
const uint16_t A = ooByteCode::kSharedAccess;

// Every rewrite keeps the code's length. A load or store of slots 0 to 3 becomes its one-byte form
// and a nop: iload 2 turns from 0x15, 0x02 into 0x1C, 0x00. Slot 4 has no such form and stays. A
// wide instruction gets an opcode of its own in place of the prefix, its operands move up by one
// and a zero fills the last byte: 0xC4, 0x15, 0x01, 0x2C becomes 0xD8, 0x2C, 0x01, 0x00.
INSTANTIATE_TEST_SUITE_P(
    Forms, HandMadeScanTest,
    ::testing::Values(
        // iload 2, ireturn: the short form and a nop keep the length.
        ScanCase{"ShortLoad", {0x15, 0x02, 0xAC}, {0x1C, 0x00, 0xAC}, 0, 3},
        ScanCase{"ShortLoadsOfEveryKind",
                 {0x15, 0x00, 0x16, 0x01, 0x17, 0x03, 0x18, 0x02, 0x19, 0x03, 0xB1},
                 {0x1A, 0x00, 0x1F, 0x00, 0x25, 0x00, 0x28, 0x00, 0x2D, 0x00, 0xB1}, 0, 5},
        ScanCase{"ShortStoresOfEveryKind",
                 {0x36, 0x01, 0x37, 0x00, 0x38, 0x02, 0x39, 0x01, 0x3A, 0x03, 0xB1},
                 {0x3C, 0x00, 0x3F, 0x00, 0x45, 0x00, 0x48, 0x00, 0x4E, 0x00, 0xB1}, 0, 5},
        ScanCase{"IndexFourStaysLong", {0x15, 0x04, 0x37, 0x04, 0xB1}, {0x15, 0x04, 0x37, 0x04, 0xB1}, 0, 6},
        ScanCase{"SipushAndLdcOperands", {0x11, 0x12, 0x34, 0x12, 0x05, 0x13, 0x00, 0x21, 0x14, 0x00, 0x07, 0xB1},
                 {0x11, 0x34, 0x12, 0x12, 0x05, 0x13, 0x21, 0x00, 0x14, 0x07, 0x00, 0xB1}, 0, 0},
        // nop, nop, nop, goto -3: a backward branch.
        ScanCase{"GotoBack", {0x00, 0x00, 0x00, 0xA7, 0xFF, 0xFD}, {0x00, 0x00, 0x00, 0xA7, 0xFD, 0xFF}, B, 0},
        ScanCase{"ForwardBranchesOnly", {0x03, 0x99, 0x00, 0x04, 0x00, 0xB1}, {0x03, 0x99, 0x04, 0x00, 0x00, 0xB1}, 0, 0},
        ScanCase{"GotoWideBothWays",
                 {0xC8, 0x00, 0x00, 0x00, 0x06, 0xB1, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF},
                 {0xC8, 0x06, 0x00, 0x00, 0x00, 0xB1, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF}, B, 0},
        ScanCase{"FieldsAndCalls",
                 {0x2A, 0xB4, 0x00, 0x05, 0xB8, 0x00, 0x12, 0xB9, 0x00, 0x09, 0x01, 0x00, 0xC5, 0x00, 0x03, 0x02, 0xB1},
                 {0x2A, 0xB4, 0x05, 0x00, 0xB8, 0x12, 0x00, 0xB9, 0x09, 0x00, 0x01, 0x00, 0xC5, 0x03, 0x00, 0x02, 0xB1},
                 A, 1},
        ScanCase{"NewCheckcastInstanceof",
                 {0xBB, 0x00, 0x02, 0xC0, 0x00, 0x03, 0xC1, 0x00, 0x04, 0xBD, 0x00, 0x05, 0xB0},
                 {0xBB, 0x02, 0x00, 0xC0, 0x03, 0x00, 0xC1, 0x04, 0x00, 0xBD, 0x05, 0x00, 0xB0}, 0, 0},
        ScanCase{"ArrayAndMonitorAccess", {0x2B, 0x03, 0x2E, 0xC2, 0xAC}, {0x2B, 0x03, 0x2E, 0xC2, 0xAC}, A, 2},
        // wide iload 300, wide lstore 258, wide iinc 257 by -2, return.
        ScanCase{"WideForms",
                 {0xC4, 0x15, 0x01, 0x2C, 0xC4, 0x37, 0x01, 0x02, 0xC4, 0x84, 0x01, 0x01, 0xFF, 0xFE, 0xB1},
                 {0xD8, 0x2C, 0x01, 0x00, 0xDE, 0x02, 0x01, 0x00, 0xE2, 0x01, 0x01, 0xFE, 0xFF, 0x00, 0xB1}, 0, 301},
        ScanCase{"WideRetEndsTheCode", {0xC4, 0xA9, 0x01, 0x00}, {0xD1, 0x00, 0x01, 0x00}, 0, 257},
        // tableswitch at offset 1: two padding bytes, then default, low 1, high 2 and two
        // offsets, all to the return at 24 (offset 23 from the switch).
        ScanCase{"TableSwitchPadded",
                 {0x1A, 0xAA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,
                  0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x17, 0xB1},
                 {0x1A, 0xAA, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                  0x17, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0xB1},
                 0, 1},
        // tableswitch at offset 3: no padding.
        ScanCase{"TableSwitchAligned",
                 {0x00, 0x00, 0x1A, 0xAA, 0x00, 0x00, 0x00, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                  0xFF, 0xFF, 0xFF, 0xFD, 0xB1},
                 {0x00, 0x00, 0x1A, 0xAA, 0x11, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                  0xFD, 0xFF, 0xFF, 0xFF, 0xB1},
                 0, 1},
        ScanCase{"LookupSwitchTwoPairs",
                 {0x1A, 0xAB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xF6,
                  0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x1B, 0xB1},
                 {0x1A, 0xAB, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF6, 0xFF, 0xFF, 0xFF,
                  0x1B, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0xB1},
                 0, 1},
        ScanCase{"LookupSwitchNoPairs",
                 {0x1A, 0xAB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0xB1},
                 {0x1A, 0xAB, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB1}, 0, 1},
        ScanCase{"NewarrayOfEveryPrimitive",
                 {0x04, 0xBC, 0x04, 0xBC, 0x0B, 0xB0}, {0x04, 0xBC, 0x04, 0xBC, 0x0B, 0xB0}, 0, 0},
        ScanCase{"AthrowEnds", {0x01, 0xBF}, {0x01, 0xBF}, 0, 0}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.fName); });

// ---- Code the scan refuses: nothing of the record stays allocated.

struct RefusedCase {
    const char* fName;
    Bytes fCode;
    // The class name with slashes. ThrownClass gives an empty string when nothing is thrown, so
    // code that is wrongly accepted fails on this comparison.
    const char* fThrown;
    Bytes fExceptions;  // class-file form, or empty
    Bytes fLines;
    Bytes fLocals;
    uint16_t fMaxLocals;
};

class RefusedCodeTest : public ByteCodeTest, public ::testing::WithParamInterface<RefusedCase> {};

// Checks the exception and the cleanup together: the heap total catches scratch memory as well as
// the record, and the byte-code counter catches a record that was freed but not counted out.
TEST_P(RefusedCodeTest, ThrowsAndLeavesNoBlockBehind) {
    const RefusedCase& c = GetParam();
    // Made before the two readings, because the class, pool and method stay allocated and would
    // otherwise look like a leak.
    ooMethod* method = MethodWithPool(10);
    uint32_t used = gNativeHeap->fUsed;
    MemoryUsageCounter counted = MemoryUsageRead(kMemByteCode);
    std::string thrown = ThrownClass([&] {
        Build(method, c.fCode, c.fMaxLocals, TableOrNull(c.fExceptions), TableOrNull(c.fLines),
              TableOrNull(c.fLocals));
    });
    EXPECT_EQ(thrown, c.fThrown);
    EXPECT_EQ(gNativeHeap->fUsed, used) << "the unwinder freed the record and its scratch";
    EXPECT_EQ(MemoryUsageRead(kMemByteCode).fBlocks, counted.fBlocks);
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr);
}

// Expected for faults in the instructions and for handler offsets that do not fit them.
const char* const kVerify = "java/lang/VerifyError";
// Expected for code of an impossible length, a catch type past the pool, and line or local rows
// that point past the code.
const char* const kFormat = "java/lang/ClassFormatError";
// A handler row: start, end, handler, catch type (constant pool of 10 entries).
Bytes Handler(uint16_t start, uint16_t end, uint16_t handler, uint16_t type) {
    // The leading 0, 1 is the row count, and the values follow high byte first. Handler(0, 4, 6,
    // 9) gives 0, 1, 0, 0, 0, 4, 0, 6, 0, 9.
    return {0, 1, uint8_t(start >> 8), uint8_t(start), uint8_t(end >> 8), uint8_t(end),
            uint8_t(handler >> 8), uint8_t(handler), uint8_t(type >> 8), uint8_t(type)};
}
// Code with a handler: iconst_0, sipush 1, pop, ireturn; the handler at 6: pop, iconst_1,
// ireturn. Instructions begin at 0, 1, 4, 5, 6, 7 and 8.
const Bytes kHandled = {0x03, 0x11, 0x00, 0x01, 0x57, 0xAC, 0x57, 0x04, 0xAC};

// Most cases break one rule in otherwise sound code. BranchIntoAnOperand has a goto at 3 with
// offset -2, which leads to 1, inside the sipush. LongNeedsTwoSlots loads a long from slot 1 and
// so needs slot 2 as well, but the frame has two slots, 0 and 1. LocalRangePastTheCode starts at 1
// with length 2 and ends at 3 in two bytes of code. Code that ends in a jsr is refused because the
// subroutine would return past the end.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedCodeTest,
    ::testing::Values(
        RefusedCase{"EmptyCode", {}, kFormat, {}, {}, {}, 0},
        RefusedCase{"OperandPastTheEnd", {0x11, 0x00}, kVerify, {}, {}, {}, 0},
        RefusedCase{"WideAsLastByte", {0xB1, 0xC4}, kVerify, {}, {}, {}, 0},
        RefusedCase{"WideBeforeNop", {0xC4, 0x00, 0x00, 0x01, 0xB1}, kVerify, {}, {}, {}, 300},
        RefusedCase{"WideIincCut", {0xC4, 0x84, 0x00, 0x01, 0x00}, kVerify, {}, {}, {}, 300},
        RefusedCase{"TableSwitchHighBelowLow",
                    {0xAA, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0, 0, 1, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"TableSwitchTablePastTheEnd",
                    {0xAA, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LookupSwitchNegativeCount",
                    {0xAB, 0, 0, 0, 0, 0, 0, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LookupSwitchHugeCount",
                    {0xAB, 0, 0, 0, 0, 0, 0, 0x0C, 0x7F, 0xFF, 0xFF, 0xFF, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LdcIndexZero", {0x12, 0x00, 0xB0}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LdcIndexPastThePool", {0x12, 0x0A, 0xB0}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LdcWPastThePool", {0x13, 0x01, 0x00, 0xB0}, kVerify, {}, {}, {}, 0},
        RefusedCase{"Ldc2WPastThePool", {0x14, 0x00, 0x0A, 0xAD}, kVerify, {}, {}, {}, 0},
        RefusedCase{"GetfieldPastThePool", {0x2A, 0xB4, 0x00, 0x0B, 0xAC}, kVerify, {}, {}, {}, 1},
        RefusedCase{"NewIndexZero", {0xBB, 0x00, 0x00, 0xB0}, kVerify, {}, {}, {}, 0},
        RefusedCase{"BranchBeforeTheCode", {0xA7, 0xFF, 0xFF}, kVerify, {}, {}, {}, 0},
        RefusedCase{"BranchPastTheEnd", {0x03, 0x99, 0x00, 0x05, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"BranchIntoAnOperand", {0x11, 0x00, 0xB1, 0xA7, 0xFF, 0xFE}, kVerify, {}, {}, {}, 0},
        RefusedCase{"GotoWideOutside", {0xC8, 0x00, 0x01, 0x00, 0x00}, kVerify, {}, {}, {}, 0},
        RefusedCase{"SwitchTargetOutside",
                    {0x03, 0xAA, 0, 0, 0, 0, 0, 0x17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LookupTargetIntoAnOperand",
                    {0x03, 0xAB, 0, 0, 0, 0, 0, 0x13, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0x02, 0xB1}, kVerify, {}, {}, {}, 0},
        RefusedCase{"FallsOffTheEnd", {0x03}, kVerify, {}, {}, {}, 0},
        RefusedCase{"EndsWithAConditional", {0x03, 0x99, 0xFF, 0xFF}, kVerify, {}, {}, {}, 0},
        RefusedCase{"EndsWithJsr", {0xA8, 0x00, 0x00}, kVerify, {}, {}, {}, 0},
        RefusedCase{"LocalPastTheFrame", {0x15, 0x05, 0xAC}, kVerify, {}, {}, {}, 5},
        RefusedCase{"ShortLocalPastTheFrame", {0x1D, 0xAC}, kVerify, {}, {}, {}, 3},
        RefusedCase{"LongNeedsTwoSlots", {0x1F, 0xAD}, kVerify, {}, {}, {}, 2},
        RefusedCase{"WideStorePastTheFrame", {0x03, 0xC4, 0x36, 0x01, 0x00, 0xB1}, kVerify, {}, {}, {}, 256},
        RefusedCase{"IincPastTheFrame", {0x84, 0x03, 0x01, 0xB1}, kVerify, {}, {}, {}, 3},
        RefusedCase{"NewarrayOfNoPrimitive", {0x04, 0xBC, 0x0C, 0xB0}, kVerify, {}, {}, {}, 0},
        RefusedCase{"HandlerEmptyRange", kHandled, kVerify, Handler(1, 1, 6, 0), {}, {}, 0},
        RefusedCase{"HandlerEndPastTheCode", kHandled, kVerify, Handler(0, 10, 6, 0), {}, {}, 0},
        RefusedCase{"HandlerStartInAnOperand", kHandled, kVerify, Handler(2, 4, 6, 0), {}, {}, 0},
        RefusedCase{"HandlerEndInAnOperand", kHandled, kVerify, Handler(0, 3, 6, 0), {}, {}, 0},
        RefusedCase{"HandlerPastTheCode", kHandled, kVerify, Handler(0, 4, 9, 0), {}, {}, 0},
        RefusedCase{"HandlerInAnOperand", kHandled, kVerify, Handler(0, 4, 2, 0), {}, {}, 0},
        RefusedCase{"CatchTypePastThePool", kHandled, kFormat, Handler(0, 4, 6, 10), {}, {}, 0},
        RefusedCase{"LineOffsetPastTheCode", {0xB1}, kFormat, {}, {0, 1, 0, 1, 0, 7}, {}, 0},
        RefusedCase{"LocalRangePastTheCode", {0x2A, 0xB0}, kFormat, {}, {}, {0, 1, 0, 1, 0, 2, 0, 1, 0, 2, 0, 0}, 1}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.fName); });

TEST_F(ByteCodeTest, HandlerRangesThatCoverWholeInstructionsAreAccepted) {
    // The end is exclusive: 0 to 4 covers iconst_0 and the sipush, and 4 is where the pop starts.
    // Catch type 9 is the last entry of a pool of ten.
    Bytes table = Handler(0, 4, 6, 9);
    ooByteCode* record = Build(MethodWithPool(10), kHandled, 0, table.data());
    ooByteCode::ExceptionTable* handlers = record->GetExceptionTable();
    ASSERT_NE(handlers, nullptr);
    EXPECT_EQ(handlers->fRows[0].fCatchType, 9);
    ooByteCode::Delete(record);
    // A range may end at the end of the code.
    table = Handler(4, 9, 6, 0);
    // End 9 equals the code's length, where no instruction begins, so the end has to be checked
    // apart from the instruction starts. The range also covers its own handler at 6.
    ooByteCode::Delete(Build(MethodWithPool(10), kHandled, 0, table.data()));
}

TEST_F(ByteCodeTest, LongestOddMethodIsPaddedBeforeItsTable) {
    // 65535 is the greatest length accepted and is odd. Padding makes it 65536, which no longer
    // fits in 16 bits, so an offset computed in uint16_t would wrap to 0 and put the table over
    // the code.
    Bytes code(65535, 0x00);
    code.back() = 0xB1;
    Bytes table = Handler(0, 1, 1, 0);
    ooByteCode* record = Build(MethodWithPool(10), code, 0, table.data());
    EXPECT_EQ(record->CodeLength(), 65535u);
    EXPECT_EQ(record->Code()[65535], 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(record->GetExceptionTable()), record->Code() + 65536);
    EXPECT_EQ(record->GetExceptionTable()->fRows[0].fHandlerPC, 1);
    ooByteCode::Delete(record);
    // One more return makes 65536 bytes. The last instruction is still valid, so the length alone
    // causes the refusal.
    code.push_back(0xB1);
    EXPECT_EQ(ThrownClass([&] { Build(MethodWithPool(10), code, 0); }), kFormat) << "65536 bytes";
}

TEST_F(ByteCodeTest, NoHandlersAndThreeLinesGivesTheLineTableRightAfterTheCode) {
    const Bytes code = {0x03, 0x3B, 0x04, 0xAC};  // iconst_0, istore_0, iconst_1, ireturn
    // A table that is present but has a count of zero. It must be treated like a missing one, with
    // no flag and no space taken.
    const Bytes exceptions = {0x00, 0x00};
    const Bytes lines = {0x00, 0x03, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x0B, 0x00, 0x02, 0x00, 0x0C};
    ooByteCode* record = Build(MethodWithPool(10), code, 1, exceptions.data(), lines.data());
    EXPECT_EQ(record->fFlags, ooByteCode::kLineNumberTable);
    EXPECT_EQ(record->GetExceptionTable(), nullptr);
    EXPECT_EQ(record->LocalVariableTable(), nullptr);
    // Four bytes of code need no padding, so the line table begins at offset 4 from the code.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(record->LineNumberTable()), record->Code() + 4);
    EXPECT_EQ(record->LineNumberTable()->fRows[2].fLine, 12);
    // After the first 12 come four bytes of code, a two-byte count and three rows of four bytes,
    // 30 in all.
    EXPECT_GE(NativeBlockSize(record), 12u + 4u + 2u + 12u);
    ooByteCode::Delete(record);
}

TEST_F(ByteCodeTest, RecordsAreCountedAsByteCodeUntilDeleted) {
    MemoryUsageCounter before = MemoryUsageRead(kMemByteCode);
    ooByteCode* record = Build(MethodWithPool(10), {0xB1}, 0);
    MemoryUsageCounter during = MemoryUsageRead(kMemByteCode);
    EXPECT_EQ(during.fBlocks, before.fBlocks + 1);
    // Bytes are counted by the heap block's real size rather than the size asked for, so that
    // Delete can take off the same amount.
    EXPECT_EQ(during.fBytes, before.fBytes + NativeBlockSize(record));
    ooByteCode::Delete(record);
    EXPECT_EQ(MemoryUsageRead(kMemByteCode).fBytes, before.fBytes);
    EXPECT_EQ(MemoryUsageRead(kMemByteCode).fBlocks, before.fBlocks);
    // Deleting null must be accepted without effect; returning from the call is the whole check.
    ooByteCode::Delete(nullptr);
}

// ---- Opcodes a class file may not carry: 0xBA and the VM's internal forms 0xCA-0xFF. Each
// is refused wherever it stands in otherwise valid code, and nothing of the record stays.

TEST_F(ByteCodeTest, EveryOpcodeAClassFileMayNotCarryIsRefused) {
    // The refused set is collected from the predicate and then pinned to a written list of 55
    // opcodes, 0xBA and the 54 from 0xCA up. A change to the predicate thus fails here instead of
    // quietly shrinking the loop below.
    std::vector<int> refused;
    for (int op = 0; op < 256; ++op)
        if (!IsClassFileOpcode(static_cast<uint8_t>(op))) refused.push_back(op);
    std::vector<int> expected = {0xBA};
    for (int op = 0xCA; op <= 0xFF; ++op) expected.push_back(op);
    EXPECT_EQ(refused, expected);

    // One method serves all attempts. The readings are compared once after the loop, so a leak
    // from a single opcode shows up in the total but is not named.
    ooMethod* method = MethodWithPool(10);
    uint32_t used = gNativeHeap->fUsed;
    MemoryUsageCounter counted = MemoryUsageRead(kMemByteCode);
    for (int op : refused) {
        // nop, the opcode with zero operand bytes, return; and the same after a branch over it.
        size_t length = kOpcodeLength[op] != 0 ? kOpcodeLength[op] : 1;
        // For an opcode of length 3 this gives nop, the opcode, two zeros and return, five bytes.
        // The zeros keep the opcode from being refused merely for being cut short.
        Bytes plain = {kJOP_nop, static_cast<uint8_t>(op)};
        plain.resize(1 + length, 0);
        plain.push_back(kJOP_return);
        // The goto at 0 skips to the return at 3 + length, which is 6 for a length of 3. The
        // opcode cannot be reached, so a refusal shows that the scan does not depend on the flow
        // of control.
        Bytes jumped = {kJOP_goto, 0x00, static_cast<uint8_t>(3 + length), static_cast<uint8_t>(op)};
        jumped.resize(3 + length, 0);
        jumped.push_back(kJOP_return);
        for (const Bytes& code : {plain, jumped}) {
            EXPECT_EQ(ThrownClass([&] { Build(method, code, 0); }), kVerify) << kOpcodeName[op];
        }
    }
    EXPECT_EQ(gNativeHeap->fUsed, used) << "the unwinder freed every record and its scratch";
    EXPECT_EQ(MemoryUsageRead(kMemByteCode).fBlocks, counted.fBlocks);
}

// The scan judges instructions, not bytes: an internal opcode's number inside an operand is
// only a number.
TEST_F(ByteCodeTest, InternalOpcodeNumbersInOperandsAreAccepted) {
    // 0xED entries make 0xEC the last valid index, so the ldc_w below is within the pool.
    ooMethod* method = MethodWithPool(0xED);
    ooByteCode* record = Build(method, {kJOP_sipush, 0xEC, 0xFF, kJOP_ldc_w, 0x00, 0xEC, kJOP_pop2, kJOP_return}, 0);
    // Both operands are swapped into host order, which puts 0xFF and 0xEC at other places, and
    // they are still read as numbers.
    EXPECT_EQ(CodeOf(record), (Bytes{kJOP_sipush, 0xFF, 0xEC, kJOP_ldc_w, 0xEC, 0x00, kJOP_pop2, kJOP_return}));
    ooByteCode::Delete(record);
}

// The length table against the class-file format for every standard opcode whose length is
// fixed, and the internal forms the scan writes.
TEST(OpcodeTableTest, LengthsOfTheFormsTheScanWritesAndReads) {
    // A length of 0 marks the two switches, whose size depends on their position and contents. The
    // wide prefix has 1 because its table entry covers just the prefix byte.
    struct Row {
        uint8_t fOpcode;
        const char* fName;
        uint8_t fLength;
    } rows[] = {
        {0x00, "nop", 1},          {0x10, "bipush", 2},        {0x11, "sipush", 3},
        {0x12, "ldc", 2},          {0x14, "ldc2_w", 3},        {0x15, "iload", 2},
        {0x84, "iinc", 3},         {0xA7, "goto", 3},          {0xA9, "ret", 2},
        {0xAA, "tableswitch", 0},  {0xAB, "lookupswitch", 0},  {0xB9, "invokeinterface", 5},
        {0xBA, "reserved_186", 1}, {0xC4, "wide", 1},          {0xC5, "multianewarray", 4},
        {0xC8, "goto_w", 5},       {0xC9, "jsr_w", 5},         {0xCC, "execute", 8},
        {0xD1, "ret_w", 3},        {0xD6, "multianewarray_q", 4}, {0xD8, "iload_w", 4},
        {0xE1, "astore_w", 4},     {0xE2, "iinc_w", 6},        {0xE6, "invokeinterface_q", 5},
        {0xE8, "ldc_q", 2},        {0xEC, "getfield_qr", 3},   {0xF9, "putfielda_q", 3},
        {0xFB, "translate", 8},    {0xFC, "log0", 2},          {0xFF, "breakpoint", 1},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(kOpcodeName[row.fOpcode], row.fName);
        EXPECT_EQ(kOpcodeLength[row.fOpcode], row.fLength) << row.fName;
    }
    int shared = 0;
    // The sum is a count because the flag is bit 1; a flag of value 2 would double it. The
    // expected total is 47, so an opcode that gains or loses the flag changes the result.
    for (int op = 0; op < 256; ++op) shared += kOpcodeFlags[op] & kOpAccess;
    // 0x2E-0x35, 0x4F-0x56, 0xB2-0xB9, 0xC2, 0xC3, 0xCA, 0xCB, 0xE3-0xE7, 0xEC-0xF9.
    EXPECT_EQ(shared, 8 + 8 + 8 + 2 + 2 + 5 + 14);
    // Ties the named constants to the byte values used in the rows above and in the hand-made
    // code.
    EXPECT_EQ(kJOP_goto, 0xA7);
    EXPECT_EQ(kJOP_iinc_w, 0xE2);
}

}  // namespace
