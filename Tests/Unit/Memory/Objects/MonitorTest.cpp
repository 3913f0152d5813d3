// Object monitors with real threads: recursion, ownership errors, wait and notify, timed
// and interrupted waits, the fixed cache under pressure and one record per object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ObjectModelFixture.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "../../Runtime/ThreadTestSupport.h"
#include "../../TryFrameSupport.h"

namespace {

using namespace threadtest;

// Compared as text: these tests run without the VM's own exception objects, so a throw carries its
// class name as a string and ThrownText hands that string back.
const char kIMSE[] = "java/lang/IllegalMonitorStateException";
const char kOOME[] = "java/lang/OutOfMemoryError";
// A made-up address that serves only as an identity. The interrupt test throws it and compares the
// pointer it catches, so nothing in the tests may read through it.
ooObject* const kInterruption = reinterpret_cast<ooObject*>(0x3000);

// Runs the body on a native thread attached to the VM for its duration.
std::thread Attached(std::function<void()> body) {
    // The body is copied into the thread's closure, so the std::function passed in may go away at
    // once. Whatever the body itself captured by reference must still outlive the thread, which is
    // why the tests join before their locals end.
    return std::thread([body] {
        bool attached = ooThread_NewTrackerThread() != nullptr;
        EXPECT_TRUE(attached);
        // A thread that failed to attach has no VM record, so the body is skipped, and so is the
        // detach that would have matched the attach.
        if (!attached) return;
        body();
        // Reached once the body has returned. A body may end with monitors still held:
        // AThreadThatEndsLetsGoOfItsMonitors relies on this call to free them.
        ooThread_TerminateThreadTracker();
    });
}

// Gives null when the body throws nothing, otherwise the thrown value read as a C string. It fits
// only throws whose value is text; the interrupt test throws an object pointer and therefore calls
// CatchThrow itself.
const char* ThrownText(const std::function<void()>& body) {
    Thrown thrown = CatchThrow(body);
    if (thrown.fTag == nullptr) return nullptr;
    return static_cast<const char*>(thrown.fValue);
}

// Null until a first enter, or an identity hash in a compacting heap, has attached a record. Tests
// that read through the result must have made sure of that first.
Condition* RecordOf(ooObject* object) { return static_cast<Condition*>(object->fMonitor); }

class MonitorTest : public ObjectModelTest {
protected:
    // Gives every test a new resizable cache, so GetUsedMonitors counts only the records of that
    // test. The pending exception and interrupt flag are cleared because the calling thread's
    // record can outlive a single test, and a leftover of either could end a later wait early.
    void SetUp() override {
        ObjectModelTest::SetUp();
        fSavedCacheSize = gCmdLineArgs.fMonitorCacheSize;
        fCache = new ooMonitor::Cache();
        ooMonitor::Select(nullptr, fCache);
        fSelf = ooThread_Current();
        fSelf->fThreadDeathException = nullptr;
        fSelf->fInterrupted = 0;
    }
    // Undoes the process-wide settings a test may have changed: the collection procedure and the
    // cache size option. The checks on the calling thread's state make a wait that left it marked
    // as waiting fail in the test that caused it, not in a later one.
    void TearDown() override {
        ooMonitor::SetCollectProc(nullptr);
        gCmdLineArgs.fMonitorCacheSize = fSavedCacheSize;
        EXPECT_EQ(fSelf->fState, kThreadRunnable);
        EXPECT_EQ(fSelf->fOnWaitQueue, 0);
        ObjectModelTest::TearDown();
    }
    ooObject* NewObject() { return ooObject_New(fObject, 0); }
    // Makes the fixed cache the only active one. fCache still exists afterwards but is no longer
    // selected, so a test that has called this must read its counters from fFixed.
    void UseFixedCache(uint32_t size) {
        fFixed = new ooMonitor::FixedSizeCache(size);
        ooMonitor::Select(fFixed, nullptr);
    }
    // Waits until the record is parked in a monitor wait on the object.
    bool WaitingOn(ooThread* volatile* record, ooObject* object) {
        // The record is reached through a pointer to a volatile pointer, so each poll reads again
        // what the other thread publishes; it is null until then. Both the wait object and fInWait
        // must be set before the thread counts as parked.
        return Eventually([record, object] {
            ooThread* thread = *record;
            return thread != nullptr && thread->fWaitObject == object && thread->fInWait;
        });
    }

    ooMonitor::Cache* fCache = nullptr;
    // Stays null unless the test calls UseFixedCache.
    ooMonitor::FixedSizeCache* fFixed = nullptr;
    ooThread* fSelf = nullptr;
    uint32_t fSavedCacheSize = 0;
};

// Three enters take the count from 1 to 3, three exits bring it back to 0, and one more exit
// throws. The same record serves throughout, so one record is in use at the end.
TEST_F(MonitorTest, RecursiveEnterCountsDepthAndKeepsTheRecordAttached) {
    ooObject* object = NewObject();
    EXPECT_EQ(object->fMonitor, nullptr);
    for (int depth = 1; depth <= 3; ++depth) {
        ooJMonitor_Enter(object);
        ASSERT_NE(RecordOf(object), nullptr);
        EXPECT_EQ(RecordOf(object)->fSection.fEnterCount, depth);
    }
    Condition* record = RecordOf(object);
    EXPECT_EQ(record->fKey, object);
    EXPECT_EQ(record->fSection.fOwningThread, ooThread_LinuxID());
    // The way back from a section to its object has to agree with the way from the object to its
    // record.
    EXPECT_EQ(MonitorObjectOf(&record->fSection), object);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ooJMonitor_Exit(object, 0), nullptr);
    EXPECT_EQ(record->fSection.fEnterCount, 0);
    EXPECT_EQ(RecordOf(object), record) << "the record stays attached while the object lives";
    EXPECT_STREQ(ThrownText([&] { ooJMonitor_Exit(object, 0); }), kIMSE) << "a third exit too many";
    EXPECT_EQ(fCache->GetUsedMonitors(), 1u);
}

// Every monitor operation by a thread that does not own the monitor, on an object that
// was never locked and on one that another thread holds.
TEST_F(MonitorTest, OperationsByANonOwnerThrowIllegalMonitorState) {
    // The last argument of exit selects the variant that does not throw, so it is 0 here. For
    // wait, a time of 0 means no limit and 5 is a limit in milliseconds; for notify, 0 wakes one
    // waiter and 1 wakes all.
    const struct {
        const char* name;
        std::function<void(ooObject*)> call;
    } kCases[] = {
        {"exit", [](ooObject* o) { ooJMonitor_Exit(o, 0); }},
        {"wait", [](ooObject* o) { ooJMonitor_Wait(o, 0, 1); }},
        {"timed wait", [](ooObject* o) { ooJMonitor_Wait(o, 5, 1); }},
        {"notify", [](ooObject* o) { ooJMonitor_Notify(o, 0); }},
        {"notifyAll", [](ooObject* o) { ooJMonitor_Notify(o, 1); }},
    };
    ooObject* never = NewObject();
    ooObject* held = NewObject();
    // Entered twice so that damage shows as a number: an exit wrongly accepted from another thread
    // would leave a count of 1, not the 2 checked after every case.
    ooJMonitor_Enter(held);
    ooJMonitor_Enter(held);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ThrownText([&] { c.call(never); }), kIMSE);
        std::string seen;
        // The calling thread owns this monitor, so the case must run on another thread. The text
        // is copied into a string there and compared here after the join.
        std::thread other = Attached([&] {
            const char* text = ThrownText([&] { c.call(held); });
            seen = text ? text : "(nothing thrown)";
        });
        JoinReleased(other);
        EXPECT_EQ(seen, kIMSE);
        EXPECT_EQ(RecordOf(held)->fSection.fEnterCount, 2) << "the owner's hold is untouched";
        EXPECT_EQ(RecordOf(held)->fSection.fOwningThread, ooThread_LinuxID());
    }
    // The no-throw exit returns instead of throwing and leaves the monitor alone.
    bool returned = false;
    std::thread other = Attached([&] {
        EXPECT_EQ(ThrownText([&] { ooJMonitor_Exit(held, 1); }), nullptr);
        returned = true;
    });
    JoinReleased(other);
    EXPECT_TRUE(returned);
    EXPECT_EQ(RecordOf(held)->fSection.fEnterCount, 2);
    // On behalf of a thread record: ownership is that record's.
    EXPECT_EQ(JMonitorExitFor(fSelf, held, 0), nullptr);
    // The exit made for fSelf took the count from 2 to 1 and the plain exit below takes it to 0.
    // After that the same call for the same record has nothing left to release and throws.
    EXPECT_EQ(RecordOf(held)->fSection.fEnterCount, 1);
    ooJMonitor_Exit(held, 0);
    EXPECT_STREQ(ThrownText([&] { JMonitorExitFor(fSelf, held, 0); }), kIMSE);
}

// The owner holds the monitor twice, so the other thread must stay blocked through the first exit
// and get in only after the second.
TEST_F(MonitorTest, AContendedEnterWaitsForTheOwnersLastExit) {
    ooObject* object = NewObject();
    ooJMonitor_Enter(object);
    ooJMonitor_Enter(object);
    std::atomic<bool> entered(false);
    std::atomic<uint32_t> ownerInside(0);
    std::thread other = Attached([&] {
        ooJMonitor_Enter(object);
        entered = true;
        ownerInside = RecordOf(object)->fSection.fOwningThread;
        ooJMonitor_Exit(object, 0);
    });
    // The exits must not start before the other thread is really queued. Otherwise it might arrive
    // when the monitor is already free, and the test would pass without any contention.
    ASSERT_TRUE(Eventually([&] { return RecordOf(object)->fSection.fLockCount >= 1; }))
        << "the other thread is counted as a waiter";
    ooJMonitor_Exit(object, 0);
    // Gives a thread that was woken too early time to set the flag. Without the pause the check
    // below could pass merely because that thread had not run yet.
    SleepMs(20);
    EXPECT_FALSE(entered) << "one exit of two does not free the monitor";
    ooJMonitor_Exit(object, 0);
    JoinReleased(other);
    EXPECT_TRUE(entered);
    EXPECT_NE(ownerInside.load(), ooThread_LinuxID());
    EXPECT_EQ(RecordOf(object)->fSection.fEnterCount, 0);
}

// Waiters are woken in the order they started waiting: notify wakes the oldest, notifyAll
// the rest, and each returns holding the monitor at the depth it had.
TEST_F(MonitorTest, NotifyWakesWaitersInArrivalOrderAndNotifyAllTheRest) {
    const int kWaiters = 4;
    ooObject* object = NewObject();
    ooThread* volatile records[kWaiters] = {};
    // Slot i receives the rank at which waiter i came back, 0 for the first; -1 means it never
    // did.
    std::atomic<int> order[kWaiters];
    std::atomic<int> woken(0);
    std::atomic<int> depthAfter[kWaiters];
    std::vector<std::thread> threads;
    for (int i = 0; i < kWaiters; ++i) {
        order[i] = -1;
        depthAfter[i] = -1;
        threads.push_back(Attached([&, i] {
            ooJMonitor_Enter(object);
            // The second enter makes the wait give up two holds at once and restore both, which
            // depthAfter then has to show as 2.
            ooJMonitor_Enter(object);
            records[i] = ooThread_Current();
            ooJMonitor_Wait(object, 0, 1);
            // Runs after the wait has returned, thus with the monitor held, so the waiters take
            // their ranks one at a time.
            order[i] = woken++;
            depthAfter[i] = RecordOf(object)->fSection.fEnterCount;
            ooJMonitor_Exit(object, 0);
            ooJMonitor_Exit(object, 0);
        }));
        // The next waiter starts only once this one waits.
        ASSERT_TRUE(WaitingOn(&records[i], object)) << "waiter " << i;
    }
    for (int i = 0; i < 2; ++i) {
        ooJMonitor_Enter(object);
        ooJMonitor_Notify(object, 0);
        ooJMonitor_Exit(object, 0);
        // The next notify waits until the previous waiter has taken its rank. Without this, two
        // woken waiters could race for the monitor and ranks 0 and 1 could swap although the wake
        // order was right.
        ASSERT_TRUE(Eventually([&] { return woken.load() == i + 1; }));
    }
    SleepMs(20);
    EXPECT_EQ(woken.load(), 2) << "each notify woke one waiter";
    ooJMonitor_Enter(object);
    ooJMonitor_Notify(object, 1);
    ooJMonitor_Exit(object, 0);
    for (std::thread& t : threads) JoinReleased(t);
    EXPECT_EQ(order[0].load(), 0);
    EXPECT_EQ(order[1].load(), 1);
    // The last two waiters are woken together, so the test fixes only that they come after the
    // first two (rank 2 or 3), not which of them is first.
    EXPECT_GE(order[2].load(), 2);
    EXPECT_GE(order[3].load(), 2);
    for (int i = 0; i < kWaiters; ++i) EXPECT_EQ(depthAfter[i].load(), 2) << "waiter " << i;
}

TEST_F(MonitorTest, ATimedWaitReturnsWithTheMonitorReentered) {
    ooObject* object = NewObject();
    ooJMonitor_Enter(object);
    ooJMonitor_Enter(object);
    Clock::time_point start = Clock::now();
    // No other thread knows the object, so only the 10 ms limit can end this wait, and running out
    // of time must not throw.
    EXPECT_EQ(ThrownText([&] { ooJMonitor_Wait(object, 10, 1); }), nullptr);
    EXPECT_GE(ElapsedMs(start), 10);
    EXPECT_EQ(RecordOf(object)->fSection.fEnterCount, 2);
    EXPECT_EQ(RecordOf(object)->fSection.fOwningThread, ooThread_LinuxID());
    EXPECT_EQ(fSelf->fWaitObject, nullptr);
    // While the main thread waits, the monitor is free for others: the other thread can
    // only enter it (and notify) once the wait has let go of both holds.
    std::atomic<bool> enteredMeanwhile(false);
    std::thread other = Attached([&] {
        ooJMonitor_Enter(object);
        enteredMeanwhile = true;
        ooJMonitor_Notify(object, 0);
        ooJMonitor_Exit(object, 0);
    });
    // The limit is ten minutes, so a prompt return comes from the notify. That notify cannot be
    // lost: the monitor is held from before the other thread starts until this wait releases it,
    // so the other thread cannot enter any earlier.
    ooJMonitor_Wait(object, 600000, 1);
    EXPECT_EQ(RecordOf(object)->fSection.fEnterCount, 2);
    JoinReleased(other);
    EXPECT_TRUE(enteredMeanwhile);
    ooJMonitor_Exit(object, 0);
    ooJMonitor_Exit(object, 0);
}

TEST_F(MonitorTest, AnInterruptedWaiterGetsItsPendingExceptionHoldingTheMonitor) {
    ooObject* object = NewObject();
    ooThread* volatile waiter = nullptr;
    Thrown thrown;
    // Stays -1 if the thread never gets past the wait, becomes 0 if the throw arrives while the
    // thread does not own the monitor, and must end as 2, the depth before the wait.
    int depthAtThrow = -1;
    bool interruptedAfter = true;
    std::thread other = Attached([&] {
        ooJMonitor_Enter(object);
        ooJMonitor_Enter(object);
        ooThread* self = ooThread_Current();
        waiter = self;
        thrown = CatchThrow([&] { ooJMonitor_Wait(object, 0, 1); });
        depthAtThrow = RecordOf(object)->fSection.fOwningThread == ooThread_LinuxID()
                           ? RecordOf(object)->fSection.fEnterCount
                           : 0;
        interruptedAfter = self->fInterrupted != 0;
        ooJMonitor_Exit(object, 0);
        ooJMonitor_Exit(object, 0);
    });
    ASSERT_TRUE(WaitingOn(&waiter, object));
    // Set before the exception is posted, so the waiter finds the flag already up when it wakes,
    // and the check on interruptedAfter has something to see cleared.
    waiter->fInterrupted = 1;
    ooJThread::ThrowAsync(waiter, kInterruption);
    JoinReleased(other);
    EXPECT_STREQ(thrown.fTag, kThrowTagObject);
    EXPECT_EQ(thrown.fValue, kInterruption);
    EXPECT_EQ(depthAtThrow, 2) << "the exception arrives after the monitor was re-entered";
    EXPECT_FALSE(interruptedAfter) << "the interrupt flag is cleared when delivered";
}

// Many threads lock the same fresh objects at once: each object ends with one record.
TEST_F(MonitorTest, ConcurrentFirstEntersAttachOneRecordPerObject) {
    const int kThreads = 6;
    const int kObjects = 150;
    std::vector<ooObject*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(NewObject());
    std::atomic<int> ready(0);
    std::atomic<int> counter(0);
    // Each thread writes only its own row, and the rows are read after all the joins, so the table
    // needs no lock.
    std::vector<std::vector<Condition*>> seen(kThreads, std::vector<Condition*>(kObjects));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(Attached([&, t] {
            // The threads hold here until all six have arrived. Starting together makes them
            // likely to meet on the first enter of the same object, the moment at which two
            // records could be attached to it.
            ready++;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int i = 0; i < kObjects; ++i) {
                ooJMonitor_Enter(objects[i]);
                seen[t][i] = RecordOf(objects[i]);
                counter++;
                ooJMonitor_Exit(objects[i], 0);
            }
        }));
    }
    for (std::thread& t : threads) JoinReleased(t);
    EXPECT_EQ(counter.load(), kThreads * kObjects);
    // 6 threads times 150 objects make 900 enters, yet only 150 records may be in use: a thread
    // that loses the race to attach must not leave its own record behind.
    EXPECT_EQ(fCache->GetUsedMonitors(), static_cast<uint32_t>(kObjects));
    for (int i = 0; i < kObjects; ++i) {
        for (int t = 0; t < kThreads; ++t) ASSERT_EQ(seen[t][i], RecordOf(objects[i])) << i;
        EXPECT_EQ(RecordOf(objects[i])->fKey, objects[i]);
        EXPECT_EQ(RecordOf(objects[i])->fSection.fEnterCount, 0);
    }
}

// What the collection below does: lets go of the allocation lock, lets another thread
// attach a record to the contested object meanwhile, and frees the records of dead objects.
struct CollectionScene {
    ooObject* contested = nullptr;
    std::vector<ooObject*> dead;
    Condition* attachedMeanwhile = nullptr;
    int runs = 0;
};
// The collection procedure takes no arguments, so the running test hands it its scene through this
// pointer, which must be set before the first collection can run.
CollectionScene* sScene;

void CollectionReleasingTheLock() {
    CollectionScene* scene = sScene;
    scene->runs++;
    // The procedure is entered with the allocation lock held. The other thread needs that lock to
    // attach its record, and this one joins it, so keeping the lock would block both for good.
    ooMonitor::Unlock();
    std::thread other = Attached([scene] {
        ooJMonitor_Enter(scene->contested);
        scene->attachedMeanwhile = RecordOf(scene->contested);
        ooJMonitor_Exit(scene->contested, 0);
    });
    JoinReleased(other);
    // Taken again before returning, because the enter that started the collection goes on as the
    // holder of the lock.
    ooMonitor::Lock();
    for (ooObject* object : scene->dead) ReleaseMonitor(object);
}

TEST_F(MonitorTest, ACollectionThatReleasesTheLockDoesNotGiveAnObjectTwoRecords) {
    UseFixedCache(20);
    CollectionScene scene;
    // With size 20, eleven records can be handed out before a collection is needed, so the
    // contested object, the twelfth, is the one that triggers it. The fillers are unlocked again,
    // and the first five are what the collection frees.
    for (int i = 0; i < 11; ++i) {
        ooObject* filler = NewObject();
        ooJMonitor_Enter(filler);
        ooJMonitor_Exit(filler, 0);
        if (i < 5) scene.dead.push_back(filler);
    }
    scene.contested = NewObject();
    sScene = &scene;
    ooMonitor::SetCollectProc(CollectionReleasingTheLock);
    ooJMonitor_Enter(scene.contested);
    EXPECT_EQ(scene.runs, 1);
    ASSERT_NE(scene.attachedMeanwhile, nullptr);
    EXPECT_EQ(RecordOf(scene.contested), scene.attachedMeanwhile) << "the first record attached stays";
    EXPECT_EQ(RecordOf(scene.contested)->fSection.fOwningThread, ooThread_LinuxID());
    // The contested object's record adds one to the eleven fillers and the five dead ones leave,
    // which gives 7. An 8 would mean that the record taken for the outer enter was kept beside the
    // one attached meanwhile.
    EXPECT_EQ(fFixed->GetUsedMonitors(), 11u - 5u + 1u) << "the spare record went back";
    ooJMonitor_Exit(scene.contested, 0);
    // The records given back are handed out again before new ones.
    uint32_t highWater = fFixed->HighWater();
    ooObject* more = NewObject();
    ooJMonitor_Enter(more);
    ooJMonitor_Exit(more, 0);
    // An unchanged high-water mark shows that the record for the new object was one given back,
    // not one never used before.
    EXPECT_EQ(fFixed->HighWater(), highWater);
    for (ooObject* object : scene.dead) EXPECT_EQ(object->fMonitor, nullptr);
}

int sCollections;
void CollectionFreeingNothing() { sCollections++; }

// Size 20: ten records are a reserve. Past 10 in use a collection runs first and, when it
// frees nothing, OutOfMemoryError is thrown; OutOfMemoryError objects still get records
// until all 20 are out; then the process ends.
TEST_F(MonitorTest, TheFixedCacheCollectsThenThrowsThenUsesItsReserve) {
    UseFixedCache(20);
    sCollections = 0;
    ooMonitor::SetCollectProc(CollectionFreeingNothing);
    // The reserve is open to objects of this class, so the test makes a class of that name and
    // creates instances of it.
    ooClass* oome = NewClass(kOOME, fObject, 8);
    std::vector<ooObject*> objects;
    // The eleventh enter still finds 10 in use, which is not past the limit. The next plain object
    // finds 11 and is the first to cause a collection.
    for (int i = 0; i < 11; ++i) {
        ooObject* object = NewObject();
        ooJMonitor_Enter(object);
        ooJMonitor_Exit(object, 0);
    }
    EXPECT_EQ(sCollections, 0);
    ooObject* refused = NewObject();
    EXPECT_STREQ(ThrownText([&] { ooJMonitor_Enter(refused); }), kOOME);
    EXPECT_EQ(sCollections, 1);
    EXPECT_EQ(refused->fMonitor, nullptr);
    EXPECT_EQ(gObjectHeap->fLock->fOwningThread, 0u) << "the allocation lock was left before the throw";
    // Nine error objects take the count from 11 to 20, which uses up the cache.
    for (int i = 11; i < 20; ++i) {
        ooObject* error = ooObject_New(oome, 0);
        ooJMonitor_Enter(error);
        ooJMonitor_Exit(error, 0);
    }
    EXPECT_EQ(sCollections, 1) << "the reserve needs no collection";
    EXPECT_EQ(fFixed->GetUsedMonitors(), 20u);
    ooObject* last = ooObject_New(oome, 0);
    // The exit happens in a child process, so this process and its full cache stay as they are.
    // The child sends standard output to standard error because the expected message is matched
    // against standard error only.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ooJMonitor_Enter(last);
        },
        ::testing::ExitedWithCode(1), "FATAL ERROR: Monitor cache is completely full. Aborting");
}

TEST_F(MonitorTest, IdentityHashFollowsTheRecordOnlyInACompactingHeap) {
    ooObject* object = NewObject();
    // In a heap that does not move objects the address itself can be the hash, shifted right by
    // three: an object at 0x1000 would hash to 0x200.
    EXPECT_EQ(ooObject_HashCode(object), static_cast<int32_t>(reinterpret_cast<uint32_t>(object) >> 3));
    EXPECT_EQ(object->fMonitor, nullptr) << "no record for a heap that does not move objects";

    gModelHeap.compacting = true;
    int32_t hash = ooObject_HashCode(object);
    ASSERT_NE(RecordOf(object), nullptr);
    // Once objects can move, the address of the record takes the place of the object's address,
    // since the record stays put and goes along with the object.
    EXPECT_EQ(hash, static_cast<int32_t>(reinterpret_cast<uint32_t>(RecordOf(object)) >> 3));
    // The object moves: the collector copies it and fixes the back-pointer.
    ooObject* moved = NewObject();
    // Plays the collector's part by hand: the new copy takes over the record pointer, and the
    // record's key, which still names the old address, is then corrected. Both steps are needed
    // before the moved object is used.
    moved->fMonitor = object->fMonitor;
    FixMonitorBackPointer(moved);
    EXPECT_EQ(ooObject_HashCode(moved), hash);
    ooJMonitor_Enter(moved);
    EXPECT_EQ(RecordOf(moved)->fKey, moved);
    ooJMonitor_Exit(moved, 0);
    EXPECT_EQ(fCache->GetUsedMonitors(), 1u);
    gModelHeap.compacting = false;
}

// The thread enters twice and never exits, so the count of 0 after the join can only come from its
// detaching. If the monitor were still held, the enter that follows the check would block.
TEST_F(MonitorTest, AThreadThatEndsLetsGoOfItsMonitors) {
    ooObject* object = NewObject();
    std::thread other = Attached([&] {
        ooJMonitor_Enter(object);
        ooJMonitor_Enter(object);
    });
    JoinReleased(other);
    EXPECT_EQ(RecordOf(object)->fSection.fEnterCount, 0);
    ooJMonitor_Enter(object);
    EXPECT_EQ(RecordOf(object)->fSection.fOwningThread, ooThread_LinuxID());
    ooJMonitor_Exit(object, 0);
}

// The iterator visits every record handed out, across the chunks of the resizable cache
// (2048 records each) and over the fixed pool, and finds those a thread owns.
TEST_F(MonitorTest, TheIteratorFindsTheMonitorsAThreadOwnsInEitherCache) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "resizable");
        // 2100 records are 52 more than one chunk holds, so the resizable pass has to cross into a
        // second chunk. The fixed pass hands out 40 of 60, so the iterator also meets a pool that
        // is not used up.
        const int kRecords = fixed ? 40 : 2100;
        if (fixed) UseFixedCache(60);
        std::vector<ooObject*> objects;
        for (int i = 0; i < kRecords; ++i) objects.push_back(NewObject());
        for (ooObject* object : objects) {
            ooJMonitor_Enter(object);
            ooJMonitor_Exit(object, 0);
        }
        // First, middle and last: 0, 1050 and 2099 in the resizable pass, 0, 20 and 39 in the
        // fixed one. All other records exist but are unlocked, so NextOwnedBy has to pass over
        // them.
        std::vector<ooObject*> held = {objects[0], objects[kRecords / 2], objects[kRecords - 1]};
        for (ooObject* object : held) ooJMonitor_Enter(object);
        std::vector<ooObject*> found;
        int visited = 0;
        {
            // Each iterator has a block of its own, so it is gone before the next one starts and
            // before the monitors are exited.
            ooMonitor::Iterator records;
            while (ooObject* object = records.NextOwnedBy(fSelf)) found.push_back(object);
        }
        {
            ooMonitor::Iterator records;
            while (Condition* record = records.Next()) visited += record->fKey != nullptr;
        }
        for (ooObject* object : held) ooJMonitor_Exit(object, 0);
        // The iterator promises no order by object address, so both lists are sorted and compared
        // as sets.
        std::sort(found.begin(), found.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(found, held);
        EXPECT_EQ(visited, kRecords);
    }
}

// Start-up picks the cache from the option record; -verbose:monitors reports the choice
// and every record the fixed cache hands out and takes back.
TEST_F(MonitorTest, StartUpChoosesTheCacheAndVerboseMonitorsReportsIt) {
    bool savedVerbose = gCmdLineArgs.fVerboseMonitors;
    gCmdLineArgs.fVerboseMonitors = true;
    gCmdLineArgs.fMonitorCacheSize = 20;
    // With neither cache selected, Initialize has to make the choice itself from the option
    // record.
    ooMonitor::Select(nullptr, nullptr);
    testing::internal::CaptureStdout();
    ooMonitor::Initialize();
    ooMonitor::FixedSizeCache* fixed = ooMonitor::ActiveFixedCache();
    ooObject* object = NewObject();
    ooJMonitor_Enter(object);
    ooJMonitor_Exit(object, 0);
    ReleaseMonitor(object);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetMaxMonitors(), 20u);
    // The counts are those before each step: 0 when the record is handed out, 1 when it is taken
    // back. 1280 bytes for 20 entries is 64 bytes a record.
    EXPECT_EQ(out,
              "[verbose-monitors] Monitor cache set to 20 entries / 1280 bytes \n"
              "[verbose-monitors] Creating monitor for 'java/lang/Object' (Monitors used: 0 / 20)\n"
              "[verbose-monitors] Releasing monitor for 'java/lang/Object' (Monitors used: 1 / 20)\n");
    EXPECT_EQ(fixed->GetUsedMonitors(), 0u);

    // A size of 0 stands for an option that was not given and leads to the resizable cache.
    gCmdLineArgs.fMonitorCacheSize = 0;
    ooMonitor::Select(nullptr, nullptr);
    testing::internal::CaptureStdout();
    ooMonitor::Initialize();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ooMonitor::ActiveFixedCache(), nullptr);
    EXPECT_TRUE(ooMonitor::HasResizableCache());
    EXPECT_EQ(out, "[verbose-monitors] Monitor cache size not specified - using default resizable monitor cache\n");
    gCmdLineArgs.fVerboseMonitors = savedVerbose;
}

// Writes an address the way the dumps print it, always ten characters. The cast to uint32_t needs
// a build with 32-bit pointers.
std::string Hex(const void* p) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", reinterpret_cast<uint32_t>(p));
    return text;
}

// Collects the output in memory. Pieces are joined in the order they are written, so a search can
// match text that a dump wrote in several calls.
struct Captured : ooOutputStream {
    std::string fText;
    void Write(const char* data, int length) override { fText.append(data, length); }
};

TEST_F(MonitorTest, TheDumpListsLockedMonitorsOnly) {
    ooObject* locked = NewObject();
    ooObject* unlocked = ooObject_New(fInteger, 0);
    ooJMonitor_Enter(unlocked);
    ooJMonitor_Exit(unlocked, 0);
    Captured empty;
    ooMonitor::Dump(&empty, false);
    // The unlocked object does have a record, but with nothing locked the dump leaves out even its
    // heading.
    EXPECT_EQ(empty.fText, "");
    ooJMonitor_Enter(locked);
    Captured out;
    ooMonitor::Dump(&out, false);
    ooJMonitor_Exit(locked, 0);
    char address[16];
    std::snprintf(address, sizeof address, "0x%08X", reinterpret_cast<uint32_t>(locked));
    EXPECT_NE(out.fText.find("Object     instanceof           Thread                       Thread name\n"),
              std::string::npos);
    EXPECT_NE(out.fText.find(std::string(address) + " java/lang/Object"), std::string::npos) << out.fText;
    EXPECT_EQ(out.fText.find("java/lang/Integer"), std::string::npos) << out.fText;
    EXPECT_EQ(out.fText.find(std::string(79, '=')), 0u);
    // A locked class record is shown by the name of the class it stands for.
    ooClass* classClass = NewClass("java/lang/Class", fObject, sizeof(ooJClass));
    // An instance of java/lang/Class is itself a class record, so the new object can be given a
    // name through the ooClass view and locked through the ooObject view.
    ooClass* record = reinterpret_cast<ooClass*>(ooObject_New(classClass, 0));
    record->fName = Name("some/LockedClass");
    ooObject* recordObject = reinterpret_cast<ooObject*>(record);
    ooJMonitor_Enter(recordObject);
    Captured classes;
    ooMonitor::Dump(&classes, false);
    ooJMonitor_Exit(recordObject, 0);
    // The name is padded to 34 characters: some/LockedClass has 16, so 18 spaces follow, then one
    // more that separates the columns. The class: prefix is not counted in the 34.
    EXPECT_NE(classes.fText.find(Hex(recordObject) + " class:some/LockedClass" + std::string(34 - 16, ' ') + " "),
              std::string::npos)
        << classes.fText;
}

// The pattern may match anywhere in the text, so a pattern that must cover whole lines has to
// spell out the newlines itself.
bool Matches(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

// A dump with a thread in a monitor wait, one blocked entering a monitor and the caller
// owning that monitor twice: the thread section shows each thread with its identity and
// what it is blocked on, the waiter section the locked monitor and the waiting thread,
// the lock section the monitor's section with its object, counts, owner and caller.
TEST_F(MonitorTest, TheThreadDumpShowsStacksWaitersAndOwnedLocks) {
    ooObject* held = NewObject();
    ooObject* waitedOn = ooObject_New(fInteger, 0);
    ooThread* volatile waiter = nullptr;
    ooThread* volatile blocked = nullptr;
    ooJMonitor_Enter(held);
    ooJMonitor_Enter(held);
    std::thread waiting = Attached([&] {
        ooJMonitor_Enter(waitedOn);
        waiter = ooThread_Current();
        ooJMonitor_Wait(waitedOn, 0, 1);
        ooJMonitor_Exit(waitedOn, 0);
    });
    ASSERT_TRUE(WaitingOn(&waiter, waitedOn));
    std::thread entering = Attached([&] {
        blocked = ooThread_Current();
        ooJMonitor_Enter(held);
        ooJMonitor_Exit(held, 0);
    });
    Condition* heldRecord = RecordOf(held);
    // Being published is not enough, as the thread may not have reached the enter yet. fNeedCSec
    // pointing at the held section shows that it is really blocked there.
    ASSERT_TRUE(Eventually([&] { return blocked != nullptr && blocked->fNeedCSec == &heldRecord->fSection; }));

    // All four dumps are taken while one thread is parked and the other blocked. The threads are
    // then released and joined, and the saved texts are examined afterwards.
    Captured threads, waiters, locks, unsafeThreads;
    DumpThreadStackInfo(&threads, false);
    DumpWaiters(&waiters, false);
    DumpLocks(&locks, false);
    DumpThreadStackInfo(&unsafeThreads, true);

    // The waiting thread gave this monitor up when it began to wait, so it can be entered here to
    // wake it. The two exits of the held monitor then let the blocked thread through.
    ooJMonitor_Enter(waitedOn);
    ooJMonitor_Notify(waitedOn, 1);
    ooJMonitor_Exit(waitedOn, 0);
    ooJMonitor_Exit(held, 0);
    ooJMonitor_Exit(held, 0);
    JoinReleased(waiting);
    JoinReleased(entering);

    const std::string identity = R"( \[pid:[0-9]+ OSID:0x[0-9A-F]{8}\])";
    const std::string longRule = "\n" + std::string(73, '-') + "\n";
    const std::string shortRule = std::string(60, '-') + "\n";
    // Thread section: one entry per thread, the blocked one naming the section.
    EXPECT_TRUE(Matches(threads.fText, identity + R"( \[blocked on:)" + Hex(&heldRecord->fSection) + R"(\]\n-{73}\n--- Java Stack for [^\n]*:\n\tThread is not running \(no stack\)\.\n-{60}\n)"))
        << threads.fText;
    size_t entries = 0;
    for (size_t at = threads.fText.find("--- Java Stack for "); at != std::string::npos;
         at = threads.fText.find("--- Java Stack for ", at + 1))
        entries++;
    // The caller, the waiting thread and the blocked one make three; the check is a lower bound
    // because other threads may be attached too.
    EXPECT_GE(entries, 3u) << threads.fText;
    EXPECT_EQ(threads.fText.find(" [mc:"), std::string::npos) << "the safe variant shows no MustComplete depth";
    EXPECT_TRUE(Matches(unsafeThreads.fText, identity + R"( \[mc:[0-9]+\])")) << unsafeThreads.fText;
    // Waiter section: the monitor table (the held monitor only), then the waiting thread.
    EXPECT_EQ(waiters.fText.find(std::string(79, '=') + "\n"), 0u) << waiters.fText;
    EXPECT_TRUE(Matches(waiters.fText, "\n" + Hex(held) + " java/lang/Object +"));
    EXPECT_EQ(waiters.fText.find(Hex(waitedOn) + " java/lang/Integer"), std::string::npos) << waiters.fText;
    EXPECT_TRUE(Matches(waiters.fText, R"(\n\[[^\]]+\] \([^)]+\) is waiting for )" + Hex(waitedOn) +
                                           R"( \(java/lang/Integer\) for [0-9]+ ms\n)"))
        << waiters.fText;
    EXPECT_EQ(waiters.fText.find("Nobody is waiting"), std::string::npos);
    // The closing rule is 79 signs and a newline, hence the last 80 characters.
    EXPECT_EQ(waiters.fText.substr(waiters.fText.size() - 80), std::string(79, '=') + "\n");
    // Lock section: the monitor's section with its object, class, counts and owner.
    char owner[16];
    // The line on the lock must show this id twice, as the owner and again after OSID. The 2 in
    // the pattern is the depth from the two enters, while the count before it is left open.
    std::snprintf(owner, sizeof owner, "0x%08X", ooThread_LinuxID());
    EXPECT_TRUE(Matches(locks.fText, "\n" + Hex(&heldRecord->fSection) + R"( \[)" + Hex(held) +
                                         R"(:java/lang/Object:[0-9]+:2\] is owned by \([^:]*:)" + owner +
                                         R"( pid:[0-9]+ OSID:)" + owner + R"(\) PC:0x[0-9A-F]{8}[^\n]*\n)"))
        << locks.fText;
    EXPECT_EQ(locks.fText.find(std::string(79, '=') + "\n"), 0u);
}

TEST_F(MonitorTest, WithNobodyWaitingTheWaiterSectionSaysSo) {
    Captured waiters;
    DumpWaiters(&waiters, false);
    EXPECT_EQ(waiters.fText, "Nobody is waiting\n" + std::string(79, '=') + "\n");
    // The thread list: one numbered line per thread, then the count and a rule.
    Captured list;
    ListThreads(&list);
    std::smatch total;
    // The pattern is tied to the end of the text and yields the total. With a total of 2, the
    // checks below want lines numbered 0 and 1 and no line numbered 2.
    ASSERT_TRUE(std::regex_search(list.fText, total, std::regex("total threads: ([0-9]+)\n={58}\n$"))) << list.fText;
    int count = std::stoi(total[1]);
    EXPECT_GE(count, 1);
    for (int i = 0; i < count; i++) {
        EXPECT_TRUE(Matches(list.fText, "(^|\n)" + std::to_string(i) + R"(: \[pid:[0-9]+ OSID:0x[0-9A-F]{8}\] [^\n]*\n)"))
            << i << "\n" << list.fText;
    }
    EXPECT_FALSE(Matches(list.fText, "(^|\n)" + std::to_string(count) + ": ")) << list.fText;
    // The full dump writes nothing while the VM is not running (as in these tests).
    Captured full;
    DumpThreads(&full, false);
    DumpThreads(&full, true);
    EXPECT_EQ(full.fText, "");
}

}  // namespace
