// The fixture of the tests that run ecj-compiled classes of the package "quick" through
// the interpreter: the core classes of the built-in System.kep are loaded, linked and
// initialised, the fixture classes are found on the class path, and static methods of
// quick/Main are called through the call glue.
#ifndef QUICKEN_FIXTURE_H
#define QUICKEN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../TryFrameSupport.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/Tables/ooBuiltinNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace quicken {

// The instructions that name a constant-pool entry and must not survive their first run.
inline bool Unquickened(uint8_t op) {
    switch (op) {
        case kJOP_getstatic: case kJOP_putstatic: case kJOP_getfield: case kJOP_putfield:
        case kJOP_invokevirtual: case kJOP_invokespecial: case kJOP_invokestatic:
        case kJOP_invokeinterface: case kJOP_new: case kJOP_anewarray: case kJOP_checkcast:
        case kJOP_instanceof: case kJOP_multianewarray: case kJOP_ldc: case kJOP_ldc_w:
        case kJOP_ldc2_w:
            return true;
        default:
            return false;
    }
}

class Quicken : public ::testing::Test {
protected:
    void SetUp() override {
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
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, QUICKEN_FIXTURE_DIR, fNameSpace, false);
        RegisterBuiltinNatives();  // as start-up does: attaching a thread runs Thread's Java code
        Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
        ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
        fMain = Load("quick/Main");
        ASSERT_NE(fMain, nullptr);
    }

    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
                if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
        ooCriticalSection_Release(fNameSpace->fLock);
        ClearSystemNameSpace();
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
        // The other suites of this program make their objects outside any heap; with this
        // test's heap in place they would not count as objects. Its memory stays mapped.
        gObjectHeap = fHeapsBefore[0];
        gNativeHeap = fHeapsBefore[1];
    }

    ooClass* Load(const char* name) {
        ooClass* cls = nullptr;
        Thrown thrown = CatchThrow([&] { cls = fNameSpace->LoadClass(name, nullptr, true, true, true, false, false); });
        EXPECT_EQ(thrown.fTag, nullptr) << name << ": " << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
        return cls;
    }

    ooString* Intern(const char* text) { return fNameSpace->Intern(text, -1); }

    ooMethod* Method(ooClass* cls, const char* name) {
        ooMethod* method = nullptr;
        CatchThrow([&] { method = ooClass::FindMethod(cls, Intern(name), nullptr, false, false); });
        if (method == nullptr) CatchThrow([&] { method = ooClass::FindMethod(cls, Intern(name), nullptr, true, false); });
        EXPECT_NE(method, nullptr) << name;
        return method;
    }

    ooField* Field(ooClass* cls, const char* name) {
        ooField* field = nullptr;
        CatchThrow([&] { field = ooClass::FindField(cls, Intern(name), nullptr, false, false); });
        if (field == nullptr) CatchThrow([&] { field = ooClass::FindField(cls, Intern(name), nullptr, true, false); });
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // Calls a static method of quick/Main with the arguments; the thrown class name lands
    // in fThrown ("" when it returned).
    template <typename... Args>
    ooValue Call(const char* name, Args... args) {
        return CallIn(fMain, name, args...);
    }
    // The same for a static method of another class.
    template <typename... Args>
    ooValue CallIn(ooClass* cls, const char* name, Args... args) {
        ooValue value{};
        ooMethod* method = Method(cls, name);
        if (method == nullptr) return value;
        Thrown thrown = CatchThrow([&] { value = CallMethodVarargs(method, nullptr, args...); });
        fThrown = thrown.fTag == nullptr ? "" : std::strcmp(thrown.fTag, kThrowTagObject) == 0
                                                    ? "(object)"
                                                    : static_cast<const char*>(thrown.fValue);
        return value;
    }

    // The opcodes of the method's code, one per instruction (the fixtures use no switch).
    std::vector<uint8_t> Opcodes(const char* name) {
        std::vector<uint8_t> ops;
        ooMethod* method = Method(fMain, name);
        if (method == nullptr) return ops;
        const uint8_t* code = method->fByteCode->Code();
        for (uint32_t pc = 0; pc < method->fByteCode->CodeLength();) {
            uint8_t op = code[pc];
            ops.push_back(op);
            EXPECT_NE(kOpcodeLength[op], 0) << name << " at " << pc;
            if (kOpcodeLength[op] == 0) break;
            pc += kOpcodeLength[op];
        }
        return ops;
    }
    static bool Has(const std::vector<uint8_t>& ops, uint8_t op) {
        for (uint8_t o : ops)
            if (o == op) return true;
        return false;
    }
    // Every resolving instruction of the method was rewritten, and each expected quick
    // form is there.
    void ExpectQuickened(const char* name, std::initializer_list<uint8_t> forms) {
        std::vector<uint8_t> ops = Opcodes(name);
        for (uint8_t op : ops) EXPECT_FALSE(Unquickened(op)) << name << " still holds " << kOpcodeName[op];
        for (uint8_t form : forms) EXPECT_TRUE(Has(ops, form)) << name << " lacks " << kOpcodeName[form];
    }

    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
    ooNameSpace* fNameSpace = nullptr;
    ooClass* fMain = nullptr;
    std::string fThrown;
};

}  // namespace quicken

#endif  // QUICKEN_FIXTURE_H
