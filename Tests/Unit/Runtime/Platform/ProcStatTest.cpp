// CPU ticks from the text of a /proc stat file: the fields are counted after the last ')',
// so a command name holding spaces or parentheses cannot shift them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "Runtime/Platform/ooProcStat.h"

namespace {

TEST(ProcStat, FieldsAreCountedAfterTheLastParenthesis) {
    struct Case {
        const char* text;
        bool parsed;
        uint64_t user;
        uint64_t system;
    };
    const Case cases[] = {
        {"1234 (varne) S 1 1234 1234 0 -1 4194304 100 0 0 0 250 17 0 0 20 0 3 0 100", true, 250, 17},
        // A thread named ") R 1 2 3" would shift a count that starts at the first ')'.
        {"77 (a ) R 1 2 3) S 1 77 77 0 -1 0 0 0 0 0 9 8 0 0", true, 9, 8},
        {"5 (x) y (z) S 1 5 5 0 -1 0 0 0 0 0 18446744073709551615 0", true, 18446744073709551615ull, 0},
        {"9 (short) S 1 9 9 0 -1 0 0 0 0 0 12", false, 0, 0},
        {"9 (short) S 1 9", false, 0, 0},
        {"no parenthesis at all 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", false, 0, 0},
        {"8 (bad) S 1 8 8 0 -1 0 0 0 0 0 x 3", false, 0, 0},
    };
    for (const Case& c : cases) {
        uint64_t user = 0, system = 0;
        EXPECT_EQ(ParseStatTicks(c.text, &user, &system), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_EQ(user, c.user) << c.text;
            EXPECT_EQ(system, c.system) << c.text;
        }
    }
}

// The CPU profile's reading: the name from the first '(' to the last ')', cut to 15
// characters, and the number of fields (fewer than 30 are not profiled).
TEST(ProcStat, StatLinesGiveNameTimesAndFieldCount) {
    const char kTail[] = " 0 0 20 0 3 0 100 200 300 400 500 600 700 800 900 1000 1100 1200 1300 1400 1500";
    struct Case {
        std::string text;
        bool parsed;
        int32_t pid;
        const char* name;
        uint64_t user, system;
        int fields;
    };
    const Case cases[] = {
        {std::string("1234 (varne) S 1 1234 1234 0 -1 4194304 100 0 0 0 250 17") + kTail, true, 1234, "varne", 250, 17,
         36},
        {std::string("77 (waiter (one) )) R 1 2 3 4 5 6 7 8 9 10 11 12") + kTail, true, 77, "waiter (one) )", 11, 12, 36},
        {std::string("8 (a thread name longer than fifteen) S 1 2 3 4 5 6 7 8 9 10 5 6") + kTail, true, 8,
         "a thread name l", 5, 6, 36},
        {"9 (short) S 1 9 9 0 -1 0 0 0 0 0 12 13", true, 9, "short", 12, 13, 15},
        {"9 short S 1 9 9 0 -1 0 0 0 0 0 12 13", false, 0, "", 0, 0, 0},
        {"9 (x S 1 9 9 0 -1 0 0 0 0 0 12 13", false, 0, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ooStatLine line;
        EXPECT_EQ(ParseStatLine(c.text.c_str(), &line), c.parsed) << c.text;
        if (!c.parsed) continue;
        EXPECT_EQ(line.fPID, c.pid) << c.text;
        EXPECT_STREQ(line.fName, c.name) << c.text;
        EXPECT_EQ(line.fUserTicks, c.user) << c.text;
        EXPECT_EQ(line.fSystemTicks, c.system) << c.text;
        EXPECT_EQ(line.fFieldCount, c.fields) << c.text;
    }
}

TEST(ProcStat, CpuTotalsJoinTheirColumns) {
    uint64_t user = 0, system = 0, idle = 0;
    ASSERT_TRUE(ParseCpuTotals("cpu  10 2 30 400 5 6 7 8 0 0\ncpu0 1 1 1 1 1 1 1 1 0 0\n", &user, &system, &idle));
    EXPECT_EQ(user, 12u);
    EXPECT_EQ(system, 30u + 5 + 6 + 7);
    EXPECT_EQ(idle, 400u);
    EXPECT_FALSE(ParseCpuTotals("cpu0 1 1 1 1 1 1 1 1\n", &user, &system, &idle));
    EXPECT_FALSE(ParseCpuTotals("intr cpu 1 2\n", &user, &system, &idle));
    EXPECT_FALSE(ParseCpuTotals("cpu 1 2 3\n", &user, &system, &idle));
}

TEST(ProcStat, TicksBecomeNanosecondsAtTheClockRate) {
    int64_t hz = sysconf(_SC_CLK_TCK);
    ASSERT_GT(hz, 0);
    // 2.5 seconds of ticks, and a count whose product overflows 32 bits.
    EXPECT_EQ(TicksToNanos(uint64_t(hz) * 5 / 2), int64_t(hz) * 5 / 2 * 1000000000 / hz);
    if (hz == 100) {
        EXPECT_EQ(TicksToNanos(250), 2500000000ll);
    }
    EXPECT_EQ(TicksToNanos(uint64_t(hz) * 3600), 3600ll * 1000000000);
    EXPECT_EQ(TicksToNanos(0), 0);
}

TEST(ProcStat, OwnStatFileReadsAndMissingFileFails) {
    uint64_t user = 0, system = 0;
    EXPECT_TRUE(ReadStatTicks("/proc/self/stat", &user, &system));
    EXPECT_FALSE(ReadStatTicks("/proc/self/no-such-file", &user, &system));
}

}  // namespace
