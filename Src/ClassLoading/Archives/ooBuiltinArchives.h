// The table of archives built into the library: the class library's "System.kep", carried
// in the library's read-only data. Start-up pushes every row as a boot entry of the class
// search stack.
#ifndef OO_BUILTIN_ARCHIVES_H
#define OO_BUILTIN_ARCHIVES_H

#include <cstdint>

// Registers System.kep; called once at start-up. True when the row was added.
bool RegisterSystemArchive();
// Appends a row. The table has room for one row; a further registration is refused and
// returns false, leaving the table as it was.
bool RegisterBuiltinArchive(const uint8_t* data, uint32_t length, const char* name);
// The row at *cursor (start with 0), advancing the cursor; null past the last row.
const uint8_t* NextBuiltinArchive(int* cursor, uint32_t* length, const char** name);
// The class library's archive as linked into the library.
const uint8_t* SystemArchiveData(uint32_t* length);

// For tests: empties the table.
void ForgetBuiltinArchives();

#endif  // OO_BUILTIN_ARCHIVES_H
