/*
 * Gives each test a small working runtime, with its own heaps, system name space and core classes,
 * and a temporary directory on the real disk. SetUp must have run before the object helpers are
 * used, because they load classes through fNameSpace and allocate on the heaps it set up. Those
 * helpers run their work under CatchThrow, so an exception becomes a test failure and a null
 * result. Heaps, options and the current thread are process-wide state, and TearDown puts the heap
 * pointers back and clears what the test left in the thread.
 */
#include "NativeFileFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/IO/ooNativeFileCommon.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

void NativeFileTest::SetUp() {
    // The memory system is initialised once per process, while the rest of SetUp runs for each
    // test.
    static bool memorySystem = false;
    if (!memorySystem) {
        InitMemorySystem();
        memorySystem = true;
    }
    fHeapsBefore[0] = gObjectHeap;
    fHeapsBefore[1] = gNativeHeap;
    // The options are global, so sizes set by an earlier test in the same process would otherwise
    // carry over.
    gCmdLineArgs.fHeapInitial = 0;
    gCmdLineArgs.fHeapMaximum = 0;
    gCmdLineArgs.fNativeHeapInitial = 0;
    gCmdLineArgs.fNativeHeapMaximum = 0;
    // The two calls report success differently, InitHeaps with 1 and CreateSystemNameSpace with 0.
    ASSERT_EQ(InitHeaps(), 1);
    ASSERT_EQ(CreateSystemNameSpace(), 0);
    fNameSpace = SystemNameSpace();
    InitWellKnownSymbols();
    ForgetBuiltinArchives();
    ASSERT_TRUE(RegisterSystemArchive());
    // The archives and the fixture directory are pushed before LoadCoreClasses, which needs places
    // to find the classes in.
    PushBuiltinArchives(fNameSpace);
    ooCmdLineArgs::PushClassPath(&gCmdLineArgs, NATIVE_IO_FIXTURE_DIR, fNameSpace, false);
    ::Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
    // A null tag means that nothing was thrown. Otherwise the value is read as a C string for the
    // message.
    ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);

    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, hence the writable
    // string: "/tmp/nativeio.XXXXXX" turns into the name of the new directory.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/nativeio.XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    ASSERT_NE(made, nullptr);
    fDirectory = made;
}

void NativeFileTest::TearDown() {
    // fDirectory is still empty if SetUp stopped before the directory was made, and then there is
    // nothing to remove.
    if (!fDirectory.empty()) {
        std::string command = "rm -rf '" + fDirectory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    ooClassSearchStack::DeleteAll(fNameSpace);
    ForgetBuiltinArchives();
    // Walks each bucket's chain of classes. A class lock is released only if it has a semaphore.
    // This needs the class table, so it comes before the name space is cleared.
    for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
        for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
            if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
    ooCriticalSection_Release(fNameSpace->fLock);
    ClearSystemNameSpace();
    // The thread outlives the test, and a result left here would refer to a heap that is no longer
    // current.
    ooThread_Current()->fResultObject = nullptr;
    EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
    gObjectHeap = fHeapsBefore[0];
    gNativeHeap = fHeapsBefore[1];
}

// Creates the file or replaces its content; an empty string gives an empty file. The stream is
// flushed and closed on return, so natives see the full content at once.
void NativeFileTest::WriteFile(const char* name, const std::string& content) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << content;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string NativeFileTest::ReadFile(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

ooString* NativeFileTest::NewString(const std::string& text) {
    ooString* s = nullptr;
    ::Thrown thrown = CatchThrow([&] {
        s = ooString::NewFromCString(text.c_str(), static_cast<int32_t>(text.size()));
    });
    EXPECT_EQ(thrown.fTag, nullptr);
    return s;
}

ooArray* NativeFileTest::NewBytes(int32_t length) {
    ooArray* array = nullptr;
    ::Thrown thrown = CatchThrow([&] {
        // The class of byte arrays, "[B", has to be loaded before an array of it can be allocated.
        array = ooArray_New(fNameSpace->LoadArrayClass("[B", nullptr, true), length);
    });
    EXPECT_EQ(thrown.fTag, nullptr);
    return array;
}

namespace {
// Finds the address of the descriptor field inside the holder from the name of its class. Any name
// but these four gives null, which the callers below do not expect, so a new holder class needs a
// row here first.
ooObject** HolderSlot(ooObject* holder, const char* className) {
    ooTransitionVector* row = nullptr;
    if (std::strcmp(className, "java/io/FileInputStream") == 0) row = ooWK_java_io_FileInputStream_fd;
    if (std::strcmp(className, "java/io/FileOutputStream") == 0) row = ooWK_java_io_FileOutputStream_fd;
    if (std::strcmp(className, "java/io/RandomAccessFile") == 0) row = ooWK_java_io_RandomAccessFile_fd;
    if (std::strcmp(className, "orvo/nio/channels/FileChannelImpl") == 0) row = ooWK_orvo_nio_channels_FileChannelImpl_fd;
    return row == nullptr ? nullptr : static_cast<ooObject**>(WellKnownField(row, holder));
}
}  // namespace

// Wraps an existing descriptor number and opens nothing itself. className must be one that
// HolderSlot knows.
ooObject* NativeFileTest::NewHolder(const char* className, int fd) {
    ooObject* holder = nullptr;
    ::Thrown thrown = CatchThrow([&] {
        ooClass* cls = fNameSpace->LoadClass(className, nullptr, true, true, true, false, false);
        holder = ooObject_New(cls, 0);
        ooObject* descriptor = ooNativeFileCommon::newFileDescriptor(fd);
        ooObject_StoreObject(holder, HolderSlot(holder, className), descriptor);
    });
    EXPECT_EQ(thrown.fTag, nullptr) << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
    return holder;
}

ooObject* NativeFileTest::DescriptorOf(ooObject* holder, const char* className) {
    return *HolderSlot(holder, className);
}

// Reads the number back through the same field that NewHolder filled, so a test can see what a
// native did to it.
int NativeFileTest::FDOf(ooObject* holder, const char* className) {
    return ooNativeFileCommon::getFD(DescriptorOf(holder, className), false);
}

ooObject* NativeFileTest::NewFile(const std::string& path) {
    ooObject* file = nullptr;
    ::Thrown thrown = CatchThrow([&] {
        file = ooObject_New(fNameSpace->LoadClass("java/io/File", nullptr, true, true, true, false, false), 0);
        ooString* text = ooString::NewFromCString(path.c_str(), static_cast<int32_t>(path.size()));
        // The path is stored directly in the field, so texts such as "" or "/../../plain" reach
        // the natives without being normalised.
        ooObject_StoreObject(file, static_cast<ooObject**>(WellKnownField(ooWK_java_io_File_path, file)), text);
    });
    EXPECT_EQ(thrown.fTag, nullptr) << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
    return file;
}
