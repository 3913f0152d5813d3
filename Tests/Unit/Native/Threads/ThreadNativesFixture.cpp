/*
 * Builds a small working VM around each test and takes it down again. SetUp initialises the memory
 * system and the native tables once per process, then makes new heaps and a new system name space
 * for every test, loads the core classes and ties a Thread object to the main thread's record. The
 * helpers depend on that order, since they load classes and find fields through the name space.
 * The main thread's record outlives the heaps, so TearDown must clear its references to heap
 * objects before the former heaps are put back.
 */
#include "ThreadNativesFixture.h"

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/Tables/ooBuiltinNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooMainThread.h"
#include "Runtime/Threads/ooThread.h"

void ThreadNativesTest::SetUp() {
    // Static, so it holds across the fixture objects that are made anew for each test: the
    // process-wide parts are set up by the first test only.
    static bool memorySystem = false;
    if (!memorySystem) {
        InitMemorySystem();
        ooMonitor::Initialize();
        RegisterBuiltinNatives();  // Java code of the core classes calls the natives
        memorySystem = true;
    }
    // InitHeaps replaces both global heap pointers, so the former ones are kept for TearDown.
    fHeapsBefore[0] = gObjectHeap;
    fHeapsBefore[1] = gNativeHeap;
    // The options are global; writing them each time gives every test the same heap settings
    // whatever ran before.
    gCmdLineArgs.fHeapInitial = 0;
    gCmdLineArgs.fHeapMaximum = 0;
    gCmdLineArgs.fNativeHeapInitial = 0;
    gCmdLineArgs.fNativeHeapMaximum = 0;
    ASSERT_EQ(InitHeaps(), 1);
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    fNameSpace = SystemNameSpace();
    InitWellKnownSymbols();
    // The archives must be registered and pushed on the search path before LoadCoreClasses, which
    // finds its classes there. Forgetting first avoids a second registration on top of an earlier
    // one.
    ForgetBuiltinArchives();
    ASSERT_TRUE(RegisterSystemArchive());
    PushBuiltinArchives(fNameSpace);
    Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);

    fMain = MainThreadRecord();
    // The record belongs to the process and not to the test, so the name it had is saved before a
    // test can rename it.
    fSavedName = fMain->fName;
    // Needs the loaded core classes, so it cannot come before LoadCoreClasses.
    fSelf = NewThreadObject("main");
    ASSERT_NE(fSelf, nullptr);
    *IntField(fSelf, "nativeThread") = static_cast<int32_t>(reinterpret_cast<uintptr_t>(fMain));
    *IntField(fSelf, "priority") = 5;
    fMain->fJavaThread = fSelf;
}

void ThreadNativesTest::TearDown() {
    fMain->fJavaThread = nullptr;
    fMain->fName = fSavedName;
    fMain->fInterrupted = 0;
    fMain->fThreadDeathException = nullptr;
    ooClassSearchStack::DeleteAll(fNameSpace);
    ForgetBuiltinArchives();
    // Walks every bucket of the class table and the chain behind it. Only locks whose semaphore
    // was made are released, and this must happen while the name space still leads to the classes.
    for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
        for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
            if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
    ooCriticalSection_Release(fNameSpace->fLock);
    ClearSystemNameSpace();
    fMain->fResultObject = nullptr;
    EXPECT_EQ(fMain->fLinkFrameQueue, nullptr) << "every link frame was popped";
    // Last, because the steps above still read classes and objects of this test.
    gObjectHeap = fHeapsBefore[0];
    gNativeHeap = fHeapsBefore[1];
}

// Turns a throw into a recorded test failure and a null result, so that callers can stop without
// an exception crossing them.
ooClass* ThreadNativesTest::LoadClass(const char* name) {
    ooClass* cls = nullptr;
    Thrown thrown = CatchThrow([&] { cls = fNameSpace->LoadClass(name, nullptr, true, true, true, false, false); });
    EXPECT_EQ(thrown.fTag, nullptr) << name;
    return cls;
}

ooString* ThreadNativesTest::Intern(const char* text) { return fNameSpace->Intern(text, -1); }

// Allocates only: no Java constructor runs, so fields keep their initial values until a test sets
// them.
ooObject* ThreadNativesTest::NewObject(const char* className) {
    ooClass* cls = LoadClass(className);
    if (cls == nullptr) return nullptr;
    ooObject* object = nullptr;
    Thrown thrown = CatchThrow([&] { object = ooObject_New(cls, false); });
    EXPECT_EQ(thrown.fTag, nullptr) << className;
    return object;
}

// Fills in by hand the fields a constructor would have set. The nativeThread field stays 0, which
// is how the natives see a thread that was never started.
ooObject* ThreadNativesTest::NewThreadObject(const char* name) {
    ooObject* thread = NewObject("java/lang/Thread");
    if (thread == nullptr) return nullptr;
    *RefField(thread, "name") = Intern(name);
    *RefField(thread, "sleeper") = NewObject("java/lang/Object");
    *RefField(thread, "parker") = NewObject("java/lang/Object");
    *IntField(thread, "priority") = 5;
    return thread;
}

ooObject* ThreadNativesTest::NewThreadGroupObject() { return NewObject("java/lang/ThreadGroup"); }

namespace {
// Looks the field up from the object's own class by its interned name and adds its offset to the
// object's address. The result points into the object, so writing through it changes the Java
// field. A lookup that throws or finds nothing records a failure and gives nullptr.
void* FieldAddress(ooNameSpace* nameSpace, ooObject* object, const char* name) {
    ooField* field = nullptr;
    ooClass* cls = object->Class();
    CatchThrow([&] { field = ooClass::FindField(cls, nameSpace->Intern(name, -1), nullptr, false, false); });
    EXPECT_NE(field, nullptr) << name;
    if (field == nullptr) return nullptr;
    return reinterpret_cast<uint8_t*>(object) + field->fOffset;
}
}  // namespace

int32_t* ThreadNativesTest::IntField(ooObject* object, const char* name) {
    return static_cast<int32_t*>(FieldAddress(fNameSpace, object, name));
}
// The width is not checked against the field's declared type; the caller must name a 64-bit field
// here, as IntField needs a 32-bit one.
int64_t* ThreadNativesTest::LongField(ooObject* object, const char* name) {
    return static_cast<int64_t*>(FieldAddress(fNameSpace, object, name));
}
ooObject** ThreadNativesTest::RefField(ooObject* object, const char* name) {
    return static_cast<ooObject**>(FieldAddress(fNameSpace, object, name));
}

// Reads the constant's name field. EnsureUTF8 runs first so that UTFChars has converted text to
// return.
std::string ThreadNativesTest::EnumName(ooObject* constant) {
    if (constant == nullptr) return "(null)";
    ooString* name = static_cast<ooString*>(*RefField(constant, "name"));
    if (name == nullptr) return "(no name)";
    ooString::EnsureUTF8(name);
    return name->UTFChars();
}
