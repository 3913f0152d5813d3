// The key table's header: the process-wide record that outside tools (debuggers, core
// readers, the GC log's reader) find first, by its magic word, and from which they reach
// the VM's roots and the layout rows.
//
// The header is 36 words. Words 0, 1, 2, 6, 7, 9 and 10 are fixed at static
// initialisation; the subsystems store their roots into words 3 (object heap), 4 (the GC
// log's newest buffer), 5 (the thread queue) and 25 (compiled code). Words 33 to 35 give
// the rows (address, count, row size) once a row table is published; until then they are 0.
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
};

struct ooKeyTableHeader {
    uint32_t fWords[kKeyWordCount];
};
static_assert(sizeof(ooKeyTableHeader) == 144, "the key table header is 144 bytes");

// The one header of the process; filled before the VM's own start-up.
extern "C" ooKeyTableHeader VMKeyTable;

// Fills the fixed words (static initialisation calls it; calling it again is harmless).
void InitKeyTableHeader(ooKeyTableHeader* header);

#endif  // OO_KEY_TABLE_HEADER_H
