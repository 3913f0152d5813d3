#include "Execution/Linkage/ooTransitionVector.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "../../TryFrameSupport.h"
#include "Execution/Linkage/ooCodeMemory.h"

namespace {

const uint32_t kPage = 4096;

extern "C" int TargetOne(int x) { return x + 1; }
extern "C" int TargetTwo(int x) { return x + 2; }
extern "C" int TargetDigits(int a, int b, int c) { return a * 100 + b * 10 + c; }

// A resolver that binds the vector to TargetDigits and records what it was handed.
struct ResolverCalls {
    int fCount = 0;
    ooTransitionVector* fVector = nullptr;
    void* fFirstArgument = nullptr;
} sResolverCalls;

extern "C" void* BindToDigits(ooTransitionVector* vector, void* firstArgument) {
    ++sResolverCalls.fCount;
    sResolverCalls.fVector = vector;
    sResolverCalls.fFirstArgument = firstArgument;
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetDigits));
    return nullptr;
}

// Two fresh read-write pages, unmapped again at the end of the test.
class Pages {
public:
    explicit Pages(uint32_t count = 2) : fSize(count * kPage) {
        fBase = static_cast<uint8_t*>(mmap(nullptr, fSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(fBase, MAP_FAILED);
        std::memset(fBase, 0, fSize);
    }
    ~Pages() { munmap(fBase, fSize); }
    uint8_t* Base() const { return fBase; }

private:
    uint8_t* fBase;
    uint32_t fSize;
};

uint32_t Displacement(const ooTransitionVector* vector) {
    uint32_t value;
    std::memcpy(&value, vector->fStub + 6, 4);
    return value;
}

uint32_t DisplacementTo(const ooTransitionVector* vector, const void* target) {
    return reinterpret_cast<uint32_t>(target) - reinterpret_cast<uint32_t>(vector) - 10;
}

template <typename Fn>
Fn Callable(ooTransitionVector* vector) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(vector));
}

// The permissions /proc/self/maps shows for the mapping that holds the address ("rwxp").
std::string PermissionsAt(const void* address) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    while (std::getline(maps, line)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) == 3 && at >= from && at < to) return perms;
    }
    return "";
}

// Whether mprotect refuses a page that is not mapped, as the kernel does (ENOMEM). The
// qemu-user emulator accepts such a range, so the tests that need a failing mprotect
// skip themselves there.
bool MprotectRefusesUnmappedPages() {
    void* page = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    munmap(page, kPage);
    return mprotect(page, kPage, PROT_READ | PROT_WRITE | PROT_EXEC) != 0;
}

const char kNoRefusal[] = "mprotect here accepts pages that are not mapped (an emulator defect), so it cannot be made to fail";

TEST(TransitionVector, TheStubLoadsTheVectorAndJumpsToTheTarget) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base());
    ASSERT_EQ(ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetOne)), 0);
    EXPECT_EQ(vector->fStub[0], 0xB9);
    uint32_t self;
    std::memcpy(&self, vector->fStub + 1, 4);
    EXPECT_EQ(self, reinterpret_cast<uint32_t>(vector));
    EXPECT_EQ(vector->fStub[5], 0xE9);
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TargetOne)));
    EXPECT_EQ(Callable<int (*)(int)>(vector)(40), 41);
}

TEST(TransitionVector, RebindingChangesOnlyTheDisplacement) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base() + 64);
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetOne));
    uint8_t first[6];
    std::memcpy(first, vector->fStub, 6);
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetTwo));
    EXPECT_EQ(std::memcmp(first, vector->fStub, 6), 0);
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TargetTwo)));
    EXPECT_EQ(Callable<int (*)(int)>(vector)(40), 42);
}

// The class and field entries read the vector the stub hands them in ecx.
TEST(TransitionVector, ClassAndFieldEntriesAnswerFromTheVector) {
    Pages pages;
    ooTransitionVector* classVector = reinterpret_cast<ooTransitionVector*>(pages.Base());
    ooTransitionVector* fieldVector = classVector + 1;
    ooTransitionVector* staticVector = classVector + 2;
    int classRecord = 0;
    int staticField = 0;
    uint8_t object[32] = {};
    classVector->fClass = &classRecord;
    fieldVector->fOffset = 12;
    staticVector->fAddress = &staticField;
    ooTransitionVector_SetDispatch(classVector, reinterpret_cast<void*>(&TVReturnClass));
    ooTransitionVector_SetDispatch(fieldVector, reinterpret_cast<void*>(&TVFieldAddress));
    ooTransitionVector_SetDispatch(staticVector, reinterpret_cast<void*>(&TVStaticFieldAddress));
    EXPECT_EQ(Callable<void* (*)()>(classVector)(), &classRecord);
    EXPECT_EQ(Callable<void* (*)(void*)>(fieldVector)(object), object + 12);
    EXPECT_EQ(Callable<void* (*)()>(staticVector)(), &staticField);
}

TEST(TransitionVector, DispatchSettersPickTheirEntries) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base());
    ooTransitionVector_Init(vector);
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TVResolveAndJump)));
    ooTransitionVector_SetMethodDispatch(vector, nullptr);
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TVCallEntry)));
    ooTransitionVector_SetVirtualDispatch(vector, 5);
    EXPECT_EQ(vector->fOffset, 20u) << "slot 5 is byte offset 20";
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TVCallEntry)));
    ooTransitionVector_SetInterfaceDispatch(vector, nullptr);
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TVCallEntry)));
    EXPECT_EQ(TVVirtualCallEntryAddress(), reinterpret_cast<void*>(&TVVirtualCallEntry));
}

// The first call resolves the vector, then runs the bound code with the caller's own
// arguments and return address; later calls go straight to the code.
TEST(TransitionVector, TheFirstCallResolvesAndContinuesIntoTheBoundCode) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base());
    ooTransitionVector_Init(vector);
    sResolverCalls = ResolverCalls();
    ooTransitionVectorResolver previous = ooTransitionVector_SetResolver(BindToDigits);
    auto call = Callable<int (*)(int, int, int)>(vector);
    int first = call(3, 4, 5);
    int second = call(6, 7, 8);
    ooTransitionVector_SetResolver(previous);
    EXPECT_EQ(first, 345);
    EXPECT_EQ(second, 678);
    EXPECT_EQ(sResolverCalls.fCount, 1);
    EXPECT_EQ(sResolverCalls.fVector, vector);
    EXPECT_EQ(sResolverCalls.fFirstArgument, reinterpret_cast<void*>(3));
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TargetDigits)));
}

// A vector whose class cannot be loaded (no name space here) throws NoClassDefFoundError
// and stays as it was; a vector that was never resolved names no method, so the call glue
// refuses a call through it. The entries reach both with a catchable throw.
TEST(TransitionVector, AnUnresolvableVectorThrowsAndStaysUnbound) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base());
    vector->fClass = const_cast<char*>("java/lang/Object");
    vector->fMethod = const_cast<char*>("hashCode");
    vector->fSignature = "()I";
    vector->SetKind(ooTV_VIRTUAL_METHOD);
    ooTransitionVector_Init(vector);
    Thrown thrown = CatchThrow([&] { Callable<int (*)(void*)>(vector)(nullptr); });
    ASSERT_NE(thrown.fTag, nullptr);
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), "java/lang/NoClassDefFoundError");
    EXPECT_EQ(Displacement(vector), DisplacementTo(vector, reinterpret_cast<void*>(&TVResolveAndJump)));

    ooTransitionVector_SetMethodDispatch(vector, nullptr);
    thrown = CatchThrow([&] { Callable<int (*)(int, int)>(vector)(1, 2); });
    ASSERT_NE(thrown.fTag, nullptr);
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), "java/lang/InternalError");
}

TEST(TransitionVector, TheVirtualCallEntryRefusesANullReceiver) {
    Thrown thrown = CatchThrow([] { reinterpret_cast<void (*)(void*)>(&TVVirtualCallEntry)(nullptr); });
    ASSERT_NE(thrown.fTag, nullptr);
    EXPECT_STREQ(thrown.fTag, "const char*");
    EXPECT_STREQ(static_cast<const char*>(thrown.fValue), "java/lang/NullPointerException");
}

// Twelve bytes of code that straddle a page boundary: both pages become executable and
// the code runs across the boundary.
TEST(TransitionVector, CodeMadeExecutableAcrossAPageBoundaryRuns) {
    Pages pages;
    uint8_t* code = pages.Base() + kPage - 6;
    const uint8_t bytes[12] = {0xB8, 0x07, 0x00, 0x00, 0x00,  // mov eax, 7
                               0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xC3};
    std::memcpy(code, bytes, sizeof bytes);
    ASSERT_EQ(MakeCodeExecutable(code, sizeof bytes), 0);
    EXPECT_EQ(PermissionsAt(pages.Base()).substr(0, 3), "rwx");
    EXPECT_EQ(PermissionsAt(pages.Base() + kPage).substr(0, 3), "rwx");
    EXPECT_EQ(reinterpret_cast<int (*)()>(code)(), 7);
}

TEST(TransitionVector, MakeCodeExecutableReportsARangeThatIsNotMapped) {
    if (!MprotectRefusesUnmappedPages()) GTEST_SKIP() << kNoRefusal;
    Pages pages;
    ASSERT_EQ(munmap(pages.Base() + kPage, kPage), 0);
    EXPECT_EQ(MakeCodeExecutable(pages.Base() + kPage - 4, 12), -1);
    EXPECT_EQ(MakeCodeExecutable(pages.Base() + kPage - 16, 12), 0) << "the mapped page alone";
}

// The stub is written, then its twelve bytes cannot be made executable because the last
// two lie on a page that is not mapped: the process ends instead of handing back a
// vector that would jump into memory that cannot run.
TEST(TransitionVector, AFailedProtectionChangeIsFatal) {
    if (!MprotectRefusesUnmappedPages()) GTEST_SKIP() << kNoRefusal;
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            Pages pages;
            munmap(pages.Base() + kPage, kPage);
            ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base() + kPage - 10);
            ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetOne));
        },
        "FATAL ERROR: cannot make code at 0x[0-9a-f]+ executable");
}

// One thread calls through a vector while another rebinds it thousands of times: every
// call lands on one of the two targets, and the caller sees both. The loops are bounded;
// nothing depends on how fast either thread runs.
TEST(TransitionVector, RebindingWhileAnotherThreadCallsThroughTheVector) {
    Pages pages;
    ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(pages.Base() + 128);
    ooTransitionVector_SetDispatch(vector, reinterpret_cast<void*>(&TargetOne));
    const uint32_t kRebinds = 4000;
    const uint32_t kLimit = 50000000;  // a bound far beyond need, so a fault fails instead of hanging
    std::atomic<bool> rebinderDone(false);
    std::atomic<bool> sawOne(false), sawTwo(false);
    uint32_t strange = 0;
    uint32_t calls = 0;

    std::thread caller([&] {
        auto call = Callable<int (*)(int)>(vector);
        while (calls < kLimit && !(rebinderDone.load() && sawOne.load() && sawTwo.load())) {
            int result = call(100);
            if (result == 101) sawOne.store(true);
            else if (result == 102) sawTwo.store(true);
            else ++strange;
            ++calls;
        }
    });
    uint32_t rebinds = 0;
    while (rebinds < kLimit && (rebinds < kRebinds || !(sawOne.load() && sawTwo.load()))) {
        void* target = (rebinds & 1) ? reinterpret_cast<void*>(&TargetOne) : reinterpret_cast<void*>(&TargetTwo);
        ooTransitionVector_SetDispatch(vector, target);
        ++rebinds;
    }
    rebinderDone.store(true);
    caller.join();
    EXPECT_EQ(strange, 0u);
    EXPECT_TRUE(sawOne.load());
    EXPECT_TRUE(sawTwo.load());
    EXPECT_GE(rebinds, kRebinds);
    EXPECT_LT(calls, kLimit);
}

}  // namespace
