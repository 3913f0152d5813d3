// Objects, arrays and strings allocated on the VM's object heap itself.
#include "Memory/Heap/ooMemory.h"
#include "ObjectModelFixture.h"
#include "Memory/Objects/ooJString.h"
#include "Runtime/Threads/ooThread.h"

namespace {

class ObjectHeapTest : public ObjectModelTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first: it installs the service table and fills fSaved, and
        // UseObjectHeap then takes the heap functions back out of fSaved.
        ObjectModelTest::SetUp();
        UseObjectHeap();
    }
};

TEST_F(ObjectHeapTest, ArraysTakeTheirSizePlusTheBlockHeader) {
    struct Case { ooClass* element; int32_t n; uint32_t block; };
    // The object size is 16 bytes plus the elements, rounded up to 4, and the block adds a 4-byte
    // header. For char[3] that is 16 + 6 = 22, rounded to 24, plus 4, which gives 28.
    const Case cases[] = {{fInt, 0, 20}, {fByte, 1, 24}, {fLong, 1, 28}, {fChar, 3, 28}, {fString, 2, 28}};
    for (const Case& c : cases) {
        ooArray* array = ooArrayOf_New(c.element, c.n);
        EXPECT_EQ(array->Length(), c.n);
        EXPECT_EQ(array->Class(), ArrayOf(c.element));
        EXPECT_EQ(NativeBlockSize(array), c.block) << c.n;
        EXPECT_EQ(ooThread_Current()->fResultObject, array) << "the new array is parked as a root";
        for (int32_t i = 0; i < c.n; ++i) EXPECT_EQ(array->fByte[i], 0);
    }
}

TEST_F(ObjectHeapTest, StringsKeepShortTextInlineWhenTheirBlockHasRoom) {
    struct Case { const char* text; bool inlineText; };
    // With their closing zero the texts take 4, 5, 8 and 34 bytes. The 8-byte text is inline while
    // the 5-byte one is not, so the outcome does not follow from a plain length limit.
    for (Case c : {Case{"abc", true}, Case{"abcd", false}, Case{"abcdefg", true},
                   Case{"0123456789abcdef0123456789abcdef!", false}}) {
        ooString* string = ooJString_NewFromUTFString(c.text);
        EXPECT_EQ(string->HasFlag(ooString::fFixed), c.inlineText) << c.text;
        // The flag and the pointer have to agree: fFixed is expected exactly when fUTFText points
        // into the string itself.
        EXPECT_EQ(string->fUTFText == string->fInlineText, c.inlineText) << c.text;
        EXPECT_STREQ(reinterpret_cast<char*>(string->fUTFText), c.text);
        EXPECT_EQ(string->Class(), fString);
    }
}

TEST_F(ObjectHeapTest, ObjectsAndClonesOnTheHeap) {
    ooClass* point = NewClass("Point", fObject, 16, ooRESOLVED, ooCLONEABLE);
    ooObject* object = ooObject_New(point, 1);
    EXPECT_EQ(gModelHeap.constructed, object);
    EXPECT_EQ(NativeBlockSize(object), 20u);
    // Word 3 is the last word of the 16-byte instance, so a clone that stopped short would lose
    // the 42.
    reinterpret_cast<int32_t*>(object)[3] = 42;
    // A non-null value is enough here: a clone that copied this word too would show it in its own
    // fMonitor.
    object->fMonitor = object;
    ooObject* copy = ooObject_Clone(object);
    EXPECT_NE(copy, object);
    EXPECT_EQ(reinterpret_cast<int32_t*>(copy)[3], 42);
    EXPECT_EQ(copy->fMonitor, nullptr);
    EXPECT_EQ(copy->Class(), point);
}

TEST_F(ObjectHeapTest, CountedHoldsFollowTheSlot) {
    ooObject* a = ooObject_New(fInteger, 0);
    ooObject* b = ooObject_New(fInteger, 0);
    // Taken after both allocations, so that the test measures only what its own slots add.
    uint32_t held = gObjectHeap->fGlobalRefCount;
    ooObject* slot = nullptr;
    ooObjectRef_Set(&slot, a);
    EXPECT_EQ(slot, a);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, held + 1);
    // Storing the same object again must leave the count as it was, although a is both the old and
    // the new value.
    ooObjectRef_Set(&slot, a);
    ooObjectRef_Set(&slot, b);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, held + 1) << "a's hold was dropped, b's taken";
    ooObject* other = nullptr;
    ooObjectRef_Set(&other, b);
    ooObjectRef_Set(&slot, nullptr);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, held + 1) << "b is still held through the other slot";
    ooObjectRef_Set(&other, nullptr);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, held);
}

TEST_F(ObjectHeapTest, ClassNamesOfPointersThatAreNoObjects) {
    // The test's class records are not heap objects; a heap record is made for one.
    ooClass* onHeap = static_cast<ooClass*>(gObjectHeap->AllocClass(sizeof(ooJClass), 0));
    onHeap->fName = fInteger->fName;
    onHeap->fCVTable = fInteger->fCVTable;
    ooObject* object = ooObject_New(fInteger, 0);
    EXPECT_STREQ(ooObject_ClassName(object), "<INVALIDCLASS>") << "its class is no heap object";
    // An object reaches its class through the vtable's fClass, so this gives the object a class on
    // the heap without touching the object.
    fInteger->fCVTable->fClass = onHeap;
    EXPECT_STREQ(ooObject_ClassName(object), "java/lang/Integer");
    fInteger->fCVTable->fClass = fInteger;
    // Being word-aligned is not enough: this address lies outside the heap, and the next one, 4
    // bytes into a live object, is not the start of one.
    uint32_t stackWords[4] = {};
    EXPECT_STREQ(ooObject_ClassName(reinterpret_cast<ooObject*>(stackWords)), "<INVALID>");
    EXPECT_STREQ(ooObject_ClassName(reinterpret_cast<ooObject*>(reinterpret_cast<uint8_t*>(object) + 4)),
                 "<INVALID>");
    EXPECT_STREQ(ooObject_ClassName(nullptr), "<INVALID>");
}

TEST_F(ObjectHeapTest, GlobalReferences) {
    ooObject* object = ooObject_New(fInteger, 0);
    ObjectRef* reference = NewObjectRef(object);
    EXPECT_EQ(GetObjectRefTarget(reference), object);
    EXPECT_EQ(GetObjectRefTarget(nullptr), nullptr);
    DeleteObjectRef(reference);
    DeleteObjectRef(nullptr);
}

}  // namespace
