// The root scan of one thread's stack for the collector, and the report of a corrupt
// link-frame chain.
#include "Memory/StackWalk/ooStackTraceIterator.h"

#include <cstdio>
#include <cstdlib>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooHeapWalkHook.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThread.h"

namespace ooPlatform_x86 {

namespace {

// An object that a collection must hear of: every one while the heap compacts (roots are
// pinned), else those whose mark bit is not yet the heap's current parity.
bool MustReport(const void* object) {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return true;
    if (heap->fCompact) return true;
    uint32_t header = static_cast<const uint32_t*>(object)[-1];
    return (header & kBlockMark) != (heap->fMarkParity & kBlockMark);
}

// Whether a stack word is the start of a live object of the object heap. Stack words are
// read conservatively: most are numbers, not references.
bool IsLiveObject(uint32_t word) {
    ooMemory* heap = gObjectHeap;
    return word != 0 && heap != nullptr && heap->IsObject(reinterpret_cast<const void*>(word));
}

const char* KindName(uint32_t kind) {
    switch (kind) {
        case kLinkFrameJava: return "IsInterpreted";
        case kLinkFrameGC: return "IsGCFrame";
        case kLinkFramePrivileged: return "IsPrivilegedFrame";
        case kLinkFrameJNILocals: return "IsJNIFrame";
        case kLinkFrameMonitor: return "IsSyncFrame";
        case kLinkFrameCriticalSection: return "IsCSectionFrame";
        case kLinkFramePointers: return "IsPtrFrame";
        case kLinkFrameNativeCall: return "IsSyncFrame";
        case kLinkFrameCompiled: return "IsJITFrame";
    }
    return nullptr;
}

// The GC log's records of a frame's slots: every non-empty slot, object or not.
void LogSlots(void (*log)(ooMemory*, uint32_t, uint32_t), ooObject** slots, uint32_t count) {
    for (uint32_t i = 0; i < count; i++) {
        uint32_t word = reinterpret_cast<uint32_t>(slots[i]);
        if (word != 0) log(gObjectHeap, i, word);
    }
}

// The bytecode offset of pc in the method's code, or 0 when pc lies outside it.
uint32_t CodeOffset(ooMethod* method, const uint8_t* pc) {
    ooByteCode* code = method != nullptr ? method->fByteCode : nullptr;
    if (code == nullptr || pc == nullptr) return 0;
    const uint8_t* start = code->Code();
    return pc >= start && pc < start + code->CodeLength() ? static_cast<uint32_t>(pc - start) : 0;
}

}  // namespace

void StackTraceIterator::ScanSlots(ooObject** slots, uint32_t count, RootCallback callback, void* a, void* b,
                                   bool skipAllOnes) {
    for (uint32_t i = 0; i < count; i++) {
        ooObject* object = slots[i];
        if (object == nullptr) continue;
        if (skipAllOnes && reinterpret_cast<uint32_t>(object) == 0xFFFFFFFFu) continue;
        if (!MustReport(object)) continue;
        ooObject* copy = object;
        callback(&copy, a, b);
    }
}

// One 'JAVA' segment: its activations, newest first.
bool StackTraceIterator::ScanJavaSegment(ooILinkFrame* link, RootCallback stackCallback,
                                         RootCallback referenceCallback, void* a, void* b, int* depth) {
    ooFrame* frame = static_cast<ooFrame*>(link->fFP);
    uint32_t* sp = link->fSP;
    uint32_t* fsp = link->fFSP;
    uint32_t calleeArgs = 0;
    // The activation's bytecode position: the link's for the newest, else the one its
    // callee recorded on the call.
    const uint8_t* pc = link->fPC;
    bool logging = GCLogActive(gObjectHeap);
    while (frame != nullptr) {
        ooMethod* method = frame->fMethod;
        if (logging) GCLogMethod(gObjectHeap, method, CodeOffset(method, pc));
        ooClass* cls = method != nullptr ? method->fClass : nullptr;
        if (cls != nullptr && (cls->fClassLoader != nullptr || cls->IsProxyClass()) && MustReport(cls)) {
            ooObject* copy = reinterpret_cast<ooObject*>(cls);
            referenceCallback(&copy, a, b);
        }
        ooByteCode* code = method != nullptr ? method->fByteCode : nullptr;
        uint32_t locals = code != nullptr ? code->LocalSize() : 0;
        for (uint32_t i = 0; i < locals; i++) {
            uint32_t* slot = fsp - i;
            if (logging) GCLogLocal(gObjectHeap, i, *slot);
            if (HeapWalkHook != nullptr && IsLiveObject(*slot)) {
                HeapWalkHook(kHookFrameWord, reinterpret_cast<ooObject*>(*slot), fThread, *depth, method,
                             static_cast<int32_t>(i), -1);
            }
            if (IsLiveObject(*slot) && MustReport(reinterpret_cast<void*>(*slot))) {
                stackCallback(reinterpret_cast<ooObject**>(slot), a, b);
            }
        }
        // The operand stack, from its top up to the word below the activation record; its
        // top words are the arguments of the activation scanned before, already seen as
        // that one's locals.
        uint32_t* end = reinterpret_cast<uint32_t*>(frame) - 1;
        uint32_t index = 0;
        for (uint32_t* slot = sp; slot != nullptr && slot <= end; slot++, index++) {
            if (index < calleeArgs) continue;
            if (logging) GCLogStack(gObjectHeap, index, *slot);
            if (HeapWalkHook != nullptr && IsLiveObject(*slot)) {
                HeapWalkHook(kHookFrameWord, reinterpret_cast<ooObject*>(*slot), fThread, *depth, method, -1,
                             static_cast<int32_t>(index));
            }
            if (IsLiveObject(*slot) && MustReport(reinterpret_cast<void*>(*slot))) {
                stackCallback(reinterpret_cast<ooObject**>(slot), a, b);
            }
        }
        uint32_t args = method != nullptr ? method->fNumArgs : 0;
        sp = fsp - args + 1;
        fsp = frame->fFSP;
        calleeArgs = args;
        pc = frame->fPC;
        frame = frame->fFP;
        (*depth)++;
    }
    return true;
}

void StackTraceIterator::GcScanRoots(RootCallback stackCallback, RootCallback referenceCallback, void* a, void* b) {
    if (referenceCallback == nullptr) referenceCallback = stackCallback;
    int depth = 0;
    for (ooILinkFrame* frame = fThread != nullptr ? fThread->fLinkFrameQueue : nullptr; frame != nullptr;
         frame = frame->fPrevious) {
        switch (frame->fType) {
            case kLinkFrameJava:
                ScanJavaSegment(frame, stackCallback, referenceCallback, a, b, &depth);
                break;
            case kLinkFrameGC: {
                ooGCFrame* gc = reinterpret_cast<ooGCFrame*>(frame);
                if (GCLogActive(gObjectHeap)) LogSlots(GCLogGCFrame, gc->fObjects, gc->fNumObjects);
                ScanSlots(gc->fObjects, gc->fNumObjects, referenceCallback, a, b, true);
                break;
            }
            case kLinkFramePrivileged: {
                ooObjectFrame* privileged = reinterpret_cast<ooObjectFrame*>(frame);
                if (GCLogActive(gObjectHeap) && privileged->fObject != nullptr) GCLogPFrame(gObjectHeap, privileged->fObject);
                ScanSlots(&privileged->fObject, 1, referenceCallback, a, b, true);
                break;
            }
            case kLinkFrameJNILocals: {
                ooGCFrame* locals = reinterpret_cast<ooGCFrame*>(frame);
                if (GCLogActive(gObjectHeap)) LogSlots(GCLogJNIRef, locals->fObjects, locals->fNumObjects);
                if (HeapWalkHook != nullptr) {
                    for (uint32_t i = 0; i < locals->fNumObjects; i++) {
                        if (locals->fObjects[i] != nullptr)
                            HeapWalkHook(kHookJNIReference, locals->fObjects[i], fThread, depth, nullptr,
                                         static_cast<int32_t>(i), 0);
                    }
                }
                ScanSlots(locals->fObjects, locals->fNumObjects, referenceCallback, a, b, false);
                depth++;
                break;
            }
            case kLinkFrameMonitor:
            case kLinkFrameCriticalSection:
            case kLinkFramePointers:
            case kLinkFrameNativeCall:
            case kLinkFrameCompiled:
                break;
            default:
                CorruptChain(frame);
        }
    }
}

// A frame of unknown kind: the chain is printed, and after a second's grace (a frame
// being pushed may just have been seen half-written) the VM ends either way: a chain that
// was seen corrupt cannot be trusted by this collection.
void StackTraceIterator::CorruptChain(ooILinkFrame* bad) {
    std::printf("fLinkFrame BAD [%p]!\n", static_cast<void*>(bad));
    const char* name = ooThread_CurrentName();
    std::printf("[current=%s] fLinkFrame STILL BAD! 0x%08X\n", name, bad->fType);
    std::printf("Corrupt linkframe in thread 0x%08X\n", reinterpret_cast<uint32_t>(fThread));
    std::printf("Corrupt linkframe in thread %s\n", name);
    std::printf("==============================================================================\n");
    for (ooILinkFrame* frame = fThread->fLinkFrameQueue; frame != nullptr; frame = frame->fPrevious) {
        std::printf("fLinkFrame        : 0x%08X\n", reinterpret_cast<uint32_t>(frame));
        std::printf("fLinkFrame->fPrev : 0x%08X\n", reinterpret_cast<uint32_t>(frame->fPrevious));
        const char* kind = KindName(frame->fType);
        if (frame->fType == kLinkFrameJNILocals) {
            std::printf("fLinkFrame->IsJNIFrame : %d\n", reinterpret_cast<ooGCFrame*>(frame)->fNumObjects);
        } else {
            if (kind != nullptr) {
                std::printf("fLinkFrame->%s\n", kind);
            } else {
                std::printf("fLinkFrame CORRUPT\n");
            }
        }
        if (kind == nullptr) break;
    }
    std::printf("STACK FRAMES DONE\n");
    std::printf("==============================================================================\n");
    std::fflush(stdout);
    PlatformSleepMillis(1000);
    if (const char* kind = KindName(bad->fType)) {
        std::printf("fLinkFrame BECAME GOOD!!!!!!!!\n");
        std::printf("fLinkFrame BECAME %s\n", kind);
    } else {
        std::printf("LINKFRAME CORRUPT TERMINATING!\n");
    }
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace ooPlatform_x86
