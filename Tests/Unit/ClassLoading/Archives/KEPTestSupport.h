// Archives for the KEP reader tests: a builder that lays out archives byte by byte (so that
// tests can break any part of them), the heaps the reader allocates from, and helpers
// that read entries and capture the reader's diagnostics.
#ifndef KEP_TEST_SUPPORT_H
#define KEP_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ClassLoading/Archives/ooKEP.h"

using Bytes = std::vector<uint8_t>;

struct TestEntry {
    std::string fName;  // full name
    bool fClass;
    Bytes fData;
    bool fDeflate;
};

Bytes RawDeflate(const Bytes& data);
Bytes Varint(uint32_t value);
void PutU2(Bytes& out, uint32_t value);
void PutU4(Bytes& out, uint32_t value);
Bytes Text(const std::string& text);  // the bytes without a terminator

// An entry as it is laid out in an archive (header and data).
Bytes EntryBytes(bool isClass, const Bytes& data, bool deflate);
// The TOC (not deflated) of entries at the given offsets; packages in the order of first
// appearance, entries in the given order.
Bytes TableOfContents(const std::vector<TestEntry>& entries, const std::vector<uint32_t>& offsets);
// header(tag, TOC offset, stated size) + body (from byte 12) + raw-deflated TOC.
Bytes Assemble(uint32_t tag, const Bytes& body, const Bytes& toc, uint32_t statedSize);
Bytes Assemble(uint32_t tag, const Bytes& body, const Bytes& toc);
// A whole archive of the entries.
Bytes BuildArchive(const std::vector<TestEntry>& entries, uint32_t version = 1);
// A "constpool" resource of the given integers (version 1) and strings (rows 1..).
Bytes ConstantPool(uint32_t version, const std::vector<uint32_t>& integers,
                   const std::vector<std::string>& strings);

Bytes ReadFileBytes(const std::string& path);
std::string WriteTempFile(const Bytes& data, const std::string& name);

// A memory archive record over its own copy of the bytes (a memory archive reads its
// caller's bytes for as long as it is open), with what the reader printed while opening it.
struct OpenedKEP {
    Bytes fData;
    ooKEP* fKEP = nullptr;
    std::string fOutput;
    ~OpenedKEP() { delete fKEP; }
};
void OpenMemoryKEP(const Bytes& data, OpenedKEP* opened, const char* name = "test.kep");

// Reads an entry into a fresh block; the status, and the bytes when found (a class
// without its 16-byte header; the header words in *prefix when asked).
int ReadClass(ooKEP* kep, const char* name, Bytes* data, uint32_t prefix[4] = nullptr);
int ReadResource(ooKEP* kep, const char* name, Bytes* data);

class KEPTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

#endif  // KEP_TEST_SUPPORT_H
