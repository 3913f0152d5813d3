// Finding methods and fields in a class, its superclasses and its superinterfaces, on the
// ecj-compiled classes of the package "lookup".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LookupTestSupport.h"
#include "Memory/Objects/ooString.h"

namespace {

const char kNoMethod[] = "java/lang/NoSuchMethodError";
const char kNoField[] = "java/lang/NoSuchFieldError";
const char kIncompatible[] = "java/lang/IncompatibleClassChangeError";

// What a lookup should give: the declaring class and the signature of the member found,
// the class name of the error thrown, or nothing at all (both empty).
struct Expect {
    const char* fOwner;
    const char* fSignature;
    const char* fError;
};

struct MethodCase {
    const char* fClass;
    const char* fName;       // null: no name
    const char* fSignature;  // null: any
    bool fStatic;
    bool fThrow;
    Expect fExpect;
};

class MemberLookupTest : public LookupTest {
protected:
    ooString* Optional(const char* text) { return text ? Name(text) : nullptr; }

    // An ooString with the text of an interned one that is not the interned one itself, as
    // a name made outside the intern table would be.
    ooString* NotInterned(const char* text) {
        std::memcpy(static_cast<void*>(&fCopy), Name(text), sizeof fCopy);
        return &fCopy;
    }

    template <typename Member, typename Find>
    void Check(const char* what, const Expect& expect, Find find) {
        Member* found = nullptr;
        std::string error = ThrownClass([&] { found = find(); });
        EXPECT_EQ(error, expect.fError ? expect.fError : "") << what;
        if (expect.fOwner == nullptr) {
            EXPECT_EQ(found, nullptr) << what;
            return;
        }
        ASSERT_NE(found, nullptr) << what;
        EXPECT_STREQ(Text(found->fClass->fName), expect.fOwner) << what;
        EXPECT_STREQ(Text(found->fSignature), expect.fSignature) << what;
    }

    ooString fCopy;
};

TEST_F(MemberLookupTest, FindMethodWalksTheSuperclassesAndTheFirstNameDecides) {
    const MethodCase cases[] = {
        // The static twin(I)V precedes the instance twin()V: by name alone the search
        // stops at it and does not go on to the later method.
        {"lookup/Base", "twin", nullptr, false, true, {nullptr, nullptr, kIncompatible}},
        {"lookup/Base", "twin", nullptr, false, false, {nullptr, nullptr, nullptr}},
        {"lookup/Base", "twin", nullptr, true, true, {"lookup/Base", "(I)V", nullptr}},
        {"lookup/Base", "twin", "()V", false, true, {"lookup/Base", "()V", nullptr}},
        {"lookup/Base", "twin", "()V", true, true, {nullptr, nullptr, kIncompatible}},
        {"lookup/Base", "twin", "()V", true, false, {nullptr, nullptr, nullptr}},
        // The nearest declaration wins; inherited methods are found further up.
        {"lookup/Bottom", "greet", "()V", false, true, {"lookup/Bottom", "()V", nullptr}},
        {"lookup/Middle", "greet", "()V", false, true, {"lookup/Middle", "()V", nullptr}},
        {"lookup/Bottom", "fixed", "()V", false, true, {"lookup/Base", "()V", nullptr}},
        {"lookup/Bottom", "twin", "(I)V", true, true, {"lookup/Base", "(I)V", nullptr}},
        // Missing methods, a signature that does not match, and no name at all.
        {"lookup/Bottom", "absent", "()V", false, true, {nullptr, nullptr, kNoMethod}},
        {"lookup/Bottom", "absent", nullptr, false, false, {nullptr, nullptr, nullptr}},
        {"lookup/Base", "greet", "(I)V", false, true, {nullptr, nullptr, kNoMethod}},
        {"lookup/Base", nullptr, nullptr, false, true, {nullptr, nullptr, kNoMethod}},
        {"lookup/Base", nullptr, nullptr, false, false, {nullptr, nullptr, nullptr}},
    };
    for (const MethodCase& c : cases) {
        std::string what = std::string(c.fClass) + " " + (c.fName ? c.fName : "(null)") +
                           (c.fSignature ? c.fSignature : "") + (c.fStatic ? " static" : "") +
                           (c.fThrow ? " throwing" : "");
        Check<ooMethod>(what.c_str(), c.fExpect, [&] {
            return ooClass::FindMethod(Class(c.fClass), Optional(c.fName), Optional(c.fSignature), c.fStatic,
                                       c.fThrow);
        });
    }
}

TEST_F(MemberLookupTest, NamesCompareByThePointerOfTheInternedString) {
    ooClass* base = Class("lookup/Base");
    ASSERT_NE(ooClass::FindMethod(base, Name("greet"), Name("()V"), false, false), nullptr);
    EXPECT_EQ(ooClass::FindMethod(base, NotInterned("greet"), Name("()V"), false, false), nullptr);
    EXPECT_EQ(ooClass::FindMethod(base, Name("greet"), NotInterned("()V"), false, false), nullptr);
    EXPECT_EQ(ooClass::FindField(base, NotInterned("count"), nullptr, false, false), nullptr);
    EXPECT_EQ(ThrownClass([&] { ooClass::FindMethod(base, NotInterned("greet"), nullptr, false, true); }),
              kNoMethod);
    EXPECT_EQ(ooClass::FindMethod(nullptr, Name("greet"), nullptr, false, true), nullptr);
    EXPECT_EQ(ooClass::FindField(nullptr, Name("count"), nullptr, false, true), nullptr);
}

TEST_F(MemberLookupTest, FindFieldLooksAtSuperinterfacesOnlyForStaticFields) {
    const MethodCase cases[] = {
        {"lookup/Base", "count", nullptr, false, true, {"lookup/Base", "I", nullptr}},
        {"lookup/Bottom", "total", "I", true, true, {"lookup/Base", "I", nullptr}},
        // Middle's static count hides Base's instance field of the same name.
        {"lookup/Middle", "count", nullptr, true, true, {"lookup/Middle", "I", nullptr}},
        {"lookup/Bottom", "count", nullptr, false, true, {nullptr, nullptr, kIncompatible}},
        {"lookup/Bottom", "count", nullptr, false, false, {nullptr, nullptr, nullptr}},
        // Constants of the interfaces of a superclass, and of their superinterfaces.
        {"lookup/Bottom", "MARK", nullptr, true, true, {"lookup/Marked", "I", nullptr}},
        {"lookup/Bottom", "TAG", "Ljava/lang/String;", true, true, {"lookup/Tagged", "Ljava/lang/String;", nullptr}},
        {"lookup/Base", "MARK", nullptr, false, true, {nullptr, nullptr, kNoField}},
        {"lookup/Base", "MARK", nullptr, false, false, {nullptr, nullptr, nullptr}},
        {"lookup/Base", "MARK", "J", true, true, {nullptr, nullptr, kNoField}},
        {"lookup/Base", nullptr, nullptr, false, true, {nullptr, nullptr, kNoField}},
        {"lookup/Base", nullptr, nullptr, true, false, {nullptr, nullptr, nullptr}},
    };
    for (const MethodCase& c : cases) {
        std::string what = std::string(c.fClass) + " " + (c.fName ? c.fName : "(null)") +
                           (c.fStatic ? " static" : "") + (c.fThrow ? " throwing" : "");
        Check<ooField>(what.c_str(), c.fExpect, [&] {
            return ooClass::FindField(Class(c.fClass), Optional(c.fName), Optional(c.fSignature), c.fStatic,
                                      c.fThrow);
        });
    }
}

TEST_F(MemberLookupTest, InterfaceSearchesGoThroughSuperinterfaces) {
    ooClass* marked = Class("lookup/Marked");
    ooMethod* tag = ooClass::FindInterfaceMethod(marked, Name("tag"), Name("()V"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->fClass, Class("lookup/Tagged"));
    EXPECT_EQ(ooClass::FindInterfaceMethod(marked, Name("mark"), Name("()V")), Method(marked, "mark"));
    // Both name and signature are needed.
    EXPECT_EQ(ooClass::FindInterfaceMethod(marked, Name("tag"), nullptr), nullptr);
    EXPECT_EQ(ooClass::FindInterfaceMethod(marked, Name("other"), Name("()V")), nullptr);

    ooField* constant = ooClass::FindFieldInInterfaces(marked, Name("TAG"), nullptr);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->fClass, Class("lookup/Tagged"));
    EXPECT_EQ(ooClass::FindFieldInInterfaces(marked, Name("count"), nullptr), nullptr);
}

}  // namespace
