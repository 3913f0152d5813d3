// The core classes of the built-in System.kep, loaded over fresh heaps for each test, and
// a java.lang.Thread object for the test program's main thread record (made without its
// constructor, with the fields the natives and the thread system read).
#ifndef THREAD_NATIVES_FIXTURE_H
#define THREAD_NATIVES_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "../../TryFrameSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

struct ooNameSpace;
struct ooThread;

class ThreadNativesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ooClass* LoadClass(const char* name);
    ooString* Intern(const char* text);
    // A Thread object without constructor: name, sleeper and parker set, no record.
    ooObject* NewThreadObject(const char* name);
    ooObject* NewObject(const char* className);
    ooObject* NewThreadGroupObject();

    // The class name of what the body threw ("" when it returned): a thrown object gives
    // its class's name, a thrown text (exceptions that cannot be made here) the text.
    template <typename Body>
    std::string ThrownName(Body body, ooObject** object = nullptr) {
        Thrown thrown = CatchThrow(body);
        if (object != nullptr) *object = nullptr;
        if (thrown.fTag == nullptr) return "";
        if (std::string(thrown.fTag) == kThrowTagObject) {
            ooObject* thrownObject = static_cast<ooObject*>(thrown.fValue);
            if (object != nullptr) *object = thrownObject;
            return thrownObject != nullptr ? ooObject_ClassName(thrownObject) : "(null)";
        }
        return static_cast<const char*>(thrown.fValue);
    }

    // The fields of the Thread object by name, for setting up and checking.
    int32_t* IntField(ooObject* object, const char* name);
    int64_t* LongField(ooObject* object, const char* name);
    ooObject** RefField(ooObject* object, const char* name);
    // The name of an enum constant.
    std::string EnumName(ooObject* constant);

    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
    ooNameSpace* fNameSpace = nullptr;
    ooThread* fMain = nullptr;
    ooObject* fSelf = nullptr;  // the main record's Thread object
    ooObject* fSavedName = nullptr;
};

#endif  // THREAD_NATIVES_FIXTURE_H
