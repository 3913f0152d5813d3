/*
 * Builds, measures, navigates and frees the single block that holds a method's code and tables.
 * Create copies the code, lets the scan rewrite it in place and mark where instructions start,
 * then appends the tables in host order and checks them against those marks. The table accessors
 * store no pointers: they derive each position from the flags, the code length and the row counts
 * of the tables before it. The order of the tables and the size formulas must therefore agree
 * between Create, BlockSize and the accessors.
 */
#include "ClassLoading/Code/ooByteCode.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCodeScan.h"
#include "ClassLoading/Code/ooVerifyErrors.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {
// The offset of fCode, not sizeof(ooByteCode), which is 13 because it includes the first code
// byte.
const uint32_t kHeadSize = 12;
const uint32_t kExceptionRowWords = 4;
const uint32_t kLineRowWords = 2;
const uint32_t kLocalRowWords = 5;

uint16_t ReadBig16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
// Copies bytes instead of dereferencing, so the address needs no alignment. It suits switch
// operands only after the scan has put them in host order.
uint32_t ReadHost32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint32_t RowsOf(const uint8_t* table) { return table ? ReadBig16(table) : 0; }

// A table without rows takes no space, not even for its count, matching the flag Create leaves
// unset. Three exception rows take 2 + 2 * 4 * 3 = 26 bytes.
uint32_t TableBytes(uint32_t rows, uint32_t rowWords) { return rows ? 2 + 2 * rowWords * rows : 0; }

// Keeps the u16 tables at an even distance from the code start: 5 becomes 6, and 6 stays 6.
uint32_t PaddedLength(uint32_t codeLength) { return (codeLength + 1) & ~1u; }

// Copies a class-file table (big-endian count and rows) into host order at out; returns the
// first byte after it.
uint8_t* CopyTable(uint8_t* out, const uint8_t* table, uint32_t rowWords) {
    // The leading 1 is the row count itself, which is converted like the other words. Two line
    // rows make 5 words, or 10 bytes, the same as TableBytes gives.
    uint32_t words = 1 + rowWords * ReadBig16(table);
    for (uint32_t i = 0; i < words; ++i) {
        uint16_t v = ReadBig16(table + 2 * i);
        std::memcpy(out + 2 * i, &v, 2);
    }
    return out + 2 * words;
}

// Without a usable class the pool has zero entries, so the scan and the catch-type check refuse
// any constant index instead of following the null arrays.
ooConstantKinds ConstantKindsOf(ooMethod* method) {
    if (method == nullptr || method->fClass == nullptr) return {0, nullptr, nullptr};
    ooClass* cls = method->fClass;
    if (cls->IsArrayClass() || cls->IsPrimitive()) return {0, nullptr, nullptr};
    ooJClass* owner = static_cast<ooJClass*>(cls);
    return {owner->ConstantCount(), owner->fTags, owner->fConstants};
}

// Handler ranges must cover whole instructions of the code and handlers must begin one;
// a catch type names a Class entry of the constant pool (0 catches everything).
void CheckExceptionTable(const ooByteCode::ExceptionTable* table, uint32_t codeLength,
                         const ooConstantKinds& pool, const ooInstructionStarts& starts) {
    for (uint16_t i = 0; i < table->fCount; ++i) {
        const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
        bool endOK = row.fEndPC == codeLength || (row.fEndPC < codeLength && starts.IsStart(row.fEndPC));
        if (row.fStartPC >= row.fEndPC || !starts.IsStart(row.fStartPC) || !endOK ||
            row.fHandlerPC >= codeLength || !starts.IsStart(row.fHandlerPC))
            ThrowVerifyErrorCode(kVerifyHandlerOffsets);
        // The index is compared with the count first, because an empty pool has no tag array to
        // read.
        if (row.fCatchType != 0 &&
            (row.fCatchType >= pool.fCount || (pool.fTags[row.fCatchType] & ooCONST_KIND_MASK) != ooCONST_CLASS))
            ThrowClassFormatError();
    }
}

// Line and local-variable rows name offsets of the code: the debugger plants breakpoints
// at the offsets of lines.
void CheckLineTable(const ooByteCode::LineTable* table, uint32_t codeLength) {
    for (uint16_t i = 0; i < table->fCount; ++i)
        if (table->fRows[i].fStartPC >= codeLength) ThrowClassFormatError();
}

void CheckLocalTable(const ooByteCode::LocalTable* table, uint32_t codeLength) {
    for (uint16_t i = 0; i < table->fCount; ++i) {
        const ooByteCode::LocalTable::Row& row = table->fRows[i];
        // The sum needs more than 16 bits: start 65000 with length 1000 gives 66000 and is
        // refused, where a u16 would wrap to 464. A range may end exactly at the code's end.
        if (uint32_t(row.fStartPC) + row.fLength > codeLength) ThrowClassFormatError();
    }
}
}  // namespace

uint32_t ooByteCode::BlockSize(uint32_t codeLength, uint32_t exceptionRows, uint32_t lineRows,
                               uint32_t localRows) {
    // Five code bytes, one exception row, two line rows and no locals need 12 + 6 + 10 + 10 + 0 =
    // 38 bytes.
    return kHeadSize + PaddedLength(codeLength) + TableBytes(exceptionRows, kExceptionRowWords) +
           TableBytes(lineRows, kLineRowWords) + TableBytes(localRows, kLocalRowWords);
}

ooByteCode* ooByteCode::Create(ooMethod* method, const uint8_t* code, uint32_t codeLength,
                               uint16_t maxStack, uint16_t maxLocals,
                               const uint8_t* exceptionTable, const uint8_t* lineNumberTable,
                               const uint8_t* localVariableTable) {
    // The length must fit the u16 fCodeLength. Throwing here, before anything is allocated, leaves
    // nothing to release.
    if (codeLength == 0 || codeLength > 0xFFFF) ThrowClassFormatError();
    uint32_t exceptionRows = RowsOf(exceptionTable);
    uint32_t lineRows = RowsOf(lineNumberTable);
    uint32_t localRows = RowsOf(localVariableTable);
    uint32_t size = BlockSize(codeLength, exceptionRows, lineRows, localRows);

    // Both blocks are freed by the unwinder when the scan refuses the code.
    ooPointerFrame frame;
    void* blocks[2];
    PushPointerFrame(&frame, blocks, sizeof blocks);
    ooByteCode* record = static_cast<ooByteCode*>(NativeAllocBuffer(size));
    // Each block is entered as soon as it exists, because the table checks further down leave by
    // throwing too.
    blocks[0] = record;
    uint32_t startBytes = ooInstructionStarts::BytesFor(codeLength);
    uint8_t* startBits = static_cast<uint8_t*>(NativeAlloc(startBytes));
    blocks[1] = startBits;
    // The scan only sets marks, so every offset has to begin as "not a start".
    std::memset(startBits, 0, startBytes);

    record->fAnalysis = nullptr;
    record->fStackSize = maxStack;
    record->fLocalSize = maxLocals;
    record->fFlags = 0;
    record->fCodeLength = static_cast<uint16_t>(codeLength);
    // The scan rewrites operands and opcodes in place, so it works on this copy and the caller's
    // bytes stay as they were.
    std::memcpy(record->fCode, code, codeLength);
    if (codeLength & 1) record->fCode[codeLength] = 0;

    ooConstantKinds pool = ConstantKindsOf(method);
    ooInstructionStarts starts(startBits);
    // Must precede the table checks, which rely on the marks. These describe the original
    // instructions: when iload 2 becomes iload_2 and nop, the nop is not marked, so no handler may
    // begin there.
    uint16_t flags = ScanByteCode(method, record->fCode, codeLength, pool, maxLocals, &starts);

    uint8_t* out = record->fCode + PaddedLength(codeLength);
    if (exceptionRows) {
        out = CopyTable(out, exceptionTable, kExceptionRowWords);
        flags |= kExceptionTable;
    }
    if (lineRows) {
        out = CopyTable(out, lineNumberTable, kLineRowWords);
        flags |= kLineNumberTable;
    }
    if (localRows) {
        out = CopyTable(out, localVariableTable, kLocalRowWords);
        flags |= kLocalVariableTable;
    }
    // The accessors below return null until their flags are stored, and the checks would then be
    // skipped.
    record->fFlags = flags;
    if (ExceptionTable* table = record->GetExceptionTable())
        CheckExceptionTable(table, codeLength, pool, starts);
    if (LineTable* table = record->LineNumberTable()) CheckLineTable(table, codeLength);
    if (LocalTable* table = record->LocalVariableTable()) CheckLocalTable(table, codeLength);

    // Popped before startBits is freed, so that a later unwind cannot free it again or take the
    // record now owned by the caller.
    PopPointerFrame(&frame);
    NativeFree(startBits);
    MemoryUsageAdd(kMemByteCode, NativeBlockSize(record));
    return record;
}

void ooByteCode::Delete(ooByteCode* record) {
    if (record == nullptr) return;
    // The analysis hangs off the record by pointer only, so it has to be discarded while the
    // record can still be read.
    if (record->fAnalysis != nullptr) {
        DiscardLivePointerAnalysis(record->fAnalysis);
        record->fAnalysis = nullptr;
    }
    // Subtracts the same measure Create added, and must read it before the block is freed.
    MemoryUsageSubtract(kMemByteCode, NativeBlockSize(record));
    NativeFreeBuffer(record);
}

ooByteCode::ExceptionTable* ooByteCode::GetExceptionTable() {
    if (!(fFlags & kExceptionTable)) return nullptr;
    return reinterpret_cast<ExceptionTable*>(fCode + PaddedLength(fCodeLength));
}

ooByteCode::LineTable* ooByteCode::LineNumberTable() {
    if (!(fFlags & kLineNumberTable)) return nullptr;
    uint8_t* at = fCode + PaddedLength(fCodeLength);
    if (ExceptionTable* exceptions = GetExceptionTable())
        at += TableBytes(exceptions->fCount, kExceptionRowWords);
    return reinterpret_cast<LineTable*>(at);
}

// Skips whichever earlier tables are present. With 5 code bytes, one exception row and two line
// rows, the locals begin at fCode + 6 + 10 + 10.
ooByteCode::LocalTable* ooByteCode::LocalVariableTable() {
    if (!(fFlags & kLocalVariableTable)) return nullptr;
    uint8_t* at = fCode + PaddedLength(fCodeLength);
    if (ExceptionTable* exceptions = GetExceptionTable())
        at += TableBytes(exceptions->fCount, kExceptionRowWords);
    if (LineTable* lines = LineNumberTable()) at += TableBytes(lines->fCount, kLineRowWords);
    return reinterpret_cast<LocalTable*>(at);
}

// Expects code the scan has already converted, since switch sizes come from host-order operands;
// the scan's own target check walks the code with it.
uint32_t ooByteCode::InstructionLength(const uint8_t* code, uint32_t pc) {
    uint8_t op = code[pc];
    // Switch operands begin at the next multiple of 4 after the opcode: pc 3 gives 4 with no
    // padding, pc 5 gives 8 with two padding bytes.
    uint32_t base = (pc + 4) & ~3u;
    switch (op) {
        case kJOP_tableswitch: {
            // Widened to 64 bits because high - low can overflow an int32. At pc 5 with low 1 and
            // high 3 the length is 3 + 12 + 4 * 3 = 27.
            int64_t low = static_cast<int32_t>(ReadHost32(code + base + 4));
            int64_t high = static_cast<int32_t>(ReadHost32(code + base + 8));
            return base - pc + 12 + static_cast<uint32_t>(4 * (high - low + 1));
        }
        case kJOP_lookupswitch:
            // Eight bytes hold the default and the pair count, then each pair takes eight more:
            // two pairs at pc 4 give 4 + 8 + 16 = 28.
            return base - pc + 8 + 8 * ReadHost32(code + base + 4);
        case kJOP_log0:
        case kJOP_log1:
            // These two carry their own length in the byte after the opcode, so the table is not
            // consulted.
            return code[pc + 1];
        default:
            return kOpcodeLength[op];
    }
}
