// The class search stack of a name space: its class-path elements in search order.
//
// The stack owns every entry it links and frees them all with DeleteAll. Pushes, searches
// and the listing run under the name-space lock (each call takes it; it is recursive, so
// callers that hold it already may call in).
#ifndef OO_CLASS_SEARCH_STACK_H
#define OO_CLASS_SEARCH_STACK_H

#include <cstdint>

#include "ClassLoading/NameSpace/ooNameSpace.h"

struct ooArray;
struct ooSearchEntry;

class ooClassSearchStack {
public:
    // Adds the entry at the front or the back unless an entry with the same boot flag and
    // the same name is there already. True when added; an entry not added stays the
    // caller's.
    static bool Push(ooNameSpace* nameSpace, ooSearchEntry* entry, bool atFront);
    // The first entry, head to tail, that delivers the class. With *bootOnly set, entries
    // that are not boot entries are skipped unless the property
    // "varne.disable.bootclasspath" is defined. On success *bootOnly becomes the boot flag
    // of the entry that delivered the class.
    static bool FindClass(ooNameSpace* nameSpace, const char* internalName, uint8_t** buffer,
                          uint32_t* length, bool* bootOnly);
    // The same walk for a resource; the flag is only an input.
    static bool FindResource(ooNameSpace* nameSpace, const char* name, uint8_t** buffer,
                             uint32_t* length, bool bootOnly);
    static bool FindResourceLocation(ooNameSpace* nameSpace, const char* name, char* output,
                                     uint32_t size);
    static void Preload(ooNameSpace* nameSpace, bool skip);
    // The entries' names in search order as a String[]; null before java.lang.String is
    // loaded.
    static ooArray* Names(ooNameSpace* nameSpace);
    // Frees every entry and empties the stack.
    static void DeleteAll(ooNameSpace* nameSpace);

    // For tests: forgets the remembered answers about "varne.disable.bootclasspath".
    static void ForgetBootPathSwitch();
};

#endif  // OO_CLASS_SEARCH_STACK_H
