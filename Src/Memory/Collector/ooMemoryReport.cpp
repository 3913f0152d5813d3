// The memory usage report (DumpMemoryUsage): the free-space check of one heap, the bytes
// and object counts of every class over all heaps, the native memory by category, and on
// request the root objects and every reachable object (ooMemoryReportDetail.cpp), in the
// text form or the tagged form.
//
// One report runs at a time: each holds the object heap's lock from start to end, and
// the statistics table lives only while the report counts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooHeapWalk.h"
#include "Memory/Collector/ooMemoryReport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"

namespace {

// One row of the statistics table. Rows fill from the front without gaps, and a null fClass marks
// the first unused one, so both the search and the final count of rows stop there.
struct ClassMemoryStat {
    ooClass* fClass;  // 1 stands for native memory
    uint32_t fCount;
    uint32_t fBytes;
};
static_assert(sizeof(ClassMemoryStat) == 12, "a statistics entry is 12 bytes");

// Room for 8192 different classes, with native memory taking one row. At 12 bytes a row the table
// needs 98,304 bytes.
const uint32_t kStatCapacity = 8192;
// The value is not null, so its row can't be mistaken for an unused one, and it must not be
// dereferenced.
ooClass* const kNativeMemory = reinterpret_cast<ooClass*>(1);

// Valid only while WriteClassStatistics runs, and null again afterwards. CountClassMemory and
// WriteRows use it without a check.
ClassMemoryStat* sStats;
// Taken from the heap being reported, and compared with the class of objects in both heaps to find
// the strings.
ooClass* sStringClass;
// Gathered by CountStringText during the heap walks and printed later by WriteNativeTable.
// DumpMemoryUsage zeroes them, so one report's totals don't run into the next.
uint32_t sUTF8Bytes, sUTF8Count;
uint32_t sUTF16Bytes, sUTF16Count;

const char* StatName(const ClassMemoryStat& stat) {
    if (reinterpret_cast<uintptr_t>(stat.fClass) < 10) return "<native>";
    return ClassNameText(stat.fClass);
}

// Adds a string's UTF-8 text to the native totals. A string that has only its Unicode characters
// gets its UTF-8 text made here first, so counting can itself create text. A string with neither
// form, or whose conversion yields nothing, adds nothing.
void CountStringText(ooString* string) {
    if (string->HasFlag(ooString::fFixed)) return;
    if (string->fUTFText == nullptr) {
        if (string->fUnicodeChars == nullptr) return;
        ooString::EnsureUTF8(string);
        if (string->fUTFText == nullptr) return;
    }
    // One byte more than the text length, for the terminator: a 5-byte text counts as 6.
    sUTF8Bytes += string->UTFLength() + 1;
    sUTF8Count++;
}

// Adds one block to its class's row, found by a linear search, or starts a new row. The result is
// true in every case, even when the block was not counted.
bool CountClassMemory(ooHeapWalkRecord* item) {
    ooClass* cls;
    if (item->fKind == kWalkRaw) {
        cls = kNativeMemory;
    } else if (item->fKind == kWalkObject && item->fClass != nullptr) {
        cls = item->fClass;
        if (cls == sStringClass) CountStringText(static_cast<ooString*>(item->fAddress));
    } else {
        return true;
    }
    for (uint32_t i = 0; i < kStatCapacity; i++) {
        ClassMemoryStat& entry = sStats[i];
        if (entry.fClass == cls) {
            entry.fCount++;
            entry.fBytes += item->fSize;
            // The classes met most often stay at the front of the search.
            if (i != 0) {
                // Swaps the row just found with row 0. Both rows are in use, so the table stays
                // free of gaps: with A in row 0 and B in row 2, meeting B leaves B in row 0 and A
                // in row 2.
                ClassMemoryStat first = sStats[0];
                sStats[0] = entry;
                entry = first;
            }
            return true;
        }
        // Rows are not removed during a count, so reaching an unused one proves that the class has
        // no row yet.
        if (entry.fClass == nullptr) {
            entry = ClassMemoryStat{cls, 1, item->fSize};
            return true;
        }
    }
    // Reached when the table is full and the class has no row. The block is left out of the
    // totals, and the message goes to standard output, not to the report.
    std::printf("ran out of mem. stat room\n");
    return true;
}

int ByBytes(const void* a, const void* b) {
    return static_cast<int>(static_cast<const ClassMemoryStat*>(a)->fBytes -
                            static_cast<const ClassMemoryStat*>(b)->fBytes);
}

// Compares the printed names, so "<native>" comes before array names such as "[I", and a class
// without a name sorts as "NULL".
int ByName(const void* a, const void* b) {
    return std::strcmp(StatName(*static_cast<const ClassMemoryStat*>(a)),
                       StatName(*static_cast<const ClassMemoryStat*>(b)));
}

const char kSeparator[] = "==============================================================\n";

void Heading(ooOutputStream* out, const char* title) {
    out->Printf("%s%s%s", kSeparator, title, kSeparator);
}

// Every block of the heap in address order, sub-heaps entered, without ever leaving a
// block: a size that would leave its region (or sub-heap) is printed and ends that region.
// The report must never end the process, so unlike the verifier's walk it stops instead.
template <class Visit>
void ForEachBlock(ooMemory* heap, ooOutputStream* out, Visit visit) {
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        // Not null while the walk is inside a sub-heap. It then serves as the limit for block
        // sizes and tells the visitor that the block is not outside.
        uint32_t* subHeapEnd = nullptr;
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end;) {
            if (subHeapEnd != nullptr && block >= subHeapEnd) subHeapEnd = nullptr;
            uint32_t header = *block;
            // A zero word has no size to step by, so the walk moves on one word at a time until it
            // meets a header.
            if (header == 0) {
                block++;
                continue;
            }
            uint32_t size = HeaderSize(header);
            uint32_t* limit = subHeapEnd != nullptr ? subHeapEnd : end;
            // A size of at least 4 makes sure that the walk advances, and the upper bound keeps it
            // within the limit. With 40 bytes left, a size of 40 is accepted and 44 ends the
            // region; the outer loop then goes on with the next region.
            if (size < 4 || size > static_cast<uint32_t>(reinterpret_cast<uint8_t*>(limit) - reinterpret_cast<uint8_t*>(block))) {
                if (out != nullptr) {
                    out->Printf("0x%08X BLOCK SIZE CORRUPT [%d]\n", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)),
                                static_cast<int>(size));
                }
                break;  // nothing after it can be found in this region
            }
            bool outside = subHeapEnd == nullptr;
            visit(block, header, size, outside);
            // Enters the sub-heap at the word after its header instead of stepping over it. A
            // sub-heap of 4096 bytes at 0x1000 sets the end to 0x2000 and continues at 0x1004. A
            // header of this kind met inside a sub-heap is stepped over like an ordinary block.
            if (HeaderKind(header) == kBlockSubHeap && outside) {
                subHeapEnd = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + size);
                block++;
                continue;
            }
            block = NextBlock(block);
        }
    }
}

// The walk of step 4: free space as the blocks say, and the boundary tags outside sub-heaps.
uint32_t CheckFreeSpace(ooMemory* heap, ooOutputStream* out) {
    uint32_t actual = 0;
    ForEachBlock(heap, out, [&](uint32_t* block, uint32_t header, uint32_t size, bool outside) {
        bool free = HeaderIsFree(header);
        if (free) actual += size;
        // A free or raw block of 56 bytes or more repeats its size in its last word. For a 64-byte
        // block that is word 15, and if it holds 60 the line reads "60 should be 64". The walk
        // goes on after a mismatch, since it steps by the header's size.
        if (outside && size >= 56 && (free || HeaderKind(header) == kBlockRaw) && block[size / 4 - 1] != size) {
            out->Printf("0x%08X BLOCK %s [%d should be %d]\n", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)),
                        free ? "CORRUPT1" : "CORRUPT2", static_cast<int>(block[size / 4 - 1]), static_cast<int>(size));
        }
    });
    return actual;
}

// Step 6 over one heap: raw blocks (the sub-heaps' sentinels among them) as native memory,
// objects by their class; an object whose class word leads to no class is not counted.
void CountHeap(ooMemory* heap) {
    // With no stream, a bad size ends its region silently. For the heap being reported,
    // CheckFreeSpace has already printed it.
    ForEachBlock(heap, nullptr, [](uint32_t* block, uint32_t header, uint32_t size, bool outside) {
        ooHeapWalkRecord item{};
        item.fAddress = PayloadOf(block);
        item.fSize = size;
        switch (HeaderKind(header)) {
            case kBlockObject: {
                ooObject* object = static_cast<ooObject*>(item.fAddress);
                // Tested before Class() is used, because the result becomes a table key whose name
                // is read later.
                if (!ClassWordIsClass(object)) return;
                item.fKind = kWalkObject;
                item.fClass = object->Class();
                break;
            }
            case kBlockSubHeap:
                // The header of a sub-heap spans blocks that are visited one by one, so counting
                // it too would count their bytes twice.
                if (outside) return;
                item.fKind = kWalkRaw;
                break;
            case kBlockRaw:
                item.fKind = kWalkRaw;
                break;
            default:
                return;
        }
        CountClassMemory(&item);
    });
}

// A class name inside a tagged attribute: the characters markup would take ("<native>")
// are written as entities, so that the tagged form reads as XML.
void WriteAttributeText(ooOutputStream* out, const char* text) {
    for (const char* p = text; *p != '\0'; p++) {
        switch (*p) {
            case '<': out->Write("&lt;", 4); break;
            case '>': out->Write("&gt;", 4); break;
            case '&': out->Write("&amp;", 5); break;
            case '"': out->Write("&quot;", 6); break;
            default: out->Write(p, 1); break;
        }
    }
}

void WriteRows(ooOutputStream* out, uint32_t used, bool tagged) {
    // Runs backwards over a table sorted by rising size, so the largest users come first. With
    // used at 3 the order is 2, 1, 0, and with used at 0 the loop body doesn't run.
    for (uint32_t i = used; i-- > 0;) {
        const ClassMemoryStat& stat = sStats[i];
        if (tagged) {
            out->Printf("\t<instance name=\"");
            WriteAttributeText(out, StatName(stat));
            out->Printf("\" count=\"%i\" size=\"%i\"/>\n", stat.fCount, stat.fBytes);
        } else {
            out->Printf("%s, %i, %i\n", StatName(stat), stat.fBytes, stat.fCount);
        }
    }
}

struct NativeRow {
    uint32_t fBytes;
    uint32_t fBlocks;
};

NativeRow Row(ooMemoryCategory category) {
    MemoryUsageCounter counter = MemoryUsageRead(category);
    return NativeRow{counter.fBytes, counter.fBlocks};
}

// Prints the native memory by category. The parameter is the total of raw blocks that the heap
// walks found; the sum of the printed rows is taken from it at the end to give the unspecified
// rest.
void WriteNativeTable(ooOutputStream* out, NativeRow native) {
    Heading(out, "                    NATIVE MEMORY USAGE\n");
    out->Printf("Type, Memory Used (bytes), Object Count\n%s", kSeparator);
    NativeRow printed{0, 0};
    // Prints a row and adds it to the running sum. Rows that need a different format print
    // themselves and must add their figures by hand, or they would show up again under
    // "Unspecified".
    auto row = [&](const char* format, NativeRow value) {
        out->Printf(format, value.fBytes, value.fBlocks);
        printed.fBytes += value.fBytes;
        printed.fBlocks += value.fBlocks;
    };
    row("ByteCode, %i, %i\n", Row(kMemByteCode));
    row("Const Pool, %i, %i\n", Row(kMemConstPool));
    row("UTF8 Strings, %i, %i\n", NativeRow{sUTF8Bytes, sUTF8Count});
    row("UTF16 Strings, %i, %i\n", NativeRow{sUTF16Bytes, sUTF16Count});
    NativeRow offscreen = Row(kMemOffscreenImages);
    row("Offscreen Images, %i, %i\n", offscreen);
    row("Static Data, %i, %i\n", Row(kMemStaticData));
    row("Bitmaps, %i, %i\n", Row(kMemBitmaps));
    NativeRow dwk = Row(kMemDWK);
    // The offscreen images have had their own row, so they are taken out of this one. With 500
    // bytes under DWK and 200 offscreen, this row shows 300 and the two together add 500 to the
    // sum.
    row("DWK, %i, %i\n", NativeRow{dwk.fBytes - offscreen.fBytes, dwk.fBlocks - offscreen.fBlocks});
    row("VTables, %i, %i\n", Row(kMemVTables));
    row("CVTables, %i, %i\n", Row(kMemCVTables));
    row("ITables, %i, %i\n", Row(kMemITables));
    row("Class Meta, %i, %i\n", Row(kMemClassMeta));
    row("GCTables, %i, %i\n", Row(kMemGCTables));
    row("GCStaticTables, %i, %i\n", Row(kMemGCStaticTables));
    NativeRow methods = Row(kMemMethodBlocks);
    // The number of methods is derived from the bytes at 52 per method: 5200 bytes give 100. The
    // field row below does the same with 20 bytes per field.
    out->Printf("Method Blocks, %i, %i (num methods : %d)\n", methods.fBytes, methods.fBlocks, methods.fBytes / 52);
    printed.fBytes += methods.fBytes;
    printed.fBlocks += methods.fBlocks;
    NativeRow fields = Row(kMemFieldBlocks);
    out->Printf("Field Blocks, %i, %i (num fields : %d)\n", fields.fBytes, fields.fBlocks, fields.fBytes / 20);
    printed.fBytes += fields.fBytes;
    printed.fBlocks += fields.fBlocks;
    // Relies on the chunk categories having consecutive values, so a category placed between these
    // two gets its row without a change here.
    for (int c = kMemChunkMMPointer; c <= kMemChunkGraphicsContext; c++) {
        ooMemoryCategory category = static_cast<ooMemoryCategory>(c);
        NativeRow value = Row(category);
        out->Printf("VM Chunk Data %s, %i, %i\n", MemoryCategoryName(category), value.fBytes, value.fBlocks);
        printed.fBytes += value.fBytes;
        printed.fBlocks += value.fBlocks;
    }
    row("VM Hashes, %i, %i\n", Row(kMemVMHashes));
    row("Generated Code, %i, %i\n", Row(kMemGeneratedCode));
    row("JAR File Name Tables, %i, %i\n", Row(kMemJarFileNameTables));
    row("JAR File Tables, %i, %i\n", Row(kMemJarFileTables));
    // What the walks found beyond the named rows: 10000 bytes in 50 blocks against rows adding up
    // to 9000 in 45 leaves 1000 and 5. If the rows exceed the walks' total, the difference prints
    // as a negative number.
    out->Printf("Unspecified, %i, %i\n", native.fBytes - printed.fBytes, native.fBlocks - printed.fBlocks);
}

// Steps 5 to 10: the class statistics and the native table, or the message without them.
void WriteClassStatistics(ooOutputStream* out, bool tagged) {
    sStats = static_cast<ClassMemoryStat*>(SystemChunkAlloc(kStatCapacity * sizeof(ClassMemoryStat)));
    // Without the table only the statistics are dropped; DumpMemoryUsage still writes the object
    // listings if they were asked for.
    if (sStats == nullptr) {
        if (tagged) {
            out->Printf("<ClassView>\n\t<ErrorMsg>\n\tOut of memory, can't create memory statistics.\n\t</ErrorMsg>\n"
                        "</ClassView>\n");
        } else {
            out->Printf("Out of memory, can't create memory statistics.\n");
        }
        return;
    }
    // The search and the row count below both depend on unused rows having a null class.
    std::memset(sStats, 0, kStatCapacity * sizeof(ClassMemoryStat));
    ForgetCheckedClassWords();
    // Both heaps go into one table, whichever heap the report is for. A heap that serves as both
    // is counted once.
    if (gNativeHeap != nullptr && gNativeHeap != gObjectHeap) CountHeap(gNativeHeap);
    if (gObjectHeap != nullptr) CountHeap(gObjectHeap);
    uint32_t used = 0;
    while (used < kStatCapacity && sStats[used].fClass != nullptr) used++;
    std::qsort(sStats, used, sizeof(ClassMemoryStat), ByBytes);
    if (tagged) {
        out->Printf("<ClassView>\n");
        WriteRows(out, used, true);
        out->Printf("</ClassView>\n");
    } else {
        Heading(out, "          SORTED BY AMOUNT OF MEMORY CURRENTLY USED\n");
        out->Printf("Class, Memory Used (bytes), Object Count\n%s", kSeparator);
        WriteRows(out, used, false);
        std::qsort(sStats, used, sizeof(ClassMemoryStat), ByName);
        Heading(out, "                    SORTED BY CLASS NAME\n");
        out->Printf("Class, Memory Used (bytes), Object Count\n%s", kSeparator);
        NativeRow native{0, 0};
        for (uint32_t i = 0; i < used; i++) {
            const ClassMemoryStat& stat = sStats[i];
            out->Printf("%s, %i, %i\n", StatName(stat), stat.fBytes, stat.fCount);
            // The native row's place depends on the sort, so its figures are picked up while the
            // rows are printed.
            if (reinterpret_cast<uintptr_t>(stat.fClass) < 10) {
                native.fBytes += stat.fBytes;
                native.fBlocks += stat.fCount;
            }
        }
        WriteNativeTable(out, native);
    }
    SystemChunkFree(sStats);
    sStats = nullptr;
}

}  // namespace

// Gives a printable text in every case: a null class, a missing name or a failed conversion yields
// "NULL". It may create the name's UTF-8 text.
const char* ClassNameText(ooClass* cls) {
    if (cls == nullptr || cls->fName == nullptr) return "NULL";
    if (cls->fName->fUTFText == nullptr) ooString::EnsureUTF8(cls->fName);
    return cls->fName->fUTFText != nullptr ? cls->fName->UTFChars() : "NULL";
}

void DumpMemoryUsage(ooMemory* heap, ooOutputStream* out, bool detail, bool tagged) {
    // The object heap's lock is taken even when the report is for the native heap, because the
    // statistics walk both heaps and share file-level state. The given heap's own lock serves only
    // when there is no object heap.
    ooMemory* lockHeap = gObjectHeap != nullptr ? gObjectHeap : heap;
    lockHeap->AllocLock();
    // Collects first, so that the figures below describe the heap after a full collection.
    heap->RequestGC(kGCFull);
    sStringClass = static_cast<ooClass*>(heap->fStringClass);
    sUTF8Bytes = sUTF8Count = sUTF16Bytes = sUTF16Count = 0;
    uint32_t actual = CheckFreeSpace(heap, out);
    // Sets the free bytes found block by block beside the heap's own accounting, so that a
    // difference between the two can be seen.
    out->Printf("actualFreeMem : %d (reported: %d)\n", static_cast<int>(actual),
                static_cast<int>(heap->fHeapSize - heap->fUsed));
    WriteClassStatistics(out, tagged);
    if (detail) WriteObjectListings(heap, out, tagged);
    lockHeap->AllocUnlock();
}
