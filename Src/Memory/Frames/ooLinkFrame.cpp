/*
 * Maintains the chain of link frames of a thread and reports the object references it holds to a
 * visitor. The functions for single kinds write the kind and payload first, then LinkFrame_Push
 * saves the old head in fPrevious and SetHead swaps in the new one; a pop puts fPrevious back.
 * LinkFrame_ScanRoots follows the same links from newest to oldest. The records belong to the
 * callers, so nothing here allocates or frees one.
 */
#include "Memory/Frames/ooLinkFrame.h"

#include "Memory/Frames/ooMonitorFunctions.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThread.h"

namespace {
// The sentinel that GC-frame slots may hold besides 0; neither is a reference.
const uintptr_t kNoObject = 0xFFFFFFFFu;

bool IsReference(ooObject* value) {
    uintptr_t bits = reinterpret_cast<uintptr_t>(value);
    return bits != 0 && bits != kNoObject;
}

void VisitSlots(ooObject** slots, uint32_t count, uint32_t kind, ooRootVisitor visit,
                void* context) {
    for (uint32_t i = 0; i < count; ++i) {
        // The visitor gets the address of this copy, so a value it writes there does not reach the
        // frame's slot.
        ooObject* copy = slots[i];
        if (IsReference(copy)) visit(context, &copy, i, kind);
    }
}
}  // namespace

namespace {
// Sets the chain head. The frame is complete before it becomes reachable from the thread
// record; a thread without its MustComplete lock takes it for the store.
void SetHead(ooThread* thread, ooILinkFrame* head) {
    if (thread->fMCCounter != 0) {
        thread->fLinkFrameQueue = head;
        return;
    }
    ooThread_EnterMC();
    thread->fLinkFrameQueue = head;
    ooThread_LeaveMC();
}
}  // namespace

void LinkFrame_Push(ooILinkFrame* frame) {
    ooThread* thread = ooThread_Current();
    frame->fPrevious = thread->fLinkFrameQueue;
    SetHead(thread, frame);
}

// The head becomes whatever lay below this frame: with C, B, A linked newest first, popping B
// leaves A as head and drops C too.
void LinkFrame_Pop(ooILinkFrame* frame) { SetHead(ooThread_Current(), frame->fPrevious); }

void PushPrivilegedFrame(ooObjectFrame* frame, ooObject* context) {
    frame->fType = kLinkFramePrivileged;
    frame->fObject = context;
    LinkFrame_Push(AsLinkFrame(frame));
}

void PopPrivilegedFrame(ooObjectFrame* frame) { LinkFrame_Pop(AsLinkFrame(frame)); }

ooObject* PrivilegedFrameObject(ooObjectFrame* frame) { return frame->fObject; }

void EnterMonitorFrame(ooObjectFrame* frame, ooObject* object) {
    frame->fType = kLinkFrameMonitor;
    frame->fObject = object;
    LinkFrame_Push(AsLinkFrame(frame));
    // The frame is linked by now, so once the monitor is held the unwinder can find the record
    // that names it.
    ooJMonitor_Enter(object);
}

void LeaveMonitorFrame(ooObjectFrame* frame) {
    LinkFrame_Pop(AsLinkFrame(frame));
    // With a flag of 0 a failed exit throws; the frame is already off the chain, so the unwinder
    // does not exit this monitor again.
    ooJMonitor_Exit(frame->fObject, 0);
}

void EnterCSectionFrame(ooCSectionFrame* frame, ooCriticalSectionMD* section) {
    frame->fType = kLinkFrameCriticalSection;
    frame->fSection = section;
    LinkFrame_Push(AsLinkFrame(frame));
    ooCriticalSection_Enter(section);
}

void LeaveCSectionFrame(ooCSectionFrame* frame) {
    LinkFrame_Pop(AsLinkFrame(frame));
    ooCriticalSection_Leave(frame->fSection);
}

void PushPointerFrame(ooPointerFrame* frame, void** slots, uint32_t sizeInBytes) {
    frame->fType = kLinkFramePointers;
    frame->fBlocks = slots;
    frame->fNumBlocks = sizeInBytes / sizeof(void*);
    // A throw frees every non-null slot, so stale stack values must be gone before the frame is
    // linked.
    for (uint32_t i = 0; i < frame->fNumBlocks; ++i) slots[i] = nullptr;
    LinkFrame_Push(AsLinkFrame(frame));
}

void PopPointerFrame(ooPointerFrame* frame) { LinkFrame_Pop(AsLinkFrame(frame)); }

bool LinkFrame_IsKnownKind(uint32_t kind) {
    switch (static_cast<ooLinkFrameKind>(kind)) {
        case kLinkFrameJava:
        case kLinkFrameGC:
        case kLinkFramePrivileged:
        case kLinkFrameJNILocals:
        case kLinkFrameMonitor:
        case kLinkFrameCriticalSection:
        case kLinkFramePointers:
        case kLinkFrameNativeCall:
        case kLinkFrameCompiled:
            return true;
    }
    return false;
}

ooILinkFrame* LinkFrame_ScanRoots(ooThread* thread, ooRootVisitor visit, void* context) {
    for (ooILinkFrame* frame = thread->fLinkFrameQueue; frame; frame = frame->fPrevious) {
        // Tested before the payload is read or fPrevious followed. A non-null return means older
        // frames were not visited, so the roots reported are incomplete.
        if (!LinkFrame_IsKnownKind(frame->fType)) return frame;
        switch (static_cast<ooLinkFrameKind>(frame->fType)) {
            case kLinkFrameGC:
            case kLinkFrameJNILocals: {
                ooGCFrame* slots = reinterpret_cast<ooGCFrame*>(frame);
                VisitSlots(slots->fObjects, slots->fNumObjects, frame->fType, visit, context);
                break;
            }
            case kLinkFramePrivileged:
                VisitSlots(&reinterpret_cast<ooObjectFrame*>(frame)->fObject, 1, frame->fType,
                           visit, context);
                break;
            // Interpreter, compiled and native activations are covered by the stack walk.
            case kLinkFrameJava:
            case kLinkFrameMonitor:
            case kLinkFrameCriticalSection:
            // Same layout as a GC frame, but these slots hold native-heap blocks and must not
            // reach the visitor.
            case kLinkFramePointers:
            case kLinkFrameNativeCall:
            case kLinkFrameCompiled:
                break;
        }
    }
    return nullptr;
}
