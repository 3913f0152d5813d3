// The call traces of every thread that go with the heap and monitor dumps.
#include <cstring>

#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIDumps.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Returns null for a count of zero as well as for an oversized or failed request, so a caller
// whose count may be zero must tell the two apart itself, as JVMPIBuildTraces does.
void* Cleared(uint32_t count, uint32_t size) {
    if (count == 0) return nullptr;
    // The product is taken in 64 bits: 0x10000000 items of 16 bytes would wrap to 0 in 32 bits and
    // pass the limit below.
    uint64_t bytes = static_cast<uint64_t>(count) * size;
    if (bytes > 0x7FFFFFFF) return nullptr;
    void* block = SystemChunkAlloc(static_cast<uint32_t>(bytes));
    if (block != nullptr) std::memset(block, 0, static_cast<size_t>(bytes));
    return block;
}

// The thread's frames, newest first, in a block of exactly their number (null when none).
bool Frames(ooThread* thread, JVMPI_CallTrace* trace) {
    int32_t room = 64;
    for (;;) {
        JVMPI_CallFrame* frames = static_cast<JVMPI_CallFrame*>(Cleared(static_cast<uint32_t>(room), sizeof(JVMPI_CallFrame)));
        if (frames == nullptr) return false;
        int32_t count = JVMPIFillCallTrace(thread, frames, room);
        // A count equal to room cannot be told from a cut-off stack, so a stack of exactly 64
        // frames is read again with room for 128.
        if (count < room) {
            trace->num_frames = count;
            if (count == 0) {
                SystemChunkFree(frames);
                frames = nullptr;
            }
            trace->frames = frames;
            return true;
        }
        // The stack is deeper than the block: read it again into a block twice the size.
        SystemChunkFree(frames);
        if (room > (1 << 24)) return false;
        room *= 2;
    }
}

}  // namespace

bool JVMPIBuildTraces(ooJVMPITraces* traces) {
    traces->fCount = 0;
    traces->fTraces = nullptr;
    traces->fStatuses = nullptr;
    ooThread* self = ooThread_Current();
    if (self == nullptr) return false;
    bool good = true;
    ooJThread::EnterMC(self);
    ooJThread::LockThreadQueue();
    // The other threads are stopped before the count, so that the counting walk, the filling walk
    // and the stack reads see one state. The three steps are undone in reverse order below.
    ooJThread::SuspendAll(false, false);
    uint32_t count = 0;
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) ++count;
    traces->fTraces = static_cast<JVMPI_CallTrace*>(Cleared(count, sizeof(JVMPI_CallTrace)));
    traces->fStatuses = static_cast<jint*>(Cleared(count, sizeof(jint)));
    good = count == 0 || (traces->fTraces != nullptr && traces->fStatuses != nullptr);
    uint32_t index = 0;
    // When Frames fails, index still advances before good ends the loop, so the failed trace is
    // counted too; its frames pointer is still null from Cleared.
    for (ooThread* thread = ooJThread::ThreadQueue(); good && thread != nullptr && index < count;
         thread = thread->fThreadQueue_next, ++index) {
        JVMPI_CallTrace* trace = &traces->fTraces[index];
        trace->env_id = reinterpret_cast<JNIEnv*>(thread);
        good = Frames(thread, trace);
        traces->fStatuses[index] = JVMPIThreadStatus(thread);
    }
    traces->fCount = static_cast<jint>(index);
    ooJThread::ResumeAll(false, false);
    ooJThread::UnlockThreadQueue();
    ooJThread::LeaveMC(self);
    if (!good) JVMPIFreeTraces(traces);
    return good;
}

// Resetting the fields leaves the structure empty, so no stale pointer remains for a second call.
void JVMPIFreeTraces(ooJVMPITraces* traces) {
    for (jint i = 0; traces->fTraces != nullptr && i < traces->fCount; ++i) SystemChunkFree(traces->fTraces[i].frames);
    SystemChunkFree(traces->fTraces);
    SystemChunkFree(traces->fStatuses);
    traces->fCount = 0;
    traces->fTraces = nullptr;
    traces->fStatuses = nullptr;
}
