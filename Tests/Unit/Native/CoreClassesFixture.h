// A fresh VM with the core classes of the built-in System.kep loaded, for tests that call
// natives directly: new heaps and a new system name space per test. The VM's exception
// classes cannot be constructed here, so exceptions arrive as their class names.
#ifndef NATIVE_CORE_CLASSES_FIXTURE_H
#define NATIVE_CORE_CLASSES_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "../TryFrameSupport.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

struct ooMemory;

class CoreClassesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The class (or array class, by descriptor) loaded and linked; null on failure.
    ooClass* Load(const char* name);
    ooArray* NewArray(const char* descriptor, int32_t length);
    ooString* Intern(const char* text) { return fNameSpace->Intern(text, -1); }
    // A string that is not interned, with its UTF-8 form only.
    ooString* NewString(const char* text);
    // An instance made without running a constructor.
    ooObject* NewInstance(const char* className);

    ooNameSpace* fNameSpace = nullptr;

private:
    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
};

// The class name a throw delivered ("" when the body returned; "(object)" for an exception
// object).
template <typename Body>
std::string ThrownClass(Body body) {
    Thrown thrown = CatchThrow(body);
    if (thrown.fTag == nullptr) return "";
    if (std::string(thrown.fTag) == "ooObject*") return "(object)";
    return static_cast<const char*>(thrown.fValue);
}

#endif  // NATIVE_CORE_CLASSES_FIXTURE_H
