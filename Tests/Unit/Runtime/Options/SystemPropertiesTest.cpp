/*
 * Checks the list that holds system properties until the VM takes them over: setting, appending,
 * text definitions, lookups, the defaults and the hand-over. The list is global, so the fixture
 * empties it around every test by calling InitializeProperties, the hand-over itself. Some keys
 * also write to gCmdLineArgs or gFileSeparator, and the test that defines them has to put both
 * back.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <string>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooSystemProperties.h"
#include "varne.h"

namespace {

class SystemProperties : public ::testing::Test {
protected:
    // Emptied before as well as after, so that properties left by other tests in the same process
    // can't get in.
    void SetUp() override { EmptyList(); }
    void TearDown() override { EmptyList(); }

    // The hand-over empties the list; the option record it also releases is a scratch one.
    static void EmptyList() {
        // InitializeProperties releases the class paths of the record it is given, so passing
        // gCmdLineArgs would take them from the global record.
        ooCmdLineArgs scratch = {};
        InitializeProperties(&scratch, nullptr);
        ASSERT_EQ(CmdLinePropertyList(), nullptr);
    }
};

TEST_F(SystemProperties, SetReplacesAndKeepsKeysUnique) {
    EXPECT_TRUE(SetProperty("a", "1"));
    EXPECT_TRUE(SetProperty("b", "2"));
    EXPECT_TRUE(SetProperty("a", "3"));
    EXPECT_STREQ(GetProperty("a"), "3");
    EXPECT_STREQ(GetProperty("b"), "2");
    EXPECT_EQ(GetProperty("A"), nullptr);  // keys are case-sensitive
    int nodes = 0;
    for (auto* node = CmdLinePropertyList(); node; node = node->getLink()) nodes++;
    // Three calls leave two nodes: the second "a" replaces the value where it stands and does not
    // move the key to the front.
    EXPECT_EQ(nodes, 2);
    // The newest key is met first.
    EXPECT_STREQ(CmdLinePropertyList()->getTagValue()->getTag(), "b");
}

TEST_F(SystemProperties, NullAndEmptyKeysAndValues) {
    EXPECT_FALSE(SetProperty("", "x"));
    EXPECT_FALSE(SetProperty(nullptr, "x"));
    EXPECT_EQ(GetProperty(""), nullptr);
    EXPECT_EQ(GetProperty(nullptr), nullptr);
    // A null value means two things: a new key gets an empty text, an existing key keeps the text
    // it has.
    EXPECT_TRUE(SetProperty("new", nullptr));
    EXPECT_STREQ(GetProperty("new"), "");
    EXPECT_TRUE(SetProperty("old", "kept"));
    EXPECT_TRUE(SetProperty("old", nullptr));
    EXPECT_STREQ(GetProperty("old"), "kept");
}

TEST_F(SystemProperties, AppendJoinsWithTheSeparatorAndNeverCuts) {
    EXPECT_TRUE(AppendProperty("path", "first", nullptr));
    EXPECT_STREQ(GetProperty("path"), "first");
    // A null separator stands for ':'. On the first append there is nothing to join, so no
    // separator is written.
    EXPECT_TRUE(AppendProperty("path", "second", nullptr));
    EXPECT_STREQ(GetProperty("path"), "first:second");
    EXPECT_TRUE(AppendProperty("path", "third", ";"));
    EXPECT_STREQ(GetProperty("path"), "first:second;third");
    // Brings the joined value to 1519 characters, to show that a long value is kept whole.
    std::string longPart(1500, 'x');
    EXPECT_TRUE(AppendProperty("path", longPart.c_str(), nullptr));
    EXPECT_EQ(std::string(GetProperty("path")), "first:second;third:" + longPart);
}

TEST_F(SystemProperties, DefinitionsInTheTextForm) {
    // The "-D" is optional and the first '=' ends the key, so "-Da=b=c" gives "a" the value "b=c".
    // A definition with an empty key is refused.
    const struct {
        const char* fText;
        bool fDefined;
        const char* fKey;
        const char* fValue;
    } cases[] = {
        {"-Dfoo", true, "foo", ""},       {"-Da=b=c", true, "a", "b=c"},
        {"plain=1", true, "plain", "1"},  {"-Dempty=", true, "empty", ""},
        {"-D=bar", false, nullptr, nullptr}, {"-D", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},    {"=x", false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefineProperty(c.fText), c.fDefined) << c.fText;
        if (c.fKey) {
            EXPECT_STREQ(GetProperty(c.fKey), c.fValue) << c.fText;
        }
    }
    EXPECT_FALSE(DefineProperty(nullptr));
}

TEST_F(SystemProperties, SpecialKeysUpdateTheOptionRecord) {
    // Special keys write to the global record, so it is replaced by a blank one for the test and
    // put back at the end.
    ooCmdLineArgs saved = gCmdLineArgs;
    gCmdLineArgs = ooCmdLineArgs{};
    std::string definition = "java.home=/opt/varne";
    ASSERT_TRUE(DefineProperty(definition.c_str()));
    definition.assign("overwritten");  // the record keeps its own copy
    EXPECT_STREQ(gCmdLineArgs.fJavaHome, "/opt/varne");
    ASSERT_TRUE(DefineProperty("-Djava.class.path=a:b"));
    EXPECT_STREQ(gCmdLineArgs.fClassPath, "a:b");
    // Special keys are matched whole: "java" is merely the start of "java.home" and must not touch
    // the home directory.
    ASSERT_TRUE(DefineProperty("-Djava=x"));
    EXPECT_STREQ(gCmdLineArgs.fJavaHome, "/opt/varne");
    ASSERT_TRUE(DefineProperty("-Dfile.separator=\\"));
    EXPECT_EQ(gFileSeparator, '\\');
    // An empty value has no character to take, so the separator stays as it was.
    ASSERT_TRUE(DefineProperty("-Dfile.separator="));
    EXPECT_EQ(gFileSeparator, '\\');
    // gFileSeparator is not part of the saved record, so this definition is also what leaves it at
    // '/' for later tests.
    ASSERT_TRUE(DefineProperty("-Dfile.separator=/"));
    EXPECT_EQ(gFileSeparator, '/');
    ASSERT_TRUE(DefineProperty("-Dorvo.boot.library.path=first"));
    // This key collects its definitions instead of replacing the former one.
    ASSERT_TRUE(DefineProperty("-Dorvo.boot.library.path=second"));
    EXPECT_STREQ(GetProperty("orvo.boot.library.path"), "first:second");
    gCmdLineArgs = saved;
}

// Only the word "true", in any case, counts as true, and a trailing blank spoils it. Presence is a
// separate question: a key with an empty value is present.
TEST_F(SystemProperties, TruthAndPresenceBeforeTheVMIsUp) {
    const struct {
        const char* fValue;
        bool fTrue;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"true ", false},
        {"yes", false}, {"", false},    {"1", false},
    };
    for (const auto& c : cases) {
        SetProperty("flag", c.fValue);
        EXPECT_EQ(IsSystemPropertyTrue("flag"), c.fTrue) << '"' << c.fValue << '"';
        EXPECT_TRUE(HasSystemProperty("flag"));
    }
    EXPECT_FALSE(IsSystemPropertyTrue("missing"));
    EXPECT_FALSE(HasSystemProperty("missing"));
}

TEST_F(SystemProperties, IntegerTextsAreReadWholeOrRefused) {
    // A "0x" prefix goes with base 16 and needs a digit after it. Leading zeros don't count
    // towards the size. Base 8 is refused even for "17", which would be valid octal.
    const struct {
        const char* fText;
        int fBase;
        bool fRead;
        uint32_t fValue;
    } cases[] = {
        {"0x1F", 16, true, 31},          {"0X1f", 16, true, 31},
        {"ff", 16, true, 255},           {"FFFFFFFF", 16, true, 0xFFFFFFFFu},
        {"000000001F", 16, true, 31},    {"123", 10, true, 123},
        // All digits count: a long number is read whole, never cut to its first eight.
        {"123456789", 10, true, 123456789},
        {"4294967295", 10, true, 4294967295u},
        {"4294967296", 10, false, 0},    {"1FFFFFFFF", 16, false, 0},
        {"12a", 10, false, 0},           {"0x", 16, false, 0},
        {"", 10, false, 0},              {"-1", 10, false, 0},
        {"0x10", 10, false, 0},          {"17", 8, false, 0},
        {nullptr, 10, false, 0},
    };
    for (const auto& c : cases) {
        uint32_t value = 99;
        EXPECT_EQ(ParsePropertyInt(c.fText, &value, c.fBase), c.fRead)
            << (c.fText ? c.fText : "(null)") << " base " << c.fBase;
        if (c.fRead) {
            EXPECT_EQ(value, c.fValue) << c.fText;
        }
    }
}

TEST_F(SystemProperties, ExportedLookupsAnswerNothingBeforeTheVMIsUp) {
    SetProperty("number", "42");
    EXPECT_EQ(VarneGetSystemProperty("number"), nullptr);
    // Not zero, so the 0 expected below shows that the failed lookup clears the caller's value.
    uint32_t value = 5;
    EXPECT_EQ(VarneGetSystemPropertyInt("number", &value, 10), 0);
    EXPECT_EQ(value, 0u);
    // A null result pointer is allowed and gives the same answer.
    EXPECT_EQ(VarneGetSystemPropertyInt("number", nullptr, 10), 0);
}

TEST_F(SystemProperties, HandOverEmptiesTheListAndReleasesTheClassPaths) {
    SetProperty("a", "1");
    SetProperty("b", "2");
    ooCmdLineArgs record = {};
    // Stored through ooCmdLineArgs_StoreText and not assigned as literals, because the hand-over
    // releases these texts.
    ASSERT_TRUE(ooCmdLineArgs_StoreText(&record.fClassPath, "cp"));
    ASSERT_TRUE(ooCmdLineArgs_StoreText(&record.fSecureClassPath, "scp"));
    InitializeProperties(&record, nullptr);
    EXPECT_EQ(CmdLinePropertyList(), nullptr);
    EXPECT_EQ(GetProperty("a"), nullptr);
    EXPECT_EQ(record.fClassPath, nullptr);
    EXPECT_EQ(record.fSecureClassPath, nullptr);
    EXPECT_EQ(record.fBootClassPath, nullptr);
}

TEST_F(SystemProperties, DefaultsDescribeTheHostAndTheStart) {
    ooCmdLineArgs record = {};
    char program[] = "varne";
    char argument[] = "Main";
    char* argv[] = {program, argument, nullptr};
    record.fArgc = 2;
    record.fArgv = argv;
    // The record has no home directory of its own, so the library path below is built from this
    // variable.
    setenv("VARNEHOME", "/opt/varne", 1);
    DefineDefaultProperties(&record);
    unsetenv("VARNEHOME");
    struct utsname host;
    ASSERT_EQ(uname(&host), 0);
    char cwd[2048];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Every argument is followed by a blank, the last one included.
    EXPECT_STREQ(GetProperty("orvo.cmdline"), "varne Main ");
    EXPECT_STREQ(GetProperty("java.class.version"), "50.0");
    EXPECT_STREQ(GetProperty("os.name"), host.sysname);
    EXPECT_STREQ(GetProperty("os.version"), host.release);
    EXPECT_STREQ(GetProperty("os.arch"), host.machine);
    EXPECT_STREQ(GetProperty("user.dir"), cwd);
    // The home directory expected here is the current directory, the same as user.dir.
    EXPECT_STREQ(GetProperty("user.home"), cwd);
    EXPECT_STREQ(GetProperty("orvo.boot.library.path"), "/opt/varne/bin");
    EXPECT_STREQ(GetProperty("line.separator"), "\n");
    EXPECT_EQ(GetProperty("orvo.maxheap"), nullptr);  // no object heap yet
    ASSERT_NE(GetProperty("user.timezone"), nullptr);
    EXPECT_STRNE(GetProperty("user.timezone"), "");
    // Without an installation directory the libraries are looked for below the current one.
    DefineDefaultProperties(&record);
    // The value is the new path alone: defining the defaults again replaces the earlier
    // "/opt/varne/bin", whereas DefineProperty would append to it.
    EXPECT_EQ(std::string(GetProperty("orvo.boot.library.path")), std::string(cwd) + "/bin");
}

}  // namespace
