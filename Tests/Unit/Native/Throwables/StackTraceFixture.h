// The stack-trace tests' world: the core classes of the built-in System.kep plus the
// ecj-compiled classes of the package "traces", with helpers to find methods, the
// instructions inside them and the source lines the fixtures mark with "// @name".
//
// HandBuiltStack pushes interpreter activations the way the interpreter lays them out (a
// 'JAVA' link frame over a chain of ooFrame records), each stopped at an invoke
// instruction, so that a walk sees exactly the frames a case names.
#ifndef STACK_TRACE_FIXTURE_H
#define STACK_TRACE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../../TryFrameSupport.h"
#include "ClassLoading/Archives/ooBuiltinArchives.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "ClassLoading/SearchPath/ooClassPath.h"
#include "ClassLoading/SearchPath/ooClassSearchStack.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

// A method stopped at its nth invoke instruction (from 0).
struct StoppedAt {
    ooMethod* fMethod;
    // Offset of the invoke's own opcode. Where the address after the instruction is needed,
    // fLength is added.
    uint32_t fPC;
    uint8_t fLength;  // the invoke instruction's length
};

// Owns the frames and the link frame and keeps them on the current thread from construction to
// destruction. The thread and the frames hold addresses inside this object, so it must not be
// copied or moved while linked, and several of them have to be destroyed in the reverse order of
// their construction.
class HandBuiltStack {
public:
    // The vector gets its full size at once, since the loop stores addresses of its elements and a
    // later reallocation would leave them dangling.
    explicit HandBuiltStack(const std::vector<StoppedAt>& newestFirst) : fFrames(newestFirst.size()) {
        size_t n = newestFirst.size();
        for (size_t i = 0; i < n; ++i) {
            ooFrame& frame = fFrames[i];
            std::memset(&frame, 0, sizeof frame);
            frame.fMethod = newestFirst[i].fMethod;
            // A frame stores where its caller goes on, not its own position. With the caller's
            // invoke at offset 4 and 3 bytes long, fPC is code + 7 and fPCDelta 3, so a walk finds
            // the invoke again at 7 - 3 = 4. The oldest frame has no caller and keeps the null fFP
            // that ends the chain.
            if (i + 1 < n) {
                const StoppedAt& caller = newestFirst[i + 1];
                frame.fFP = &fFrames[i + 1];
                frame.fPC = caller.fMethod->fByteCode->Code() + caller.fPC + caller.fLength;
                frame.fPCDelta = caller.fLength;
            }
            // The frames have no operand stacks of their own; all of them point at the same four
            // zero words.
            frame.fFSP = fSlots;
        }
        std::memset(&fLink, 0, sizeof fLink);
        fLink.fType = kLinkFrameJava;
        if (n > 0) {
            fLink.fFP = &fFrames[0];
            // The newest method's position is kept here, at the invoke itself and without its
            // length added, unlike the callers' positions in the frames.
            fLink.fPC = newestFirst[0].fMethod->fByteCode->Code() + newestFirst[0].fPC;
        }
        fLink.fSP = fSlots;
        fLink.fFSP = fSlots;
        ooThread* thread = ooThread_Current();
        // The old head has to be saved before it is replaced, because the destructor puts it back
        // from here.
        fLink.fPrevious = thread->fLinkFrameQueue;
        thread->fLinkFrameQueue = &fLink;
    }
    ~HandBuiltStack() { ooThread_Current()->fLinkFrameQueue = fLink.fPrevious; }

private:
    std::vector<ooFrame> fFrames;
    ooILinkFrame fLink;
    uint32_t fSlots[4] = {0, 0, 0, 0};
};

// Builds fresh heaps and a fresh system name space for each test and puts the former heaps back
// afterwards. A derived fixture calls this SetUp before its own steps and this TearDown after
// them.
class StackTraceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the memory system is set up once per process although SetUp runs for each
        // test.
        static bool memorySystem = false;
        if (!memorySystem) {
            InitMemorySystem();
            memorySystem = true;
        }
        // Saved before InitHeaps, which sets up this test's heaps in the same globals.
        fHeapsBefore[0] = gObjectHeap;
        fHeapsBefore[1] = gNativeHeap;
        // Cleared so that heap sizes left in the global arguments by something else do not reach
        // this test's heaps.
        gCmdLineArgs.fHeapInitial = 0;
        gCmdLineArgs.fHeapMaximum = 0;
        gCmdLineArgs.fNativeHeapInitial = 0;
        gCmdLineArgs.fNativeHeapMaximum = 0;
        ASSERT_EQ(InitHeaps(), 1);
        ASSERT_EQ(CreateSystemNameSpace(), 0);
        fNameSpace = SystemNameSpace();
        InitWellKnownSymbols();
        // Starts the registration from nothing, whatever an earlier test left registered.
        ForgetBuiltinArchives();
        ASSERT_TRUE(RegisterSystemArchive());
        PushBuiltinArchives(fNameSpace);
        ooCmdLineArgs::PushClassPath(&gCmdLineArgs, TRACE_FIXTURE_DIR, fNameSpace, false);
        Thrown thrown = CatchThrow([&] { fNameSpace->LoadCoreClasses(); });
        ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
        fChain = Load("traces/Chain");
        fFailure = Load("traces/Failure");
        ASSERT_NE(fChain, nullptr);
        ASSERT_NE(fFailure, nullptr);
    }

    void TearDown() override {
        ooClassSearchStack::DeleteAll(fNameSpace);
        ForgetBuiltinArchives();
        // Walks each bucket's chain and releases the class locks that were really made, which has
        // to happen while the name space still leads to the classes.
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink)
                if (cls->fClassLock.fSemaphore != nullptr) ooCriticalSection_Release(&cls->fClassLock);
        ooCriticalSection_Release(fNameSpace->fLock);
        ClearSystemNameSpace();
        // The last result may lie in this test's heap, which stops being the current one below.
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every link frame was popped";
        gObjectHeap = fHeapsBefore[0];
        gNativeHeap = fHeapsBefore[1];
    }

    // Takes the slashed name. A throw is reported as a non-fatal failure and gives null, so
    // callers that go on to use the class assert on it.
    ooClass* Load(const char* name) {
        ooClass* cls = nullptr;
        Thrown thrown = CatchThrow([&] { cls = fNameSpace->LoadClass(name, nullptr, true, true, true, false, false); });
        EXPECT_EQ(thrown.fTag, nullptr) << name << ": " << (thrown.fTag ? static_cast<const char*>(thrown.fValue) : "");
        return cls;
    }

    ooString* Intern(const char* text) { return fNameSpace->Intern(text, -1); }

    ooMethod* Method(ooClass* cls, const char* name, const char* signature) {
        ooMethod* method = nullptr;
        // FindMethod looks for one kind at a time, so instance methods are tried first and static
        // ones next. Each try has its own CatchThrow, so a throw in the first does not prevent the
        // second.
        for (bool wantStatic : {false, true}) {
            if (method != nullptr) break;
            CatchThrow([&] { method = ooClass::FindMethod(cls, Intern(name), Intern(signature), wantStatic, false); });
        }
        EXPECT_NE(method, nullptr) << name << signature;
        return method;
    }

    // Finds instance fields only, by name and without a signature.
    ooField* Field(ooClass* cls, const char* name) {
        ooField* field = nullptr;
        CatchThrow([&] { field = ooClass::FindField(cls, Intern(name), nullptr, false, false); });
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // The method stopped at its nth invoke instruction.
    StoppedAt At(ooClass* cls, const char* name, const char* signature, int nth = 0) {
        ooMethod* method = Method(cls, name, signature);
        StoppedAt stop = {method, 0, 0};
        if (method == nullptr) return stop;
        const uint8_t* code = method->fByteCode->Code();
        // Steps from instruction to instruction, so that an operand byte with the value of an
        // invoke opcode is not taken for one.
        for (uint32_t pc = 0; pc < method->fByteCode->CodeLength();) {
            uint8_t op = code[pc];
            if (op == kJOP_invokevirtual || op == kJOP_invokespecial || op == kJOP_invokestatic ||
                op == kJOP_invokeinterface) {
                // Compares first and counts down after: with nth 1 the first invoke sees 1 and
                // leaves 0, and the second one matches.
                if (nth-- == 0) {
                    stop.fPC = pc;
                    stop.fLength = kOpcodeLength[op];
                    return stop;
                }
            }
            // A length of 0 in the table gives no way to step on and would loop here for ever, so
            // the search ends as a failure.
            if (kOpcodeLength[op] == 0) break;
            pc += kOpcodeLength[op];
        }
        ADD_FAILURE() << "no such invoke in " << name;
        return stop;
    }

    // The line of the fixture source that carries "// @marker".
    static int MarkedLine(const char* file, const char* marker) {
        std::ifstream in(std::string(TRACE_FIXTURE_SOURCE_DIR) + "/traces/" + file);
        std::string line;
        std::string tag = std::string("// @") + marker;
        for (int number = 1; std::getline(in, line); ++number) {
            size_t at = line.find(tag);
            // The tag has to end the line: "// @deep" is not found in a line ending in "//
            // @deep-two", nor in one with blanks after it.
            if (at != std::string::npos && at + tag.size() == line.size()) return number;
        }
        ADD_FAILURE() << "no marker " << marker << " in " << file;
        // Records also use -1 for an unknown line, so the failure reported above is what keeps a
        // missing marker from matching one.
        return -1;
    }

    // The object must be a string or null. Null gets a text of its own, so that a comparison fails
    // readably. EnsureUTF8 has to come before the characters are read.
    static std::string Text(ooObject* string) {
        if (string == nullptr) return "<null>";
        ooString* s = static_cast<ooString*>(string);
        ooString::EnsureUTF8(s);
        return s->UTFChars();
    }

    template <typename T>
    T FieldValue(ooObject* object, ooClass* cls, const char* name) {
        // T must have the size of the Java field, since sizeof T bytes are copied from its offset:
        // int32_t for an int, uint8_t for a boolean. A missing field gives the zero value.
        T value{};
        ooField* field = Field(cls, name);
        if (field != nullptr) std::memcpy(&value, reinterpret_cast<uint8_t*>(object) + field->Offset(), sizeof value);
        return value;
    }

    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
    ooNameSpace* fNameSpace = nullptr;
    ooClass* fChain = nullptr;
    ooClass* fFailure = nullptr;
};

#endif  // STACK_TRACE_FIXTURE_H
