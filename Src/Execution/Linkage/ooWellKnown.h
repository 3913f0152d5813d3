// The well-known classes, methods and fields: every Java class and member the VM's own
// code calls or reads by name, one transition vector per row (rows in ooWellKnown.def).
//
// InitWellKnownSymbols names each vector and points it at the resolve-and-jump entry;
// nothing is loaded then. A row resolves on its first call: its class is loaded through
// the system name space and linked, its member looked up, and the vector bound to the
// member, so that later calls go straight there. Calling a row:
//   class           ()                      -> the class record (linked, not initialised)
//   static field    ()                      -> the address of the static field
//   instance field  (object)                -> the address of the field in that object
//   static method   (arguments...)          -> the method's result
//   special/virtual (receiver, arguments...)
//   constructor     (new object, arguments...)
// A row whose class or member is missing throws at that call and stays unbound.
#ifndef OO_WELL_KNOWN_H
#define OO_WELL_KNOWN_H

#include <cstdint>

struct ooClass;
struct ooObject;
struct ooTransitionVector;

// One global pointer per row, null until InitWellKnownSymbols has run.
#define OO_WELL_KNOWN(identifier, kind, className, member, signature) \
    extern ooTransitionVector* ooWK_##identifier;
#include "Execution/Linkage/ooWellKnown.def"
#undef OO_WELL_KNOWN

// A row as the table holds it; member and signature are null where the row has none.
struct ooWellKnownRow {
    ooTransitionVector** fPointer;  // the row's global pointer
    ooTransitionVector* fVector;    // the vector in static storage
    uint8_t fKind;                  // ooTransitionVectorKind
    const char* fClassName;
    const char* fMember;
    const char* fSignature;
};

// Every row in table order; *count receives their number.
const ooWellKnownRow* WellKnownRows(uint32_t* count);

// Names every vector, points it at TVResolveAndJump and publishes it through its global
// pointer. Loads nothing. Runs once at start-up before any row is called; running it
// again re-initialises every row (unbinding them), which only tests do.
void InitWellKnownSymbols();

// Typed calls of rows (the vector's stub is the callee; cdecl, arguments on the stack).
inline ooClass* WellKnownClass(ooTransitionVector* row) {
    return reinterpret_cast<ooClass* (*)()>(row)();
}
inline void* WellKnownField(ooTransitionVector* row, ooObject* object) {
    return reinterpret_cast<void* (*)(ooObject*)>(row)(object);
}
inline void* WellKnownStaticField(ooTransitionVector* row) {
    return reinterpret_cast<void* (*)()>(row)();
}

// Binds the well-known members the collector and the thread system read (the fields of
// java/lang/ref/Reference, ClassLoader, Thread and Runtime, and java/lang/ThreadDeath).
void BindCoreWellKnownMembers();

#endif  // OO_WELL_KNOWN_H
