#include "Native/Tables/ooBuiltinNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

#define OO_BUILTIN_NATIVES(symbol) extern ooNativeTable symbol;
#include "Native/Tables/ooBuiltinNativeTables.def"
#undef OO_BUILTIN_NATIVES

namespace {
ooNativeTable* const kTables[] = {
#define OO_BUILTIN_NATIVES(symbol) &symbol,
#include "Native/Tables/ooBuiltinNativeTables.def"
#undef OO_BUILTIN_NATIVES
    nullptr,
};
}  // namespace

ooNativeTable* const* BuiltinNativeTables(uint32_t* count) {
    *count = sizeof(kTables) / sizeof(kTables[0]) - 1;
    return kTables;
}

// Each table is offered once; a refusal (a second table for one class) is reported on
// standard error by the registry and the table stays out.
void RegisterBuiltinNatives() {
    uint32_t count = 0;
    ooNativeTable* const* tables = BuiltinNativeTables(&count);
    for (uint32_t i = 0; i < count; ++i) ooNativeSupport_Register(tables[i]);
}
