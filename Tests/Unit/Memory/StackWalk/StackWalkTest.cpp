// The stack walker on hand-built frame chains: interpreter activations behind 'JAVA' link
// frames, native-method frames and other kinds; lines and offsets; the printed trace; the
// root scan of locals, operand stacks and GC frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "../Objects/ObjectModelFixture.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Memory/StackWalk/ooStackTracePrint.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

struct Captured : ooOutputStream {
    std::string fText;
    void Write(const char* data, int length) override { fText.append(data, length); }
};

// An interpreter segment of activations laid out on a word array the way the interpreter
// lays them out: each activation's record sits above its operand stack; the callee's
// arguments are the caller's top operand words and the callee's first locals.
struct Stack {
    uint32_t fWords[256] = {};
    uint32_t* At(int index) { return &fWords[index]; }
    ooFrame* FrameAt(int index) { return reinterpret_cast<ooFrame*>(&fWords[index]); }
};

class StackWalkTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        fSelf = ooThread_Current();
        fSavedChain = fSelf->fLinkFrameQueue;
        fSavedDecimal = gCmdLineArgs.fDecimalOffsets;
        fSavedFullPath = gCmdLineArgs.fFullPath;
        fClass = NewClass("t/Walk", fObject, 8);
    }
    void TearDown() override {
        fSelf->fLinkFrameQueue = fSavedChain;
        gCmdLineArgs.fDecimalOffsets = fSavedDecimal;
        gCmdLineArgs.fFullPath = fSavedFullPath;
        for (ooMethod* method : fMethods) {
            ooByteCode::Delete(method->fByteCode);
            delete method;
        }
        ObjectModelTest::TearDown();
    }

    // A method of 40 bytes of code with lines 10 (from 0), 12 (from 20) and 13 (from 30).
    ooMethod* Method(const char* name, uint16_t args, uint16_t locals, uint16_t flags = 0, bool lines = true) {
        ooMethod* method = new ooMethod();
        method->fName = Name(name);
        method->fSignature = Name("()V");
        method->fNumArgs = args;
        method->fFlags = flags;
        method->fClass = fClass;
        std::vector<uint8_t> code(40, 0x00);
        code.back() = 0xB1;
        const uint8_t table[] = {0, 3, 0, 0, 0, 10, 0, 20, 0, 12, 0, 30, 0, 13};
        method->fByteCode = ooByteCode::Create(method, code.data(), 40, 4, locals, nullptr,
                                               lines ? table : nullptr, nullptr);
        fMethods.push_back(method);
        return method;
    }
    uint8_t* PC(ooMethod* method, int offset) { return method->fByteCode->Code() + offset; }

    void Link(std::vector<ooILinkFrame*> newestFirst) {
        for (size_t i = 0; i + 1 < newestFirst.size(); ++i) newestFirst[i]->fPrevious = newestFirst[i + 1];
        newestFirst.back()->fPrevious = nullptr;
        fSelf->fLinkFrameQueue = newestFirst.front();
    }
    ooILinkFrame JavaLink(ooFrame* newest, uint32_t* sp, uint8_t* pc, uint32_t* fsp) {
        ooILinkFrame frame{};
        frame.fType = kLinkFrameJava;
        frame.fFP = newest;
        frame.fSP = sp;
        frame.fPC = pc;
        frame.fFSP = fsp;
        return frame;
    }
    // The names of the frames a walk yields ("-" for a frame without method).
    std::vector<std::string> Walk(bool skip, bool javaOnly) {
        std::vector<std::string> names;
        StackTraceIterator frames(nullptr);
        while (javaOnly ? frames.NextJava(skip) : frames.Next(skip)) {
            ooMethod* method = frames.Method();
            names.push_back(method ? reinterpret_cast<const char*>(method->fName->fUTFText) : "-");
            if (names.size() > 20) break;
        }
        return names;
    }

    ooThread* fSelf = nullptr;
    ooILinkFrame* fSavedChain = nullptr;
    bool fSavedDecimal = true;
    bool fSavedFullPath = false;
    ooClass* fClass = nullptr;
    std::vector<ooMethod*> fMethods;
};

TEST_F(StackWalkTest, AnEmptyChainHasNoFrames) {
    fSelf->fLinkFrameQueue = nullptr;
    StackTraceIterator frames(nullptr);
    EXPECT_FALSE(frames.Next(false));
    EXPECT_EQ(frames.Method(), nullptr);
    EXPECT_EQ(frames.LineNumber(0, false), -1);
    EXPECT_EQ(frames.PCOffset(false), -1);
    Captured out;
    StackTraceIterator again(nullptr);
    again.PrintStackTrace(&out);
    EXPECT_EQ(out.fText, "\tThread is not running (no stack).\n");
    EXPECT_FALSE(CurrentThreadHasJavaFrame());
    Captured log;
    WriteThreadStackTrace(&log);
    EXPECT_EQ(log.fText, "") << "the logs get no line for a thread without Java frames";
}

// Java (inner, two activations) called from a native method called from Java (outer),
// with a GC frame between them: the walk reports every activation in order; the native
// frame and the frame without method only when segments are not skipped.
TEST_F(StackWalkTest, TheWalkCrossesNativeAndOtherFramesInOrder) {
    ooMethod* inner = Method("inner", 1, 2);
    ooMethod* middle = Method("middle", 2, 3);
    ooMethod* native = Method("nativeCall", 1, 0, ooNATIVE);
    ooMethod* outer = Method("outer", 1, 2);
    ooMethod* main = Method("main", 1, 1);

    Stack stack;
    // Inner segment: middle (oldest) calls inner.
    ooFrame* middleFrame = stack.FrameAt(100);
    *middleFrame = ooFrame{};
    middleFrame->fMethod = middle;
    ooFrame* innerFrame = stack.FrameAt(80);
    *innerFrame = ooFrame{};
    innerFrame->fMethod = inner;
    innerFrame->fFP = middleFrame;
    innerFrame->fFSP = stack.At(110);
    innerFrame->fPC = PC(middle, 29);
    innerFrame->fPCDelta = 3;
    ooILinkFrame innerLink = JavaLink(innerFrame, stack.At(76), PC(inner, 4), stack.At(97));

    ooNativeCallFrame nativeLink{};
    nativeLink.fType = kLinkFrameNativeCall;
    nativeLink.fMethod = native;

    ooGCFrame gcFrame{};
    gcFrame.fType = kLinkFrameGC;

    // Outer segment: main calls outer, which called the native method.
    ooFrame* mainFrame = stack.FrameAt(200);
    *mainFrame = ooFrame{};
    mainFrame->fMethod = main;
    ooFrame* outerFrame = stack.FrameAt(180);
    *outerFrame = ooFrame{};
    outerFrame->fMethod = outer;
    outerFrame->fFP = mainFrame;
    outerFrame->fFSP = stack.At(210);
    outerFrame->fPC = PC(main, 23);
    outerFrame->fPCDelta = 3;
    ooILinkFrame outerLink = JavaLink(outerFrame, stack.At(170), PC(outer, 12), stack.At(197));

    Link({&innerLink, AsLinkFrame(&nativeLink), AsLinkFrame(&gcFrame), &outerLink});

    using Names = std::vector<std::string>;
    EXPECT_EQ(Walk(false, false), (Names{"inner", "middle", "nativeCall", "-", "outer", "main"}));
    EXPECT_EQ(Walk(true, false), (Names{"inner", "middle", "outer", "main"}));
    EXPECT_EQ(Walk(true, true), (Names{"inner", "middle", "outer", "main"}));
    EXPECT_EQ(Walk(false, true), (Names{"inner", "middle", "-", "outer", "main"}))
        << "NextJava passes native methods but stops at frames without method";

    // Positions: the newest activation at its own pc, callers at their invoke.
    StackTraceIterator frames(nullptr);
    ASSERT_TRUE(frames.Next(true));
    EXPECT_EQ(frames.InterpreterFrame(), innerFrame);
    EXPECT_EQ(frames.LinkFrame(), &innerLink);
    EXPECT_EQ(frames.PCOffset(false), 4);
    EXPECT_EQ(frames.PCOffset(true), 4) << "no invoke position in the newest activation";
    EXPECT_EQ(frames.LineNumber(0, true), 10);
    ASSERT_TRUE(frames.Next(true));
    EXPECT_EQ(frames.Class(), fClass);
    EXPECT_EQ(frames.FrameStackPointer(), stack.At(110));
    EXPECT_EQ(frames.PCOffset(false), 29);
    EXPECT_EQ(frames.PCOffset(true), 26);
    EXPECT_EQ(frames.LineNumber(0, true), 12);
    EXPECT_EQ(frames.LineNumber(0, false), 12);
    EXPECT_EQ(frames.LineNumber(4, true), 13) << "the delta moves the looked-up offset";
    ASSERT_TRUE(frames.Next(true));
    EXPECT_EQ(frames.Method(), outer);
    EXPECT_EQ(frames.LinkFrame(), &outerLink);
    EXPECT_TRUE(CurrentThreadHasJavaFrame());
    Captured log;
    gCmdLineArgs.fDecimalOffsets = true;
    WriteThreadStackTrace(&log);
    EXPECT_EQ(log.fText,
              "\tat t/Walk.inner()V (:10:4)\n\tat t/Walk.middle()V (:12:26)\n"
              "\tat t/Walk.outer()V (:10:12)\n\tat t/Walk.main()V (:12:20)\n");

    frames.Reset();
    ASSERT_TRUE(frames.Next(true));
    EXPECT_EQ(frames.Method(), inner);
}

// The printed line of a caller suspended at offset 26 (line 12): file, separator and the
// offset's base follow the source information and -Xhexoffset.
TEST_F(StackWalkTest, PrintedFramesFollowTheSourceInformationAndOffsetBase) {
    ooMethod* callee = Method("callee", 1, 1);
    ooMethod* caller = Method("caller", 1, 1);
    Stack stack;
    ooFrame* callerFrame = stack.FrameAt(100);
    *callerFrame = ooFrame{};
    callerFrame->fMethod = caller;
    ooFrame* calleeFrame = stack.FrameAt(80);
    *calleeFrame = ooFrame{};
    calleeFrame->fMethod = callee;
    calleeFrame->fFP = callerFrame;
    calleeFrame->fFSP = stack.At(110);
    calleeFrame->fPC = PC(caller, 29);
    calleeFrame->fPCDelta = 3;
    ooILinkFrame link = JavaLink(calleeFrame, stack.At(76), PC(callee, 0), stack.At(90));
    Link({&link});

    ClassDebugInfo info{};
    const struct {
        bool decimal;
        const char* file;
        const char* dir;
        bool fullPath;
        const char* expected;
    } kCases[] = {
        {true, nullptr, nullptr, false, "\tat t/Walk.caller()V (:12:26)\n"},
        {false, nullptr, nullptr, false, "\tat t/Walk.caller()V (:12:0x1a)\n"},
        {false, "Foo.java", nullptr, false, "\tat t/Walk.caller()V (Foo.java:12:0x1a)\n"},
        {true, "Foo.java", "src/t/", false, "\tat t/Walk.caller()V (Foo.java:12:26)\n"},
        {true, "Foo.java", "src/t/", true, "\tat t/Walk.caller()V (src/t/Foo.java:12:26)\n"},
    };
    for (const auto& c : kCases) {
        gCmdLineArgs.fDecimalOffsets = c.decimal;
        gCmdLineArgs.fFullPath = c.fullPath;
        info.fSourceFile = c.file ? Name(c.file) : nullptr;
        info.fSourceDir = c.dir ? Name(c.dir) : nullptr;
        fClass->fDebugInfo = c.file ? &info : nullptr;
        Captured out;
        StackTraceIterator frames(nullptr);
        frames.PrintStackTrace(&out);
        std::string first = "\tat t/Walk.callee()V (" + std::string(c.dir && c.fullPath ? c.dir : "") +
                            (c.file ? c.file : "") + ":10:" + (c.decimal ? "0" : "0x0") + ")\n";
        EXPECT_EQ(out.fText, first + c.expected) << c.expected;
    }
    fClass->fDebugInfo = nullptr;
}

// Collects the addresses the root scan reports, by callback.
struct Reported {
    std::vector<ooObject**> fStack;
    std::vector<ooObject*> fReferences;
};
void OnStack(ooObject** slot, void* a, void*) { static_cast<Reported*>(a)->fStack.push_back(slot); }
void OnReference(ooObject** slot, void* a, void*) { static_cast<Reported*>(a)->fReferences.push_back(*slot); }

TEST_F(StackWalkTest, TheRootScanReportsLiveObjectsInLocalsStacksAndGCFrames) {
    UseObjectHeap();
    ooObject* inLocal = ooObject_New(fObject, 0);
    ooObject* inArgument = ooObject_New(fObject, 0);
    ooObject* onStack = ooObject_New(fObject, 0);
    ooObject* inCallerLocal = ooObject_New(fObject, 0);
    ooObject* inGCFrame = ooObject_New(fObject, 0);
    ooObject* alreadyMarked = ooObject_New(fObject, 0);
    ooObject* interior = reinterpret_cast<ooObject*>(reinterpret_cast<uint8_t*>(onStack) + 4);

    // The callee takes two arguments and has three locals; the caller has two locals.
    ooMethod* callee = Method("callee", 2, 3);
    ooMethod* caller = Method("caller", 1, 2);
    Stack stack;
    ooFrame* callerFrame = stack.FrameAt(120);
    *callerFrame = ooFrame{};
    callerFrame->fMethod = caller;
    uint32_t* callerFSP = stack.At(140);
    *stack.At(140) = reinterpret_cast<uint32_t>(inCallerLocal);
    *stack.At(139) = 12345;  // a number, not an object
    // The caller's operand stack: 115 .. 119; its top two words (115, 116) are the
    // callee's arguments (locals 1 and 0).
    *stack.At(116) = reinterpret_cast<uint32_t>(inArgument);
    *stack.At(115) = reinterpret_cast<uint32_t>(inArgument);
    *stack.At(118) = reinterpret_cast<uint32_t>(onStack);
    *stack.At(119) = reinterpret_cast<uint32_t>(interior);
    ooFrame* calleeFrame = stack.FrameAt(100);
    *calleeFrame = ooFrame{};
    calleeFrame->fMethod = callee;
    calleeFrame->fFP = callerFrame;
    calleeFrame->fFSP = callerFSP;
    calleeFrame->fPC = PC(caller, 10);
    calleeFrame->fPCDelta = 3;
    uint32_t* calleeFSP = stack.At(116);
    *stack.At(114) = reinterpret_cast<uint32_t>(inLocal);  // local 2
    // The callee's operand stack: 96 .. 99.
    *stack.At(97) = reinterpret_cast<uint32_t>(alreadyMarked);
    *stack.At(96) = 0xFFFFFFFFu;
    ooILinkFrame link = JavaLink(calleeFrame, stack.At(96), PC(callee, 2), calleeFSP);

    ooObject* slots[4] = {inGCFrame, nullptr, reinterpret_cast<ooObject*>(0xFFFFFFFFu), alreadyMarked};
    ooGCFrame gcFrame{};
    gcFrame.fType = kLinkFrameGC;
    gcFrame.fObjects = slots;
    gcFrame.fNumObjects = 4;
    Link({AsLinkFrame(&gcFrame), &link});

    // Collection parity 1: objects still at mark bit 0 must be reported; one already
    // carries the current parity.
    uint32_t savedParity = gObjectHeap->fMarkParity;
    uint8_t savedCompact = gObjectHeap->fCompact;
    gObjectHeap->fCompact = 0;
    gObjectHeap->fMarkParity = 1;
    reinterpret_cast<uint32_t*>(alreadyMarked)[-1] |= kBlockMark;

    Reported reported;
    StackTraceIterator frames(nullptr);
    frames.GcScanRoots(OnStack, OnReference, &reported, nullptr);

    std::map<ooObject**, ooObject*> seen;
    for (ooObject** slot : reported.fStack) {
        EXPECT_EQ(seen.count(slot), 0u) << "a slot reported twice";
        seen[slot] = *slot;
    }
    std::map<ooObject**, ooObject*> expected = {
        {reinterpret_cast<ooObject**>(stack.At(116)), inArgument},     // callee local 0
        {reinterpret_cast<ooObject**>(stack.At(115)), inArgument},     // callee local 1
        {reinterpret_cast<ooObject**>(stack.At(114)), inLocal},        // callee local 2
        {reinterpret_cast<ooObject**>(stack.At(118)), onStack},        // caller's stack
        {reinterpret_cast<ooObject**>(stack.At(140)), inCallerLocal},  // caller local 0
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(reported.fReferences, (std::vector<ooObject*>{inGCFrame}));

    // While the heap compacts every root is reported, marked or not.
    gObjectHeap->fCompact = 1;
    Reported all;
    frames.GcScanRoots(OnStack, nullptr, &all, nullptr);
    EXPECT_EQ(all.fStack.size(), 5u + 1u + 2u) << "the marked object on the stack and in the GC frame too";

    gObjectHeap->fCompact = savedCompact;
    gObjectHeap->fMarkParity = savedParity;
}

TEST_F(StackWalkTest, ACorruptChainEndsTheProcess) {
    ooILinkFrame bad{};
    bad.fType = 7;
    ooGCFrame gcFrame{};
    gcFrame.fType = kLinkFrameGC;
    Link({AsLinkFrame(&gcFrame), &bad});
    EXPECT_EXIT(
        {
            dup2(2, 1);
            StackTraceIterator frames(nullptr);
            frames.GcScanRoots(OnStack, nullptr, nullptr, nullptr);
        },
        ::testing::ExitedWithCode(1), "fLinkFrame BAD \\[.*\\]!(.|\n)*LINKFRAME CORRUPT TERMINATING!");
}

}  // namespace
