// The packed class form of archive classes: the records it gives, the flag words of both
// format versions, the archive's string and integer tables, the boot-only rule and hostile
// input. Whole archives packed by the writer are compared with their class files by the
// ClassFile.packed test; these cases pin single rules on hand-made bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassFileBuilder.h"
#include "../ClassLoadingFixture.h"
#include "ClassLoading/Archives/ooKEPFile.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

const char kCFE[] = "java/lang/ClassFormatError";

void Varint(Bytes* out, uint32_t v) {
    while (v >= 0x80) {
        out->push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out->push_back(static_cast<uint8_t>(v));
}

void U4(Bytes* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

void Inline(Bytes* out, const std::string& text) {
    if (text.empty()) {
        out->push_back(0);
        Varint(out, 0);
        return;
    }
    out->insert(out->end(), text.begin(), text.end());
    out->push_back(0);
}

// An archive's tables as the KEP reader lays them out: the row count in the word before the
// first row.
struct Tables {
    std::vector<uint32_t> fStringBlock;   // {pad, count, rows...} as words
    std::vector<uint32_t> fIntegerBlock;  // {count, words...}

    Tables(const std::vector<const char*>& strings, const std::vector<uint32_t>& integers) {
        fStringBlock.assign(2 + 2 * (strings.size() + 1), 0);
        fStringBlock[1] = static_cast<uint32_t>(strings.size() + 1);
        for (size_t i = 0; i < strings.size(); ++i)
            fStringBlock[2 + 2 * (i + 1)] = reinterpret_cast<uint32_t>(strings[i]);
        fIntegerBlock.push_back(static_cast<uint32_t>(integers.size()));
        fIntegerBlock.insert(fIntegerBlock.end(), integers.begin(), integers.end());
    }
    ooKEPStringRow* Strings() { return reinterpret_cast<ooKEPStringRow*>(&fStringBlock[2]); }
    uint32_t* Integers() { return &fIntegerBlock[1]; }
};

// A packed class: header, then the pool (runs given by the test), then the body bytes.
struct PackedClass {
    uint32_t fVersion = 1;
    ooKEPStringRow* fStrings = nullptr;
    uint32_t* fIntegers = nullptr;
    uint32_t fCount = 0;  // constant_pool_count
    Bytes fPool;          // the runs
    Bytes fBody;          // from the class flags word on

    Bytes Build() const {
        Bytes out;
        U4(&out, 0xCAFEBABF);
        U4(&out, fVersion);
        U4(&out, reinterpret_cast<uint32_t>(fStrings));
        U4(&out, reinterpret_cast<uint32_t>(fIntegers));
        Varint(&out, fCount);
        out.insert(out.end(), fPool.begin(), fPool.end());
        out.insert(out.end(), fBody.begin(), fBody.end());
        return out;
    }
};

class PackedClassFileTest : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        fSaved = gCmdLineArgs;
        gCmdLineArgs.fVerifyLocal = true;
        gCmdLineArgs.fInvisible = false;
    }
    void TearDown() override {
        for (ooJClass* cls : fRecords) {
            FreeClassAnnotations(cls);
            FreeClassBlocks(cls);
            ooCriticalSection_Release(&cls->fClassLock);
        }
        std::memcpy(static_cast<void*>(&gCmdLineArgs), &fSaved, sizeof fSaved);
        ClassLoadingTest::TearDown();
    }

    std::string Parse(const Bytes& bytes, ooJClass** out = nullptr, bool boot = true) {
        ooJClass* cls = NewClassRecord(fNameSpace, nullptr, nullptr);
        if (boot) cls->fMoreFlags |= ooBOOTCLASS;
        fRecords.push_back(cls);
        if (out) *out = cls;
        return ThrownClass([&] {
            ParseClassFile(cls, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
        });
    }
    std::string Str(ooString* s) { return s ? std::string(Text(s), s->UTFLength()) : "(null)"; }

    // Pool of the standard class: 1 Class t/T, 2 Class java/lang/Object, then the extra runs.
    PackedClass Standard(uint32_t version, const Bytes& extraRuns = {}, uint32_t extraCount = 0) {
        PackedClass p;
        p.fVersion = version;
        p.fStrings = fTables.Strings();
        p.fIntegers = version == 0 ? nullptr : fTables.Integers();
        p.fCount = 3 + extraCount;
        p.fPool = {7, 2};
        Inline(&p.fPool, "t/T");
        Inline(&p.fPool, "java/lang/Object");
        p.fPool.insert(p.fPool.end(), extraRuns.begin(), extraRuns.end());
        return p;
    }
    // Class flags word, this 1, super 2, no interfaces; fields and methods follow.
    Bytes Head(uint32_t flags) {
        Bytes b;
        Varint(&b, flags);
        b.push_back(1);
        b.push_back(2);
        b.push_back(0);
        return b;
    }

    // Integer table: 0 public class; 1 public class + source-file extra; 2 public enum
    // class; 3 public field; 4 public synchronized method with code.
    Tables fTables{{"shared/Name", "toString"}, {0x00210000, 0x00210400, 0x40210000, 0x00010000, 0x00210100}};
    std::vector<ooJClass*> fRecords;
    ooCmdLineArgs fSaved;
};

TEST_F(PackedClassFileTest, AClassWithAFieldAndACodedMethodGivesTheSameRecordsAsAClassFile) {
    // Extra entries: 3 "f", 4 "I", 5 "m", 6 "()V", 7 Long, 9 String table row 2.
    Bytes runs = {1, 4};
    Inline(&runs, "f");
    Inline(&runs, "I");
    Inline(&runs, "m");
    Inline(&runs, "()V");
    runs.insert(runs.end(), {5, 1, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 15, 1, 2});
    PackedClass p = Standard(1, runs, 7);
    p.fBody = Head(0);
    // One field (flags word 3), one method (flags word 4) with code "return", a line table.
    p.fBody.insert(p.fBody.end(), {1, 3, 3, 4});
    p.fBody.insert(p.fBody.end(), {1, 4, 5, 6, 0x2, 1, 1, 1, 0xB1, 1, 0, 42});
    ooJClass* cls = nullptr;
    ASSERT_EQ(Parse(p.Build(), &cls), "");
    EXPECT_EQ(Str(cls->fName), "t/T");
    EXPECT_EQ(cls->fSuperName, fNameSpace->fName_Object);
    EXPECT_EQ(cls->fModifiers, 0x21);
    EXPECT_NE(cls->fMoreFlags & ooPACKEDCLASS, 0);
    // The class's own entry keeps its name, unresolved.
    EXPECT_EQ(cls->fTags[1], ooCONST_CLASS);
    EXPECT_EQ(cls->fTags[3], ooCONST_STRING);
    // A long: read high word first, stored low word first, high in the next entry.
    EXPECT_EQ(cls->fTags[7], ooCONST_LONG);
    EXPECT_EQ(cls->fConstants[7], 0x05060708u);
    EXPECT_EQ(cls->fConstants[8], 0x01020304u);
    EXPECT_EQ(Str(cls->ConstString(9)), "toString");
    ASSERT_EQ(cls->fFieldCount, 1);
    EXPECT_EQ(Str(cls->fFields[0].fName), "f");
    ASSERT_EQ(cls->fMethodCount, 1);
    ooMethod* m = &cls->fMethods[0];
    ASSERT_NE(m->fByteCode, nullptr);
    EXPECT_EQ(m->fByteCode->CodeLength(), 1u);
    ASSERT_NE(m->fByteCode->LineNumberTable(), nullptr);
    EXPECT_EQ(m->fByteCode->LineNumberTable()->fRows[0].fLine, 42);
    // Packed code keeps the monitor even though "return" touches nothing shared.
    EXPECT_NE(m->fFlags & ooSYNC, 0);
}

TEST_F(PackedClassFileTest, OnlyABootRecordMayReadThePackedFormButAClassFileBehindTheHeaderIsPlain) {
    PackedClass p = Standard(1);
    p.fBody = Head(0);
    p.fBody.insert(p.fBody.end(), {0, 0});
    EXPECT_EQ(Parse(p.Build(), nullptr, true), "");
    EXPECT_EQ(Parse(p.Build(), nullptr, false), kCFE);
    ooJClass* withLoader = NewClassRecord(fNameSpace, NewInstance(fClassClass), nullptr);
    withLoader->fMoreFlags |= ooBOOTCLASS;
    fRecords.push_back(withLoader);
    Bytes bytes = p.Build();
    EXPECT_EQ(ThrownClass([&] { ParseClassFile(withLoader, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr); }),
              kCFE);

    ClassFileBuilder plain;
    Bytes wrapped = {0xCA, 0xFE, 0xBA, 0xBF, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes classFile = plain.Build();
    wrapped.insert(wrapped.end(), classFile.begin(), classFile.end());
    ooJClass* cls = nullptr;
    EXPECT_EQ(Parse(wrapped, &cls, false), "");
    EXPECT_EQ(cls->fMoreFlags & ooPACKEDCLASS, 0);
}

TEST_F(PackedClassFileTest, FlagWordsOfBothVersions) {
    const struct {
        uint32_t fVersion;
        uint32_t fFlags;
        uint16_t fModifiers;
        bool fDeprecated;
        bool fEnum;
        bool fSource;
    } kCases[] = {
        // Version 0: presence bits sit in the access word and never reach fModifiers.
        {0, 0x021, 0x21, false, false, false},
        {0, 0x821, 0x21, true, false, false},
        {0, 0x4021, 0x21, false, false, false},  // ACC_ENUM is masked off
        // Version 1: an integer-table index; access high, extras low, unmasked.
        {1, 0, 0x21, false, false, false},
        {1, 2, 0x4021, false, true, false},
    };
    for (const auto& c : kCases) {
        PackedClass p = Standard(c.fVersion);
        p.fBody = Head(c.fFlags);
        p.fBody.insert(p.fBody.end(), {0, 0});
        ooJClass* cls = nullptr;
        ASSERT_EQ(Parse(p.Build(), &cls), "") << c.fVersion << " " << c.fFlags;
        EXPECT_EQ(cls->fModifiers, c.fModifiers) << c.fFlags;
        EXPECT_EQ((cls->fFlags & ooDEPRECATED) != 0, c.fDeprecated) << c.fFlags;
        EXPECT_EQ((cls->fMoreFlags & ooENUMCLASS) != 0, c.fEnum) << c.fFlags;
    }
}

TEST_F(PackedClassFileTest, AStringTableRowIsInternedOnceAndReusedByTheNextClass) {
    Bytes runs = {14, 1, 1};  // entry 3: Class from row 1
    for (int round = 0; round < 2; ++round) {
        PackedClass p = Standard(1, runs, 1);
        p.fBody = {0, 1, 2, 1, 3, 0, 0};  // one interface: entry 3
        ooJClass* cls = nullptr;
        ASSERT_EQ(Parse(p.Build(), &cls), "");
        ooKEPStringRow* row = &fTables.Strings()[1];
        ASSERT_NE(row->fInterned, nullptr);
        EXPECT_EQ(cls->fInterfaceNames[0], row->fInterned);
        EXPECT_EQ(Str(row->fInterned), "shared/Name");
    }
}

TEST_F(PackedClassFileTest, AnEmptyInlineStringAndTheStringIntrinsics) {
    // entries 3 "" (0, varint 0), 4 "charAt", 5 "(I)C"; then the class is java/lang/String.
    Bytes runs = {1, 3, 0, 0};
    Inline(&runs, "charAt");
    Inline(&runs, "(I)C");
    // Flags word 5: public native, no code.
    fTables.fIntegerBlock.push_back(0x01010000);
    fTables.fIntegerBlock[0] += 1;
    PackedClass p = Standard(1, runs, 3);
    p.fPool = {7, 2};
    Inline(&p.fPool, "java/lang/String");
    Inline(&p.fPool, "java/lang/Object");
    p.fPool.insert(p.fPool.end(), runs.begin(), runs.end());
    p.fBody = Head(0);
    // One native method charAt(I)C.
    p.fBody.insert(p.fBody.end(), {0, 1, 5, 4, 5});
    ooJClass* cls = nullptr;
    ASSERT_EQ(Parse(p.Build(), &cls), "");
    EXPECT_EQ(cls->ConstString(3)->UTFLength(), 0u);
    EXPECT_NE(cls->fMethods[0].fFlags & ooINTRINSIC, 0);
}

TEST_F(PackedClassFileTest, AMethodWithoutCodeMustBeNativeOrAbstract) {
    // Entries 3 "m", 4 "()V"; flags word 5: public native, no code. Flags word 3 is public
    // with nothing present, which as a method's word means a method without code.
    fTables.fIntegerBlock.push_back(0x01010000);
    fTables.fIntegerBlock[0] += 1;
    const struct {
        uint8_t fFlagsWord;
        bool fAccepted;
    } kCases[] = {{5, true}, {3, false}};
    for (const auto& c : kCases) {
        Bytes runs = {1, 2};
        Inline(&runs, "m");
        Inline(&runs, "()V");
        PackedClass p = Standard(1, runs, 2);
        p.fBody = Head(0);
        p.fBody.insert(p.fBody.end(), {0, 1, c.fFlagsWord, 3, 4});
        EXPECT_EQ(Parse(p.Build()), c.fAccepted ? "" : kCFE) << int(c.fFlagsWord);
    }
}

TEST_F(PackedClassFileTest, IndexesPastTheTablesAndThePoolAreRefused) {
    const struct {
        const char* fWhat;
        Bytes fRuns;
        uint32_t fExtra;
        uint32_t fClassFlags;
        Bytes fTail;
        bool fAccepted;
    } kCases[] = {
        {"a plain class", {}, 0, 0, {0, 0}, true},
        {"string row past the table", {15, 1, 3}, 1, 0, {0, 0}, false},
        {"string row 0", {15, 1, 0}, 1, 0, {0, 0}, false},
        {"string row far past the table", {15, 1, 0xFF, 0xFF, 0x03}, 1, 0, {0, 0}, false},
        {"flags word past the integer table", {}, 0, 5, {0, 0}, false},
        {"flags word far past the integer table", {}, 0, 0xFFFFF, {0, 0}, false},
        {"stream tag 2", {2, 1, 0}, 1, 0, {0, 0}, false},
        {"stream tag 8", {8, 1, 0}, 1, 0, {0, 0}, false},
        {"stream tag 13", {13, 1, 0}, 1, 0, {0, 0}, false},
        {"stream tag 16", {16, 1, 0}, 1, 0, {0, 0}, false},
        {"run past the pool", {3, 2, 1, 1}, 1, 0, {0, 0}, false},
        {"long in the last entry", {5, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, {0, 0}, false},
        {"run length past the bytes", {3, 0xFF, 0xFF, 0x03, 1}, 1, 0, {0, 0}, false},
        {"field count past the bytes", {}, 0, 0, {0xFF, 0xFF, 0x03, 0}, false},
        {"field count above 16 bits", {}, 0, 0, {0x80, 0x80, 0x04}, false},
        {"interface count past the bytes", {}, 0, 0, {0, 0}, false},
        {"method name index past the pool", {}, 0, 0, {0, 1, 4, 9, 9}, false},
        {"field name of the wrong tag (Class)", {}, 0, 0, {1, 3, 1, 1, 0}, false},
        {"varint of six bytes", {}, 0, 0, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0}, false},
    };
    for (const auto& c : kCases) {
        PackedClass p = Standard(1, c.fRuns, c.fExtra);
        p.fBody = Head(c.fClassFlags);
        if (std::string(c.fWhat) == "interface count past the bytes") p.fBody.back() = 0x7F;
        p.fBody.insert(p.fBody.end(), c.fTail.begin(), c.fTail.end());
        EXPECT_EQ(Parse(p.Build()), c.fAccepted ? "" : kCFE) << c.fWhat;
    }
}

TEST_F(PackedClassFileTest, EveryCutOfAFullClassIsRefused) {
    Bytes runs = {1, 4};
    Inline(&runs, "f");
    Inline(&runs, "I");
    Inline(&runs, "m");
    Inline(&runs, "()V");
    PackedClass p = Standard(1, runs, 4);
    // Flags word 1 (a source file), this, super, source file "f", no interfaces.
    p.fBody = {1, 1, 2, 3, 0};
    p.fBody.insert(p.fBody.end(), {1, 3, 3, 4});
    // Method with code, a one-row handler table and a line table.
    p.fBody.insert(p.fBody.end(), {1, 4, 5, 6, 0x3, 1, 1, 1, 0xB1, 1, 0, 1, 0, 0, 1, 0, 7});
    Bytes whole = p.Build();
    ooJClass* cls = nullptr;
    ASSERT_EQ(Parse(whole, &cls), "");
    EXPECT_EQ(Str(cls->SourceFile()), "f");
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_EQ(Parse(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), kCFE) << cut;
    // One byte more is too long.
    whole.push_back(0);
    EXPECT_EQ(Parse(whole), kCFE);
}

}  // namespace
