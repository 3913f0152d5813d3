// The Remoter's request heads: when a head is complete or over its bounds, and how the
// request line splits and which status a bad one gets.
#include <gtest/gtest.h>

#include <string>

#include "Debugger/ooRemoterRequest.h"

namespace {

// Raw bytes go through the two steps of reading a request, each tested alone. The scan says
// whether a head is complete, needs more bytes or is too large, and gives its length when
// complete. The parser splits the request line into method, target and version, or returns the
// HTTP status to answer with. Both take a length with the data and skip empty lines in front.
struct ScanCase {
    const char* fWhat;
    std::string fData;
    ooRequestHead fExpected;
    uint32_t fHeadLength;  // when complete
};

std::string RequestLineOf(uint32_t length) {
    // "GET /aaa... HTTP/1.0\r\n" of exactly length bytes
    std::string fixed = "GET / HTTP/1.0\r\n";
    // The fixed part is 16 bytes with its line end, so a length of 20 adds four letters. A length
    // under 16 would wrap around in the subtraction.
    return "GET /" + std::string(length - fixed.size(), 'a') + " HTTP/1.0\r\n";
}

// Each line is 17 bytes with its CRLF, which the expected head length in the table relies on.
std::string Headers(int count) {
    std::string text;
    for (int i = 0; i < count; i++) text += "X-Header: value\r\n";
    return text;
}

TEST(RemoterRequest, ScanHeadFindsTheEndOrTheBound) {
    const std::string atBound = RequestLineOf(kRemoterMaxRequestLine);
    const std::string overBound = RequestLineOf(kRemoterMaxRequestLine + 1);
    // One byte short of the bound and still without a line end: a CRLF would bring it to one over,
    // so the scan need not wait for more.
    const std::string partialOver = overBound.substr(0, kRemoterMaxRequestLine - 1);
    // The head length counts everything up to and including the empty line. For the CRLF row that
    // is 16 + 9 + 2 = 27; skipped empty lines count too, as in 4 + 16 + 2 = 22.
    const ScanCase cases[] = {
        {"CRLF lines", "GET / HTTP/1.0\r\nHost: x\r\n\r\n", ooRequestHead::kComplete, 27},
        {"bare LF lines", "GET / HTTP/1.0\nHost: x\n\n", ooRequestHead::kComplete, 24},
        {"bytes after the head", "GET / HTTP/1.0\r\n\r\nbody", ooRequestHead::kComplete, 18},
        {"no empty line yet", "GET / HTTP/1.0\r\nHost: x\r\n", ooRequestHead::kIncomplete, 0},
        {"half a request line", "GET /thr", ooRequestHead::kIncomplete, 0},
        {"empty lines in front are skipped", "\r\n\r\nGET / HTTP/1.0\r\n\r\n", ooRequestHead::kComplete, 22},
        {"only empty lines", "\r\n\r\n", ooRequestHead::kIncomplete, 0},
        {"a request line at its bound", atBound + "\r\n", ooRequestHead::kComplete,
         static_cast<uint32_t>(atBound.size() + 2)},
        {"a request line one over its bound", overBound + "\r\n", ooRequestHead::kTooLarge, 0},
        {"an unended request line reaching the bound", partialOver, ooRequestHead::kTooLarge, 0},
        {"the most header lines", "GET / HTTP/1.0\r\n" + Headers(kRemoterMaxHeaderLines) + "\r\n",
         ooRequestHead::kComplete, static_cast<uint32_t>(16 + 17 * kRemoterMaxHeaderLines + 2)},
        {"one header line too many", "GET / HTTP/1.0\r\n" + Headers(kRemoterMaxHeaderLines + 1) + "\r\n",
         ooRequestHead::kTooLarge, 0},
        {"an unended head filling the buffer", "GET / HTTP/1.0\r\nX: " + std::string(kRemoterMaxHead, 'v'),
         ooRequestHead::kTooLarge, 0},
    };
    for (const ScanCase& c : cases) {
        uint32_t length = 0;
        // The size is capped as a full buffer would cap it, so the last row shows the scan exactly
        // kRemoterMaxHead bytes with no end among them.
        uint32_t size = c.fData.size() < kRemoterMaxHead ? static_cast<uint32_t>(c.fData.size()) : kRemoterMaxHead;
        EXPECT_EQ(ooRemoterScanHead(c.fData.data(), size, &length), c.fExpected) << c.fWhat;
        if (c.fExpected == ooRequestHead::kComplete) {
            EXPECT_EQ(length, c.fHeadLength) << c.fWhat;
        }
    }
}

// A status of 0 means the line was split; in the other rows the parts are null and not compared.
struct LineCase {
    const char* fLine;
    int fStatus;
    const char* fMethod;
    const char* fTarget;
    const char* fVersion;
};

TEST(RemoterRequest, RequestLineSplitsIntoItsPartsOrAStatus) {
    // A well-formed method that is not served gives 501 and an unsupported HTTP version 505, while
    // faults of form give 400. Parts are separated by exactly one space, so a doubled or trailing
    // one is a fault, as are a tab or a non-ASCII byte in the target.
    const LineCase cases[] = {
        {"GET /threads.xml HTTP/1.0\r\n\r\n", 0, "GET", "/threads.xml", "HTTP/1.0"},
        {"HEAD / HTTP/1.1\n\n", 0, "HEAD", "/", "HTTP/1.1"},
        {"\r\nGET /a?b=c HTTP/1.0\r\n\r\n", 0, "GET", "/a?b=c", "HTTP/1.0"},
        {"POST /x HTTP/1.0\r\n\r\n", 501, nullptr, nullptr, nullptr},
        {"OPTIONSXXXX /x HTTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},  // method over 10 bytes
        {"get /x HTTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /x\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET  /x HTTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /x HTTP/1.0 extra\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /x HTTP/1.0 \r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /x FTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /x HTTP/2.0\r\n\r\n", 505, nullptr, nullptr, nullptr},
        {"GET /x HTTP/1.0000000000\r\n\r\n", 400, nullptr, nullptr, nullptr},  // version over 10 bytes
        {"GET /a\tb HTTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},
        {"GET /\xC3\xA4 HTTP/1.0\r\n\r\n", 400, nullptr, nullptr, nullptr},
    };
    for (const LineCase& c : cases) {
        ooRemoterRequestLine line;
        std::string text = c.fLine;
        EXPECT_EQ(ooRemoterParseRequestLine(text.data(), static_cast<uint32_t>(text.size()), &line), c.fStatus)
            << c.fLine;
        if (c.fStatus != 0) continue;
        EXPECT_STREQ(line.fMethod, c.fMethod) << c.fLine;
        EXPECT_STREQ(line.fTarget, c.fTarget) << c.fLine;
        EXPECT_STREQ(line.fVersion, c.fVersion) << c.fLine;
    }
}

TEST(RemoterRequest, TargetOfTheLongestLengthIsKeptWhole) {
    // The bound includes the leading slash, hence one letter fewer.
    std::string target = "/" + std::string(kRemoterMaxTarget - 1, 'b');
    std::string line = "GET " + target + " HTTP/1.0\r\n\r\n";
    ooRemoterRequestLine parsed;
    ASSERT_EQ(ooRemoterParseRequestLine(line.data(), static_cast<uint32_t>(line.size()), &parsed), 0);
    EXPECT_EQ(std::string(parsed.fTarget), target);
    std::string longer = "GET " + target + "b HTTP/1.0\r\n\r\n";
    // One byte more fails the whole line instead of cutting the target, which would name another
    // resource.
    EXPECT_EQ(ooRemoterParseRequestLine(longer.data(), static_cast<uint32_t>(longer.size()), &parsed), 400);
}

}  // namespace
