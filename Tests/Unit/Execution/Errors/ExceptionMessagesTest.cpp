// The detail texts of VM-raised exceptions.
#include <gtest/gtest.h>

#include <string>

#include "Execution/Errors/ooExceptionMessages.h"
#include "Runtime/Utilities/ooStringBuffer.h"

namespace {

struct MemberCase {
    const char* fClass;
    const char* fMember;
    const char* fSignature;
    const char* fExpected;  // null: no message
};

// A null class drops the signature along with the dot, so (null, "m", "(I)V") gives just "m". An
// empty class is not a null one: it still gets its dot and gives ".m". Without a member there is
// no message.
const MemberCase kMemberCases[] = {
    {"a/B", "m", "(I)V", "a/B.m(I)V"},
    {"a/B", "m", nullptr, "a/B.m"},
    {nullptr, "m", "(I)V", "m"},
    {nullptr, "m", nullptr, "m"},
    {"a/B", nullptr, "(I)V", nullptr},
    {"a/B", nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"java/lang/Foo", "bar", "(I)V", "java/lang/Foo.bar(I)V"},
    {"", "m", "", ".m"},
    {"p/\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "()V", "p/\xC3\xA9t\xC3\xA9.\xE2\x82\xAC()V"},
};

TEST(ExceptionMessagesTest, MemberTextsJoinClassDotMemberAndSignature) {
    for (const MemberCase& c : kMemberCases) {
        ooStringBuffer out(256, nullptr, 256);
        bool made = FormatMemberDetail(&out, c.fClass, c.fMember, c.fSignature);
        SCOPED_TRACE(std::string(c.fClass ? c.fClass : "(null)") + " " + (c.fMember ? c.fMember : "(null)"));
        EXPECT_EQ(made, c.fExpected != nullptr);
        // The text is built from pointer and length, and a refused format must leave the buffer
        // with length 0, not with a half-written name.
        EXPECT_EQ(std::string(out.GetText(), out.GetLength()), c.fExpected ? c.fExpected : "");
    }
}

TEST(ExceptionMessagesTest, ALongMemberTextGrowsTheBufferAndIsKeptWhole) {
    // 700 + 2 + 303 makes 1005 characters, far past the 256 passed to the buffer's constructor.
    std::string name(700, 'x');
    std::string signature = "(" + std::string(300, 'I') + ")V";
    ooStringBuffer out(256, nullptr, 256);
    ASSERT_TRUE(FormatMemberDetail(&out, name.c_str(), "m", signature.c_str()));
    EXPECT_FALSE(out.IsFull());
    EXPECT_EQ(std::string(out.GetText(), out.GetLength()), name + ".m" + signature);
}

TEST(ExceptionMessagesTest, AReasonIsQualifiedOnlyWhenBothPartsAreGiven) {
    const struct {
        const char* fClass;
        const char* fReason;
        const char* fExpected;
    } cases[] = {
        {"a/B", "bad", "a/B.bad"},
        {nullptr, "bad", nullptr},
        {"a/B", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ooStringBuffer out(256, nullptr, 256);
        EXPECT_EQ(FormatQualifiedReason(&out, c.fClass, c.fReason), c.fExpected != nullptr);
        EXPECT_EQ(std::string(out.GetText(), out.GetLength()), c.fExpected ? c.fExpected : "");
    }
}

TEST(ExceptionMessagesTest, TheRecordKeepsTheFirst99BytesAndTheLastWriterWins) {
    char record[100];
    std::string longName(150, 'n');
    // Index 98 is the last byte that fits: 99 bytes of text and the terminator fill the 100-byte
    // record. The marker shows a cut made one byte too early.
    longName[98] = 'L';
    RecordClassName(record, sizeof record, longName.c_str());
    EXPECT_EQ(std::string(record), longName.substr(0, 99));
    // A short name after a long one must end at its own terminator, with no tail of the earlier
    // name showing.
    RecordClassName(record, sizeof record, "a/B");
    EXPECT_STREQ(record, "a/B");
    RecordClassName(record, sizeof record, nullptr);
    EXPECT_STREQ(record, "");
    // Exactly 99 bytes is the longest name kept whole, so this pins the boundary from the other
    // side.
    std::string exact(99, 'e');
    RecordClassName(record, sizeof record, exact.c_str());
    EXPECT_EQ(std::string(record), exact);
}

TEST(ExceptionMessagesTest, TheStackOverflowLineNamesLimitCurrentAndSize) {
    // Both addresses are printed in hexadecimal and the size in decimal. The returned length
    // counts the newline but not the terminator.
    char line[128];
    int length = FormatStackOverflowLine(line, sizeof line, reinterpret_cast<void*>(0x1000),
                                         reinterpret_cast<void*>(0x2ff0), 524288);
    EXPECT_STREQ(line, "STACK OVERFLOW: [limit: 0x1000 current: 0x2ff0 size: 524288]\n");
    EXPECT_EQ(length, static_cast<int>(std::string(line).size()));
}

}  // namespace
