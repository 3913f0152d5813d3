// The natives of java.lang.Class called directly over classes of System.kep and the
// ecj-compiled fixtures of the package "classes".
#include <algorithm>
#include <string>
#include <vector>

#include "ClassNativesFixture.h"

namespace {

using C = java_lang_Class;

// The internal names with slashes come from the name space; getName must turn them into the form
// Java code sees. Primitive names and arrays of primitives have no slash and stay as they are.
TEST_F(ClassNatives, NamesUseDotsForEveryKindOfClassAndAreMadeOnce) {
    struct Case {
        const char* fInternal;
        const char* fName;
    } cases[] = {
        {"java/lang/String", "java.lang.String"},
        {"int", "int"},
        {"void", "void"},
        {"[I", "[I"},
        {"[[Ljava/lang/String;", "[[Ljava.lang.String;"},
        {"classes/Outer$Inner", "classes.Outer$Inner"},
    };
    for (const Case& c : cases) {
        ooClass* cls = Load(c.fInternal);
        ASSERT_NE(cls, nullptr) << c.fInternal;
        ooString* first = C::getName(cls);
        EXPECT_EQ(Text(first), c.fName);
        // Object identity is compared, not text: the String made by the first call has to be kept
        // and given out again.
        EXPECT_EQ(C::getName(cls), first) << c.fInternal << ": the same string object again";
    }
}

TEST_F(ClassNatives, KindsModifiersAndSuperclasses) {
    // A modifier value of -1 means that the exact bits are not checked, as for primitive and array
    // classes. The others are sums of access flags: 0x11 is public and final, 0x401 public and
    // abstract, and 0x601 adds the interface flag 0x200 to that.
    struct Case {
        const char* fName;
        bool fArray, fPrimitive, fInterface;
        const char* fSuper;  // null: no superclass
        int32_t fModifiers;
    } cases[] = {
        {"java/lang/String", false, false, false, "java/lang/Object", 0x11},
        {"java/lang/Object", false, false, false, nullptr, 0x01},
        {"int", false, true, false, nullptr, -1},
        {"java/lang/Runnable", false, false, true, nullptr, 0x601},
        {"[I", true, false, false, "java/lang/Object", -1},
        {"[[Ljava/lang/String;", true, false, false, "java/lang/Object", -1},
        {"classes/Abstract", false, false, false, "java/lang/Object", 0x401},
        {"classes/Chain", false, false, false, "classes/Middle", 0x01},
    };
    for (const Case& c : cases) {
        ooClass* cls = Load(c.fName);
        ASSERT_NE(cls, nullptr) << c.fName;
        EXPECT_EQ(C::isArray(cls), c.fArray ? 1 : 0) << c.fName;
        EXPECT_EQ(C::isPrimitive(cls), c.fPrimitive ? 1 : 0) << c.fName;
        EXPECT_EQ(C::isInterface(cls), c.fInterface ? 1 : 0) << c.fName;
        ooClass* super = C::getSuperclass(cls);
        // An interface has no superclass here, although its class file names java/lang/Object as
        // one. An array class of any dimension answers Object.
        EXPECT_EQ(super, c.fSuper ? Load(c.fSuper) : nullptr) << c.fName;
        int32_t modifiers = C::getModifiers(cls);
        // The flag 0x20 is masked out by getModifiers but kept by getPrivateModifiers. So String
        // shows 0x11 here and 0x31 in the check below the loop.
        EXPECT_EQ(modifiers & 0x20, 0) << c.fName << ": ACC_SUPER never shows";
        if (c.fModifiers >= 0) {
            EXPECT_EQ(modifiers, c.fModifiers) << c.fName;
        }
    }
    // The class-file form keeps ACC_SUPER; primitive and array classes have none.
    EXPECT_EQ(C::getPrivateModifiers(Load("java/lang/String")), 0x31);
    EXPECT_EQ(C::getPrivateModifiers(Load("int")), 0);
    EXPECT_EQ(C::getPrivateModifiers(Load("[Ljava/lang/String;")), 0);
}

TEST_F(ClassNatives, ComponentTypesPeelOneDimension) {
    struct Case {
        const char* fArray;
        const char* fComponent;  // null: not an array
    } cases[] = {
        {"[I", "int"},
        {"[[[I", "[[I"},
        {"[[Ljava/lang/String;", "[Ljava/lang/String;"},
        {"[Lclasses/Plain;", "classes/Plain"},
        {"java/lang/String", nullptr},
        {"int", nullptr},
    };
    for (const Case& c : cases) {
        ooClass* cls = Load(c.fArray);
        ASSERT_NE(cls, nullptr) << c.fArray;
        ooClass* component = nullptr;
        // A class that is no array is not an error; the call returns null without a throw.
        EXPECT_EQ(Outcome([&] { component = C::getComponentType(cls); }), "") << c.fArray;
        EXPECT_EQ(component, c.fComponent ? Load(c.fComponent) : nullptr) << c.fArray;
    }
}

TEST_F(ClassNatives, AssignabilityAndInstanceTests) {
    struct Case {
        const char* fTarget;
        const char* fSource;
        bool fAssignable;
    } cases[] = {
        {"java/lang/Object", "java/lang/String", true},
        {"java/lang/String", "java/lang/Object", false},
        {"java/lang/Comparable", "java/lang/String", true},
        {"int", "int", true},
        {"java/lang/Object", "int", false},
        {"[Ljava/lang/Object;", "[[I", true},
        {"[Ljava/lang/Object;", "[I", false},
        {"java/lang/Cloneable", "[Ljava/lang/String;", true},
        {"[Ljava/io/Serializable;", "[Ljava/lang/String;", true},
        {"java/lang/Runnable", "classes/Chain", true},
        {"classes/Chain", "java/lang/Runnable", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::isAssignableFrom(Load(c.fTarget), Load(c.fSource)), c.fAssignable ? 1 : 0)
            << c.fTarget << " <- " << c.fSource;
    // A null class throws, whereas a null object given to isInstance below is simply answered with
    // 0.
    EXPECT_EQ(Outcome([&] { C::isAssignableFrom(Load("java/lang/Object"), nullptr); }),
              "java/lang/NullPointerException");

    ooObject* text = Str("text");
    EXPECT_EQ(C::isInstance(Load("java/lang/String"), text), 1);
    EXPECT_EQ(C::isInstance(Load("java/lang/CharSequence"), text), 1);
    EXPECT_EQ(C::isInstance(Load("java/lang/Object"), text), 1);
    EXPECT_EQ(C::isInstance(Load("java/lang/Integer"), text), 0);
    EXPECT_EQ(C::isInstance(Load("java/lang/Object"), nullptr), 0) << "null is no instance";
    EXPECT_EQ(C::isInstance(Load("int"), text), 0) << "a primitive class has no instances";
}

TEST_F(ClassNatives, InterfacesInDeclarationOrder) {
    // Turns the returned Class array into internal names in array order, so that the comparisons
    // below also check the order. A throw is reported as a failure and leaves the list empty.
    auto names = [&](const char* name) {
        std::vector<std::string> out;
        ooArray* array = nullptr;
        EXPECT_EQ(Outcome([&] { array = C::getInterfaces(Load(name)); }), "") << name;
        if (array == nullptr) return out;
        // The array must be a real Class[], not an Object[] that happens to hold classes.
        EXPECT_EQ(array->Class(), Load("[Ljava/lang/Class;"));
        for (int32_t i = 0; i < array->fLength; ++i) out.push_back(array->fClass[i]->fName->UTFChars());
        return out;
    };
    EXPECT_EQ(names("java/lang/String"),
              (std::vector<std::string>{"java/io/Serializable", "java/lang/Comparable", "java/lang/CharSequence"}));
    EXPECT_EQ(names("[I"), (std::vector<std::string>{"java/lang/Cloneable", "java/io/Serializable"}));
    // Chain is assignable to Runnable, as the assignability test shows, so it must get that
    // interface from a superclass. getInterfaces does not collect those.
    EXPECT_EQ(names("classes/Chain"), std::vector<std::string>{}) << "only direct interfaces";
    // A primitive class gives no interfaces, and asking for them does not throw.
    EXPECT_EQ(names("int"), std::vector<std::string>{});
}

TEST_F(ClassNatives, ForNameAcceptsBinaryNamesAndRefusesBadOnes) {
    const char* kNotFound = "java/lang/ClassNotFoundException";
    // A row expects either a class in fLoaded or a message in fMessage. The bad names cover empty
    // and doubled separators, a slash among dots, a leading digit, and array names without an
    // element type, with an unknown one or without the closing semicolon.
    struct Case {
        const char* fName;     // null: a null String
        const char* fLoaded;   // internal name of the expected class, or null
        const char* fMessage;  // of the ClassNotFoundException, when one is expected
    } cases[] = {
        {"java.lang.String", "java/lang/String", nullptr},
        {"[Ljava.lang.String;", "[Ljava/lang/String;", nullptr},
        {"[[I", "[[I", nullptr},
        {"classes.Plain", "classes/Plain", nullptr},
        {nullptr, nullptr, ""},
        {"int", nullptr, "int"},
        {"void", nullptr, "void"},
        {"", nullptr, ""},
        {"java..lang.String", nullptr, "java..lang.String"},
        {"java/lang.String", nullptr, "java/lang.String"},
        {"java.lang.", nullptr, "java.lang."},
        {"1abc", nullptr, "1abc"},
        {"[", nullptr, "["},
        {"[L", nullptr, "[L"},
        {"[Q", nullptr, "[Q"},
        {"[Ljava.lang.String", nullptr, "[Ljava.lang.String"},
        {"classes.Missing", nullptr, "classes.Missing"},  // the binary name, as Java gives it
    };
    for (const Case& c : cases) {
        ooClass* cls = nullptr;
        // A null String and an empty one are separate inputs. Both are refused with an empty
        // message, not with a NullPointerException.
        ooString* name = c.fName ? Str(c.fName) : nullptr;
        std::string thrown = Outcome([&] { cls = C::forNameNative(name, 1, nullptr); });
        const char* label = c.fName ? c.fName : "(null)";
        if (c.fLoaded) {
            EXPECT_EQ(thrown, "") << label;
            // The name space must give the same class object. This Load also resets the stored
            // message, so Message can only be read in the other branch, where nothing runs between
            // it and the Outcome above.
            EXPECT_EQ(cls, Load(c.fLoaded)) << label;
        } else {
            EXPECT_EQ(thrown, kNotFound) << label;
            // The message repeats the name just as the caller wrote it, malformed or not, and not
            // in its internal form.
            EXPECT_EQ(Message(), c.fMessage) << label;
        }
    }
}

TEST_F(ClassNatives, ForNameInitialisesOnlyWhenAsked) {
    ooClass* cls = nullptr;
    // The class must be fetched this way, because the fixture's Load initialises what it loads and
    // would hide the difference the test looks for.
    ASSERT_EQ(Outcome([&] { cls = C::forNameNative(Str("classes.Target"), 0, nullptr); }), "");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(StaticInt(cls, "state"), 0) << "not initialised";
    ASSERT_EQ(Outcome([&] { cls = C::forNameNative(Str("classes.Target"), 1, nullptr); }), "");
    // The static initialiser has run now and changed the field from 0 to 7. The earlier call had
    // already loaded the class, so loading and initialising are separate steps.
    EXPECT_EQ(StaticInt(cls, "state"), 7);
}

TEST_F(ClassNatives, ForNameThroughAUserLoaderInitialisesWhatTheLoaderGives) {
    ooObject* loader = CallStatic(Load("classes/MapLoader"), "make");
    ASSERT_NE(loader, nullptr);
    ooClass* cls = nullptr;
    // The argument 0 asks for no initialisation, but with a loader object the class comes back
    // initialised. With a null loader the same 0 is obeyed, as the test before this one shows.
    ASSERT_EQ(Outcome([&] { cls = C::forNameNative(Str("classes.Target"), 0, loader); }), "");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->fName->UTFChars(), "classes/Target");
    EXPECT_EQ(StaticInt(cls, "state"), 7) << "initialised although initialize was false";
    // The same name succeeds with a null loader, so the refusal comes from the loader: its null
    // answer is turned into the exception.
    EXPECT_EQ(Outcome([&] { C::forNameNative(Str("classes.Plain"), 1, loader); }),
              "java/lang/ClassNotFoundException")
        << "the loader answers null for every other name";
}

// The result is the class object the name space keeps for the primitive type, and void counts as
// one. These are the names that forNameNative refuses.
TEST_F(ClassNatives, PrimitiveClassesByName) {
    EXPECT_EQ(C::getPrimitiveClass(Str("int")), fNameSpace->fClass_int);
    EXPECT_EQ(C::getPrimitiveClass(Str("void")), fNameSpace->fClass_void);
    EXPECT_EQ(C::getPrimitiveClass(Str("double")), fNameSpace->fClass_double);
    // An unknown name is an error and not a ClassNotFoundException, unlike in forNameNative.
    EXPECT_EQ(Outcome([&] { C::getPrimitiveClass(Str("integer")); }), "java/lang/NoClassDefFoundError");
    EXPECT_EQ(Outcome([&] { C::getPrimitiveClass(nullptr); }), "java/lang/NullPointerException");
}

TEST_F(ClassNatives, NewInstanceRunsTheConstructorOrRefuses) {
    ooClass* plain = Load("classes/Plain");
    ASSERT_NE(plain, nullptr);
    ooObject* made = nullptr;
    ASSERT_EQ(Outcome([&] { made = C::newInstance(plain); }), "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Class(), plain);
    // The fourth argument is false for an instance field; StaticInt in the fixture passes true for
    // a static one.
    ooField* value = ooClass::FindField(plain, fNameSpace->Intern("value", -1), nullptr, false, false);
    ASSERT_NE(value, nullptr);
    int32_t stored = 0;
    // The offset is counted in bytes from the start of the object, so the field is read straight
    // from memory without running Java code.
    std::memcpy(&stored, reinterpret_cast<uint8_t*>(made) + value->Offset(), 4);
    EXPECT_EQ(stored, 42) << "the constructor ran";

    // An abstract class and an interface cannot have instances at all, while the last class is
    // refused because no fitting constructor is found. The two reasons give different exceptions.
    struct Case {
        const char* fName;
        const char* fException;
    } refused[] = {
        {"classes/Abstract", "java/lang/InstantiationException"},
        {"java/lang/Runnable", "java/lang/InstantiationException"},
        {"classes/NoDefault", "java/lang/NoSuchMethodException"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Outcome([&] { C::newInstance(Load(c.fName)); }), c.fException) << c.fName;
}

TEST_F(ClassNatives, MemberAnonymousAndLocalClasses) {
    ooClass* outer = Load("classes/Outer");
    ooClass* inner = Load("classes/Outer$Inner");
    ooClass* anonymous = Load("classes/Outer$1");
    ooClass* local = Load("classes/Outer$1Local");
    ASSERT_TRUE(outer && inner && anonymous && local);

    // Only a member class has a declaring class. A top-level class and an anonymous one answer
    // null, even though the anonymous class sits inside Outer.
    EXPECT_EQ(C::getDeclaringClass(inner), outer);
    EXPECT_EQ(C::getDeclaringClass(outer), nullptr);
    EXPECT_EQ(C::getDeclaringClass(anonymous), nullptr) << "an anonymous class is no member";
    EXPECT_EQ(C::getDeclaringClass(Load("java/lang/String")), nullptr);
    EXPECT_EQ(C::getEnclosingClass(inner), outer);

    EXPECT_EQ(C::isAnonymousClass(anonymous), 1);
    // A local class has a name of its own, so it is not anonymous, although its binary name also
    // has a digit after the dollar sign.
    EXPECT_EQ(C::isAnonymousClass(local), 0);
    EXPECT_EQ(C::isAnonymousClass(inner), 0);
    EXPECT_EQ(C::isAnonymousClass(outer), 0);

    // A null array is treated as an empty one, so the comparisons below do not tell the two apart.
    auto names = [&](ooArray* array) {
        std::vector<std::string> out;
        for (int32_t i = 0; array != nullptr && i < array->fLength; ++i)
            out.push_back(array->fClass[i]->fName->UTFChars());
        return out;
    };
    ooArray* declared = nullptr;
    ASSERT_EQ(Outcome([&] { declared = C::nativeGetDeclaredClasses(outer); }), "");
    std::vector<std::string> all = names(declared);
    // The exact count matters as much as the names: with the four members found below, it proves
    // that the anonymous and the local class are left out.
    EXPECT_EQ(all.size(), 4u);
    for (const char* member : {"classes/Outer$PublicNested", "classes/Outer$PackageNested", "classes/Outer$Inner",
                               "classes/Outer$Shape"})
        EXPECT_NE(std::find(all.begin(), all.end(), member), all.end()) << member;
    ooArray* publicOnes = nullptr;
    ASSERT_EQ(Outcome([&] { publicOnes = C::nativeGetClasses(outer); }), "");
    std::vector<std::string> visible = names(publicOnes);
    // Sorting makes the comparison independent of the order in which the native lists the classes.
    std::sort(visible.begin(), visible.end());
    // Of the four declared members only the public ones remain; PackageNested and Inner drop out.
    EXPECT_EQ(visible, (std::vector<std::string>{"classes/Outer$PublicNested", "classes/Outer$Shape"}));
    EXPECT_EQ(names(C::nativeGetClasses(Load("[I"))), std::vector<std::string>{});
}

TEST_F(ClassNatives, ProtectionDomainsAreSetOnceAndMadeOnDemand) {
    ooClass* plain = Load("classes/Plain");
    ooClass* fresh = Load("classes/Found");
    ASSERT_TRUE(plain && fresh);
    // A null domain is refused at once, and plain still has none afterwards, which the next step
    // relies on.
    EXPECT_EQ(Outcome([&] { C::setProtectionDomain(plain, nullptr); }), "java/lang/NullPointerException");

    // A class without a domain gets the shared one through Class.createProtectionDomain.
    ooObject* shared = nullptr;
    ASSERT_EQ(Outcome([&] { shared = C::getProtectionDomainNative(plain); }), "");
    ASSERT_NE(shared, nullptr);
    EXPECT_STREQ(ooObject_ClassName(shared), "java/security/ProtectionDomain");
    EXPECT_EQ(C::getProtectionDomainNative(plain), shared) << "kept";
    // Another class without a domain gets the same object, so the shared domain is made once and
    // not for each class.
    EXPECT_EQ(C::getProtectionDomainNative(Load("classes/Outer")), shared) << "one domain for all";

    ooObject* own = Str("a domain");
    // A domain can be set while the class has none. From then on getProtectionDomainNative returns
    // this object and not the shared one.
    EXPECT_EQ(Outcome([&] { C::setProtectionDomain(fresh, own); }), "");
    EXPECT_EQ(C::getProtectionDomainNative(fresh), own);
    // The second attempt throws, and the check after it makes sure that the refused domain was not
    // stored before the throw.
    EXPECT_EQ(Outcome([&] { C::setProtectionDomain(fresh, shared); }), "java/lang/IllegalArgumentException");
    EXPECT_EQ(fresh->fProtectionDomain, own) << "no change";
}

TEST_F(ClassNatives, LoaderSignersAndBootFlag) {
    ooClass* string = Load("java/lang/String");
    ooClass* plain = Load("classes/Plain");
    // Null stands for the system's own loading, which has no loader object.
    EXPECT_EQ(C::nativeGetClassLoader(string), nullptr);
    EXPECT_EQ(C::nativeInBootclasspath(string), 1);
    // The fixture adds its directory with the boot flag false, so the answer depends on where a
    // class was found and not on its loader.
    EXPECT_EQ(C::nativeInBootclasspath(plain), 0) << "found on a class path that is not the boot path";
    // Without a setSigners call the answer is null and not an empty array.
    EXPECT_EQ(C::getSigners(plain), nullptr);
    EXPECT_EQ(C::getSignatureAttribute(Load("[I")), nullptr);
    // The attribute is returned as the class file holds it, with slashes and not dots. Array
    // classes and classes without generic types have no such attribute and give null.
    EXPECT_EQ(Text(C::getSignatureAttribute(Load("java/lang/Comparable"))), "<T:Ljava/lang/Object;>Ljava/lang/Object;");
    EXPECT_EQ(C::getSignatureAttribute(plain), nullptr);
}

}  // namespace
