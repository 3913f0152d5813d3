// The fixture of the class and class-loader native tests: the core classes of the
// built-in System.kep are loaded, the ecj-compiled classes of the package "classes" are
// found on a (non-boot) class path, the built-in native tables are registered, and the
// natives are called directly as C functions. The VM's exception factories are made ready
// over a stand-in Throwable.fillInStackTrace that records nothing, and System.arraycopy
// is a plain copy (unless the class library's own tables are registered), so exceptions
// arrive as objects; Outcome reports
// the class name and Message the detail message of the last one.
#ifndef CLASS_NATIVES_FIXTURE_H
#define CLASS_NATIVES_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../../TryFrameSupport.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Calls/ooCallGlue.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Native/Classes/ooClassNatives.h"
#include "Native/Tables/ooBuiltinNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

// Throwable.fillInStackTrace for the tests: the stack trace stays empty.
inline ooObject* KeepNoStackTrace(ooObject* throwable) { return throwable; }
inline ooNativeMethodRow* ThrowableTestRows() {
    static ooNativeMethodRow rows[] = {
        {"fillInStackTrace", "()Ljava/lang/Throwable;", reinterpret_cast<void*>(&KeepNoStackTrace)},
        {nullptr, nullptr, nullptr},
    };
    return rows;
}

// System.arraycopy for the tests, which the class library's string and loader code uses:
// a plain copy of the elements, no checks.
inline void CopyElements(ooArray* from, int32_t fromIndex, ooArray* to, int32_t toIndex, int32_t count) {
    uint32_t size = static_cast<ooArrayClass*>(from->Class())->fElementSize;
    std::memmove(reinterpret_cast<uint8_t*>(to->fByte) + toIndex * size,
                 reinterpret_cast<uint8_t*>(from->fByte) + fromIndex * size, count * size);
}
inline ooNativeMethodRow* SystemTestRows() {
    static ooNativeMethodRow rows[] = {
        {"arraycopy", "(Ljava/lang/Object;ILjava/lang/Object;II)V", reinterpret_cast<void*>(&CopyElements)},
        {nullptr, nullptr, nullptr},
    };
    return rows;
}

class ClassNatives : public ::testing::Test {
protected:
    void SetUp() override {
        static bool memorySystem = false;
        if (!memorySystem) {
            InitMemorySystem();
            memorySystem = true;
        }
        uint32_t count = 0;
        ooNativeTable* const* tables = BuiltinNativeTables(&count);
        for (uint32_t i = 0; i < count; ++i) RegisterNativeTable(tables[i]);
        static ooNativeTable throwableTable = {"java/lang/Throwable", ThrowableTestRows(), nullptr, nullptr};
        RegisterNativeTable(&throwableTable);  // refused when the class library has its own
        static ooNativeTable systemTable = {"java/lang/System", SystemTestRows(), nullptr, nullptr};
        RegisterNativeTable(&systemTable);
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
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, CLASS_NATIVES_FIXTURE_DIR, fNameSpace, false);
        Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
        ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
        thrown = CatchThrow([&] { InitVMExceptions(); });
        ASSERT_EQ(thrown.fTag, nullptr) << Describe(thrown);
    }

    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
                if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
        ooCriticalSection_Release(fNameSpace->fLock);
        ooException::sReady = false;
        ClearSystemNameSpace();
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
        gObjectHeap = fHeapsBefore[0];
        gNativeHeap = fHeapsBefore[1];
    }

    // A class or array class by internal name, linked and initialised; null (and a test
    // failure) when it cannot be loaded.
    ooClass* Load(const char* name) {
        ooClass* cls = nullptr;
        Thrown thrown = CatchThrow([&] { cls = fNameSpace->LoadClass(name, nullptr, true, true, true, false, false); });
        EXPECT_EQ(thrown.fTag, nullptr) << name << ": " << Describe(thrown);
        return cls;
    }

    // A string as Java code makes it: with its characters.
    ooString* Str(const char* text) {
        ooString* s = ooString::NewFromCString(text, -1);
        ooString::EnsureUnicode(s);
        return s;
    }
    static std::string Text(ooString* s) {
        if (s == nullptr) return "(null)";
        if (s->fUTFText == nullptr) ooString::EnsureUTF8(s);
        return s->UTFChars();
    }

    // The class name of what a throw delivered: the text of a VM exception that could not
    // be made, or the class of a thrown object; "" when nothing was thrown.
    std::string Describe(const Thrown& thrown) {
        fMessage = "";
        if (thrown.fTag == nullptr) return "";
        if (std::strcmp(thrown.fTag, kThrowTagObject) != 0) return static_cast<const char*>(thrown.fValue);
        ooObject* exception = static_cast<ooObject*>(thrown.fValue);
        ooString* message = *static_cast<ooString**>(WellKnownField(ooWK_java_lang_Throwable_detailMessage, exception));
        fMessage = message != nullptr ? Text(message) : "(none)";
        return ooObject_ClassName(exception);
    }
    template <typename Body>
    std::string Outcome(Body body) {
        return Describe(CatchThrow(body));
    }
    // The detail message of the exception Outcome reported last ("(none)" without one).
    std::string Message() const { return fMessage; }

    // A static method of a fixture class, called through the call glue.
    ooObject* CallStatic(ooClass* cls, const char* name) {
        ooMethod* method = nullptr;
        CatchThrow([&] { method = ooClass::FindMethod(cls, fNameSpace->Intern(name, -1), nullptr, true, false); });
        EXPECT_NE(method, nullptr) << name;
        if (method == nullptr) return nullptr;
        ooValue value{};
        Thrown thrown = CatchThrow([&] { value = CallMethodVarargs(method, nullptr); });
        EXPECT_EQ(Describe(thrown), "") << name;
        return value.fValue.fObject;
    }

    // The int in a static field of the class.
    int32_t StaticInt(ooClass* cls, const char* name) {
        ooField* field = ooClass::FindField(cls, fNameSpace->Intern(name, -1), nullptr, true, false);
        EXPECT_NE(field, nullptr) << name;
        int32_t value = 0;
        if (field != nullptr) std::memcpy(&value, field->fAddress, 4);
        return value;
    }

    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
    ooNameSpace* fNameSpace = nullptr;
    std::string fMessage;
};

#endif  // CLASS_NATIVES_FIXTURE_H
