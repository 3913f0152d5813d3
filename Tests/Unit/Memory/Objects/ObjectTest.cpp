/*
 * Tests the array and object operations of the object model on the fixture's test heap: sizes,
 * creation, checked stores, type tests, cloning and the exceptions for bad arguments. A test calls
 * an operation, then reads the outcome from the object itself and from the counters in gModelHeap,
 * which show whether the heap, the linker, a constructor or the write barrier was reached.
 * Expected failures run inside ThrownBy, which turns a throw into the class name to compare. The
 * counters add up through a test, so some are set to zero just before the step being measured.
 */
#include <climits>

#include "Memory/Frames/ooGCFrame.h"
#include "ObjectModelFixture.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const char kOOM[] = "java/lang/OutOfMemoryError";
const char kNPE[] = "java/lang/NullPointerException";
const char kNegative[] = "java/lang/NegativeArraySizeException";
const char kIOOBE[] = "java/lang/IndexOutOfBoundsException";
const char kStore[] = "java/lang/ArrayStoreException";
const char kIAE[] = "java/lang/IllegalArgumentException";

TEST(ArraySize, TableOfLengthsUpToTheHeaderLimit) {
    struct Case { uint32_t elementSize; int32_t n; bool fits; uint32_t size; };
    // A size is 16 + n * elementSize, rounded up to 4: three 2-byte elements give 22, so 24. The
    // upper limit comes from the block header, whose size field ends at bit 28 and also counts 4
    // header bytes: 536870904 + 4 is 2^29 - 4, the last multiple of 4 that fits. One byte element
    // more rounds up to 536870908, and with the header that is 2^29.
    const Case cases[] = {
        {1, 0, true, 16},          {8, 0, true, 16},          {1, 1, true, 20},
        {8, 1, true, 24},          {2, 3, true, 24},          {4, 5, true, 36},
        {8, 67108861, true, 536870904},   // the largest long[]
        {8, 67108862, false, 0},          // one more element no longer fits the header
        {1, 536870888, true, 536870904},  // the largest byte[]
        {1, 536870889, false, 0},
        {4, INT32_MAX, false, 0},         // wraps to a tiny size in 32 bits
        {8, 0x20000000, false, 0},        // exactly 2^32 bytes of elements
        {1, -1, false, 0},
    };
    for (const Case& c : cases) {
        uint32_t size = 0;
        EXPECT_EQ(ArrayByteSize(c.elementSize, c.n, &size), c.fits) << c.elementSize << "x" << c.n;
        // The size is compared only on success; for a refused length the test makes no demand on
        // the output value.
        if (c.fits) {
            EXPECT_EQ(size, c.size) << c.elementSize << "x" << c.n;
        }
    }
}

class ArrayTest : public ObjectModelTest {};

TEST_F(ArrayTest, NewArraysHaveTheirLengthAndSize) {
    struct Case { ooClass* element; int32_t n; uint32_t size; };
    // lastSize is what the heap was asked for, without the block header, so an empty int[] shows
    // 16 here although its block takes 20.
    const Case cases[] = {{fInt, 0, 16}, {fLong, 1, 24}, {fByte, 1, 20}, {fString, 3, 28}};
    for (const Case& c : cases) {
        ooArray* array = ooArrayOf_New(c.element, c.n);
        EXPECT_EQ(array->Length(), c.n);
        EXPECT_EQ(gModelHeap.lastSize, c.size);
        EXPECT_EQ(array->Class(), ArrayOf(c.element));
        EXPECT_EQ(ooObject_IsArray(array), 1);
    }
}

TEST_F(ArrayTest, OversizedAndNegativeLengthsFailBeforeTheHeapIsAsked) {
    gModelHeap.limit = UINT32_MAX;  // the test heap would accept anything it is asked for
    ooArrayClass* longs = ArrayOf(fLong);
    struct Case { int32_t n; const char* thrown; int allocations; };
    const Case cases[] = {
        {67108862, kOOM, 0}, {INT32_MAX, kOOM, 0}, {-1, kNegative, 0}, {INT32_MIN, kNegative, 0},
    };
    for (const Case& c : cases) {
        gModelHeap.allocations = 0;
        EXPECT_STREQ(ThrownBy([&] { ooArray_New(longs, c.n); }), c.thrown) << c.n;
        // Zero allocations shows that the length itself was refused, since TestAlloc counts even
        // the requests it turns down.
        EXPECT_EQ(gModelHeap.allocations, c.allocations) << c.n;
    }
    gModelHeap.limit = 1 << 20;
    gModelHeap.allocations = 0;
    EXPECT_STREQ(ThrownBy([&] { ooArray_New(longs, 67108861); }), kOOM)
        << "the largest long[] is asked of the heap, which is too small here";
    EXPECT_EQ(gModelHeap.allocations, 1);
    // 16 + 8 * 67108861: the length passes the size check and the full request reaches the heap
    // before it fails.
    EXPECT_EQ(gModelHeap.lastSize, 536870904u);
    // ooArray_New takes the array class itself and ooArrayOf_New the element class; both must
    // refuse null. A plain class such as String is wrong for the first, though it is a valid
    // element for the second.
    EXPECT_STREQ(ThrownBy([&] { ooArray_New(nullptr, 1); }), kNPE);
    EXPECT_STREQ(ThrownBy([&] { ooArrayOf_New(nullptr, 1); }), kNPE);
    EXPECT_STREQ(ThrownBy([&] { ooArray_New(fString, 1); }), kIAE) << "not an array class";
}

TEST_F(ArrayTest, MultiDimensionalStringArrayHasDistinctSubArrays) {
    // The last entry is the outermost length, so this asks for 2 arrays of 3 strings each, not 3
    // of 2.
    int32_t lengths[2] = {3, 2};  // innermost first
    ooArray* outer = ooArrayOf_NewMultiDimension(fString, 2, lengths);
    ASSERT_EQ(outer->Length(), 2);
    EXPECT_EQ(outer->Class(), ArrayOf(ArrayOf(fString)));
    ASSERT_NE(outer->fArray[0], outer->fArray[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(outer->fArray[i]->Length(), 3);
        EXPECT_EQ(outer->fArray[i]->Class(), ArrayOf(fString));
    }
    // One mark for each sub-array stored into the outer array. The string slots stay null and add
    // none.
    EXPECT_EQ(gModelHeap.cardMarks, 2) << "sub-arrays are stored through the write barrier";
    // TestAlloc parks every new object in turn, so the outer array must end up as the root even if
    // a sub-array was allocated after it.
    EXPECT_EQ(ooThread_Current()->fResultObject, outer);
}

TEST_F(ArrayTest, DimensionLimitIs256) {
    // With every length 1, each level holds a single array, so 256 dimensions cost only 256 small
    // arrays. The extra entry serves the call with 257.
    std::vector<int32_t> lengths(257, 1);
    ooArray* deep = nullptr;
    EXPECT_EQ(ThrownBy([&] { deep = ooArrayOf_NewMultiDimension(fInt, 256, lengths.data()); }),
              nullptr);
    ASSERT_NE(deep, nullptr);
    // A depth kept in eight bits would read 0 here.
    EXPECT_EQ(static_cast<ooArrayClass*>(deep->Class())->fDepth, 256u);
    EXPECT_STREQ(ThrownBy([&] { ooArrayOf_NewMultiDimension(fInt, 257, lengths.data()); }), kIOOBE);
    // A dimension count of zero or less is reported as a negative array size, while one above the
    // limit is an index error.
    EXPECT_STREQ(ThrownBy([&] { ooArrayOf_NewMultiDimension(fInt, 0, lengths.data()); }), kNegative);
    EXPECT_STREQ(ThrownBy([&] { ooArrayOf_NewMultiDimension(fInt, -1, lengths.data()); }), kNegative);
    EXPECT_STREQ(ThrownBy([&] { ooArrayOf_NewMultiDimension(fInt, 1, nullptr); }), kNPE);
}

TEST_F(ArrayTest, PartialDimensionsLeaveTheInnermostSlotsNull) {
    // This variant takes the complete array class and may fill fewer dimensions than it has. Here
    // two of three are made: 2 arrays of 4 slots, each slot typed int[] but left null.
    ooArrayClass* int3 = ArrayOf(ArrayOf(ArrayOf(fInt)));
    int32_t stack[2] = {4, 2};  // the outermost length is the higher word
    // The pointer names the outermost length and the inner ones are read downwards from it, unlike
    // ooArrayOf_NewMultiDimension, which is given the innermost length first.
    ooArray* outer = ooArray_NewMultiDimension(int3, 2, &stack[1]);
    ASSERT_EQ(outer->Length(), 2);
    for (int i = 0; i < 2; ++i) {
        ooArray* middle = outer->fArray[i];
        ASSERT_EQ(middle->Length(), 4);
        EXPECT_EQ(middle->Class(), ArrayOf(ArrayOf(fInt)));
        for (int j = 0; j < 4; ++j) EXPECT_EQ(middle->fArray[j], nullptr);
    }
    // The outer length 2 is valid and only the inner one is negative, so code that allocated level
    // by level would already have made the outer array.
    int32_t negative[2] = {-1, 2};
    gModelHeap.allocations = 0;
    EXPECT_STREQ(ThrownBy([&] { ooArray_NewMultiDimension(int3, 2, &negative[1]); }), kNegative);
    EXPECT_EQ(gModelHeap.allocations, 0) << "lengths are checked before anything is allocated";
    // Four dimensions exceed the three of the class. Only two lengths exist, so the count has to
    // be refused before the lengths are read.
    EXPECT_STREQ(ThrownBy([&] { ooArray_NewMultiDimension(int3, 4, &stack[1]); }), kIOOBE);
}

TEST_F(ArrayTest, CheckedStoresByArrayAndValueType) {
    ooObject* integer = ooObject_New(fInteger, 0);
    ooObject* string = ooObject_New(fString, 0);
    ooObject* ints = ooArrayOf_New(fInt, 1);
    ooObject* longs = ooArrayOf_New(fLong, 1);
    ooObject* strings = ooArrayOf_New(fString, 1);
    ooObject* objects = ooArrayOf_New(fObject, 1);
    ooObject* strings2 = ooArrayOf_New(ArrayOf(fString), 1);
    struct Case { const char* what; ooClass* element; ooObject* value; bool passes; };
    // The element column is what one slot may hold, so Object[][] is listed with element Object[].
    // String[][] fits such a slot because its sub-arrays are objects themselves; int[] does not,
    // because ints are not.
    const Case cases[] = {
        {"Object[] <- Integer", fObject, integer, true},
        {"Object[] <- int[]", fObject, ints, true},
        {"Cloneable[] <- String (never checked)", fCloneable, string, true},
        {"Serializable[] <- long[]", fSerializable, longs, true},
        {"Serializable[] <- Integer", fSerializable, integer, true},
        {"Number[] <- Integer", fNumber, integer, true},
        {"String[] <- String", fString, string, true},
        {"String[] <- Integer", fString, integer, false},
        {"String[] <- null", fString, nullptr, true},
        {"Object[][] <- String[]", ArrayOf(fObject), strings, true},
        {"Object[][] <- String[][]", ArrayOf(fObject), strings2, true},
        {"Object[][] <- int[]", ArrayOf(fObject), ints, false},
        {"Object[][] <- Integer", ArrayOf(fObject), integer, false},
        {"int[][] <- int[]", ArrayOf(fInt), ints, true},
        {"int[][] <- long[]", ArrayOf(fInt), longs, false},
        {"String[][] <- Object[]", ArrayOf(fString), objects, false},
        {"byte[] <- null (no reference elements)", fByte, nullptr, false},
        {"int[] <- Integer", fInt, integer, false},
    };
    for (const Case& c : cases) {
        ooArray* array = ooArrayOf_New(c.element, 1);
        // The flag only selects the exception for a refused store: ArrayStoreException when true,
        // IllegalArgumentException when false. Both rounds use the same array, so a failing store
        // must leave the slot null twice.
        for (bool jni : {true, false}) {
            const char* thrown = ThrownBy([&] { ArrayStoreChecked(array, 0, c.value, jni); });
            if (c.passes) {
                EXPECT_EQ(thrown, nullptr) << c.what;
                EXPECT_EQ(array->fObject[0], c.value) << c.what;
            } else {
                EXPECT_STREQ(thrown, jni ? kStore : kIAE) << c.what;
                // This reads four bytes even for byte[1], which is in bounds because its size of
                // 17 is rounded up to 20.
                EXPECT_EQ(array->fObject[0], nullptr) << c.what;
            }
        }
    }
    ooArray* one = ooArrayOf_New(fObject, 1);
    const char* kIndex = "java/lang/ArrayIndexOutOfBoundsException";
    // For a length of 1, index 1 is the first one past the end.
    EXPECT_STREQ(ThrownBy([&] { ooArray_StoreObject(one, 1, string); }), kIndex);
    EXPECT_STREQ(ThrownBy([&] { ooArray_StoreObject(one, -1, string); }), kIndex);
    EXPECT_STREQ(ThrownBy([&] { ooArray_StoreObject(nullptr, 0, string); }), kNPE);
    // The stored value is null, which any reference array would accept, so the error can only come
    // from the holder not being an array.
    ooArray* notAnArray = static_cast<ooArray*>(integer);
    EXPECT_STREQ(ThrownBy([&] { ooArray_StoreObject(notAnArray, 0, nullptr); }), kStore);
}

class ObjectTest : public ObjectModelTest {};

TEST_F(ObjectTest, NewRunsTheConstructorOnAProtectedObject) {
    // The second argument decides whether the constructor runs; the call with 0 further down
    // leaves the counter at 1.
    ooObject* object = ooObject_New(fInteger, 1);
    EXPECT_EQ(gModelHeap.constructorsRun, 1);
    EXPECT_EQ(gModelHeap.constructed, object);
    EXPECT_EQ(object->Class(), fInteger);
    EXPECT_EQ(object->fMonitor, nullptr);
    EXPECT_EQ(gModelHeap.lastSize, 12u);
    EXPECT_EQ(ooThread_Current()->fResultObject, object);
    ooObject_New(fInteger, 0);
    EXPECT_EQ(gModelHeap.constructorsRun, 1);

    // Created without ooRESOLVED, so ooObject_New has to link it first. One link in total also
    // shows that the Integer objects above, whose class was resolved, caused none.
    ooClass* unlinked = NewClass("Later", fObject, 8, 0);
    ooObject_New(unlinked, 0);
    EXPECT_EQ(gModelHeap.links, 1);
    // Number is an abstract class and Cloneable an interface; both end in the same error.
    EXPECT_STREQ(ThrownBy([&] { ooObject_New(fNumber, 0); }), "java/lang/InstantiationError");
    EXPECT_STREQ(ThrownBy([&] { ooObject_New(fCloneable, 0); }), "java/lang/InstantiationError");
    EXPECT_STREQ(ThrownBy([&] { ooObject_New(nullptr, 0); }), kNPE);
}

TEST_F(ObjectTest, TypeTests) {
    ooObject* integer = ooObject_New(fInteger, 0);
    EXPECT_EQ(ooObject_instanceof(integer, fNumber), 1);
    EXPECT_EQ(ooObject_instanceof(integer, fSerializable), 1);
    EXPECT_EQ(ooObject_instanceof(integer, fString), 0);
    // Null is an instance of nothing, not even Object. A cast of null is different: it returns 0
    // as well, but it must not throw, whereas a failed cast of a real object does.
    EXPECT_EQ(ooObject_instanceof(nullptr, fObject), 0);
    EXPECT_EQ(ooObject_checkcast(nullptr, fString), 0);
    EXPECT_EQ(ooObject_checkcast(integer, fNumber), 1);
    EXPECT_STREQ(ThrownBy([&] { ooObject_checkcast(integer, fString); }),
                 "java/lang/ClassCastException");
    EXPECT_STREQ(ooObject_ClassName(integer), "java/lang/Integer");
    // Its class word is zero. The fixture's AnyObject accepts every pointer as a heap object, so
    // the missing class is what counts here, and it gives an empty name instead of "<INVALID>".
    ooObject headerless{};
    EXPECT_STREQ(ooObject_ClassName(&headerless), "");
    EXPECT_EQ(ooObject_IsArray(&headerless), 0);
}

TEST_F(ObjectTest, CloneCopiesFieldsButNeverTheMonitor) {
    // 20 bytes are the 8-byte object header and three field words, which are words 2 to 4.
    ooClass* point = NewClass("Point", fObject, 20, ooRESOLVED, ooCLONEABLE);
    ooObject* source = ooObject_New(point, 0);
    uint32_t* words = reinterpret_cast<uint32_t*>(source);
    words[2] = 11, words[3] = 22, words[4] = 33;
    // A non-null value stands for a held lock; the address of a local is enough, as the test only
    // looks for it in the copy.
    source->fMonitor = &words;  // locked
    ooObject* copy = ooObject_Clone(source);
    uint32_t* copied = reinterpret_cast<uint32_t*>(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Class(), point);
    EXPECT_EQ(copy->fMonitor, nullptr) << "the copy is unlocked";
    EXPECT_EQ(copied[2], 11u);
    EXPECT_EQ(copied[4], 33u);

    // Left without ooCLONEABLE, which is what makes the clone fail.
    ooClass* plain = NewClass("Plain", fObject, 8);
    ooObject* notCloneable = ooObject_New(plain, 0);
    EXPECT_STREQ(ThrownBy([&] { ooObject_Clone(notCloneable); }),
                 "java/lang/CloneNotSupportedException");
    EXPECT_STREQ(ThrownBy([&] { ooObject_Clone(nullptr); }), kNPE);
}

TEST_F(ObjectTest, CloneOfAFinalizableObjectKeepsItsOwnFinalizationLink) {
    ooClass* finalizable = NewClass("Resource", fObject, 20, ooRESOLVED, ooCLONEABLE | ooFINALIZATION);
    // Offset 12 is word 3, in the middle of the fields. The clone must copy the words on both
    // sides of it and leave that one as allocated, which is 0 on the zeroed test heap.
    finalizable->fFinalizeLinkOffset = 12;
    uint32_t* source = reinterpret_cast<uint32_t*>(ooObject_New(finalizable, 0));
    source[2] = 1, source[3] = 0xF1, source[4] = 3;
    uint32_t* copy = reinterpret_cast<uint32_t*>(ooObject_Clone(reinterpret_cast<ooObject*>(source)));
    EXPECT_EQ(copy[2], 1u);
    EXPECT_EQ(copy[3], 0u) << "the link the allocator gave the copy stays";
    EXPECT_EQ(copy[4], 3u);

    // A link offset outside the fields (0: no link word given) copies every field.
    struct { uint32_t offset; } kOutside[] = {{0}, {4}, {20}, {0xFFFFFFFC}};
    for (auto row : kOutside) {
        finalizable->fFinalizeLinkOffset = row.offset;
        copy = reinterpret_cast<uint32_t*>(ooObject_Clone(reinterpret_cast<ooObject*>(source)));
        // Word 0 is part of the header, so an offset of 0 must not be taken for a link there.
        EXPECT_EQ(copy[0], source[0]) << row.offset;
        EXPECT_EQ(copy[2], 1u) << row.offset;
        EXPECT_EQ(copy[3], 0xF1u) << row.offset;
        EXPECT_EQ(copy[4], 3u) << row.offset;
    }
}

TEST_F(ObjectTest, CloneOfArrays) {
    // Five bytes do not fill whole words, so a copy that rounded the length down would lose the
    // last one.
    ooArray* bytes = ooArrayOf_New(fByte, 5);
    for (int i = 0; i < 5; ++i) bytes->fByte[i] = static_cast<int8_t>(i + 1);
    ooArray* copy = static_cast<ooArray*>(ooObject_Clone(bytes));
    EXPECT_EQ(copy->Length(), 5);
    EXPECT_EQ(std::memcmp(copy->fByte, bytes->fByte, 5), 0);

    ooArray* objects = ooArrayOf_New(fObject, 3);
    // Slot 1 stays null, which is why three slots give only two card marks below.
    objects->fObject[0] = bytes;
    objects->fObject[2] = copy;
    gModelHeap.cardMarks = 0;
    ooArray* objectsCopy = static_cast<ooArray*>(ooObject_Clone(objects));
    // The clone is shallow: it refers to the same element objects as the source.
    EXPECT_EQ(objectsCopy->fObject[0], bytes);
    EXPECT_EQ(objectsCopy->fObject[1], nullptr);
    EXPECT_EQ(objectsCopy->fObject[2], copy);
    EXPECT_EQ(gModelHeap.cardMarks, 2) << "references are copied through the write barrier";
}

TEST_F(ObjectTest, WaitRefusesANegativeTime) {
    // The object's monitor was not entered, yet the negative time is what gets reported.
    ooObject* object = ooObject_New(fInteger, 0);
    EXPECT_STREQ(ThrownBy([&] { ooObject_Wait(object, -1); }), kIAE);
}

TEST_F(ObjectTest, StoreObjectRefusesANullHolder) {
    ooObject* slot = nullptr;
    ooObject* value = ooObject_New(fInteger, 0);
    EXPECT_STREQ(ThrownBy([&] { ooObject_StoreObject(nullptr, &slot, value); }), kNPE);
    // The refusal has to come before the write, so the slot keeps its old value.
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
