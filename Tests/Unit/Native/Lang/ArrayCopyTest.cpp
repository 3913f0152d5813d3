// System.arraycopy over real array classes of the core classes: primitive copies with
// overlap, the checks that come before anything is copied, and the element-tested copy of
// references that stops at the first element that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CoreClassesFixture.h"
#include "Native/Lang/ooLangNatives.h"

namespace {

class ArrayCopy : public CoreClassesTest {
protected:
    std::string Copy(ooObject* src, int32_t srcPos, ooObject* dst, int32_t dstPos, int32_t length) {
        return ThrownClass([&] { java_lang_System::arraycopy(src, srcPos, dst, dstPos, length); });
    }

    ooArray* Ints(int32_t length) {
        ooArray* array = NewArray("[I", length);
        for (int32_t i = 0; array != nullptr && i < length; ++i) array->fInt[i] = 100 + i;
        return array;
    }
};

const char kAIOOBE[] = "java/lang/ArrayIndexOutOfBoundsException";
const char kASE[] = "java/lang/ArrayStoreException";
const char kNPE[] = "java/lang/NullPointerException";

// Copies within one int[] of 10 give what a copy through a temporary array gives.
TEST_F(ArrayCopy, OverlappingRangesOfOneIntArrayMatchACopyThroughATemporary) {
    struct Case {
        int32_t srcPos, dstPos, length;
    };
    const Case cases[] = {
        {0, 3, 5},   // destination above the source
        {3, 0, 5},   // destination below the source
        {2, 2, 6},   // onto itself
        {0, 1, 9},   // by one, up to the end
        {1, 0, 9},
        {9, 0, 1},
    };
    for (const Case& c : cases) {
        ooArray* a = Ints(10);
        ASSERT_NE(a, nullptr);
        std::vector<int32_t> expected(a->fInt, a->fInt + 10);
        std::vector<int32_t> temporary(a->fInt + c.srcPos, a->fInt + c.srcPos + c.length);
        for (int32_t i = 0; i < c.length; ++i) expected[c.dstPos + i] = temporary[i];
        EXPECT_EQ(Copy(a, c.srcPos, a, c.dstPos, c.length), "") << c.srcPos << "->" << c.dstPos;
        EXPECT_EQ(std::vector<int32_t>(a->fInt, a->fInt + 10), expected) << c.srcPos << "->" << c.dstPos;
    }
}

// Elements of 1, 2 and 8 bytes are moved by their own size.
TEST_F(ArrayCopy, PrimitiveElementsMoveByTheirSize) {
    ooArray* bytes = NewArray("[B", 4);
    ooArray* bytesTo = NewArray("[B", 4);
    ooArray* chars = NewArray("[C", 4);
    ooArray* charsTo = NewArray("[C", 4);
    ooArray* longs = NewArray("[J", 3);
    ooArray* longsTo = NewArray("[J", 3);
    ASSERT_TRUE(bytes && bytesTo && chars && charsTo && longs && longsTo);
    for (int i = 0; i < 4; ++i) {
        bytes->fByte[i] = int8_t(-1 - i);
        chars->fChar[i] = uint16_t(0x4100 + i);
    }
    for (int i = 0; i < 3; ++i) longs->fLong[i] = (int64_t(i + 1) << 40) | 7;
    EXPECT_EQ(Copy(bytes, 1, bytesTo, 0, 3), "");
    EXPECT_EQ(Copy(chars, 0, charsTo, 1, 3), "");
    EXPECT_EQ(Copy(longs, 1, longsTo, 0, 2), "");
    EXPECT_EQ((std::vector<int8_t>(bytesTo->fByte, bytesTo->fByte + 4)), (std::vector<int8_t>{-2, -3, -4, 0}));
    EXPECT_EQ((std::vector<uint16_t>(charsTo->fChar, charsTo->fChar + 4)),
              (std::vector<uint16_t>{0, 0x4100, 0x4101, 0x4102}));
    EXPECT_EQ((std::vector<int64_t>(longsTo->fLong, longsTo->fLong + 3)),
              (std::vector<int64_t>{(int64_t(2) << 40) | 7, (int64_t(3) << 40) | 7, 0}));
}

// The checks that come before any element is moved; the destination stays untouched.
TEST_F(ArrayCopy, ArgumentChecksComeBeforeAnyElementMoves) {
    ooArray* ints = Ints(4);
    ooArray* intsTo = NewArray("[I", 4);
    ooArray* longs = NewArray("[J", 4);
    ooArray* objects = NewArray("[Ljava/lang/Object;", 4);
    ooArray* intMatrix = NewArray("[[I", 2);
    ooObject* notArray = Intern("text");
    ASSERT_TRUE(ints && intsTo && longs && objects && intMatrix);
    struct Case {
        const char* what;
        ooObject* src;
        int32_t srcPos;
        ooObject* dst;
        int32_t dstPos, length;
        const char* thrown;
    };
    const Case cases[] = {
        {"null source", nullptr, 0, intsTo, 0, 1, kNPE},
        {"null destination", ints, 0, nullptr, 0, 1, kNPE},
        {"source not an array", notArray, 0, intsTo, 0, 1, kASE},
        {"destination not an array", ints, 0, notArray, 0, 1, kASE},
        {"int[] to long[]", ints, 0, longs, 0, 1, kASE},
        {"int[] to Object[]", ints, 0, objects, 0, 1, kASE},
        {"Object[] to int[]", objects, 0, intsTo, 0, 1, kASE},
        {"int[][] to int[]", intMatrix, 0, intsTo, 0, 1, kASE},
        {"int[] to long[], length 0", ints, 0, longs, 0, 0, kASE},
        {"negative source position", ints, -1, intsTo, 0, 1, kAIOOBE},
        {"negative destination position", ints, 0, intsTo, -1, 1, kAIOOBE},
        {"negative length", ints, 0, intsTo, 0, -1, kAIOOBE},
        {"source range past the end", ints, 2, intsTo, 0, 3, kAIOOBE},
        {"destination range past the end", ints, 0, intsTo, 3, 2, kAIOOBE},
        {"source position one past the end", ints, 5, intsTo, 0, 0, kAIOOBE},
        {"destination position one past the end", ints, 0, intsTo, 5, 0, kAIOOBE},
        {"position and length that wrap", ints, 1, intsTo, 0, INT32_MAX, kAIOOBE},
        {"huge destination position", ints, 0, intsTo, INT32_MAX, 1, kAIOOBE},
        {"length 0 at the source's end", ints, 4, intsTo, 0, 0, ""},
        {"length 0 at the destination's end", ints, 0, intsTo, 4, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Copy(c.src, c.srcPos, c.dst, c.dstPos, c.length), c.thrown) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(intsTo->fInt[i], 0) << c.what;
    }
}

// References known to fit are moved without looking at them: int[] elements into an
// Object[], and any array into an array of its own class.
TEST_F(ArrayCopy, ReferenceArraysThatAlwaysFitCopyWithoutTests) {
    ooArray* rows = NewArray("[[I", 3);
    ooArray* objects = NewArray("[Ljava/lang/Object;", 3);
    ooArray* strings = NewArray("[Ljava/lang/String;", 3);
    ooArray* stringsTo = NewArray("[Ljava/lang/String;", 3);
    ASSERT_TRUE(rows && objects && strings && stringsTo);
    ooArray* row0 = Ints(1);
    ooArray* row2 = Ints(2);
    rows->fObject[0] = row0;
    rows->fObject[2] = row2;
    EXPECT_EQ(Copy(rows, 0, objects, 0, 3), "");
    EXPECT_EQ(objects->fObject[0], row0);
    EXPECT_EQ(objects->fObject[1], nullptr);
    EXPECT_EQ(objects->fObject[2], row2);
    strings->fObject[0] = Intern("a");
    strings->fObject[1] = Intern("b");
    EXPECT_EQ(Copy(strings, 0, stringsTo, 1, 2), "");
    EXPECT_EQ(stringsTo->fObject[1], Intern("a"));
    EXPECT_EQ(stringsTo->fObject[2], Intern("b"));
    // Within one Object[] the move is overlap-safe as well.
    EXPECT_EQ(Copy(objects, 0, objects, 1, 2), "");
    EXPECT_EQ(objects->fObject[1], row0);
    EXPECT_EQ(objects->fObject[2], nullptr);
}

// An Object[] holding Integer, null, Integer, String, Integer copied into an Integer[]:
// the elements before the String are stored, the String and what follows are not.
TEST_F(ArrayCopy, ElementTestedCopyStopsAtTheFirstElementThatDoesNotFit) {
    ooArray* objects = NewArray("[Ljava/lang/Object;", 5);
    ooArray* integers = NewArray("[Ljava/lang/Integer;", 6);
    ooObject* one = NewInstance("java/lang/Integer");
    ooObject* two = NewInstance("java/lang/Integer");
    ooObject* three = NewInstance("java/lang/Integer");
    ASSERT_TRUE(objects && integers && one && two && three);
    objects->fObject[0] = one;
    objects->fObject[2] = two;
    objects->fObject[3] = Intern("not an Integer");
    objects->fObject[4] = three;
    ooObject* marker = NewInstance("java/lang/Integer");
    for (int i = 0; i < 6; ++i) integers->fObject[i] = marker;
    EXPECT_EQ(Copy(objects, 0, integers, 1, 5), kASE);
    EXPECT_EQ(integers->fObject[0], marker);
    EXPECT_EQ(integers->fObject[1], one);
    EXPECT_EQ(integers->fObject[2], nullptr) << "a null element is always stored";
    EXPECT_EQ(integers->fObject[3], two);
    EXPECT_EQ(integers->fObject[4], marker) << "the failing element is not stored";
    EXPECT_EQ(integers->fObject[5], marker) << "nothing after it is stored";
    // Without the String every element fits.
    EXPECT_EQ(Copy(objects, 0, integers, 1, 3), "");
    EXPECT_EQ(Copy(objects, 4, integers, 0, 1), "");
    EXPECT_EQ(integers->fObject[0], three);
}

// Array elements are tested by their dimensions and innermost class.
TEST_F(ArrayCopy, ArrayElementsFitByDimensionsAndInnermostClass) {
    ooArray* objects = NewArray("[Ljava/lang/Object;", 1);
    ASSERT_NE(objects, nullptr);
    struct Case {
        const char* element;      // class of the one element
        const char* destination;  // array class copied into
        const char* thrown;
    };
    const Case cases[] = {
        {"[Ljava/lang/String;", "[[Ljava/lang/Object;", ""},
        {"[Ljava/lang/String;", "[[Ljava/lang/String;", ""},
        {"[Ljava/lang/Object;", "[[Ljava/lang/String;", kASE},
        {"[I", "[[I", ""},
        {"[I", "[[J", kASE},
        {"[I", "[[Ljava/lang/Object;", kASE},
        {"[[I", "[[Ljava/lang/Object;", ""},
        {"[[Ljava/lang/String;", "[[Ljava/lang/Object;", ""},
        {"[[Ljava/lang/String;", "[[Ljava/lang/String;", kASE},
        {"[Ljava/lang/String;", "[Ljava/lang/String;", kASE},
        {"[Ljava/lang/String;", "[Ljava/lang/Cloneable;", ""},
        {"[Ljava/lang/Integer;", "[Ljava/lang/Number;", kASE},
    };
    for (const Case& c : cases) {
        objects->fObject[0] = NewArray(c.element, 0);
        ooArray* destination = NewArray(c.destination, 1);
        ASSERT_NE(destination, nullptr) << c.destination;
        EXPECT_EQ(Copy(objects, 0, destination, 0, 1), c.thrown) << c.element << " into " << c.destination;
        EXPECT_EQ(destination->fObject[0], *c.thrown ? nullptr : objects->fObject[0]) << c.element;
    }
}

}  // namespace
