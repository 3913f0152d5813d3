// The collector's roots in the name space and the thread records: which slots each scan
// hands to which visitor, and that marked values are passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Threads/ooThread.h"
#include "ServicesFixture.h"

namespace {

// The visitors are plain functions with no object of their own, so they record into globals, which
// SetUp empties before each test. What is stored is the address of the visited slot, not the value
// in it.
std::vector<void*> sObjectSlots;
std::vector<void*> sClassSlots;
std::vector<void*> sReferenceSlots;
std::vector<void*> sStackSlots;
// Counted instead of asserted in the visitors; TearDown checks the total once for each test.
int sWrongWords = 0;

// Every visitor checks that the two words of the scan came through.
void* const kWordA = reinterpret_cast<void*>(0xA1);
// Markers that are compared but never dereferenced. They differ from each other, so a scan that
// swaps the two words is noticed.
void* const kWordB = reinterpret_cast<void*>(0xB2);
void CheckWords(void* a, void* b) {
    if (a != kWordA || b != kWordB) ++sWrongWords;
}
void VisitObject(uint32_t* slot, void* a, void* b) { CheckWords(a, b); sObjectSlots.push_back(slot); }
void VisitClass(uint32_t* slot, void* a, void* b) { CheckWords(a, b); sClassSlots.push_back(slot); }
void VisitReference(uint32_t* slot, void* a, void* b) { CheckWords(a, b); sReferenceSlots.push_back(slot); }
void VisitStack(uint32_t* slot, void* a, void* b) { CheckWords(a, b); sStackSlots.push_back(slot); }

class CollectingStream : public ooOutputStream {
public:
    // Appends by length and does not rely on a terminating zero in the data.
    void Write(const char* data, int length) override { fText.append(data, static_cast<size_t>(length)); }
    std::string fText;
};

// Eight hex digits are enough because pointers are 32 bits wide here. With the 0x prefix and the
// terminator that is 11 of the 16 characters. A null pointer gives 0x00000000, the form the trace
// uses for an empty field.
std::string Hex(const void* p) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

bool Has(const std::vector<void*>& slots, const void* slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

class RootScans : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The lists outlive a test, so slots of the previous one would otherwise satisfy or break
        // the checks of the next.
        for (auto* slots : {&sObjectSlots, &sClassSlots, &sReferenceSlots, &sStackSlots}) slots->clear();
        sWrongWords = 0;
    }
    void TearDown() override {
        EXPECT_EQ(sWrongWords, 0) << "the scans pass their two words to every visitor";
        ServicesTest::TearDown();
    }
    // A class with two static reference slots (the first holding object) in its static
    // table and a reflection cache whose slot 2 holds cached.
    void GiveStaticsAndCache(ooClass* cls, ooObject* object, ooObject* cached) {
        fStatics = static_cast<ooObject**>(NativeAlloc(2 * sizeof(ooObject*)));
        fStatics[0] = object;
        // Left null on purpose: the scans are expected to skip an empty static slot.
        fStatics[1] = nullptr;
        uint32_t* table = static_cast<uint32_t*>(NativeAlloc(2 * sizeof(uint32_t)));
        // The static table holds addresses of slots, not object pointers, so a visitor receives
        // &fStatics[0] itself and can update the field. The cast relies on 32-bit pointers.
        table[0] = reinterpret_cast<uint32_t>(&fStatics[0]);
        table[1] = reinterpret_cast<uint32_t>(&fStatics[1]);
        cls->fGCStaticTable = table;
        cls->fGCStaticTableSize = 2;
        fCache = static_cast<ooObject**>(NativeAlloc(8 * sizeof(ooObject*)));
        // The remaining seven cache slots must be null, because any value left in them would look
        // like a root.
        std::memset(fCache, 0, 8 * sizeof(ooObject*));
        fCache[2] = cached;
        cls->fReflectionCache = fCache;
    }
    // The link of the class table that holds the class.
    ooClass** LinkOf(ooClass* cls) {
        for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
            for (ooClass** link = &fNameSpace->fClassTable[b]; *link != nullptr; link = &(*link)->fLink)
                if (*link == cls) return link;
        return nullptr;
    }
    // The meaning of the mark bit depends on the heap's parity. With odd parity a set bit means
    // marked; with even parity a clear bit does. So the bit is set when the wanted state equals
    // the parity and cleared otherwise, for example cleared to mark an object under even parity.
    static void SetMarked(void* object, bool marked) {
        uint32_t* header = HeaderOf(object);
        bool bit = (gObjectHeap->fMarkParity & 1) != 0;
        if (marked == bit) *header |= kBlockMark;
        else *header &= ~kBlockMark;
    }

    // Kept as members so that the tests can compare visited slots with the addresses of these
    // arrays.
    ooObject** fStatics = nullptr;
    ooObject** fCache = nullptr;
};

TEST_F(RootScans, TheTableScanVisitsStringsAndClassesAndTheirReferences) {
    // The setting is global and stays on until TearDown puts it back.
    gRootScanSettings.fAllRoots = true;
    ooJClass* cls = AddClass("services/test/Roots");
    ooObject* held = NewInstance(fLoaderClass);
    ooObject* cached = NewInstance(fLoaderClass);
    GiveStaticsAndCache(cls, held, cached);
    // Interned as weak by the second argument, in contrast to fName_Object, whose link the scan
    // must visit.
    ooString* weak = fNameSpace->InternString(
        ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>("weakly interned"), -1, false), true);
    ooString** weakLink = nullptr;
    ooString** objectLink = nullptr;
    // Strings are found by link for the same reason as classes in LinkOf: the scan reports the
    // pointer that leads to the string.
    for (uint32_t b = 0; b < fNameSpace->fConstStrTabSize; ++b)
        for (ooString** link = &fNameSpace->fConstStrHT[b]; *link != nullptr; link = &(*link)->fLink) {
            if (*link == weak) weakLink = link;
            if (*link == fNameSpace->fName_Object) objectLink = link;
        }
    ASSERT_NE(weakLink, nullptr);
    ASSERT_NE(objectLink, nullptr);

    fNameSpace->ScanRoots(VisitObject, VisitClass, kWordA, kWordB);
    EXPECT_TRUE(Has(sClassSlots, objectLink));
    EXPECT_FALSE(Has(sClassSlots, weakLink)) << "weak strings are left to marking";
    EXPECT_TRUE(Has(sClassSlots, LinkOf(cls)));
    // An exact comparison, so it also shows that the null static slot and the seven empty cache
    // slots were skipped, and that statics come before the cache.
    EXPECT_EQ(sObjectSlots, (std::vector<void*>{&fStatics[0], &fCache[2]}));
    // Besides being visited, the class is passed to the root reporting service, which the fixture
    // replaces with a recorder.
    EXPECT_TRUE(std::find(fFake.fReported.begin(), fFake.fReported.end(),
                          std::make_pair(5, reinterpret_cast<ooObject*>(cls))) != fFake.fReported.end());

    // Without a class visitor the object visitor gets everything.
    sObjectSlots.clear();
    sClassSlots.clear();
    fNameSpace->ScanRoots(VisitObject, nullptr, kWordA, kWordB);
    EXPECT_TRUE(sClassSlots.empty());
    EXPECT_TRUE(Has(sObjectSlots, LinkOf(cls)));
    EXPECT_TRUE(Has(sObjectSlots, objectLink));
    EXPECT_TRUE(Has(sObjectSlots, &fCache[2]));
}

TEST_F(RootScans, MarkedValuesArePassedOver) {
    ooJClass* cls = AddClass("services/test/Marked");
    ooObject* held = NewInstance(fLoaderClass);
    ooObject* cached = NewInstance(fLoaderClass);
    GiveStaticsAndCache(cls, held, cached);
    // The states are set explicitly, so the test does not depend on how the current parity makes
    // new objects look.
    SetMarked(cls, true);
    SetMarked(held, true);
    SetMarked(cached, false);

    fNameSpace->ScanRoots(VisitObject, VisitClass, kWordA, kWordB);
    EXPECT_FALSE(Has(sClassSlots, LinkOf(cls)));
    EXPECT_EQ(sObjectSlots, (std::vector<void*>{&fCache[2]})) << "a marked class still has its references scanned";

    // The reverse arrangement shows that each value is judged by its own mark: now the class link
    // and the static slot are visited and the cache slot is left out.
    SetMarked(cls, false);
    SetMarked(held, false);
    SetMarked(cached, true);
    sObjectSlots.clear();
    sClassSlots.clear();
    fNameSpace->ScanRoots(VisitObject, VisitClass, kWordA, kWordB);
    EXPECT_TRUE(Has(sClassSlots, LinkOf(cls)));
    EXPECT_EQ(sObjectSlots, (std::vector<void*>{&fStatics[0]}));
}

TEST_F(RootScans, TheRootTraceNamesEachClassAndItsStaticReferenceFields) {
    gRootScanSettings.fAllRoots = true;
    CollectingStream trace;
    gRootScanSettings.fTrace = &trace;
    ooJClass* cls = AddClass("services/test/Traced");
    ooObject* held = NewInstance(fLoaderClass);
    GiveStaticsAndCache(cls, held, nullptr);
    ooField* fields = NewFieldArray(cls, 3);
    // Clears the fields that the loop below does not set, so the trace reads no leftover values
    // from them.
    std::memset(static_cast<void*>(fields), 0, 3 * sizeof(ooField));
    const char* kNames[] = {"held", "empty", "count"};
    // The flags decide what is traced: held and empty are static references, one object and one
    // array, while count is static but no reference and must not appear.
    const uint16_t kFlags[] = {ooSTATIC | ooOBJECTREF, ooSTATIC | ooARRAYREF, ooSTATIC};
    int32_t count = 4;
    void* kAddresses[] = {&fStatics[0], &fStatics[1], &count};
    for (int i = 0; i < 3; ++i) {
        fields[i].fName = fNameSpace->Intern(kNames[i], -1);
        fields[i].fFlags = kFlags[i];
        // The two reference fields point at the same slots as the static table, so a traced field
        // and a scanned root are one address.
        fields[i].fAddress = kAddresses[i];
        fields[i].fClass = cls;
    }

    fNameSpace->ScanRoots(VisitObject, VisitClass, kWordA, kWordB);
    // First the class address alone, then the address with the name, then one line for each static
    // reference field. The empty field gets a line too, although a null slot is otherwise skipped.
    const std::string expected = "[RC] " + Hex(cls) + "\n[RC] " + Hex(cls) + " services/test/Traced\n" +
                                 " [services/test/Traced.held] : " + Hex(held) + "\n" +
                                 " [services/test/Traced.empty] : 0x00000000\n";
    // The trace covers the other classes of the table as well, so the block is searched for within
    // it. A failure prints just the first 400 characters.
    EXPECT_NE(trace.fText.find(expected), std::string::npos) << trace.fText.substr(0, 400);
    EXPECT_EQ(trace.fText.find("Traced.count"), std::string::npos);
    // With the trace, static fields go to the class visitor.
    EXPECT_TRUE(Has(sClassSlots, &fStatics[0]));
    EXPECT_FALSE(Has(sObjectSlots, &fStatics[0]));
}

TEST_F(RootScans, LoaderClassesBringTheirLoaderConstantsAndStatics) {
    gRootScanSettings.fAllRoots = true;
    UseCharArrays();
    ooObject* loader = NewInstance(fLoaderClass);
    ooJClass* collectable = NewClass("loaded/Collectable");
    collectable->fClassLoader = loader;
    // Five entries, of which 1 to 4 are filled; entry 0 of a Java constant pool is not used.
    NewConstantPool(collectable, 5);
    ooString* plain = ooString::NewFromUTF8(reinterpret_cast<const uint8_t*>("plain"), -1, false);
    const uint16_t kChars[] = {'u', 't', 'f'};
    ooString* withChars = ooString::NewFromUnicode(kChars, 3);
    ooString::EnsureUnicode(withChars);
    ASSERT_NE(withChars->fUnicodeChars, nullptr);
    collectable->fTags[1] = ooCONST_UTF8;
    collectable->fConstants[1] = reinterpret_cast<uint32_t>(plain);
    collectable->fTags[2] = ooCONST_CLASS;
    // The same string as in entry 1, but under a class tag. It is missing from the expected slots,
    // so the tag decides, not the value.
    collectable->fConstants[2] = reinterpret_cast<uint32_t>(plain);
    collectable->fTags[3] = ooCONST_UTF8;
    // This entry yields two roots, the constant itself and the string's fUnicodeChars slot; plain
    // yields one.
    collectable->fConstants[3] = reinterpret_cast<uint32_t>(withChars);
    collectable->fTags[4] = ooCONST_INTEGER;
    // An integer is not a pointer; treating 7 as one would hand the collector a bad address.
    collectable->fConstants[4] = 7;
    ooObject* held = NewInstance(fLoaderClass);
    GiveStaticsAndCache(collectable, held, nullptr);
    ooClass* system = NewClass("loaded/System");
    // Three slots for two classes. The array and the count are set by hand because NewLoader adds
    // no spare slot.
    ooArray* data = ClassArray({collectable, system}, 1);
    fFake.fClassesData[loader] = data;
    fFake.fClassesCount[loader] = 2;
    fNameSpace->RegisterClassLoader(loader);

    fNameSpace->ScanLoaderClassRoots(VisitObject, VisitClass, kWordA, kWordB);
    // The comparison includes the order: the array slot that holds the class, its loader, then its
    // constants by index, with a string's characters right after the string.
    const std::vector<void*> kClassSlots = {&data->fClass[0], &collectable->fClassLoader, &collectable->fConstants[1],
                                            &collectable->fConstants[3], &withChars->fUnicodeChars};
    EXPECT_EQ(sClassSlots, kClassSlots) << "a class without a loader and the empty slot are not roots here";
    EXPECT_EQ(sObjectSlots, (std::vector<void*>{&fStatics[0]}));
}

TEST_F(RootScans, ThreadRecordsGiveTheirObjects) {
    gRootScanSettings.fAllRoots = true;
    // The test borrows the record of the thread it runs on, so the original values are saved here
    // and put back at the end. The checks after the first ASSERT are EXPECTs, which do not return
    // early, so the restoring lines are reached even when one fails.
    ooThread* thread = ooThread_Current();
    ASSERT_TRUE(thread->fStarted);
    ooObject* savedEngineRoot = thread->fEngineRoot;
    ooObject* savedPending = thread->fPendingException;
    ooObject* savedJavaThread = thread->fJavaThread;
    thread->fEngineRoot = NewInstance(fLoaderClass);
    thread->fPendingException = NewInstance(fLoaderClass);
    thread->fJavaThread = NewInstance(fLoaderClass);
    ooObject* savedName = thread->fName;
    thread->fName = NewInstance(fLoaderClass);

    // The Java thread object goes to the class visitor; the engine root, the pending exception and
    // the name go to the reference visitor. The null argument means that no stack visitor is
    // given.
    fNameSpace->ScanThreadRoots(VisitObject, VisitClass, VisitReference, nullptr, kWordA, kWordB);
    EXPECT_TRUE(Has(sClassSlots, &thread->fJavaThread));
    EXPECT_TRUE(Has(sReferenceSlots, &thread->fEngineRoot));
    EXPECT_TRUE(Has(sReferenceSlots, &thread->fPendingException));
    EXPECT_TRUE(Has(sReferenceSlots, &thread->fName));
    EXPECT_FALSE(Has(sReferenceSlots, &thread->fJavaThread));
    EXPECT_TRUE(std::find(fFake.fReported.begin(), fFake.fReported.end(), std::make_pair(6, thread->fJavaThread)) !=
                fFake.fReported.end());

    // A stack visitor takes the reference visitor's place.
    sReferenceSlots.clear();
    fNameSpace->ScanThreadRoots(VisitObject, VisitClass, VisitReference, VisitStack, kWordA, kWordB);
    // Nothing may still reach the reference visitor, although it is passed again.
    EXPECT_TRUE(sReferenceSlots.empty());
    EXPECT_TRUE(Has(sStackSlots, &thread->fPendingException));

    thread->fEngineRoot = savedEngineRoot;
    thread->fPendingException = savedPending;
    thread->fJavaThread = savedJavaThread;
    thread->fName = savedName;
}

}  // namespace
