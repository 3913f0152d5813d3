// The key table's header: the process-wide record that outside tools (debuggers, core
// readers, the GC log's reader) find first, by its magic word, and from which they reach
// the VM's roots and the layout rows.
//
// The header is 36 words. Words 0, 1, 2, 6, 7, 9 and 10 are fixed at static
// initialisation; the subsystems store their roots into words 3 (object heap), 4 (the GC
// log's newest buffer), 5 (the thread queue) and 25 (compiled code). Words 33 to 35 give
// the rows: their address, their count (510) and the size of one row (68 bytes).
//
// A row is a NUL-padded name of 64 bytes and a 32-bit value. The rows themselves are
// constant data of the execution engine (Execution/KeyTable), generated there from the
// records' own headers and the opcode table.
#ifndef OO_KEY_TABLE_HEADER_H
#define OO_KEY_TABLE_HEADER_H

#include <cstdint>

enum ooKeyTableWord : uint32_t {
    kKeyWordMagic = 0,
    kKeyWordVersion = 1,
    kKeyWordMark = 2,
    kKeyWordObjectHeap = 3,
    kKeyWordGCLog = 4,
    kKeyWordThreadQueue = 5,
    kKeyWordCompiledCode = 25,
    kKeyWordRows = 33,
    kKeyWordRowCount = 34,
    kKeyWordRowSize = 35,
    kKeyWordCount = 36,
};

enum : uint32_t {
    kKeyTableMagic = 0x5AB0BEEFu,
    kKeyTableVersion = 6,
    kKeyTableHeaderSize = kKeyWordCount * 4,
    kKeyTableRowCount = 510,
    kKeyTableNameSize = 64,
};

struct ooKeyTableRow {
    char fName[kKeyTableNameSize];
    uint32_t fValue;
};
static_assert(sizeof(ooKeyTableRow) == 68, "a key table row is 68 bytes");

struct ooKeyTableHeader {
    uint32_t fWords[kKeyWordCount];
};
static_assert(sizeof(ooKeyTableHeader) == 144, "the key table header is 144 bytes");

// The one header of the process; filled before the VM's own start-up.
extern "C" ooKeyTableHeader VMKeyTable;

// The rows, in the order readers rely on.
extern "C" const ooKeyTableRow VMKeyTableRows[];

// Fills the fixed words (static initialisation calls it; calling it again is harmless).
void InitKeyTableHeader(ooKeyTableHeader* header);

#endif  // OO_KEY_TABLE_HEADER_H
