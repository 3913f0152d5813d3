// The hooked entry and return stubs: with the thread's method-call trace flag set they
// write one line per entry and exit of the methods they run (also for frames an exception
// pops, and for natives), nothing for methods on the plain stubs; their entry hook counts
// the calls of a method that may still be compiled and offers it to the compiler once
// the counter passes the threshold.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "../../QuickenFixture.h"

namespace {

using quicken::Quicken;

int32_t Answer(int32_t x) { return x + 2; }

#define FN(f) reinterpret_cast<void*>(&f)
const ooNativeMethodRow kRows[] = {
    {"answer", "(I)I", FN(Answer)},
    {nullptr, nullptr, nullptr},
};
#undef FN
ooNativeTable gTable = {"quick/Traced", kRows, nullptr, nullptr};

class MethodTrace : public Quicken {
protected:
    void SetUp() override {
        Quicken::SetUp();
        ooNativeRegistration registered = RegisterNativeTable(&gTable);
        ASSERT_TRUE(registered == ooNativeRegistration::kRegistered ||
                    registered == ooNativeRegistration::kAlreadyRegistered);
        fTraced = Load("quick/Traced");
        ASSERT_NE(fTraced, nullptr);
        fThreshold = gCmdLineArgs.fJITThreshold;
    }
    void TearDown() override {
        ooThread_Current()->fTraceMethodCalls = 0;
        gCmdLineArgs.fJITThreshold = fThreshold;
        Quicken::TearDown();
    }

    // What the VM wrote to the standard output descriptor while f ran.
    template <typename F>
    std::string Output(F f) {
        std::fflush(stdout);
        char path[] = "/tmp/varne-trace-XXXXXX";
        int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        if (fd < 0) return "";
        unlink(path);
        int saved = dup(1);
        dup2(fd, 1);
        f();
        dup2(saved, 1);
        close(saved);
        std::string text;
        lseek(fd, 0, SEEK_SET);
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        close(fd);
        return text;
    }

    // The line for an event of a quick/Traced method on this thread.
    static std::string Line(const char* event, const char* method) {
        return std::string(event) + " [" + ooThread_CurrentName() + "] quick/Traced." + method + "\n";
    }

    ooClass* fTraced = nullptr;
    int32_t fThreshold = 0;
};

TEST_F(MethodTrace, HookedCallsWriteAnEntryAndAnExitLine) {
    fNameSpace->SetMethodEntryEvents(true);
    ooThread_Current()->fTraceMethodCalls = 1;
    struct Case {
        const char* caller;
        int64_t result;
        std::string lines;
    } cases[] = {
        {"outer", 5,
         Line("ENTER", "outer()I") + Line("ENTER", "inner(I)I") + Line("EXIT", "inner(I)I") + Line("EXIT", "outer()I")},
        // A synchronized method returning a pair.
        {"pairCall", 42,
         Line("ENTER", "pairCall()J") + Line("ENTER", "pair(J)J") + Line("EXIT", "pair(J)J") +
             Line("EXIT", "pairCall()J")},
        {"nativeCall", 43,
         Line("ENTER", "nativeCall()I") + Line("ENTER NATIVE", "answer(I)I") + Line("EXIT NATIVE", "answer(I)I") +
             Line("EXIT", "nativeCall()I")},
    };
    for (int run = 0; run < 2; ++run)
        for (const Case& c : cases) {
            ooValue value{};
            std::string out = Output([&] { value = CallIn(fTraced, c.caller); });
            EXPECT_EQ(fThrown, "") << c.caller;
            EXPECT_EQ(value.fValue.fLong, c.result) << c.caller;
            EXPECT_EQ(out, c.lines) << c.caller;
        }

    ooThread_Current()->fTraceMethodCalls = 0;
    EXPECT_EQ(Output([&] { CallIn(fTraced, "outer"); }), "") << "the flag is off";
}

TEST_F(MethodTrace, AnExceptionThatLeavesThreeFramesWritesThreeExitLines) {
    fNameSpace->SetMethodEntryEvents(true);
    ooThread_Current()->fTraceMethodCalls = 1;
    std::string out = Output([&] { CallIn(fTraced, "a", 0); });
    EXPECT_NE(fThrown.find("ArithmeticException"), std::string::npos) << fThrown;
    EXPECT_EQ(out, Line("ENTER", "a(I)I") + Line("ENTER", "b(I)I") + Line("ENTER", "c(I)I") + Line("EXIT", "c(I)I") +
                       Line("EXIT", "b(I)I") + Line("EXIT", "a(I)I"));
}

// Without method events a method settled by the compiler (don't-JIT) runs on the plain
// stubs: only the entry from C reports itself.
TEST_F(MethodTrace, MethodsOnThePlainStubsWriteNothing) {
    ooThread_Current()->fTraceMethodCalls = 1;
    ooValue value{};
    std::string out = Output([&] { value = CallIn(fTraced, "outer"); });
    EXPECT_EQ(value.fValue.fLong, 5) << fThrown;
    EXPECT_EQ(out, Line("ENTER", "outer()I"));
    ooMethod* inner = Method(fTraced, "inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->DontJIT());
    EXPECT_EQ(inner->fInvoker, reinterpret_cast<void*>(InterpEntry));
    EXPECT_EQ(inner->fInvokerReturn, reinterpret_cast<void*>(InterpReturnWord));
}

TEST_F(MethodTrace, TheEntryHookCountsCallsUntilTheCompilerSettlesTheMethod) {
    // The first call quickens the call site (which offers the callee to the compiler).
    EXPECT_EQ(CallIn(fTraced, "callsCounted").fValue.fLong, 2) << fThrown;
    ooMethod* counted = Method(fTraced, "counted");
    ASSERT_NE(counted, nullptr);
    // Make it a method that may still be compiled, on the counting entry.
    counted->fFlags = static_cast<uint16_t>(counted->fFlags & ~ooDONTJIT);
    SetMethodEntryStubs(counted, true);
    ASSERT_EQ(counted->fInvoker, reinterpret_cast<void*>(InterpEntryHooked));
    EXPECT_EQ(counted->fInvokerReturn, reinterpret_cast<void*>(InterpReturnWordTraced));
    gCmdLineArgs.fJITThreshold = 5;
    counted->fInvocationCount = 5;

    CallIn(fTraced, "callsCounted");
    EXPECT_EQ(counted->fInvocationCount, 6u) << "at the threshold the call is only counted";
    EXPECT_FALSE(counted->DontJIT());
    EXPECT_EQ(counted->fInvoker, reinterpret_cast<void*>(InterpEntryHooked));

    // Past it the compiler is asked; this build's compiler settles every method as never to
    // be compiled, and the method goes to the plain entry.
    CallIn(fTraced, "callsCounted");
    EXPECT_EQ(counted->fInvocationCount, 7u);
    EXPECT_TRUE(counted->DontJIT());
    EXPECT_EQ(counted->fInvoker, reinterpret_cast<void*>(InterpEntry));
    EXPECT_EQ(CallIn(fTraced, "callsCounted").fValue.fLong, 2);
    EXPECT_EQ(counted->fInvocationCount, 7u) << "the plain entry counts nothing";

    // A don't-JIT method on a hooked entry is not counted either.
    SetMethodEntryStubs(counted, true);
    CallIn(fTraced, "callsCounted");
    EXPECT_EQ(counted->fInvocationCount, 7u);
}

}  // namespace
