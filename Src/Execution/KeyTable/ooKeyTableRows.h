// The key table's rows (VMKeyTableRows, declared with the header in
// Runtime/Utilities/ooKeyTableHeader.h): build switches, flag values, the offsets and sizes
// of the VM's records, and the opcode numbers, each under its fixed name.
//
// The record rows are computed by the compiler from the records' own declarations
// (offsetof and sizeof), and the opcode rows from the opcode table, so the table cannot
// drift from the build it describes.
#ifndef OO_KEY_TABLE_ROWS_H
#define OO_KEY_TABLE_ROWS_H

#include <cstdint>

// The value of a row whose record this VM does not have: the compiler's basic-block record
// (no compiler is built). A reader takes it as "no such field".
constexpr uint32_t kKeyTableNoSuchField = 0xFFFFFFFFu;

// Where the blocks of rows begin, counted in rows.
enum : uint32_t {
    kKeyRowsSwitches = 0,    // 16 build switches
    kKeyRowsFlags = 16,      // 44 flag values
    kKeyRowsLayout = 60,     // 194 record offsets, sizes and kinds
    kKeyRowsOpcodes = 254,   // 256 opcodes, in numeric order
};

#endif  // OO_KEY_TABLE_ROWS_H
