// Stepping through a thread's frames, and the line and offset of the current one.
#include "Memory/StackWalk/ooStackTraceIterator.h"

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace ooPlatform_x86 {

namespace {

// The value the compiled code's map gives for an offset: the pair whose range holds it,
// the last pair when none does; -1 without map.
int32_t MapValue(const int32_t* map, uint32_t offset) {
    // The map holds a count followed by pairs of start offset and value. With {3, 0,10, 8,11,
    // 20,12}, offset 9 falls in 8 to 19 and gives 11, while offset 25 gives the last value, 12. An
    // offset before the first pair also gives the last value.
    if (map == nullptr || map[0] <= 0) return -1;
    int32_t count = map[0];
    const int32_t* pairs = map + 1;
    for (int32_t i = 0; i + 1 < count; i++) {
        if (static_cast<uint32_t>(pairs[2 * i]) <= offset && offset < static_cast<uint32_t>(pairs[2 * i + 2])) {
            return pairs[2 * i + 1];
        }
    }
    return pairs[2 * (count - 1) + 1];
}

bool HasLineTable(ooMethod* method) {
    return method != nullptr && method->fByteCode != nullptr && method->fByteCode->LineNumberTable() != nullptr;
}

}  // namespace

// A null thread means the calling one. If there is no current thread either, the chain is empty
// and the first Next returns false.
StackTraceIterator::StackTraceIterator(ooThread* thread) {
    fThread = thread != nullptr ? thread : ooThread_Current();
    Reset();
}

// Puts the walk before the newest frame, so Next must succeed once before there is a method or
// class to ask for.
void StackTraceIterator::Reset() {
    fClass = nullptr;
    fMethod = nullptr;
    ClearInterpreterState();
    ClearMachineState();
    fLine = -1;
    fOffset = -1;
    fCodeStart = 0;
    fPending = false;
    fCompiledReported = false;
    fLinkFrame = fThread != nullptr ? fThread->fLinkFrameQueue : nullptr;
}

// Next chooses how to go on by what is set: fFrame first, then fNativePC, then the link frame.
// Clearing this group is therefore what ends an interpreted segment.
void StackTraceIterator::ClearInterpreterState() {
    fFrame = nullptr;
    fSP = nullptr;
    fPC = nullptr;
    fInvokePC = nullptr;
    fFSP = nullptr;
}

// Clearing the native program counter takes the walk out of compiled code and back to the link
// frames.
void StackTraceIterator::ClearMachineState() {
    fNativeFP = 0;
    fNativeSP = 0;
    fNativePC = 0;
}

void StackTraceIterator::MoveToPrevious() {
    if (fLinkFrame != nullptr) fLinkFrame = fLinkFrame->fPrevious;
}

// Returns true even for a null method, so that a step can end with it directly.
bool StackTraceIterator::Report(ooMethod* method) {
    fMethod = method;
    fClass = method != nullptr ? method->fClass : nullptr;
    return true;
}

// Yields a frame without a method. The link frame stays current, and fPending tells a later Next
// to step past it instead of yielding it again.
bool StackTraceIterator::ReportNoMethod() {
    fPending = true;
    fMethod = nullptr;
    fClass = nullptr;
    return true;
}

// The compiled-code step at the native program counter. Returns true when it stays in
// the link-frame loop (the segment is not, or no longer, compiled code); *reported is set
// when a compiled frame was made the current one.
bool StackTraceIterator::CompiledStep(bool skip, bool* reported) {
    (void)skip;
    *reported = false;
    // Kept before the field is cleared: the native-call case of Next stores its method there just
    // before it calls this.
    ooMethod* seen = fMethod;
    fMethod = nullptr;
    fLine = -1;
    fOffset = -1;
    fCodeStart = 0;
    ooCompiledCodeInfo code{};
    auto leaveSegment = [this] {
        ClearMachineState();
        fClass = nullptr;
        MoveToPrevious();
        return true;
    };
    // A return address points behind its call instruction, which may be the last one of the
    // method. Looking up one byte earlier stays inside the code that made the call.
    if (!LookupCompiledCode(fNativePC - 1, &code)) return leaveSegment();
    // Without a line table the offset takes the map's value too, so PCOffset and LineNumber then
    // give the same number.
    auto takeLines = [this](const ooCompiledCodeInfo& info) {
        if (gCmdLineArgs.fVerboseJITCode) fCodeStart = info.fStart;
        fOffset = static_cast<int32_t>(info.fOffset);
        fLine = MapValue(info.fLineMap, info.fOffset);
        if (!HasLineTable(info.fMethod)) fOffset = fLine;
    };
    // The code at the starting position is itself a frame and is reported before any unwinding;
    // later calls unwind first and report the caller.
    if (!fCompiledReported) {
        takeLines(code);
        fCompiledReported = true;
        *reported = Report(code.fMethod);
        return false;
    }
    uint32_t pc = fNativePC, sp = fNativeSP, fp = fNativeFP;
    JITUnwindCallFrame(code, &pc, &sp, &fp);
    // An unwind that moves neither the program counter nor the stack pointer would yield the same
    // frame forever, so the segment ends here.
    if (pc == fNativePC && sp == fNativeSP) return leaveSegment();
    fNativePC = pc;
    fNativeSP = sp;
    fNativeFP = fp;
    ooCompiledCodeInfo caller{};
    // The caller is compiled code as well, so the walk stays in this segment and the link frame
    // does not move.
    if (LookupCompiledCode(pc - 1, &caller)) {
        takeLines(caller);
        *reported = Report(caller.fMethod);
        return false;
    }
    // Back in the code that called the compiled code: a native-method frame pushed for a
    // call out of the compiled method takes over from here.
    ooILinkFrame* next = fLinkFrame != nullptr ? fLinkFrame->fPrevious : nullptr;
    while (next != nullptr && next->fType == kLinkFrameCompiled) next = next->fPrevious;
    if (next != nullptr && next->fType == kLinkFrameNativeCall) {
        ooNativeCallFrame* native = reinterpret_cast<ooNativeCallFrame*>(next);
        const uint16_t compiledDirect = kNativeCallCompiled | kNativeCallDirect;
        const uint16_t compiledThroughVector = kNativeCallCompiled | kNativeCallThroughVector;
        if ((native->fFlags & compiledDirect) != compiledDirect &&
            (native->fFlags & compiledThroughVector) == compiledThroughVector && native->fMethod == seen) {
            ClearMachineState();
            fLinkFrame = next;
        }
    }
    // Moves on from whichever link frame is current by now, so a frame chosen just above is itself
    // stepped over.
    return leaveSegment();
}

// Moves to the next older frame and returns false when the stack ends. With skip set, link frames
// that carry no Java method and native-call frames reported on their own are passed over.
bool StackTraceIterator::Next(bool skip) {
    fMethod = nullptr;
    fLine = -1;
    fOffset = -1;
    fCodeStart = 0;
    if (fFrame != nullptr) {
        ooFrame* frame = fFrame;
        fPC = frame->fPC;
        // The activation record holds its caller's position. If that is offset 13 and fPCDelta is
        // 3, the invoke position is offset 10.
        fInvokePC = frame->fPC != nullptr ? frame->fPC - frame->fPCDelta : nullptr;
        // Uses the callee's fFSP, so it must come before the next line replaces it. The caller's
        // stack top is the word above the callee's first local, with the arguments already popped.
        fSP = fFSP + 1;
        fFSP = frame->fFSP;
        if (frame->fFP != nullptr) {
            fFrame = frame->fFP;
            return Report(fFrame->fMethod);
        }
        // That was the oldest activation of its segment, so the walk goes on with the link frame
        // before it.
        MoveToPrevious();
        ClearInterpreterState();
    } else if (fNativePC != 0) {
        bool reported = false;
        if (!CompiledStep(skip, &reported)) return reported;
    } else {
        if (fLinkFrame == nullptr) return false;
        // The frame was already yielded by the last call; without this step it would be yielded
        // again.
        if (fLinkFrame->fType != kLinkFrameJava && fPending) {
            fPending = false;
            MoveToPrevious();
        }
    }
    while (fLinkFrame != nullptr) {
        ooILinkFrame* frame = fLinkFrame;
        switch (frame->fType) {
            case kLinkFrameJava:
                if (frame->fFP == nullptr) {  // pushed, no activation yet
                    MoveToPrevious();
                    continue;
                }
                fFrame = static_cast<ooFrame*>(frame->fFP);
                fSP = frame->fSP;
                fPC = frame->fPC;
                fFSP = frame->fFSP;
                // The newest activation of a segment has no recorded invoke, so LineNumber and
                // PCOffset fall back to fPC.
                fInvokePC = nullptr;
                return Report(fFrame->fMethod);
            case kLinkFrameCompiled: {
                // A zero fNPC means the position is kept in fSP, fPC and fFSP instead of the
                // native fields.
                uint32_t frameSP = frame->fNPC == 0 ? reinterpret_cast<uint32_t>(frame->fSP) : frame->fNSP;
                if (fNativeSP != 0 && fNativeSP >= frameSP) {
                    if (!skip) return ReportNoMethod();
                    MoveToPrevious();
                    continue;
                }
                ClearInterpreterState();
                fMethod = nullptr;
                fClass = nullptr;
                // Makes CompiledStep report the code at this position before it unwinds.
                fCompiledReported = false;
                if (frame->fNPC == 0) {
                    fNativeSP = reinterpret_cast<uint32_t>(frame->fSP);
                    fNativePC = reinterpret_cast<uint32_t>(frame->fPC);
                    // Here fFSP holds a distance from the stack pointer: 0x1000 with 0x20 gives a
                    // frame pointer of 0x1020.
                    fNativeFP = reinterpret_cast<uint32_t>(frame->fFSP) + fNativeSP;
                } else {
                    fNativeSP = frame->fNSP;
                    fNativePC = frame->fNPC;
                    fNativeFP = frame->fNFP;
                }
                bool reported = false;
                if (!CompiledStep(skip, &reported)) return reported;
                continue;
            }
            case kLinkFrameNativeCall: {
                ooNativeCallFrame* native = reinterpret_cast<ooNativeCallFrame*>(frame);
                if (fNativeSP != 0 && fNativeSP >= native->fNSP) {
                    MoveToPrevious();
                    continue;
                }
                ClearInterpreterState();
                fCompiledReported = false;
                ooMethod* method = native->fMethod;
                if ((native->fFlags & kNativeCallDirect) != 0 || native->fNPC != 0) {
                    fMethod = method;
                    fClass = method != nullptr ? method->fClass : nullptr;
                    uint32_t args = method != nullptr ? method->fNumArgs : 0;
                    // Steps over the arguments at 4 bytes each: 0x2000 with three arguments gives
                    // 0x200C.
                    fNativeSP = native->fNSP + 4 * args;
                    fNativePC = native->fNPC;
                    fNativeFP = native->fNFP;
                    // Only when exactly these two flags are set does CompiledStep start by
                    // unwinding, so the code at this position is not reported.
                    if (native->fFlags == (kNativeCallCompiled | kNativeCallThroughVector)) fCompiledReported = true;
                    bool reported = false;
                    if (!CompiledStep(skip, &reported)) return reported;
                    continue;
                }
                ClearMachineState();
                // No machine position is followed here, so the native method is a frame of its
                // own. fPending lets the next call step past it; when skipping, it is taken back
                // because nothing was yielded.
                fPending = true;
                if (!skip) return Report(method);
                fPending = false;
                MoveToPrevious();
                continue;
            }
            default:
                if (!skip) return ReportNoMethod();
                MoveToPrevious();
                continue;
        }
    }
    // Further calls return false again until Reset, as no position is left to go on from.
    fMethod = nullptr;
    fClass = nullptr;
    return false;
}

// Passes over native methods unless they carry ooCOMPILEDNATIVE. A frame without a method also
// ends the loop with true, so callers must allow for a null method.
bool StackTraceIterator::NextJava(bool skip) {
    while (Next(skip)) {
        ooMethod* method = fMethod;
        if (method == nullptr || !method->IsNative() || (method->fFlags & ooCOMPILEDNATIVE) != 0) return true;
    }
    return false;
}

// Compiled frames have no fPC, so they answer with the line CompiledStep stored. Otherwise delta
// shifts the bytecode offset before the lookup: offset 12 with delta -1 looks up 11. The sum must
// not drop below 0, as it is passed on unsigned.
int32_t StackTraceIterator::LineNumber(int32_t delta, bool useInvokePosition) const {
    if (fMethod == nullptr) return -1;
    if (fPC == nullptr || fMethod->fByteCode == nullptr) return fLine;
    uint8_t* at = useInvokePosition && fInvokePC != nullptr ? fInvokePC : fPC;
    int32_t offset = static_cast<int32_t>(at - fMethod->fByteCode->Code()) + delta;
    return static_cast<int32_t>(fMethod->fByteCode->PCToLine(static_cast<uint32_t>(offset)));
}

// Chooses the position as LineNumber does, and gives -1 when there is no method.
int32_t StackTraceIterator::PCOffset(bool useInvokePosition) const {
    if (fMethod == nullptr) return -1;
    if (fPC == nullptr || fMethod->fByteCode == nullptr) return fOffset;
    uint8_t* at = useInvokePosition && fInvokePC != nullptr ? fInvokePC : fPC;
    return static_cast<int32_t>(at - fMethod->fByteCode->Code());
}

}  // namespace ooPlatform_x86

// The iterator comes back positioned before the newest frame, so the caller starts with Next or
// NextJava.
ooPlatform_x86::StackTraceIterator MakeStackTraceIterator(ooThread* thread) {
    return ooPlatform_x86::StackTraceIterator(thread);
}
