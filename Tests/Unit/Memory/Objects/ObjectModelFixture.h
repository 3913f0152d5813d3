// A small world for object-model tests: a test heap whose blocks report sizes the way the
// VM's heap does, and class records for a handful of classes with their relations.
#ifndef OBJECT_MODEL_FIXTURE_H
#define OBJECT_MODEL_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Memory/Objects/ooString.h"

// What a call threw: the thrown class name (the exception classes are not loaded in these
// tests, so throws carry the class name as text), or null when it returned.
const char* ThrownBy(const std::function<void()>& body);

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain class with the given instance size, superclass and flags.
    ooClass* NewClass(const char* name, ooClass* super, uint32_t instanceSize,
                      uint16_t flags = ooRESOLVED, uint16_t internal = 0);
    ooClass* NewPrimitive(const char* name, uint32_t size);
    // An interned-like UTF-8 name string in static-lifetime memory.
    ooString* Name(const char* text);
    // Allocates from the VM's object heap (made fresh by SetUp) instead of the test heap.
    void UseObjectHeap();
    ooArrayClass* ArrayOf(ooClass* element) {
        return static_cast<ooArrayClass*>(ooObjectModel_Services().fGetArrayClass(element));
    }

    ooClass* fObject = nullptr;
    ooClass* fCloneable = nullptr;
    ooClass* fSerializable = nullptr;
    ooClass* fString = nullptr;
    ooClass* fInteger = nullptr;
    ooClass* fNumber = nullptr;
    ooClass* fInt = nullptr;
    ooClass* fLong = nullptr;
    ooClass* fByte = nullptr;
    ooClass* fChar = nullptr;

private:
    ooObjectModelServices fSaved{};
};

// Test heap statistics, reset by each test.
struct ModelHeap {
    int allocations = 0;
    uint32_t lastSize = 0;
    int constructorsRun = 0;
    ooObject* constructed = nullptr;
    int cardMarks = 0;
    int links = 0;
    bool compacting = false;
    // Requests above this many bytes fail as an exhausted heap does.
    uint32_t limit = 1 << 20;
};
extern ModelHeap gModelHeap;

#endif  // OBJECT_MODEL_FIXTURE_H
