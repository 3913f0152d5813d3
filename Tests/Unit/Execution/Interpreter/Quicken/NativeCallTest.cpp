// Native methods called from interpreted code and from C: arguments of every width reach
// the function in C order, results of every kind come back exact (narrow kinds widened
// as Java's types say), a synchronized native runs holding its monitor and leaves it also
// when it throws, a throw beneath a native leaves no link frame behind, a method without
// a function fails at every call, and C that re-enters Java with too little stack left
// gets StackOverflowError. Interpreted callers reach the natives through each of the
// three entries: the generated stub, the generic path, and the hooked generic path.
#include <cmath>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Memory/Objects/ooMonitor.h"
#include "../../QuickenFixture.h"

namespace {

using quicken::Quicken;

int8_t MinusOne() { return -1; }
// Upper bits left dirty on purpose: the caller widens by the method's type.
uint32_t MaxChar() { return 0x1234FFFFu; }
uint32_t MinusTwo() { return 0x0000FFFEu; }
uint32_t Yes() { return 0xFF01u; }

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
uint32_t gValueOffset = 0;
int32_t PlusValue(ooObject* self, int32_t add) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<uint8_t*>(self) + gValueOffset, 4);
    return value + add;
}
int32_t LockDepth(ooObject* object) {
    Condition* record = MonitorOf(object);
    return record != nullptr ? record->fSection.fEnterCount : 0;
}
const char kBoom[] = "boom";
void Fail() { ooThrowException("char*", const_cast<char*>(kBoom)); }

ooClass* gNativesClass = nullptr;
int32_t StaticLockDepth() { return LockDepth(reinterpret_cast<ooObject*>(gNativesClass)); }

ooObject* Same(ooObject* o) { return o; }
double gLockedDepthSeen = 0;
double HalfLocked(double x) {
    gLockedDepthSeen = StaticLockDepth();
    return x / 2;
}
void FailLocked() { Fail(); }

// The arguments of the wide-argument natives: word k of the Java call, k from 1.
int64_t Wide(int k) { return static_cast<int64_t>(uint64_t(k) << 32 | uint32_t(3 * k)); }
// Weighted, so that an argument out of place or a word swapped changes the sum.
int64_t Weighted(std::initializer_list<int64_t> values) {
    int64_t sum = 0, k = 1;
    for (int64_t v : values) sum += k++ * v;
    return sum;
}
int64_t ExpectedWeighted(int n) {
    int64_t sum = 0;
    for (int k = 1; k <= n; ++k) sum += k * Wide(k);
    return sum;
}
int64_t Sum16(int64_t a0, int64_t a1, int64_t a2, int64_t a3, int64_t a4, int64_t a5, int64_t a6, int64_t a7,
              int64_t a8, int64_t a9, int64_t a10, int64_t a11, int64_t a12, int64_t a13, int64_t a14, int64_t a15) {
    return Weighted({a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15});
}
int64_t Sum17(int64_t a0, int64_t a1, int64_t a2, int64_t a3, int64_t a4, int64_t a5, int64_t a6, int64_t a7,
              int64_t a8, int64_t a9, int64_t a10, int64_t a11, int64_t a12, int64_t a13, int64_t a14, int64_t a15,
              int64_t a16) {
    return Weighted({a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16});
}

// Re-enters Java from C until the stack check stops it. Should the check never fire, the
// recursion ends on its own once it is well past the limit, and says so.
ooMethod* gDescend = nullptr;
uintptr_t gNoFurther = 0;
bool gPassedTheLimit = false;
int32_t gDeepest = 0;
int32_t Reenter(int32_t depth) {
    gDeepest = depth;
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < gNoFurther) {
        gPassedTheLimit = true;
        return depth;
    }
    return static_cast<int32_t>(CallMethodVarargs(gDescend, nullptr, depth).fValue.fLong);
}

// Natives that change the x87 control word the way foreign code may: 64-bit precision.
void ExtendedPrecision() {
    uint16_t extended = 0x037F;
    asm volatile("fldcw %0" : : "m"(extended));
}
ooObject* gOops = nullptr;  // a quick/Oops the test made
void FailExtended() {
    ExtendedPrecision();
    ooThrowException(kThrowTagObject, gOops);
}
int32_t ControlWord() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

#define FN(f) reinterpret_cast<void*>(&f)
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
    {"same", "(Ljava/lang/Object;)Ljava/lang/Object;", FN(Same)},
    {"halfLocked", "(D)D", FN(HalfLocked)},
    {"failLocked", "()V", FN(FailLocked)},
    {"sum16", "(JJJJJJJJJJJJJJJJ)J", FN(Sum16)},
    {"sum17", "(JJJJJJJJJJJJJJJJJ)J", FN(Sum17)},
    {"reenter", "(I)I", FN(Reenter)},
    {"extendedPrecision", "()V", FN(ExtendedPrecision)},
    {"failExtended", "()V", FN(FailExtended)},
    {"controlWord", "()I", FN(ControlWord)},
    {nullptr, nullptr, nullptr},
};
#undef FN
ooNativeTable gTable = {"quick/Natives", kRows, nullptr, nullptr};

// How interpreted callers enter the natives.
enum class Entry { kGeneratedStub, kGenericPath, kHooked };

class NativeCall : public Quicken, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        Quicken::SetUp();
        ooNativeRegistration registered = RegisterNativeTable(&gTable);
        ASSERT_TRUE(registered == ooNativeRegistration::kRegistered ||
                    registered == ooNativeRegistration::kAlreadyRegistered);
        fNatives = Load("quick/Natives");
        ASSERT_NE(fNatives, nullptr);
        gNativesClass = fNatives;
        ooField* value = Field(fNatives, "value");
        ASSERT_NE(value, nullptr);
        gValueOffset = value->Offset();
        gDescend = Method(fNatives, "descend");
        ChooseEntries();
    }

    // Prepares every native as its first call would and then puts it on the entry under
    // test. A native without a function keeps the generic entry whatever the choice.
    void ChooseEntries() {
        for (uint16_t i = 0; i < fNatives->fMethodCount; ++i) {
            ooMethod* method = &fNatives->fMethods[i];
            if (!method->IsNative()) continue;
            Thrown thrown = CatchThrow([&] { PrepareMethod(method); });
            if (thrown.fTag != nullptr) {
                EXPECT_EQ(method->fInvoker, reinterpret_cast<void*>(NativeEntry)) << TextOf(method->fName);
                continue;
            }
            switch (GetParam()) {
                case Entry::kGeneratedStub: {
                    // sum17's arguments lie past the stub's reach.
                    bool beyondReach = std::strcmp(TextOf(method->fName), "sum17") == 0;
                    EXPECT_EQ(HasCompiledEntry(method), !beyondReach) << TextOf(method->fName);
                    break;
                }
                case Entry::kGenericPath:
                    method->fInvoker = reinterpret_cast<void*>(NativeEntry);
                    break;
                case Entry::kHooked:
                    SetMethodEntryStubs(method, true);
                    EXPECT_EQ(method->fInvoker, reinterpret_cast<void*>(NativeEntryHooked));
                    break;
            }
        }
    }

    static const char* TextOf(ooString* s) {
        if (s->fUTFText == nullptr) ooString::EnsureUTF8(s);
        return reinterpret_cast<const char*>(s->fUTFText);
    }

    ooClass* fNatives = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Entries, NativeCall,
                         ::testing::Values(Entry::kGeneratedStub, Entry::kGenericPath, Entry::kHooked),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             switch (info.param) {
                                 case Entry::kGeneratedStub: return "GeneratedStub";
                                 case Entry::kGenericPath: return "GenericPath";
                                 case Entry::kHooked: return "Hooked";
                             }
                             return "";
                         });

TEST_P(NativeCall, ResultsOfEveryKindArriveExactFromInterpretedCallers) {
    struct Case {
        const char* method;
        int64_t expected;
    } cases[] = {
        {"byteCall", 99},       // byte -1 stays -1
        {"charCall", 65535},    // char 0xFFFF is zero-extended
        {"shortCall", -2},      // short 0xFFFE is sign-extended
        {"booleanCall", 7},
        {"instanceCall", 15},   // receiver first, then the argument
        {"sameCall", 1},        // a reference comes back as the same object
    };
    for (int run = 0; run < 2; ++run)
        for (const Case& c : cases) {
            ooValue value = CallIn(fNatives, c.method);
            EXPECT_EQ(fThrown, "") << c.method;
            EXPECT_EQ(value.fValue.fLong, c.expected) << c.method;
        }
}

TEST_P(NativeCall, WideAndFloatingArgumentsReachTheFunctionInCOrder) {
    gMixSeen = {};
    ooValue value = CallIn(fNatives, "mixCall");
    ASSERT_EQ(fThrown, "");
    EXPECT_EQ(gMixSeen.a, 7);
    EXPECT_EQ(gMixSeen.b, 0x100000002LL);
    EXPECT_EQ(gMixSeen.c, 2.5);
    EXPECT_EQ(gMixSeen.d, 1.5f);
    ASSERT_NE(gMixSeen.o, nullptr);
    EXPECT_EQ(value.fValue.fLong, 1000 + 3 + 0x100000002LL + 7) << "the caller's operands below the arguments survive";

    EXPECT_EQ(CallIn(fNatives, "halfCall", 3.0).fValue.fDouble, 1.75);
    EXPECT_EQ(CallIn(fNatives, "twiceCall", 2.25f).fValue.fDouble, 5.5);

    // 32 argument words (the stub's widest reach, its popping add needs 32 bits) and 34.
    EXPECT_EQ(CallIn(fNatives, "sum16Call").fValue.fLong, 5 + ExpectedWeighted(16)) << fThrown;
    EXPECT_EQ(CallIn(fNatives, "sum17Call").fValue.fLong, 5 + ExpectedWeighted(17)) << fThrown;
}

TEST_P(NativeCall, NativesCalledFromCThroughTheCallGlue) {
    ooMethod* mix = Method(fNatives, "mix");
    ASSERT_NE(mix, nullptr);
    ooValue value{};
    Thrown thrown = CatchThrow([&] {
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
    EXPECT_EQ(value.fValue.fLong, 65535);
}

TEST_P(NativeCall, SynchronizedNativesRunHoldingTheirMonitor) {
    SetMonitorFunctions();
    EXPECT_EQ(CallIn(fNatives, "syncCall").fValue.fLong, 1) << fThrown;
    EXPECT_EQ(CallIn(fNatives, "objectSyncCall").fValue.fLong, 1) << fThrown;
    Condition* record = MonitorOf(reinterpret_cast<ooObject*>(fNatives));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fSection.fEnterCount, 0) << "the monitor is left after the call";

    gLockedDepthSeen = 0;
    EXPECT_EQ(CallIn(fNatives, "halfLockedCall", 3.0).fValue.fDouble, 2.0) << fThrown;
    EXPECT_EQ(gLockedDepthSeen, 1);
    // A throw out of a synchronized native leaves the monitor on its way out.
    CallIn(fNatives, "failLockedCall");
    EXPECT_EQ(fThrown, "boom");
    EXPECT_EQ(record->fSection.fEnterCount, 0) << "the throw left the monitor held";
    EXPECT_EQ(CallIn(fNatives, "syncCall").fValue.fLong, 1) << fThrown;
    SetNullMonitorFunctions();
}

TEST_P(NativeCall, ThrowsBeneathANativeAndUnboundNativesReachTheCaller) {
    for (int run = 0; run < 2; ++run) {
        CallIn(fNatives, "failCall");
        EXPECT_EQ(fThrown, "boom");
        // No function anywhere: the error comes at every call, not at loading.
        CallIn(fNatives, "unboundCall");
        EXPECT_NE(fThrown.find("UnsatisfiedLinkError"), std::string::npos) << fThrown;
    }
}

// Java arithmetic needs 53-bit precision with rounding to nearest, whatever a native left
// in the control word when it returned or threw.
TEST_P(NativeCall, TheControlWordIsJavasAgainAfterANativeReturnsOrThrows) {
    ooClass* oops = Load("quick/Oops");
    ASSERT_NE(oops, nullptr);
    CatchThrow([&] { gOops = ooObject::New(oops, false); });
    ASSERT_NE(gOops, nullptr);
    for (const char* method : {"precisionCall", "precisionAfterThrowCall"}) {
        ooValue value = CallIn(fNatives, method);
        EXPECT_EQ(fThrown, "") << method;
        EXPECT_EQ(value.fValue.fLong, 0x027F) << method;
    }
}

// Each round trip Java -> native -> C -> Java grows the stack by C frames the interpreter
// never measures; entering Java from C checks the limit, so a small stack reserve ends
// in StackOverflowError rather than in a fault.
TEST_P(NativeCall, ReenteringJavaFromCWithTooLittleStackRaisesStackOverflowError) {
    ooThread* thread = ooThread_Current();
    uint32_t limit = thread->fOutOfStackLimit;
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    thread->fOutOfStackLimit = static_cast<uint32_t>(here - 256 * 1024);
    gNoFurther = thread->fOutOfStackLimit - 32 * 1024;
    gPassedTheLimit = false;
    gDeepest = 0;
    CallIn(fNatives, "descend", 0);
    thread->fOutOfStackLimit = limit;
    EXPECT_EQ(fThrown, "java/lang/StackOverflowError");
    EXPECT_FALSE(gPassedTheLimit) << "the recursion ran 32 KB past the limit unchecked";
    EXPECT_GT(gDeepest, 10) << "the recursion stopped long before the limit";
    // Nothing of the failed recursion is left behind: calls run as before.
    EXPECT_EQ(CallIn(fNatives, "byteCall").fValue.fLong, 99);
    EXPECT_EQ(fThrown, "");
}

}  // namespace
