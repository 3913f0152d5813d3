// Two threads run the first ldc of the same string constants at the same moment: each
// instruction ends in its quick form with its operand intact, the constant is marked
// resolved, and both threads received the one interned string.
#include <atomic>
#include <thread>

#include "../../QuickenFixture.h"

namespace {

using quicken::Quicken;

TEST_F(Quicken, TwoThreadsRacingTheFirstLdcGetTheSameStringAndOneRewrite) {
    ooClass* strings = Load("quick/Strings");
    ASSERT_NE(strings, nullptr);
    // An ldc is rewritten on its first run, so each method gives one chance at the race; forty
    // methods give forty chances.
    const int kMethods = 40;
    std::vector<ooMethod*> methods;
    for (int i = 0; i < kMethods; ++i) {
        std::string name = "s" + std::to_string(i);
        methods.push_back(Method(strings, name.c_str()));
        ASSERT_NE(methods.back(), nullptr);
        ASSERT_EQ(methods.back()->fByteCode->Code()[0], kJOP_ldc) << name << " starts unquickened";
    }
    // Thread t writes only row t, and the rows are read after both joins, so plain arrays need no
    // lock.
    ooString* seen[2][kMethods] = {};
    bool failed[2] = {false, false};
    std::string why[2];
    std::atomic<int> ready(0);
    auto run = [&](int t) {
        bool attached = ooThread_NewTrackerThread() != nullptr;
        // Counted even when attaching failed; otherwise the other thread would spin here forever.
        ready++;
        while (ready.load() < 2) std::this_thread::yield();
        if (!attached) {
            failed[t] = true;
            why[t] = "no thread record";
            return;
        }
        for (int i = 0; i < kMethods; ++i) {
            Thrown thrown = CatchThrow([&] {
                seen[t][i] = static_cast<ooString*>(CallMethodVarargs(methods[i], nullptr).fValue.fObject);
            });
            // Only the first failure is kept; the loop goes on, and the slot of a call that threw
            // stays null.
            if (thrown.fTag != nullptr && !failed[t]) {
                failed[t] = true;
                // The thrown value is an object only under this tag; under others it is read as C
                // text.
                why[t] = std::strcmp(thrown.fTag, kThrowTagObject) == 0
                             ? static_cast<ooObject*>(thrown.fValue)->ClassName()
                             : static_cast<const char*>(thrown.fValue);
            }
        }
        ooThread_TerminateThreadTracker();
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    ASSERT_FALSE(failed[0] || failed[1]) << why[0] << " / " << why[1];
    for (int i = 0; i < kMethods; ++i) {
        const uint8_t* code = methods[i]->fByteCode->Code();
        EXPECT_EQ(code[0], kJOP_ldc_q) << "s" << i;
        ASSERT_NE(seen[0][i], nullptr);
        EXPECT_EQ(seen[0][i], seen[1][i]) << "s" << i << ": both threads got the interned string";
        // The text ties each method to its own constant: s7 must return "racing text 7".
        std::string expected = "racing text " + std::to_string(i);
        EXPECT_STREQ(seen[0][i]->UTFChars(), expected.c_str());
        ooJClass* cls = static_cast<ooJClass*>(strings);
        // code[1] is the ldc's one-byte constant pool index, so a damaged operand would select
        // another constant's tag.
        EXPECT_TRUE(cls->fTags[code[1]] & ooCONST_RESOLVED) << "s" << i;
    }
}

}  // namespace
