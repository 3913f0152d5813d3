// Assignability between classes and arrays, and the derived names of classes, on records
// built the way the parser and the array-class maker build them.
#include <cstring>

#include "../ClassLoadingFixture.h"
#include "Memory/Heap/ooNativeHeap.h"

namespace {
// The records are put together by hand rather than linked, so what linking would fill in
// (superclass, interface pointers, the name space's well-known classes) is set by SetUp and the
// helpers below. A test that adds a class has to fill in the same fields before it asks about
// relations.
class ClassRelationsTest : public ClassLoadingTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, because the name space and its java/lang/Object record
        // are read right after it.
        ClassLoadingTest::SetUp();
        fObject = fNameSpace->fClass_Object;
        fCloneable = Interface("java/lang/Cloneable");
        fSerializable = Interface("java/io/Serializable");
        fComparable = Interface("java/lang/Comparable");
        // The name space is given the very records made here, so code that compares a target with
        // these pointers sees the same classes as the tests do.
        fNameSpace->fClass_Cloneable = fCloneable;
        fNameSpace->fClass_Serializable = fSerializable;
        fString = NewClass("java/lang/String");
        // String gets Serializable and Comparable but not Cloneable, which lets the table below
        // tell an array's built-in Cloneable from one that its element class would supply.
        Implement(fString, {fSerializable, fComparable});
        fInt = Primitive("int", "I", 4);
        fLong = Primitive("long", "J", 8);
    }

    ooClass* Interface(const char* name) {
        ooClass* cls = NewClass(name);
        cls->fFlags |= ooINTERFACE | ooABSTRACT;
        return cls;
    }
    // Linked interface words, as linking leaves them.
    void Implement(ooClass* cls, std::initializer_list<ooClass*> interfaces) {
        // The block has one pointer for each interface and is handed over to the class; nothing
        // here frees it. The slots are replaced, not extended, so this is meant to be called once
        // for each class.
        auto** slots = static_cast<ooClass**>(NativeAlloc(static_cast<uint32_t>(interfaces.size() * sizeof(ooClass*))));
        int n = 0;
        for (ooClass* interface : interfaces) slots[n++] = interface;
        cls->fInterfaceClasses = slots;
        cls->fInterfaceCount = static_cast<uint16_t>(n);
    }
    ooClass* Primitive(const char* name, const char* letter, uint8_t size) {
        // The one size is passed for both size parameters, so int is given 4 and 4, and long 8 and
        // 8.
        ooClass* cls = fNameSpace->NewPrimitiveClass(name, letter, size, size, false);
        cls->fSuperClass = fObject;  // as linking leaves it
        return cls;
    }
    ooClass* Array(ooClass* element, int depth) {
        ooClass* cls = element;
        // Each round wraps the result of the round before: depth 2 on int makes int[] and then
        // int[][] with int[] as its element. A depth of 0 would return the element itself.
        for (int d = 0; d < depth; ++d) cls = NewArrayClass(cls);
        return cls;
    }
    // A null string becomes readable text, so a missing name fails as an ordinary comparison
    // instead of being read through a null pointer.
    std::string Text(ooString* s) { return s ? reinterpret_cast<const char*>(s->fUTFText) : "(null)"; }

    ooClass* fObject = nullptr;
    ooClass* fCloneable = nullptr;
    ooClass* fSerializable = nullptr;
    ooClass* fComparable = nullptr;
    ooClass* fString = nullptr;
    ooClass* fInt = nullptr;
    ooClass* fLong = nullptr;
};
}  // namespace

TEST_F(ClassRelationsTest, AssignabilityOfClassesInterfacesAndArrays) {
    // The false answer for "Object[] <- int[]" matters because Primitive gave int Object as its
    // superclass. A walk up the superclasses alone would reach Object and accept it, so primitive
    // elements have to be told apart before that walk.
    ooClass* ints = Array(fInt, 1);
    ooClass* ints2 = Array(fInt, 2);
    ooClass* longs = Array(fLong, 1);
    ooClass* objects = Array(fObject, 1);
    ooClass* objects2 = Array(fObject, 2);
    ooClass* strings = Array(fString, 1);
    ooClass* strings2 = Array(fString, 2);
    ooClass* strings3 = Array(fString, 3);
    // Against String[][][] two dimensions are taken from both sides, which leaves Serializable <-
    // String[]. That holds because every array is Serializable, not because String is.
    ooClass* serializables2 = Array(fSerializable, 2);
    ooClass* comparables = Array(fComparable, 1);
    struct {
        const char* fCase;
        ooClass* fTarget;
        ooClass* fSource;
        bool fAssignable;
    } const cases[] = {
        {"Object <- String", fObject, fString, true},
        {"String <- Object", fString, fObject, false},
        {"Comparable <- String", fComparable, fString, true},
        {"Cloneable <- String", fCloneable, fString, false},
        {"Object[] <- int[][]", objects, ints2, true},
        {"Object[] <- int[]", objects, ints, false},
        {"int[] <- Object[]", ints, objects, false},
        {"int[] <- long[]", ints, longs, false},
        {"int[] <- int[]", ints, ints, true},
        {"Cloneable <- int[]", fCloneable, ints, true},
        {"Cloneable <- String[][]", fCloneable, strings2, true},
        {"Serializable <- long[]", fSerializable, longs, true},
        {"Object <- String[]", fObject, strings, true},
        {"Comparable <- String[]", fComparable, strings, false},
        {"String[] <- Object", strings, fObject, false},
        {"Serializable[][] <- String[][][]", serializables2, strings3, true},
        {"String[][] <- Object[][]", strings2, objects2, false},
        {"Object[][] <- String[][]", objects2, strings2, true},
        {"Object[][] <- String[]", objects2, strings, false},
        {"Comparable[] <- String[]", comparables, strings, true},
        {"Object[] <- Comparable[]", objects, comparables, true},
        {"Comparable[] <- Object[]", comparables, objects, false},
    };
    // The target is the first argument and the source the second, the same order as in the case
    // names. EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(ooClass::IsAssignableFrom(c.fTarget, c.fSource), c.fAssignable) << c.fCase;
}

TEST_F(ClassRelationsTest, InterfacesAreFoundThroughSuperclassesAndSuperinterfaces) {
    ooClass* marker = Interface("p/Marker");
    ooClass* wide = Interface("p/Wide");
    // An interface keeps its superinterfaces in the same list in which a class keeps the
    // interfaces it implements.
    Implement(wide, {marker});
    ooClass* upper = NewClass("p/Upper");
    Implement(upper, {wide});
    // Lower has no interface list of its own. Marker is found only by going from Lower to its
    // superclass Upper, from there to Wide, and from Wide to its superinterface Marker.
    ooClass* lower = NewClass("p/Lower", upper);
    EXPECT_TRUE(ooClass::ImplementsInterface(lower, marker));
    EXPECT_TRUE(ooClass::IsAssignableFrom(marker, lower));
    EXPECT_TRUE(ooClass::IsSubclassOf(lower, upper));
    EXPECT_FALSE(ooClass::IsSubclassOf(upper, lower));
    // For interfaces the subclass question follows superinterfaces, but an interface does not
    // count as a subclass of itself, as the next check shows.
    EXPECT_TRUE(ooClass::IsSubclassOf(wide, marker));
    EXPECT_FALSE(ooClass::IsSubclassOf(marker, marker));
    EXPECT_FALSE(ooClass::ImplementsInterface(upper, fComparable));
}

TEST_F(ClassRelationsTest, SimpleAndPackageNames) {
    ooClass* top = NewClass("Top");
    ooClass* other = NewClass("Other");
    // A slash at the very start does not separate a package, so the simple name of this class is
    // its whole name, slash included.
    ooClass* rooted = NewClass("/Rooted");
    // Names are interned, so comparing pointers is enough, and it also shows that the derived name
    // is the shared string and not a private copy.
    EXPECT_EQ(ooClass::SimpleName(fString), fNameSpace->Intern("String", -1));
    EXPECT_EQ(ooClass::SimpleName(top), top->fName);
    EXPECT_EQ(ooClass::SimpleName(rooted), rooted->fName);

    EXPECT_EQ(ooClass::PackageName(fString), fNameSpace->Intern("java/lang", -1));
    // This must follow the call above, which stores the package name in the class record as a side
    // effect.
    EXPECT_EQ(fString->fPackageName, fNameSpace->Intern("java/lang", -1)) << "cached";
    // A class without a package has null as its package name, and two such classes still count as
    // being in the same package.
    EXPECT_EQ(ooClass::PackageName(top), nullptr);
    EXPECT_TRUE(ooClass::SamePackage(top, other));
    EXPECT_TRUE(ooClass::SamePackage(fString, fObject));
    EXPECT_FALSE(ooClass::SamePackage(fString, top));
    // The whole package name has to match: java/lang is only a prefix of java/lang/ref, so these
    // two are different packages.
    EXPECT_FALSE(ooClass::SamePackage(fString, NewClass("java/lang/ref/Reference")));
}

TEST_F(ClassRelationsTest, TypeNamesForDisplay) {
    UseCharArrays();  // converted names are strings made from characters
    ooClass* strings2 = Array(fString, 2);
    // The flag chooses between the full name and the one without its package. In both forms each
    // array dimension adds one pair of brackets after the element's name, so depth 2 gives two
    // pairs.
    ooString* full = ooClass::TypeName(strings2, true);
    EXPECT_EQ(Text(full), "java.lang.String[][]");
    EXPECT_EQ(full, fNameSpace->Intern("java.lang.String[][]", -1)) << "interned";
    EXPECT_EQ(Text(ooClass::TypeName(strings2, false)), "String[][]");
    EXPECT_EQ(Text(ooClass::TypeName(Array(fInt, 1), true)), "int[]");
    EXPECT_EQ(Text(ooClass::TypeName(fString, true)), "java.lang.String");
    EXPECT_EQ(ooClass::TypeName(fString, false), fNameSpace->Intern("String", -1));
}

TEST_F(ClassRelationsTest, ProtectionDomainIsOnlyMadeWhenAskedFor) {
    // Without create nothing runs and a class without a domain has none.
    EXPECT_EQ(ThrownClass([&] { EXPECT_EQ(ooClass::ProtectionDomain(fString, false), nullptr); }), "");
    // A domain the creator gave is returned as it is.
    ooObject* domain = NewInstance(fObject);
    fString->fProtectionDomain = domain;
    // Create is true here, so the check shows that a domain already present takes precedence over
    // making one.
    EXPECT_EQ(ooClass::ProtectionDomain(fString, true), domain);
}
