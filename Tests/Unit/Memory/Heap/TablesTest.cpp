// The chunk containers and the tables built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "../HeapTestSupport.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "varne.h"

namespace {

// The table stores pointers to entries the caller owns: Lookup and Remove hand back the very
// address that was added.
struct Keyed {
    void* fKey;
    Keyed* fChain;
};

class HashTableTest : public ::testing::TestWithParam<uint32_t> {
  protected:
    // The heap must exist before a table is built, because the tables take their memory from the
    // system or native heap.
    void SetUp() override { ASSERT_EQ(MakeHeaps(), 1); }
};

TEST_P(HashTableTest, AddLookupRemoveAndFlush) {
    // With 1 bucket the 3000 entries share a single chain; with 20001 there are more buckets than
    // entries, so both long chains and empty buckets are covered.
    ooHashTablePointerPtr<Keyed> table(GetParam(), GetParam() % 2 == 0);
    std::vector<Keyed> entries(3000);
    for (size_t i = 0; i < entries.size(); i++) {
        // Made-up addresses that serve as keys and are not dereferenced. They run from 0x1000 in
        // steps of 8, so 0x999, looked up below, lies under the first one and is absent.
        entries[i].fKey = reinterpret_cast<void*>(0x1000 + 8 * i);
        ASSERT_LT(table.BucketOf(entries[i].fKey), table.BucketCount());
        ASSERT_TRUE(table.Add(&entries[i], true));
    }
    // A different entry with the key of entry 5. The refused add must leave entry 5 as the answer
    // for that key, which the loop over all entries then checks.
    Keyed duplicate{entries[5].fKey, nullptr};
    EXPECT_FALSE(table.Add(&duplicate, true)) << "a unique add of a known key changes nothing";
    EXPECT_EQ(table.Count(), entries.size());
    for (size_t i = 0; i < entries.size(); i++) ASSERT_EQ(table.Lookup(entries[i].fKey), &entries[i]);
    EXPECT_EQ(table.Lookup(reinterpret_cast<void*>(0x999)), nullptr);
    EXPECT_EQ(*table.Find(reinterpret_cast<void*>(0x999)), nullptr) << "Find gives the empty slot";
    // Taking out each second entry means unlinking from within chains. In the one-bucket table a
    // badly joined link would lose the odd entries behind it, which the later loop would show as
    // null.
    for (size_t i = 0; i < entries.size(); i += 2) {
        Keyed* removed = nullptr;
        ASSERT_TRUE(table.Remove(entries[i].fKey, &removed));
        ASSERT_EQ(removed, &entries[i]);
    }
    Keyed* removed = nullptr;
    EXPECT_FALSE(table.Remove(entries[0].fKey, &removed));
    for (size_t i = 0; i < entries.size(); i++) {
        ASSERT_EQ(table.Lookup(entries[i].fKey), i % 2 ? &entries[i] : nullptr) << i;
    }
    // The 1500 odd entries are still in the table here, so entry 1 is a real test that Flush drops
    // what is left.
    table.Flush();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Lookup(entries[1].fKey), nullptr);
}

// Power-of-two and other bucket counts, in system memory (even) and native memory (odd).
INSTANTIATE_TEST_SUITE_P(BucketCounts, HashTableTest, ::testing::Values(1u, 7u, 16u, 10000u, 20001u));

// Keys spread over every bucket of a count that is not a power of two (a mask with count - 1
// reached 512 of 20000), and a rehash keeps every entry while it shortens the chains.
TEST(HashTableSpreadTest, KeysReachEveryBucketAndARehashKeepsEveryEntry) {
    ASSERT_EQ(MakeHeaps(), 1);
    ooHashTablePointerPtr<Keyed> table(20000, true);
    std::vector<Keyed> entries(200000);
    // Chain lengths are worked out by asking BucketOf for each key, not by walking the links, so
    // the figures follow the current bucket count, also after a rehash. The result is the longest
    // chain; the number of buckets in use goes to distinct.
    auto longestChain = [&table, &entries](uint32_t* distinct) {
        std::vector<uint32_t> lengths(table.BucketCount());
        uint32_t longest = 0;
        *distinct = 0;
        for (const Keyed& entry : entries) {
            uint32_t& length = lengths[table.BucketOf(entry.fKey)];
            if (length++ == 0) (*distinct)++;
            if (length > longest) longest = length;
        }
        return longest;
    };
    for (size_t i = 0; i < entries.size(); i++) {
        // Keys 12 bytes apart. 200000 of them over 20000 buckets make an average chain of 10, and
        // after the rehash to 200000 buckets an average of 1.
        entries[i].fKey = reinterpret_cast<void*>(0x10000000 + 12 * i);
        ASSERT_TRUE(table.Add(&entries[i], true));
    }
    uint32_t distinct = 0;
    uint32_t before = longestChain(&distinct);
    EXPECT_GT(distinct, 19000u);
    // The entries are not added again: the rehash itself must move them to their new buckets, and
    // the lookups below fail for one left in its old bucket.
    ASSERT_TRUE(table.Rehash(200000));
    EXPECT_EQ(table.BucketCount(), 200000u);
    EXPECT_EQ(table.Count(), entries.size());
    for (size_t i = 0; i < entries.size(); i++) ASSERT_EQ(table.Lookup(entries[i].fKey), &entries[i]) << i;
    // This call also refills distinct for the new bucket count, so it has to come before the check
    // that reads distinct.
    EXPECT_LT(longestChain(&distinct), before);
    EXPECT_GT(distinct, 100000u);
    ooHashTablePointerPtr<Keyed> native(16, false);
    EXPECT_FALSE(native.Rehash(64)) << "only tables in system memory grow";
}

// The forwarding table of a compaction that moves far more objects than it has buckets.
TEST(HashTableSpreadTest, TheForwardingTableAnswersForEveryMovedObject) {
    ASSERT_EQ(MakeHeaps(), 1);
    void* storage = std::malloc(sizeof(ooMemory::ForwardRefTable));
    // The table is constructed in malloc storage, so delete cannot end it: the destructor is
    // called by hand and the storage freed after that.
    auto* table = new (storage) ooMemory::ForwardRefTable(20000);
    // 300000 moves over 20000 buckets give an average chain of 15. The old places run from
    // 0x20000000 to 0x20493DF0 and the new ones from 0x10000000 to 0x10493DF0, so no address is
    // both.
    const uint32_t moved = 300000;
    for (uint32_t i = 0; i < moved; i++) {
        table->Add(reinterpret_cast<void*>(0x20000000 + 16 * i), reinterpret_cast<void*>(0x10000000 + 16 * i));
    }
    EXPECT_EQ(table->Count(), moved);
    for (uint32_t i = 0; i < moved; i++) {
        ASSERT_EQ(table->Lookup(reinterpret_cast<void*>(0x20000000 + 16 * i)),
                  reinterpret_cast<void*>(0x10000000 + 16 * i)) << i;
    }
    // The keys lie 16 apart, so an address 8 bytes into the first object is no key and must not be
    // answered with its neighbour's new place.
    EXPECT_EQ(table->Lookup(reinterpret_cast<void*>(0x20000008)), nullptr);
    table->Add(reinterpret_cast<void*>(0x20000000), reinterpret_cast<void*>(0x30000000));
    EXPECT_EQ(table->Lookup(reinterpret_cast<void*>(0x20000000)), reinterpret_cast<void*>(0x30000000))
        << "a second move of an address replaces its entry";
    EXPECT_EQ(table->Count(), moved);
    table->Flush();
    EXPECT_EQ(table->Lookup(reinterpret_cast<void*>(0x20000010)), nullptr);
    table->~ForwardRefTable();
    std::free(storage);
}

class TablesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MakeHeaps(), 1); }
    // 0x3000 serves as the class word though no class lies there; the object is allocated as not
    // finalizable, so its class is not needed for a finalization link.
    ooObject* NewObject(uint32_t size) {
        return static_cast<ooObject*>(gObjectHeap->AllocObject(size, false, 0x3000));
    }
};

TEST_F(TablesTest, TheThousandAndFirstEntryMakesASecondChunk) {
    ooMemory::ObjectTable table;
    std::vector<ObjectRef*> entries;
    for (int i = 0; i < 1000; i++) entries.push_back(table.New());
    EXPECT_EQ(table.ChunkCount(), 1);
    entries.push_back(table.New());
    EXPECT_EQ(table.ChunkCount(), 2);
    // One entry is 12 bytes, so a chunk is 1000 * 12 + 4 = 12004 bytes. The block adds a 4-byte
    // header and a 4-byte boundary tag, 12012 in all. The first entry's address can be used to
    // measure it because it is also the chunk's address.
    EXPECT_EQ(NativeBlockSize(entries[0]), 12004u + 4 + 4) << "1000 entries and a link, header and tag";
    // The second chunk still has 999 unused entries, yet the freed entry of the first chunk is the
    // one handed out next.
    table.Free(entries[7]);
    EXPECT_EQ(table.New(), entries[7]) << "a freed entry is used again";
    EXPECT_EQ(table.ChunkCount(), 2);
}

// The offsets the key table publishes for a memory image's reader: from the table to its
// newest chunk, from a chunk to its entries and to the chunk made before it.
TEST_F(TablesTest, AReaderWalksTheChunksByThePublishedOffsets) {
    ooMemory::ObjectTable table;
    std::vector<ObjectRef*> entries;
    for (int i = 0; i < 1001; i++) entries.push_back(table.New());
    // Reads a 32-bit word at a byte offset, as a reader of raw memory would, and takes it for an
    // address. This fits only where pointers are 32 bits wide. The copy avoids reading the field
    // through an unrelated type.
    auto word = [](const void* base, size_t offset) {
        uint32_t value;
        std::memcpy(&value, static_cast<const uint8_t*>(base) + offset, sizeof value);
        return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(value));
    };
    // Entry 1001 opened a second chunk, so the path is table, newest chunk, older chunk, null.
    uint8_t* newest = word(&table, ooMemory::ObjectTable::NewestChunkOffset());
    uint8_t* older = word(newest, offsetof(ooMemory::ObjectTable::Chunk, fNext));
    EXPECT_EQ(word(older, offsetof(ooMemory::ObjectTable::Chunk, fNext)), nullptr) << "the first chunk ends the list";
    uint8_t* newestEntries = newest + offsetof(ooMemory::ObjectTable::Chunk, fNode);
    uint8_t* olderEntries = older + offsetof(ooMemory::ObjectTable::Chunk, fNode);
    // Entries are handed out upwards within a chunk: number 1000 is the first of the newest chunk,
    // and number 999 the last of the older one, 999 * 12 = 11988 bytes after its first.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(entries[1000]), newestEntries);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(entries[0]), olderEntries);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(entries[999]), olderEntries + 999 * sizeof(ObjectRef));
}

TEST_F(TablesTest, CountedHoldsKeepTheirBytesUntilTheLastRemoval) {
    ooObject* object = NewObject(100);
    // Held bytes are counted by whole block, header included, not by the 100 bytes asked for.
    uint32_t size = NativeBlockSize(object);
    uint32_t held = gObjectHeap->fHeldBytes;
    gObjectHeap->AddObjectRef(object);
    gObjectHeap->AddObjectRef(object);
    // The second hold raises the entry's own count. Neither the bytes nor fGlobalRefCount, which
    // counts held objects and not holds, goes up again.
    EXPECT_EQ(gObjectHeap->fHeldBytes, held + size);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, 1u);
    gObjectHeap->RemoveObjectRef(object);
    EXPECT_EQ(gObjectHeap->fHeldBytes, held + size) << "one hold is left";
    gObjectHeap->RemoveObjectRef(object);
    EXPECT_EQ(gObjectHeap->fHeldBytes, held);
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, 0u);
    EXPECT_EQ(gObjectHeap->fGlobalRefs->FindObject(object), nullptr);
    // A null object is ignored, as the unchanged byte count at the end shows.
    gObjectHeap->AddObjectRef(nullptr);
    gObjectHeap->RemoveObjectRef(object);  // no longer held: nothing changes
    EXPECT_EQ(gObjectHeap->fHeldBytes, held);
}

// 2100 holds fill chunks of 1000, 1000 and 100. Releasing each third object leaves 700 holes
// spread over the three chunks, and the search must pass over them and still find the other 1400.
TEST_F(TablesTest, HoldsAcrossChunkBoundaries) {
    std::vector<ooObject*> objects;
    for (int i = 0; i < 2100; i++) {
        objects.push_back(NewObject(8));
        gObjectHeap->AddObjectRef(objects.back());
    }
    EXPECT_EQ(gObjectHeap->fGlobalRefCount, 2100u);
    EXPECT_EQ(gObjectHeap->fGlobalRefs->ChunkCount(), 3);
    for (int i = 0; i < 2100; i += 3) gObjectHeap->RemoveObjectRef(objects[i]);
    for (int i = 0; i < 2100; i++) {
        ASSERT_EQ(gObjectHeap->fGlobalRefs->FindObject(objects[i]) != nullptr, i % 3 != 0) << i;
    }
}

// A handle is a table entry that names one object. fObjectRefCount follows the entries in use, and
// a null handle is answered with null, so callers need no check of their own.
TEST_F(TablesTest, HandleEntries) {
    ooObject* object = NewObject(16);
    EXPECT_EQ(ObjectRefEntryObject(gObjectHeap, nullptr), nullptr);
    ObjectRef* handle = NewObjectRefEntry(gObjectHeap, object);
    EXPECT_EQ(ObjectRefEntryObject(gObjectHeap, handle), object);
    EXPECT_EQ(gObjectHeap->fObjectRefCount, 1u);
    FreeObjectRefEntry(gObjectHeap, handle);
    EXPECT_EQ(gObjectHeap->fObjectRefCount, 0u);
    EXPECT_EQ(ObjectRefEntryObject(gObjectHeap, handle), nullptr) << "a freed handle holds nothing";
}

TEST_F(TablesTest, PointerIdsStartAtOneAndAreNeverReused) {
    // Only the addresses of these two matter; their values are not read.
    int a, b;
    EXPECT_EQ(gObjectHeap->IDToPointer(1), nullptr) << "no table yet";
    uint32_t first = gObjectHeap->PointerToID(&a);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(gObjectHeap->PointerToID(&a), 1u);
    // Null and id 0 stand for each other in both directions, which is why real ids begin at 1.
    EXPECT_EQ(gObjectHeap->PointerToID(nullptr), 0u);
    EXPECT_EQ(gObjectHeap->IDToPointer(0), nullptr);
    EXPECT_EQ(gObjectHeap->PointerToID(&b), 2u);
    gObjectHeap->ReleasePointerID(&a);
    EXPECT_EQ(gObjectHeap->IDToPointer(1), nullptr);
    // The id counter goes on past released ids: a had 1, b has 2, so a comes back as 3. An old id
    // kept somewhere therefore cannot name a different pointer while the table lives.
    EXPECT_EQ(gObjectHeap->PointerToID(&a), 3u) << "a released pointer gets a new, larger id";
    EXPECT_EQ(gObjectHeap->IDToPointer(3), &a);
    EXPECT_EQ(gObjectHeap->ReleasePointerID(&b), 2u) << "the released id is named";
    EXPECT_EQ(gObjectHeap->ReleasePointerID(&b), 0u) << "unknown now: nothing happens";
    // Dropping the table also drops its counter and clears fPointerTable; the next PointerToID
    // makes a new table, and b, which had id 2, gets 1.
    gObjectHeap->DeletePointerTable();
    EXPECT_EQ(gObjectHeap->fPointerTable, nullptr);
    EXPECT_EQ(gObjectHeap->PointerToID(&b), 1u) << "a new table starts again";
}

TEST_F(TablesTest, PointerIdsAcrossChunkBoundaries) {
    std::vector<uint32_t> words(2500);
    for (size_t i = 0; i < words.size(); i++) ASSERT_EQ(gObjectHeap->PointerToID(&words[i]), i + 1);
    // With the null entry there are 2501 entries, in chunks of 1000, 1000 and 501.
    EXPECT_EQ(gObjectHeap->fPointerTable->ChunkCount(), 3) << "the null entry and 2500 more";
    for (size_t i = 0; i < words.size(); i += 97) ASSERT_EQ(gObjectHeap->IDToPointer(i + 1), &words[i]);
    for (size_t i = 0; i < words.size(); i++) gObjectHeap->ReleasePointerID(&words[i]);
    EXPECT_EQ(gObjectHeap->IDToPointer(1000), nullptr);
    // Entries and ids differ here: the released entry's memory is taken again, but the id is the
    // next unused one after 2500.
    EXPECT_EQ(gObjectHeap->PointerToID(&words[0]), 2501u);
    EXPECT_EQ(gObjectHeap->fPointerTable->ChunkCount(), 3) << "freed entries are used again";
    gObjectHeap->DeletePointerTable();
}

// After a compaction every id names the object's new place, also when an object moved to
// the old place of another one that moved on (a chain), and when two swapped places; the
// ids of the moved objects, and only those, are reported once each.
TEST_F(TablesTest, PointerIdsFollowMovedObjects) {
    std::vector<uint32_t> words(8);
    uint32_t* w = words.data();
    struct Move {
        uint32_t* fFrom;
        uint32_t* fTo;
    };
    // w0 -> w1 -> w2 (a chain into a free place), w3 <-> w4 (a swap), w5 stays, w6 -> w7.
    const Move moves[] = {{&w[0], &w[1]}, {&w[1], &w[2]}, {&w[3], &w[4]}, {&w[4], &w[3]}, {&w[6], &w[7]}};
    uint32_t ids[7];
    // In a new table w0, w1, w3, w4, w5 and w6 get the ids 1 to 6 in that order. The reported ids
    // must then be 1, 2, 3, 4 and 6; id 5 belongs to w5, which stays.
    for (int i = 0; i < 7; i++) ids[i] = i == 2 ? 0 : gObjectHeap->PointerToID(&w[i]);
    std::vector<uint32_t> reported;
    // Follow asks the first function for the new place of each key, where null means the object
    // did not move, and passes the id of each moved one to the second. An update made entry by
    // entry must not confuse w1's old key with w0's new one.
    gObjectHeap->fPointerTable->Follow(
        [&moves](void* key) -> void* {
            for (const Move& move : moves)
                if (move.fFrom == key) return move.fTo;
            return nullptr;
        },
        [&reported](uint32_t id) { reported.push_back(id); });
    // The order of the reports is not part of the contract, so both lists are sorted before they
    // are compared. A doubled report would still show as an extra element.
    std::sort(reported.begin(), reported.end());
    std::vector<uint32_t> movedIds = {ids[0], ids[1], ids[3], ids[4], ids[6]};
    std::sort(movedIds.begin(), movedIds.end());
    EXPECT_EQ(reported, movedIds);
    // Indexed by the old place: element i is where the object that lay at w[i] is now.
    uint32_t* const expected[7] = {&w[1], &w[2], nullptr, &w[4], &w[3], &w[5], &w[7]};
    for (int i = 0; i < 7; i++) {
        if (i == 2) continue;  // a free place: no object, no id
        EXPECT_EQ(gObjectHeap->IDToPointer(ids[i]), expected[i]) << "id of w" << i;
        // PointerToID gives a new id to an address it does not know, so an equal id proves that
        // the entry can also be found by its new address.
        EXPECT_EQ(gObjectHeap->PointerToID(expected[i]), ids[i]) << "new place of w" << i << " keeps the id";
    }
    gObjectHeap->DeletePointerTable();
}

TEST_F(TablesTest, ForwardingTableAddLookupAndFlush) {
    ooMemory::ForwardRefTable table(20000);
    std::vector<uint32_t> from(2500), to(2500);
    for (size_t i = 0; i < from.size(); i++) table.Add(&from[i], &to[i]);
    EXPECT_EQ(table.Count(), 2500u);
    EXPECT_EQ(table.ChunkCount(), 3);
    for (size_t i = 0; i < from.size(); i++) ASSERT_EQ(table.Lookup(&from[i]), &to[i]);
    table.Flush();
    EXPECT_EQ(table.Count(), 0u);
    // Flush gives the chunks back too, unlike freeing single entries, which keeps them. The add
    // that follows must work from no chunks at all.
    EXPECT_EQ(table.ChunkCount(), 0);
    EXPECT_EQ(table.Lookup(&from[3]), nullptr);
    table.Add(&from[3], &to[4]);
    EXPECT_EQ(table.Lookup(&from[3]), &to[4]);
}

// Shared by the tests of this process, so a test that uses them sets them to 0 first.
int sPurgeCalls;
int sPurgeLevelSum;
int CountingPurge(int level) {
    sPurgeCalls++;
    sPurgeLevelSum += level;
    return 1;
}
// Returns 10 where CountingPurge returns 1, so the sum from RunPurgeProcs tells which procedures
// ran: 12 is CountingPurge twice and OtherPurge once.
int OtherPurge(int) { return 10; }

TEST_F(TablesTest, PurgeProceduresRegisteredTwiceRunTwice) {
    sPurgeCalls = sPurgeLevelSum = 0;
    VarneRegisterMemoryPurgeProc(CountingPurge);
    VarneRegisterMemoryPurgeProc(CountingPurge);
    VarneRegisterMemoryPurgeProc(OtherPurge);
    EXPECT_EQ(RunPurgeProcs(3), 12);
    EXPECT_EQ(sPurgeCalls, 2);
    // The level is passed on unchanged: two calls with 3 make 6.
    EXPECT_EQ(sPurgeLevelSum, 6);
    // One call takes away one registration, so CountingPurge still runs once: 1 + 10 = 11.
    VarneUnregisterMemoryPurgeProc(CountingPurge);
    EXPECT_EQ(RunPurgeProcs(1), 11);
    EXPECT_EQ(sPurgeCalls, 3);
    VarneUnregisterMemoryPurgeProc(CountingPurge);
    VarneUnregisterMemoryPurgeProc(CountingPurge);  // unknown now: nothing changes
    EXPECT_EQ(gObjectHeap->fPurgerCount, 1u);
    // Chunks of ten: 25 registrations use three chunks and are all called.
    for (int i = 0; i < 25; i++) VarneRegisterMemoryPurgeProc(CountingPurge);
    // OtherPurge is still registered, so there are 26 entries, in chunks of 10, 10 and 6, and the
    // sum below is 25 + 10 = 35.
    EXPECT_EQ(gObjectHeap->fPurgers->ChunkCount(), 3);
    sPurgeCalls = 0;
    EXPECT_EQ(RunPurgeProcs(0), 35);
    EXPECT_EQ(sPurgeCalls, 25);
    for (int i = 0; i < 25; i++) VarneUnregisterMemoryPurgeProc(CountingPurge);
    VarneUnregisterMemoryPurgeProc(OtherPurge);
    EXPECT_EQ(RunPurgeProcs(0), 0);
}

// A null fValue means the variable is unset, which gives the default without a warning.
struct TableSizeCase {
    const char* fValue;
    uint32_t fBuckets;
    bool fWarns;
};

// The suffixes are decimal: 64k is 64000, not 65536, and 2m is 2000000. A refused value falls back
// to 20000 and is quoted in a warning; 5000 is a proper number but is refused too.
TEST(ForwardTableSizeTest, EnvironmentValues) {
    const TableSizeCase cases[] = {
        {nullptr, 20000, false}, {"64k", 64000, false}, {"64K", 64000, false}, {"2m", 2000000, false},
        {"30000", 30000, false}, {"5000", 20000, true}, {"abc", 20000, true},  {"12x", 20000, true},
        {"", 20000, true},       {"-30000", 20000, true}, {"99999999999", 20000, true},
    };
    for (const TableSizeCase& c : cases) {
        if (c.fValue) setenv("VARNEFWPTRTABLESIZE", c.fValue, 1);
        else unsetenv("VARNEFWPTRTABLESIZE");
        ::testing::internal::CaptureStdout();
        uint32_t buckets = ForwardTableSizeFromEnvironment();
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(buckets, c.fBuckets) << (c.fValue ? c.fValue : "(unset)");
        // The value is added only when a warning is expected, which is not so for the null case; a
        // null pointer must not be appended to a string.
        std::string warning = c.fWarns ? std::string("Warning: Ignoring bad forward pointer table size : \"") +
                                             c.fValue + "\"\n"
                                       : "";
        EXPECT_EQ(out, warning);
    }
    // The environment belongs to the whole process, so the last case's value must not reach later
    // tests.
    unsetenv("VARNEFWPTRTABLESIZE");
}

}  // namespace
