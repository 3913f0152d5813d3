// The Remoter's reply buffer: text made fit for XML, escaped or with its markup kept.
#include <gtest/gtest.h>

#include <string>

#include "Debugger/ooRemoterBuffer.h"

namespace {

std::string Escaped(const std::string& text) {
    ooRemoterBuffer buffer;
    buffer.AppendEscaped(text.c_str());
    return std::string(buffer.Data() != nullptr ? buffer.Data() : "", buffer.Length());
}

std::string Cleaned(const std::string& text) {
    ooRemoterBuffer buffer;
    buffer.Append("<x>");
    buffer.Write(text.data(), static_cast<int>(text.size()));
    buffer.CleanFrom(3);
    return std::string(buffer.Data(), buffer.Length()).substr(3);
}

TEST(RemoterBuffer, EscapedTextIsXMLCharacterData) {
    const char* const cases[][2] = {
        {"plain", "plain"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"bell\x07", "bell?"},
        {"\xC3\xA4\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC"},                // two- and three-byte forms stay
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                          // a four-byte form stays
        {"\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},                  // the VM's pair becomes one
        {"\xED\xA0\xBDx", "?" "?" "?x"},                                   // a lone high half
        {"\xED\xB8\x80", "???"},                                           // a lone low half
        {"\xC0\x80", "??"},                                                // the VM's NUL
        {"\xC3", "?"},                                                     // cut short
        {"\xC3(", "?("},
        {"\xE0\x80\xAF", "???"},                                           // overlong
        {"\xEF\xBF\xBE", "?"},                                             // U+FFFE
        {"\xF5\x80\x80\x80", "????"},                                      // beyond U+10FFFF
        {"\xFF", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(Escaped(c[0]), c[1]) << c[0];
}

TEST(RemoterBuffer, CleaningKeepsMarkupAndLineEnds) {
    const char* const cases[][2] = {
        {"<a b=\"&lt;\"/>\n\t", "<a b=\"&lt;\"/>\n\t"},
        {"<a b=\"\x01\xC0\x80\"/>", "<a b=\"???\"/>"},
        {"<a b=\"\xED\xA0\xBD\xED\xB8\x80z\"/>", "<a b=\"\xF0\x9F\x98\x80z\"/>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cleaned(c[0]), c[1]) << c[0];
}

TEST(RemoterBuffer, GrowsAcrossManyWrites) {
    ooRemoterBuffer buffer;
    std::string expected;
    for (int i = 0; i < 5000; i++) {
        buffer.Printf("%d,", i);
        expected += std::to_string(i) + ",";
    }
    ASSERT_FALSE(buffer.Failed());
    EXPECT_EQ(std::string(buffer.Data(), buffer.Length()), expected);
}

}  // namespace
