// A fresh VM for class-loading tests: new heaps and a new system name space per test, and
// helpers that build the records a class-file parser or the array-class maker would.
#ifndef CLASS_LOADING_FIXTURE_H
#define CLASS_LOADING_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../TryFrameSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Objects/ooString.h"

// A method as a test declares it: name, descriptor and method flags.
struct MethodSpec {
    const char* fName;
    const char* fSignature;
    uint16_t fFlags;
};

class ClassLoadingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A class-file class record of the name space with the name and superclass set.
    ooJClass* NewClass(const char* name, ooClass* super = nullptr);
    // An array class record over the element (depth 1 more than an array element's),
    // like the array-class maker's: element size, flags, name, class word.
    ooArrayClass* NewArrayClass(ooClass* element);
    // Gives the class method records as the parser would (interned name and descriptor,
    // flags, declaring class), in the order given; the first record.
    ooMethod* SetMethods(ooClass* cls, std::initializer_list<MethodSpec> specs);
    // Gives the object model a char[] class, for strings made from characters.
    void UseCharArrays();
    // An instance of the class (the class's fInstanceSize bytes).
    ooObject* NewInstance(ooClass* cls);
    const char* Text(ooString* s) { return reinterpret_cast<const char*>(s->fUTFText); }

    ooNameSpace* fNameSpace = nullptr;
    // The class of java.lang.Class (so that class records get a class word).
    ooClass* fClassClass = nullptr;
};

// The class name a throw delivered: the VM's exception classes are not loaded in these
// tests, so every exception comes as its class name with the tag "const char*". Null when
// the body returned.
template <typename Body>
std::string ThrownClass(Body body) {
    Thrown thrown = CatchThrow(body);
    if (thrown.fTag == nullptr) return "";
    return static_cast<const char*>(thrown.fValue);
}

#endif  // CLASS_LOADING_FIXTURE_H
