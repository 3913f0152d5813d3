/*
 * Builds a VM around each test and takes it down again. SetUp follows a fixed order: heaps, system
 * name space, well-known symbols, system archive and search path, natives, and last the core
 * classes, which are loaded through all of these. TearDown releases the search path and the locks
 * while the name space still exists, then clears it and puts back the heap globals that SetUp
 * saved. Load, NewArray and NewInstance run their VM calls inside CatchThrow, so a VM throw
 * becomes a recorded failure and a null result instead of escaping into the test.
 */
#include "CoreClassesFixture.h"

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/Tables/ooBuiltinNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

void CoreClassesTest::SetUp() {
    // The flag is static because the framework makes a new fixture object for each test, while the
    // memory system is to be set up once per process.
    static bool memorySystem = false;
    if (!memorySystem) {
        InitMemorySystem();
        memorySystem = true;
    }
    fHeapsBefore[0] = gObjectHeap;
    fHeapsBefore[1] = gNativeHeap;
    gCmdLineArgs.fHeapInitial = 0;
    gCmdLineArgs.fHeapMaximum = 0;
    gCmdLineArgs.fNativeHeapInitial = 0;
    gCmdLineArgs.fNativeHeapMaximum = 0;
    ASSERT_EQ(InitHeaps(), 1);
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    fNameSpace = SystemNameSpace();
    InitWellKnownSymbols();
    ForgetBuiltinArchives();
    ASSERT_TRUE(RegisterSystemArchive());
    PushBuiltinArchives(fNameSpace);
    RegisterBuiltinNatives();  // as start-up does: Java code of the core classes calls natives
    Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
}

void CoreClassesTest::TearDown() {
    ooClassSearchStack::DeleteAll(fNameSpace);
    ForgetBuiltinArchives();
    // Classes that share a bucket are chained through fLink, so both loops are needed to reach
    // each class. Locks without a semaphore are skipped.
    for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
        for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
            if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
    ooCriticalSection_Release(fNameSpace->fLock);
    ClearSystemNameSpace();
    // The thread object is still there for the next test, and must not keep a reference into the
    // heap that is given up here.
    ooThread_Current()->fResultObject = nullptr;
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
    gObjectHeap = fHeapsBefore[0];
    gNativeHeap = fHeapsBefore[1];
}

ooClass* CoreClassesTest::Load(const char* name) {
    ooClass* cls = nullptr;
    Thrown thrown = CatchThrow([&] {
        // A leading '[' marks an array descriptor such as "[B", which has its own loading call.
        cls = name[0] == '[' ? fNameSpace->LoadArrayClass(name, nullptr, true)
                             : fNameSpace->LoadClass(name, nullptr, true, true, false, false, false);
    });
    EXPECT_EQ(thrown.fTag, nullptr) << name << ": " << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
    EXPECT_NE(cls, nullptr) << name;
    return cls;
}

ooArray* CoreClassesTest::NewArray(const char* descriptor, int32_t length) {
    ooClass* cls = Load(descriptor);
    if (cls == nullptr) return nullptr;
    ooArray* array = nullptr;
    Thrown thrown = CatchThrow([&] { array = ooArray_New(cls, length); });
    EXPECT_EQ(thrown.fTag, nullptr) << descriptor;
    return array;
}

ooString* CoreClassesTest::NewString(const char* text) {
    return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text), -1, false);
}

ooObject* CoreClassesTest::NewInstance(const char* className) {
    ooClass* cls = Load(className);
    if (cls == nullptr) return nullptr;
    ooObject* object = nullptr;
    Thrown thrown = CatchThrow([&] { object = ooObject_New(cls, 0); });
    EXPECT_EQ(thrown.fTag, nullptr) << className;
    return object;
}
