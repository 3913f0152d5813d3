// Calls of Java methods from C by name: static calls that load their class first, calls
// as declared and virtual calls that find the receiver's override, the null-receiver
// check that comes before everything else, and the errors for names no class uses.
#include "Execution/Calls/ooCallByName.h"
#include "../QuickenFixture.h"

namespace {

using quicken::Quicken;

class CallByName : public Quicken {
protected:
    // Runs f, recording what it threw in fThrown as CallIn does.
    template <typename F>
    ooValue Calling(F f) {
        ooValue value{};
        Thrown thrown = CatchThrow([&] { value = f(); });
        fThrown = thrown.fTag == nullptr ? "" : std::strcmp(thrown.fTag, kThrowTagObject) == 0
                                                    ? "(object)"
                                                    : static_cast<const char*>(thrown.fValue);
        return value;
    }
};

TEST_F(CallByName, StaticCallsLoadTheClassByName) {
    ooValue value = Calling([&] {
        return CallStaticByClassName(fNameSpace, "quick/Named", "twice", "(J)J", int64_t(0x123456789LL));
    });
    EXPECT_EQ(fThrown, "");
    EXPECT_EQ(value.fTag, kValueLong);
    EXPECT_EQ(value.fValue.fLong, 0x2468ACF12LL);

    // The class loading failure passes through (whatever loading throws for it).
    Calling([&] { return CallStaticByClassName(fNameSpace, "quick/NoSuchClass", "twice", "(J)J", int64_t(1)); });
    EXPECT_NE(fThrown, "");
    // A name that no class ever used is not even interned.
    Calling([&] { return CallStaticByClassName(fNameSpace, "quick/Named", "neverNamedAnywhere", "(J)J", int64_t(1)); });
    EXPECT_NE(fThrown.find("NoSuchMethodError"), std::string::npos) << fThrown;
    // An instance method is no static method.
    Calling([&] { return CallStaticByClassName(fNameSpace, "quick/Named", "value", "(I)I", 1); });
    EXPECT_NE(fThrown, "");
}

TEST_F(CallByName, NonvirtualCallsRunTheNamedMethodAndVirtualCallsTheOverride) {
    ooClass* named = Load("quick/Named");
    ASSERT_NE(named, nullptr);
    ooObject* plain = CallIn(named, "make", 7).fValue.fObject;
    ooObject* sub = CallIn(named, "makeSub", 7).fValue.fObject;
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(sub, nullptr);

    struct Case {
        bool isVirtual;
        ooObject* receiver;
        int64_t expected;
    } cases[] = {
        {false, plain, 12},
        {false, sub, 12},   // as declared in quick/Named
        {true, plain, 12},
        {true, sub, 1012},  // the override of quick/SubNamed
    };
    for (const Case& c : cases) {
        ooValue value = Calling([&] {
            return c.isVirtual ? CallVirtualByName(named, "value", "(I)I", c.receiver, 5)
                               : CallNonvirtualByName(named, "value", "(I)I", c.receiver, 5);
        });
        EXPECT_EQ(fThrown, "");
        EXPECT_EQ(value.fTag, kValueInt);
        EXPECT_EQ(value.fValue.fLong, c.expected) << (c.isVirtual ? "virtual" : "nonvirtual");
    }

    ooValue value = Calling([&] { return CallNonvirtualInterned(named, Intern("value"), Intern("(I)I"), sub, 1); });
    EXPECT_EQ(value.fValue.fLong, 8) << fThrown;
}

TEST_F(CallByName, ANullReceiverRaisesNullPointerExceptionFirst) {
    ooClass* named = Load("quick/Named");
    ASSERT_NE(named, nullptr);
    // Also for a static method, and before the name is looked at.
    Calling([&] { return CallNonvirtualByName(named, "twice", "(J)J", nullptr, int64_t(1)); });
    EXPECT_NE(fThrown.find("NullPointerException"), std::string::npos) << fThrown;
    Calling([&] { return CallVirtualByName(named, "neverNamedAnywhere", "()V", nullptr); });
    EXPECT_NE(fThrown.find("NullPointerException"), std::string::npos) << fThrown;
    Calling([&] { return CallNonvirtualInterned(named, Intern("value"), Intern("(I)I"), nullptr, 1); });
    EXPECT_NE(fThrown.find("NullPointerException"), std::string::npos) << fThrown;
}

}  // namespace
