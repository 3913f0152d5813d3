// The class-file parser: the entry and header, the constant pool, fields and their
// constants, methods and code, class attributes, annotations and ahead-of-time code, on
// class files written by ClassFileBuilder. The corpus of compiled classes is compared with
// javap by the ClassFile tests; these cases pin the rules one by one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassFileBuilder.h"
#include "../ClassLoadingFixture.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Compared with std::string results, so it is the text that has to match and not the pointer.
const char kCFE[] = "java/lang/ClassFormatError";

// Tests build bytes with ClassFileBuilder, hand them to Parse or ParseOk and then look into the
// record that the parser filled. The parser's switches live in the global gCmdLineArgs, so SetUp
// puts them in a known state and TearDown restores them; a test may change them freely in between.
// A refused class shows up as the name of the thrown exception, and an accepted one as the empty
// string.
class ClassFileParserTest : public ClassLoadingTest {
protected:
    void SetUp() override {
        ClassLoadingTest::SetUp();
        // Taken before the switches below are set, so that TearDown brings back the values that
        // were there before this test.
        fSaved = gCmdLineArgs;
        gCmdLineArgs.fVerifyLocal = true;
        gCmdLineArgs.fVerifyRemote = true;
        gCmdLineArgs.fInvisible = false;
        gCmdLineArgs.fNoAOT = false;
        gCmdLineArgs.fVerboseAOT = false;
    }
    void TearDown() override {
        // Runs over failed parses too, since NewRecord enters a record in the list before anything
        // is parsed into it. This has to come before the base class's TearDown, which ends the
        // fixture the records were made in.
        for (ooJClass* cls : fRecords) {
            FreeClassAnnotations(cls);
            FreeClassBlocks(cls);
            ooCriticalSection_Release(&cls->fClassLock);
        }
        std::memcpy(static_cast<void*>(&gCmdLineArgs), &fSaved, sizeof fSaved);
        ClassLoadingTest::TearDown();
    }

    // A loader or the boot flag changes what the parser does: the loader selects the verification
    // switch for user classes, and the boot flag is needed for ahead-of-time code to be taken.
    ooJClass* NewRecord(bool boot = false, ooObject* loader = nullptr) {
        ooJClass* cls = NewClassRecord(fNameSpace, loader, nullptr);
        if (boot) cls->fMoreFlags |= ooBOOTCLASS;
        fRecords.push_back(cls);
        return cls;
    }
    // Parses the bytes into a new record: "" and the record, or the thrown class name.
    std::string Parse(const Bytes& bytes, ooJClass** out = nullptr, bool boot = false,
                      uint32_t* consumed = nullptr, ooObject* loader = nullptr) {
        ooJClass* cls = NewRecord(boot, loader);
        // Set before the parse, so the caller gets the record even when the parse throws, and can
        // look at it without a null check.
        if (out) *out = cls;
        return ThrownClass([&] {
            // With consumed null the class must fill the bytes exactly; otherwise trailing bytes
            // are allowed and the length used is reported.
            ParseClassFile(cls, bytes.data(), static_cast<uint32_t>(bytes.size()), consumed);
        });
    }
    // Returns null after a recorded failure, so callers check the pointer with ASSERT_NE before
    // they read the record.
    ooJClass* ParseOk(const Bytes& bytes, bool boot = false) {
        ooJClass* cls = nullptr;
        std::string error = Parse(bytes, &cls, boot);
        EXPECT_EQ(error, "");
        return error.empty() ? cls : nullptr;
    }
    // A null string becomes a readable word, so a missing name fails a comparison instead of
    // crashing the test.
    std::string Str(ooString* s) { return s ? std::string(Text(s), s->UTFLength()) : "(null)"; }
    // Gives the first method of that name and ignores the descriptor, so it suits only classes
    // without overloads.
    ooMethod* MethodNamed(ooJClass* cls, const char* name) {
        for (uint16_t i = 0; i < cls->fMethodCount; ++i)
            if (Str(cls->fMethods[i].fName) == name) return &cls->fMethods[i];
        return nullptr;
    }

    // Appends one raw entry to the pool of a minimal class (whose entries are 1 "t/T",
    // 2 Class t/T, 3 "java/lang/Object", 4 Class java/lang/Object) and parses it.
    std::string ParseWithEntry(const Bytes& entry, bool verify) {
        gCmdLineArgs.fVerifyLocal = verify;
        ClassFileBuilder b;
        Bytes bytes = b.Build();
        // Behind the pool: access, this, super and four empty counts.
        bytes.insert(bytes.end() - 14, entry.begin(), entry.end());
        // Bytes 8 and 9 hold the pool count, behind four bytes of magic and four of version.
        uint32_t count = (uint32_t(bytes[8]) << 8 | bytes[9]) + 1;
        bytes[8] = static_cast<uint8_t>(count >> 8);
        bytes[9] = static_cast<uint8_t>(count);
        return Parse(bytes);
    }

    std::vector<ooJClass*> fRecords;
    ooCmdLineArgs fSaved;
};

// ---- Entry and header.

TEST_F(ClassFileParserTest, MinimalClassFillsNamesFlagsAndResolvesItsOwnEntry) {
    ClassFileBuilder b;
    b.fInterfaces = {"java/io/Serializable"};
    // Asked for before Build, so the class's own entry is not the first Class or String entry, and
    // the test has to search for it.
    uint16_t text = b.String("hello");
    Bytes bytes = b.Build();
    ooJClass* cls = ParseOk(bytes);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(Str(cls->fName), "t/T");
    // Compares pointers: the name must be the interned string the name space already holds, not an
    // equal copy.
    EXPECT_EQ(cls->fSuperName, fNameSpace->fName_Object);
    EXPECT_EQ(cls->fModifiers, 0x21);
    // The class's access word 0x21 also has the 0x20 bit, which is kept in fModifiers but does not
    // reach fFlags.
    EXPECT_EQ(cls->fFlags, ooPUBLIC);
    ASSERT_EQ(cls->fInterfaceCount, 1);
    EXPECT_EQ(Str(cls->fInterfaceNames[0]), "java/io/Serializable");
    EXPECT_EQ(cls->ConstantCount(), b.Count());
    // String entries hold the interned string; the class's own entry holds the record.
    EXPECT_EQ(cls->ConstString(text), fNameSpace->Intern("hello", -1));
    // The loop keeps the last resolved index. Build adds the superclass and the interface behind
    // the class itself, so if either of them were resolved too, self would land there and the
    // comparison with cls below would fail.
    uint16_t self = 0;
    for (uint16_t i = 1; i < b.Count(); ++i)
        if (cls->ConstResolved(i)) self = i;
    ASSERT_NE(self, 0);
    EXPECT_EQ(cls->ConstClass(self), cls);
    EXPECT_EQ(cls->fTags[self], ooCONST_CLASS | ooCONST_RESOLVED);
}

TEST_F(ClassFileParserTest, TrailingBytesNeedTheConsumedLength) {
    ClassFileBuilder b;
    Bytes bytes = b.Build();
    size_t size = bytes.size();
    bytes.push_back(0xAB);
    uint32_t consumed = 0;
    // One extra byte is no error when the caller asks for the consumed length, and the reported
    // length leaves that byte out. The same bytes are refused below, where no such pointer is
    // passed.
    EXPECT_EQ(Parse(bytes, nullptr, false, &consumed), "");
    EXPECT_EQ(consumed, size);
    EXPECT_EQ(Parse(bytes), kCFE);  // "Invalid class file length"
}

// The accepted range is tried at both ends, 45 and 50, and one step outside each, 44 and 51; 0 and
// 0xFFFF cover the ends of the field itself.
TEST_F(ClassFileParserTest, MajorVersionsOutside45To50AndThePackedFormAreRefused) {
    const struct {
        uint16_t fMajor;
        bool fAccepted;
    } kCases[] = {{44, false}, {45, true}, {48, true}, {50, true}, {51, false}, {0, false}, {0xFFFF, false}};
    for (const auto& c : kCases) {
        ClassFileBuilder b;
        b.fMajor = c.fMajor;
        EXPECT_EQ(Parse(b.Build()), c.fAccepted ? "" : kCFE) << c.fMajor;
    }
    ClassFileBuilder b;
    Bytes packed = b.Build();
    // Turns the last byte of the magic from 0xBE to 0xBF and leaves the rest of the class valid,
    // so the magic alone is the reason for the refusal.
    packed[3] = 0xBF;
    EXPECT_EQ(Parse(packed), kCFE);
}

TEST_F(ClassFileParserTest, SuperclassRules) {
    // Only java/lang/Object may have superclass index 0; the same form under the name t/T is
    // refused next.
    ClassFileBuilder object;
    object.fName = "java/lang/Object";
    object.fSuper = "";
    EXPECT_EQ(Parse(object.Build()), "");

    ClassFileBuilder orphan;
    orphan.fSuper = "";
    EXPECT_EQ(Parse(orphan.Build()), kCFE);

    ClassFileBuilder self;
    // An ordinary class that names itself as superclass passes the parser, while an interface
    // doing the same is caught here already.
    self.fSuper = "t/T";
    EXPECT_EQ(Parse(self.Build()), "") << "circularity among classes is found by linking";

    ClassFileBuilder selfInterface;
    selfInterface.fAccess = 0x601;
    // The self reference is reported as a circularity although t/T is also not java/lang/Object,
    // so for interfaces that check has to win over the format error tested below.
    selfInterface.fSuper = "t/T";
    EXPECT_EQ(Parse(selfInterface.Build()), "java/lang/ClassCircularityError");

    ClassFileBuilder interfaceWithSuper;
    interfaceWithSuper.fAccess = 0x601;
    interfaceWithSuper.fSuper = "t/Base";
    EXPECT_EQ(Parse(interfaceWithSuper.Build()), kCFE);
}

// Each row gives the access word, the expected exception and, for accepted classes, the exact
// fFlags. The enum row shows that the 0x4000 and 0x20 bits of 0x4031 do not reach fFlags.
TEST_F(ClassFileParserTest, ClassAccessFlags) {
    const struct {
        uint16_t fAccess;
        const char* fError;
        uint16_t fFlags;
    } kCases[] = {
        {0x0001, "", ooPUBLIC},
        {0x0611, kCFE, 0},                               // final interface
        {0x0410, kCFE, 0},                               // final abstract class
        {0x0601, "", ooPUBLIC | ooINTERFACE | ooABSTRACT},
        {0x4031, "", ooPUBLIC | ooFINAL},                // enum
    };
    for (const auto& c : kCases) {
        ClassFileBuilder b;
        b.fAccess = c.fAccess;
        ooJClass* cls = nullptr;
        EXPECT_EQ(Parse(b.Build(), &cls), c.fError) << std::hex << c.fAccess;
        // An empty expected error marks an accepted class; for the others the flags are not looked
        // at.
        if (*c.fError == 0) {
            EXPECT_EQ(cls->fFlags, c.fFlags) << std::hex << c.fAccess;
        }
    }
}

// ---- Constant pool.

TEST_F(ClassFileParserTest, ConstantValuesAreStoredInHostOrder) {
    ClassFileBuilder b;
    uint16_t i = b.Integer(-2);
    uint16_t f = b.Float(1.5f);
    uint16_t l = b.Long(0x0123456789ABCDEFLL);
    // Negative zero has only the sign bit set, so finding 0x80000000 in the second slot proves
    // both that the sign is kept and that the high word is stored there.
    uint16_t d = b.Double(-0.0);
    uint16_t nt = b.NameAndType("x", "I");
    uint16_t fr = b.Fieldref("t/T", "x", "I");
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->fConstants[i], 0xFFFFFFFEu);
    EXPECT_EQ(cls->fConstants[f], 0x3FC00000u);
    EXPECT_EQ(cls->fConstants[l], 0x89ABCDEFu);
    EXPECT_EQ(cls->fConstants[l + 1], 0x01234567u);
    EXPECT_EQ(cls->fTags[l + 1], 0);
    EXPECT_EQ(cls->fConstants[d + 1], 0x80000000u);
    // Both references are packed into one word: the first index of the entry in the low half, the
    // second in the high half. Asking Utf8 again adds nothing here; it returns the index the
    // builder gave out before.
    EXPECT_EQ(cls->fConstants[nt] & 0xFFFF, b.Utf8("x"));
    EXPECT_EQ(cls->fConstants[nt] >> 16, b.Utf8("I"));
    EXPECT_EQ(cls->fTags[cls->fConstants[fr] >> 16], ooCONST_NAMEANDTYPE);
    // The tag has no resolved bit. Fieldref made its own Class entry for t/T, separate from the
    // one Build makes for the class itself, and only the latter is resolved by parsing.
    EXPECT_EQ(cls->fTags[cls->fConstants[fr] & 0xFFFF], ooCONST_CLASS);
}

TEST_F(ClassFileParserTest, Utf8EntriesAreInternedAndCheckedWhenVerifying) {
    ClassFileBuilder b;
    uint16_t empty = b.Utf8("");
    // Build asks for the same text as superclass name and gets this entry back, so one entry
    // serves both uses.
    uint16_t shared = b.Utf8("java/lang/Object");
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->ConstString(shared), fNameSpace->fName_Object);
    EXPECT_EQ(cls->ConstString(empty)->UTFLength(), 0u);
    EXPECT_EQ(cls->ConstString(empty), fNameSpace->Intern("", 0));

    // A lone continuation byte: refused when verifying, and also when not, because no
    // string can be made of it.
    for (bool verify : {true, false}) {
        gCmdLineArgs.fVerifyLocal = verify;
        ClassFileBuilder bad;
        // Nothing in the class refers to this entry, so the refusal comes from reading the pool
        // and not from using the string.
        bad.RawUtf8({'a', 0x80});
        EXPECT_EQ(Parse(bad.Build()), kCFE) << verify;
    }
    // A three-byte lead whose second byte is no continuation is accepted alone.
    gCmdLineArgs.fVerifyLocal = true;
    ClassFileBuilder lead;
    // Follows on from the rule above: the encoding check is not strict about what comes behind a
    // lead byte, and the class must load even with verification on.
    lead.RawUtf8({0xE2, 'a', 'b'});
    EXPECT_EQ(Parse(lead.Build()), "");
}

// Each entry is tried with verification on and off, and each row expects the same outcome both
// times: a bad index must be caught in any case, because later code uses it to reach into the
// pool. The added entry is number 5 and the count is 6, so index 9 in the Fieldref row is outside,
// while 4 names the Class of java/lang/Object.
TEST_F(ClassFileParserTest, PoolReferencesOfTheWrongKindAreRefused) {
    const struct {
        Bytes fEntry;
        const char* fVerified;
        const char* fUnverified;
    } kEntries[] = {
        {{7, 0, 0}, kCFE, kCFE},            // Class naming entry 0: checked always
        {{8, 0xFF, 0xF0}, kCFE, kCFE},      // String naming past the pool
        {{7, 0, 2}, kCFE, kCFE},            // Class naming a Class entry
        {{7, 0, 3}, "", ""},                // Class naming a Utf8 entry
        {{10, 0, 1, 0, 1}, kCFE, kCFE},     // Methodref naming Utf8 entries: resolution would read
        {{9, 0, 4, 0, 9}, kCFE, kCFE},      // Fieldref whose NameAndType is past the pool
        {{12, 0, 1, 0, 0}, kCFE, kCFE},     // NameAndType with descriptor 0
        {{0}, kCFE, kCFE},                  // tags 0, 2 and above 12
        {{2}, kCFE, kCFE},
        {{13}, kCFE, kCFE},
        {{5, 0, 0, 0, 0, 0, 0, 0, 1}, kCFE, kCFE},  // a long whose second slot would be entry N
    };
    for (const auto& e : kEntries) {
        EXPECT_EQ(ParseWithEntry(e.fEntry, true), e.fVerified) << int(e.fEntry[0]);
        EXPECT_EQ(ParseWithEntry(e.fEntry, false), e.fUnverified) << int(e.fEntry[0]);
    }
}

// ---- Fields.

TEST_F(ClassFileParserTest, StaticConstantsFillTheStaticAreaAndMustFitTheirDescriptor) {
    ClassFileBuilder b;
    // Makes a ConstantValue attribute for a pool index. It captures the builder by reference, so
    // the attribute name lands in the pool of the class that uses it.
    auto constant = [&](uint16_t index) {
        Bytes body;
        Put2(&body, index);
        return b.Attribute("ConstantValue", body);
    };
    b.Field(0x18, "i", "I").fAttributes.push_back(constant(b.Integer(-7)));
    b.Field(0x18, "j", "J").fAttributes.push_back(constant(b.Long(-2)));
    b.Field(0x18, "s", "Ljava/lang/String;").fAttributes.push_back(constant(b.String("text")));
    b.Field(0x08, "plain", "D");
    // Access 0x10 is final without static, so there is no static slot for the constant to go to.
    b.Field(0x10, "instance", "I").fAttributes.push_back(constant(b.Integer(9)));  // ignored
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    // Sums the slots of the four static fields, 24 bytes, with the instance field left out. No
    // padding is added, although the eight-byte field j comes behind a four-byte one.
    EXPECT_EQ(cls->fStaticSize, 4u + 8u + 4u + 8u);
    const uint32_t* i = static_cast<const uint32_t*>(cls->fFields[0].fAddress);
    const uint32_t* j = static_cast<const uint32_t*>(cls->fFields[1].fAddress);
    const uint32_t* s = static_cast<const uint32_t*>(cls->fFields[2].fAddress);
    const uint32_t* d = static_cast<const uint32_t*>(cls->fFields[3].fAddress);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(i), cls->fStaticData);
    // The two's complement of 7 in 32 bits; for j, -2 is split into the low word 0xFFFFFFFE and a
    // high word of all ones.
    EXPECT_EQ(*i, 0xFFFFFFF9u);
    EXPECT_EQ(j[0], 0xFFFFFFFEu);
    EXPECT_EQ(j[1], 0xFFFFFFFFu);
    // The slot of a String constant holds the address of the interned string as a 32-bit word, so
    // this test relies on pointers of that size.
    EXPECT_EQ(*s, reinterpret_cast<uint32_t>(fNameSpace->Intern("text", -1)));
    // A static field without a ConstantValue starts as zero, also in both halves of a double.
    EXPECT_EQ(d[0] | d[1], 0u);
    EXPECT_TRUE(cls->fFields[0].fFlags & ooCONSTANT);
    EXPECT_FALSE(cls->fFields[3].fFlags & ooCONSTANT);
    EXPECT_TRUE(cls->fFields[1].fFlags & oo64BITWIDE);
    EXPECT_EQ(cls->fFields[4].fOffset, 0u) << "a non-static field keeps no constant";
    EXPECT_FALSE(cls->fFields[4].fFlags & ooCONSTANT);

    // Pairs descriptors with kinds of constants. The types Z, B, C and S share the Integer entry,
    // and a String constant fits only a field declared as exactly java/lang/String, not one of its
    // superclass Object.
    const struct {
        const char* fDescriptor;
        char fKind;  // I F J D S(tring) C(lass)
        bool fFits;
    } kCases[] = {
        {"Z", 'I', true}, {"B", 'I', true}, {"C", 'I', true}, {"S", 'I', true}, {"F", 'F', true},
        {"J", 'J', true}, {"D", 'D', true}, {"Ljava/lang/String;", 'S', true},
        {"Ljava/lang/Object;", 'S', false}, {"I", 'F', false}, {"J", 'I', false}, {"I", 'C', false},
    };
    for (const auto& c : kCases) {
        ClassFileBuilder t;
        uint16_t index = c.fKind == 'I' ? t.Integer(1) : c.fKind == 'F' ? t.Float(1) : c.fKind == 'J' ? t.Long(1)
                       : c.fKind == 'D' ? t.Double(1) : c.fKind == 'S' ? t.String("s") : t.Class("t/C");
        Bytes body;
        Put2(&body, index);
        t.Field(0x18, "f", c.fDescriptor).fAttributes.push_back(t.Attribute("ConstantValue", body));
        EXPECT_EQ(Parse(t.Build()), c.fFits ? "" : kCFE) << c.fDescriptor << " " << c.fKind;
    }
    // A ConstantValue of the wrong length, a second one, and an index past the pool.
    ClassFileBuilder t;
    Bytes body;
    // One builder serves three parses: only the field's attribute list is replaced each time,
    // while the index of the Integer entry stays valid as the pool grows.
    Put2(&body, t.Integer(1));
    Bytes longer = body;
    longer.push_back(0);
    Bytes past;
    // Index 0x7000 is 28672, far behind the last of the few entries in this pool.
    Put2(&past, 0x7000);
    t.Field(0x18, "a", "I").fAttributes = {t.Attribute("ConstantValue", longer)};
    EXPECT_EQ(Parse(t.Build()), kCFE);
    t.fFields[0].fAttributes = {t.Attribute("ConstantValue", body), t.Attribute("ConstantValue", body)};
    EXPECT_EQ(Parse(t.Build()), kCFE);
    t.fFields[0].fAttributes = {t.Attribute("ConstantValue", past)};
    EXPECT_EQ(Parse(t.Build()), kCFE);
}

TEST_F(ClassFileParserTest, SerialVersionUIDAndEnumClasses) {
    // Adds the field with the given access and a long constant whose two halves differ, so that
    // swapped words would be noticed.
    auto uid = [](ClassFileBuilder* b, uint16_t access) {
        Bytes body;
        Put2(&body, b->Long(0x1122334455667788LL));
        b->Field(access, "serialVersionUID", "J").fAttributes.push_back(b->Attribute("ConstantValue", body));
    };
    ClassFileBuilder declared;
    // Access 0x1A is private static final, the form that counts as a declared UID; 0x12 below
    // lacks static and is not taken.
    uid(&declared, 0x1A);
    ooJClass* cls = ParseOk(declared.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->fInternal & ooHASSERIALUID);
    // The UID is stored like a long in the pool, low word first.
    EXPECT_EQ(cls->fSerialUID[0], 0x55667788u);
    EXPECT_EQ(cls->fSerialUID[1], 0x11223344u);

    ClassFileBuilder instance;
    uid(&instance, 0x12);
    cls = ParseOk(instance.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_FALSE(cls->fInternal & ooHASSERIALUID);

    // An enum starts with 0 and a declared constant replaces it ...
    ClassFileBuilder enumClass;
    enumClass.fAccess = 0x4031;
    uid(&enumClass, 0x1A);
    cls = ParseOk(enumClass.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->fSerialUID[0], 0x55667788u);
    // ... until its own InnerClasses row recomputes the class flags.
    Bytes row;
    Put2(&row, 1);
    // This Class entry is not the one Build makes for the class itself, so the parser cannot find
    // the row by comparing indexes with this_class; it has to see that both name the same class.
    Put2(&row, enumClass.Class("t/T"));
    Put2(&row, 0);
    Put2(&row, 0);
    // The row's access again has the enum bit, 0x4000, so the class stays an enum and its UID goes
    // back to the starting value of 0. Class attributes come after the fields in the file, which
    // is why the constant is lost.
    Put2(&row, 0x4019);
    enumClass.fClassAttributes.push_back(enumClass.Attribute("InnerClasses", row));
    cls = ParseOk(enumClass.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->fSerialUID[0] | cls->fSerialUID[1], 0u);
    EXPECT_TRUE(cls->fMoreFlags & ooENUMCLASS);
}

// The private protected row shows that fFlags and fModifiers can differ: 0x0006 is accepted,
// fFlags gets only ooPROTECTED, and fModifiers keeps both bits as written.
TEST_F(ClassFileParserTest, FieldAccessRules) {
    const struct {
        uint16_t fClassAccess;
        uint16_t fFieldAccess;
        const char* fError;
        uint16_t fFlags;
    } kCases[] = {
        {0x21, 0x0001, "", ooPUBLIC},
        {0x21, 0x0003, kCFE, 0},                              // public private
        {0x21, 0x0005, kCFE, 0},                              // public protected
        {0x21, 0x0006, "", ooPROTECTED},                      // private protected
        {0x21, 0x0050, kCFE, 0},                              // final volatile
        {0x21, 0x00C8, "", ooSTATIC | ooVOLATILE | ooTRANSIENT},
        {0x601, 0x0019, "", ooPUBLIC | ooSTATIC | ooFINAL},
        {0x601, 0x0009, kCFE, 0},                             // interface field not final
        {0x601, 0x0099, kCFE, 0},                             // interface field transient
        {0x601, 0x001A, kCFE, 0},                             // interface field private
    };
    // The class access decides which rules apply: 0x601 is a public abstract interface, whose
    // fields must be public, static and final, while 0x21 is an ordinary class.
    for (const auto& c : kCases) {
        ClassFileBuilder b;
        b.fAccess = c.fClassAccess;
        b.Field(c.fFieldAccess, "f", "I");
        ooJClass* cls = nullptr;
        EXPECT_EQ(Parse(b.Build(), &cls), c.fError) << std::hex << c.fFieldAccess;
        if (*c.fError == 0) {
            // An equality check and not a bit test, so a flag set by mistake fails as well.
            EXPECT_EQ(cls->fFields[0].fFlags, c.fFlags) << std::hex << c.fFieldAccess;
            EXPECT_EQ(cls->fFields[0].fModifiers, c.fFieldAccess);
        }
    }
}

// These are checks that verification adds: with the switch off, each of the four classes must
// load. The same four are built afresh in both rounds, and the record has no loader, so
// fVerifyLocal is the switch that counts.
TEST_F(ClassFileParserTest, DuplicateMembersAndBadNamesAreRefusedOnlyWhenVerifying) {
    for (bool verify : {true, false}) {
        gCmdLineArgs.fVerifyLocal = verify;
        const char* expected = verify ? kCFE : "";
        ClassFileBuilder fields;
        fields.Field(0x2, "x", "I");
        fields.Field(0x2, "x", "I");
        EXPECT_EQ(Parse(fields.Build()), expected);
        ClassFileBuilder methods;
        methods.Method(0x1, "m", "()V");
        methods.Method(0x1, "m", "()V");
        EXPECT_EQ(Parse(methods.Build()), expected);
        ClassFileBuilder name;
        name.Field(0x2, "1x", "I");
        EXPECT_EQ(Parse(name.Build()), expected);
        ClassFileBuilder className;
        className.fName = "t//T";
        EXPECT_EQ(Parse(className.Build()), expected);
    }
    // A class with a loader follows the switch for user classes.
    gCmdLineArgs.fVerifyLocal = true;
    gCmdLineArgs.fVerifyRemote = false;
    ClassFileBuilder b;
    b.Field(0x2, "x", "I");
    b.Field(0x2, "x", "I");
    // The non-null loader selects fVerifyRemote. With fVerifyLocal still on, acceptance of the
    // duplicate field shows that the local switch has no say here.
    EXPECT_EQ(Parse(b.Build(), nullptr, false, nullptr, NewInstance(fClassClass)), "");
}

// ---- Names and descriptors.

TEST_F(ClassFileParserTest, NameAndDescriptorRules) {
    enum Check { kClass, kField, kMethodName, kFieldDescriptor, kMethodDescriptor };
    const struct {
        Check fCheck;
        const char* fText;
        bool fValid;
    } kCases[] = {
        {kClass, "java/lang/Object", true}, {kClass, "A$1", true}, {kClass, "a//b", false},
        {kClass, "a/", false}, {kClass, "/a", false}, {kClass, "", false}, {kClass, "a.b", false},
        {kClass, "\xC3\xA9t\xC3\xA9", true},
        {kField, "x_1$", true}, {kField, "1x", false}, {kField, "a-b", false}, {kField, "<init>", false},
        {kMethodName, "<init>", true}, {kMethodName, "<clinit>", true}, {kMethodName, "<main>", false},
        {kMethodName, "run", true}, {kMethodName, "a;b", false},
        {kFieldDescriptor, "I", true}, {kFieldDescriptor, "[[J", true}, {kFieldDescriptor, "Ljava/lang/String;", true},
        {kFieldDescriptor, "V", false}, {kFieldDescriptor, "L;", false}, {kFieldDescriptor, "Ljava/lang/String", false},
        {kFieldDescriptor, "II", false}, {kFieldDescriptor, "[", false}, {kFieldDescriptor, "La//b;", false},
        {kFieldDescriptor, "La/;", true},  // a '/' directly before ';' is accepted
        {kMethodDescriptor, "()V", true}, {kMethodDescriptor, "(I[JLjava/lang/Object;)[D", true},
        {kMethodDescriptor, "()", false}, {kMethodDescriptor, "(V)V", false}, {kMethodDescriptor, "(I", false},
        {kMethodDescriptor, "([)V", false}, {kMethodDescriptor, "()VV", false}, {kMethodDescriptor, "I()V", false},
        {kMethodDescriptor, "(Ljava/lang/Object)V", false},
    };
    for (const auto& c : kCases) {
        ooString* s = fNameSpace->Intern(c.fText, -1);
        // A check returns nothing and reports only by throwing, so a valid text shows as the empty
        // string.
        std::string thrown = ThrownClass([&] {
            switch (c.fCheck) {
            case kClass: CheckClassName(s); break;
            case kField: CheckFieldName(s); break;
            case kMethodName: CheckMethodName(s); break;
            case kFieldDescriptor: CheckFieldDescriptor(s); break;
            case kMethodDescriptor: CheckMethodDescriptor(s); break;
            }
        });
        EXPECT_EQ(thrown, c.fValid ? "" : kCFE) << c.fCheck << " " << c.fText;
    }
    // A missing name is refused like a malformed one and must not be read.
    EXPECT_EQ(ThrownClass([] { CheckClassName(nullptr); }), kCFE);
}

TEST_F(ClassFileParserTest, ArgumentWordsAndDescriptorsOfUnverifiedClasses) {
    const struct {
        const char* fDescriptor;
        int fWords;  // -1: refused
    } kCases[] = {
        {"()V", 0}, {"(IJD[J[[Ljava/lang/String;Ljava/lang/Object;)V", 8}, {"([D)V", 1},
        {"(", -1}, {"(L", -1}, {"(Ljava/lang", -1}, {"I", -1}, {"(Q)V", -1}, {"([", -1}, {"(I", -1},
    };
    for (const auto& c : kCases) {
        ooString* s = fNameSpace->Intern(c.fDescriptor, -1);
        uint32_t words = 0;
        std::string thrown = ThrownClass([&] { words = CountArgumentWords(s); });
        // A refused descriptor leaves words at 0, so the count is compared only for rows that
        // expect one.
        if (c.fWords < 0) {
            EXPECT_EQ(thrown, kCFE) << c.fDescriptor;
        } else {
            EXPECT_EQ(thrown, "") << c.fDescriptor;
            EXPECT_EQ(words, static_cast<uint32_t>(c.fWords)) << c.fDescriptor;
        }
    }
    // Without verification a method whose descriptor cannot be walked is still refused,
    // and an empty field descriptor is read without looking past its end.
    gCmdLineArgs.fVerifyLocal = false;
    ClassFileBuilder method;
    // The descriptor ends within the class name, with neither ';' nor ')'. Counting the argument
    // words has to stop at the end of the string and refuse, whatever the switches say.
    method.Method(0x9, "m", "(Ljava/lang/Obj");
    EXPECT_EQ(Parse(method.Build()), kCFE);
    ClassFileBuilder field;
    field.Field(0x2, "f", "");
    EXPECT_EQ(Parse(field.Build()), "");
}

// ---- Methods and code.

TEST_F(ClassFileParserTest, MethodAccessRules) {
    const struct {
        uint16_t fClassAccess;
        uint16_t fAccess;
        const char* fName;
        const char* fDescriptor;
        bool fCode;
        const char* fError;
    } kCases[] = {
        {0x21, 0x0001, "<init>", "()V", true, ""},
        {0x21, 0x0009, "<init>", "()V", true, kCFE},
        {0x21, 0x0011, "<init>", "()V", true, kCFE},
        {0x21, 0x0008, "<clinit>", "()V", true, ""},
        {0x21, 0x0000, "<clinit>", "()V", true, kCFE},
        {0x21, 0x0000, "<clinit>", "(I)V", true, ""},   // an ordinary method
        {0x21, 0x0401, "m", "()V", false, ""},
        {0x21, 0x0402, "m", "()V", false, kCFE},        // abstract private
        {0x21, 0x0411, "m", "()V", false, kCFE},        // abstract final
        {0x21, 0x0408, "m", "()V", false, kCFE},        // abstract static
        {0x21, 0x0003, "m", "()V", true, kCFE},         // public private
        {0x21, 0x0001, "m", "()V", false, kCFE},        // no code
        {0x21, 0x0101, "m", "()V", false, ""},          // native
        {0x601, 0x0401, "m", "()V", false, ""},
        {0x601, 0x0001, "m", "()V", true, kCFE},        // interface method not abstract
        {0x601, 0x0400, "m", "()V", false, kCFE},       // interface method not public
    };
    for (const auto& c : kCases) {
        ClassFileBuilder b;
        b.fAccess = c.fClassAccess;
        b.Method(c.fAccess, c.fName, c.fDescriptor, c.fCode);
        EXPECT_EQ(Parse(b.Build()), c.fError) << c.fName << c.fDescriptor << " " << std::hex << c.fAccess;
    }
}

TEST_F(ClassFileParserTest, ArgumentWordsAreLimitedTo255EvenUnverified) {
    gCmdLineArgs.fVerifyLocal = false;
    std::string longs;
    for (int i = 0; i < 127; ++i) longs += "J";
    ClassFileBuilder fits;
    fits.Method(0x9, "m", "(" + longs + "I)V");  // 255 words
    ooJClass* cls = ParseOk(fits.Build());
    ASSERT_NE(cls, nullptr);
    // A static method has no receiver, so the count is that of the descriptor alone.
    EXPECT_EQ(cls->fMethods[0].fNumArgs, 255);
    ClassFileBuilder over;
    over.Method(0x9, "m", "(" + longs + "J)V");  // 256 words
    EXPECT_EQ(Parse(over.Build()), kCFE);
    ClassFileBuilder receiver;
    // The descriptor that fitted above is one word too long here, since access 0x1 is not static
    // and the receiver takes a word of its own: 255 + 1 = 256.
    receiver.Method(0x1, "m", "(" + longs + "I)V");  // 255 and the receiver
    EXPECT_EQ(Parse(receiver.Build()), kCFE);
}

// Access 0x21 on a method means public synchronized, unlike on a class. Both pure and reads ask
// for the lock; the parser looks at their code and drops ooSYNC from the one that uses only its
// locals.
TEST_F(ClassFileParserTest, CodeRecordsAndTheFlagsTheyDecide) {
    ClassFileBuilder b;
    uint16_t field = b.Fieldref("t/T", "x", "I");
    Bytes lines1, lines2;
    Put2(&lines1, 1);
    // One row of a line table: the upper half is the start offset 0, the lower half the line, 7
    // here and 9 in the second table. The different lines tell which table was used.
    Put4(&lines1, 0x00000007);
    Put2(&lines2, 1);
    Put4(&lines2, 0x00000009);
    // pure: iload_1, ireturn; reads: aload_0, getfield x, ireturn.
    b.fMethods.push_back({0x21, "pure", "(I)I", {b.Code({0x1B, 0xAC}, 2, {b.Attribute("LineNumberTable", lines1),
                                                                       b.Attribute("LineNumberTable", lines2)})}});
    // The index of the Fieldref is written into the code by hand, high byte first, as getfield
    // expects it. This works because the builder never renumbers entries.
    b.fMethods.push_back({0x21, "reads", "()I", {b.Code({0x2A, 0xB4, uint8_t(field >> 8), uint8_t(field), 0xAC}, 1)}});
    b.fMethods.push_back({0x101, "nat", "()V", {b.Code({0xB1}, 1)}});
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    ooMethod* pure = MethodNamed(cls, "pure");
    ooMethod* reads = MethodNamed(cls, "reads");
    EXPECT_FALSE(pure->fFlags & ooSYNC) << "a synchronized method touching nothing shared runs unlocked";
    EXPECT_TRUE(reads->fFlags & ooSYNC);
    // The receiver and the int argument.
    EXPECT_EQ(pure->fNumArgs, 2);
    ASSERT_NE(pure->fByteCode->LineNumberTable(), nullptr);
    EXPECT_EQ(pure->fByteCode->LineNumberTable()->fRows[0].fLine, 9) << "the last LineNumberTable is used";
    EXPECT_NE(MethodNamed(cls, "nat")->fByteCode, nullptr) << "a native method keeps its code";

    const struct {
        uint32_t fCodeLength;
        const char* fError;
    } kLengths[] = {{0, kCFE}, {0x10000, kCFE}, {0xFFFFFFFF, kCFE}};
    // The body says one length and holds one byte of code, 0xB1, with zero handlers and attributes
    // behind it. The length 0 is below the legal range and 0x10000 is the first above it; with
    // 0xFFFFFFFF a 32-bit sum of offset and length would wrap, 8 + 0xFFFFFFFF giving 7.
    for (const auto& c : kLengths) {
        ClassFileBuilder t;
        Bytes body;
        Put2(&body, 1);
        Put2(&body, 1);
        Put4(&body, c.fCodeLength);
        body.push_back(0xB1);
        Put4(&body, 0);
        t.fMethods.push_back({0x9, "m", "()V", {t.Attribute("Code", body)}});
        EXPECT_EQ(Parse(t.Build()), c.fError) << c.fCodeLength;
    }
    // A line table that claims more rows than its attribute holds.
    ClassFileBuilder t;
    Bytes shortLines;
    // Three rows need 12 bytes, and only 4 follow the count. The Code attribute around it is long
    // enough to be valid, so the inner length has to be checked by itself.
    Put2(&shortLines, 3);
    Put4(&shortLines, 0);
    t.fMethods.push_back({0x9, "m", "()V", {t.Code({0xB1}, 0, {t.Attribute("LineNumberTable", shortLines)})}});
    EXPECT_EQ(Parse(t.Build()), kCFE);
}

// Name, descriptor and access together decide: writeObject has the right name and descriptor, but
// access 0xA is private static and sets nothing. The resulting bits are spread over the two words
// fInternal and fMoreFlags.
TEST_F(ClassFileParserTest, WellKnownMethodsSetClassFlags) {
    ClassFileBuilder b;
    b.Method(0x4, "finalize", "()V");
    b.Method(0x2, "readObject", "(Ljava/io/ObjectInputStream;)V");
    b.Method(0x2, "writeReplace", "()Ljava/lang/Object;");
    b.Method(0xA, "writeObject", "(Ljava/io/ObjectOutputStream;)V");  // static: ignored
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->fInternal & ooFINALIZATION);
    EXPECT_TRUE(cls->fInternal & ooHASREADOBJECT);
    EXPECT_FALSE(cls->fInternal & ooHASWRITEOBJECT);
    EXPECT_TRUE(cls->fMoreFlags & ooHASWRITEREPLACE);
    EXPECT_FALSE(cls->fMoreFlags & ooHASREADRESOLVE);

    ClassFileBuilder object;
    object.fName = "java/lang/Object";
    object.fSuper = "";
    // Object's own finalize does not mark the class as needing finalization; the finalize of t/T
    // above does.
    object.Method(0x4, "finalize", "()V");
    cls = ParseOk(object.Build());
    ASSERT_NE(cls, nullptr);
    EXPECT_FALSE(cls->fInternal & ooFINALIZATION);
}

// Starts from a valid Exceptions attribute and then damages it, one fault per parse. The builder
// is kept throughout: only the attribute list of its single method is replaced, and the class
// indexes in throws stay valid as the pool grows.
TEST_F(ClassFileParserTest, MethodAttributesEndExactlyAtTheirLength) {
    ClassFileBuilder b;
    Bytes throws;
    Put2(&throws, 2);
    Put2(&throws, b.Class("java/lang/Exception"));
    Put2(&throws, b.Class("java/lang/Error"));
    b.Method(0x1, "m", "()V").fAttributes.push_back(b.Attribute("Exceptions", throws));
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->fThrows, nullptr);
    // The record of the thrown classes points back to its method, so it can be found from the
    // method's address.
    EXPECT_EQ(cls->fThrows->fMethod, &cls->fMethods[0]);
    ASSERT_EQ(cls->fThrows->fCount, 2);
    EXPECT_EQ(Str(cls->fThrows->fClassNames[1]), "java/lang/Error");

    Bytes padded = throws;
    // The count still says 2, which takes 2 + 4 bytes; the seventh byte is left over and makes the
    // attribute invalid.
    padded.push_back(0);
    b.fMethods[0].fAttributes = {b.Code({0xB1}, 1), b.Attribute("Exceptions", padded)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
    b.fMethods[0].fAttributes = {b.Code({0xB1}, 1), b.Attribute("Exceptions", throws), b.Attribute("Exceptions", throws)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
    // A second Code attribute is refused even when it equals the first.
    b.fMethods[0].fAttributes = {b.Code({0xB1}, 1), b.Code({0xB1}, 1)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
    Bytes notClass;
    Put2(&notClass, 1);
    // The text is a good class name, but the index must name a Class entry and not the Utf8 entry
    // with the name.
    Put2(&notClass, b.Utf8("java/lang/Error"));
    b.fMethods[0].fAttributes = {b.Code({0xB1}, 1), b.Attribute("Exceptions", notClass)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
}

// ---- Class attributes.

TEST_F(ClassFileParserTest, InnerClassesRowsAndPaddingNeverShiftTheNextAttribute) {
    ClassFileBuilder b;
    Bytes rows;
    Put2(&rows, 2);
    // A separate Class entry for t/T, so the class's own row has to be matched by the name behind
    // it and not by the this_class index.
    Put2(&rows, b.Class("t/T"));
    Put2(&rows, b.Class("t/Outer"));
    Put2(&rows, b.Utf8("T"));
    Put2(&rows, 0x000A);  // private static
    Put2(&rows, b.Class("t/T$1"));
    // Zero as outer class and as simple name means that there is none, and both are stored as
    // null, as checked below.
    Put2(&rows, 0);
    Put2(&rows, 0);
    Put2(&rows, 0);
    // Padding inside the attribute that, read as an attribute header, would name
    // "SourceFile" with a huge length.
    Bytes padded = rows;
    // The two rows take 2 + 2 * 8 = 18 bytes and the padding another 6. The parser has to go on
    // from the attribute's stated length, 24, and not from the end of the last row.
    Put2(&padded, b.Utf8("SourceFile"));
    Put4(&padded, 0x7FFFFFFF);
    Bytes source;
    Put2(&source, b.Utf8("T.java"));
    // Deprecated has to stand before InnerClasses, since the test wants to see its flag
    // overwritten; SourceFile behind them shows that the reading position is right again.
    b.fClassAttributes = {b.Attribute("Deprecated", {}), b.Attribute("InnerClasses", padded),
                          b.Attribute("SourceFile", source)};
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(cls->fInnerClassCount, 2);
    EXPECT_EQ(Str(cls->fInnerClasses[0].fOuterName), "t/Outer");
    EXPECT_EQ(Str(cls->fInnerClasses[0].fSimpleName), "T");
    EXPECT_EQ(cls->fInnerClasses[1].fOuterName, nullptr);
    EXPECT_EQ(cls->fInnerClasses[1].fSimpleName, nullptr);
    EXPECT_EQ(Str(cls->SourceFile()), "T.java");
    // The class's own row replaces its flags: the Deprecated flag read before it is gone,
    // and the row's private and static bits reach only the modifiers.
    EXPECT_EQ(cls->fModifiers, 0x000A);
    EXPECT_EQ(cls->fFlags, 0);

    // One row needs 10 bytes, two for the count and eight for the row. The first body has 8, and
    // the second claims two rows, which would take 18, but has 10.
    const struct {
        Bytes fBody;
        const char* fError;
    } kBad[] = {
        {{0, 1, 0, 0, 0, 0, 0, 0}, kCFE},                            // length 9 or less
        {{0, 2, 0, 2, 0, 0, 0, 0, 0, 0}, kCFE},                      // shorter than its rows
        {{0, 1, 0, 1, 0, 0, 0, 0, 0, 0}, kCFE},                      // inner index names a Utf8 entry
        {{0, 1, 0, 2, 0, 1, 0, 0, 0, 0}, kCFE},                      // outer index names a Utf8 entry
    };
    for (const auto& c : kBad) {
        ClassFileBuilder t;
        t.fClassAttributes = {t.Attribute("InnerClasses", c.fBody)};
        EXPECT_EQ(Parse(t.Build()), c.fError);
    }
}

// Reads the valid forms of several class attributes at once, then tries bad ones one at a time.
// StackMapTable with three arbitrary bytes means nothing on a class and must be skipped by its
// length.
TEST_F(ClassFileParserTest, ClassAttributeRules) {
    ClassFileBuilder b;
    Bytes enclosing;
    Put2(&enclosing, b.Class("t/Outer"));
    Put2(&enclosing, b.NameAndType("m", "()V"));
    Bytes signature;
    Put2(&signature, b.Utf8("<X:Ljava/lang/Object;>Ljava/lang/Object;"));
    b.fClassAttributes = {b.Attribute("EnclosingMethod", enclosing), b.Attribute("Signature", signature),
                          b.Attribute("Synthetic", {}), b.Attribute("StackMapTable", {1, 2, 3})};
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    // The Class entry of t/Outer is not resolved, so its slot holds the name string, and the cast
    // reads that.
    EXPECT_EQ(Str(reinterpret_cast<ooString*>(cls->fConstants[cls->fEnclosingClassIndex])), "t/Outer");
    EXPECT_NE(cls->fEnclosingMethodIndex, 0);
    ASSERT_NE(cls->fExtraAttributes, nullptr);
    EXPECT_EQ(Str(cls->fExtraAttributes->fSignature), "<X:Ljava/lang/Object;>Ljava/lang/Object;");

    Bytes index;
    // Index 1 is a valid Utf8 entry in the builders below, so the Signature row with fTimes 2
    // fails for being there twice. Index 2 is a Class entry and is wrong where text is needed.
    Put2(&index, 1);
    Bytes notUtf8;
    Put2(&notUtf8, 2);
    const struct {
        const char* fName;
        Bytes fBody;
        int fTimes;
    } kBad[] = {
        {"SourceFile", {0}, 1}, {"SourceFile", notUtf8, 1}, {"Deprecated", {0}, 1}, {"Synthetic", {1}, 1},
        {"EnclosingMethod", {0, 2, 0}, 1}, {"EnclosingMethod", {0, 2, 0, 1}, 1}, {"EnclosingMethod", {0, 0, 0, 0}, 1},
        {"Signature", index, 2}, {"Signature", {0, 1, 0}, 1}, {"AbsoluteSourcePath", notUtf8, 1},
    };
    for (const auto& c : kBad) {
        ClassFileBuilder t;
        // Has to be the first request on the builder, as the bodies in the table have the indexes
        // 1 and 2 written into them.
        t.Class("t/T");  // entry 1 the Utf8 "t/T", entry 2 its Class
        for (int i = 0; i < c.fTimes; ++i) t.fClassAttributes.push_back(t.Attribute(c.fName, c.fBody));
        EXPECT_EQ(Parse(t.Build()), kCFE) << c.fName;
    }
}

// ---- Annotations.

class AnnotationTest : public ClassFileParserTest {
protected:
    // One annotation of type LA; with one pair "v" = the element value bytes.
    Bytes OneAnnotation(ClassFileBuilder* b, const Bytes& value) {
        Bytes body;
        Put2(&body, 1);
        Put2(&body, b->Utf8("LA;"));
        Put2(&body, 1);
        Put2(&body, b->Utf8("v"));
        Append(&body, value);
        return body;
    }
    // The element value of the class's single visible annotation.
    const ooElementValue* ClassValue(ooJClass* cls) {
        if (cls == nullptr || cls->fExtraAttributes == nullptr) return nullptr;
        ooAnnotationList* list = static_cast<ooAnnotationList*>(cls->fExtraAttributes->fVisible);
        if (list == nullptr || list->fCount != 1 || list->fItems[0]->fPairCount != 1) return nullptr;
        return &list->fItems[0]->fPairs[0].fValue;
    }
};

// A number is stored as 64 bits, low word first. Integers are sign-extended: for 'B' the value
// -128 becomes 0xFFFFFF80 and 0xFFFFFFFF. For 'C' 0xFFFF stays positive and the high word is 0. A
// float is widened to double, so 'F' and 'D' give the same words for 1.5.
TEST_F(AnnotationTest, ElementValuesKeepTheirPayload) {
    const struct {
        char fTag;
        int fKind;  // 3 integer, 4 float, 5 long, 6 double
        int64_t fValue;
        uint32_t fLow, fHigh;
    } kCases[] = {
        {'Z', 3, 1, 1, 0},
        {'I', 3, -1, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {'B', 3, -128, 0xFFFFFF80u, 0xFFFFFFFFu},
        {'C', 3, 0xFFFF, 0xFFFF, 0},
        {'J', 5, 0x0102030405060708LL, 0x05060708u, 0x01020304u},
        {'D', 6, 0, 0, 0x3FF80000u},  // 1.5
        {'F', 4, 0, 0, 0x3FF80000u},  // 1.5f widened
    };
    for (const auto& c : kCases) {
        ClassFileBuilder b;
        // The boolean, int, byte and char rows all use an Integer entry; the tag says how it is to
        // be understood. For kinds 4 and 6 fValue is not used, and the constant is 1.5.
        uint16_t index = c.fKind == 3 ? b.Integer(static_cast<int32_t>(c.fValue))
                       : c.fKind == 5 ? b.Long(c.fValue)
                       : c.fKind == 6 ? b.Double(1.5) : b.Float(1.5f);
        Bytes value{static_cast<uint8_t>(c.fTag)};
        Put2(&value, index);
        b.fClassAttributes.push_back(b.Attribute("RuntimeVisibleAnnotations", OneAnnotation(&b, value)));
        const ooElementValue* v = ClassValue(ParseOk(b.Build()));
        ASSERT_NE(v, nullptr) << c.fTag;
        EXPECT_EQ(v->fTag, static_cast<uint32_t>(c.fTag));
        EXPECT_EQ(v->fPayload[0], c.fLow) << c.fTag;
        EXPECT_EQ(v->fPayload[1], c.fHigh) << c.fTag;
    }

    // Strings, enums, classes, nested annotations and arrays.
    ClassFileBuilder b;
    // Braces with one value make a vector of one byte, the tag; the two-byte count of elements
    // follows.
    Bytes value{'['};
    Put2(&value, 4);
    value.push_back('s');
    Put2(&value, b.Utf8("text"));
    // An enum value has two strings, its type and the name of the constant, which is why this
    // element is read with String and SecondString.
    value.push_back('e');
    Put2(&value, b.Utf8("LE;"));
    Put2(&value, b.Utf8("ONE"));
    value.push_back('c');
    Put2(&value, b.Utf8("[I"));
    // A nested annotation has the same form as an outer one: the type and the count of pairs, here
    // 0. The elements behind each other have no lengths of their own, so each must be read to its
    // exact end for the next to be found.
    value.push_back('@');
    Put2(&value, b.Utf8("LN;"));
    Put2(&value, 0);
    b.fClassAttributes.push_back(b.Attribute("RuntimeVisibleAnnotations", OneAnnotation(&b, value)));
    const ooElementValue* v = ClassValue(ParseOk(b.Build()));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->ElementCount(), 4);
    const ooElementValue* e = v->Elements();
    EXPECT_EQ(Str(e[0].String()), "text");
    EXPECT_EQ(Str(e[1].String()), "LE;");
    EXPECT_EQ(Str(e[1].SecondString()), "ONE");
    EXPECT_EQ(Str(e[2].String()), "[I");
    EXPECT_EQ(Str(e[3].Nested()->fTypeName), "LN;");
    EXPECT_EQ(e[3].Nested()->fPairCount, 0);
}

TEST_F(AnnotationTest, MalformedAnnotationsAreRefused) {
    auto parseValue = [&](const Bytes& tail, bool asTail) {
        ClassFileBuilder b;
        Bytes value = tail;
        if (!asTail) {
            value = {'I'};
            Put2(&value, b.Integer(1));
        }
        Bytes body = OneAnnotation(&b, value);
        if (asTail) body.push_back(0);  // one byte too many
        b.fClassAttributes.push_back(b.Attribute("RuntimeVisibleAnnotations", body));
        return Parse(b.Build());
    };
    // The frame with a well-formed integer value loads, so the refusals in the table of bad values
    // are due to the value alone.
    EXPECT_EQ(parseValue({}, false), "");
    EXPECT_EQ(parseValue({'I', 0, 1}, true), kCFE) << "bytes beyond the list";
    const Bytes kBadValues[] = {
        {'X', 0, 1},          // unknown tag
        {'I', 0, 1},          // integer naming a Utf8 entry
        {'I', 0, 0},          // index 0
        {'I', 0x7F, 0xFF},    // past the pool
        {'s', 0, 2},          // string naming a Class entry
        {'[', 0xFF, 0xFF},    // array count past the attribute
    };
    for (const Bytes& bad : kBadValues) {
        ClassFileBuilder b;
        b.Class("t/T");  // entry 1 the Utf8 "t/T", entry 2 its Class
        b.fClassAttributes.push_back(b.Attribute("RuntimeVisibleAnnotations", OneAnnotation(&b, bad)));
        EXPECT_EQ(Parse(b.Build()), kCFE) << bad[0];
    }
    // Two non-empty lists fail; an empty one stores nothing and a second is accepted.
    ClassFileBuilder twice;
    Bytes value{'Z'};
    Put2(&value, twice.Integer(0));
    // Both attributes get the same bytes, and one of them alone is valid, so it is the repetition
    // that is refused.
    Bytes one = OneAnnotation(&twice, value);
    twice.fClassAttributes = {twice.Attribute("RuntimeVisibleAnnotations", one),
                              twice.Attribute("RuntimeVisibleAnnotations", one)};
    EXPECT_EQ(Parse(twice.Build()), kCFE);
    // The body is a count of 0. As nothing is stored for it, the slot is still free for the list
    // that follows.
    twice.fClassAttributes = {twice.Attribute("RuntimeVisibleAnnotations", {0, 0}),
                              twice.Attribute("RuntimeVisibleAnnotations", one)};
    ooJClass* cls = ParseOk(twice.Build());
    EXPECT_NE(ClassValue(cls), nullptr);
}

// Puts the same list on the class, a field and a method's parameters and parses with the switch
// off and on. When off, no annotation record may be made at all, yet the attributes must be
// skipped by their length so that the ones behind them are still read.
TEST_F(AnnotationTest, InvisibleAnnotationsAreKeptOnlyOnRequest) {
    for (bool keep : {false, true}) {
        gCmdLineArgs.fInvisible = keep;
        ClassFileBuilder b;
        Bytes value{'Z'};
        Put2(&value, b.Integer(1));
        Bytes list = OneAnnotation(&b, value);
        // One byte with the number of parameters, unlike the two-byte counts elsewhere. The first
        // parameter then gets an empty list, and the second the list used on the class, as both
        // have the same layout.
        Bytes params{2};
        Put2(&params, 0);
        Append(&params, list);
        b.fClassAttributes.push_back(b.Attribute("RuntimeInvisibleAnnotations", list));
        b.Field(0x2, "f", "I").fAttributes = {b.Attribute("RuntimeInvisibleAnnotations", list),
                                              b.Attribute("Deprecated", {})};
        b.Method(0x1, "m", "(II)V").fAttributes.push_back(b.Attribute("RuntimeInvisibleParameterAnnotations", params));
        ooJClass* cls = ParseOk(b.Build());
        ASSERT_NE(cls, nullptr);
        // Checked for both settings: Deprecated follows the annotations on the field and has to be
        // found even when those are dropped.
        EXPECT_TRUE(cls->fFields[0].fFlags & ooDEPRECATED);
        FieldAnnotationInfo* field = GetFieldAnnotationInfo(&cls->fFields[0]);
        MethodAnnotationInfo* method = GetMethodAnnotationInfo(&cls->fMethods[0]);
        if (!keep) {
            EXPECT_EQ(cls->fExtraAttributes, nullptr);
            EXPECT_EQ(field, nullptr);
            EXPECT_EQ(method, nullptr);
            continue;
        }
        ASSERT_NE(cls->fExtraAttributes, nullptr);
        EXPECT_NE(cls->fExtraAttributes->fInvisible, nullptr);
        EXPECT_EQ(cls->fExtraAttributes->fVisible, nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(field->fInvisible, nullptr);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->fInvisibleParameterCount, 2);
        ooAnnotationList** lists = static_cast<ooAnnotationList**>(method->fInvisibleParameters);
        // A parameter without annotations keeps its place with a null entry, so the index in this
        // array is the parameter's number.
        EXPECT_EQ(lists[0], nullptr);
        ASSERT_NE(lists[1], nullptr);
        EXPECT_EQ(Str(lists[1]->fItems[0]->fTypeName), "LA;");
    }
}

TEST_F(AnnotationTest, AnnotationDefaultAndMemberSignatures) {
    ClassFileBuilder b;
    // The body of AnnotationDefault is a bare element value, without the counts and the type that
    // a list of annotations has in front.
    Bytes value{'s'};
    Put2(&value, b.Utf8("dflt"));
    Bytes signature;
    Put2(&signature, b.Utf8("()TT;"));
    // Access 0x401 is public abstract, so the method goes without a body, as the members of an
    // annotation type do.
    b.Method(0x401, "v", "()Ljava/lang/String;", false).fAttributes = {
        b.Attribute("AnnotationDefault", value), b.Attribute("Signature", signature), b.Attribute("Deprecated", {})};
    ooJClass* cls = ParseOk(b.Build());
    ASSERT_NE(cls, nullptr);
    MethodAnnotationInfo* node = GetMethodAnnotationInfo(&cls->fMethods[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Str(static_cast<ooElementValue*>(node->fAnnotationDefault)->String()), "dflt");
    EXPECT_EQ(Str(node->fSignature), "()TT;");
    EXPECT_EQ(cls->fMethods[0].fFlags, ooPUBLIC | ooABSTRACT) << "Deprecated leaves method flags alone";

    // Neither attribute may be given twice on one method. The methods have no other fault, as the
    // same single attributes were accepted above.
    b.fMethods[0].fAttributes = {b.Attribute("AnnotationDefault", value), b.Attribute("AnnotationDefault", value)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
    b.fMethods[0].fAttributes = {b.Attribute("Signature", signature), b.Attribute("Signature", signature)};
    EXPECT_EQ(Parse(b.Build()), kCFE);
}

// ---- Ahead-of-time code.

class AotCodeTest : public ClassFileParserTest {
protected:
    // Builds pkg/Foo with a static method bar whose ORVO attribute holds bodyLength bytes: the
    // kind, then a byte of 0xA0 plus its own offset, so that any shift in copying shows. With
    // withCode false the method depends on the attribute, and the class loads only if the parser
    // takes it.
    Bytes Class(uint16_t kind, uint32_t bodyLength, bool withCode = false) {
        ClassFileBuilder b;
        b.fName = "pkg/Foo";
        Bytes body;
        Put2(&body, kind);
        while (body.size() < bodyLength) body.push_back(static_cast<uint8_t>(0xA0 + body.size()));
        // Cuts the body down when bodyLength is below the two bytes of the kind; with 0 the
        // attribute is empty.
        body.resize(bodyLength);
        auto& m = b.Method(0x9, "bar", "(I)V", withCode);
        m.fAttributes.push_back(b.Attribute("ORVO", body));
        return b.Build();
    }
};

// The installed block is the length as a 32-bit word in host order, followed by the whole body
// with its kind. So the kind stands at offsets 4 and 5, and the last of the 12 bytes, written as
// 0xA0 + 11 = 0xAB, at offset 15.
TEST_F(AotCodeTest, BootClassesInstallTheCodeBlock) {
    gCmdLineArgs.fVerboseAOT = true;
    ::testing::internal::CaptureStdout();
    ooJClass* cls = ParseOk(Class(7, 12), true);
    std::fflush(stdout);
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(cls, nullptr);
    ooMethod* m = &cls->fMethods[0];
    ASSERT_NE(m->fNativeProc, nullptr);
    const uint8_t* block = static_cast<const uint8_t*>(m->fNativeProc);
    uint32_t length;
    std::memcpy(&length, block, 4);
    EXPECT_EQ(length, 12u);
    EXPECT_EQ(block[4], 0x00);
    EXPECT_EQ(block[5], 0x07);
    EXPECT_EQ(block[15], 0xAB);
    // The method is now native to the rest of the runtime and closed to the compiler, with no byte
    // code, since the class file has none for it.
    EXPECT_EQ(m->fFlags & (ooNATIVE | ooDONTJIT), ooNATIVE | ooDONTJIT);
    EXPECT_EQ(m->fByteCode, nullptr);
    // The whole output is compared, so the message may appear only once and nothing else may be
    // printed while the class is parsed.
    EXPECT_EQ(printed, std::string("[AOT] Loading Compiled Code pkg/Foo.bar(I)V [") + ooThread_CurrentName() + "]\n");
}

// In the first four parses the method has no Code attribute, so ignoring the block shows as a
// format error. The last one has code as well: there the class loads, and the method runs from its
// byte code.
TEST_F(AotCodeTest, CodeIsIgnoredOutsideTheBootPathWithNoaotAndForOtherKinds) {
    // Without a taken block a method that is neither native nor abstract needs code.
    EXPECT_EQ(Parse(Class(7, 12), nullptr, false), kCFE) << "not from the boot path";
    // The boot flag is set here, so it is the loader alone that keeps the block from being taken.
    EXPECT_EQ(Parse(Class(7, 12), nullptr, true, nullptr, NewInstance(fClassClass)), kCFE)
        << "a class with a loader never brings machine code";
    EXPECT_EQ(Parse(Class(8, 12), nullptr, true), kCFE) << "kind 8 is ignored";
    gCmdLineArgs.fNoAOT = true;
    EXPECT_EQ(Parse(Class(7, 12), nullptr, true), kCFE);
    ooJClass* cls = nullptr;
    EXPECT_EQ(Parse(Class(7, 12, true), &cls, true), "");
    EXPECT_EQ(cls->fMethods[0].fNativeProc, nullptr);
    EXPECT_FALSE(cls->fMethods[0].fFlags & ooNATIVE);
}

TEST_F(AotCodeTest, AttributesShorterThanTheirHeadAreRefused) {
    for (uint32_t length : {0u, 2u, 3u}) {
        // The method has code, so the refusal is due to the short attribute and not to a missing
        // body. The line below expects the same without the boot flag: the length is checked even
        // where the block would be ignored.
        EXPECT_EQ(Parse(Class(7, length, true), nullptr, true), kCFE) << length;
        EXPECT_EQ(Parse(Class(7, length, true), nullptr, false), kCFE) << length;
    }
    // Here the method has no code, so loading it proves that the block of four bytes was really
    // taken.
    EXPECT_EQ(Parse(Class(7, 4), nullptr, true), "") << "a head alone is a block of four bytes";
}

}  // namespace
