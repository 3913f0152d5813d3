// Finding interface-method implementations through the receiver class's interface table,
// with the hint kept in an invokeinterface instruction or a transition vector.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClassLoading/Lookup/ooInterfaceDispatch.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "LookupTestSupport.h"
#include "Memory/Objects/ooObject.h"

namespace {

const char kNoMethod[] = "java/lang/NoSuchMethodError";
const char kIncompatible[] = "java/lang/IncompatibleClassChangeError";
const char kIllegalAccess[] = "java/lang/IllegalAccessError";

class InterfaceDispatchTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        fBase = Class("lookup/Base");
        fSecond = Class("lookup/Second");
        fMark = Method(Class("lookup/Marked"), "mark");
        // Base implements Marked (mark, then Tagged's tag); Second implements Other first.
        SetInterfaceTable(fBase, {Method(fBase, "mark"), Method(fBase, "tag")});
        SetInterfaceTable(fSecond, {Method(fSecond, "other"), Method(fSecond, "mark"), Method(fSecond, "tag")});
    }

    // invokeinterface #index, count, 0: the hint lives in the last two bytes, where the
    // class file's count byte reads as a first hint.
    struct Instruction {
        uint8_t fBytes[5] = {0xB9, 0, 1, 1, 0};
        void SetHint(uint16_t hint) { std::memcpy(fBytes + 3, &hint, 2); }
        uint16_t Hint() const {
            uint16_t hint;
            std::memcpy(&hint, fBytes + 3, 2);
            return hint;
        }
    };

    ooClass* fBase = nullptr;
    ooClass* fSecond = nullptr;
    ooMethod* fMark = nullptr;
};

TEST_F(InterfaceDispatchTest, ANewReceiverClassRewritesTheInstructionsHint) {
    Instruction call;
    call.SetHint(0);
    EXPECT_EQ(LookupInterfaceMethodCached(fBase, fMark, call.fBytes), Method(fBase, "mark"));
    EXPECT_EQ(call.Hint(), 1);
    EXPECT_EQ(LookupInterfaceMethodCached(fSecond, fMark, call.fBytes), Method(fSecond, "mark"));
    EXPECT_EQ(call.Hint(), 2);
    // The earlier receiver's class misses the hint now and scans again.
    EXPECT_EQ(LookupInterfaceMethodCached(fBase, fMark, call.fBytes), Method(fBase, "mark"));
    EXPECT_EQ(call.Hint(), 1);
    EXPECT_EQ(call.fBytes[0], 0xB9);
    EXPECT_EQ(call.fBytes[1], 0);
    EXPECT_EQ(call.fBytes[2], 1);
}

TEST_F(InterfaceDispatchTest, AHintIsUsedOnlyWhereItStandsForTheMethod) {
    // mark at positions 1 and 3: a hint of 3 is taken as it is, without a scan.
    SetInterfaceTable(fBase, {Method(fBase, "mark"), Method(fBase, "tag"), Method(fBase, "mark")});
    struct {
        uint16_t fHint;
        uint16_t fAfter;
    } const cases[] = {{3, 3}, {2, 1}, {4, 1}, {400, 1}, {0, 1}};
    for (const auto& c : cases) {
        Instruction call;
        call.SetHint(c.fHint);
        EXPECT_EQ(LookupInterfaceMethodCached(fBase, fMark, call.fBytes), Method(fBase, "mark")) << c.fHint;
        EXPECT_EQ(call.Hint(), c.fAfter) << c.fHint;
    }
}

// The interpreter's look-up falls back on the class chain when the table lacks the
// method; reflection's does not.
TEST_F(InterfaceDispatchTest, FailuresAndTheFallbackOnTheClassChain) {
    ooMethod absent = *fMark;
    absent.fName = Name("absent");
    ooMethod* hidden = Method(fBase, "mark");
    struct Case {
        const char* fWhat;
        ooClass* fReceiver;
        ooMethod* fInterfaceMethod;
        bool fEmptyTable;
        bool fHidden;
        const char* fCached;      // error or "" (then the result is Base.mark)
        const char* fReflective;
    } const cases[] = {
        {"implemented", fBase, fMark, false, false, "", ""},
        {"not implemented", Class("lookup/Fields"), fMark, false, false, kIncompatible, kIncompatible},
        {"not public", fBase, fMark, false, true, kIllegalAccess, kIllegalAccess},
        {"only declared", fBase, fMark, true, false, "", kNoMethod},
        {"only declared, not public", fBase, fMark, true, true, kIllegalAccess, kNoMethod},
        {"nowhere", fBase, &absent, true, false, kNoMethod, kNoMethod},
    };
    for (const Case& c : cases) {
        if (c.fEmptyTable) SetInterfaceTable(fBase, {});
        else SetInterfaceTable(fBase, {Method(fBase, "mark"), Method(fBase, "tag")});
        uint16_t flags = hidden->fFlags;
        if (c.fHidden) hidden->fFlags = static_cast<uint16_t>(flags & ~ooACCESS_MASK);
        Instruction call;
        call.SetHint(0);
        ooMethod* cached = nullptr;
        ooMethod* reflective = nullptr;
        std::string cachedError = ThrownClass([&] { cached = LookupInterfaceMethodCached(c.fReceiver, c.fInterfaceMethod, call.fBytes); });
        std::string reflectiveError = ThrownClass([&] { reflective = LookupInterfaceMethod(c.fReceiver, c.fInterfaceMethod); });
        hidden->fFlags = flags;
        EXPECT_EQ(cachedError, c.fCached) << c.fWhat;
        EXPECT_EQ(reflectiveError, c.fReflective) << c.fWhat;
        if (cachedError.empty()) {
            EXPECT_EQ(cached, hidden) << c.fWhat;
        }
        if (reflectiveError.empty()) {
            EXPECT_EQ(reflective, hidden) << c.fWhat;
        }
        if (c.fEmptyTable) {
            EXPECT_EQ(call.Hint(), 0) << c.fWhat << ": no table position to remember";
        }
    }
}

TEST_F(InterfaceDispatchTest, AnInterfaceVectorKeepsItsHintInTheVector) {
    ooTransitionVector vector = {};
    vector.fMethod = fMark;
    vector.SetKind(ooTV_INTERFACE_METHOD);
    ooObject* base = NewInstance(fBase);
    ooObject* second = NewInstance(fSecond);

    EXPECT_EQ(ResolveInterfaceDispatch(&vector, second), Method(fSecond, "mark"));
    EXPECT_EQ(vector.fOffset, 2u);
    EXPECT_EQ(ResolveInterfaceDispatch(&vector, base), Method(fBase, "mark"));
    EXPECT_EQ(vector.fOffset, 1u);
    EXPECT_EQ(ThrownClass([&] { ResolveInterfaceDispatch(&vector, nullptr); }), "java/lang/NullPointerException");

    // No implementation check here: a class without the method is only NoSuchMethodError.
    SetInterfaceTable(fBase, {});
    EXPECT_EQ(ThrownClass([&] { ResolveInterfaceDispatch(&vector, base); }), kNoMethod);
    EXPECT_EQ(vector.fOffset, 1u);
}

}  // namespace
