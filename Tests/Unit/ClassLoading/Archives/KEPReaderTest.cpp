// The KEP reader over archives laid out byte by byte: the format's corner cases, the
// buffer convention and malformed archives.
#include <cstring>

#include "ClassLoading/Archives/ooKEPFile.h"
#include "KEPTestSupport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {

// Builds KEP archives in memory, some of them byte by byte, and checks either what the reader
// returns or the exact message it refuses them with. The usual path puts entry bytes in a body,
// adds a table of contents with names and offsets, and opens the result through OpenMemoryKEP,
// which also captures the output. A fault in the header, the table of contents or the constant
// pool leaves Reader() null, and reads then answer 10002. A fault inside an entry fails only the
// read of that entry. Offsets count from the start of the archive, so the first entry after the
// 12-byte header is at 12.
Bytes Data(const std::string& text) { return Text(text); }

class KEPReader : public KEPTest {};

TEST_F(KEPReader, UnsupportedTagsAreRejectedShowingTheValueRead) {
    // The first tag is one above 0x5AB0ACCB, which valid archives in these tests carry. The last
    // one shows that the message pads the value to eight hex digits.
    struct Case {
        uint32_t fTag;
        const char* fLine;
    } cases[] = {
        {0x5AB0ACCC, "[KEP] Unsupported file tag : 0x5AB0ACCC\n"},
        {0x5AB0ACC9, "[KEP] Unsupported file tag : 0x5AB0ACC9\n"},
        {0x0000000A, "[KEP] Unsupported file tag : 0x0000000A\n"},
    };
    for (const Case& c : cases) {
        Bytes archive = BuildArchive({{"a/B", false, Data("x"), false}});
        // Only the tag is overwritten, high byte first. The rest stays a valid archive, so nothing
        // else can cause the refusal.
        archive[0] = uint8_t(c.fTag >> 24);
        archive[1] = uint8_t(c.fTag >> 16);
        archive[2] = uint8_t(c.fTag >> 8);
        archive[3] = uint8_t(c.fTag);
        OpenedKEP opened;
        OpenMemoryKEP(archive, &opened, "bad.kep");
        EXPECT_EQ(opened.fOutput,
                  std::string(c.fLine) + "[KEP] Failed read memory based kep file \"bad.kep\"\n");
        EXPECT_EQ(opened.fKEP->Reader(), nullptr);
        Bytes data;
        // A refused archive still leaves a usable ooKEP object: reads report not found and counts
        // are zero.
        EXPECT_EQ(ReadResource(opened.fKEP, "a/B", &data), 10002);
        EXPECT_EQ(opened.fKEP->ClassCount(), 0);
    }
}

TEST_F(KEPReader, ClassPrefixCarriesVersionAndTables) {
    for (uint32_t version : {0u, 1u}) {
        Bytes pool = ConstantPool(version, {0x00210000, 0x00010100}, {"java/lang/Object", "x"});
        // The last field asks for deflate, so the version-0 pass reads a stored class and the
        // version-1 pass a deflated one.
        Bytes archive = BuildArchive({{"p/C", true, Data("class bytes"), version == 1},
                                      {"constpool", false, pool, false}},
                                     version);
        OpenedKEP opened;
        OpenMemoryKEP(archive, &opened);
        ASSERT_NE(opened.fKEP->Reader(), nullptr) << opened.fOutput;
        ooKEP::KepFile* reader = opened.fKEP->Reader();
        Bytes data;
        uint32_t prefix[4];
        ASSERT_EQ(ReadClass(opened.fKEP, "p/C", &data, prefix), 0);
        EXPECT_EQ(data, Data("class bytes"));
        EXPECT_EQ(prefix[0], 0xCAFEBABFu);
        EXPECT_EQ(prefix[1], version);
        EXPECT_EQ(prefix[2], uint32_t(reinterpret_cast<uintptr_t>(reader->StringTable())));
        // Two strings plus the unused row 0 make three rows.
        ASSERT_EQ(reader->StringCount(), 3u);
        EXPECT_EQ(reader->StringTable()[0].fText, nullptr) << "row 0 is unused";
        EXPECT_STREQ(reader->StringTable()[1].fText, "java/lang/Object");
        EXPECT_STREQ(reader->StringTable()[2].fText, "x");
        if (version == 0) {
            EXPECT_EQ(prefix[3], 0u) << "a version-0 archive has no integer table";
        } else {
            ASSERT_EQ(reader->IntegerCount(), 2u);
            EXPECT_EQ(prefix[3], uint32_t(reinterpret_cast<uintptr_t>(reader->IntegerTable())));
            // Byte-reversed, this value would be 0x00002100, so a missing conversion shows up
            // here.
            EXPECT_EQ(reader->IntegerTable()[0], 0x00210000u) << "integers in host order";
            EXPECT_EQ(reader->IntegerTable()[1], 0x00010100u);
        }
    }
}

// A missing constant pool is not an error: the archive opens, the class reads, and both table
// words of its prefix are zero.
TEST_F(KEPReader, ArchiveWithoutConstantPoolHasNoTables) {
    Bytes archive = BuildArchive({{"p/C", true, Data("c"), false}});
    OpenedKEP opened;
    OpenMemoryKEP(archive, &opened);
    ASSERT_NE(opened.fKEP->Reader(), nullptr);
    Bytes data;
    uint32_t prefix[4];
    ASSERT_EQ(ReadClass(opened.fKEP, "p/C", &data, prefix), 0);
    EXPECT_EQ(prefix[2], 0u);
    EXPECT_EQ(prefix[3], 0u);
}

TEST_F(KEPReader, ClassAndResourceOfOneNameAreToldApart) {
    // Either order in the run; a class read skips resources of the name and vice versa.
    std::vector<TestEntry> orders[] = {
        {{"a/N", true, Data("class"), false}, {"a/N", false, Data("resource"), true}},
        {{"a/N", false, Data("resource"), false}, {"a/N", true, Data("class"), true}},
        {{"a/N", false, Data("resource"), false}, {"a/N", false, Data("second"), false},
         {"a/N", true, Data("class"), false}},
    };
    for (const auto& entries : orders) {
        OpenedKEP opened;
        OpenMemoryKEP(BuildArchive(entries), &opened);
        Bytes data;
        ASSERT_EQ(ReadClass(opened.fKEP, "a/N", &data), 0);
        EXPECT_EQ(data, Data("class"));
        ASSERT_EQ(ReadResource(opened.fKEP, "a/N", &data), 0);
        EXPECT_EQ(data, Data("resource")) << "the first resource of the name";
    }
}

TEST_F(KEPReader, NamesFindTheirPackage) {
    OpenedKEP opened;
    // "a" and "a/b" share a leading part, so a package must match as a whole: "a/C" may not end up
    // in "a/b".
    OpenMemoryKEP(BuildArchive({{"Top", true, Data("default package"), false},
                                {"a/b/C", true, Data("deep"), true},
                                {"a/C", true, Data("shallow"), false},
                                {"a/b/res.txt", false, Data("text"), false}}),
                  &opened);
    // A name splits at its last separator, whichever kind it is. "/Top" therefore asks the default
    // package for "Top", while "a/b/" asks package "a/b" for an empty name and finds nothing. In
    // rows that fail, the empty fData also requires that no data comes back.
    struct Case {
        const char* fName;
        bool fClass;
        int fStatus;
        const char* fData;
    } cases[] = {
        {"Top", true, 0, "default package"},
        {"a/b/C", true, 0, "deep"},
        {"a\\b\\C", true, 0, "deep"},
        {"a\\b/res.txt", false, 0, "text"},
        {"a/C", true, 0, "shallow"},
        {"/Top", true, 0, "default package"},  // split at the last '/'
        {"b/C", true, 10002, ""},
        {"a/b/D", true, 10002, ""},
        {"a/b/", true, 10002, ""},
        {"", true, 10002, ""},
        {"a/b/C", false, 10002, ""},
    };
    for (const Case& c : cases) {
        Bytes data;
        int status = c.fClass ? ReadClass(opened.fKEP, c.fName, &data)
                              : ReadResource(opened.fKEP, c.fName, &data);
        EXPECT_EQ(status, c.fStatus) << c.fName;
        EXPECT_EQ(data, Data(c.fData)) << c.fName;
    }
}

TEST_F(KEPReader, NamesBeyondTheFormatRangeAreNotFound) {
    // "p/" and 2046 letters make 2048 bytes, nearly all of them in the entry name.
    std::string longName = "p/" + std::string(2046, 'x');  // 2048 bytes
    OpenedKEP opened;
    OpenMemoryKEP(BuildArchive({{"p/x", false, Data("short"), false}}), &opened);
    Bytes data;
    EXPECT_EQ(ReadResource(opened.fKEP, longName.c_str(), &data), 10002);
    // Here the length is on the other side of the split: the last '/' leaves a package name of
    // 4999 bytes and an empty entry name.
    EXPECT_EQ(ReadResource(opened.fKEP, std::string(5000, '/').c_str(), &data), 10002);
}

TEST_F(KEPReader, SpecialMembersAreNeitherCountedNorListed) {
    // Four zero bytes are a preload member with a class count of zero, which must be returned as a
    // 4-byte block and not treated as absent.
    Bytes preload;
    PutU4(preload, 0);
    OpenedKEP opened;
    OpenMemoryKEP(BuildArchive({{"constpool", false, ConstantPool(1, {}, {"s"}), false},
                                {"!$*01", false, preload, false},
                                {"a/A", true, Data("1"), false},
                                {"a/B", true, Data("2"), true},
                                {"a/r", false, Data("3"), false},
                                {"x/constpool", false, Data("4"), false}}),
                  &opened);
    ooKEP::KepFile* reader = opened.fKEP->Reader();
    ASSERT_NE(reader, nullptr) << opened.fOutput;
    EXPECT_EQ(opened.fKEP->ClassCount(), 2);
    EXPECT_EQ(opened.fKEP->ResourceCount(), 2) << "only the default package's members are special";
    std::vector<std::string> names;
    reader->ForEachName(kKEPResources, [&names](const char* name) { names.push_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"a/r", "x/constpool"}));
    // The starting value 99 matches no expected result, so the check on length proves that
    // ReadPreload wrote it.
    uint32_t length = 99;
    uint8_t* member = opened.fKEP->ReadPreload(&length);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(length, 4u);
    NativeFreeBuffer(member);
}

TEST_F(KEPReader, AbsentPreloadAndManifestGiveNull) {
    OpenedKEP opened;
    OpenMemoryKEP(BuildArchive({{"a/A", true, Data("1"), false}}), &opened);
    uint32_t length = 99;
    // With no preload member the length must be set to 0 as well; it may not keep the caller's 99.
    EXPECT_EQ(opened.fKEP->ReadPreload(&length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(opened.fKEP->ReadManifest(), nullptr);
}

TEST_F(KEPReader, ManifestGivesItsMainClass) {
    // The rows cover the manifest rules in turn. Attribute names match in any case, and blanks
    // before the value are dropped. A line starting with a space continues the one before, so
    // "org.exa", "mple.Long" and "Name" join into one name. A blank line ends the main section,
    // which hides the Main-Class after it. "Main-Classes" must not match by its beginning, and the
    // last line needs no line end.
    struct Case {
        const char* fManifest;
        const char* fMainClass;  // null: none
    } cases[] = {
        {"Manifest-Version: 1.0\nMain-Class: a.B\n\n", "a.B"},
        {"main-class:   a.B\r\n", "a.B"},
        {"Main-Class: org.exa\r\n mple.Long\r\n Name\r\n", "org.example.LongName"},
        {"Manifest-Version: 1.0\n\nMain-Class: in.Section\n", nullptr},
        {"Main-Classes: x\n", nullptr},
        {"Main-Class: last", "last"},
    };
    for (const Case& c : cases) {
        OpenedKEP opened;
        // The manifest entry is deflated, so ReadManifest has to inflate it before it can search
        // the text.
        OpenMemoryKEP(BuildArchive({{"META-INF/MANIFEST.MF", false, Data(c.fManifest), true}}),
                      &opened);
        char* mainClass = opened.fKEP->ReadManifest();
        if (c.fMainClass == nullptr) {
            EXPECT_EQ(mainClass, nullptr) << c.fManifest;
        } else {
            ASSERT_NE(mainClass, nullptr) << c.fManifest;
            EXPECT_STREQ(mainClass, c.fMainClass);
            NativeFreeBuffer(mainClass);
        }
    }
}

// The buffer convention: a buffer of exactly the needed size is used as it is; one byte
// less gets a new block of the size plus one.
TEST_F(KEPReader, CallerBufferIsUsedWhenItFits) {
    for (bool deflate : {false, true}) {
        Bytes text = Data(std::string(200, 'q'));
        OpenedKEP opened;
        OpenMemoryKEP(BuildArchive({{"r", false, text, deflate}, {"C", true, text, deflate}}),
                      &opened);
        for (bool isClass : {false, true}) {
            // A class needs 16 bytes more than its data, for the prefix of four 32-bit words: 16 +
            // 200 = 216.
            uint32_t needed = isClass ? 216 : 200;
            uint8_t* own = static_cast<uint8_t*>(NativeAllocBuffer(needed));
            uint8_t* buffer = own;
            uint32_t length = needed;
            int status = isClass ? opened.fKEP->FindClass("C", &buffer, &length)
                                 : opened.fKEP->FindResource("r", &length, &buffer);
            ASSERT_EQ(status, 0);
            EXPECT_EQ(buffer, own) << "exact fit, deflate " << deflate;
            EXPECT_EQ(length, needed);
            EXPECT_EQ(std::memcmp(buffer + (isClass ? 16 : 0), text.data(), 200), 0);

            // The length goes in as the buffer's capacity and comes back as the size of the data,
            // so it has to be set again before the second call.
            length = needed - 1;
            status = isClass ? opened.fKEP->FindClass("C", &buffer, &length)
                             : opened.fKEP->FindResource("r", &length, &buffer);
            ASSERT_EQ(status, 0);
            EXPECT_NE(buffer, own) << "one byte short, deflate " << deflate;
            EXPECT_EQ(length, needed);
            EXPECT_GE(NativeBlockSize(buffer), needed + 1 + 4) << "a block of size + 1";
            EXPECT_EQ(std::memcmp(buffer + (isClass ? 16 : 0), text.data(), 200), 0);
            // The replaced buffer was not freed by the reader. After the second call there are two
            // blocks, and the caller releases both.
            NativeFreeBuffer(buffer);
            NativeFreeBuffer(own);
        }
    }
}

// An entry without data is still found: status 0 with no bytes, unlike the 10002 of a missing
// name.
TEST_F(KEPReader, EmptyEntriesReadAsEmpty) {
    OpenedKEP opened;
    OpenMemoryKEP(BuildArchive({{"e", false, Bytes(), false}, {"E", true, Bytes(), false}}),
                  &opened);
    Bytes data;
    EXPECT_EQ(ReadResource(opened.fKEP, "e", &data), 0);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(ReadClass(opened.fKEP, "E", &data), 0);
    EXPECT_TRUE(data.empty());
}

TEST_F(KEPReader, EmptyArchiveOpens) {
    OpenedKEP opened;
    OpenMemoryKEP(BuildArchive({}), &opened);
    ASSERT_NE(opened.fKEP->Reader(), nullptr) << opened.fOutput;
    EXPECT_EQ(opened.fKEP->ClassCount(), 0);
    Bytes data;
    EXPECT_EQ(ReadResource(opened.fKEP, "x", &data), 10002);
}

TEST_F(KEPReader, UnnamedMemoryArchiveIsMemsrc) {
    Bytes archive = BuildArchive({});
    // Breaking the tag makes the open fail, which is what prints the archive's name in a message.
    archive[3] ^= 0xFF;
    ::testing::internal::CaptureStdout();
    ooKEP kep(archive.data(), static_cast<uint32_t>(archive.size()), nullptr, nullptr);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_STREQ(kep.NameText(), "memsrc");
    // Searching is needed here because the unsupported-tag line comes before this one in the
    // output.
    EXPECT_NE(output.find("[KEP] Failed read memory based kep file \"memsrc\"\n"), std::string::npos)
        << output;
}

// ---- Malformed archives: the reader refuses them with a message, or fails the one read.

struct TOCCase {
    const char* fWhat;
    Bytes fTOC;
    const char* fMessage;  // null: the archive opens
};

// Joins the parts without adding lengths or terminators, so each case decides exactly where its
// bytes end.
Bytes TOCOf(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes U2(uint32_t value) {
    Bytes out;
    PutU2(out, value);
    return out;
}

// Adds the zero that ends a name in the table of contents. Cases that want a name running off the
// end use Text instead.
Bytes Z(const char* text) {
    Bytes out = Text(text);
    out.push_back(0);
    return out;
}

// The table starts with a two-byte package count and the zero-terminated package names. A two-byte
// entry count follows, then a name and a varint offset for each entry. Entries belong to the first
// package until an empty name moves on to the next one. In "more runs than packages" the empty
// name before "y" asks for a second package where only one was declared.
TEST_F(KEPReader, MalformedTablesOfContentsAreRejected) {
    // One stored resource "x" at offset 12 in the body.
    Bytes body = EntryBytes(false, Data("payload"), false);
    // The varint rows start from 12, whose first byte becomes 0x8C when more bytes follow. With
    // 0x10 as the fifth byte the value gains 0x10 << 28, which is bit 32 and no longer fits. The
    // six-byte form still means 12 but is refused for its length. Bytes after the last counted
    // entry are ignored, as the "trailing bytes" row expects.
    TOCCase cases[] = {
        {"well formed", TOCOf({U2(1), Z(""), U2(1), Z("x"), Varint(12)}), nullptr},
        {"empty TOC", Bytes(), "[KEP] Malformed TOC: package count past its end"},
        {"half a package count", Bytes{0}, "[KEP] Malformed TOC: package count past its end"},
        {"package name runs past the end", TOCOf({U2(1), Text("pkg")}),
         "[KEP] Malformed TOC: package name past its end"},
        {"fewer names than packages", TOCOf({U2(3), Z("a"), Z("b")}),
         "[KEP] Malformed TOC: package name past its end"},
        {"no entry count", TOCOf({U2(1), Z("")}), "[KEP] Malformed TOC: entry count past its end"},
        {"entry name runs past the end", TOCOf({U2(1), Z(""), U2(1), Text("x")}),
         "[KEP] Malformed TOC: entry name past its end"},
        {"offset missing", TOCOf({U2(1), Z(""), U2(1), Z("x")}),
         "[KEP] Malformed TOC: entry offset past its end"},
        {"varint runs past the end", TOCOf({U2(1), Z(""), U2(1), Z("x"), Bytes{0x8C}}),
         "[KEP] Malformed TOC: entry offset past its end"},
        {"varint longer than 32 bits", TOCOf({U2(1), Z(""), U2(1), Z("x"), Bytes{0x8C, 0x80, 0x80, 0x80, 0x10}}),
         "[KEP] Malformed TOC: entry offset past its end"},
        {"six-byte varint", TOCOf({U2(1), Z(""), U2(1), Z("x"), Bytes{0x8C, 0x80, 0x80, 0x80, 0x80, 0x00}}),
         "[KEP] Malformed TOC: entry offset past its end"},
        {"more entries than the runs hold", TOCOf({U2(1), Z(""), U2(2), Z("x"), Varint(12)}),
         "[KEP] Malformed TOC: entry name past its end"},
        {"more runs than packages", TOCOf({U2(1), Z(""), U2(2), Z("x"), Varint(12), Z(""), Z("y"), Varint(12)}),
         "[KEP] Malformed TOC: more runs than packages"},
        {"entries without packages", TOCOf({U2(0), U2(1), Z("x"), Varint(12)}),
         "[KEP] Malformed TOC: more runs than packages"},
        {"fewer runs than packages", TOCOf({U2(3), Z(""), Z("a"), Z("b"), U2(1), Z("x"), Varint(12)}), nullptr},
        {"trailing bytes", TOCOf({U2(1), Z(""), U2(1), Z("x"), Varint(12), Z("junk")}), nullptr},
    };
    for (const TOCCase& c : cases) {
        OpenedKEP opened;
        OpenMemoryKEP(Assemble(0x5AB0ACCB, body, c.fTOC), &opened, "m.kep");
        if (c.fMessage == nullptr) {
            ASSERT_NE(opened.fKEP->Reader(), nullptr) << c.fWhat << ": " << opened.fOutput;
            Bytes data;
            // Opening is not enough for the accepted tables: the offset they give must also lead
            // to the payload.
            EXPECT_EQ(ReadResource(opened.fKEP, "x", &data), 0) << c.fWhat;
            EXPECT_EQ(data, Data("payload"));
            EXPECT_EQ(ReadResource(opened.fKEP, "a/x", &data), 10002) << "packages without a run are empty";
        } else {
            EXPECT_EQ(opened.fKEP->Reader(), nullptr) << c.fWhat;
            EXPECT_EQ(opened.fOutput, std::string(c.fMessage) +
                                          "\n[KEP] Failed read memory based kep file \"m.kep\"\n")
                << c.fWhat;
        }
    }
}

TEST_F(KEPReader, HeaderWordsAreChecked) {
    Bytes good = BuildArchive({{"x", false, Data("payload"), false}});
    // After the four tag bytes the header holds the offset of the table of contents and then its
    // inflated size, both big-endian.
    uint32_t tocOffset = (uint32_t(good[4]) << 24) | (uint32_t(good[5]) << 16) | (uint32_t(good[6]) << 8) | good[7];
    uint32_t tocSize = (uint32_t(good[8]) << 24) | (uint32_t(good[9]) << 16) | (uint32_t(good[10]) << 8) | good[11];
    // An offset equal to the archive size passes the range check and fails only at inflating,
    // while one byte more is already illegal. The stated size must match exactly, so both tocSize
    // - 1 and tocSize + 1 fail. 0x7FFFFFF0 is refused before inflating, because deflate expands at
    // most about 1032 to 1 and this archive is tiny.
    struct Case {
        const char* fWhat;
        uint32_t fOffset;
        uint32_t fSize;
        const char* fMessage;
    } cases[] = {
        {"offset of a failed read", 0xFFFFFFFF, tocSize, "[KEP] Illegal TOC offset"},
        {"offset past the end", uint32_t(good.size() + 1), tocSize, "[KEP] Illegal TOC offset"},
        {"offset inside the header", 8, tocSize, "[KEP] Illegal TOC offset"},
        {"size of a failed read", tocOffset, 0xFFFFFFFF, "[KEP] Illegal uncompressed size"},
        {"size no deflate stream can reach", tocOffset, 0x7FFFFFF0, "[KEP] Illegal uncompressed size"},
        {"TOC inflates to more than stated", tocOffset, tocSize - 1, "[KEP] failed to decompress TOC"},
        {"TOC inflates to less than stated", tocOffset, tocSize + 1, "[KEP] failed to decompress TOC"},
        {"offset at the end: nothing to inflate", uint32_t(good.size()), tocSize, "[KEP] failed to decompress TOC"},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so one case's header words cannot leak into the next.
        Bytes archive = good;
        for (int i = 0; i < 4; i++) {
            archive[4 + i] = uint8_t(c.fOffset >> (24 - 8 * i));
            archive[8 + i] = uint8_t(c.fSize >> (24 - 8 * i));
        }
        OpenedKEP opened;
        OpenMemoryKEP(archive, &opened, "h.kep");
        EXPECT_EQ(opened.fKEP->Reader(), nullptr) << c.fWhat;
        EXPECT_EQ(opened.fOutput,
                  std::string(c.fMessage) + "\n[KEP] Failed read memory based kep file \"h.kep\"\n")
            << c.fWhat;
    }
}

// Every prefix of an archive is refused cleanly (the TOC is at the end, so no prefix is a
// valid archive), from memory and from a file.
TEST_F(KEPReader, TruncatedArchivesAreRefusedAtEveryLength) {
    Bytes archive = BuildArchive({{"a/C", true, Data(std::string(100, 'c')), true},
                                  {"constpool", false, ConstantPool(1, {7}, {"s"}), false},
                                  {"r", false, Data("resource"), false}});
    for (size_t length = 0; length < archive.size(); length++) {
        Bytes prefix(archive.begin(), archive.begin() + length);
        OpenedKEP opened;
        OpenMemoryKEP(prefix, &opened, "t.kep");
        EXPECT_EQ(opened.fKEP->Reader(), nullptr) << length;
        // Which message appears depends on where the cut falls, so only its start is checked;
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(opened.fOutput.rfind("[KEP] ", 0), 0u) << length;
        Bytes data;
        EXPECT_EQ(ReadClass(opened.fKEP, "a/C", &data), 10002);
    }
    // The chosen lengths stop before the tag, inside it, one byte short of the header, right after
    // the header, in the middle, and one byte before the end.
    for (size_t length : {size_t(0), size_t(3), size_t(11), size_t(12), archive.size() / 2, archive.size() - 1}) {
        std::string path = WriteTempFile(Bytes(archive.begin(), archive.begin() + length), "trunc.kep");
        ::testing::internal::CaptureStdout();
        ooKEP kep(path.c_str(), nullptr);
        std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(kep.Reader(), nullptr) << length;
        EXPECT_NE(output.find("[KEP] Failed read kep file \"" + path + "\"\n"), std::string::npos) << output;
        std::remove(path.c_str());
    }
}

// Entries whose headers or data lie (partly) outside the archive, or carry an unknown
// storage code, fail their own read; the rest of the archive stays readable.
TEST_F(KEPReader, BrokenEntriesFailOnlyTheirOwnRead) {
    Bytes good = EntryBytes(false, Data("good"), false);
    Bytes deflated = EntryBytes(false, Data(std::string(300, 'd')), true);
    struct Case {
        const char* fWhat;
        Bytes fEntry;     // placed after the good entry
        int32_t fOffset;  // -1: where the entry is placed; else this offset
    };
    Bytes wrongFull = deflated;
    // A deflated entry is a storage code, the packed size, the full size and the stream. Skipping
    // the code and the packed size, whose varint takes one byte for so short a stream, reaches the
    // full size. 300 is written 0xAC 0x02, and flipping the lowest bit of the first byte turns it
    // into 301.
    wrongFull[1 + Varint(uint32_t(deflated.size() - 3)).size()] ^= 0x01;  // full size off by one
    // Puts a valid stream for "abc" behind a header that claims 0xFFFFFFF8 inflated bytes, so the
    // stated full size is the only thing wrong with the entry.
    Bytes hugeFull;
    hugeFull.push_back(1);
    Bytes small = RawDeflate(Data("abc"));
    Bytes sizeBytes = Varint(uint32_t(small.size()));
    hugeFull.insert(hugeFull.end(), sizeBytes.begin(), sizeBytes.end());
    Bytes full = Varint(0xFFFFFFF8u);
    hugeFull.insert(hugeFull.end(), full.begin(), full.end());
    hugeFull.insert(hugeFull.end(), small.begin(), small.end());
    // The sizes are varints too: 0xFF 0xFF 0x03 claims 127 + (127 << 7) + (3 << 14) = 65535 bytes,
    // far more than the archive holds. The last row is well formed up to its data, with packed
    // size 3 and full size 5, but its stream opens with a reserved block type.
    Case cases[] = {
        {"storage code 2", Bytes{0x02, 0x01, 'z'}, -1},
        {"storage code 0x7F", Bytes{0x7F, 0x01, 'z'}, -1},
        {"size past the archive end", Bytes{0x00, 0xFF, 0xFF, 0x03, 'z'}, -1},
        {"header past the archive end", Bytes(), 0x7FFFFFF0},
        {"header varint unterminated", Bytes{0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, -1},
        {"wrong inflated size", wrongFull, -1},
        {"inflated size no stream can reach", hugeFull, -1},
        {"corrupt deflate data", Bytes{0x01, 0x03, 0x05, 0xFF, 0xFF, 0xFF}, -1},
    };
    for (const Case& c : cases) {
        Bytes body = good;
        // The body does not include the header, hence the 12. The good entry takes 6 bytes (code,
        // size and four letters), which puts the broken one at offset 18.
        uint32_t offset = c.fOffset < 0 ? uint32_t(12 + body.size()) : uint32_t(c.fOffset);
        body.insert(body.end(), c.fEntry.begin(), c.fEntry.end());
        std::vector<TestEntry> entries = {{"g", false, {}, false}, {"b", false, {}, false}};
        // Only names and kinds are taken from these entries. Their places come from the offset
        // list, which is how "b" can point outside the archive.
        Bytes toc = TableOfContents(entries, {12, offset});
        Bytes archive = Assemble(0x5AB0ACCB, body, toc);
        OpenedKEP opened;
        OpenMemoryKEP(archive, &opened);
        ASSERT_NE(opened.fKEP->Reader(), nullptr) << c.fWhat << opened.fOutput;
        Bytes data;
        // The broken entry is read first, so the read of "g" also shows that a failure leaves the
        // reader in working order.
        EXPECT_EQ(ReadResource(opened.fKEP, "b", &data), 10002) << c.fWhat;
        EXPECT_EQ(ReadResource(opened.fKEP, "g", &data), 0) << c.fWhat;
        EXPECT_EQ(data, Data("good"));
    }
}

TEST_F(KEPReader, MalformedConstantPoolRejectsTheArchive) {
    // The three pools break in different places. One loses its last byte, the end of its only
    // string; one announces three integers but holds one; and the last has half of a two-byte
    // count.
    Bytes unterminated = ConstantPool(1, {1}, {"a"});
    unterminated.pop_back();
    Bytes shortIntegers;
    PutU2(shortIntegers, 3);
    PutU4(shortIntegers, 1);
    Bytes cases[] = {unterminated, shortIntegers, Bytes{0}};
    for (const Bytes& pool : cases) {
        OpenedKEP opened;
        // The constant pool is read while the archive opens, so damage there refuses the whole
        // archive instead of failing a single read.
        OpenMemoryKEP(BuildArchive({{"constpool", false, pool, false}}, 1), &opened, "c.kep");
        EXPECT_EQ(opened.fKEP->Reader(), nullptr);
        EXPECT_EQ(opened.fOutput,
                  "[KEP] Malformed constant pool\n[KEP] Failed read memory based kep file \"c.kep\"\n");
    }
}

TEST_F(KEPReader, FileArchivesReadLikeMemoryArchives) {
    Bytes big(5000);
    // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so data read from a
    // slightly wrong position would not compare equal.
    for (size_t i = 0; i < big.size(); i++) big[i] = uint8_t(i * 31 + 7);
    // The entries mix a large stored class, a tiny stored resource and two deflated members, so
    // reads from the file cover both storage forms and very different sizes.
    std::vector<TestEntry> entries = {{"a/Big", true, big, false},
                                      {"a/Small", false, Data("tiny"), false},
                                      {"a/Packed", false, Data(std::string(4000, 'p')), true},
                                      {"constpool", false, ConstantPool(0, {}, {"one", "two"}), true}};
    Bytes archive = BuildArchive(entries, 0);
    std::string path = WriteTempFile(archive, "file.kep");
    ooKEP file(path.c_str(), nullptr);
    OpenedKEP memory;
    OpenMemoryKEP(archive, &memory);
    ASSERT_NE(file.Reader(), nullptr);
    EXPECT_STREQ(file.NameText(), path.c_str());
    EXPECT_STREQ(file.Reader()->StringTable()[2].fText, "two");
    // "constpool" is read here like the others: counts and listings leave it out, but a read by
    // its name still finds it.
    for (const TestEntry& entry : entries) {
        Bytes fromFile, fromMemory;
        int status = entry.fClass ? ReadClass(&file, entry.fName.c_str(), &fromFile)
                                  : ReadResource(&file, entry.fName.c_str(), &fromFile);
        ASSERT_EQ(status, 0) << entry.fName;
        EXPECT_EQ(fromFile, entry.fData) << entry.fName;
        entry.fClass ? ReadClass(memory.fKEP, entry.fName.c_str(), &fromMemory)
                     : ReadResource(memory.fKEP, entry.fName.c_str(), &fromMemory);
        EXPECT_EQ(fromMemory, fromFile);
    }
    std::remove(path.c_str());
    ::testing::internal::CaptureStdout();
    // A file that cannot be opened prints just this one line, with no format message before it,
    // and the object still answers reads with 10002.
    ooKEP missing("/nonexistent/dir/none.kep", nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[KEP] Failed read kep file \"/nonexistent/dir/none.kep\"\n");
    Bytes data;
    EXPECT_EQ(ReadClass(&missing, "a/Big", &data), 10002);
}

}  // namespace
