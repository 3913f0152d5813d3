// The heap dump over a small heap, whole and damaged, and the GC log kept in memory: the
// records a collection writes, their text form, and the log when it is off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"

namespace {

// Compares the text of the heap dump and the GC log with lines built from the addresses and sizes
// of real blocks. The fixture makes fresh heaps with one leaf class, New and AllocRaw fill them,
// and a capturing stream collects what DumpHeap or PrintGCLog writes. Damaged words are put back
// after the dump. The log tests change the environment first, then reset the log, then collect,
// and TearDown clears the settings in the same order so that the next test starts with the log
// off.
struct Captured : ooOutputStream {
    std::string fText;
    void Write(const char* data, int length) override { fText.append(data, length); }
};

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}
uint32_t Address(const void* p) { return reinterpret_cast<uint32_t>(p); }

// A block's size as the dump prints it.
std::string SizeOf(const void* payload) { return std::to_string(HeaderSize(*HeaderOf(const_cast<void*>(payload)))); }

// A dump opens with this line and, when no block is corrupt, also ends with it.
const std::string kSeparator = "==============================================================\n";

class MemoryReportTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        gScanNativeStacks = false;
        ooThread_Current()->fResultObject = nullptr;
        fLeaf = NewClass("Leaf", 16);
    }
    void TearDown() override {
        // The variables go before the reset, so that the log does not take up this test's settings
        // again.
        unsetenv("VARNE_GCLOG");
        unsetenv("VARNE_GCLOG_DUMP");
        ResetGCLogForTest();
        gScanNativeStacks = true;
        fHeap->fGCDisableCount = 1;
        // Frees only the name strings; the class records and method tables are blocks of the heap
        // and are not in this list.
        for (void* p : fKeep) std::free(p);
    }
    // A class whose record and method table are raw blocks of the heap, as the heap dump
    // expects of real classes; named by a string outside the heap.
    ooClass* NewClass(const char* name, uint32_t instanceSize) {
        ooClass* cls = static_cast<ooClass*>(fHeap->AllocRaw(sizeof(ooJClass)));
        // Clears the record, so the fields not set below are zero whatever the raw block held.
        std::memset(cls, 0, sizeof(ooJClass));
        cls->fCVTable = static_cast<ooVTable*>(fHeap->AllocRaw(sizeof(ooVTable)));
        std::memset(cls->fCVTable, 0, sizeof(ooVTable));
        // Closes the circle between class and method table; the dump starts from an object's class
        // word, which is the table's address, and needs this link to reach the name.
        cls->fCVTable->fClass = cls;
        cls->fFlags = ooRESOLVED;
        cls->fInstanceSize = instanceSize;
        ooString* text = static_cast<ooString*>(Keep(std::calloc(1, sizeof(ooString) + 8)));
        text->fUTFText = reinterpret_cast<uint8_t*>(const_cast<char*>(name));
        cls->fName = text;
        return cls;
    }
    void* Keep(void* p) {
        fKeep.push_back(p);
        return p;
    }
    ooObject* New(ooClass* cls, uint32_t size) {
        ooObject* object = static_cast<ooObject*>(
            fHeap->AllocObject(size, false, reinterpret_cast<uint32_t>(cls->fCVTable)));
        RetireThreadAllocationCache();
        return object;
    }
    // Captures one whole dump as a string. Each call reads the heap anew, so a test can compare it
    // before and after a repair.
    std::string Dump() {
        Captured out;
        fHeap->DumpHeap(&out);
        return out.fText;
    }

    ooMemory* fHeap = nullptr;
    ooClass* fLeaf = nullptr;
    std::vector<void*> fKeep;
};

// ---- The heap dump.

TEST_F(MemoryReportTest, TheHeapDumpListsEveryKindOfBlockBetweenSeparators) {
    // 400 bytes are enough for a block of the region itself, listed as OBJ; 16 bytes go into a
    // sub-heap.
    ooObject* big = New(fLeaf, 400);
    ooObject* small = New(fLeaf, 16);
    void* raw = fHeap->AllocRaw(200);
    std::string dump = Dump();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(dump.rfind(kSeparator, 0), 0u) << "opens with the separator";
    EXPECT_EQ(dump.substr(dump.size() - kSeparator.size()), kSeparator) << "a sound heap ends with the separator";
    EXPECT_EQ(dump.find("CORRUPT"), std::string::npos) << dump;
    EXPECT_NE(dump.find(Hex(Address(big)) + " OBJ [" + SizeOf(big) + "] Leaf\n"), std::string::npos) << dump;
    // A small object lives in a sub-heap: "S" for its size, the sub-heap's lines around it.
    EXPECT_NE(dump.find(Hex(Address(small)) + " SOBJ [" + SizeOf(small) + "] Leaf\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(Hex(Address(raw)) + " RAW [" + SizeOf(raw) + "]\n"), std::string::npos) << dump;
    std::smatch sub;
    ASSERT_TRUE(std::regex_search(dump, sub, std::regex("(0x[0-9A-F]{8}) SHEAP \\[16384\\]\n")));
    // The match gives the sub-heap's printed address, and base 16 accepts its 0x prefix. A
    // sub-heap listed at 0x00001000 must have its end line at 0x00005000.
    uint32_t subStart = static_cast<uint32_t>(std::stoul(sub[1].str(), nullptr, 16));
    EXPECT_NE(dump.find(Hex(subStart + 16384) + " ++++++ HEAP MAGIC END " + std::string(60, '+') + "\n"),
              std::string::npos)
        << "the sub-heap ends with its magic line at its end address";
    EXPECT_TRUE(std::regex_search(dump, std::regex("0x[0-9A-F]{8} FREE \\[\\d+\\]\n"))) << "the free rest of the region";
}

TEST_F(MemoryReportTest, DamagedBoundaryTagsGiveTheirCorruptLinesAndTheCount) {
    ooObject* object = New(fLeaf, 400);
    void* raw = fHeap->AllocRaw(300);
    // Allocated between the raw block and the one to be freed, so that the damaged tags do not
    // belong to neighbours.
    ooObject* spacer = New(fLeaf, 400);
    ooObject* freed = New(fLeaf, 600);
    New(fLeaf, 400);  // keeps the freed block from merging with the free rest
    (void)spacer;
    fHeap->Free(freed);
    uint32_t* objectBlock = HeaderOf(object);
    uint32_t* rawBlock = HeaderOf(raw);
    uint32_t* freeBlock = HeaderOf(freed);
    // The sizes are read while the heap is whole; they locate the tags and also appear in the
    // expected lines as the right values.
    uint32_t objectSize = HeaderSize(*objectBlock), rawSize = HeaderSize(*rawBlock), freeSize = HeaderSize(*freeBlock);
    ASSERT_TRUE(HeaderIsFree(*freeBlock));
    // The boundary tag is the last word of a block and repeats its size. In a block of 408 bytes
    // it is word 101, counted from the header.
    uint32_t* objectTag = &objectBlock[objectSize / 4 - 1];
    uint32_t* rawTag = &rawBlock[rawSize / 4 - 1];
    uint32_t* freeTag = &freeBlock[freeSize / 4 - 1];
    // The three false values below differ from each other, so each printed line can be traced to
    // its own tag.
    uint32_t saved[3] = {*objectTag, *rawTag, *freeTag};
    *objectTag = 11;
    *rawTag = 22;
    *freeTag = 33;
    std::string dump = Dump();
    *objectTag = saved[0];
    *rawTag = saved[1];
    *freeTag = saved[2];
    // The number after CORRUPT tells the kind of block: 3 for an object, 2 for a raw block, 1 for
    // a free one. Only the object's line also gives the address of the tag.
    const struct {
        std::string line;
    } expected[] = {
        {Hex(Address(objectBlock)) + " BLOCK CORRUPT3 [11 should be " + std::to_string(objectSize) + "] [" +
         Hex(Address(objectTag)) + "]\n"},
        {Hex(Address(rawBlock)) + " BLOCK CORRUPT2 [22 should be " + std::to_string(rawSize) + "]\n"},
        {Hex(Address(freeBlock)) + " BLOCK CORRUPT1 [33 should be " + std::to_string(freeSize) + "]\n"},
        {kSeparator + "**************> CORRUPT BLOCKS : 3\n"},
    };
    for (const auto& row : expected) EXPECT_NE(dump.find(row.line), std::string::npos) << row.line << dump;
    EXPECT_EQ(Dump().find("CORRUPT"), std::string::npos) << "the repaired heap is sound";
}

TEST_F(MemoryReportTest, AClassWordOutsideTheHeapsEndsTheDumpAtItsObject) {
    // Three objects in a row: the first must still be listed, the second carries the bad word, and
    // the third must not appear.
    ooObject* first = New(fLeaf, 400);
    ooObject* bad = New(fLeaf, 400);
    ooObject* after = New(fLeaf, 400);
    uint32_t saved = bad->fVTable;
    // Static memory can be read but belongs to neither heap, so the class word is rejected for
    // where it points and not because a read fails.
    static uint32_t outside[4];
    bad->fVTable = Address(outside);
    std::string dump = Dump();
    bad->fVTable = saved;
    EXPECT_NE(dump.find(Hex(Address(first)) + " OBJ [" + SizeOf(first) + "] Leaf\n"), std::string::npos) << dump;
    // The separator is part of the expected text, which shows that the dump closes directly after
    // the bad line.
    EXPECT_NE(dump.find(Hex(Address(bad)) + " OBJ [" + SizeOf(bad) + "] fVTable = " + Hex(Address(outside)) + " *BAD*\n" + kSeparator),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find(Hex(Address(after))), std::string::npos) << "nothing after the bad object is read";
}

TEST_F(MemoryReportTest, AnObjectWithoutClassWordIsListedAsPartial) {
    ooObject* partial = static_cast<ooObject*>(fHeap->AllocObject(400, false, 0));
    // This object is allocated without New, so the cache has to be retired by hand before the
    // dump.
    RetireThreadAllocationCache();
    std::string dump = Dump();
    EXPECT_NE(dump.find("  PARTIALOBJECT " + Hex(Address(partial)) + " : " + SizeOf(partial) + "\n"), std::string::npos)
        << dump;
    // Gives the object a class, so the heap is not left with a half-made one.
    partial->fVTable = reinterpret_cast<uint32_t>(fLeaf->fCVTable);
}

// ---- The GC log in memory.

TEST_F(MemoryReportTest, ACollectionLogsItsFreedObjectsAndTheTextFormNamesThem) {
    setenv("VARNE_GCLOG", "1", 1);
    setenv("VARNE_GCLOG_DUMP", "1", 1);
    // Comes after both variables are set, so that the log starts from them.
    ResetGCLogForTest();
    std::vector<uint32_t> dropped;
    // Only the addresses are kept, as plain numbers, so the list does not hold the objects alive.
    for (int i = 0; i < 5; i++) dropped.push_back(Address(New(fLeaf, 400)));
    fHeap->CollectGarbage(kGCFull);
    ASSERT_NE(fHeap->fGCLog, nullptr);
    EXPECT_EQ(VMKeyTable.fWords[kKeyWordGCLog], Address(fHeap->fGCLog)) << "the key table names the newest buffer";
    // Read after the collection, so it is the number in that collection's records; the local
    // record added next carries the same one.
    uint32_t number = fHeap->fGCNumber;
    // A word that is no object is logged with class 0, printed as NULL.
    GCLogLocal(fHeap, 3, 0x1234);
    Captured out;
    fHeap->PrintGCLog(&out);
    std::string prefix = "[GCLOG#" + std::to_string(number) + "]";
    EXPECT_EQ(out.fText.rfind("\n" + std::string(73, '-') + "\n" + prefix + "START\n", 0), 0u) << out.fText;
    // One C record for each dropped object that the collection freed (a word left in a
    // register or a stack slot may keep one), and at least one was freed.
    int freed = 0;
    for (uint32_t object : dropped) {
        // The header at the old address tells whether the object is gone. The log must name it
        // exactly in that case, so both a missing and a surplus record fail.
        bool gone = !HeaderIsObject(*HeaderOf(reinterpret_cast<void*>(object)));
        freed += gone ? 1 : 0;
        EXPECT_EQ(out.fText.find(prefix + "C " + Hex(object) + " Leaf\n") != std::string::npos, gone) << out.fText;
    }
    EXPECT_GE(freed, 1);
    EXPECT_NE(out.fText.find(prefix + "DONE\n" + prefix + "LOCAL 3, 0x00001234 NULL\n" + std::string(73, '-') + "\n"),
              std::string::npos)
        << out.fText;
    // With N = 1 the next collection's buffer replaces this one.
    void* first = fHeap->fGCLog;
    fHeap->CollectGarbage(kGCFull);
    ASSERT_NE(fHeap->fGCLog, nullptr);
    // An empty link to a next buffer shows that the second collection did not chain the earlier
    // one behind its own.
    EXPECT_EQ(static_cast<ooGCLogBuffer*>(fHeap->fGCLog)->fNext, nullptr) << "only the newest buffer is kept";
    (void)first;
}

TEST_F(MemoryReportTest, WithTheLogOffNothingIsRecordedOrPrinted) {
    // Only the dump variable is set here, which shows that it does not turn the log on by itself.
    setenv("VARNE_GCLOG_DUMP", "1", 1);
    ResetGCLogForTest();
    New(fLeaf, 400);
    fHeap->CollectGarbage(kGCFull);
    // A record asked for by hand must be dropped as well, without creating a buffer.
    GCLogLocal(fHeap, 1, 0x1234);
    EXPECT_EQ(fHeap->fGCLog, nullptr);
    EXPECT_EQ(VMKeyTable.fWords[kKeyWordGCLog], 0u);
    Captured out;
    fHeap->PrintGCLog(&out);
    EXPECT_EQ(out.fText, "");
}

TEST_F(MemoryReportTest, TheKeyTableHeaderCarriesItsFixedWords) {
    const uint32_t* words = VMKeyTable.fWords;
    EXPECT_EQ(words[0], 0x5AB0BEEFu);
    EXPECT_EQ(words[1], 6u);
    EXPECT_EQ(words[2], 0x8888u);
    // These four positions share one value, so the index is printed to tell which one failed.
    for (int i : {6, 7, 9, 10}) EXPECT_EQ(words[i], 4u) << i;
}

}  // namespace
