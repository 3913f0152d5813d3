// The registry of built-in native tables: a process-wide list in registration order, and
// the look-up of a row by class, method name and descriptor.
//
// Tables are registered on the launching thread during start-up (and by embedders before
// Java code runs); afterwards the list is only read, without a lock.
#include "ClassLoading/Natives/ooNativeSupport.h"

#include <cstdio>
#include <cstring>

#include "Execution/Linkage/ooTransitionCache.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {
ooNativeTable* sHead = nullptr;
ooNativeTable* sTail = nullptr;
ooTransitionCache* sTransitionCache = nullptr;

// The first registered table of the class: the only one a look-up consults.
ooNativeTable* TableOfClass(const char* className) {
    for (ooNativeTable* table = sHead; table != nullptr; table = table->fNext)
        if (std::strcmp(table->fClassName, className) == 0) return table;
    return nullptr;
}

bool IsRegistered(const ooNativeTable* candidate) {
    for (ooNativeTable* table = sHead; table != nullptr; table = table->fNext)
        if (table == candidate) return true;
    return false;
}

void MakeTransitionCache() {
    ooTransitionCache* cache = static_cast<ooTransitionCache*>(NativeAlloc(sizeof(ooTransitionCache)));
    ooTransitionCache::Init(cache);
    sTransitionCache = cache;
}
}  // namespace

ooNativeRegistration RegisterNativeTable(ooNativeTable* table) {
    if (table == nullptr || table->fClassName == nullptr) return ooNativeRegistration::kInvalid;
    // Checked before the links: a registered table has links of its own, and offering it
    // again must not read as a damaged table.
    if (IsRegistered(table)) return ooNativeRegistration::kAlreadyRegistered;
    if (table->fNext != nullptr || table->fPrevious != nullptr) return ooNativeRegistration::kInvalid;
    if (TableOfClass(table->fClassName) != nullptr) return ooNativeRegistration::kClassTaken;

    if (sTransitionCache == nullptr) MakeTransitionCache();
    table->fPrevious = sTail;
    if (sTail != nullptr) sTail->fNext = table;
    else sHead = table;
    sTail = table;
    return ooNativeRegistration::kRegistered;
}

ooTransitionCache* NativeTransitionCache() { return sTransitionCache; }

extern "C" void ooNativeSupport_Register(ooNativeTable* table) {
    const char* problem = nullptr;
    switch (RegisterNativeTable(table)) {
        case ooNativeRegistration::kRegistered:
        case ooNativeRegistration::kAlreadyRegistered:
            return;
        case ooNativeRegistration::kClassTaken:
            problem = "a table for this class is already registered";
            break;
        case ooNativeRegistration::kInvalid:
            problem = "the table has no class name or is linked elsewhere";
            break;
    }
    const char* name = table != nullptr && table->fClassName != nullptr ? table->fClassName : "(none)";
    std::fprintf(stderr, "Native table for %s ignored: %s\n", name, problem);
    std::fflush(stderr);
}

void* BuiltinNativeLookup(const char* className, const char* methodName, const char* signature) {
    ooNativeTable* table = TableOfClass(className);
    if (table == nullptr || table->fRows == nullptr) return nullptr;
    for (const ooNativeMethodRow* row = table->fRows; row->fName != nullptr; ++row) {
        if (std::strcmp(row->fName, methodName) == 0 && std::strcmp(row->fSignature, signature) == 0)
            return row->fFunction;
    }
    return nullptr;
}

// The rows of the class's table, for the binding of Java methods; null without a table.
const ooNativeMethodRow* NativeRowsOfClass(const char* className) {
    ooNativeTable* table = TableOfClass(className);
    return table != nullptr ? table->fRows : nullptr;
}
