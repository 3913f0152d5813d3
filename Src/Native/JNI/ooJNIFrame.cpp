// JNI local-reference frames on a thread's link-frame chain. Only the owning thread
// changes its frames, and it does so holding its MustComplete lock, so a collection never
// sees a frame half-changed.
#include "Native/JNI/ooJNIFrame.h"

#include <cstring>

#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// Keeps the local references of native code in frames threaded through the same chain as the
// thread's other link frames. A push clears and fills a frame before linking it at the head, and a
// pop unlinks it before releasing its storage. Adding, removing and growing work on the newest JNI
// frame, while the held test walks all of them. A null slot is a free slot, so new arrays are
// zeroed and a reference is dropped in place without moving the others.
ooObject** NewSlots(uint32_t count) {
    void* block = SafeSystemHeapAlloc(count * sizeof(ooObject*));
    if (block != nullptr) std::memset(block, 0, count * sizeof(ooObject*));
    return static_cast<ooObject**>(block);
}

// Unlinks the frame wherever it stands in the chain (other kinds may lie above it).
void Unlink(ooThread* thread, ooJNIFrame* frame) {
    ooILinkFrame* target = reinterpret_cast<ooILinkFrame*>(frame);
    if (thread->fLinkFrameQueue == target) {
        thread->fLinkFrameQueue = frame->fPrevious;
        return;
    }
    for (ooILinkFrame* link = thread->fLinkFrameQueue; link != nullptr; link = link->fPrevious) {
        // With a chain A, B, target, C the walk stops at B and points it at C. A frame that is not
        // in the chain leaves it unchanged.
        if (link->fPrevious == target) {
            link->fPrevious = frame->fPrevious;
            return;
        }
    }
}

void Release(ooJNIFrame* frame) {
    if (frame->fRefs != frame->fInlineRefs) SafeSystemHeapFree(frame->fRefs);
    // A frame in caller storage outlives this call, so it must not keep a pointer to the freed
    // array.
    frame->fRefs = frame->fInlineRefs;
    frame->fCapacity = 0;
    // This comes last because an owned frame is gone afterwards.
    if (frame->fOwned) SafeSystemHeapFree(frame);
}

bool Grow(ooJNIFrame* frame, uint32_t count) {
    if (frame->fCapacity >= count) return true;
    ooObject** slots = NewSlots(count);
    if (slots == nullptr) return false;
    // The old slots keep their indexes and the rest stay null: growing 16 to 32 leaves slots 16 to
    // 31 free. The old array is freed only after this copy.
    std::memcpy(slots, frame->fRefs, frame->fCapacity * sizeof(ooObject*));
    if (frame->fRefs != frame->fInlineRefs) SafeSystemHeapFree(frame->fRefs);
    frame->fRefs = slots;
    frame->fCapacity = count;
    return true;
}

}  // namespace

ooJNIFrame* ooJNIFrame_Push(ooThread* thread, ooJNIFrame* frame, int32_t capacity) {
    bool owned = frame == nullptr;
    if (owned) {
        frame = static_cast<ooJNIFrame*>(SafeSystemHeapAlloc(sizeof(ooJNIFrame)));
        if (frame == nullptr) return nullptr;
    }
    // Caller storage may hold leftovers, and a stale inline slot would count as a reference.
    std::memset(frame, 0, sizeof *frame);
    frame->fType = kLinkFrameJNILocals;
    frame->fOwned = owned ? 1 : 0;
    frame->fRefs = frame->fInlineRefs;
    frame->fCapacity = kJNIInlineRefs;
    // The comparison is signed, so zero and negative capacities keep the 16 inline slots; 17 is
    // the first to need an array.
    if (capacity > static_cast<int32_t>(kJNIInlineRefs)) {
        ooObject** slots = NewSlots(static_cast<uint32_t>(capacity));
        if (slots == nullptr) {
            // The frame is not linked yet, so a failure leaves the chain as it was.
            if (owned) SafeSystemHeapFree(frame);
            return nullptr;
        }
        frame->fRefs = slots;
        frame->fCapacity = static_cast<uint32_t>(capacity);
    }
    frame->fPrevious = thread->fLinkFrameQueue;
    thread->fLinkFrameQueue = reinterpret_cast<ooILinkFrame*>(frame);
    return frame;
}

ooJNIFrame* ooJNIFrame_Current(ooThread* thread) {
    for (ooILinkFrame* link = thread->fLinkFrameQueue; link != nullptr; link = link->fPrevious)
        if (link->fType == kLinkFrameJNILocals) return reinterpret_cast<ooJNIFrame*>(link);
    return nullptr;
}

ooObject* ooJNIFrame_Pop(ooThread* thread, ooObject* result, bool popAll) {
    // The slot about to go may be the only thing holding the result.
    if (result != nullptr) thread->fResultObject = result;
    for (;;) {
        ooJNIFrame* frame = ooJNIFrame_Current(thread);
        if (frame == nullptr) return result;
        if (!popAll && !frame->fOwned) return result;
        // Read before Release, which may free the frame.
        bool owned = frame->fOwned != 0;
        Unlink(thread, frame);
        Release(frame);
        // With two owned frames above a native call's own frame, popAll removes all three and
        // stops there, leaving the frames of outer calls alone.
        if (!popAll || !owned) return result;
    }
}

bool ooJNIFrame_AddReference(ooThread* thread, ooObject* object) {
    if (object == nullptr) return true;
    ooJNIFrame* frame = ooJNIFrame_Current(thread);
    if (frame == nullptr) return false;
    for (uint32_t i = 0; i < frame->fCapacity; ++i) {
        if (frame->fRefs[i] == nullptr) {
            frame->fRefs[i] = object;
            return true;
        }
    }
    // The object stays reachable through the result word while the array grows.
    thread->fResultObject = object;
    uint32_t old = frame->fCapacity;
    if (!Grow(frame, old * 2)) return false;
    // A full frame of 16 grows to 32, so slot 16 is the first free one.
    frame->fRefs[old] = object;
    thread->fResultObject = nullptr;
    return true;
}

void ooJNIFrame_RemoveReference(ooThread* thread, ooObject* object) {
    if (object == nullptr) return;
    ooJNIFrame* frame = ooJNIFrame_Current(thread);
    if (frame == nullptr) return;
    for (uint32_t i = 0; i < frame->fCapacity; ++i) {
        if (frame->fRefs[i] == object) {
            frame->fRefs[i] = nullptr;
            return;
        }
    }
}

bool EnsureJNIFrameCapacity(ooThread* thread, int32_t count) {
    ooJNIFrame* frame = ooJNIFrame_Current(thread);
    // A negative count must be refused before the cast, which would turn -1 into 4294967295.
    if (frame == nullptr || count < 0) return false;
    return Grow(frame, static_cast<uint32_t>(count));
}

bool ooJNIFrame_Holds(ooThread* thread, ooObject* object) {
    for (ooILinkFrame* link = thread->fLinkFrameQueue; link != nullptr; link = link->fPrevious) {
        if (link->fType != kLinkFrameJNILocals) continue;
        ooJNIFrame* frame = reinterpret_cast<ooJNIFrame*>(link);
        for (uint32_t i = 0; i < frame->fCapacity; ++i)
            if (frame->fRefs[i] == object) return true;
    }
    return false;
}

// Every thread gets one owned frame at its base, so that JNI calls made outside any native
// method (an embedding program's main thread, attached threads) have somewhere to record
// their local references; the frame goes when the thread ends.
void PushBaseLocalFrame(ooThread* thread) { ooJNIFrame_Push(thread, nullptr, 0); }
void PopBaseLocalFrame(ooThread* thread) { ooJNIFrame_Pop(thread, nullptr, true); }
