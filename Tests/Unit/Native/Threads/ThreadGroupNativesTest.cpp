// The natives of java.lang.ThreadGroup called directly: the group's native record and its
// two lists, reached through nativeRef.
#include <gtest/gtest.h>

#include <vector>

#include "Native/Threads/ooThreadGroupNatives.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"
#include "ThreadNativesFixture.h"

namespace {

class ThreadGroupNativesTest : public ThreadNativesTest {
protected:
    // Reads the record's address out of the Java int field nativeRef; a group that never went
    // through nativeInit gives nullptr.
    ooNativeThreadGroup* Record(ooObject* group) {
        return reinterpret_cast<ooNativeThreadGroup*>(*IntField(group, "nativeRef"));
    }
    // Copies the used part of the list, so one vector comparison checks the count, the members and
    // their order together.
    static std::vector<ooObject*> Entries(const ooNativeThreadGroup::List& list) {
        return std::vector<ooObject*>(list.fArray, list.fArray + list.fCount);
    }
};

// Follows one group through its life: nativeInit makes an empty record, additions append, removal
// keeps the order of the rest, and nativeFinalize ends it.
TEST_F(ThreadGroupNativesTest, ThreadListGrowsInOrderAndRemovesTheGivenThread) {
    ooObject* group = NewThreadGroupObject();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ThrownName([&] { java_lang_ThreadGroup::nativeInit(group); }), "");
    ooNativeThreadGroup* record = Record(group);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fThreads.fCount, 0);
    EXPECT_EQ(record->fGroups.fCount, 0);

    std::vector<ooObject*> threads;
    // Twenty entries fit the first step of capacity, and the 21st forces a second one, giving 40.
    // Entries added before the growth must survive it in their old places.
    for (int i = 0; i < 21; ++i) {
        threads.push_back(NewThreadObject("member"));
        java_lang_ThreadGroup::nativeAddThread(group, threads.back());
    }
    EXPECT_EQ(record->fThreads.fCapacity, 40) << "the 21st entry grows the list by 20";
    EXPECT_EQ(Entries(record->fThreads), threads);

    // Removes from the middle, so the later entries must close the gap by moving down one place;
    // swapping in the last entry would break the order compared here.
    java_lang_ThreadGroup::nativeRemoveThread(group, threads[7]);
    threads.erase(threads.begin() + 7);
    EXPECT_EQ(Entries(record->fThreads), threads);
    java_lang_ThreadGroup::nativeRemoveThread(group, fSelf);  // not a member: nothing
    EXPECT_EQ(Entries(record->fThreads), threads);
    EXPECT_EQ(record->fGroups.fCount, 0) << "threads and subgroups are separate lists";

    java_lang_ThreadGroup::nativeFinalize(group);
    // Only the pointer value is compared; the record is not read again after nativeFinalize.
    EXPECT_EQ(Record(group), record) << "nativeRef keeps its value";
}

// Subgroups keep the order they were added in, and removing the first moves the second to the
// front. Only the parent needs nativeInit, since the children are just entries in its list.
TEST_F(ThreadGroupNativesTest, SubgroupsAreListedSeparately) {
    ooObject* parent = NewThreadGroupObject();
    ooObject* first = NewThreadGroupObject();
    ooObject* second = NewThreadGroupObject();
    java_lang_ThreadGroup::nativeInit(parent);
    java_lang_ThreadGroup::nativeAddThreadGroup(parent, first);
    java_lang_ThreadGroup::nativeAddThreadGroup(parent, second);
    ooNativeThreadGroup* record = Record(parent);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Entries(record->fGroups), (std::vector<ooObject*>{first, second}));
    EXPECT_EQ(record->fThreads.fCount, 0);
    java_lang_ThreadGroup::nativeRemoveThreadGroup(parent, first);
    EXPECT_EQ(Entries(record->fGroups), (std::vector<ooObject*>{second}));
    java_lang_ThreadGroup::nativeFinalize(parent);
}

TEST_F(ThreadGroupNativesTest, GroupsWithoutARecordIgnoreListChanges) {
    // No constructor and no nativeInit ran, so nativeRef is still 0 and each native below has to
    // return without touching a list.
    ooObject* group = NewThreadGroupObject();
    EXPECT_EQ(ThrownName([&] {
                  java_lang_ThreadGroup::nativeAddThread(group, fSelf);
                  java_lang_ThreadGroup::nativeRemoveThread(group, fSelf);
                  java_lang_ThreadGroup::nativeAddThreadGroup(group, group);
                  java_lang_ThreadGroup::nativeFinalize(group);
              }),
              "");
    // The add calls must not create a record on demand either.
    EXPECT_EQ(Record(group), nullptr);
}

}  // namespace
