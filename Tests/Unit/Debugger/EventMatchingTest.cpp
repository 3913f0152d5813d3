// The debugger's event matching on its own: class patterns, counts, the suspend policy of
// an event set and the watched-field table.
#include <gtest/gtest.h>

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooEventMatching.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooWatchedFields.h"

namespace {

// The tests call the matching functions directly on hand-built data. Requests are grouped by
// pointer into event sets, so a count that ConsumeCounts changes stays in the request and carries
// over to the next set built from it. ConsumeCounts also cuts the set down to the requests that
// fired, and SuspendPolicyOf reads what is left. The watched-field test works on a global table
// and has to leave it empty.
struct PatternCase {
    const char* fName;
    const char* fPattern;
    bool fMatches;
};

TEST(EventMatching, ClassPatternsMatchByEqualityPrefixSuffixOrBoth) {
    const PatternCase cases[] = {
        {"java/lang/String", "java/lang/*", true},
        {"java/lang/ref/Reference", "java/lang/*", true},
        {"java/util/List", "java/lang/*", false},
        {"app/FooTest", "*Test", true},
        {"app/Testing", "*Test", false},
        {"demo/Util", "*/Util", true},
        {"other/Util", "*/Util", true},
        {"demo/Utility", "*/Util", false},
        {"demo/Events", "demo/*", true},
        {"demos/Events", "demo/*", false},
        {"demo/Events", "demo/Events", true},
        {"demo/Events$1", "demo/Events", false},
        {"anything", "*", true},
        {"demo/a/Main", "demo/*Main", true},
        {"demo/Mains", "demo/*Main", false},
        {"ab", "ab*b", false},  // the prefix and suffix may not share the name's letters
        {nullptr, "*", false},
        {"demo/Util", nullptr, false},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(ClassPatternMatches(c.fName, c.fPattern), c.fMatches)
            << (c.fName ? c.fName : "(null)") << " against " << (c.fPattern ? c.fPattern : "(null)");
}

// A count of 0 fires on every event, a positive one waits for that event, and -1 has expired.
// Clearing the rest keeps stray bytes from acting as further conditions.
ooEventRequest Request(int32_t count, uint8_t policy) {
    ooEventRequest request;
    std::memset(&request, 0, sizeof request);
    request.fCount = count;
    request.fSuspendPolicy = policy;
    return request;
}

ooEventSet SetOf(std::initializer_list<ooEventRequest*> requests) {
    ooEventSet set;
    set.fCount = 0;
    for (ooEventRequest* r : requests) set.fRequests[set.fCount++] = r;
    return set;
}

TEST(EventMatching, ACountFiresOnItsNthEventOnlyAndThenExpires) {
    ooEventRequest third = Request(3, 0);
    std::vector<bool> fired;
    for (int event = 0; event < 5; event++) {
        // The set is built anew for each event because ConsumeCounts drops the requests that did
        // not fire.
        ooEventSet set = SetOf({&third});
        fired.push_back(ConsumeCounts(&set));
    }
    EXPECT_EQ(fired, (std::vector<bool>{false, false, true, false, false}));
    // An expired count must differ from 0, which would fire every time.
    EXPECT_EQ(third.fCount, -1);
}

TEST(EventMatching, OnlyTheRequestsThatFireAreListed) {
    ooEventRequest always = Request(0, 0);
    ooEventRequest later = Request(2, 2);
    ooEventRequest expired = Request(-1, 2);
    ooEventSet set = SetOf({&always, &later, &expired});
    ASSERT_TRUE(ConsumeCounts(&set));
    ASSERT_EQ(set.fCount, 1);
    EXPECT_EQ(set.fRequests[0], &always);
    EXPECT_EQ(SuspendPolicyOf(&set), 0) << "the counted-down request does not stop the thread";
    // The count of 2 was lowered by the first set, so this is its second event and its policy 2
    // now holds.
    ooEventSet second = SetOf({&always, &later});
    ASSERT_TRUE(ConsumeCounts(&second));
    EXPECT_EQ(second.fCount, 2);
    EXPECT_EQ(SuspendPolicyOf(&second), 2);
}

TEST(EventMatching, TheStrongestPolicyOfTheSetHolds) {
    struct Case {
        std::vector<uint8_t> fPolicies;
        uint8_t fPolicy;
    };
    const Case cases[] = {{{}, 0}, {{0}, 0}, {{1}, 1}, {{0, 1}, 1}, {{0, 2}, 2}, {{2, 1, 0}, 2}};
    for (const Case& c : cases) {
        std::vector<ooEventRequest> requests;
        for (uint8_t p : c.fPolicies) requests.push_back(Request(0, p));
        ooEventSet set;
        set.fCount = 0;
        // Pointers are taken only after the last push_back, which could otherwise move the
        // requests.
        for (ooEventRequest& r : requests) set.fRequests[set.fCount++] = &r;
        EXPECT_EQ(SuspendPolicyOf(&set), c.fPolicy) << c.fPolicies.size() << " requests";
    }
}

TEST(EventMatching, TheWatchedFieldTableHoldsFiftyAndStaysCompact) {
    // One field more than the table holds, static because the table is given their addresses.
    static ooField fields[kWatchedFieldRoom + 1];
    for (int i = 0; i < kWatchedFieldRoom; i++) ASSERT_TRUE(AddFieldWatch(&fields[i])) << i;
    EXPECT_FALSE(AddFieldWatch(&fields[kWatchedFieldRoom])) << "the 51st field finds no slot";
    EXPECT_FALSE(IsFieldWatched(&fields[kWatchedFieldRoom]));
    RemoveFieldWatch(&fields[10]);
    EXPECT_FALSE(IsFieldWatched(&fields[10]));
    EXPECT_TRUE(IsFieldWatched(&fields[49])) << "later entries moved down";
    EXPECT_EQ(gDebuggerWatchedFieldCount, kWatchedFieldRoom - 1);
    ASSERT_TRUE(AddFieldWatch(&fields[kWatchedFieldRoom]));
    // Field 10 is already gone, so 51 removals meet 50 entries: removing an unwatched field must
    // leave the count alone.
    for (int i = 0; i <= kWatchedFieldRoom; i++) RemoveFieldWatch(&fields[i]);
    EXPECT_EQ(gDebuggerWatchedFieldCount, 0);
    EXPECT_FALSE(IsFieldWatched(&fields[0]));
}

}  // namespace
