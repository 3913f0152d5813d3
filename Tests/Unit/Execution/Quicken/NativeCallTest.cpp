// Native methods called from interpreted code and from C: arguments of every width reach
// the function in C order, results of every kind come back exact (narrow kinds widened
// as Java's types say), a synchronized native runs holding its monitor, a throw beneath a
// native leaves no link frame behind, and a method without a function fails at its call.
#include <cmath>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Memory/Objects/ooMonitor.h"
#include "QuickenFixture.h"

namespace {

using quicken::Quicken;

int8_t MinusOne() { return -1; }
// Upper bits left dirty on purpose: the caller widens by the method's type.
uint32_t MaxChar() { return 0x1234FFFFu; }
// The upper half is zero, not a copy of the sign, so the caller must extend from bit 15 to get -2.
uint32_t MinusTwo() { return 0x0000FFFEu; }
// Only the low byte, 01, is the boolean; the FF above it must be ignored.
uint32_t Yes() { return 0xFF01u; }

// Each call of Mix overwrites this record, which lets a test check the arguments one by one and
// not just their sum.
struct MixSeen {
    int32_t a;
    int64_t b;
    double c;
    float d;
    ooObject* o;
} gMixSeen;

int64_t Mix(int32_t a, int64_t b, double c, float d, ooObject* o) {
    gMixSeen = {a, b, c, d, o};
    return b + a;
}
double Half(double x) { return x / 2; }
float Twice(float x) { return x * 2; }
// Set by the fixture from the loaded field, so that PlusValue can read the receiver without
// assuming a layout.
uint32_t gValueOffset = 0;
int32_t PlusValue(ooObject* self, int32_t add) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<uint8_t*>(self) + gValueOffset, 4);
    return value + add;
}
// Gives 0 for an object without a monitor record. Registered as an instance native, it receives
// the receiver as its argument.
int32_t LockDepth(ooObject* object) {
    Condition* record = MonitorOf(object);
    return record != nullptr ? record->fSection.fEnterCount : 0;
}
const char kBoom[] = "boom";
void Fail() { ooThrowException("char*", const_cast<char*>(kBoom)); }

ooClass* gNativesClass = nullptr;
// A static native gets no class argument, so the class whose monitor is examined comes from the
// global.
int32_t StaticLockDepth() { return LockDepth(reinterpret_cast<ooObject*>(gNativesClass)); }

// The cast drops the function's type, so the compiler can't check it against the signature text in
// the row. The two must be kept in step by hand.
#define FN(f) reinterpret_cast<void*>(&f)
// The row of nulls marks the end, since no count goes with the table.
const ooNativeMethodRow kRows[] = {
    {"minusOne", "()B", FN(MinusOne)},
    {"maxChar", "()C", FN(MaxChar)},
    {"minusTwo", "()S", FN(MinusTwo)},
    {"yes", "()Z", FN(Yes)},
    {"mix", "(IJDFLjava/lang/Object;)J", FN(Mix)},
    {"half", "(D)D", FN(Half)},
    {"twice", "(F)F", FN(Twice)},
    {"plusValue", "(I)I", FN(PlusValue)},
    {"classLockDepth", "()I", FN(StaticLockDepth)},
    {"objectLockDepth", "()I", FN(LockDepth)},
    {"fail", "()V", FN(Fail)},
    {nullptr, nullptr, nullptr},
};
#undef FN
ooNativeTable gTable = {"quick/Natives", kRows, nullptr, nullptr};

class NativeCall : public Quicken {
protected:
    void SetUp() override {
        Quicken::SetUp();
        // The table is static and is registered again by every test in the same process, so
        // finding it already there is fine.
        ooNativeRegistration registered = RegisterNativeTable(&gTable);
        ASSERT_TRUE(registered == ooNativeRegistration::kRegistered ||
                    registered == ooNativeRegistration::kAlreadyRegistered);
        fNatives = Load("quick/Natives");
        ASSERT_NE(fNatives, nullptr);
        // Each test loads the class into a new name space, so the pointer and the offset below
        // must be refreshed every time.
        gNativesClass = fNatives;
        ooField* value = Field(fNatives, "value");
        ASSERT_NE(value, nullptr);
        gValueOffset = value->Offset();
    }
    ooClass* fNatives = nullptr;
};

TEST_F(NativeCall, ResultsOfEveryKindArriveExactFromInterpretedCallers) {
    struct Case {
        const char* method;
        int64_t expected;
    } cases[] = {
        {"byteCall", 99},       // byte -1 stays -1
        {"charCall", 65535},    // char 0xFFFF is zero-extended
        {"shortCall", -2},      // short 0xFFFE is sign-extended
        {"booleanCall", 7},
        {"instanceCall", 15},   // receiver first, then the argument
    };
    // The first run may rewrite the call instructions into their quick forms; the second executes
    // what it left behind.
    for (int run = 0; run < 2; ++run)
        for (const Case& c : cases) {
            ooValue value = CallIn(fNatives, c.method);
            EXPECT_EQ(fThrown, "") << c.method;
            EXPECT_EQ(value.fValue.fLong, c.expected) << c.method;
        }
}

TEST_F(NativeCall, WideAndFloatingArgumentsReachTheFunctionInCOrder) {
    // Cleared so that values left by another test can't satisfy the checks.
    gMixSeen = {};
    ooValue value = CallIn(fNatives, "mixCall");
    ASSERT_EQ(fThrown, "");
    EXPECT_EQ(gMixSeen.a, 7);
    // The halves differ, 1 above and 2 below, so swapped or shifted words would show.
    EXPECT_EQ(gMixSeen.b, 0x100000002LL);
    EXPECT_EQ(gMixSeen.c, 2.5);
    EXPECT_EQ(gMixSeen.d, 1.5f);
    ASSERT_NE(gMixSeen.o, nullptr);
    // 1000 and 3 are the operands waiting beneath the call; Mix itself returns 0x100000002 + 7.
    EXPECT_EQ(value.fValue.fLong, 1000 + 3 + 0x100000002LL + 7) << "the caller's operands below the arguments survive";

    EXPECT_EQ(CallIn(fNatives, "halfCall", 3.0).fValue.fDouble, 1.75);
    EXPECT_EQ(CallIn(fNatives, "twiceCall", 2.25f).fValue.fDouble, 5.5);
}

TEST_F(NativeCall, NativesCalledFromCThroughTheCallGlue) {
    ooMethod* mix = Method(fNatives, "mix");
    ASSERT_NE(mix, nullptr);
    ooValue value{};
    Thrown thrown = CatchThrow([&] {
        // The cast gives the second argument the 64 bits that J requires; a plain -10 would be an
        // int. 0.25 is passed as a double and must reach Mix as a float.
        value = CallMethodVarargs(mix, nullptr, 5, int64_t(-10), 0.5, 0.25, static_cast<void*>(nullptr));
    });
    ASSERT_EQ(thrown.fTag, nullptr);
    EXPECT_EQ(value.fValue.fLong, -5);
    EXPECT_EQ(gMixSeen.c, 0.5);
    EXPECT_EQ(gMixSeen.d, 0.25f);
    ooMethod* maxChar = Method(fNatives, "maxChar");
    ASSERT_NE(maxChar, nullptr);
    CatchThrow([&] { value = CallMethodVarargs(maxChar, nullptr); });
    EXPECT_EQ(value.fTag, kValueChar);
    // MaxChar returns 0x1234FFFF, of which only the low 16 bits may remain.
    EXPECT_EQ(value.fValue.fLong, 65535);
}

TEST_F(NativeCall, SynchronizedNativesRunHoldingTheirMonitor) {
    SetMonitorFunctions();
    // The native reports the depth while it runs: 1 means its monitor was entered exactly once.
    EXPECT_EQ(CallIn(fNatives, "syncCall").fValue.fLong, 1) << fThrown;
    EXPECT_EQ(CallIn(fNatives, "objectSyncCall").fValue.fLong, 1) << fThrown;
    // The record outlasts the call, so its count can be checked for a matching exit.
    Condition* record = MonitorOf(reinterpret_cast<ooObject*>(fNatives));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fSection.fEnterCount, 0) << "the monitor is left after the call";
    SetNullMonitorFunctions();
}

TEST_F(NativeCall, ThrowsBeneathANativeAndUnboundNativesReachTheCaller) {
    // The second round shows that a throw leaves the thread and the call sites usable. The base
    // fixture's TearDown then checks that no link frame remains.
    for (int run = 0; run < 2; ++run) {
        CallIn(fNatives, "failCall");
        EXPECT_EQ(fThrown, "boom");
        // No function anywhere: the error comes at every call, not at loading.
        CallIn(fNatives, "unboundCall");
        EXPECT_NE(fThrown.find("UnsatisfiedLinkError"), std::string::npos) << fThrown;
    }
}

}  // namespace
