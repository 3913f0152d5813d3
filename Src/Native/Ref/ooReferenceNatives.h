// The natives of java.lang.ref.Reference and java.lang.ref.ReferenceQueue, and the
// collector's entry for queuing a reference it has cleared.
//
// Reference keeps its referent in the int field target, where the collector does not see
// it as a reference; state turns non-zero once the collector has processed it. A queue
// chains its references through mNext from mHead, last queued first.
#ifndef OO_REFERENCE_NATIVES_H
#define OO_REFERENCE_NATIVES_H

#include <cstdint>

#include "ClassLoading/Natives/ooNativeSupport.h"

struct ooObject;

class java_lang_ref_Reference {
public:
    static void setTarget(ooObject* self, ooObject* referent, ooObject* queue);
    static ooObject* getTarget(ooObject* self);
};

class java_lang_ref_ReferenceQueue {
public:
    static int32_t enqueue(ooObject* reference, ooObject* queue);
    static ooObject* dequeue(ooObject* queue);
};

extern ooNativeTable kNatives_java_lang_ref_Reference;
extern ooNativeTable kNatives_java_lang_ref_ReferenceQueue;

// The collector's enqueue, called with every other thread stopped: false when the
// reference has no queue or is queued already. The queue's waiters are not woken here
// (one of the stopped threads may hold the monitor they wait on); the queue is remembered
// and NotifyReferenceQueues wakes them once threads run again.
bool EnqueueReference(ooObject* reference);

// Wakes the waiters of every queue EnqueueReference linked into since the last call.
// Runs on a Java thread that holds no heap lock. True when some queue was pending.
bool NotifyReferenceQueues();
// Whether queues wait for NotifyReferenceQueues.
bool ReferenceQueuesPending();
// Marks the wait objects of the pending queues (the collector, world stopped), so that
// they stay until their waiters have been woken.
void MarkPendingReferenceQueues(void (*visit)(uint32_t* slot, void* a, void* b));

#endif  // OO_REFERENCE_NATIVES_H
