// Request targets into archive member names: what is served, what is refused, and the
// content types by extension.
#include <gtest/gtest.h>

#include <string>

#include "Debugger/ooRemoterPath.h"

namespace {

// Request targets are normalised into a caller's buffer and come back as a name, refused or
// malformed. Empty and "." segments vanish, a query or fragment is cut off, and percent escapes
// are decoded before ".." is judged, so an encoded form fares like the plain one. The content type
// is a separate lookup on a member name and shares no state with the normalising.
struct PathCase {
    const char* fTarget;
    ooRemoterPathStatus fStatus;
    const char* fName;  // when kName
};

TEST(RemoterPath, TargetsBecomeExactMemberNamesOrAreRefused) {
    using S = ooRemoterPathStatus;
    // Malformed means a target without a leading slash or with a broken escape; refused means one
    // that reads well but may not be served. "/docs/../x" is refused although it would resolve to
    // "x", while "..." and "..x" are ordinary names.
    const PathCase cases[] = {
        {"/", S::kName, ""},
        {"/?x=1", S::kName, ""},
        {"/threads.xml?x=1", S::kName, "threads.xml"},
        {"/docs/readme.txt", S::kName, "docs/readme.txt"},
        {"//docs///readme.txt", S::kName, "docs/readme.txt"},
        {"/./docs/./readme.txt", S::kName, "docs/readme.txt"},
        {"/docs/", S::kName, "docs"},
        {"/docs/%72eadme.txt", S::kName, "docs/readme.txt"},
        {"/a%20b.txt", S::kName, "a b.txt"},
        {"/%2e/x", S::kName, "x"},
        {"/x#fragment", S::kName, "x"},
        {"/..", S::kRefused, nullptr},
        {"/../x", S::kRefused, nullptr},
        {"/docs/../x", S::kRefused, nullptr},
        {"/docs/..", S::kRefused, nullptr},
        {"/%2e%2e/x", S::kRefused, nullptr},
        {"/%2E%2e/x", S::kRefused, nullptr},
        {"/.%2e/x", S::kRefused, nullptr},
        {"/..%2fx", S::kRefused, nullptr},
        {"/docs%2f..%2fx", S::kRefused, nullptr},
        {"/docs\\..\\x", S::kRefused, nullptr},
        {"/docs%5c..%5cx", S::kRefused, nullptr},
        {"/x%00.html", S::kRefused, nullptr},
        {"/x%0a", S::kRefused, nullptr},
        {"/x%7f", S::kRefused, nullptr},
        {"/x%", S::kMalformed, nullptr},
        {"/x%4", S::kMalformed, nullptr},
        {"/x%zz", S::kMalformed, nullptr},
        {"/x%4?y", S::kMalformed, nullptr},
        {"http://host/x", S::kMalformed, nullptr},
        {"*", S::kMalformed, nullptr},
        {"x", S::kMalformed, nullptr},
        {"", S::kMalformed, nullptr},
        {"/...", S::kName, "..."},
        {"/..x", S::kName, "..x"},
    };
    for (const PathCase& c : cases) {
        char name[64];
        EXPECT_EQ(ooRemoterNormalisePath(c.fTarget, name, sizeof name), c.fStatus) << c.fTarget;
        // The buffer has no promised content after any other status.
        if (c.fStatus == S::kName) {
            EXPECT_STREQ(name, c.fName) << c.fTarget;
        }
    }
}

TEST(RemoterPath, NameThatDoesNotFitIsRefusedNotCut) {
    char name[8];
    // "abc/def" has 7 letters and needs 8 bytes with its terminator, which just fits; "abc/defg"
    // would need 9.
    EXPECT_EQ(ooRemoterNormalisePath("/abc/def", name, sizeof name), ooRemoterPathStatus::kName);
    EXPECT_STREQ(name, "abc/def");
    EXPECT_EQ(ooRemoterNormalisePath("/abc/defg", name, sizeof name), ooRemoterPathStatus::kRefused);
    std::string long_segment = "/" + std::string(4000, 'a');
    char big[8192];
    // The buffer has room for 4000 letters, so a limit besides the buffer's size refuses this one.
    EXPECT_EQ(ooRemoterNormalisePath(long_segment.c_str(), big, sizeof big), ooRemoterPathStatus::kRefused);
}

TEST(RemoterPath, ContentTypeFollowsTheLastExtension) {
    // The lookup is case-sensitive, a dot in a directory part does not count, and whatever is not
    // recognised becomes text/plain.
    const char* const cases[][2] = {
        {"a.txt", "text/plain"},     {"a.html", "text/html"},     {"d/a.htm", "text/html"},
        {"a.gif", "image/gif"},      {"a.jpg", "image/jpeg"},     {"a.png", "image/png"},
        {"a.zip", "application/zip"}, {"a.css", "text/css"},      {"a.xml", "text/xml"},
        {"a.xml.png", "image/png"},  {"a.HTML", "text/plain"},    {"noext", "text/plain"},
        {"a.jpeg", "text/plain"},    {"d.xml/a", "text/plain"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ooRemoterContentType(c[0]), c[1]) << c[0];
}

}  // namespace
