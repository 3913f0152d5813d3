/*
 * Builds KEP archives in memory as raw bytes and reads their entries back through ooKEP. Small
 * writers for fixed-width and variable-length numbers feed the entry and table builders, and
 * Assemble joins a header, a body and a deflated table into one archive. Because the layers can be
 * called separately, a test can corrupt one part and keep the rest valid. The reading side copies
 * each found block into a vector and gives it back to the native heap, so the suite setup must
 * have initialised memory and heaps first.
 */
#include "KEPTestSupport.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

// The negative window bits make zlib write a bare deflate stream, without its header or checksum
// trailer. The whole input goes through one Z_FINISH call, so the output buffer must be large
// enough from the start; deflateBound provides that, and the vector is then cut to the bytes
// produced.
Bytes RawDeflate(const Bytes& data) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, data.size()) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes seven bits per byte, lowest group first, with the top bit set while more bytes follow:
// 300 becomes AC 02. The do-while makes zero yield one 00 byte instead of nothing.
Bytes Varint(uint32_t value) {
    Bytes out;
    do {
        uint8_t byte = value & 0x7F;
        value >>= 7;
        out.push_back(value != 0 ? (byte | 0x80) : byte);
    } while (value != 0);
    return out;
}

// High byte first; bits above the low 16 are dropped.
void PutU2(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutU4(Bytes& out, uint32_t value) {
    PutU2(out, value >> 16);
    PutU2(out, value & 0xFFFF);
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

namespace {

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Splits at the last slash: "a/b/C" gives "a/b" and "C", while a name with no slash gets the empty
// package.
void SplitName(const std::string& full, std::string* package, std::string* simple) {
    size_t slash = full.rfind('/');
    *package = slash == std::string::npos ? "" : full.substr(0, slash);
    *simple = slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace

// The flag byte holds 0x80 for a class and 1 for deflated data. A deflated entry states its packed
// size and then its unpacked size; a stored one has a single size. A stored class of 200 bytes
// therefore starts 80 C8 01.
Bytes EntryBytes(bool isClass, const Bytes& data, bool deflate) {
    Bytes out;
    uint8_t flag = isClass ? 0x80 : 0;
    if (deflate) {
        Bytes packed = RawDeflate(data);
        out.push_back(flag | 1);
        Append(out, Varint(static_cast<uint32_t>(packed.size())));
        Append(out, Varint(static_cast<uint32_t>(data.size())));
        Append(out, packed);
    } else {
        out.push_back(flag);
        Append(out, Varint(static_cast<uint32_t>(data.size())));
        Append(out, data);
    }
    return out;
}

Bytes TableOfContents(const std::vector<TestEntry>& entries, const std::vector<uint32_t>& offsets) {
    std::vector<std::string> packages;
    // The map iterates in sorted order, so the separate vector keeps the order of first
    // appearance. Each run holds indexes into entries, which also select the matching offset.
    std::map<std::string, std::vector<size_t>> runs;
    for (size_t i = 0; i < entries.size(); i++) {
        std::string package, simple;
        SplitName(entries[i].fName, &package, &simple);
        if (runs.find(package) == runs.end()) packages.push_back(package);
        runs[package].push_back(i);
    }
    Bytes toc;
    PutU2(toc, static_cast<uint32_t>(packages.size()));
    for (const std::string& package : packages) {
        Append(toc, Text(package));
        toc.push_back(0);
    }
    PutU2(toc, static_cast<uint32_t>(entries.size()));
    size_t written = 0;
    for (const std::string& package : packages) {
        // Entries p/A, q/B, p/C are written as A, C, then B, so an offset must be looked up by
        // original index and not by position in the table.
        for (size_t i : runs[package]) {
            std::string p, simple;
            SplitName(entries[i].fName, &p, &simple);
            Append(toc, Text(simple));
            toc.push_back(0);
            Append(toc, Varint(offsets[i]));
            written++;
        }
        // A lone zero, which reads as an empty name, separates one package's run from the next.
        // The last run gets none, since the entry count already marks the end.
        if (written == entries.size()) break;
        toc.push_back(0);
    }
    return toc;
}

// The stated size goes into the header unchecked, so a test can make it disagree with the real
// length of the table.
Bytes Assemble(uint32_t tag, const Bytes& body, const Bytes& toc, uint32_t statedSize) {
    Bytes out;
    PutU4(out, tag);
    // The three four-byte header words take 12 bytes, so the table begins at 12 plus the body
    // length.
    PutU4(out, static_cast<uint32_t>(12 + body.size()));
    PutU4(out, statedSize);
    Append(out, body);
    Append(out, RawDeflate(toc));
    return out;
}

Bytes Assemble(uint32_t tag, const Bytes& body, const Bytes& toc) {
    return Assemble(tag, body, toc, static_cast<uint32_t>(toc.size()));
}

Bytes BuildArchive(const std::vector<TestEntry>& entries, uint32_t version) {
    Bytes body;
    std::vector<uint32_t> offsets;
    for (const TestEntry& entry : entries) {
        // Offsets count from the start of the archive. The first entry is at 12; if it is stored
        // with 5 data bytes it takes 7, and the second is at 19.
        offsets.push_back(static_cast<uint32_t>(12 + body.size()));
        Append(body, EntryBytes(entry.fClass, entry.fData, entry.fDeflate));
    }
    return Assemble(0x5AB0ACCA + version, body, TableOfContents(entries, offsets));
}

Bytes ConstantPool(uint32_t version, const std::vector<uint32_t>& integers,
                   const std::vector<std::string>& strings) {
    Bytes out;
    if (version != 0) {
        PutU2(out, static_cast<uint32_t>(integers.size()));
        for (uint32_t value : integers) PutU4(out, value);
    }
    // The count is one more than the strings written, because row 0 has no text here: two strings
    // give a count of 3.
    PutU2(out, static_cast<uint32_t>(strings.size() + 1));
    for (const std::string& text : strings) {
        Append(out, Text(text));
        out.push_back(0);
    }
    return out;
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WriteTempFile(const Bytes& data, const std::string& name) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    std::string path = ::testing::TempDir() + "kep_" + std::to_string(getpid()) + "_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return path;
}

void OpenMemoryKEP(const Bytes& data, OpenedKEP* opened, const char* name) {
    // The copy must be in place before the reader is built, because the reader is given a pointer
    // into it. Changing fData's size later could move the bytes under an open archive.
    opened->fData = data;
    ::testing::internal::CaptureStdout();
    opened->fKEP = new ooKEP(opened->fData.data(), static_cast<uint32_t>(opened->fData.size()),
                             nullptr, name);
    opened->fOutput = ::testing::internal::GetCapturedStdout();
}

namespace {

int ReadEntry(ooKEP* kep, const char* name, bool isClass, Bytes* data, uint32_t* prefix) {
    uint8_t* buffer = nullptr;
    uint32_t length = 0;
    // The two lookups take their buffer and length arguments in opposite orders.
    int status = isClass ? kep->FindClass(name, &buffer, &length)
                         : kep->FindResource(name, &length, &buffer);
    data->clear();
    if (status != 0) {
        EXPECT_EQ(buffer, nullptr) << "a failed read hands out no block";
        return status;
    }
    uint32_t skip = isClass ? 16 : 0;
    EXPECT_GE(length, skip);
    // Sixteen bytes are read here, so only a class read may pass prefix; ReadResource passes null.
    if (prefix != nullptr) {
        for (int i = 0; i < 4; i++) {
            const uint8_t* p = buffer + 4 * i;
            prefix[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        }
    }
    data->assign(buffer + skip, buffer + length);
    NativeFreeBuffer(buffer);
    return status;
}

}  // namespace

int ReadClass(ooKEP* kep, const char* name, Bytes* data, uint32_t prefix[4]) {
    return ReadEntry(kep, name, true, data, prefix);
}

int ReadResource(ooKEP* kep, const char* name, Bytes* data) {
    return ReadEntry(kep, name, false, data, nullptr);
}

void KEPTest::SetUpTestSuite() {
    // Every suite built on this fixture runs this setup, but the heaps are shared by the process,
    // so only the first call does the work.
    static bool made = false;
    if (made) return;
    made = true;
    ASSERT_TRUE(InitMemorySystem());
    gCmdLineArgs.fHeapInitial = 0x100000;
    gCmdLineArgs.fHeapMaximum = 0x4000000;
    gCmdLineArgs.fNativeHeapInitial = 0;
    gCmdLineArgs.fNativeHeapMaximum = 0;
    ASSERT_EQ(InitHeaps(), 1);
}
