// The natives of the memory beans: the memory bean itself, its managers (the collectors
// and the system heap's manager) and its pools, and the notification thread's loop.
#include "Native/Management/ooManagementNatives.h"

#include <new>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Management/ooJmxNotifier.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

// The well-known entries of Java constructors and methods are called through these pointer types.
// The cast at the call hides the real type from the compiler, so parameter order and width must be
// kept equal to the Java side by hand: a long is int64_t, and an int or boolean is int32_t.
typedef void (*UsageConstructor)(ooObject* usage, int64_t init, int64_t used, int64_t committed, int64_t max);
typedef void (*ManagerConstructor)(ooObject* manager, ooObject* name, int32_t id, ooObject* memoryBean);
typedef void (*AddManager)(ooObject* memoryBean, ooObject* manager);
typedef void (*Dispatch)(ooObject* thread, int64_t init, int64_t used, int64_t committed, int64_t max,
                         int64_t count, int64_t sequence, int32_t collectionUsage);

// The id is the one given to the constructor in AddNewManager, so it holds 1, 2 or 3 for the
// managers made here.
int32_t ManagerId(ooObject* manager) {
    return *static_cast<int32_t*>(WellKnownField(ooWK_orvo_lang_management_MemoryManagerMXBeanImpl_id, manager));
}

int32_t PoolId(ooObject* pool) {
    return *static_cast<int32_t*>(WellKnownField(ooWK_orvo_lang_management_MemoryPoolMXBeanImpl_id, pool));
}

// True means that gObjectHeap is not null, so callers dereference it without a test of their own.
// Ids 1 and 2 both lead to that one heap. The collector natives pass manager ids to it as well as
// pool ids.
bool ObjectHeapPool(int32_t id) { return (id == 1 || id == 2) && gObjectHeap != nullptr; }

// Makes a usage object and runs its Java constructor on it. All four figures are plain numbers by
// now, so the callers must have read them from the heap beforehand.
ooObject* NewUsage(int64_t init, int64_t used, int64_t committed, int64_t max) {
    ooObject* usage = ooObject_New(WellKnownClass(ooWK_java_lang_management_MemoryUsage), false);
    ooGCFrame frame;
    ooObject* slots[1];
    // The push clears the slots, so the object is stored only afterwards. From then on it is
    // reached through slots[0], which keeps it alive while the constructor runs Java code that may
    // allocate.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = usage;
    reinterpret_cast<UsageConstructor>(ooWK_java_lang_management_MemoryUsage_ctor)(slots[0], init, used, committed,
                                                                                   max);
    return ooGCFrame_Pop(&frame, slots[0]);
}

// A manager made and constructed with (name, id, memoryBean), then registered with the bean.
void AddNewManager(ooObject** bean, ooTransitionVector* cls, ooTransitionVector* constructor, const char* name,
                   int32_t id) {
    // The bean comes as the address of a slot in the caller's frame, and *bean is read afresh at
    // each call rather than kept in a local across the allocations.
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The manager goes into its slot before the name is made, because making the string allocates
    // and the new manager has no other reference yet.
    slots[0] = ooObject_New(WellKnownClass(cls), false);
    slots[1] = reinterpret_cast<ooObject*>(ooString::NewFromCString(name, -1));
    reinterpret_cast<ManagerConstructor>(constructor)(slots[0], slots[1], id, *bean);
    reinterpret_cast<AddManager>(ooWK_orvo_lang_management_MemoryMXBeanImpl_addManagerHelper)(*bean, slots[0]);
    ooGCFrame_Pop(&frame, nullptr);
}

// Kinds are not the ids of pools and managers. Kind 2 is the system heap here, whereas id 2 is the
// full collector of the object heap and the system heap has id 3. Any other kind gives null.
ooMemory* HeapOfKind(int32_t kind) { return kind == 1 ? gObjectHeap : kind == 2 ? gSystemHeap : nullptr; }

// The heap's notifier, made on first need and never freed.
ooJmxNotifier* NotifierOf(ooMemory* heap, int32_t kind) {
    // Both installNotifier and the loop come through here, so whichever runs first makes the
    // notifier and the other gets the same one. The kind is fixed at that first call; a later call
    // with an existing notifier ignores the argument.
    if (heap->fNotifier == nullptr) {
        void* storage = NativeAlloc(sizeof(ooJmxNotifier));
        heap->fNotifier = new (storage) ooJmxNotifier(kind);
    }
    return static_cast<ooJmxNotifier*>(heap->fNotifier);
}

}  // namespace

// ---- MemoryMXBeanImpl

namespace MemoryBean {

// Registers up to three managers in the order of their ids. A heap that does not exist gets no
// managers, so with only a system heap the bean ends up with "Native" alone. The ids given here
// are what the other natives later use to choose heap and counter.
void createMemoryManagersImpl(ooObject* self) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = self;
    if (gObjectHeap != nullptr) {
        AddNewManager(&slots[0], ooWK_orvo_lang_management_GarbageCollectorMXBeanImpl,
                      ooWK_orvo_lang_management_GarbageCollectorMXBeanImpl_ctor, "Quick", 1);
        // The name is chosen from the option once, when the manager is made; a later change of the
        // option would not rename it.
        AddNewManager(&slots[0], ooWK_orvo_lang_management_GarbageCollectorMXBeanImpl,
                      ooWK_orvo_lang_management_GarbageCollectorMXBeanImpl_ctor,
                      gCmdLineArgs.fCompactGC ? "FullCompacting" : "Full", 2);
    }
    if (gSystemHeap != nullptr) {
        AddNewManager(&slots[0], ooWK_orvo_lang_management_MemoryManagerMXBeanImpl,
                      ooWK_orvo_lang_management_MemoryManagerMXBeanImpl_ctor, "Native", 3);
    }
    ooGCFrame_Pop(&frame, nullptr);
}

// Used and committed are read under the allocation lock so that the two belong to the same moment.
// The lock is released before NewUsage, which allocates and runs Java code.
ooObject* getNonHeapMemoryUsageImpl(ooObject*) {
    ooMemory* heap = gSystemHeap;
    if (heap == nullptr) return NewUsage(0, 0, 0, 0);
    heap->AllocLock();
    int64_t used = heap->fUsed, committed = heap->fHeapSize;
    heap->AllocUnlock();
    return NewUsage(heap->fInitialSize, used, committed, heap->fMaxSize);
}

// A heap that does not exist reports an initial size of 0 rather than failing; the next two
// natives do the same.
int64_t getHeapInitialSize(ooObject*) { return gObjectHeap != nullptr ? gObjectHeap->fInitialSize : 0; }
int64_t getNonHeapInitialSize(ooObject*) { return gSystemHeap != nullptr ? gSystemHeap->fInitialSize : 0; }
int32_t getObjectPendingFinalizationCountImpl(ooObject*) {
    return gObjectHeap != nullptr ? int32_t(gObjectHeap->fFinalizeCount) : 0;
}
// Reads the same VM-wide flag that the setter below writes, so a change made through the bean also
// shows in the command-line options and the other way round.
int32_t isVerboseImpl(ooObject*) { return gCmdLineArgs.fVerboseGC ? 1 : 0; }
void setVerboseImpl(ooObject*, int32_t on) { gCmdLineArgs.fVerboseGC = on != 0; }

}  // namespace MemoryBean

// ---- MemoryManagerMXBeanImpl and GarbageCollectorMXBeanImpl

namespace ManagerBean {

// A manager is valid as long as the heap behind its id exists. An id outside 1 to 3 is never
// valid.
int32_t isValidImpl(ooObject* self) {
    int32_t id = ManagerId(self);
    if (id == 1 || id == 2) return gObjectHeap != nullptr;
    return id == 3 && gSystemHeap != nullptr;
}

// Id 1 reads the counter of normal collections and id 2 that of the others. The system heap's id
// gives -1, while an unknown id, or 1 and 2 without an object heap, gives 0.
int64_t getCollectionCountImpl(ooObject* self) {
    int32_t id = ManagerId(self);
    if (ObjectHeapPool(id)) return id == 1 ? gObjectHeap->fNormalGCCount : gObjectHeap->fOtherGCCount;
    return id == 3 ? -1 : 0;
}

// Chosen in the same way as the count, so count and time of one id describe the same kind of
// collection. The figure is in milliseconds.
int64_t getCollectionTimeImpl(ooObject* self) {
    int32_t id = ManagerId(self);
    if (ObjectHeapPool(id)) return id == 1 ? gObjectHeap->fNormalGCMillis : gObjectHeap->fOtherGCMillis;
    return id == 3 ? -1 : 0;
}

}  // namespace ManagerBean

// ---- MemoryPoolMXBeanImpl

namespace PoolBean {

// The threshold belongs to the heap and not to the pool: a value set through pool 1 is also what
// pool 2 reports. The system heap's pool answers -1, an unknown id 0.
int64_t getUsageThresholdImpl(ooObject* self) {
    int32_t id = PoolId(self);
    return ObjectHeapPool(id) ? gObjectHeap->fUsageThreshold : id == 3 ? -1 : 0;
}

int64_t getCollectionUsageThresholdImpl(ooObject* self) {
    int32_t id = PoolId(self);
    return ObjectHeapPool(id) ? gObjectHeap->fCollectionUsageThreshold : id == 3 ? -1 : 0;
}

int64_t getCollectionUsageThresholdCountImpl(ooObject* self) {
    int32_t id = PoolId(self);
    return ObjectHeapPool(id) ? gObjectHeap->fCollectionUsageThresholdCount : id == 3 ? -1 : 0;
}

// The system heap's pool reads 0 here, not the -1 of the getters above.
int64_t getUsageThresholdCountImpl(ooObject* self) {
    return ObjectHeapPool(PoolId(self)) ? gObjectHeap->fUsageThresholdCount : 0;
}

// The receiver is ignored, so each pool gets the figures of the object heap. Used is the amount
// left after the last collection, but committed is the heap's size at the time of the call.
ooObject* getCollectionUsageImpl(ooObject*) {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return NewUsage(0, 0, 0, 0);
    return NewUsage(heap->fInitialSize, heap->fUsageAfterLastGC, heap->fHeapSize, heap->fMaxSize);
}

// Any id other than 3 falls to the object heap, so a null heap is the one case that gives four
// zeros.
ooObject* getPeakUsageImpl(ooObject* self) {
    int32_t id = PoolId(self);
    ooMemory* heap = id == 3 ? gSystemHeap : gObjectHeap;
    if (heap == nullptr) return NewUsage(0, 0, 0, 0);
    return NewUsage(heap->fInitialSize, heap->fPeakUsage, heap->fHeapSize, heap->fMaxSize);
}

// Worked out from the present use on each call, not from the fUsageThresholdExceeded flag that the
// setter clears. A threshold of 0 means none is set. The comparison is strict: with a threshold of
// 1000, a use of 1000 gives 0 and 1001 gives 1.
int32_t isUsageThresholdExceededImpl(ooObject* self) {
    if (!ObjectHeapPool(PoolId(self))) return 0;
    return gObjectHeap->fUsageThreshold != 0 && int64_t(gObjectHeap->fUsed) > gObjectHeap->fUsageThreshold;
}

// The same rule applied to what the last collection left, so the answer does not move with
// allocations in between.
int32_t isCollectionUsageThresholdExceededImpl(ooObject* self) {
    if (!ObjectHeapPool(PoolId(self))) return 0;
    return gObjectHeap->fCollectionUsageThreshold != 0 &&
           gObjectHeap->fUsageAfterLastGC > gObjectHeap->fCollectionUsageThreshold;
}

// Decided by the id alone, without asking whether the heap exists. The row table binds it under
// two names, for the usage and the collection-usage threshold.
int32_t isThresholdSupportedImpl(ooObject* self) {
    int32_t id = PoolId(self);
    return id == 1 || id == 2;
}

// Unlike getPeakUsageImpl, an unknown id leads to no heap here and leaves both peaks alone.
void resetPeakUsageImpl(ooObject* self) {
    int32_t id = PoolId(self);
    ooMemory* heap = id == 3 ? gSystemHeap : ObjectHeapPool(id) ? gObjectHeap : nullptr;
    if (heap != nullptr) heap->fPeakUsage = 0;
}

// A threshold above the bytes now in use re-arms the notification.
void setUsageThresholdImpl(ooObject* self, int64_t threshold) {
    if (!ObjectHeapPool(PoolId(self))) return;
    ooMemory* heap = gObjectHeap;
    // The lock keeps threshold, use and flag in step: the use cannot be compared against one
    // threshold while the flag is left from another.
    heap->AllocLock();
    heap->fUsageThreshold = threshold;
    // With 600 bytes in use, a threshold of 800 clears the flag, while 600 or 500 leaves it as it
    // was.
    if (threshold > int64_t(heap->fUsed)) heap->fUsageThresholdExceeded = 0;
    heap->AllocUnlock();
}

void setCollectionUsageThresholdImpl(ooObject* self, int64_t threshold) {
    if (!ObjectHeapPool(PoolId(self))) return;
    ooMemory* heap = gObjectHeap;
    heap->AllocLock();
    heap->fCollectionUsageThreshold = threshold;
    // Measured against what the last collection left, the figure this threshold is about, and not
    // against the present use.
    if (threshold > heap->fUsageAfterLastGC) heap->fCollectionUsageThresholdExceeded = 0;
    heap->AllocUnlock();
}

int32_t isValidImpl(ooObject*) { return 1; }

}  // namespace PoolBean

// ---- The notification thread

namespace Notification {

// Not a native of the documented set: installs the heap's notifier ahead of the thread, so
// that a threshold crossed before the thread runs is queued for it rather than skipped.
void installNotifier(int32_t kind) {
    // An unknown kind, or a heap that does not exist, is passed over in silence.
    if (ooMemory* heap = HeapOfKind(kind)) NotifierOf(heap, kind);
}

// Runs on the notification thread until a shutdown event arrives or a wait fails. Each
// event is copied and freed before it is dispatched, so an exception of a listener
// leaves nothing behind.
void processNotificationLoop(ooObject* self, int32_t kind) {
    // Without a heap there is nothing to wait for, so the native returns at once and the thread's
    // Java code goes on.
    ooMemory* heap = HeapOfKind(kind);
    if (heap == nullptr) return;
    ooJmxNotifier* notifier = NotifierOf(heap, kind);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    // The receiver is kept in a slot because each dispatch runs Java code, during which a
    // collection may happen; it is read from there again for the next event.
    slots[0] = self;
    bool stop = false;
    // One wake-up may stand for several events, so the inner loop empties the queue before the
    // thread waits again.
    while (!stop && notifier->WaitForEvent()) {
        ooJmxNotifier::Event* event = nullptr;
        while (notifier->TakeEvent(&event)) {
            ooJmxNotifier::Event copy = *event;
            notifier->FreeEvent(event);
            if (copy.fKind == kShutdownEvent) {
                // The queue is still drained after a shutdown event: events behind it are
                // dispatched too, and only then does the outer test end the loop without another
                // wait.
                stop = true;
                continue;
            }
            // The last argument tells Java which threshold was crossed: 1 for the collection
            // usage, 0 for any other kind of event that gets this far.
            reinterpret_cast<Dispatch>(ooWK_orvo_lang_management_MemoryNotificationThread_dispatchNotificationHelper)(
                slots[0], copy.fInitial, copy.fUsed, copy.fCommitted, copy.fMaximum, copy.fCount, copy.fSequence,
                copy.fKind == kCollectionUsageEvent ? 1 : 0);
        }
    }
    ooGCFrame_Pop(&frame, nullptr);
}

void sendShutdownNotification(ooObject*, int32_t kind) {
    // A shutdown never creates a notifier. If none was made, no loop has started on that heap and
    // there is nobody to wake.
    ooMemory* heap = HeapOfKind(kind);
    if (heap != nullptr && heap->fNotifier != nullptr) static_cast<ooJmxNotifier*>(heap->fNotifier)->PostShutdown();
}

}  // namespace Notification

namespace {

// The cast to void* drops the function's type, so the compiler cannot compare it with the
// signature string. When one changes the other must follow: "(J)V" needs a receiver and an
// int64_t, "(Z)V" a receiver and an int32_t.
#define ROW(name, signature, function) {name, signature, reinterpret_cast<void*>(&function)}
// The row of nulls closes the table. No row count is stored with it, so that row has to stay last.
const ooNativeMethodRow kMemoryRows[] = {
    ROW("createMemoryManagersImpl", "()V", MemoryBean::createMemoryManagersImpl),
    ROW("getNonHeapMemoryUsageImpl", "()Ljava/lang/management/MemoryUsage;", MemoryBean::getNonHeapMemoryUsageImpl),
    ROW("getHeapInitialSize", "()J", MemoryBean::getHeapInitialSize),
    ROW("getNonHeapInitialSize", "()J", MemoryBean::getNonHeapInitialSize),
    ROW("getObjectPendingFinalizationCountImpl", "()I", MemoryBean::getObjectPendingFinalizationCountImpl),
    ROW("isVerboseImpl", "()Z", MemoryBean::isVerboseImpl),
    ROW("setVerboseImpl", "(Z)V", MemoryBean::setVerboseImpl),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kManagerRows[] = {
    ROW("isValidImpl", "()Z", ManagerBean::isValidImpl),
    {nullptr, nullptr, nullptr},
};
// These rows hold just what a collector adds; isValidImpl is bound for the manager class alone.
const ooNativeMethodRow kCollectorRows[] = {
    ROW("getCollectionCountImpl", "()J", ManagerBean::getCollectionCountImpl),
    ROW("getCollectionTimeImpl", "()J", ManagerBean::getCollectionTimeImpl),
    {nullptr, nullptr, nullptr},
};
// Both threshold-supported names lead to one function, so a change to it alters both answers.
const ooNativeMethodRow kPoolRows[] = {
    ROW("getUsageThresholdImpl", "()J", PoolBean::getUsageThresholdImpl),
    ROW("getCollectionUsageThresholdImpl", "()J", PoolBean::getCollectionUsageThresholdImpl),
    ROW("getCollectionUsageThresholdCountImpl", "()J", PoolBean::getCollectionUsageThresholdCountImpl),
    ROW("getUsageThresholdCountImpl", "()J", PoolBean::getUsageThresholdCountImpl),
    ROW("getCollectionUsageImpl", "()Ljava/lang/management/MemoryUsage;", PoolBean::getCollectionUsageImpl),
    ROW("getPeakUsageImpl", "()Ljava/lang/management/MemoryUsage;", PoolBean::getPeakUsageImpl),
    ROW("isUsageThresholdExceededImpl", "()Z", PoolBean::isUsageThresholdExceededImpl),
    ROW("isCollectionUsageThresholdExceededImpl", "()Z", PoolBean::isCollectionUsageThresholdExceededImpl),
    ROW("isUsageThresholdSupportedImpl", "()Z", PoolBean::isThresholdSupportedImpl),
    ROW("isCollectionUsageThresholdSupportedImpl", "()Z", PoolBean::isThresholdSupportedImpl),
    ROW("resetPeakUsageImpl", "()V", PoolBean::resetPeakUsageImpl),
    ROW("setUsageThresholdImpl", "(J)V", PoolBean::setUsageThresholdImpl),
    ROW("setCollectionUsageThresholdImpl", "(J)V", PoolBean::setCollectionUsageThresholdImpl),
    ROW("isValidImpl", "()Z", PoolBean::isValidImpl),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kNotificationRows[] = {
    ROW("processNotificationLoop", "(I)V", Notification::processNotificationLoop),
    ROW("installNotifier", "(I)V", Notification::installNotifier),
    {nullptr, nullptr, nullptr},
};
const ooNativeMethodRow kShutdownRows[] = {
    ROW("sendShutdownNotification", "(I)V", Notification::sendShutdownNotification),
    {nullptr, nullptr, nullptr},
};
#undef ROW

}  // namespace

// Each table ties a Java class name, written with slashes, to its rows; the name must match the
// class that declares the natives.
ooNativeTable kNatives_orvo_lang_management_MemoryMXBeanImpl = {"orvo/lang/management/MemoryMXBeanImpl", kMemoryRows,
                                                                 nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_MemoryManagerMXBeanImpl = {
    "orvo/lang/management/MemoryManagerMXBeanImpl", kManagerRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_GarbageCollectorMXBeanImpl = {
    "orvo/lang/management/GarbageCollectorMXBeanImpl", kCollectorRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_MemoryPoolMXBeanImpl = {"orvo/lang/management/MemoryPoolMXBeanImpl",
                                                                    kPoolRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_MemoryNotificationThread = {
    "orvo/lang/management/MemoryNotificationThread", kNotificationRows, nullptr, nullptr};
ooNativeTable kNatives_orvo_lang_management_MemoryNotificationThreadShutdown = {
    "orvo/lang/management/MemoryNotificationThreadShutdown", kShutdownRows, nullptr, nullptr};
