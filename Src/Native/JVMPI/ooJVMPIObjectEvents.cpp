// OBJECT_FREE and OBJECT_MOVE. The collector records the IDs of freed and moved objects as
// it meets them (only IDs the agent was given: the pointer table's entries), and the records
// are posted when the collection finishes, still on the collecting thread with the world
// stopped, so that the agent is never called from the middle of a sweep or a compaction.
// An object's ID does not change when it moves: the move event names the same ID twice, and
// every ID the agent holds stays valid; a freed object's ID names nothing from then on.
#include <pthread.h>

#include <cstdlib>

#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// IDs waiting to be posted; grown from the C heap. A list that cannot grow drops what does
// not fit rather than failing the collection.
struct IDList {
    uint32_t* fIDs = nullptr;
    uint32_t fCount = 0;
    uint32_t fCapacity = 0;

    void Add(uint32_t id) {
        if (fCount == fCapacity) {
            if (fCapacity > 0x1FFFFFFF) return;  // the byte size would not fit 32 bits
            uint32_t capacity = fCapacity == 0 ? 256 : fCapacity * 2;
            void* grown = std::realloc(fIDs, capacity * sizeof(uint32_t));
            if (grown == nullptr) return;
            fIDs = static_cast<uint32_t*>(grown);
            fCapacity = capacity;
        }
        fIDs[fCount++] = id;
    }
};

IDList sFreed;
IDList sMoved;

// The thread inside a collection (between GC start and finish) while one runs.
volatile bool sCollecting = false;
pthread_t sCollector;

void PostAll(IDList* list, int type) {
    // Taken out first: a callback that triggers nothing new still sees a clean list.
    uint32_t count = list->fCount;
    list->fCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!JVMPIMayPost(type)) break;
        JVMPI_Event event;
        JVMPIPrepare(&event, type);
        jobjectID id = reinterpret_cast<jobjectID>(list->fIDs[i]);
        if (type == JVMPI_EVENT_OBJECT_FREE) {
            event.u.obj_free.obj_id = id;
        } else {
            event.u.obj_move.arena_id = 1;
            event.u.obj_move.obj_id = id;
            event.u.obj_move.new_arena_id = 1;
            event.u.obj_move.new_obj_id = id;
        }
        JVMPIPost(&event);
    }
}

}  // namespace

void JVMPIRecordObjectFree(uint32_t id) {
    if (id != 0 && JVMPIMayPost(JVMPI_EVENT_OBJECT_FREE)) sFreed.Add(id);
}

void JVMPIRecordObjectMove(uint32_t id) {
    if (id != 0 && JVMPIMayPost(JVMPI_EVENT_OBJECT_MOVE)) sMoved.Add(id);
}

void JVMPICollectionStarted() {
    sCollector = pthread_self();
    sCollecting = true;
}

void JVMPICollectionFinishing() {
    PostAll(&sMoved, JVMPI_EVENT_OBJECT_MOVE);
    PostAll(&sFreed, JVMPI_EVENT_OBJECT_FREE);
}

void JVMPICollectionDone() { sCollecting = false; }

bool JVMPIInsideCollection() { return sCollecting && pthread_equal(sCollector, pthread_self()); }
