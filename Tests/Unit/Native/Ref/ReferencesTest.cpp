// Reference objects through full collections of a heap with the core classes loaded: which
// referents are cleared, which references are queued and with which state, the soft
// reference policy, finalizable referents, the discovered list left empty; and the queue
// natives on their own (once only, last in first out).
#include <gtest/gtest.h>

#include "../CoreClassesFixture.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooFinalizer.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Native/Ref/ooReferenceNatives.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The tests build small graphs of references, referents and queues, run full collections over
// them, and read the outcome straight from the Java fields. The slots of fSlots are registered as
// a GC frame, so an object held in a slot is a root, while one held just in a local variable can
// be freed. Such locals are kept to ask afterwards whether the object is still there. Pointers are
// compared across collections, so the tests count on survivors keeping their address. References
// reach a queue through the collector or, in the queue test, through the natives directly.
const char kWeak[] = "java/lang/ref/WeakReference";
const char kSoft[] = "java/lang/ref/SoftReference";
const char kPhantom[] = "java/lang/ref/PhantomReference";

// The frame is part of the fixture object and is linked in for the length of one test. SetUp links
// it after the base class is ready, and TearDown unlinks it before the base class goes.
class References : public CoreClassesTest {
protected:
    void SetUp() override {
        CoreClassesTest::SetUp();
        // Only the frame's slots are roots here: stale words on the machine stack are not.
        gScanNativeStacks = false;
        gObjectHeap->fGCDisableCount = 0;
        // The size is given in bytes, not in slots. The slots are cleared as well, so no leftover
        // word in them acts as a root.
        ooGCFrame_PushAndClear(&fFrame, fSlots, sizeof fSlots);
    }
    void TearDown() override {
        UnlinkGCFrame(&fFrame);
        // A test may end with queues still waiting to be notified. Doing it here keeps that
        // pending state out of the next test, which may expect that nothing is pending.
        NotifyReferenceQueues();
        gObjectHeap->fGCDisableCount = 1;
        gScanNativeStacks = true;
        CoreClassesTest::TearDown();
    }

    // Gives the field itself, so it can be written as well as read. Nothing checks T against the
    // Java type: it must be int32_t for an int field and ooObject* for a reference.
    template <class T>
    T& Field(ooTransitionVector* row, ooObject* object) {
        return *static_cast<T*>(WellKnownField(row, object));
    }
    // Reads the raw field. Unlike getTarget, it shows the referent even when the state is already
    // set.
    ooObject*& Target(ooObject* r) { return Field<ooObject*>(ooWK_java_lang_ref_Reference_target, r); }
    int32_t State(ooObject* r) { return Field<int32_t>(ooWK_java_lang_ref_Reference_state, r); }
    ooObject* Link(ooObject* r) { return Field<ooObject*>(ooWK_java_lang_ref_Reference_link, r); }
    int32_t Queued(ooObject* r) { return Field<int32_t>(ooWK_java_lang_ref_Reference_queued, r); }
    ooObject* QueueOf(ooObject* r) { return Field<ooObject*>(ooWK_java_lang_ref_Reference_queue, r); }
    ooObject* Head(ooObject* q) { return Field<ooObject*>(ooWK_java_lang_ref_ReferenceQueue_mHead, q); }

    // The queue is put together by hand, with its wait object stored into the field. The result
    // has no root once this returns, so the caller has to put it in a slot before allocating
    // again.
    ooObject* NewQueue() {
        ooObject* queue = NewInstance("java/lang/ref/ReferenceQueue");
        // Slot 7 holds the queue while the second object is allocated, as that allocation could
        // collect. Tests must therefore leave slot 7 free.
        fSlots[7] = queue;
        ooObject* waitObject = NewInstance("java/lang/Object");
        ooObject_StoreObject(queue, &Field<ooObject*>(ooWK_java_lang_ref_ReferenceQueue_mWaitNotify, queue),
                             waitObject);
        fSlots[7] = nullptr;
        return queue;
    }
    // A null queue is allowed; such a reference is cleared by the collector but not queued.
    ooObject* NewReference(const char* cls, ooObject* referent, ooObject* queue) {
        ooObject* r = NewInstance(cls);
        java_lang_ref_Reference::setTarget(r, referent, queue);
        return r;
    }
    // Asks the heap about the address and does not read the object, so it can be called with a
    // pointer to a freed one. Ask before allocating again, since a new object could take the same
    // address.
    bool Alive(ooObject* object) { return gObjectHeap->IsObject(object); }
    void Collect() {
        // A result object left in the thread could keep alive an object the test expects to be
        // freed.
        ooThread_Current()->fResultObject = nullptr;
        RetireThreadAllocationCache();
        gObjectHeap->CollectGarbage(kGCFull);
        EXPECT_EQ(CheckHeap(gObjectHeap), 0u) << "the heap verifies clean after the collection";
        EXPECT_EQ(DiscoveredReferenceCount(), 0u) << "the discovered list is empty between collections";
    }

    ooGCFrame fFrame;
    ooObject* fSlots[8];
};

TEST_F(References, AnUnreachableReferentIsClearedAndItsReferenceQueued) {
    fSlots[0] = NewQueue();
    fSlots[1] = NewReference(kWeak, NewInstance("java/lang/Object"), fSlots[0]);
    // This copy is no root, because scanning of the native stack is switched off. The reference in
    // slot 1 is the one path left to the referent.
    ooObject* referent = Target(fSlots[1]);
    ASSERT_NE(referent, nullptr);
    EXPECT_EQ(java_lang_ref_Reference::getTarget(fSlots[1]), referent);

    Collect();
    EXPECT_FALSE(Alive(referent)) << "the reference alone does not keep its referent";
    EXPECT_EQ(Target(fSlots[1]), nullptr);
    EXPECT_EQ(java_lang_ref_Reference::getTarget(fSlots[1]), nullptr);
    EXPECT_EQ(State(fSlots[1]), kRefEnqueued);
    EXPECT_EQ(Head(fSlots[0]), fSlots[1]);
    EXPECT_EQ(Queued(fSlots[1]), 1);
    EXPECT_EQ(Link(fSlots[1]), nullptr) << "the reference left the discovered list";
    EXPECT_TRUE(ReferenceQueuesPending()) << "the queue's waiters are woken later";
    // Queueing and waking are two steps: the collection puts the reference on its queue and leaves
    // the wake-up pending, and this call carries it out and reports that there was one.
    EXPECT_TRUE(NotifyReferenceQueues());
    EXPECT_FALSE(ReferenceQueuesPending());

    // Processed once: a second collection changes nothing.
    Collect();
    EXPECT_EQ(State(fSlots[1]), kRefEnqueued);
    EXPECT_EQ(Head(fSlots[0]), fSlots[1]);
    EXPECT_EQ(java_lang_ref_ReferenceQueue::dequeue(fSlots[0]), fSlots[1]);
    EXPECT_EQ(java_lang_ref_ReferenceQueue::dequeue(fSlots[0]), nullptr);
}

TEST_F(References, StronglyReachableReferentsStayForEveryKind) {
    for (const char* kind : {kWeak, kSoft, kPhantom}) {
        SCOPED_TRACE(kind);
        fSlots[0] = NewQueue();
        fSlots[2] = NewInstance("java/lang/Object");
        fSlots[1] = NewReference(kind, fSlots[2], fSlots[0]);
        Collect();
        EXPECT_TRUE(Alive(fSlots[2]));
        EXPECT_EQ(Target(fSlots[1]), fSlots[2]);
        // State 0 means the collector has not processed the reference.
        EXPECT_EQ(State(fSlots[1]), 0);
        EXPECT_EQ(Head(fSlots[0]), nullptr);
        EXPECT_EQ(Link(fSlots[1]), nullptr);
    }
}

// Soft referents stay until soft references are to be cleared (bit 0 of the GC flags,
// set by the allocator when free space runs low); the flag lasts one collection.
TEST_F(References, SoftReferentsStayUntilSoftReferencesAreCleared) {
    fSlots[0] = NewQueue();
    fSlots[1] = NewReference(kSoft, NewInstance("java/lang/Object"), fSlots[0]);
    // Both references share one referent, so the soft one decides for both: while it holds on, the
    // weak one must not be cleared.
    fSlots[2] = NewReference(kWeak, Target(fSlots[1]), fSlots[0]);
    ooObject* referent = Target(fSlots[1]);
    Collect();
    EXPECT_TRUE(Alive(referent));
    EXPECT_EQ(State(fSlots[1]), 0);
    EXPECT_EQ(Target(fSlots[2]), referent) << "a softly reachable referent is not weakly reachable";
    EXPECT_EQ(gObjectHeap->fGCFlags, 0u);

    gObjectHeap->fGCFlags |= 1;
    Collect();
    EXPECT_FALSE(Alive(referent));
    EXPECT_EQ(State(fSlots[1]), kRefEnqueued);
    EXPECT_EQ(State(fSlots[2]), kRefEnqueued);
    EXPECT_EQ(gObjectHeap->fGCFlags, 0u);
    ooObject* first = java_lang_ref_ReferenceQueue::dequeue(fSlots[0]);
    ooObject* second = java_lang_ref_ReferenceQueue::dequeue(fSlots[0]);
    // Both references are queued in the same collection, and the test accepts either order between
    // them.
    EXPECT_TRUE((first == fSlots[1] && second == fSlots[2]) || (first == fSlots[2] && second == fSlots[1]));
    EXPECT_EQ(java_lang_ref_ReferenceQueue::dequeue(fSlots[0]), nullptr);
}

TEST_F(References, WithoutAQueueAReferenceIsClearedAndNotQueued) {
    fSlots[1] = NewReference(kWeak, NewInstance("java/lang/Object"), nullptr);
    Collect();
    EXPECT_EQ(Target(fSlots[1]), nullptr);
    EXPECT_EQ(State(fSlots[1]), kRefClearedWithoutQueue);
    EXPECT_EQ(Queued(fSlots[1]), 0);
    EXPECT_FALSE(ReferenceQueuesPending());
}

TEST_F(References, PhantomReferencesAreQueuedWhenTheReferentIsUnreachable) {
    fSlots[0] = NewQueue();
    fSlots[1] = NewReference(kPhantom, NewInstance("java/lang/Object"), fSlots[0]);
    Collect();
    EXPECT_EQ(State(fSlots[1]), kRefEnqueued);
    EXPECT_EQ(Head(fSlots[0]), fSlots[1]);
}

TEST_F(References, AnUnreachableReferenceIsNeverQueued) {
    fSlots[0] = NewQueue();
    // The reference is not put in a slot, so it dies together with its referent. The queue is
    // alive and would show it if the collector had queued it.
    ooObject* lost = NewReference(kWeak, NewInstance("java/lang/Object"), fSlots[0]);
    Collect();
    EXPECT_FALSE(Alive(lost));
    EXPECT_EQ(Head(fSlots[0]), nullptr);
}

// A finalizable referent survives its first unreachable collection on the finalize queue,
// with the references to it untouched. Once its finalizer has run, the next collection
// frees it and clears a weak reference to it; a phantom reference to such an object is
// queued instead, and keeps it for that collection.
TEST_F(References, FinalizableReferentsWaitForTheirFinalizer) {
    fSlots[0] = NewQueue();
    fSlots[3] = NewInstance("java/util/zip/Inflater");
    fSlots[4] = NewInstance("java/util/zip/Inflater");
    ooObject* weakly = fSlots[3];
    ooObject* phantomly = fSlots[4];
    EXPECT_EQ(gObjectHeap->fFinalizableList, phantomly) << "the allocator linked it for finalization";
    // The list is linked newest first: the head is the second Inflater and its link leads to the
    // first.
    EXPECT_EQ(*FinalizeLinkOf(phantomly), weakly);
    fSlots[1] = NewReference(kWeak, weakly, fSlots[0]);
    fSlots[2] = NewReference(kPhantom, phantomly, fSlots[0]);
    // From here on the two objects are reachable through the weak and the phantom reference alone.
    fSlots[3] = fSlots[4] = nullptr;

    Collect();
    EXPECT_TRUE(Alive(weakly));
    EXPECT_TRUE(Alive(phantomly));
    // The collection moved both objects from the finalizable list to the finalize queue, which is
    // why that list is empty below.
    EXPECT_EQ(gObjectHeap->fFinalizeCount, 2u);
    EXPECT_NE(gObjectHeap->fFinalizeQueue, nullptr);
    EXPECT_EQ(gObjectHeap->fFinalizableList, nullptr);
    EXPECT_EQ(Target(fSlots[1]), weakly);
    EXPECT_EQ(State(fSlots[1]), 0);
    EXPECT_EQ(State(fSlots[2]), 0);

    // Runs the finalizers directly on this thread, so the queue can be checked at once without
    // waiting.
    RunFinalizers(gObjectHeap);
    EXPECT_EQ(gObjectHeap->fFinalizeQueue, nullptr);
    EXPECT_EQ(gObjectHeap->fFinalizeCount, 0u);
    EXPECT_EQ(gObjectHeap->fFinalizeBytes, 0u);
    // The link now holds a marker in place of a list pointer. It tells a finalized object from one
    // still waiting.
    EXPECT_EQ(*FinalizeLinkOf(weakly), reinterpret_cast<ooObject*>(kFinalizedLink));
    EXPECT_EQ(*FinalizeLinkOf(phantomly), reinterpret_cast<ooObject*>(kFinalizedLink));

    Collect();
    EXPECT_FALSE(Alive(weakly));
    EXPECT_EQ(State(fSlots[1]), kRefEnqueued);
    EXPECT_EQ(Target(fSlots[1]), nullptr);
    EXPECT_TRUE(Alive(phantomly));
    EXPECT_EQ(State(fSlots[2]), kRefEnqueued);
    EXPECT_EQ(gObjectHeap->fFinalizeQueue, nullptr) << "never queued for finalization twice";
}

TEST_F(References, QueueNativesQueueOnceAndLastInFirstOut) {
    fSlots[0] = NewQueue();
    fSlots[4] = NewInstance("java/lang/Object");
    // The three references share a referent held in slot 4.
    for (int i = 1; i <= 3; i++) fSlots[i] = NewReference(kWeak, fSlots[4], fSlots[0]);
    EXPECT_EQ(java_lang_ref_ReferenceQueue::enqueue(fSlots[1], fSlots[0]), 1);
    // The second attempt is refused with 0 while the reference is still on the queue, so the loop
    // below meets it just once.
    EXPECT_EQ(java_lang_ref_ReferenceQueue::enqueue(fSlots[1], fSlots[0]), 0);
    EXPECT_EQ(java_lang_ref_ReferenceQueue::enqueue(fSlots[2], fSlots[0]), 1);
    EXPECT_EQ(java_lang_ref_ReferenceQueue::enqueue(fSlots[3], fSlots[0]), 1);
    for (int i = 3; i >= 1; i--) {
        ooObject* r = java_lang_ref_ReferenceQueue::dequeue(fSlots[0]);
        EXPECT_EQ(r, fSlots[i]);
        // Taking a reference out also clears its queue field, and that is what makes the last
        // check of this test fail to queue it again.
        EXPECT_EQ(QueueOf(r), nullptr);
        EXPECT_EQ(Queued(r), 0);
    }
    EXPECT_EQ(java_lang_ref_ReferenceQueue::dequeue(fSlots[0]), nullptr);
    // Taken out of its queue, a reference has none left to be queued on.
    EXPECT_FALSE(EnqueueReference(fSlots[1]));
}

TEST_F(References, GetTargetIsNullOnceTheStateIsSet) {
    fSlots[2] = NewInstance("java/lang/Object");
    fSlots[1] = NewReference(kWeak, fSlots[2], nullptr);
    EXPECT_EQ(java_lang_ref_Reference::getTarget(fSlots[1]), fSlots[2]);
    // The state is written by hand while the referent stays in place. The null answer below
    // therefore comes from the state and not from a cleared field.
    Field<int32_t>(ooWK_java_lang_ref_Reference_state, fSlots[1]) = kRefEnqueued;
    EXPECT_EQ(Target(fSlots[1]), fSlots[2]);
    EXPECT_EQ(java_lang_ref_Reference::getTarget(fSlots[1]), nullptr);
}

}  // namespace
