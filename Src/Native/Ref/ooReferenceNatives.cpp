/*
 * Links references into intrusive queue lists, takes them off again, and keeps waking waiters
 * separate from linking where the collector is involved. A Java thread uses enqueue, which links
 * and notifies at once. The collector uses EnqueueReference, which links and records the queue's
 * wait object in sPending; NotifyReferenceQueues later drains that table and does the waking. Both
 * paths go through Link, whose queued word keeps a reference from being linked twice.
 */
#include "Native/Ref/ooReferenceNatives.h"

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// The cast is unchecked, so T must match the field: int32_t for queued and state, an object
// pointer for the others.
template <class T>
T* FieldOf(ooTransitionVector* row, ooObject* object) {
    return static_cast<T*>(WellKnownField(row, object));
}

ooObject** QueueSlot(ooObject* reference) { return FieldOf<ooObject*>(ooWK_java_lang_ref_Reference_queue, reference); }
ooObject** NextSlot(ooObject* reference) { return FieldOf<ooObject*>(ooWK_java_lang_ref_Reference_mNext, reference); }
int32_t* QueuedWord(ooObject* reference) { return FieldOf<int32_t>(ooWK_java_lang_ref_Reference_queued, reference); }
ooObject** HeadSlot(ooObject* queue) { return FieldOf<ooObject*>(ooWK_java_lang_ref_ReferenceQueue_mHead, queue); }
ooObject* WaitObject(ooObject* queue) {
    return *FieldOf<ooObject*>(ooWK_java_lang_ref_ReferenceQueue_mWaitNotify, queue);
}

// Steps 1 and 2 of enqueue: the list alone.
bool Link(ooObject* reference, ooObject* queue) {
    int32_t* queued = QueuedWord(reference);
    // A reference has a single mNext, so linking it while it is still on a list would overwrite
    // its link and break the chain. A duplicate changes nothing.
    if (*queued != 0) return false;
    *queued = 1;
    ooObject** head = HeadSlot(queue);
    // The old head is saved in mNext before the head is replaced, or the rest of the list would be
    // lost. Linking B into a list headed by A gives B, then A.
    ooObject_StoreObject(reference, NextSlot(reference), *head);
    ooObject_StoreObject(queue, head, reference);
    return true;
}

// The wait objects of the queues the collector linked into, waiting to be notified. A
// full table drops further entries: waiters re-read their list on their own (see
// ReferenceQueue.remove), only later.
const uint32_t kPendingCapacity = 64;
ooObject* sPending[kPendingCapacity];
uint32_t sPendingCount;

void RememberPending(ooObject* waitObject) {
    if (waitObject == nullptr) return;
    // One notify-all serves a whole queue, so three references linked into it take one of the 64
    // entries.
    for (uint32_t i = 0; i < sPendingCount; i++) {
        if (sPending[i] == waitObject) return;
    }
    if (sPendingCount < kPendingCapacity) sPending[sPendingCount++] = waitObject;
}

}  // namespace

void java_lang_ref_Reference::setTarget(ooObject* self, ooObject* referent, ooObject* queue) {
    // The referent word is stored like a reference, so that the card of the holder is
    // dirtied as for any other store of an object.
    ooObject_StoreObject(self, FieldOf<ooObject*>(ooWK_java_lang_ref_Reference_target, self), referent);
    ooObject_StoreObject(self, QueueSlot(self), queue);
    if (queue != nullptr) {
        // Binds the queue's rows here, on a Java thread, before the collector needs them.
        (void)HeadSlot(queue);
        (void)WaitObject(queue);
    }
}

ooObject* java_lang_ref_Reference::getTarget(ooObject* self) {
    // Tested before target is read, so a processed reference yields null whatever its target word
    // still holds.
    if (*FieldOf<int32_t>(ooWK_java_lang_ref_Reference_state, self) != 0) return nullptr;
    return *FieldOf<ooObject*>(ooWK_java_lang_ref_Reference_target, self);
}

int32_t java_lang_ref_ReferenceQueue::enqueue(ooObject* reference, ooObject* queue) {
    if (!Link(reference, queue)) return 0;
    ooObject* waitObject = WaitObject(queue);
    if (waitObject != nullptr) {
        // The reference is already linked here, so a woken waiter can find it at the head.
        MonitorEnter(waitObject);
        MonitorNotifyAll(waitObject);
        MonitorExit(waitObject);
    }
    return 1;
}

ooObject* java_lang_ref_ReferenceQueue::dequeue(ooObject* queue) {
    ooObject** head = HeadSlot(queue);
    ooObject* reference = *head;
    if (reference == nullptr) return nullptr;
    // With the queue field null, EnqueueReference refuses this reference from now on, although its
    // queued word returns to 0.
    ooObject_StoreObject(reference, QueueSlot(reference), nullptr);
    *QueuedWord(reference) = 0;
    ooObject_StoreObject(queue, head, *NextSlot(reference));
    return reference;
}

bool EnqueueReference(ooObject* reference) {
    ooObject* queue = *QueueSlot(reference);
    if (queue == nullptr) return false;
    if (!Link(reference, queue)) return false;
    RememberPending(WaitObject(queue));
    return true;
}

bool ReferenceQueuesPending() { return sPendingCount != 0; }

bool NotifyReferenceQueues() {
    if (sPendingCount == 0) return false;
    ooGCFrame frame;
    // As large as sPending, so the copy below always fits. The frame holds the wait objects once
    // they have left the table.
    ooObject* slots[kPendingCapacity];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The table is the collector's while it runs: it is emptied under the heap lock.
    gObjectHeap->AllocLock();
    uint32_t count = sPendingCount;
    for (uint32_t i = 0; i < count; i++) {
        slots[i] = sPending[i];
        sPending[i] = nullptr;
    }
    sPendingCount = 0;
    gObjectHeap->AllocUnlock();
    // Runs after the heap lock is released, since a monitor's owner may need that lock before it
    // can let go.
    for (uint32_t i = 0; i < count; i++) {
        MonitorEnter(slots[i]);
        MonitorNotifyAll(slots[i]);
        MonitorExit(slots[i]);
    }
    UnlinkGCFrame(&frame);
    return count != 0;
}

// Passes the address of each entry, so the visitor can update the table in place.
void MarkPendingReferenceQueues(void (*visit)(uint32_t* slot, void* a, void* b)) {
    for (uint32_t i = 0; i < sPendingCount; i++) visit(reinterpret_cast<uint32_t*>(&sPending[i]), nullptr, nullptr);
}

namespace {
// One name serves as both Java method name and C++ member, so the two must be spelled alike.
#define OO_ROW(cls, name, signature) {#name, signature, reinterpret_cast<void*>(&cls::name)}
const ooNativeMethodRow kReferenceRows[] = {
    OO_ROW(java_lang_ref_Reference, setTarget, "(Ljava/lang/Object;Ljava/lang/ref/ReferenceQueue;)V"),
    OO_ROW(java_lang_ref_Reference, getTarget, "()Ljava/lang/Object;"),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kReferenceQueueRows[] = {
    OO_ROW(java_lang_ref_ReferenceQueue, enqueue, "(Ljava/lang/ref/Reference;Ljava/lang/ref/ReferenceQueue;)Z"),
    OO_ROW(java_lang_ref_ReferenceQueue, dequeue, "(Ljava/lang/ref/ReferenceQueue;)Ljava/lang/ref/Reference;"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_lang_ref_Reference = {"java/lang/ref/Reference", kReferenceRows, nullptr, nullptr};
ooNativeTable kNatives_java_lang_ref_ReferenceQueue = {"java/lang/ref/ReferenceQueue", kReferenceQueueRows, nullptr,
                                                       nullptr};
