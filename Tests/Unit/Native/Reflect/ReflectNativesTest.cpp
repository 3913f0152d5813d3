// The reflection natives of java.lang.Class and java.lang.reflect called directly over
// classes of System.kep and the fixture classes "classes/Reflected" and its relatives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Classes/ClassNativesFixture.h"
#include "ClassLoading/Records/ooValue.h"
#include "Native/Reflect/ooReflectInvoke.h"
#include "Native/Reflect/ooReflectNatives.h"

namespace {

using C = java_lang_Class;
using A = java_lang_reflect_Array;
using F = java_lang_reflect_Field;
using M = java_lang_reflect_Method;
using K = java_lang_reflect_Constructor;

// Shared ground for the tests below: one loaded fixture class plus helpers that build arguments
// and read results. Natives are mostly called through Outcome, which the tests compare with ""
// when nothing is thrown and otherwise with the internal name of the thrown class, so a Java
// exception becomes a comparable string.
class ReflectNatives : public ClassNatives {
protected:
    // The base SetUp has to come first, since Load belongs to the base fixture. A fatal failure in
    // here keeps the test body from running, so the tests may use fReflected without checking it
    // for null.
    void SetUp() override {
        ClassNatives::SetUp();
        fReflected = Load("classes/Reflected");
        ASSERT_NE(fReflected, nullptr);
        // Boxing uses the wrapper classes only once something has loaded them, as start-up does.
        for (const char* wrapper : {"java/lang/Boolean", "java/lang/Byte", "java/lang/Character", "java/lang/Short",
                                    "java/lang/Integer", "java/lang/Long", "java/lang/Float", "java/lang/Double"})
            ASSERT_NE(Load(wrapper), nullptr) << wrapper;
    }

    // A throw while boxing is recorded as a test failure and the helper then returns null; the
    // test itself goes on, because EXPECT does not stop it.
    ooObject* Box(ooValue value) {
        ooObject* boxed = nullptr;
        EXPECT_EQ(Outcome([&] { boxed = ooValue_Wrap(value); }), "");
        return boxed;
    }
    ooObject* BoxInt(int32_t v) { return Box(ooValue_OfLong(kValueInt, v)); }
    // ooValue_Unwrap takes a tagged value and not a bare reference, so the object is first put
    // into an ooValue tagged kValueObject. Callers read integral results from fLong and floating
    // ones from fDouble; after a throw the result is all zero.
    ooValue Unbox(ooObject* object) {
        ooValue boxed = ooValue_OfLong(kValueObject, 0);
        boxed.fValue.fObject = object;
        ooValue value{};
        EXPECT_EQ(Outcome([&] { value = ooValue_Unwrap(boxed, 0); }), "");
        return value;
    }

    // Looks only at the fields fReflected itself declares, so an inherited name such as
    // "baseField" would fail here. A failed lookup is reported with the field's name and gives
    // null.
    ooObject* DeclaredField(const char* name) {
        ooObject* field = nullptr;
        EXPECT_EQ(Outcome([&] { field = C::nativeGetDeclaredField(fReflected, Str(name)); }), "") << name;
        return field;
    }
    // Each call makes a separate object, so a test may change its fields freely. The field tests
    // rely on its initial values, for example 7 in count and 'A' in letter.
    ooObject* NewReflected() {
        ooObject* object = nullptr;
        EXPECT_EQ(Outcome([&] { object = ooObject_New(fReflected, 1); }), "");
        return object;
    }
    // A Class array of the classes named by internal name.
    ooArray* Types(std::vector<const char*> names) {
        // An empty name list gives an array of length zero, which is a different input from a null
        // array; the lookup tests use both. A class can be stored as an element because an ooClass
        // is itself a Java object, hence the cast.
        ooArray* array = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Class), static_cast<int32_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            ooArray_StoreObject(array, static_cast<int32_t>(i), reinterpret_cast<ooObject*>(Load(names[i])));
        return array;
    }
    // Builds the Object[] that carries boxed arguments to a reflective call. Null entries are
    // stored as they are, which lets the tests pass null arguments.
    ooArray* Objects(std::vector<ooObject*> objects) {
        ooArray* array = ooArrayOf_New(WellKnownClass(ooWK_java_lang_Object), static_cast<int32_t>(objects.size()));
        for (size_t i = 0; i < objects.size(); ++i) ooArray_StoreObject(array, static_cast<int32_t>(i), objects[i]);
        return array;
    }
    // The name strings of an array of Field, Method or Constructor objects.
    std::vector<std::string> Names(ooArray* members, ooTransitionVector* nameField) {
        // nameField must belong to the class of the members in the array: WellKnownField turns it
        // and an object into the address of that object's slot, which is read as a string
        // reference. Order is kept, so callers can compare the listing order too.
        std::vector<std::string> names;
        for (int32_t i = 0; i < members->fLength; ++i)
            names.push_back(Text(*static_cast<ooString**>(WellKnownField(nameField, members->fObject[i]))));
        return names;
    }
    // Null becomes the text "null", so a missing result shows up as a failed comparison and not as
    // a crash.
    std::string ClassOfResult(ooObject* object) { return object != nullptr ? ooObject_ClassName(object) : "null"; }

    ooClass* fReflected = nullptr;
};

// ---- java.lang.reflect.Array.

TEST_F(ReflectNatives, TypedArrayGettersAcceptOnlyWideningElementTypes) {
    ooArray* chars = nullptr;
    ooArray* booleans = nullptr;
    ooArray* bytes = nullptr;
    ooArray* longs = nullptr;
    ooArray* strings = nullptr;
    // The fatal assertion is needed because the element writes below go straight through these
    // pointers.
    ASSERT_EQ(Outcome([&] {
                  chars = ooArrayOf_New(Load("char"), 1);
                  booleans = ooArrayOf_New(Load("boolean"), 1);
                  bytes = ooArrayOf_New(Load("byte"), 1);
                  longs = ooArrayOf_New(Load("long"), 1);
                  strings = ooArrayOf_New(Load("java/lang/String"), 1);
              }),
              "");
    chars->fChar[0] = 'A';
    booleans->fBoolean[0] = 1;
    // A negative byte shows that widening extends the sign: it must still read as -2 through
    // getShort, getLong and getFloat, not as 254.
    bytes->fByte[0] = -2;
    // This value needs 41 significant bits and a float holds 24, so getFloat must round it to 2 to
    // the power 40. The table makes the same conversion with a cast to get its expected value.
    longs->fLong[0] = (int64_t(1) << 40) + 1;
    enum Getter { kBoolean, kByte, kChar, kShort, kInt, kLong, kFloat, kDouble };
    // One row is one getter applied to element 0 of one array. A double can hold every expected
    // value of the table exactly, so a single column serves all return types.
    struct Case {
        ooArray* fArray;
        Getter fGetter;
        double fExpected;  // ignored when an exception is expected
        const char* fThrows;
    } cases[] = {
        {chars, kInt, 65, ""},
        {chars, kChar, 65, ""},
        {chars, kDouble, 65, ""},
        {chars, kShort, 0, "java/lang/IllegalArgumentException"},
        {chars, kByte, 0, "java/lang/IllegalArgumentException"},
        {booleans, kBoolean, 1, ""},
        {booleans, kDouble, 0, "java/lang/IllegalArgumentException"},
        {booleans, kInt, 0, "java/lang/IllegalArgumentException"},
        {bytes, kShort, -2, ""},
        {bytes, kLong, -2, ""},
        {bytes, kFloat, -2, ""},
        {bytes, kChar, 0, "java/lang/IllegalArgumentException"},
        {longs, kFloat, static_cast<float>((int64_t(1) << 40) + 1), ""},
        {longs, kInt, 0, "java/lang/IllegalArgumentException"},
        {strings, kInt, 0, "java/lang/IllegalArgumentException"},
        {nullptr, kInt, 0, "java/lang/NullPointerException"},
    };
    for (const Case& c : cases) {
        double got = 0;
        // The getters take any object and check for themselves that it is an array. The null row
        // is passed on unchanged to reach their null check.
        ooObject* array = c.fArray;
        std::string outcome = Outcome([&] {
            switch (c.fGetter) {
                case kBoolean: got = A::getBoolean(array, 0); break;
                case kByte: got = A::getByte(array, 0); break;
                case kChar: got = A::getChar(array, 0); break;
                case kShort: got = A::getShort(array, 0); break;
                case kInt: got = A::getInt(array, 0); break;
                case kLong: got = static_cast<double>(A::getLong(array, 0)); break;
                case kFloat: got = A::getFloat(array, 0); break;
                case kDouble: got = A::getDouble(array, 0); break;
            }
        });
        // The row number comes from the distance between c and the start of the table. This works
        // only because the loop binds c by reference; a copy would lie outside the array.
        int row = static_cast<int>(&c - cases);
        EXPECT_EQ(outcome, c.fThrows) << "case " << row;
        // An empty fThrows marks a row that must succeed. For the others got keeps its starting 0
        // and is not compared.
        if (*c.fThrows == 0) {
            EXPECT_EQ(got, c.fExpected) << "case " << row;
        }
    }
    // The array has length 1, so index 1 is the first one past the end.
    EXPECT_EQ(Outcome([&] { A::getInt(chars, 1); }), "java/lang/ArrayIndexOutOfBoundsException");
    // A Class object is a valid object but no array, so the complaint is about the argument and
    // not about null.
    EXPECT_EQ(Outcome([&] { A::getLength(reinterpret_cast<ooObject*>(fReflected)); }),
              "java/lang/IllegalArgumentException");
}

TEST_F(ReflectNatives, ArrayStoresBoxAndWiden) {
    ooArray* ints = nullptr;
    ooArray* longs = nullptr;
    ASSERT_EQ(Outcome([&] {
                  // newInstance is declared to return a plain object, so the result is cast before
                  // its elements can be reached.
                  ints = reinterpret_cast<ooArray*>(A::newInstance(Load("int"), 2));
                  longs = reinterpret_cast<ooArray*>(A::newInstance(Load("long"), 1));
              }),
              "");
    EXPECT_EQ(std::string(ooObject_ClassName(ints)), "[I");
    // The generic set unboxes the Integer and stores the bare int, which the next check reads
    // directly from the array's memory.
    EXPECT_EQ(Outcome([&] { A::set(ints, 0, BoxInt(-9)); }), "");
    EXPECT_EQ(ints->fInt[0], -9);
    // A byte widens to the long element type with its sign, so all 64 bits must read as -5.
    EXPECT_EQ(Outcome([&] { A::setByte(longs, 0, -5); }), "");
    EXPECT_EQ(longs->fLong[0], -5);
    // The value 3 would fit an int, but the types decide and not the value: long to int is
    // narrowing and is refused.
    EXPECT_EQ(Outcome([&] { A::setLong(ints, 1, 3); }), "java/lang/IllegalArgumentException");
    // Null cannot be unboxed for an int element. This counts as a bad argument, so the exception
    // is not NullPointerException, which stands for a missing array.
    EXPECT_EQ(Outcome([&] { A::set(ints, 1, nullptr); }), "java/lang/IllegalArgumentException");
    ooObject* element = nullptr;
    // The reverse of set: the int element comes back boxed in its wrapper class, with the value
    // stored above.
    EXPECT_EQ(Outcome([&] { element = A::get(ints, 0); }), "");
    EXPECT_EQ(ClassOfResult(element), "java/lang/Integer");
    EXPECT_EQ(Unbox(element).fValue.fLong, -9);
}

TEST_F(ReflectNatives, NewInstanceChecksClassLengthAndDimensions) {
    ooClass* intClass = Load("int");
    ooArray* twoThree = nullptr;
    ooArray* tooMany = nullptr;
    ooArray* none = nullptr;
    ooArray* negative = nullptr;
    ASSERT_EQ(Outcome([&] {
                  twoThree = ooArrayOf_New(intClass, 2);
                  // A Java array type can have at most 255 dimensions, so 256 entries is the
                  // smallest count that must fail.
                  tooMany = ooArrayOf_New(intClass, 256);
                  none = ooArrayOf_New(intClass, 0);
                  negative = ooArrayOf_New(intClass, 2);
              }),
              "");
    // The first entry is the outer length: {2, 3} makes two rows of three elements each, which the
    // checks on made and on its second row confirm.
    twoThree->fInt[0] = 2;
    twoThree->fInt[1] = 3;
    // Every length is a valid 1, so the number of dimensions is the only reason left for the
    // refusal.
    for (int32_t i = 0; i < 256; ++i) tooMany->fInt[i] = 1;
    negative->fInt[0] = 1;
    // The negative length is in the last place, after a valid one, so checking just the outermost
    // length would not be enough.
    negative->fInt[1] = -1;
    ooArray* made = nullptr;
    ASSERT_EQ(Outcome([&] { made = reinterpret_cast<ooArray*>(A::multiNewInstance(Load("java/lang/String"), twoThree)); }),
              "");
    // Two dimensions over String add two brackets to the element class's name.
    EXPECT_EQ(std::string(ooObject_ClassName(made)), "[[Ljava/lang/String;");
    ASSERT_EQ(made->fLength, 2);
    EXPECT_EQ(reinterpret_cast<ooArray*>(made->fObject[1])->fLength, 3);
    // Each row breaks one rule and keeps the other argument valid, so the exception can be traced
    // to a single check. Negative lengths have their own exception class, apart from a wrong count
    // or a void element type.
    struct Case {
        ooClass* fClass;
        ooArray* fDimensions;
        const char* fThrows;
    } cases[] = {
        {intClass, tooMany, "java/lang/IllegalArgumentException"},
        {intClass, none, "java/lang/IllegalArgumentException"},
        {intClass, negative, "java/lang/NegativeArraySizeException"},
        {nullptr, twoThree, "java/lang/NullPointerException"},
        {intClass, nullptr, "java/lang/NullPointerException"},
        {Load("void"), twoThree, "java/lang/IllegalArgumentException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome([&] { A::multiNewInstance(c.fClass, c.fDimensions); }), c.fThrows)
            << static_cast<int>(&c - cases);
    EXPECT_EQ(Outcome([&] { A::newInstance(intClass, -1); }), "java/lang/NegativeArraySizeException");
    EXPECT_EQ(Outcome([&] { A::newInstance(nullptr, 1); }), "java/lang/NullPointerException");
}

// ---- Member arrays of java.lang.Class.

TEST_F(ReflectNatives, PublicFieldsListInterfaceConstantsFirstAndOwnFieldsLast) {
    ooArray* fields = nullptr;
    ASSERT_EQ(Outcome([&] { fields = C::nativeGetFields(fReflected); }), "");
    // The nine names come in three groups: one constant of the interface, one field of the
    // superclass, then the seven public fields of the class itself. The comparison covers the
    // order as well as the content.
    std::vector<std::string> expected = {"CONSTANT", "baseField", "count", "small", "big",
                                         "letter",   "label",     "fixed", "any"};
    EXPECT_EQ(Names(fields, ooWK_java_lang_reflect_Field_name), expected);
    // Every call answers a new array of new Field objects: an accessible flag set on one
    // caller's object is not seen by the next caller.
    *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Field_accessible, fields->fObject[0])) = 1;
    ooArray* again = C::nativeGetFields(fReflected);
    EXPECT_NE(again, fields);
    EXPECT_EQ(Names(again, ooWK_java_lang_reflect_Field_name), expected);
    for (int32_t i = 0; i < again->fLength; ++i) EXPECT_NE(again->fObject[i], fields->fObject[i]) << i;
    // The flag was set to 1 on the first listing's object for this same field, so a 0 here proves
    // that the two objects share no state.
    EXPECT_EQ(*static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Field_accessible, again->fObject[0])), 0);
    ooArray* declared = nullptr;
    ASSERT_EQ(Outcome([&] { declared = C::nativeGetDeclaredFields(fReflected); }), "");
    // Eight is the seven public fields of the class listed above plus hidden; CONSTANT and
    // baseField are left out.
    EXPECT_EQ(declared->fLength, 8) << "hidden included, inherited ones not";
    EXPECT_NE(C::nativeGetDeclaredFields(fReflected), declared);
    // An array class declares no fields, and the answer is an empty array, not null.
    EXPECT_EQ(C::nativeGetDeclaredFields(Load("[I"))->fLength, 0);
}

TEST_F(ReflectNatives, PublicMethodsListOverridesOnceAndStaticsOfTheChain) {
    ooArray* methods = nullptr;
    ASSERT_EQ(Outcome([&] { methods = C::nativeGetMethods(fReflected); }), "");
    std::vector<std::string> names = Names(methods, ooWK_java_lang_reflect_Method_name);
    // The lookups further down find name on ReflectedBase and ReflectedFace as well, yet the
    // overriding method must be the only one listed.
    EXPECT_EQ(std::count(names.begin(), names.end(), "name"), 1);
    for (const char* name : {"add", "pick", "fail", "half", "baseStatic", "colorOrdinal", "hashCode", "toString"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "pkg"), 0) << "package access is not public";
    EXPECT_EQ(std::count(names.begin(), names.end(), "<init>"), 0);
    ooArray* declared = nullptr;
    ASSERT_EQ(Outcome([&] { declared = C::nativeGetDeclaredMethods(fReflected); }), "");
    std::vector<std::string> own = Names(declared, ooWK_java_lang_reflect_Method_name);
    // The declared list has its own rules: pkg appears although it is not public, the inherited
    // baseStatic does not, and the order is compared too.
    std::vector<std::string> expected = {"add", "pick", "fail", "half", "pkg", "name", "colorOrdinal"};
    EXPECT_EQ(own, expected);
    ooArray* constructors = nullptr;
    ooArray* all = nullptr;
    ASSERT_EQ(Outcome([&] {
                  constructors = C::nativeGetConstructors(fReflected);
                  all = C::nativeGetDeclaredConstructors(fReflected);
              }),
              "");
    // The constructors differ by one: the one taking a String is declared but not public, so it is
    // counted only in the second list.
    EXPECT_EQ(constructors->fLength, 2);
    EXPECT_EQ(all->fLength, 3);
    EXPECT_EQ(std::string(ooObject_ClassName(all->fObject[0])), "java/lang/reflect/Constructor");
}

TEST_F(ReflectNatives, LookupsByNameAndParameterTypes) {
    // fNullTypes passes a null type array in place of fTypes, and fDeclared picks the lookup that
    // stays within the class over the one that also searches inherited public members. Parameter
    // types must match exactly and in order: pick(String, String) is not found although a String
    // could be passed where pick takes an Object.
    struct Case {
        const char* fName;  // null: a null name
        std::vector<const char*> fTypes;
        bool fNullTypes, fDeclared;
        const char* fThrows;
    } cases[] = {
        {"add", {"int", "long"}, false, false, ""},
        {"add", {"long", "int"}, false, false, "java/lang/NoSuchMethodException"},
        {"add", {"int"}, false, false, "java/lang/NoSuchMethodException"},
        {"name", {}, true, false, ""},
        {"baseStatic", {}, false, false, ""},
        {"pick", {"java/lang/String", "java/lang/Object"}, false, false, ""},
        {"pick", {"java/lang/String", "java/lang/String"}, false, false, "java/lang/NoSuchMethodException"},
        {"pkg", {}, true, false, "java/lang/NoSuchMethodException"},
        {"pkg", {}, true, true, ""},
        {"baseStatic", {}, true, true, "java/lang/NoSuchMethodException"},
        {"neverInterned_xyz", {}, true, false, "java/lang/NoSuchMethodException"},
        {nullptr, {}, true, false, "java/lang/NullPointerException"},
    };
    for (const Case& c : cases) {
        // A null array and an empty one both ask for a method without parameters; the rows for
        // name and baseStatic cover one form each.
        ooArray* types = c.fNullTypes ? nullptr : Types(c.fTypes);
        ooObject* method = nullptr;
        std::string outcome = Outcome([&] {
            // Only a row with a null fName passes a null string, which must give
            // NullPointerException and not a failed search.
            ooString* name = c.fName != nullptr ? Str(c.fName) : nullptr;
            method = c.fDeclared ? C::nativeGetDeclaredMethod(fReflected, name, types)
                                 : C::nativeGetMethod(fReflected, name, types);
        });
        int row = static_cast<int>(&c - cases);
        EXPECT_EQ(outcome, c.fThrows) << "case " << row;
        if (*c.fThrows == 0) {
            EXPECT_EQ(ClassOfResult(method), "java/lang/reflect/Method") << "case " << row;
        }
    }
    EXPECT_EQ(Outcome([&] { C::nativeGetField(fReflected, Str("CONSTANT")); }), "") << "through the interface";
    EXPECT_EQ(Outcome([&] { C::nativeGetField(fReflected, Str("baseField")); }), "") << "through the superclass";
    EXPECT_EQ(Outcome([&] { C::nativeGetField(fReflected, Str("hidden")); }), "java/lang/NoSuchFieldException");
    // Message belongs to the exception just caught, so it has to be read before the next Outcome
    // call. The text must name the field that was not found.
    EXPECT_NE(Message().find("hidden"), std::string::npos) << Message();
    // The same name was found through the superclass by nativeGetField above; the declared lookup
    // does not climb.
    EXPECT_EQ(Outcome([&] { C::nativeGetDeclaredField(fReflected, Str("baseField")); }),
              "java/lang/NoSuchFieldException");
    // The String constructor exists but is not public, so this lookup misses it while the declared
    // one below finds it.
    EXPECT_EQ(Outcome([&] { C::nativeGetConstructor(fReflected, Types({"java/lang/String"})); }),
              "java/lang/NoSuchMethodException");
    EXPECT_EQ(Outcome([&] { C::nativeGetDeclaredConstructor(fReflected, Types({"java/lang/String"})); }), "");
    // An interface has no constructors, so even the search for one without parameters fails.
    EXPECT_EQ(Outcome([&] { C::nativeGetConstructor(Load("java/lang/Runnable"), nullptr); }),
              "java/lang/NoSuchMethodException");
    // These types match add(int, long) until the second is replaced by null. The null entry must
    // be reported as such and not as a method that was not found.
    ooArray* withNull = Types({"int", "long"});
    withNull->fObject[1] = nullptr;
    EXPECT_EQ(Outcome([&] { C::nativeGetMethod(fReflected, Str("add"), withNull); }),
              "java/lang/NullPointerException");
}

// ---- java.lang.reflect.Field.

TEST_F(ReflectNatives, FieldAccessFollowsTheTypeTables) {
    ooObject* object = NewReflected();
    ooObject* count = DeclaredField("count");
    ooObject* small = DeclaredField("small");
    ooObject* big = DeclaredField("big");
    ooObject* letter = DeclaredField("letter");
    ooObject* fixed = DeclaredField("fixed");
    ooObject* label = DeclaredField("label");
    ooObject* any = DeclaredField("any");
    ooObject* value = nullptr;
    ASSERT_EQ(Outcome([&] { value = F::get(count, object); }), "");
    EXPECT_EQ(ClassOfResult(value), "java/lang/Integer");
    EXPECT_EQ(Unbox(value).fValue.fLong, 7);
    // Set through the byte setter and read back through the int getter, so both the conversion and
    // the full width of the field are covered.
    EXPECT_EQ(Outcome([&] { F::setByte(count, object, -3); }), "");
    int32_t got = 0;
    EXPECT_EQ(Outcome([&] { got = F::getInt(count, object); }), "");
    EXPECT_EQ(got, -3) << "a byte stored in an int field is sign-extended";
    // As with arrays, the value does not matter: 1 would fit, but an int may not be narrowed to
    // the type of small.
    EXPECT_EQ(Outcome([&] { F::setInt(small, object, 1); }), "java/lang/IllegalArgumentException");
    float f = 0;
    EXPECT_EQ(Outcome([&] { f = F::getFloat(big, object); }), "");
    // A power of two is exact in a float, so no rounding is involved here.
    EXPECT_EQ(f, static_cast<float>(int64_t(1) << 40));
    // A char does not widen to short, since a short cannot hold its upper half. It does widen to
    // int, which the next read shows.
    EXPECT_EQ(Outcome([&] { F::getShort(letter, object); }), "java/lang/IllegalArgumentException");
    EXPECT_EQ(Outcome([&] { got = F::getInt(letter, object); }), "");
    EXPECT_EQ(got, 'A');
    // The boxed Short is unboxed and then widened to int. 300 does not fit a byte, so a store that
    // kept just the low byte would be noticed.
    EXPECT_EQ(Outcome([&] { F::set(count, object, Box(ooValue_OfLong(kValueShort, 300))); }), "");
    EXPECT_EQ(Outcome([&] { got = F::getInt(count, object); }), "");
    EXPECT_EQ(got, 300);
    // Unboxing does not loosen the rule: a Long holding 1 is still refused by an int field.
    EXPECT_EQ(Outcome([&] { F::set(count, object, Box(ooValue_OfLong(kValueLong, 1))); }),
              "java/lang/IllegalArgumentException");
    EXPECT_EQ(Outcome([&] { F::set(count, object, nullptr); }), "java/lang/IllegalArgumentException");
    // An instance field needs a target, so null is NullPointerException; an object of an unrelated
    // class, as in the next check, is IllegalArgumentException.
    EXPECT_EQ(Outcome([&] { F::getInt(count, nullptr); }), "java/lang/NullPointerException");
    EXPECT_EQ(Outcome([&] { F::getInt(count, reinterpret_cast<ooObject*>(Str("x"))); }),
              "java/lang/IllegalArgumentException");
    // The field is in the public list and both the target and the value's type are fine, so what
    // is refused here is the writing itself.
    EXPECT_EQ(Outcome([&] { F::setInt(fixed, object, 2); }), "java/lang/IllegalAccessException");
    ooObject* text = Str("changed");
    EXPECT_EQ(Outcome([&] { F::set(label, nullptr, text); }), "") << "a static field ignores the target";
    // The value was stored with a null target and is read here through an object. Getting the
    // identical reference back shows one shared slot and no copy of the string.
    EXPECT_EQ(Outcome([&] { value = F::get(label, object); }), "");
    EXPECT_EQ(value, text);
    // Reference fields are type-checked as well: an Integer is not accepted by a String field,
    // even though no target is involved.
    EXPECT_EQ(Outcome([&] { F::set(label, nullptr, BoxInt(1)); }), "java/lang/IllegalArgumentException");
    EXPECT_EQ(Outcome([&] { F::set(any, object, BoxInt(4)); }), "") << "an Object field takes any object";
}

// ---- java.lang.reflect.Method and Constructor.

TEST_F(ReflectNatives, InvokeUnboxesArgumentsBoxesResultsAndWrapsThrows) {
    ooObject* object = NewReflected();
    ooObject* add = nullptr;
    ooObject* fail = nullptr;
    ooObject* half = nullptr;
    ooObject* baseName = nullptr;
    ooObject* pick = nullptr;
    ASSERT_EQ(Outcome([&] {
                  add = C::nativeGetMethod(fReflected, Str("add"), Types({"int", "long"}));
                  fail = C::nativeGetMethod(fReflected, Str("fail"), Types({"java/lang/String"}));
                  half = C::nativeGetMethod(fReflected, Str("half"), Types({"float"}));
                  // Looked up on the superclass on purpose: invoking it on a Reflected object must
                  // still run the override.
                  baseName = C::nativeGetMethod(Load("classes/ReflectedBase"), Str("name"), nullptr);
                  pick = C::nativeGetMethod(fReflected, Str("pick"), Types({"java/lang/String", "java/lang/Object"}));
              }),
              "");
    ooObject* result = nullptr;
    ASSERT_EQ(Outcome([&] {
                  // The Integer 2 and the Long 40 are unboxed to int and long, and the int result
                  // 42 is boxed again as an Integer.
                  result = M::invoke(add, object, Objects({BoxInt(2), Box(ooValue_OfLong(kValueLong, 40))}));
              }),
              "");
    EXPECT_EQ(ClassOfResult(result), "java/lang/Integer");
    EXPECT_EQ(Unbox(result).fValue.fLong, 42);
    ASSERT_EQ(Outcome([&] { result = M::invoke(add, object, Objects({BoxInt(2), BoxInt(5)})); }), "")
        << "an Integer widens to the long parameter";
    EXPECT_EQ(Unbox(result).fValue.fLong, 7);
    // The Byte 5 is unboxed and widened to the float parameter; half of it is 2.5, exact in
    // binary, so the result can be compared without a tolerance.
    ASSERT_EQ(Outcome([&] { result = M::invoke(half, object, Objects({Box(ooValue_OfLong(kValueByte, 5))})); }), "");
    EXPECT_EQ(Unbox(result).fValue.fDouble, 2.5);
    ASSERT_EQ(Outcome([&] { result = M::invoke(baseName, object, nullptr); }), "");
    EXPECT_EQ(Text(reinterpret_cast<ooString*>(result)), "reflected") << "the receiver's override runs";
    ooObject* text = Str("a");
    // The null argument is accepted here because the parameter is a reference type; for a
    // primitive parameter the table below expects a refusal.
    ASSERT_EQ(Outcome([&] { result = M::invoke(pick, nullptr, Objects({text, nullptr})); }), "");
    EXPECT_EQ(result, text) << "a static method ignores the target";
    // The rows are, in order: too few arguments, a Double for a long, null for a primitive, no
    // receiver, a receiver of an unrelated class, an Integer for a String, and a method that
    // throws by itself. Only the last gives InvocationTargetException; the others fail before the
    // method runs.
    struct Case {
        ooObject* fMethod;
        ooObject* fTarget;
        std::vector<ooObject*> fArguments;
        const char* fThrows;
    } cases[] = {
        {add, object, {BoxInt(1)}, "java/lang/IllegalArgumentException"},
        {add, object, {BoxInt(1), Box(ooValue_OfDouble(kValueDouble, 1))}, "java/lang/IllegalArgumentException"},
        {add, object, {BoxInt(1), nullptr}, "java/lang/IllegalArgumentException"},
        {add, nullptr, {BoxInt(1), BoxInt(1)}, "java/lang/NullPointerException"},
        {add, reinterpret_cast<ooObject*>(Str("x")), {BoxInt(1), BoxInt(1)}, "java/lang/IllegalArgumentException"},
        {pick, nullptr, {BoxInt(1), nullptr}, "java/lang/IllegalArgumentException"},
        {fail, object, {Str("boom")}, "java/lang/reflect/InvocationTargetException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome([&] { M::invoke(c.fMethod, c.fTarget, Objects(c.fArguments)); }), c.fThrows)
            << "case " << static_cast<int>(&c - cases);
    // Outcome reports just the class name, so the call is repeated with CatchThrow to get hold of
    // the exception object.
    Thrown thrown = CatchThrow([&] { M::invoke(fail, object, Objects({Str("boom")})); });
    ASSERT_NE(thrown.fTag, nullptr);
    // The wrapper keeps the exception the method threw in its target field, where the caller can
    // still find the original class.
    ooObject* target = *static_cast<ooObject**>(WellKnownField(
        ooWK_java_lang_reflect_InvocationTargetException_target, static_cast<ooObject*>(thrown.fValue)));
    EXPECT_EQ(ClassOfResult(target), "java/lang/IllegalStateException");
}

TEST_F(ReflectNatives, ConstructorsRunWithUnboxedArguments) {
    ooObject* made = nullptr;
    ASSERT_EQ(Outcome([&] {
                  ooObject* constructor = C::nativeGetConstructor(fReflected, Types({"int"}));
                  made = K::newInstance(constructor, Objects({BoxInt(9)}));
              }),
              "");
    ASSERT_EQ(ClassOfResult(made), "classes/Reflected");
    int32_t count = 0;
    // A new object otherwise starts with 7 in count, so 9 shows that the constructor ran and
    // received its unboxed argument.
    EXPECT_EQ(Outcome([&] { count = F::getInt(DeclaredField("count"), made); }), "");
    EXPECT_EQ(count, 9);
    EXPECT_EQ(Outcome([&] {
                  // Finding the constructor of an abstract class succeeds; a failed lookup would
                  // have given NoSuchMethodException. It is the creation of the instance that is
                  // refused.
                  ooObject* constructor = C::nativeGetConstructor(Load("classes/Abstract"), nullptr);
                  K::newInstance(constructor, nullptr);
              }),
              "java/lang/InstantiationException");
}

// ---- The exported reflective calls.

TEST_F(ReflectNatives, ObjectInvokeReturnsTaggedResultsAndDispatchesOnTheReceiver) {
    ooObject* object = NewReflected();
    ooObject* add = nullptr;
    ooObject* half = nullptr;
    ooObject* faceName = nullptr;
    ooObject* baseName = nullptr;
    ooObject* fail = nullptr;
    ooObject* baseStatic = nullptr;
    ASSERT_EQ(Outcome([&] {
                  add = C::nativeGetMethod(fReflected, Str("add"), Types({"int", "long"}));
                  half = C::nativeGetMethod(fReflected, Str("half"), Types({"float"}));
                  // The same method is looked up through the interface and, below, through the
                  // superclass, so that both kinds of dispatch are exercised on one receiver.
                  faceName = C::nativeGetMethod(Load("classes/ReflectedFace"), Str("name"), nullptr);
                  baseName = C::nativeGetMethod(Load("classes/ReflectedBase"), Str("name"), nullptr);
                  fail = C::nativeGetMethod(fReflected, Str("fail"), Types({"java/lang/String"}));
                  baseStatic = C::nativeGetMethod(Load("classes/ReflectedBase"), Str("baseStatic"), nullptr);
              }),
              "");
    ooValue value{};
    ASSERT_EQ(Outcome([&] {
                  value = ooObject_Invoke(add, object, Objects({BoxInt(2), Box(ooValue_OfLong(kValueLong, 40))}), 1);
              }),
              "");
    // Unlike M::invoke, this call does not box: the int comes back in the value itself, and the
    // tag tells which member of the union to read.
    EXPECT_EQ(value.fTag, kValueInt);
    EXPECT_EQ(value.fValue.fLong, 42);
    // Arguments are still boxed and widened as before: the Integer 5 becomes the float 5, and the
    // double result is read from fDouble.
    ASSERT_EQ(Outcome([&] { value = ooObject_Invoke(half, object, Objects({BoxInt(5)}), 1); }), "");
    EXPECT_EQ(value.fTag, kValueDouble);
    EXPECT_EQ(value.fValue.fDouble, 2.5);
    for (ooObject* name : {faceName, baseName}) {
        ASSERT_EQ(Outcome([&] { value = ooObject_Invoke(name, object, nullptr, 1); }), "");
        EXPECT_EQ(value.fTag, kValueObject);
        EXPECT_EQ(Text(reinterpret_cast<ooString*>(value.fValue.fObject)), "reflected")
            << "the receiver's implementation runs";
    }
    // The receiver is a String, unrelated to ReflectedBase, and must be ignored because the method
    // is static.
    ASSERT_EQ(Outcome([&] { value = ooObject_Invoke(baseStatic, reinterpret_cast<ooObject*>(Str("ignored")), nullptr, 1); }),
              "");
    EXPECT_EQ(value.fTag, kValueInt);
    EXPECT_EQ(value.fValue.fLong, 5);
    ASSERT_EQ(Outcome([&] { value = ooObject_Invoke(fail, object, Objects({Str("boom")}), 1); }),
              "java/lang/reflect/InvocationTargetException");
    // Must directly follow the call that threw, since the text belongs to the last exception
    // caught.
    EXPECT_EQ(Message(), "classes/Reflected.fail") << "the declaring class and the method name";

    // All rows pass a null argument array. The row for add therefore also lacks its two arguments,
    // yet the missing receiver is what must be reported.
    struct Case {
        ooObject* fMethod;
        ooObject* fReceiver;
        const char* fThrows;
    } cases[] = {
        {nullptr, object, "java/lang/NullPointerException"},
        {add, nullptr, "java/lang/NullPointerException"},
        {baseName, reinterpret_cast<ooObject*>(Str("x")), "java/lang/IllegalArgumentException"},
        {faceName, reinterpret_cast<ooObject*>(Str("x")), "java/lang/IllegalArgumentException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome([&] { ooObject_Invoke(c.fMethod, c.fReceiver, nullptr, 1); }), c.fThrows)
            << "case " << static_cast<int>(&c - cases);
}

TEST_F(ReflectNatives, ObjectNewInstanceBuildsThroughTheConstructor) {
    ooObject* made = nullptr;
    ASSERT_EQ(Outcome([&] {
                  // The lookup and the creation share one Outcome, so a throw from either step
                  // fails the assertion.
                  made = ooObject_NewInstance(C::nativeGetConstructor(fReflected, Types({"int"})), Objects({BoxInt(9)}), 1);
              }),
              "");
    ASSERT_EQ(ClassOfResult(made), "classes/Reflected");
    int32_t count = 0;
    EXPECT_EQ(Outcome([&] { count = F::getInt(DeclaredField("count"), made); }), "");
    EXPECT_EQ(count, 9);
    // From C, with no Java code on the stack, even a private constructor may be called.
    ASSERT_EQ(Outcome([&] {
                  made = ooObject_NewInstance(C::nativeGetDeclaredConstructor(fReflected, Types({"java/lang/String"})),
                                              Objects({reinterpret_cast<ooObject*>(Str("from C"))}), 1);
              }),
              "");
    EXPECT_EQ(ClassOfResult(made), "classes/Reflected");
    EXPECT_EQ(Outcome([&] {
                  ooObject_NewInstance(C::nativeGetConstructor(Load("classes/Abstract"), nullptr), nullptr, 1);
              }),
              "java/lang/InstantiationException");
    EXPECT_EQ(Message(), "(none)");
    EXPECT_EQ(Outcome([&] { ooObject_NewInstance(nullptr, nullptr, 1); }), "java/lang/NullPointerException");
    // An empty argument array does not satisfy a constructor that takes one int, so the count is
    // checked before anything is built.
    EXPECT_EQ(Outcome([&] {
                  ooObject_NewInstance(C::nativeGetConstructor(fReflected, Types({"int"})), Objects({}), 1);
              }),
              "java/lang/IllegalArgumentException");
}

// Java code that reflects on members it may not use gets IllegalAccessException unless it
// made them accessible; package-private members are open to its own package.
TEST_F(ReflectNatives, JavaCallersAreCheckedForAccess) {
    // The calls have to start from a Java class because the access check depends on the Java
    // caller; the other tests call the natives directly from C++.
    ooClass* caller = Load("classes/ReflectCaller");
    ASSERT_NE(caller, nullptr);
    // CallStatic hands the method's int back in a pointer-sized result, hence the cast. The
    // expected codes differ, 2 for the refused case and 1 for the two allowed ones, so a refusal
    // cannot be mistaken for a success.
    EXPECT_EQ(reinterpret_cast<intptr_t>(CallStatic(caller, "refusedPrivateConstructor")), 2);
    EXPECT_EQ(reinterpret_cast<intptr_t>(CallStatic(caller, "grantedPrivateConstructor")), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(CallStatic(caller, "packageMethod")), 1);
}

TEST_F(ReflectNatives, EnumValueOfFindsConstantsThroughReflection) {
    ooMethod* method = nullptr;
    // CatchThrow keeps a failed lookup from leaving the test; its result is not needed, because
    // method then stays null and the assertion below stops the test.
    CatchThrow([&] {
        method = ooClass::FindMethod(fReflected, fNameSpace->Intern("colorOrdinal", -1), nullptr, true, false);
    });
    ASSERT_NE(method, nullptr);
    // BLUE has ordinal 2, so a lookup that just returned the first constant would not pass. PINK
    // is no constant and must throw, so its ordinal is not compared.
    struct Case {
        const char* fName;
        int32_t fOrdinal;
        const char* fThrows;
    } cases[] = {
        {"RED", 0, ""},
        {"BLUE", 2, ""},
        {"PINK", 0, "java/lang/IllegalArgumentException"},
    };
    for (const Case& c : cases) {
        ooValue value{};
        EXPECT_EQ(Outcome([&] { value = CallMethodVarargs(method, nullptr, Str(c.fName)); }), c.fThrows) << c.fName;
        if (*c.fThrows == 0) {
            // The method returns an int, so only the low 32 bits of the 64-bit slot are compared.
            EXPECT_EQ(value.fValue.fLong & 0xffffffff, c.fOrdinal) << c.fName;
        }
    }
}

}  // namespace
