// Tagged values: the payload calls, boxing and unboxing through the wrapper classes, and
// element access of any array by value with Java's widening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Records/ooValue.h"
#include "Memory/Objects/ooObject.h"

namespace {

// Starts from a zero long so that payload bytes a narrower pointer would not cover are still
// defined; a later test compares object payloads through fLong.
ooValue MakeObject(ooObject* object) {
    ooValue value = ooValue_OfLong(kValueObject, 0);
    value.fValue.fObject = object;
    return value;
}
// FloatBits(0.1f) is 0x3DCCCCCD. Stored into a uint64_t it is zero-extended, which matches how the
// wrap test reads a four-byte field back.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// Wrapper classes whose "value" field sits at byte 8; their constructors store the argument
// there at the width of the type.
ooClass* sWrappers[10];
// Counts the calls of Construct since SetUp cleared it, so a test can prove that a value was
// answered without running a constructor.
int sConstructed;

// The tag is the index and is not range-checked, so it must lie in 0 to 9. Slots 0 and 3 hold null
// because SetUp has no class name for them.
ooClass* WrapperClass(ooValueTag tag) { return sWrappers[tag]; }
void* ValueField(ooValueTag, ooObject* wrapper) { return reinterpret_cast<uint8_t*>(wrapper) + 8; }
// Int and float take the default of 4, as does any tag the switch does not name. The widest value,
// 8 bytes, just fills the 16-byte instance behind the field at byte 8.
uint32_t WidthOf(ooValueTag tag) {
    switch (tag) {
        case kValueBoolean:
        case kValueByte: return 1;
        case kValueChar:
        case kValueShort: return 2;
        case kValueLong:
        case kValueDouble: return 8;
        default: return 4;
    }
}
// Copies the leading bytes of the payload, on a little-endian machine the low-order ones: a byte
// argument of 0x1FF leaves 0xFF. A float must therefore arrive as a four-byte float; the leading
// half of the double 0.1 is 0x9999999A, not the 0x3DCCCCCD the field should hold.
void Construct(ooValueTag tag, ooObject* wrapper, ooValueMD argument) {
    ++sConstructed;
    std::memcpy(ValueField(tag, wrapper), &argument, WidthOf(tag));
}

class ValueTest : public ClassLoadingTest {
protected:
    void SetUp() override {
        // The base set-up comes first because fNameSpace is used right after it. The primitive
        // classes must exist before PrimitiveArray reads fields such as fClass_int.
        ClassLoadingTest::SetUp();
        fNameSpace->MakePrimitiveClasses(false);
        // Indexed by tag value, so the order has to follow the numbers of ooValueTag. A null name
        // leaves that tag without a wrapper class.
        const char* names[10] = {nullptr, "java/lang/Boolean", "java/lang/Byte", nullptr,
                                 "java/lang/Character", "java/lang/Short", "java/lang/Integer",
                                 "java/lang/Long", "java/lang/Float", "java/lang/Double"};
        for (int tag = 0; tag < 10; ++tag) {
            sWrappers[tag] = names[tag] ? NewClass(names[tag]) : nullptr;
            // Eight bytes before the field and eight for a long or double. This has to be set
            // before the first instance is made, or a long written at byte 8 could run past the
            // object.
            if (sWrappers[tag]) sWrappers[tag]->fInstanceSize = 16;
        }
        sConstructed = 0;
        fSaved = ooWrapper_Install({WrapperClass, Construct, ValueField});
        fString = NewClass("java/lang/String");
    }
    // The saved services go back before the base fixture is torn down, so a later test does not
    // call into the sWrappers of this one.
    void TearDown() override {
        ooWrapper_Install(fSaved);
        ClassLoadingTest::TearDown();
    }
    // A wrapper object holding the bytes of the value.
    ooObject* Wrapper(ooValueTag tag, const void* value) {
        // Fills the field without running Construct, so sConstructed does not change and the
        // helper also works while the test services are not installed. The tag needs a class in
        // sWrappers, and value must point at WidthOf(tag) readable bytes.
        ooObject* object = NewInstance(sWrappers[tag]);
        std::memcpy(ValueField(tag, object), value, WidthOf(tag));
        return object;
    }
    ooArray* ArrayOf(ooClass* element, int32_t length) {
        return ooArray_New(NewArrayClass(element), length);
    }
    ooArray* PrimitiveArray(char letter, int32_t length) {
        // Stays null for a letter the switch does not know, and that null would go on to
        // NewArrayClass, so callers must pass one of the eight letters.
        ooClass* element = nullptr;
        switch (letter) {
            case 'Z': element = fNameSpace->fClass_boolean; break;
            case 'B': element = fNameSpace->fClass_byte; break;
            case 'C': element = fNameSpace->fClass_char; break;
            case 'S': element = fNameSpace->fClass_short; break;
            case 'I': element = fNameSpace->fClass_int; break;
            case 'J': element = fNameSpace->fClass_long; break;
            case 'F': element = fNameSpace->fClass_float; break;
            case 'D': element = fNameSpace->fClass_double; break;
        }
        return ArrayOf(element, length);
    }
    ooWrapperServices fSaved;
    ooClass* fString = nullptr;
};

TEST(ValuePayloadTest, WordsAndDoublesShareTheEightBytes) {
    ooValueMD payload;
    // The low word is passed first. Both setters return the eight stored bytes as a long, which
    // for SetDouble means the bit pattern and not the number converted.
    EXPECT_EQ(ooValueMD_SetLong(&payload, 0x89ABCDEFu, 0x01234567u), 0x0123456789ABCDEFll);
    EXPECT_EQ(ooValueMD_GetLong(&payload), 0x0123456789ABCDEFll);
    EXPECT_EQ(payload.fWords[0], 0x89ABCDEFu) << "low word first";
    EXPECT_EQ(ooValueMD_SetDouble(&payload, 1.0), 0x3FF0000000000000ll);
    EXPECT_EQ(ooValueMD_GetDouble(&payload), 1.0);
    EXPECT_EQ(payload.fWords[1], 0x3FF00000u);
}

// A payload goes in as a long or a double and must reach Construct in the wrapper's own type. A
// boolean 2 becomes 1, a short 0x18000 keeps its low 16 bits, 0x8000, and a float is narrowed from
// the double before its four bytes are copied.
TEST_F(ValueTest, WrapConvertsThePayloadToTheConstructorsType) {
    struct Case {
        ooValue fValue;
        uint64_t fStored;  // the bytes the constructor received, at the wrapper's width
    } cases[] = {
        {ooValue_OfLong(kValueBoolean, 0x100000000ll), 0},  // only the low 32 bits count
        {ooValue_OfLong(kValueBoolean, 2), 1},
        {ooValue_OfLong(kValueByte, 0x1FF), 0xFF},
        {ooValue_OfLong(kValueChar, 0x1FFFF), 0xFFFF},
        {ooValue_OfLong(kValueShort, 0x18000), 0x8000},
        {ooValue_OfLong(kValueInt, 0x100000005ll), 5},
        {ooValue_OfLong(kValueLong, -2), 0xFFFFFFFFFFFFFFFEull},
        {ooValue_OfDouble(kValueFloat, 0.1), FloatBits(0.1f)},
        {ooValue_OfDouble(kValueDouble, 0.1), 0x3FB999999999999Aull},
    };
    for (const Case& c : cases) {
        ooValueTag tag = static_cast<ooValueTag>(c.fValue.fTag);
        ooObject* boxed = ooValue_Wrap(c.fValue);
        ASSERT_NE(boxed, nullptr) << int(tag);
        EXPECT_EQ(boxed->Class(), sWrappers[tag]);
        // Zeroed first because memcpy fills just the wrapper's width; for a byte the other seven
        // bytes stay 0 and the 64-bit comparison holds.
        uint64_t stored = 0;
        std::memcpy(&stored, ValueField(tag, boxed), WidthOf(tag));
        EXPECT_EQ(stored, c.fStored) << "tag " << int(tag);
    }
    // One constructor call per case. The same count after the three calls below shows that an
    // object, kValueNone and tag 3 are answered before a constructor runs.
    EXPECT_EQ(sConstructed, 9);
    ooObject* object = NewInstance(fString);
    EXPECT_EQ(ooValue_Wrap(MakeObject(object)), object);
    EXPECT_EQ(ooValue_Wrap(ooValue_OfLong(kValueNone, 1)), nullptr);
    EXPECT_EQ(ooValue_Wrap(ooValue_OfLong(3, 1)), nullptr);
    EXPECT_EQ(sConstructed, 9);
}

TEST_F(ValueTest, UnwrapReadsTheWrappersValueWithItsTag) {
    // Raw field bytes whose meaning depends on the tag: 0xFF in a Byte reads as -1, 0xFFFE in a
    // Character as 65534, 0x8000 in a Short as -32768, and a Boolean byte of 2 is reduced to 1.
    uint8_t two = 2, ff = 0xFF;
    uint16_t fffe = 0xFFFE, minShort = 0x8000;
    int32_t minusOne = -1;
    int64_t big = 0x123456789ll;
    float tenth = 0.1f;
    double half = 0.5;
    struct Case {
        ooObject* fObject;
        uint8_t fTag;
        int64_t fInteger;
        double fDouble;
        // Selects the payload member to compare: float and double wrappers unwrap to a double, the
        // others to a long. The other expectation in the row is not looked at.
        bool fFloating;
    } cases[] = {
        {Wrapper(kValueBoolean, &two), kValueBoolean, 1, 0, false},
        {Wrapper(kValueByte, &ff), kValueByte, -1, 0, false},
        {Wrapper(kValueChar, &fffe), kValueChar, 0xFFFE, 0, false},
        {Wrapper(kValueShort, &minShort), kValueShort, -32768, 0, false},
        {Wrapper(kValueInt, &minusOne), kValueInt, -1, 0, false},
        {Wrapper(kValueLong, &big), kValueLong, big, 0, false},
        {Wrapper(kValueFloat, &tenth), kValueFloat, 0, static_cast<double>(0.1f), true},
        {Wrapper(kValueDouble, &half), kValueDouble, 0, 0.5, true},
    };
    for (const Case& c : cases) {
        for (int lenient : {0, 1}) {
            ooValue got = ooValue_Unwrap(MakeObject(c.fObject), lenient);
            EXPECT_EQ(got.fTag, c.fTag);
            if (c.fFloating) EXPECT_EQ(got.fValue.fDouble, c.fDouble);
            else EXPECT_EQ(got.fValue.fLong, c.fInteger) << "tag " << int(c.fTag);
        }
    }
}

TEST_F(ValueTest, UnwrapOfAnythingElseIsLenientOrRefused) {
    ooObject* string = NewInstance(fString);
    // The int 7 belongs here too: it is already unboxed, yet strict mode refuses it because it is
    // not a wrapper object.
    ooValue values[] = {MakeObject(string), MakeObject(nullptr), ooValue_OfLong(kValueInt, 7), ooValue_OfLong(kValueNone, 0)};
    for (const ooValue& value : values) {
        ooValue got = ooValue_Unwrap(value, 1);
        EXPECT_EQ(got.fTag, value.fTag);
        EXPECT_EQ(got.fValue.fLong, value.fValue.fLong);
        EXPECT_EQ(ThrownClass([&] { ooValue_Unwrap(value, 0); }), "java/lang/IllegalArgumentException")
            << "tag " << int(value.fTag);
    }
}

TEST_F(ValueTest, WithoutTheWrapperClassesNothingIsAWrapperAndNothingCanBeBoxed) {
    ooWrapper_Install(fSaved);
    int32_t five = 5;
    // Has the class and bytes of an Integer, but the services now installed do not know that
    // class, so Unwrap leaves it an object.
    ooObject* lookalike = Wrapper(kValueInt, &five);
    EXPECT_EQ(ooValue_Unwrap(MakeObject(lookalike), 1).fTag, kValueObject);
    EXPECT_EQ(ThrownClass([&] { ooValue_Wrap(ooValue_OfLong(kValueInt, 5)); }), "java/lang/NoClassDefFoundError");
    // Puts the test services back and takes the saved ones from the return value again, so
    // TearDown finds the state that SetUp left.
    fSaved = ooWrapper_Install({WrapperClass, Construct, ValueField});
}

TEST_F(ValueTest, ArrayGetGivesEachElementTypeItsTag) {
    ooArray* bytes = PrimitiveArray('B', 1);
    bytes->fByte[0] = -1;
    ooArray* chars = PrimitiveArray('C', 1);
    chars->fChar[0] = 0xFFFF;
    ooArray* booleans = PrimitiveArray('Z', 1);
    booleans->fBoolean[0] = 1;
    ooArray* shorts = PrimitiveArray('S', 1);
    shorts->fShort[0] = -3;
    ooArray* ints = PrimitiveArray('I', 2);
    ints->fInt[1] = -4;
    ooArray* longs = PrimitiveArray('J', 1);
    // Minus 5 times 2^40 has 32 zero low bits, so a read of the low word alone would give 0.
    longs->fLong[0] = -(5ll << 40);
    ooArray* floats = PrimitiveArray('F', 1);
    floats->fFloat[0] = 0.1f;
    ooArray* doubles = PrimitiveArray('D', 1);
    doubles->fDouble[0] = 0.1;
    struct Case {
        ooArray* fArray;
        int32_t fIndex;
        uint8_t fTag;
        int64_t fInteger;
    } integral[] = {{bytes, 0, kValueByte, -1},       {chars, 0, kValueChar, 65535},
                    {booleans, 0, kValueBoolean, 1},  {shorts, 0, kValueShort, -3},
                    {ints, 1, kValueInt, -4},         {longs, 0, kValueLong, -(5ll << 40)}};
    for (const Case& c : integral) {
        ooValue got = ooArray_Get(c.fArray, c.fIndex);
        EXPECT_EQ(got.fTag, c.fTag);
        EXPECT_EQ(got.fValue.fLong, c.fInteger) << "tag " << int(c.fTag);
    }
    ooValue f = ooArray_Get(floats, 0);
    EXPECT_EQ(f.fTag, kValueFloat);
    EXPECT_EQ(f.fValue.fDouble, static_cast<double>(0.1f)) << "widened, not re-rounded";
    ooValue d = ooArray_Get(doubles, 0);
    EXPECT_EQ(d.fTag, kValueDouble);
    EXPECT_EQ(d.fValue.fDouble, 0.1);

    // Arrays of references and arrays of arrays give their elements as objects.
    ooArrayClass* intArrays = NewArrayClass(NewArrayClass(fNameSpace->fClass_int));
    ooArray* grid = ooArray_New(intArrays, 2);
    grid->fObject[1] = ints;
    ooValue row = ooArray_Get(grid, 1);
    EXPECT_EQ(row.fTag, kValueObject);
    EXPECT_EQ(row.fValue.fObject, ints);
    // A new reference array holds null, and reading it gives an object value with a null pointer,
    // not an exception.
    ooValue empty = ooArray_Get(ArrayOf(fString, 1), 0);
    EXPECT_EQ(empty.fTag, kValueObject);
    EXPECT_EQ(empty.fValue.fObject, nullptr);
}

TEST_F(ValueTest, ArrayAccessChecksTheArrayAndTheIndexFirst) {
    ooArray* ints = PrimitiveArray('I', 2);
    ooArray* strings = ArrayOf(fString, 2);
    // A String instance posing as an array: its class must be checked before a field such as the
    // length is read from it.
    ooArray* notAnArray = reinterpret_cast<ooArray*>(NewInstance(fString));
    struct Case {
        ooArray* fArray;
        int32_t fIndex;
        const char* fThrown;
    } cases[] = {
        {nullptr, 0, "java/lang/NullPointerException"},
        {notAnArray, 0, "java/lang/IllegalArgumentException"},
        {ints, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {ints, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {strings, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {strings, INT32_MIN, "java/lang/ArrayIndexOutOfBoundsException"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownClass([&] { ooArray_Get(c.fArray, c.fIndex); }), c.fThrown);
        // The value is an int even for the String array, so index 2 has to fail on the index
        // before boxing and the store check could raise ArrayStoreException.
        EXPECT_EQ(ThrownClass([&] { ooArray_Set(c.fArray, c.fIndex, ooValue_OfLong(kValueInt, 1)); }), c.fThrown);
    }
}

// The widening table of stores into primitive arrays: for every element type, which value
// tags it takes and what it stores.
TEST_F(ValueTest, ArraySetWidensExactlyAsJavaDoes) {
    // Position e picks an element letter and its set in kAccepted; position s picks a source value
    // and its letter in kTagLetters. The two pairs must stay aligned.
    const char kElements[] = "ZBCSIJFD";
    const ooValue kSources[] = {ooValue_OfLong(kValueBoolean, 1), ooValue_OfLong(kValueByte, -2),  ooValue_OfLong(kValueChar, 0xFFFE),
                                ooValue_OfLong(kValueShort, -300), ooValue_OfLong(kValueInt, -70000), ooValue_OfLong(kValueLong, -5000000000ll),
                                ooValue_OfDouble(kValueFloat, 1.5), ooValue_OfDouble(kValueDouble, 2.25)};
    // Accepted source tags per element: Java's widening primitive conversions.
    const std::string kAccepted[] = {"Z", "B", "C", "BS", "BCSI", "BCSIJ", "BCSIJF", "BCSIJFD"};
    const char kTagLetters[] = "ZBCSIJFD";
    for (int e = 0; e < 8; ++e) {
        for (int s = 0; s < 8; ++s) {
            char element = kElements[e];
            const ooValue& source = kSources[s];
            // For e = 3 the element is 'S' and the set "BS": s = 1 ('B') is found and stores -2,
            // while s = 2 ('C') is not, since a char such as 0xFFFE does not fit a signed short.
            bool accepted = kAccepted[e].find(kTagLetters[s]) != std::string::npos;
            ooArray* array = PrimitiveArray(element, 1);
            std::string thrown = ThrownClass([&] { ooArray_Set(array, 0, source); });
            SCOPED_TRACE(std::string("element ") + element + " from " + kTagLetters[s]);
            if (!accepted) {
                EXPECT_EQ(thrown, "java/lang/IllegalArgumentException");
                continue;
            }
            ASSERT_EQ(thrown, "");
            bool floating = source.fTag == kValueFloat || source.fTag == kValueDouble;
            int64_t integer = source.fValue.fLong;
            switch (element) {
                case 'Z': EXPECT_EQ(array->fBoolean[0], 1); break;
                case 'B': EXPECT_EQ(array->fByte[0], -2); break;
                case 'C': EXPECT_EQ(array->fChar[0], 0xFFFE); break;
                case 'S': EXPECT_EQ(array->fShort[0], integer); break;
                case 'I': EXPECT_EQ(array->fInt[0], integer); break;
                case 'J': EXPECT_EQ(array->fLong[0], integer); break;
                case 'F':
                    // The integral sources are all exact as floats, even -5000000000, which is
                    // -9765625 times 512. Rounding is left to the next test.
                    EXPECT_EQ(array->fFloat[0], floating ? 1.5f : static_cast<float>(integer));
                    break;
                case 'D':
                    EXPECT_EQ(array->fDouble[0], floating ? source.fValue.fDouble : static_cast<double>(integer));
                    break;
            }
        }
    }
}

TEST_F(ValueTest, ArraySetRoundsLongsOnceToNearest) {
    // 2^60 + 2^36 + 1 lies just above the midpoint of two floats: one rounding gives the
    // upper float; rounding to double first would land on the midpoint and go down.
    ooArray* floats = PrimitiveArray('F', 1);
    // Just above 2^60 floats lie 2^37 apart and doubles 2^8 apart, so a double would lose the
    // final 1 and the tie would go to the even neighbour, 2^60.
    ooArray_Set(floats, 0, ooValue_OfLong(kValueLong, (1ll << 60) + (1ll << 36) + 1));
    EXPECT_EQ(floats->fFloat[0], std::ldexp(1.0f, 60) + std::ldexp(1.0f, 37));
    ooArray* doubles = PrimitiveArray('D', 1);
    // 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2, and the tie goes to the even
    // one.
    ooArray_Set(doubles, 0, ooValue_OfLong(kValueLong, (1ll << 53) + 1));
    EXPECT_EQ(doubles->fDouble[0], std::ldexp(1.0, 53));
    // A boolean stores 1 for any non-zero integer.
    ooArray* booleans = PrimitiveArray('Z', 1);
    // The low byte of 0x100 is 0, so a store that merely cut the value to a byte would give 0.
    ooArray_Set(booleans, 0, ooValue_OfLong(kValueBoolean, 0x100));
    EXPECT_EQ(booleans->fBoolean[0], 1);
    ooArray_Set(booleans, 0, ooValue_OfLong(kValueBoolean, 0));
    EXPECT_EQ(booleans->fBoolean[0], 0);
}

// The wrapper is unboxed first, then its tag follows the same widening rules: an Integer goes into
// a long array, but a Double is refused by a float array.
TEST_F(ValueTest, ArraySetUnboxesWrappersIntoPrimitiveArrays) {
    int32_t seven = -7;
    float tenth = 0.1f;
    double half = 0.5;
    ooArray* longs = PrimitiveArray('J', 1);
    ooArray_Set(longs, 0, MakeObject(Wrapper(kValueInt, &seven)));
    EXPECT_EQ(longs->fLong[0], -7);
    ooArray* doubles = PrimitiveArray('D', 1);
    ooArray_Set(doubles, 0, MakeObject(Wrapper(kValueFloat, &tenth)));
    EXPECT_EQ(doubles->fDouble[0], static_cast<double>(0.1f));
    ooArray* floats = PrimitiveArray('F', 1);
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(floats, 0, MakeObject(Wrapper(kValueDouble, &half))); }),
              "java/lang/IllegalArgumentException");
    ooArray* ints = PrimitiveArray('I', 1);
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(ints, 0, MakeObject(nullptr)); }),
              "java/lang/NullPointerException");
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(ints, 0, MakeObject(NewInstance(fString))); }),
              "java/lang/IllegalArgumentException");
    ooArray* shorts = PrimitiveArray('S', 1);
    // The number 1 would fit a short; the tag decides, not the value.
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(shorts, 0, ooValue_OfLong(kValueInt, 1)); }),
              "java/lang/IllegalArgumentException");
}

TEST_F(ValueTest, ArraySetStoresReferencesThroughTheCheckedStore) {
    ooArray* strings = ArrayOf(fString, 2);
    ooObject* text = NewInstance(fString);
    ooArray_Set(strings, 1, MakeObject(text));
    EXPECT_EQ(strings->fObject[1], text);
    ooArray_Set(strings, 1, MakeObject(nullptr));
    EXPECT_EQ(strings->fObject[1], nullptr) << "null goes into any reference array";
    int32_t five = 5;
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(strings, 0, MakeObject(Wrapper(kValueInt, &five))); }),
              "java/lang/ArrayStoreException");
    EXPECT_EQ(ThrownClass([&] { ooArray_Set(strings, 0, ooValue_OfLong(kValueInt, 5)); }),
              "java/lang/ArrayStoreException")
        << "a primitive value is boxed, and an Integer is no String";

    // An Object[] takes a boxed primitive.
    ooArray* objects = ArrayOf(fNameSpace->fClass_Object, 1);
    // The tag picks the wrapper class, so -9 becomes a Short and not an Integer.
    ooArray_Set(objects, 0, ooValue_OfLong(kValueShort, -9));
    ooObject* boxed = objects->fObject[0];
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->Class(), sWrappers[kValueShort]);
    // Strict mode, so this also proves that the object made by the store is recognised as a
    // wrapper.
    ooValue back = ooValue_Unwrap(MakeObject(boxed), 0);
    EXPECT_EQ(back.fTag, kValueShort);
    EXPECT_EQ(back.fValue.fLong, -9);
    // Arrays of arrays are reference arrays too.
    ooArrayClass* intArray = NewArrayClass(fNameSpace->fClass_int);
    ooArray* grid = ooArray_New(NewArrayClass(intArray), 1);
    ooArray* row = ooArray_New(intArray, 3);
    ooArray_Set(grid, 0, MakeObject(row));
    EXPECT_EQ(grid->fObject[0], row);
}

}  // namespace
