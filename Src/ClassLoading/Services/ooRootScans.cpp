// The collector's roots that live in the name space and in the thread records.
//
// The scans run while the world is stopped and take no lock. A visitor gets the address of
// the slot that holds a root, so a collector may update it. A value counts as unmarked
// when its mark bit differs from the object heap's current mark value, or always while
// the collector asks for every root; only unmarked values are visited.
//
// While a root-trace stream is set (a crash report forcing a collection), the scans write
// what they visit to it, one line per root.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Threads/ooJThread.h"

namespace {
using RootVisitor = ooNameSpace::RootVisitor;

// Heap-dump and memory-report root kinds.
const int kRootClass = 5;
const int kRootThreadObject = 6;
const uint32_t kReflectionCacheSlots = 8;

bool Unmarked(ooObject* object) {
    if (gRootScanSettings.fAllRoots) return true;
    return (*HeaderOf(object) & kBlockMark) != gObjectHeap->fMarkParity;
}

struct Visitor {
    RootVisitor fVisit;
    void* fA;
    void* fB;

    // Visits the slot when it holds an unmarked object.
    void operator()(void* slot) const {
        ooObject* value = *static_cast<ooObject**>(slot);
        if (value != nullptr && Unmarked(value)) fVisit(static_cast<uint32_t*>(slot), fA, fB);
    }
};

ooOutputStream* Trace() { return gRootScanSettings.fTrace; }

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

const char* Text(ooString* s) {
    return s != nullptr && s->fUTFText != nullptr ? reinterpret_cast<const char*>(s->fUTFText) : "";
}

// "<label> : 0x%08X\n", then the same with the object's class name, for a non-null object.
void TraceObject(const char* label, ooObject* object) {
    ooOutputStream* trace = Trace();
    if (trace == nullptr || object == nullptr) return;
    trace->Printf("%s : 0x%08X\n", label, Address(object));
    trace->Printf("%s : 0x%08X [%s]\n", label, Address(object), ooObject_ClassName(object));
}

void ScanStaticReferences(ooClass* cls, const Visitor& objects) {
    for (uint32_t i = 0; i < cls->fGCStaticTableSize; ++i)
        objects(reinterpret_cast<void*>(cls->fGCStaticTable[i]));
}

// Without the static table's addresses the trace names each static reference field.
void TraceStaticFields(ooClass* cls, const Visitor& classes) {
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        if ((field->fFlags & ooSTATIC) == 0 || !field->IsReference()) continue;
        ooObject** slot = static_cast<ooObject**>(field->fAddress);
        if (slot == nullptr) continue;
        Trace()->Printf(" [%s.%s] : 0x%08X\n", Text(cls->fName), Text(field->fName), Address(*slot));
        classes(slot);
    }
}

void ScanReflectionCache(ooClass* cls, const Visitor& objects) {
    ooObject** cache = static_cast<ooObject**>(cls->fReflectionCache);
    if (cache == nullptr) return;
    for (uint32_t i = 0; i < kReflectionCacheSlots; ++i) objects(&cache[i]);
}

// A class of the table through the link that holds it.
void ScanTableClass(ooClass** link, const Visitor& objects, const Visitor& classes) {
    ooClass* cls = *link;
    if (Trace() != nullptr) {
        Trace()->Printf("[RC] 0x%08X\n", Address(cls));
        Trace()->Printf("[RC] 0x%08X %s\n", Address(cls), Text(cls->fName));
    }
    ooNameSpace_Services().fReportRoot(kRootClass, reinterpret_cast<ooObject*>(cls), nullptr);
    classes(link);
    cls = *link;
    if (Trace() != nullptr) TraceStaticFields(cls, classes);
    else ScanStaticReferences(cls, objects);
    ScanReflectionCache(cls, objects);
}

// The name of a thread for the trace: its VM string, else the name the VM gave it.
const char* ThreadName(ooThread* thread) {
    ooString* name = static_cast<ooString*>(thread->fName);
    if (name != nullptr && name->fUTFText != nullptr) return Text(name);
    return thread->fNativeName != nullptr ? thread->fNativeName : "";
}

void ScanStartedThread(ooNameSpace* nameSpace, ooThread* thread, const Visitor& references) {
    if (ooOutputStream* trace = Trace()) {
        trace->Printf("scanning thread : 0x%08X\n", Address(thread));
        trace->Printf("scanning thread : 0x%08X [%s]\n", Address(thread), ThreadName(thread));
        trace->Printf("scanning thread stack : %s\n", ThreadName(thread));
    }
    ooNameSpace_Services().fScanThreadFrames(thread, references.fVisit, references.fA, references.fB);
    TraceObject("exception object", thread->fExceptionObject);
    references(&thread->fExceptionObject);
    TraceObject("lastbacktrace object", thread->fLastBacktrace);
    references(&thread->fLastBacktrace);
    TraceObject("jniexception object", thread->fPendingException);
    references(&thread->fPendingException);
    TraceObject("result object", thread->fResultObject);
    references(&thread->fResultObject);
    if (nameSpace->JITCompilerEnabled())
        ooJThread::ScanNativeStack(thread, references.fVisit, references.fA, references.fB);
}

void ScanQueuedThread(ooNameSpace* nameSpace, ooThread* thread, const Visitor& classes,
                      const Visitor& references) {
    ooObject* javaThread = thread->fJavaThread;
    if (javaThread != nullptr) ooNameSpace_Services().fReportRoot(kRootThreadObject, javaThread, thread);
    classes(&thread->fJavaThread);
    if (thread->fStarted) ScanStartedThread(nameSpace, thread, references);
    references(&thread->fEngineRoot);
    references(const_cast<ooObject**>(&thread->fThreadDeathException));
    TraceObject("fName object", thread->fName);
    references(&thread->fName);
}

void ScanNotReadyThread(ooThread* thread, const Visitor& classes, const Visitor& references) {
    TraceObject("not_ready_thread object", thread->fJavaThread);
    classes(&thread->fJavaThread);
    TraceObject("not_ready_thread fName object", thread->fName);
    classes(&thread->fName);
    TraceObject("not_ready_thread result object", thread->fResultObject);
    references(&thread->fResultObject);
}
}  // namespace

void ooNameSpace::ScanRoots(RootVisitor visit, RootVisitor visitClass, void* a, void* b) {
    const Visitor objects{visit, a, b};
    const Visitor classes{visitClass != nullptr ? visitClass : visit, a, b};

    // Strongly interned strings; weak ones are left to marking and the intern purge.
    ScanInternedStringRoots([](ooObject** slot, void* context) { (*static_cast<const Visitor*>(context))(slot); },
                            const_cast<Visitor*>(&classes));
    for (uint32_t bucket = 0; bucket < fClassTableSize; ++bucket)
        for (ooClass** link = &fClassTable[bucket]; *link != nullptr; link = &(*link)->fLink)
            ScanTableClass(link, objects, classes);
}

void ooNameSpace::ScanLoaderClassRoots(RootVisitor visit, RootVisitor visitClass, void* a, void* b) {
    const Visitor classes{visitClass != nullptr ? visitClass : visit, a, b};
    for (ClassLoaderEntry* entry = fClassLoaderHead; entry != nullptr; entry = entry->fNext) {
        ooArray* data = entry->ClassesData();
        if (data == nullptr) continue;
        for (int32_t i = 0; i < data->Length(); ++i) {
            ooClass* cls = data->fClass[i];
            if (cls == nullptr || !cls->IsCollectable()) continue;
            classes(&data->fClass[i]);
            ScanClassRoots(data->fClass[i], visit, visitClass, a, b);
        }
    }
}

void ooNameSpace::ScanClassRoots(ooClass* cls, RootVisitor visit, RootVisitor visitClass, void* a, void* b) {
    const Visitor objects{visit, a, b};
    const Visitor classes{visitClass != nullptr ? visitClass : visit, a, b};
    classes(&cls->fClassLoader);
    classes(&cls->fProtectionDomain);
    // Only class-file records have a constant pool; array and primitive records are laid
    // out differently past the class record.
    if (!cls->IsArrayClass() && !cls->IsPrimitive()) {
        ooJClass* jcls = static_cast<ooJClass*>(cls);
        for (uint32_t i = 1; i < jcls->ConstantCount(); ++i) {
            if ((jcls->fTags[i] & ooCONST_KIND_MASK) != ooCONST_UTF8) continue;
            classes(&jcls->fConstants[i]);
            ooString* text = jcls->ConstString(static_cast<uint16_t>(i));
            if (text != nullptr) classes(&text->fUnicodeChars);
        }
    }
    ScanStaticReferences(cls, objects);
    ScanReflectionCache(cls, objects);
}

void ooNameSpace::ScanThreadRoots(RootVisitor visit, RootVisitor visitClass, RootVisitor visitReference,
                                  RootVisitor visitStack, void* a, void* b) {
    const Visitor classes{visitClass != nullptr ? visitClass : visit, a, b};
    RootVisitor referenceVisitor = visitStack != nullptr ? visitStack : visitReference;
    const Visitor references{referenceVisitor != nullptr ? referenceVisitor : visit, a, b};
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next)
        ScanQueuedThread(this, thread, classes, references);
    for (ooThread* thread = ooJThread::NotReadyQueue(); thread != nullptr; thread = thread->fThreadQueue_next)
        ScanNotReadyThread(thread, classes, references);
}
