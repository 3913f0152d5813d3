// A VM with the core classes of the built-in System.kep loaded, for natives that work on
// real strings, arrays and class-library objects. The VM's exception classes are not
// constructed here, so every exception arrives as its class name (ThrownBy).
#ifndef CORE_CLASSES_FIXTURE_H
#define CORE_CLASSES_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../TryFrameSupport.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

using Units = std::vector<uint16_t>;

// The class name a throw out of the body delivered; "" when it returned.
template <typename Body>
std::string ThrownBy(Body body) {
    // A null tag means that the body returned. With kThrowTagObject the value is an exception
    // object, not text, so it is reported as "(object)" and not cast to a C string.
    Thrown thrown = CatchThrow(body);
    if (thrown.fTag == nullptr) return "";
    if (std::strcmp(thrown.fTag, kThrowTagObject) == 0) return "(object)";
    return static_cast<const char*>(thrown.fValue);
}

// Every test gets fresh heaps and a fresh system name space, so objects must not be kept from one
// test to the next.
class TextNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function static, shared by all tests built on this fixture, so the memory system is
        // set up once per process while the heaps are made anew each time.
        static bool memorySystem = false;
        if (!memorySystem) {
            InitMemorySystem();
            memorySystem = true;
        }
        // Saved before InitHeaps so that TearDown can put the earlier heaps back.
        fHeapsBefore[0] = gObjectHeap;
        fHeapsBefore[1] = gNativeHeap;
        // Clears sizes that an earlier test may have left in the global options.
        gCmdLineArgs.fHeapInitial = 0;
        gCmdLineArgs.fHeapMaximum = 0;
        gCmdLineArgs.fNativeHeapInitial = 0;
        gCmdLineArgs.fNativeHeapMaximum = 0;
        ASSERT_EQ(InitHeaps(), 1);
        // The order matters from here: the name space must exist before archives are pushed onto
        // it, and the archives must be there before the core classes can be loaded from them.
        ASSERT_EQ(CreateSystemNameSpace(), 0);
        fNameSpace = SystemNameSpace();
        InitWellKnownSymbols();
        ForgetBuiltinArchives();
        ASSERT_TRUE(RegisterSystemArchive());
        PushBuiltinArchives(fNameSpace);
        // A throw is caught here so that it fails the setup with the class name as its message.
        Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
        ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
    }

    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        // Walks each bucket's chain through fLink while the table still exists. A class lock
        // without a semaphore has nothing to release and is skipped.
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
                if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
        ooCriticalSection_Release(fNameSpace->fLock);
        ClearSystemNameSpace();
        // The thread outlives this test's heap, so it must not keep a pointer to an object in it.
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
        gObjectHeap = fHeapsBefore[0];
        gNativeHeap = fHeapsBefore[1];
    }

    // Returns nullptr after recording a failure if loading throws, so callers have to check the
    // result.
    ooClass* Load(const char* name) {
        ooClass* cls = nullptr;
        Thrown thrown = CatchThrow([&] { cls = fNameSpace->LoadClass(name, nullptr, true, true, false, false, false); });
        EXPECT_EQ(thrown.fTag, nullptr) << name;
        return cls;
    }

    // A string holding only the UTF-8 form.
    ooString* UTF8(const char* text) {
        return ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>(text), -1, false);
    }
    ooArray* CharArray(const Units& units) {
        ooArray* array = ooArray_New(ooObjectModel_Services().fCharArrayClass, static_cast<int32_t>(units.size()));
        for (size_t i = 0; i < units.size(); ++i) array->fChar[i] = units[i];
        return array;
    }
    // A string holding only the char[] form.
    ooString* Chars(const Units& units) {
        // The array is new on each call, so two strings made here share no storage and tests can
        // compare their array pointers.
        return ooString::NewFromCharArray(CharArray(units), 0, static_cast<int32_t>(units.size()), true);
    }
    ooString* Chars(const char* ascii) {
        Units units(ascii, ascii + std::strlen(ascii));
        return Chars(units);
    }
    static Units AllChars(ooString* s) {
        Units units(static_cast<size_t>(s->fCharLength));
        ooString::GetChars(s, units.data());
        return units;
    }
    // Keeps the low byte of each unit: U+00E9 becomes the byte E9, but U+0178 would become 'x'.
    // Text above U+00FF has to be compared through AllChars.
    static std::string Ascii(ooString* s) {
        std::string out;
        for (uint16_t c : AllChars(s)) out += static_cast<char>(c);
        return out;
    }
    ooString* Intern(const char* text) { return fNameSpace->Intern(text, -1); }

    // Index 0 holds the object heap and index 1 the native heap.
    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
    ooNameSpace* fNameSpace = nullptr;
};

#endif  // CORE_CLASSES_FIXTURE_H
