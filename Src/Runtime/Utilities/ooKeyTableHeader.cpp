#include "Runtime/Utilities/ooKeyTableHeader.h"

extern "C" {
// Aligned and kept: tools scan memory images for the magic word at a word boundary.
__attribute__((used, aligned(16))) ooKeyTableHeader VMKeyTable;
}

void InitKeyTableHeader(ooKeyTableHeader* header) {
    uint32_t* words = header->fWords;
    words[kKeyWordMagic] = kKeyTableMagic;
    words[kKeyWordVersion] = kKeyTableVersion;
    words[kKeyWordMark] = 0x8888;
    words[6] = 4;
    words[7] = 4;
    words[9] = 4;
    words[10] = 4;
    words[kKeyWordRows] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(VMKeyTableRows));
    words[kKeyWordRowCount] = kKeyTableRowCount;
    words[kKeyWordRowSize] = sizeof(ooKeyTableRow);
}

namespace {
// Runs with the library's static initialisers, before any VM start-up code.
struct KeyTableInit {
    KeyTableInit() { InitKeyTableHeader(&VMKeyTable); }
} sKeyTableInit;
}  // namespace
