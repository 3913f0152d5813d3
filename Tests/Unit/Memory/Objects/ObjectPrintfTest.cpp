// %S, %O and %T of the printf engine on real strings, objects and thread records of the
// VM's object heap, and the texts it prints for references it must not read.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Memory/Objects/ooJString.h"
#include "Memory/Heap/ooMemory.h"
#include "ObjectModelFixture.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "varne.h"
#include "ooPrintf.h"

namespace {

// The fixture's class records are plain C blocks; class names are read only from records
// that the object model accepts, so the test accepts these besides the heap's objects.
std::set<const void*> sClassRecords;
bool HeapObjectOrTestClass(const void* p) {
    return sClassRecords.count(p) != 0 || gObjectHeap->IsObjectLocked(p);
}

class ObjectPrintfTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        UseObjectHeap();
        sClassRecords = {fObject, fString, fInteger, ArrayOf(fInt)};
        ooObjectModelServices services = ooObjectModel_Services();
        services.fIsHeapObject = HeapObjectOrTestClass;
        ooObjectModel_Install(services);
    }
    void TearDown() override {
        sClassRecords.clear();
        ObjectModelTest::TearDown();
    }
    static std::string Format(const char* format, const void* a, const void* b = nullptr,
                              const void* c = nullptr) {
        static char buffer[8000];
        oosnprintf(buffer, sizeof buffer, format, a, b, c);
        return buffer;
    }
    static std::string Hex(const void* p) {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
        return text;
    }
    // A string with only its char[] form (no UTF-8 text yet).
    ooString* CharsOnly(const std::vector<uint16_t>& units) {
        ooArray* array = ooArrayOf_New(fChar, static_cast<int32_t>(units.size()));
        for (size_t i = 0; i < units.size(); ++i) array->fChar[i] = units[i];
        return ooString::NewFromCharArray(array, 0, static_cast<int32_t>(units.size()), true);
    }
};

TEST_F(ObjectPrintfTest, StringsPrintTheirModifiedUTF8Text) {
    ooString* held = ooJString_NewFromUTFString("caf\xC3\xA9");
    EXPECT_EQ(Format("[%S] [%-7S] [%.3S]", held, held, held), "[caf\xC3\xA9] [caf\xC3\xA9  ] [caf]");

    // U+0000 takes two bytes, U+20AC three; the text is made without touching the string.
    ooString* chars = CharsOnly({'a', 0x0000, 0x20AC, 'z'});
    ASSERT_EQ(chars->fUTFText, nullptr);
    EXPECT_EQ(Format("%S|", chars), "a\xC0\x80\xE2\x82\xAC" "z|");
    EXPECT_EQ(chars->fUTFText, nullptr) << "formatting never builds the string's own UTF-8 form";

    // Longer than the 1000-byte scratch area: printed whole, twice in one call.
    std::vector<uint16_t> units(1500, 0x00E9);
    ooString* longText = CharsOnly(units);
    std::string expected;
    for (int i = 0; i < 1500; ++i) expected += "\xC3\xA9";
    EXPECT_EQ(Format("%S%S", longText, longText), expected + expected);
}

TEST_F(ObjectPrintfTest, ObjectsPrintTheirAddressAndClassName) {
    ooObject* integer = ooObject_New(fInteger, 0);
    ooArray* ints = ooArrayOf_New(fInt, 3);
    ooString* string = ooJString_NewFromUTFString("s");
    EXPECT_EQ(Format("%O", integer), "0x" + Hex(integer) + ":java/lang/Integer");
    EXPECT_EQ(Format("%O", ints), "0x" + Hex(ints) + ":[I");
    EXPECT_EQ(Format("%O", string), "0x" + Hex(string) + ":java/lang/String");
    EXPECT_EQ(Format("%.10O|", integer), "0x" + Hex(integer) + "|");
}

// References that are not live objects of the object heap print as invalid, whatever
// memory they point at: none of it is read.
TEST_F(ObjectPrintfTest, ReferencesTheHeapDoesNotKnowAreNotRead) {
    ooString* string = ooJString_NewFromUTFString("inside");
    ooObject* integer = ooObject_New(fInteger, 0);
    static int notAnObject;
    const void* cases[] = {
        &notAnObject,                                        // static data
        reinterpret_cast<const char*>(string) + 4,           // inside a live object
        reinterpret_cast<const char*>(string) + 1,           // not word-aligned
        Name("a string outside the heap"),                   // looks like a string, not on it
        reinterpret_cast<const void*>(uintptr_t{0x10}),      // unmapped
        reinterpret_cast<const void*>(uintptr_t{0xFFFFFFF0}),
    };
    for (const void* p : cases) {
        EXPECT_EQ(Format("%S", p), "(invalid:0x" + Hex(p) + ")");
        EXPECT_EQ(Format("%O", p), "0x" + Hex(p) + ":<INVALID>");
    }
    EXPECT_EQ(Format("%S", integer), "(invalid:0x" + Hex(integer) + ")")
        << "a live object of another class is not read as a string";
    EXPECT_EQ(Format("%S|%O", nullptr, nullptr), "(null)|(null)");
}

// The current thread's own record, named by a heap string, by none, or by a damaged
// name reference.
TEST_F(ObjectPrintfTest, ThreadsPrintTheirNameString) {
    ooThread* thread = ooThread_Current();
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(thread->fJavaThread, nullptr);
    ooObject* saved = thread->fName;
    static int notAString;
    struct Case {
        ooObject* name;
        std::string expected;
    };
    ooObject* worker = ooJString_NewFromUTFString("worker-7");
    const Case cases[] = {
        {worker, "worker-7"},
        {CharsOnly({'t', 0x00E9}), "t\xC3\xA9"},
        {nullptr, "(unnamed:0x" + Hex(thread) + ")"},
        {reinterpret_cast<ooObject*>(&notAString), "(invalid:0x" + Hex(&notAString) + ")"},
    };
    for (const Case& c : cases) {
        thread->fName = c.name;
        EXPECT_EQ(Format("%T", thread), c.expected);
    }
    thread->fName = worker;
    EXPECT_EQ(Format("%-10T|%.3T", thread, thread), "worker-7  |wor");
    EXPECT_EQ(Format("%T", nullptr), "(null)");
    thread->fName = saved;
}

// Another thread's record is read only when it is a live record-sized block of the
// native heap; anything else prints as invalid without being asked for its name.
TEST_F(ObjectPrintfTest, OnlyThreadRecordsAreAskedForTheirName) {
    ooThread* record = AllocThreadRecord();
    ASSERT_NE(record, nullptr);
    record->fName = ooJString_NewFromUTFString("helper");
    EXPECT_EQ(Format("%T", record), "helper");
    record->fName = nullptr;
    EXPECT_EQ(Format("%T", record), "(unnamed:0x" + Hex(record) + ")");

    void* small = VarneAlloc(16);
    static ooThread notOnTheHeap;
    const void* invalid[] = {small, &notOnTheHeap, reinterpret_cast<const char*>(record) + 4,
                             reinterpret_cast<const void*>(uintptr_t{0x10})};
    for (const void* p : invalid) EXPECT_EQ(Format("%T", p), "(invalid:0x" + Hex(p) + ")");
    VarneFree(small);
    FreeThreadRecord(record);
    EXPECT_EQ(Format("%T", record), "(invalid:0x" + Hex(record) + ")") << "a freed record";
}

}  // namespace
