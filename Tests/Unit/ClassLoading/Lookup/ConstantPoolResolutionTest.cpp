// Resolving constant-pool entries of the compiled "lookup" classes. Their class entries
// are resolved up front (LookupTestSupport), so these cases exercise the member half of
// resolution; a few redirect a class entry to another class, the way a class compiled
// against an older version of its superclass refers to it.
#include <gtest/gtest.h>

#include <string>

#include "LookupTestSupport.h"
#include "Memory/Objects/ooString.h"

namespace {

const uint16_t kAccSuper = 0x20;

class ConstantPoolResolutionTest : public LookupTest {
protected:
    // Points the class entry at another class record, as resolved.
    void Redirect(ooJClass* cls, uint16_t classEntry, ooClass* target) {
        cls->fConstants[classEntry] = reinterpret_cast<uint32_t>(target);
        cls->fTags[classEntry] |= ooCONST_RESOLVED;
    }
    uint16_t ClassIndexOf(ooJClass* cls, uint16_t memberRef) {
        return static_cast<uint16_t>(cls->fConstants[memberRef] & 0xFFFF);
    }
};

// Bottom.greet calls super.greet(). Referred to Base, above the superclass Middle that
// overrides it, the call reaches Middle's method when Bottom carries the super flag and
// Base's when it does not. Its own methods stay its own either way.
TEST_F(ConstantPoolResolutionTest, InvokespecialWithTheSuperFlagTakesTheNearestSuperclassMethod) {
    ooJClass* bottom = Class("lookup/Bottom");
    ooClass* base = Class("lookup/Base");
    ooClass* middle = Class("lookup/Middle");
    uint16_t ref = MemberRef(bottom, "lookup/Middle", "greet", "()V");
    ASSERT_NE(ref, 0);
    ASSERT_NE(bottom->fModifiers & kAccSuper, 0) << "ecj sets the super flag";
    EXPECT_EQ(ooJClass::ResolveMethod(bottom, ref, 2, false), Method(middle, "greet"));

    Redirect(bottom, ClassIndexOf(bottom, ref), base);
    struct {
        bool fSuperFlag;
        int fInvokeKind;
        ooClass* fExpected;
    } const cases[] = {{true, 2, middle}, {false, 2, base}, {true, 3, base}};
    for (const auto& c : cases) {
        uint16_t modifiers = bottom->fModifiers;
        if (!c.fSuperFlag) bottom->fModifiers = static_cast<uint16_t>(modifiers & ~kAccSuper);
        ooMethod* method = ooJClass::ResolveMethod(bottom, ref, c.fInvokeKind, false);
        bottom->fModifiers = modifiers;
        EXPECT_EQ(method, Method(c.fExpected, "greet")) << c.fSuperFlag << " " << c.fInvokeKind;
        EXPECT_FALSE(bottom->ConstResolved(ref)) << "without commit nothing is stored";
    }

    // Bottom itself is no strict subclass of Bottom: a reference to its own greet stays.
    Redirect(bottom, ClassIndexOf(bottom, ref), bottom);
    EXPECT_EQ(ooJClass::ResolveMethod(bottom, ref, 2, false), Method(bottom, "greet"));

    Redirect(bottom, ClassIndexOf(bottom, ref), base);
    ooMethod* committed = ooJClass::ResolveMethod(bottom, ref, 2, true);
    EXPECT_EQ(committed, Method(middle, "greet"));
    EXPECT_TRUE(bottom->ConstResolved(ref));
    EXPECT_EQ(bottom->ConstMethod(ref), committed);
}

// Bottom.make does new Base(5). Base declares <init>(I)V; Middle only inherits it, and
// constructors are not inherited.
TEST_F(ConstantPoolResolutionTest, AnInheritedConstructorIsNoSuchMethodError) {
    ooJClass* bottom = Class("lookup/Bottom");
    uint16_t ref = MemberRef(bottom, "lookup/Base", "<init>", "(I)V");
    ASSERT_NE(ref, 0);
    EXPECT_EQ(ooJClass::ResolveMethod(bottom, ref, 2, false), Method(Class("lookup/Base"), "<init>", "(I)V"));

    Redirect(bottom, ClassIndexOf(bottom, ref), Class("lookup/Middle"));
    for (bool commit : {false, true}) {
        EXPECT_EQ(ThrownClass([&] { ooJClass::ResolveMethod(bottom, ref, 2, commit); }),
                  "java/lang/NoSuchMethodError")
            << commit;
        EXPECT_FALSE(bottom->ConstResolved(ref)) << "a failed resolution leaves the entry symbolic";
    }
}

TEST_F(ConstantPoolResolutionTest, StaticAndInstanceReferencesMustMatchTheMember) {
    ooJClass* bottom = Class("lookup/Bottom");
    ooJClass* fields = Class("lookup/Fields");
    uint16_t make = MemberRef(bottom, "lookup/Base", "<init>", "(I)V");
    uint16_t count = MemberRef(fields, "lookup/Base", "count", "I");
    uint16_t total = MemberRef(fields, "lookup/Base", "total", "I");
    ASSERT_NE(count, 0);
    ASSERT_NE(total, 0);

    EXPECT_EQ(ThrownClass([&] { ooJClass::ResolveMethod(bottom, make, 1, true); }),
              "java/lang/IncompatibleClassChangeError");
    EXPECT_EQ(ThrownClass([&] { ooJClass::ResolveField(fields, count, true, true, false); }),
              "java/lang/IncompatibleClassChangeError");
    // A look-up without commit reports nothing and stores nothing.
    EXPECT_EQ(ooJClass::ResolveField(fields, count, true, false, false), nullptr);
    EXPECT_FALSE(fields->ConstResolved(count));

    ooField* field = ooJClass::ResolveField(fields, count, false, true, false);
    EXPECT_EQ(field, Field(Class("lookup/Base"), "count"));
    EXPECT_EQ(fields->ConstField(count), field);
    EXPECT_EQ(ooJClass::ResolveField(fields, total, true, true, false), Field(Class("lookup/Base"), "total"));
    EXPECT_TRUE(fields->ConstResolved(total));
}

// The class lock records the address of its outermost enter: a resolution that takes the
// lock leaves its own address there, one that trusts the resolved bit leaves the mark.
TEST_F(ConstantPoolResolutionTest, AResolvedEntryIsReadWithoutTheClassLock) {
    const uint32_t kMark = 0x5EED5EEDu;
    ooJClass* fields = Class("lookup/Fields");
    uint16_t count = MemberRef(fields, "lookup/Base", "count", "I");
    ooJClass* bottom = Class("lookup/Bottom");
    uint16_t make = MemberRef(bottom, "lookup/Base", "<init>", "(I)V");
    uint16_t baseEntry = ClassEntry(bottom, "lookup/Base");

    fields->fClassLock.fRetAddr = kMark;
    ooField* field = ooJClass::ResolveField(fields, count, false, true, false);
    EXPECT_NE(fields->fClassLock.fRetAddr, kMark) << "the first resolution locks the class";
    bottom->fClassLock.fRetAddr = kMark;
    ooMethod* method = ooJClass::ResolveMethod(bottom, make, 2, true);
    EXPECT_NE(bottom->fClassLock.fRetAddr, kMark);

    fields->fClassLock.fRetAddr = kMark;
    bottom->fClassLock.fRetAddr = kMark;
    EXPECT_EQ(ooJClass::ResolveField(fields, count, false, true, false), field);
    EXPECT_EQ(ooJClass::ResolveMethod(bottom, make, 2, true), method);
    ooJClass::ResolveClass(bottom, baseEntry, true);
    EXPECT_EQ(fields->fClassLock.fRetAddr, kMark);
    EXPECT_EQ(bottom->fClassLock.fRetAddr, kMark);
}

// A class entry found resolved is initialised on request; an erroneous class is then a
// NoClassDefFoundError.
TEST_F(ConstantPoolResolutionTest, AnErroneousResolvedClassIsNoClassDefFoundError) {
    ooJClass* bottom = Class("lookup/Bottom");
    ooClass* base = Class("lookup/Base");
    uint16_t entry = ClassEntry(bottom, "lookup/Base");
    ASSERT_NE(entry, 0);
    base->fFlags = static_cast<uint16_t>(base->fFlags & ~ooSTATICINITDONE);
    base->fInternal |= ooINVALIDCLASS;
    EXPECT_EQ(ThrownClass([&] { ooJClass::ResolveClass(bottom, entry, false); }), "");
    EXPECT_EQ(ThrownClass([&] { ooJClass::ResolveClass(bottom, entry, true); }),
              "java/lang/NoClassDefFoundError");
}

// A class entry left symbolic is loaded through the name space. A class that is nowhere to
// be found (this name space has no class path) fails the load, which throws what the
// boot path throws before the exception classes exist; the entry stays symbolic for a
// later retry, as do the member references through it.
TEST_F(ConstantPoolResolutionTest, AClassThatCannotBeLoadedLeavesTheEntrySymbolic) {
    ooJClass* fields = Class("lookup/Fields");
    uint16_t entry = ClassEntry(fields, "lookup/Base");
    uint16_t count = MemberRef(fields, "lookup/Base", "count", "I");
    ASSERT_NE(entry, 0);
    fields->fConstants[entry] = reinterpret_cast<uint32_t>(Name("lookup/Base"));
    fields->fTags[entry] = ooCONST_CLASS;
    for (bool initialize : {false, true}) {
        EXPECT_NE(ThrownClass([&] { ooJClass::ResolveClass(fields, entry, initialize); }), "");
        EXPECT_FALSE(fields->ConstResolved(entry));
        EXPECT_EQ(fields->ConstString(entry), Name("lookup/Base"));
    }
    EXPECT_NE(ThrownClass([&] { ooJClass::ResolveField(fields, count, false, true, false); }), "");
    EXPECT_FALSE(fields->ConstResolved(count));
    EXPECT_EQ(fields->fClassLock.fEnterCount, 0) << "no throw left the class lock held";
}

// Writes to a final field are checked against the nearest Java frame; a write from C,
// with no Java frame on the stack, is allowed.
TEST_F(ConstantPoolResolutionTest, AFinalFieldWrittenFromCIsAllowed) {
    ooJClass* fields = Class("lookup/Fields");
    uint16_t fixed = MemberRef(fields, "lookup/Fields", "fixedValue", "I");
    ASSERT_NE(fixed, 0);
    ooField* field = nullptr;
    EXPECT_EQ(ThrownClass([&] { field = ooJClass::ResolveField(fields, fixed, false, true, true); }), "");
    EXPECT_EQ(field, Field(fields, "fixedValue"));
}

TEST_F(ConstantPoolResolutionTest, EnclosingMethodOfAnAnonymousClass) {
    ooJClass* anonymous = Class("lookup/Fields$1");
    ooJClass* fields = Class("lookup/Fields");
    EXPECT_EQ(ooJClass::EnclosingClass(anonymous), fields);
    EXPECT_EQ(ooJClass::EnclosingMethod(anonymous), Method(fields, "make", "()Ljava/lang/Object;"));
    EXPECT_EQ(ooJClass::EnclosingClass(fields), nullptr);
    EXPECT_EQ(ooJClass::EnclosingMethod(fields), nullptr);
}

}  // namespace
