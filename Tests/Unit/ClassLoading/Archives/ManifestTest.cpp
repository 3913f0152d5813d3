// Manifest attributes: whole names at the start of a line, continuation lines, the main
// section only; Main-Class-Args splitting; System-Properties pairs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooManifest.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

class Manifest : public ClassLoadingTest {};

std::string Attribute(const char* text, const char* name) {
    char* value = ManifestAttribute(text, name);
    if (value == nullptr) return "<none>";
    std::string result = value;
    NativeFreeBuffer(value);
    return result;
}

TEST_F(Manifest, AttributesMatchWholeNamesAtLineStarts) {
    struct Case {
        const char* fText;
        const char* fName;
        const char* fValue;
    } cases[] = {
        // The longer attribute first: "Main-Class" must not match "Main-Class-Args".
        {"Main-Class-Args: a b\nMain-Class: p.Main\n", "Main-Class", "p.Main"},
        {"Main-Class-Args: a b\n", "Main-Class", "<none>"},
        {"Main-Class: p.Main\nMain-Class-Args: a b\n", "Main-Class-Args", "a b"},
        // A name inside another attribute's value or name is no match.
        {"X-Note: Main-Class: q.Wrong\nMain-Class: p.Right\n", "Main-Class", "p.Right"},
        {"My-Main-Class: q.Wrong\n", "Main-Class", "<none>"},
        // Letter case of the name, CR LF and CR line ends, spaces before the value.
        {"main-class:    p.Main\r\n", "Main-Class", "p.Main"},
        {"Main-Class: p.Main\rX: y\r", "Main-Class", "p.Main"},
        // Continuation lines are joined without their leading space.
        {"Main-Class: org.example.very.lo\r\n ng.Name\r\n  x\r\nY: z\r\n", "Main-Class",
         "org.example.very.long.Name x"},
        {"Main-Class: a\n b\n c\n", "Main-Class", "abc"},
        // Only the main section counts; an empty value is absent.
        {"Manifest-Version: 1.0\n\nName: x\nMain-Class: p.Entry\n", "Main-Class", "<none>"},
        {"Main-Class:\nOther: 1\n", "Main-Class", "<none>"},
        {"Main-Class:   \n", "Main-Class", "<none>"},
        {"", "Main-Class", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Attribute(c.fText, c.fName), c.fValue) << c.fText;
    }
}

TEST_F(Manifest, MainClassArgumentsSplitAtBlanksWithQuotedRuns) {
    struct Case {
        const char* fValue;
        std::vector<std::string> fArguments;
    } cases[] = {
        {"one two", {"one", "two"}},
        {"  \tone\t two  \r\n", {"one", "two"}},
        {"one \"two three\" four", {"one", "two three", "four"}},
        {"\"\" x", {"", "x"}},
        {"\"unterminated run", {"unterminated run"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        std::string copy = c.fValue;
        char* arguments[8];
        int count = SplitManifestArguments(&copy[0], arguments, 8);
        std::vector<std::string> got(arguments, arguments + (count < 8 ? count : 8));
        EXPECT_EQ(got, c.fArguments) << c.fValue;
    }
    // More arguments than room: the count says so, the pointers stop at the room.
    std::string many = "a b c d e";
    char* arguments[3];
    EXPECT_EQ(SplitManifestArguments(&many[0], arguments, 3), 5);
    EXPECT_STREQ(arguments[2], "c");
}

TEST_F(Manifest, SystemPropertiesSplitIntoPairs) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* fValue;
        Pairs fPairs;
    } cases[] = {
        {"a=1, b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=x=y,\tflag", {{"a", "x=y"}, {"flag", ""}}},
        {"a=1,,=2, ", {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        std::string copy = c.fValue;
        Pairs got;
        ForEachManifestProperty(&copy[0], [](const char* key, const char* value, void* context) {
            static_cast<Pairs*>(context)->emplace_back(key, value);
        }, &got);
        EXPECT_EQ(got, c.fPairs) << c.fValue;
    }
}

}  // namespace
