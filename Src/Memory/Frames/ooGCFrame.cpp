/*
 * Registers a caller's slot array as a GC frame on the current thread's chain and unlinks it
 * again. The push functions fill in the record before LinkFrame_Push makes it reachable. The pop
 * functions go through CheckNewest first, because LinkFrame_Pop does no order check itself.
 */
#include "Memory/Frames/ooGCFrame.h"

#include <cstdio>
#include <cstdlib>

#include "Runtime/Threads/ooThread.h"

namespace {
void Register(ooGCFrame* frame, ooObject** slots, uint32_t sizeInBytes) {
    frame->fType = kLinkFrameGC;
    frame->fObjects = slots;
    // Rounds down: with 4-byte pointers, 10 bytes register 2 slots and 3 bytes register none.
    frame->fNumObjects = sizeInBytes / sizeof(ooObject*);
}
}  // namespace

extern "C" void ooGCFrame_PushAndClear(ooGCFrame* frame, ooObject** slots,
                                       uint32_t sizeInBytes) {
    Register(frame, slots, sizeInBytes);
    // Cleared before linking, so a scan cannot take leftover stack values for references.
    for (uint32_t i = 0; i < frame->fNumObjects; ++i) slots[i] = nullptr;
    LinkFrame_Push(AsLinkFrame(frame));
}

extern "C" void ooGCFrame_Push(ooGCFrame* frame, ooObject** slots, uint32_t sizeInBytes) {
    Register(frame, slots, sizeInBytes);
    LinkFrame_Push(AsLinkFrame(frame));
}

namespace {
ooThread* CheckNewest(ooGCFrame* frame) {
    ooThread* thread = ooThread_Current();
    if (thread->fLinkFrameQueue != AsLinkFrame(frame)) {
        std::fprintf(stderr,
                     "FATAL ERROR: GC frame %p popped out of order (newest link frame %p).\n",
                     static_cast<void*>(frame), static_cast<void*>(thread->fLinkFrameQueue));
        std::fflush(nullptr);
        std::abort();
    }
    return thread;
}
}  // namespace

extern "C" ooObject* ooGCFrame_Pop(ooGCFrame* frame, ooObject* object) {
    ooThread* thread = CheckNewest(frame);
    // Stored before the unlink, so the object has a root throughout.
    thread->fResultObject = object;
    LinkFrame_Pop(AsLinkFrame(frame));
    return object;
}

void UnlinkGCFrame(ooGCFrame* frame) {
    CheckNewest(frame);
    LinkFrame_Pop(AsLinkFrame(frame));
}
