/*
 * Checks the option record: the table that describes its fields, the text form of their values,
 * the setters, and the two passes that fill it from a command line. FirstOptionPass gives the
 * record its defaults and MainOptionPass then reads the arguments, so they run in that order. Most
 * tests use a record of their own; the main class test works on gCmdLineArgs and puts the former
 * content back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooCmdLineArgsFields.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// Every field is described once, in declaration order, and nothing of the record is
// left out: between two fields there is at most alignment padding.
TEST(OptionRecordFields, DescribeTheWholeRecordInOrder) {
    size_t count;
    const ooCmdLineArgsField* fields = ooCmdLineArgs_Fields(&count);
    ASSERT_GT(count, 0u);
    EXPECT_EQ(fields[0].fOffset, 0u);
    for (size_t i = 1; i < count; i++) {
        // The first byte after the previous field. A field starting before it would overlap or be
        // out of order, and a gap of four bytes or more would mean that something between the two
        // is not described.
        size_t end = fields[i - 1].fOffset + fields[i - 1].fSize;
        EXPECT_GE(fields[i].fOffset, end) << fields[i].fName;
        EXPECT_LT(fields[i].fOffset - end, 4u) << fields[i].fName << " follows a gap";
    }
    size_t end = fields[count - 1].fOffset + fields[count - 1].fSize;
    // The same limit for the tail: at most three bytes of padding may follow the last field.
    EXPECT_LT(sizeof(ooCmdLineArgs) - end, 4u);
    // The report name is a character array inside the record, not a pointer, so its size is that
    // of the whole array.
    EXPECT_EQ(ooCmdLineArgs_FindField("fCrashReportName")->fSize, 2000u);
    EXPECT_EQ(ooCmdLineArgs_FindField("fNoSuchField"), nullptr);
}

// Formats one field by name. The name must exist, because the lookup result is dereferenced
// unchecked, and size must not exceed the 256 bytes of the buffer.
std::string Format(const ooCmdLineArgs& record, const char* name, size_t size = 256) {
    char buffer[256];
    ooCmdLineArgs_FormatField(&record, *ooCmdLineArgs_FindField(name), buffer, size);
    return buffer;
}

TEST(OptionRecordFields, FormatEveryKindOfValue) {
    ooCmdLineArgs record = {};
    char program[] = "varne";
    char argument[] = "Main";
    char* argv[] = {program, argument};
    record.fArgv = argv;
    record.fArgc = 2;
    // The largest 32-bit value, which would print as -1 if it were treated as signed.
    record.fHeapMaximum = 4294967295u;
    record.fJITThreshold = -3;
    record.fRemoterPort = 65535;
    record.fVerbose = true;
    record.fClassPath = argument;
    std::strcpy(record.fCrashReportName, "crash.txt");
    EXPECT_EQ(Format(record, "fHeapMaximum"), "4294967295");
    EXPECT_EQ(Format(record, "fJITThreshold"), "-3");
    EXPECT_EQ(Format(record, "fRemoterPort"), "65535");
    EXPECT_EQ(Format(record, "fVerbose"), "true");
    EXPECT_EQ(Format(record, "fNoGC"), "false");
    EXPECT_EQ(Format(record, "fClassPath"), "\"Main\"");
    // A null text prints as a bare null, while a present one is quoted, so a text that reads
    // "null" can be told from no text.
    EXPECT_EQ(Format(record, "fJarFile"), "null");
    EXPECT_EQ(Format(record, "fCrashReportName"), "\"crash.txt\"");
    EXPECT_EQ(Format(record, "fArgv"), "[\"varne\", \"Main\"]");
    EXPECT_EQ(Format(record, "fProgramArgs"), "null");
    EXPECT_EQ(Format(record, "fMainArgs"), "null");
    // Eight bytes hold seven characters and the terminator: the bracket, the quote and the five
    // letters of varne.
    EXPECT_EQ(Format(record, "fArgv", 8), "[\"varne");  // cut to the buffer, terminated
}

TEST(OptionRecord, ProgramArgumentsGrowOneEntryAtATime) {
    ooCmdLineArgs record = {};
    ASSERT_TRUE(ooCmdLineArgs::AddProgramArgument(&record, "a"));
    // The blank inside checks that an argument is stored whole and not split into two.
    ASSERT_TRUE(ooCmdLineArgs::AddProgramArgument(&record, "b c"));
    ASSERT_EQ(record.fProgramArgCount, 2);
    EXPECT_STREQ(record.fProgramArgs[0], "a");
    EXPECT_STREQ(record.fProgramArgs[1], "b c");
}

TEST(OptionRecord, MainClassIsKeptInInternalFormAndShownAsWritten) {
    // UserClassName takes no record, so the main class has to be set in the global one. Its
    // content is saved here and put back at the end.
    ooCmdLineArgs saved = gCmdLineArgs;
    gCmdLineArgs = ooCmdLineArgs{};
    ASSERT_TRUE(SetMainClass(&gCmdLineArgs, "org.example.Main"));
    EXPECT_STREQ(gCmdLineArgs.fMainClass, "org/example/Main");
    EXPECT_STREQ(getMainClass(&gCmdLineArgs), "org/example/Main");
    EXPECT_STREQ(UserClassName("org/example/Main"), "org.example.Main");
    // Only the name of the main class is turned back to dots; another name comes out unchanged.
    EXPECT_STREQ(UserClassName("other/Name"), "other/Name");
    ASSERT_TRUE(SetMainClass(&gCmdLineArgs, nullptr));
    // A null class leaves an empty string in the field, not a null pointer.
    EXPECT_STREQ(gCmdLineArgs.fMainClass, "");
    gCmdLineArgs = saved;
}

// The suffix is compared without regard to case and must end the name, with at least one character
// before it: ".jar" alone is refused, and so is "app.jarx".
TEST(OptionRecord, JarTargetsNeedAnArchiveSuffix) {
    const struct {
        const char* fName;
        bool fAccepted;
    } cases[] = {
        {"app.jar", true}, {"APP.ZIP", true}, {"lib.Kep", true}, {"a.jar.jar", true},
        {".jar", false},   {"app.txt", false}, {"jar", false},   {"app.jarx", false},
    };
    for (const auto& c : cases) {
        ooCmdLineArgs record = {};
        testing::internal::CaptureStdout();
        EXPECT_EQ(SetJarFile(&record, c.fName), c.fAccepted) << c.fName;
        std::string printed = testing::internal::GetCapturedStdout();
        if (c.fAccepted) {
            // Compares pointers, not text: the record keeps the caller's string, which must live
            // as long as the record uses it.
            EXPECT_EQ(record.fJarFile, c.fName);
            EXPECT_EQ(printed, "");
        } else {
            EXPECT_EQ(record.fJarFile, nullptr);
            EXPECT_EQ(printed, std::string(c.fName) + " is not an executable JAR file.\n");
        }
    }
}

TEST(OptionRecord, JavaHomeComesFromTheRecordOrTheEnvironment) {
    ooCmdLineArgs record = {};
    unsetenv("VARNEHOME");
    EXPECT_EQ(getJavaHome(&record), nullptr);
    setenv("VARNEHOME", "/opt/varne", 1);
    EXPECT_STREQ(getJavaHome(&record), "/opt/varne");
    char home[] = "/usr/varne";
    // The variable is still set here, so this shows that the record wins over the environment.
    record.fJavaHome = home;
    EXPECT_STREQ(getJavaHome(&record), "/usr/varne");
    unsetenv("VARNEHOME");
}

TEST(OptionRecord, TheFirstPassResetsTheRecordToItsDefaults) {
    ooCmdLineArgs record;
    // Filled with a pattern that is neither zero nor a default, so a checked field that the pass
    // fails to set shows up.
    std::memset(&record, 0x5A, sizeof record);
    char program[] = "varne";
    char* argv[] = {program, nullptr};
    // The 2000 expected below is the threshold for a start without this variable.
    unsetenv("VARNE_JIT_THRESHOLD");
    FirstOptionPass(&record, 1, argv);
    EXPECT_EQ(record.fArgc, 1);
    EXPECT_EQ(record.fArgv, argv);
    EXPECT_EQ(record.fJITThreshold, 2000);
    EXPECT_EQ(record.fDebugPort, 5003);
    EXPECT_TRUE(record.fGenerationalGC);
    EXPECT_TRUE(record.fDecimalOffsets);
    EXPECT_STREQ(record.fXrunOptions, "");
    EXPECT_STREQ(record.fMemoryProfileFile, "varnemem.prof");
    EXPECT_EQ(record.fMainClass, nullptr);
    EXPECT_EQ(record.fHeapMaximum, 0u);
    EXPECT_FALSE(record.fVerbose);
    EXPECT_STREQ(record.fCrashReportName, "");
}

}  // namespace

namespace {

// The record keeps its own copy of the argument vector; only the -jar archive name
// points into the caller's vector.
TEST(MainOptionPass, KeepsAPrivateArgumentVector) {
    char program[] = "varne";
    char jar[] = "-jar";
    char archive[] = "app.jar";
    char argument[] = "x";
    char* argv[] = {program, jar, archive, argument, nullptr};
    ooCmdLineArgs record = {};
    FirstOptionPass(&record, 4, argv);
    ASSERT_EQ(MainOptionPass(&record, 4, argv), 0);
    // Changed after the pass: the copy must hold the characters themselves, since a copy of the
    // pointers alone would now read "y".
    argument[0] = 'y';
    ASSERT_EQ(record.fArgc, 4);
    ASSERT_NE(record.fArgv, argv);
    EXPECT_STREQ(record.fArgv[0], "varne");
    EXPECT_STREQ(record.fArgv[3], "x");
    // The copy ends with a null entry after the last argument, as argv does.
    EXPECT_EQ(record.fArgv[4], nullptr);
    EXPECT_EQ(record.fJarFile, archive);
    // What follows the archive name belongs to the program, so "x" is its first argument.
    ASSERT_EQ(record.fProgramArgCount, 1);
    EXPECT_STREQ(record.fProgramArgs[0], "x");
    // Arguments that the archive's manifest adds later go after those of the command line.
    ASSERT_TRUE(ooCmdLineArgs::AddProgramArgument(&record, "z"));
    ASSERT_EQ(record.fProgramArgCount, 2);
    EXPECT_STREQ(record.fProgramArgs[0], "x");
    EXPECT_STREQ(record.fProgramArgs[1], "z");
}

}  // namespace
