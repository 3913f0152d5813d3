// The interpreter's entry and return stubs that preparation stores in every method record
// (fInvoker, fInvokerReturn). The execution engine owns the stubs; its interpreter's set is
// in force from the start, and another set may be installed (a test's, or the engine's
// event-reporting stubs).
#ifndef OO_METHOD_STUBS_H
#define OO_METHOD_STUBS_H

struct ooMethod;

// Return stubs by the kind of the returned value...
enum ooReturnStubKind {
    kReturnStubVoid,  // 'V'
    kReturnStubWord,  // every one-word type, references included
    kReturnStubPair,  // 'J' and 'D'
    kReturnStubKindCount
};
// ...and by whether the method is synchronized and whether method exits are reported.
enum ooReturnStubVariant {
    kReturnStubPlain,
    kReturnStubTraced,
    kReturnStubSync,
    kReturnStubSyncTraced,
    kReturnStubVariantCount
};

struct ooMethodStubs {
    void* fEntry;  // the first entry of every method: prepares it on its first call
    void* fReturn[kReturnStubKindCount][kReturnStubVariantCount];
};

// The stubs in force; never null.
const ooMethodStubs& ooMethodStubs_Current();
// Installs a new set (copied) and returns the previous one. Methods prepared earlier keep
// the addresses they were given.
ooMethodStubs ooMethodStubs_Install(const ooMethodStubs& stubs);

// Stores the entry stub and the return stub chosen by the method's return type, its
// synchronization and the traced flag.
void SetMethodStubs(ooMethod* method, bool traced);

#endif  // OO_METHOD_STUBS_H
