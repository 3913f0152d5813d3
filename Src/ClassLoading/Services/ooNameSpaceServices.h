// What the name space's services need from the execution engine, the profiler interface
// and the collector, gathered in one record that those parts install when they start
// (ooNameSpace_InstallServices). Until then the record of stand-ins is in force, each of
// which says what the VM does without its part.
#ifndef OO_NAME_SPACE_SERVICES_H
#define OO_NAME_SPACE_SERVICES_H

#include <cstdint>

#include "ClassLoading/NameSpace/ooNameSpace.h"

struct ooArray;
struct ooMethod;
struct ooObject;
class ooOutputStream;
struct ooString;
struct ooThread;

struct ooNameSpaceServices {
    // The loader's java/lang/ClassLoader fields classesData (Class[]) and classesCount,
    // through the well-known field vectors. The loader is held in a GC frame by the caller.
    ooArray* (*fLoaderClassesData)(ooObject* loader);
    int32_t (*fLoaderClassesCount)(ooObject* loader);
    // A new java/io/ByteArrayInputStream over the bytes, its "([B)V" constructor run; may
    // throw.
    ooObject* (*fNewByteArrayInputStream)(ooArray* bytes);
    // The loader's getResourceAsStream(String) of java/lang/ClassLoader; may throw.
    ooObject* (*fLoaderResourceAsStream)(ooObject* loader, ooString* name);
    // Whether the method's entry is compiled code, and choosing its interpreter entry
    // stubs again (event-reporting or plain, after the name space's switch).
    bool (*fHasCompiledEntry)(ooMethod* method);
    void (*fSetMethodEntryStubs)(ooMethod* method);
    // The root scan of the thread's Java frames (its stack-trace iterator), with the visitor.
    void (*fScanThreadFrames)(ooThread* thread, ooNameSpace::RootVisitor visit, void* a, void* b);
    // A root met by the scans, for a JVMPI heap dump being written and for the memory
    // report's root callback: kind 5 a class, kind 6 a thread object with its record.
    void (*fReportRoot)(int kind, ooObject* object, ooThread* thread);
};

// The services in force; never null.
const ooNameSpaceServices& ooNameSpace_Services();
// Installs a new set (copied) and returns the previous one.
ooNameSpaceServices ooNameSpace_InstallServices(const ooNameSpaceServices& services);

// Settings of the root scans, owned by the collector.
struct ooRootScanSettings {
    // Every value counts as unmarked: the collector asks for all roots.
    bool fAllRoots;
    // Where the scans write their root trace; null except while a crash report forces a
    // collection.
    ooOutputStream* fTrace;
};
extern ooRootScanSettings gRootScanSettings;

#endif  // OO_NAME_SPACE_SERVICES_H
