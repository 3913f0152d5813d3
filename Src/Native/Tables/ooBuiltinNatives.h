// The built-in native tables of the class library and their registration at start-up.
#ifndef OO_BUILTIN_NATIVES_H
#define OO_BUILTIN_NATIVES_H

#include <cstdint>

struct ooNativeTable;

// Every built-in table in registration order; *count receives their number.
ooNativeTable* const* BuiltinNativeTables(uint32_t* count);

// Registers every built-in table with the system name space (start-up).
void RegisterBuiltinNatives();

#endif  // OO_BUILTIN_NATIVES_H
