// ooObject_Get and ooObject_Set, the exported field access by tagged value, over a field of
// every type and a value of every tag: the widening table decides what is stored, and
// whatever would narrow is refused without touching the field.
#include <string>
#include <vector>

#include "../Classes/ClassNativesFixture.h"
#include "ClassLoading/Records/ooValue.h"
#include "Native/Reflect/ooFieldAccess.h"
#include "Native/Reflect/ooReflectNatives.h"

namespace {

// The tests store tagged values into the fields of one classes/Typed object by reflection and read
// them back. Field finds the reflection object by name, and Get and Set use it on fObject; Set
// returns the name of the exception, or an empty string when the value was stored. One test
// crosses the tables kSources and kDestinations, and the others cover wrappers and references,
// final fields, bad arguments and long type names. The object is shared by all steps of a test, so
// a stored value stays until the next store, and SetUp makes a new one for the next test.
class FieldValues : public ClassNatives {
protected:
    void SetUp() override {
        ClassNatives::SetUp();
        fTyped = Load("classes/Typed");
        ASSERT_NE(fTyped, nullptr);
        for (const char* wrapper : {"java/lang/Boolean", "java/lang/Byte", "java/lang/Character", "java/lang/Short",
                                    "java/lang/Integer", "java/lang/Long", "java/lang/Float", "java/lang/Double"})
            ASSERT_NE(Load(wrapper), nullptr) << wrapper;
        ASSERT_EQ(Outcome([&] { fObject = ooObject_New(fTyped, 1); }), "");
    }

    ooObject* Field(const char* name) {
        ooObject* field = nullptr;
        EXPECT_EQ(Outcome([&] { field = java_lang_Class::nativeGetDeclaredField(fTyped, Str(name)); }), "") << name;
        return field;
    }
    // If the read throws, the failure is reported with the field's name and a zeroed value is
    // returned.
    ooValue Get(const char* name) {
        ooValue value{};
        ooObject* field = Field(name);
        EXPECT_EQ(Outcome([&] { value = ooObject_Get(fObject, field); }), "") << name;
        return value;
    }
    std::string Set(const char* name, ooValue value) {
        // The look-up stays outside Outcome, so an exception from it is not taken for the result
        // of the store.
        ooObject* field = Field(name);
        return Outcome([&] { ooObject_Set(fObject, field, value); });
    }
    static ooValue Object(ooObject* object) {
        // The whole value is cleared first; setting the pointer need not cover all of it.
        ooValue value = ooValue_OfLong(kValueObject, 0);
        value.fValue.fObject = object;
        return value;
    }

    ooClass* fTyped = nullptr;
    ooObject* fObject = nullptr;
};

// One value per source tag, each chosen so that a wrong extension or a lost bit shows.
struct Source {
    uint8_t fTag;
    bool fFloating;
    int64_t fInteger;
    double fDouble;
};
// Examples of what would show: the char 0xFFFE is 65534 and becomes -2 if it is sign-extended,
// while the byte -2 becomes 254 if it is not. -70000 does not fit in 16 bits. The long has 32 zero
// low bits, so cutting it to an int gives 0. -0.1 has no exact float, so a detour through one
// changes it.
const Source kSources[] = {
    {kValueBoolean, false, 1, 0},       {kValueByte, false, -2, 0},    {kValueChar, false, 0xFFFE, 0},
    {kValueShort, false, -300, 0},      {kValueInt, false, -70000, 0}, {kValueLong, false, -(int64_t(1) << 40), 0},
    {kValueFloat, true, 0, 2.5},        {kValueDouble, true, 0, -0.1},
};

// The destination fields with the tags each accepts; the read-back tag is the field's own.
struct Destination {
    const char* fName;
    uint8_t fTag;
    std::vector<uint8_t> fAccepted;
};
// Of the 64 pairs 27 are accepted. Size alone does not decide: a byte does not go into a char, nor
// a char into a short, because the ranges differ. A boolean mixes with nothing else. A long goes
// into a float although it may lose digits, as Java's widening allows.
const Destination kDestinations[] = {
    {"z", kValueBoolean, {kValueBoolean}},
    {"b", kValueByte, {kValueByte}},
    {"c", kValueChar, {kValueChar}},
    {"s", kValueShort, {kValueByte, kValueShort}},
    {"i", kValueInt, {kValueByte, kValueChar, kValueShort, kValueInt}},
    {"j", kValueLong, {kValueByte, kValueChar, kValueShort, kValueInt, kValueLong}},
    {"f", kValueFloat, {kValueByte, kValueChar, kValueShort, kValueInt, kValueLong, kValueFloat}},
    {"d", kValueDouble, {kValueByte, kValueChar, kValueShort, kValueInt, kValueLong, kValueFloat, kValueDouble}},
};

bool Accepts(const Destination& to, uint8_t tag) {
    for (uint8_t accepted : to.fAccepted)
        if (accepted == tag) return true;
    return false;
}

TEST_F(FieldValues, EveryTagIntoEveryPrimitiveFieldWidensOrIsRefused) {
    for (const Destination& to : kDestinations) {
        for (const Source& from : kSources) {
            SCOPED_TRACE(std::string(to.fName) + " from tag " + std::to_string(from.fTag));
            // Read before each store, because the field still holds what an earlier source left
            // there.
            ooValue before = Get(to.fName);
            ooValue value = from.fFloating ? ooValue_OfDouble(from.fTag, from.fDouble)
                                           : ooValue_OfLong(from.fTag, from.fInteger);
            std::string outcome = Set(to.fName, value);
            ooValue after = Get(to.fName);
            EXPECT_EQ(after.fTag, to.fTag) << "a field reads with its own tag";
            if (!Accepts(to, from.fTag)) {
                EXPECT_EQ(outcome, "java/lang/IllegalArgumentException");
                EXPECT_EQ(after.fValue.fLong, before.fValue.fLong) << "a refused value leaves the field alone";
                continue;
            }
            EXPECT_EQ(outcome, "");
            // The field keeps single precision and is read back as a double, so the expected value
            // takes the same way. The sources that reach this branch are all exact in a float.
            if (to.fTag == kValueFloat)
                EXPECT_EQ(after.fValue.fDouble, static_cast<double>(static_cast<float>(
                                                    from.fFloating ? from.fDouble : double(from.fInteger))));
            else if (to.fTag == kValueDouble)
                EXPECT_EQ(after.fValue.fDouble, from.fFloating ? from.fDouble : double(from.fInteger));
            else
                EXPECT_EQ(after.fValue.fLong, from.fInteger);
        }
    }
}

TEST_F(FieldValues, WrappersAreUnboxedAndReferencesMustFitTheFieldType) {
    ooObject* five = nullptr;
    // A Short holding 5 serves as the wrapper: unboxed it counts as a short, so the same widening
    // rules apply to it.
    ASSERT_EQ(Outcome([&] { five = ooValue_Wrap(ooValue_OfLong(kValueShort, 5)); }), "");
    EXPECT_EQ(Set("j", Object(five)), "") << "a Short widens into a long field";
    EXPECT_EQ(Get("j").fValue.fLong, 5);
    EXPECT_EQ(Set("b", Object(five)), "java/lang/IllegalArgumentException") << "a Short does not fit a byte";
    EXPECT_EQ(Set("i", Object(nullptr)), "java/lang/IllegalArgumentException") << "null is no int";
    EXPECT_EQ(Set("i", Object(Str("7"))), "java/lang/IllegalArgumentException") << "a String is no int";

    struct Case {
        const char* fField;
        ooValue fValue;
        std::string fOutcome;
        std::string fReadClass;
    };
    ooObject* ints = nullptr;
    ASSERT_EQ(Outcome([&] { ints = ooArray_New(Load("[I"), 2); }), "");
    // The text field takes a string or null but no other object. The field "any" also takes
    // primitives, boxed by their tag: an int becomes an Integer and a float a Float.
    const Case cases[] = {
        {"text", Object(Str("hello")), "", "java/lang/String"},
        {"text", Object(five), "java/lang/IllegalArgumentException", ""},
        {"text", ooValue_OfLong(kValueInt, 3), "java/lang/IllegalArgumentException", ""},
        {"text", Object(nullptr), "", "null"},
        {"any", ooValue_OfLong(kValueInt, 3), "", "java/lang/Integer"},
        {"any", ooValue_OfDouble(kValueFloat, 1.5), "", "java/lang/Float"},
        {"ints", Object(ints), "", "[I"},
        {"ints", Object(Str("x")), "java/lang/IllegalArgumentException", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fField);
        EXPECT_EQ(Set(c.fField, c.fValue), c.fOutcome);
        // A refused value has nothing to read back.
        if (!c.fOutcome.empty()) continue;
        ooValue read = Get(c.fField);
        EXPECT_EQ(read.fTag, kValueObject);
        EXPECT_EQ(read.fValue.fObject != nullptr ? std::string(ooObject_ClassName(read.fValue.fObject)) : "null",
                  c.fReadClass);
    }
}

TEST_F(FieldValues, FinalFieldsAreWrittenOnlyWhenAccessibleAndNullsAreRefused) {
    // One reflection object is kept for both stores, because the accessible flag is set on it. The
    // Set helper would look the field up by name again.
    ooObject* fixed = Field("fixed");
    EXPECT_EQ(Outcome([&] { ooObject_Set(fObject, fixed, ooValue_OfLong(kValueInt, 2)); }),
              "java/lang/IllegalAccessException");
    // The refused store left the initial value of 1 in place.
    EXPECT_EQ(Get("fixed").fValue.fLong, 1);
    *static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_reflect_Field_accessible, fixed)) = 1;
    EXPECT_EQ(Outcome([&] { ooObject_Set(fObject, fixed, ooValue_OfLong(kValueInt, 2)); }), "");
    EXPECT_EQ(Get("fixed").fValue.fLong, 2);

    ooObject* field = Field("i");
    EXPECT_EQ(Outcome([&] { ooObject_Get(fObject, nullptr); }), "java/lang/NullPointerException");
    EXPECT_EQ(Outcome([&] { ooObject_Get(nullptr, field); }), "java/lang/NullPointerException");
    // A String has no field "i", so the object is refused although the field and the value would
    // fit each other.
    EXPECT_EQ(Outcome([&] { ooObject_Set(reinterpret_cast<ooObject*>(Str("x")), field, ooValue_OfLong(kValueInt, 1)); }),
              "java/lang/IllegalArgumentException")
        << "an object of another class";
    EXPECT_EQ(Outcome([&] { ooObject_Set(fObject, field, ooValue_OfLong(kValueNone, 1)); }),
              "java/lang/IllegalArgumentException")
        << "a value without a tag";
}

TEST_F(FieldValues, FieldTypesWithNamesOfAnyLengthLoad) {
    ooObject* far = Field("far");
    // The type is taken straight from the reflection object, as the class that was loaded for the
    // field.
    ooClass* type = *static_cast<ooClass**>(WellKnownField(ooWK_java_lang_reflect_Field_type, far));
    ASSERT_NE(type, nullptr);
    std::string name = Text(type->fName);
    EXPECT_GT(name.size(), 254u);
    // The last eight characters are compared to show that the end of the long name was not cut
    // off.
    EXPECT_EQ(name.substr(name.size() - 8), "/FarAway");
    ooObject* instance = nullptr;
    // An instance of the type can be made, stored and read back, so the class works beyond having
    // the right name.
    ASSERT_EQ(Outcome([&] { instance = ooObject_New(type, 1); }), "");
    EXPECT_EQ(Set("far", Object(instance)), "");
    EXPECT_EQ(Get("far").fValue.fObject, instance);
}

}  // namespace
