// The heap walk, and what the verifier, the walk and marking do with a corrupted heap:
// a finding they can print without leaving a block is printed and the check goes on; a
// step that would leave a block (a size past its region or sub-heap, a class word that is
// not a class) ends the process with its message instead; marking hands a bad object to
// the corruption report, which prints it and writes the report file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooHeapWalk.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Tests the heap checks by damaging one word at a time. The fixture makes fresh heaps and
// hand-made classes, and a test allocates blocks through New, overwrites a header, tag, field or
// class word, and compares the text or exit that follows. Damage that ends the process is met in a
// death-test child, so the parent still holds the damaged heap afterwards, puts the word back and
// goes on. Most tests close with a CheckHeap that must find nothing, which shows that the repair
// was complete. The walk callbacks share the list sItems, which the walk test clears before each
// walk.
struct Captured : ooOutputStream {
    std::string fText;
    void Write(const char* data, int length) override { fText.append(data, length); }
};

// Pads to eight upper-case digits, the form the heap messages use: 0x1234 becomes 0x00001234. Ten
// characters and the terminator fit in the buffer.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}
// The cast compiles only where a pointer has 32 bits, the same width as the class words and
// headers it is compared with.
uint32_t Address(const void* p) { return reinterpret_cast<uint32_t>(p); }

// An address that is certainly not mapped: a page given back.
uint32_t UnmappedAddress() {
    // Mapping a page first lets the kernel choose the address, so the word looks like a plausible
    // pointer and fails only when something reads through it.
    void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(page, MAP_FAILED);
    munmap(page, 4096);
    return Address(page);
}

class HeapWalkTest : public ::testing::Test {
public:
    void SetUp() override {
        // An ASSERT in SetUp also skips the test body, so no test runs on heaps that were not
        // made.
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        // This flag and the thread's result object outlive the fixture, so TearDown sets both
        // again for the tests that follow.
        gScanNativeStacks = false;
        ooThread_Current()->fResultObject = nullptr;
        fLeaf = NewClass(16, 0);
        fArray = NewClass(16, ooARRAYCLASS | ooREFERENCES);
    }
    void TearDown() override {
        gScanNativeStacks = true;
        fHeap->fGCDisableCount = 1;
        ooThread_Current()->fResultObject = nullptr;
        // The class records go last. Objects still in the heap point at their method tables, so
        // nothing may check or walk this heap from here on.
        for (void* p : fKeep) std::free(p);
    }
    // Builds the least a class needs here: a zeroed record and a method table that point at each
    // other. An object's class word holds the table's address, and the checks go from the table to
    // the class and back, so both links must be set.
    ooClass* NewClass(uint32_t instanceSize, uint16_t internal) {
        ooClass* cls = static_cast<ooClass*>(Keep(std::calloc(1, sizeof(ooJClass))));
        cls->fCVTable = static_cast<ooVTable*>(Keep(std::calloc(1, sizeof(ooVTable))));
        cls->fCVTable->fClass = cls;
        cls->fFlags = ooRESOLVED;
        cls->fInstanceSize = instanceSize;
        cls->fInternal = internal;
        return cls;
    }
    // Returns its argument so that it can wrap an allocation in place. The pointer must come from
    // calloc or malloc, since TearDown passes it to free.
    void* Keep(void* p) {
        fKeep.push_back(p);
        return p;
    }
    // The block size is given apart from the class's instance size, so a test can ask for 4000
    // bytes of the 16-byte leaf class to get a large block.
    ooObject* New(ooClass* cls, uint32_t size) {
        ooObject* object = static_cast<ooObject*>(
            fHeap->AllocObject(size, false, reinterpret_cast<uint32_t>(cls->fCVTable)));
        // Retired after each object, so that no test checks or walks the heap while this thread's
        // allocation cache is still open.
        RetireThreadAllocationCache();
        return object;
    }

    ooMemory* fHeap = nullptr;
    ooClass* fLeaf = nullptr;
    ooClass* fArray = nullptr;
    std::vector<void*> fKeep;
};

// ---- The walk.

std::vector<ooHeapWalkRecord> sItems;
// Stores a copy, because the walk hands over the same record for each item and overwrites it.
bool Collect(ooHeapWalkRecord* item) {
    sItems.push_back(*item);
    return true;
}
// Counts its calls in the record itself, so a result of 1 shows both that the counter was cleared
// first and that no second call came.
bool StopAtOnce(ooHeapWalkRecord* item) {
    sItems.push_back(*item);
    item->fUser[0]++;
    return false;
}

TEST_F(HeapWalkTest, TheWalkReportsRegionsThenTheirBlocksAndStepsIntoSubHeaps) {
    // The two sizes take different paths: 4000 bytes become a block of the region itself, 16 bytes
    // go into a sub-heap.
    ooObject* big = New(fLeaf, 4000);
    std::vector<ooObject*> small;
    for (int i = 0; i < 20; i++) small.push_back(New(fLeaf, 16));
    sItems.clear();
    ooHeapWalkRecord record;
    // Junk values, so the zero expected after the walk can only come from the walk's own clearing.
    record.fUser[0] = record.fUser[1] = 77;
    EXPECT_TRUE(WalkHeap(fHeap, &record, Collect));
    EXPECT_EQ(record.fUser[0], 0u) << "cleared at the start";
    ASSERT_FALSE(sItems.empty());
    EXPECT_EQ(sItems[0].fKind, kWalkRegion);
    // Addresses rise inside each region, and every block lies inside its region.
    uint32_t regionStart = 0, regionEnd = 0, last = 0;
    int objects = 0, subHeaps = 0;
    bool foundBig = false;
    for (size_t i = 0; i < sItems.size(); i++) {
        const ooHeapWalkRecord& item = sItems[i];
        uint32_t at = Address(item.fAddress);
        if (item.fKind == kWalkRegion) {
            // Starting from the region's own address makes the strict comparison below hold for
            // the first block too.
            regionStart = last = at;
            regionEnd = at + item.fSize;
            continue;
        }
        EXPECT_GT(at, last) << i;
        // The address is the payload's, four bytes past the header, while the size counts the
        // whole block. A block that ends exactly at the region's end therefore gives regionEnd +
        // 4.
        EXPECT_LE(at + item.fSize, regionEnd + 4) << i;
        EXPECT_GT(at, regionStart);
        last = at;
        if (item.fKind == kWalkObject) {
            objects++;
            EXPECT_EQ(item.fClass, fLeaf);
            if (item.fAddress == big) foundBig = true;
        } else {
            EXPECT_EQ(item.fClass, nullptr);
        }
        if (item.fKind == kWalkSubHeap) {
            subHeaps++;
            EXPECT_EQ(item.fSize, 16384u);
            // The inner blocks follow, up to the raw 8-byte sentinel at the sub-heap's end.
            uint32_t end = at + item.fSize;
            // Items come in address order, so the inner blocks are the run after this item whose
            // addresses lie below the end.
            size_t j = i + 1;
            while (j < sItems.size() && Address(sItems[j].fAddress) < end) j++;
            // Without at least one inner block, the index j - 1 below would name the sub-heap item
            // itself.
            ASSERT_GT(j, i + 1);
            EXPECT_EQ(sItems[j - 1].fKind, kWalkRaw);
            EXPECT_EQ(sItems[j - 1].fSize, 8u);
            // The sentinel's payload starts four bytes into its eight. For a sub-heap reported at
            // 0x1000 the end is 0x5000 and the sentinel is reported at 0x4FFC.
            EXPECT_EQ(Address(sItems[j - 1].fAddress) + 4, end);
        }
    }
    EXPECT_TRUE(foundBig);
    // One large object and twenty small ones.
    EXPECT_EQ(objects, 21);
    EXPECT_GE(subHeaps, 1);
    // A callback that answers false ends the walk at its first item.
    sItems.clear();
    EXPECT_FALSE(WalkHeap(fHeap, &record, StopAtOnce));
    EXPECT_EQ(sItems.size(), 1u);
    EXPECT_EQ(record.fUser[0], 1u);
    // An owner of 0 means the lock is free. It is checked after the stopped walk because that is
    // the early way out.
    EXPECT_EQ(fHeap->fLock->fOwningThread, 0u) << "the walk left the heap lock";
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

// ---- Findings that need no step outside a block.

TEST_F(HeapWalkTest, ABoundaryTagReachingBeforeTheRegionIsAFindingNotARead) {
    // Gives the second large object a neighbour allocated before it; the word in front of a header
    // is the boundary tag of the block before.
    New(fLeaf, 4000);
    ooObject* big = New(fLeaf, 4000);
    uint32_t* header = HeaderOf(big);
    uint32_t saved = header[-1];
    // A tag holds a size in bytes that leads back to the previous header. This one is 536,870,896
    // bytes, far beyond a 2 MB heap, so following it would leave the region.
    header[-1] = 0x1FFFFFF0u;  // the previous block's tag, now naming a block far below
    testing::internal::CaptureStdout();
    uint32_t findings = CheckHeap(fHeap);
    std::string printed = testing::internal::GetCapturedStdout();
    header[-1] = saved;
    // Only a lower bound, since the test fixes the back pointer line and not how many other
    // findings the same tag may cause.
    EXPECT_GE(findings, 1u);
    EXPECT_NE(printed.find(Hex(Address(header)) + " OBJECT BACK POINTER CORRUPT\n"), std::string::npos) << printed;
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

// An invalid reference field is reported with every instance field of the object, its
// class's first, then its superclass's; the bad reference itself is not followed.
ooString* FixtureName(HeapWalkTest* t, const char* text) {
    // The text is borrowed, not copied, so it must outlive the string; the callers pass literals.
    // Only the string record is handed to Keep and freed.
    ooString* name = static_cast<ooString*>(t->Keep(std::calloc(1, sizeof(ooString) + 8)));
    name->fUTFText = reinterpret_cast<uint8_t*>(const_cast<char*>(text));
    return name;
}

TEST_F(HeapWalkTest, AnInvalidFieldReferenceListsTheObjectsFields) {
    struct FieldRow {
        const char* name;
        const char* signature;
        uint32_t offset;
    };
    // The offsets lay the fields end to end in a 40-byte object: a 4-byte reference at 8, an int
    // at 12, a long at 16, a double at 24 and the last at 32. The signature Q names no type, which
    // brings out the fallback text HUH.
    const FieldRow own[] = {{"ref", "Ljava/lang/Object;", 8}, {"count", "I", 12}, {"big", "J", 16}};
    const FieldRow inherited[] = {{"ratio", "D", 24}, {"odd", "Q", 32}};
    auto fields = [this](const FieldRow* rows, uint16_t count) {
        ooField* table = static_cast<ooField*>(Keep(std::calloc(count, sizeof(ooField))));
        for (uint16_t i = 0; i < count; i++) {
            table[i].fName = FixtureName(this, rows[i].name);
            table[i].fSignature = FixtureName(this, rows[i].signature);
            table[i].fOffset = rows[i].offset;
        }
        return table;
    };
    ooClass* base = NewClass(40, 0);
    base->fFields = fields(inherited, 2);
    base->fFieldCount = 2;
    ooClass* holder = NewClass(40, ooREFERENCES);
    holder->fSuperClass = base;
    holder->fFields = fields(own, 3);
    holder->fFieldCount = 3;
    // The class borrows this local as its table of reference offsets, with one entry, 8. Nothing
    // may check the holder's objects once the test body has returned.
    uint32_t refOffset = 8;
    holder->fGCTable = &refOffset;
    holder->fGCTableSize = 1;
    ooObject* other = New(fLeaf, 16);
    ooObject* object = New(holder, 40);
    uint8_t* at = reinterpret_cast<uint8_t*>(object);
    // The address lies within the heap, so a test of the range alone would accept it; it fails
    // because no object starts there.
    ooObject* bad = reinterpret_cast<ooObject*>(reinterpret_cast<uint8_t*>(other) + 4);  // inside, not an object
    *reinterpret_cast<ooObject**>(at + 8) = bad;
    *reinterpret_cast<int32_t*>(at + 12) = -42;
    // Needs more than 32 bits, so printing only one half of the field would show.
    int64_t big = -5000000000LL;
    double ratio = 2.5;
    // Copying bytes makes no assumption that the payload is aligned to eight.
    std::memcpy(at + 16, &big, 8);
    std::memcpy(at + 24, &ratio, 8);
    testing::internal::CaptureStdout();
    uint32_t findings = CheckHeap(fHeap);
    std::string printed = testing::internal::GetCapturedStdout();
    *reinterpret_cast<ooObject**>(at + 8) = nullptr;
    // The field lines that follow explain the one finding and are not counted themselves.
    EXPECT_EQ(findings, 1u);
    auto field = [&](uint32_t offset) { return "  [" + Hex(Address(at + offset)) + ":" + std::to_string(offset) + "] "; };
    std::string expected = Hex(Address(HeaderOf(object))) + " OBJECT BLOCK CORRUPT [" + Hex(Address(object)) +
                           "] INVALID field ref [" + Hex(Address(bad)) + "] SHOULD BE MARKED AS OBJECT\n" +
                           "INVALID field ref : [" + Hex(Address(at + 8)) + "] " + Hex(Address(bad)) + " ref by " +
                           Hex(Address(object)) + " [" + ooObject_ClassName(object) + "]\n" + field(8) +
                           "ref Ljava/lang/Object; : " + Hex(Address(bad)) + "\n" + field(12) + "count I : -42\n" +
                           field(16) + "big J : -5000000000\n" + field(24) + "ratio D : 2.5\n" + field(32) +
                           "odd Q :  HUH\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

// ---- Steps that would leave a block end the process with their message.

struct BadClassWord {
    const char* what;
    // Each word is worked out at run time, because the addresses it is built from exist only once
    // the heap and its classes do.
    uint32_t (*word)(HeapWalkTest*, ooObject* other);
};

TEST_F(HeapWalkTest, AClassWordThatIsNotAClassStopsTheVerifierAndTheWalk) {
    ooObject* other = New(fLeaf, 16);
    const BadClassWord cases[] = {
        {"unmapped memory", [](HeapWalkTest*, ooObject*) { return UnmappedAddress(); }},
        {"another object", [](HeapWalkTest*, ooObject* o) { return Address(o); }},
        {"a method table whose class names another", [](HeapWalkTest* t, ooObject*) {
             // This word can be read and leads to a real class, so only the comparison with that
             // class's own table can reject it.
             ooVTable* table = static_cast<ooVTable*>(t->Keep(std::calloc(1, sizeof(ooVTable))));
             table->fClass = t->fLeaf;  // the class's own table is a different one
             return Address(table);
         }},
    };
    for (const BadClassWord& c : cases) {
        SCOPED_TRACE(c.what);
        ooObject* victim = New(fLeaf, 4000);
        uint32_t word = c.word(this, other);
        victim->fVTable = word;
        // The message is used as a regular expression, so its square brackets are escaped.
        std::string message = Hex(Address(HeaderOf(victim))) + " OBJECT BLOCK CORRUPT \\[" + Hex(Address(victim)) +
                              "\\] CLASS \\[" + Hex(word) + "\\] SHOULD BE MARKED AS OBJECT";
        // A death test matches only what the child writes to standard error, so the child first
        // sends standard output there. The abort ends the child alone, and the damage is still in
        // place for the second run.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CheckHeap(fHeap);
            },
            ::testing::KilledBySignal(SIGABRT), message);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                ooHeapWalkRecord record;
                WalkHeap(fHeap, &record, Collect);
            },
            ::testing::KilledBySignal(SIGABRT), message);
        // Without this, the next case would stop at this older victim and print its address
        // instead of the new one.
        victim->fVTable = reinterpret_cast<uint32_t>(fLeaf->fCVTable);
    }
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

TEST_F(HeapWalkTest, ASizeThatLeavesItsRegionOrSubHeapStopsTheVerifierAndTheWalk) {
    ooObject* big = New(fLeaf, 4000);
    ooObject* small = New(fLeaf, 16);  // inside a sub-heap
    struct Case {
        const char* what;
        ooObject* object;
        uint32_t size;
    };
    // 0x1000000 is 16 MB against a 2 MB heap. 16384 is the size of a whole sub-heap, so any block
    // that starts after the sub-heap's beginning runs past its end.
    const Case cases[] = {
        {"a large block past its region", big, 0x1000000u},
        {"a block past its sub-heap", small, 16384u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t* header = HeaderOf(c.object);
        // The bits outside the size mask are kept when the size is replaced, so the block's kind
        // stays as it was and only its length is wrong.
        uint32_t saved = *header;
        *header = (saved & ~kBlockSizeMask) | c.size;
        std::string message = Hex(Address(header)) + " BLOCK SIZE CORRUPT \\[" + std::to_string(c.size) + "\\]";
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CheckHeap(fHeap);
            },
            ::testing::KilledBySignal(SIGABRT), message);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                ooHeapWalkRecord record;
                WalkHeap(fHeap, &record, Collect);
            },
            ::testing::KilledBySignal(SIGABRT), message);
        *header = saved;
    }
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

TEST_F(HeapWalkTest, AReferenceArrayLongerThanItsBlockStopsTheVerifier) {
    ooArray* array = static_cast<ooArray*>(New(fArray, 16 + 4 * 20));
    // The block was sized for 16 bytes and 20 four-byte references, 96 in all. A length of 5000
    // would need 20,016 bytes.
    array->fLength = 5000;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CheckHeap(fHeap);
        },
        ::testing::KilledBySignal(SIGABRT),
        Hex(Address(HeaderOf(array))) + " ARRAY BLOCK CORRUPT \\[" + Hex(Address(array)) + "\\] LENGTH 5000");
    array->fLength = 20;
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

// ---- The corruption report.

// A folder for the report, the same in the process that checks and in the one that dies
// (a death test may start the test program again): named after the program's path.
std::string ReportFolder() {
    char exe[1024] = {};
    // readlink returns a length and adds no terminator, so the loop goes by n. On failure n is -1,
    // the loop does not run and the folder name comes from the starting value alone.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    uint32_t hash = 2166136261u;
    // An FNV-1a hash that wraps at 32 bits. The cast keeps path bytes above 127 from being
    // sign-extended.
    for (ssize_t i = 0; i < n; i++) hash = (hash ^ static_cast<uint8_t>(exe[i])) * 16777619u;
    return "/tmp/varne-heapwalk-" + Hex(hash);
}

std::vector<std::string> ReportsIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        // The 64-bit form: the 32-bit one fails on file systems with large inode numbers.
        while (dirent64* entry = readdir64(d)) {
            // Eleven is the length of the prefix. Full paths are returned, so callers can open or
            // remove them directly; a folder that cannot be opened gives an empty list.
            if (std::strncmp(entry->d_name, "reportHeap-", 11) == 0) names.push_back(dir + "/" + entry->d_name);
        }
        closedir(d);
    }
    return names;
}

TEST_F(HeapWalkTest, MarkingAnObjectWithABadClassWordEndsInTheCorruptionReport) {
    const std::string dir = ReportFolder();
    mkdir(dir.c_str(), 0700);
    // Reports left by an earlier run would break the count of one below. The folder may exist
    // already, which is why the result of mkdir is not looked at.
    for (const std::string& old : ReportsIn(dir)) std::remove(old.c_str());
    std::string base = dir + "/report";
    ooGCFrame frame;
    ooObject* slots[2];
    // The frame makes both slots roots, so marking reaches the damaged object through slots[1]. It
    // must be unlinked before the test returns, since it lives on this stack.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = New(fLeaf, 16);
    slots[1] = New(fLeaf, 16);
    ooObject* bad = slots[1];
    bad->fVTable = UnmappedAddress();
    std::string expected = "\\[Full GC\\] FATAL ERROR: HEAP CORRUPT3!\nBAD OBJECT : " + Hex(Address(bad)) +
                           " \\[prev=0x[0-9A-F]{8}\\]\n(prev : [^\n]*\n)?obj : " + Hex(Address(bad)) +
                           ", <INVALIDCLASS>\n-{73}\n\\[0000\\]   ";
    // The variable is set in the child only, but the report file it leads to stays on disk, where
    // the parent reads it afterwards.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            setenv("VARNECRASHREPORT", base.c_str(), 1);
            ooThread_Current()->fResultObject = nullptr;
            fHeap->CollectGarbage(kGCFull);
        },
        ::testing::KilledBySignal(SIGABRT), expected);
    bad->fVTable = reinterpret_cast<uint32_t>(fLeaf->fCVTable);
    UnlinkGCFrame(&frame);
    std::vector<std::string> reports = ReportsIn(dir);
    // Must stop the test on a mismatch, because the next line takes the first element.
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream in(reports[0]);
    std::stringstream text;
    text << in.rdbuf();
    std::string report = text.str();
    const std::string separator = "\n" + std::string(73, '-') + "\n";
    EXPECT_EQ(report.find(separator + "FATAL ERROR: HEAP CORRUPT!\nBAD OBJECT : " + Hex(Address(bad)) + " [prev="), 0u)
        << report;
    EXPECT_NE(report.find(separator + "Heap Dump prevented via command line argument/environment variable" + separator),
              std::string::npos)
        << report;
    // The file goes first, because rmdir removes only an empty folder.
    std::remove(reports[0].c_str());
    rmdir(dir.c_str());
}

TEST(HexDumpTest, SixteenBytesALineWithOffsetHexAndText) {
    const char bytes[] = "ABCDEFGHIJKLMNOPqr\x01\x02";
    Captured out;
    // The length 20 leaves out the literal's terminator.
    HexDump(&out, bytes, 20);
    std::string first = "[0000]   41 42 43 44 45 46 47 48   49 4A 4B 4C 4D 4E 4F 50   ABCDEFGH IJKLMNOP\n";
    // Sixteen bytes at three characters each and a two-character gap make a hex column of 50. Four
    // bytes fill 12, so 38 spaces keep the text aligned, and the two control bytes appear as dots.
    std::string second = "[0010]   71 72 01 02 " + std::string(50 - 12, ' ') + "  qr..\n";
    EXPECT_EQ(out.fText, first + second);
}

}  // namespace
