/*
 * Turns one of the two shared field records into a class's own storage word, matching by record
 * address and not by name.
 */
#include "ClassLoading/NameSpace/ooArrayClassFields.h"

#include "ClassLoading/NameSpace/ooNameSpace.h"

void* ArrayClassFieldAddress(ooArrayClass* cls, const ooField* field) {
    const ooField* shared = cls->fNameSpace != nullptr ? cls->fNameSpace->fArrayFields : nullptr;
    if (shared == nullptr) return nullptr;
    if (field == &shared[0]) return &cls->fDepth;
    if (field == &shared[1]) return &cls->fComponentClass;
    return nullptr;
}
