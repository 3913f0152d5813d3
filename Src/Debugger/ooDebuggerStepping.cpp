// Stopping at breakpoints and steps: what the interpreter calls at a patch or through the
// step redirection, the step test, and the arming of a thread's next step.
//
// A thread's step state lives in its record: the action (fStepperAction) and, in the
// engine words, the frame and line the step started from. Frames are named by the address
// of their locals, as the debugger's frame ids are: the stack grows down, so a callee's
// identity is smaller than its caller's.
#include <cstddef>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooBreakpoints.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooDebugger.h"
#include "Debugger/ooEventMatching.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooJDWPPacket.h"
#include "Execution/Interpreter/ooDispatchTable.h"
#include "Execution/Interpreter/ooInterpreter.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadLayout.h"
#include "Runtime/Threads/ooThreadServices.h"

static_assert(offsetof(ooThread, fStepperAction) == OO_TH_STEPPER, "the interpreter tests the step action");

namespace {

using ooPlatform_x86::StackTraceIterator;

const uint8_t kPatch = kJOP_breakpoint;
// Engine words of the thread record that hold the step's start.
const int kStepFrameWord = 56;
const int kStepLineWord = 57;
// The action a step resumes with when it comes back from a callee its class filters leave
// out (run to its return meanwhile); kNone otherwise.
const int kResumeWord = 58;

// Threads whose action is not kNone: the redirection stays on while there are any.
int32_t sSteppingThreads;

uint32_t FrameIdOf(const StackTraceIterator& frames) {
    return reinterpret_cast<uint32_t>(frames.FrameStackPointer());
}

uint32_t LineOf(const StackTraceIterator& frames) {
    int32_t line = frames.LineNumber(0, false);
    return line < 0 ? 0 : static_cast<uint32_t>(line);
}

// An opcode the interpreter can run through its master table: 255 with no owner (a patch
// removed between two reads cannot leave one, but nothing must loop on it) runs as invalid
// code, which raises VirtualMachineError.
uint8_t Runnable(uint8_t op) { return op == kPatch ? static_cast<uint8_t>(kJOP_invalid) : op; }

uint32_t ActionOf(const ooEventRequest* request) {
    bool line = request->fStepSize != 0;
    switch (request->fStepDepth) {
        case 0: return line ? ooDebugger::kStepIntoLine : ooDebugger::kStepInstruction;
        case 1: return line ? ooDebugger::kStepOverLine : ooDebugger::kStepInstruction;
        case 2: return ooDebugger::kStepOut;
        default: return ooDebugger::kNone;
    }
}

// Where a step out of the frame stops: the caller's pc, its return address. When the
// frame is a static initialiser, or another activation the VM entered while the caller
// executes an instruction (class loading, initialisation), the caller's pc is that
// instruction, which does not run again: the stop goes after it. Null without a Java
// caller.
uint8_t* StepOutAddress(StackTraceIterator caller, bool initialiser, uint32_t* callerFrame) {
    if (!caller.NextMethod()) return nullptr;
    ooMethod* method = caller.Method();
    ooByteCode* code = method->IsNative() ? nullptr : method->ByteCode();
    uint8_t* pc = caller.ProgramCounter();
    if (code == nullptr || pc < code->Code() || pc >= code->Code() + code->CodeLength()) return nullptr;
    if (initialiser || caller.InvokePosition() == nullptr) {
        uint8_t* next = pc;
        if (ooByteCode::NextInstruction(&next) && next >= code->Code() && next < code->Code() + code->CodeLength())
            pc = next;
    }
    *callerFrame = FrameIdOf(caller);
    return pc;
}

bool IsStaticInitialiser(const ooMethod* method) {
    return (method->fFlags & ooSTATIC) != 0 && (method->fFlags & ooCONSTRUCTOR) != 0;
}

// Whether the thread steps but none of its step requests takes the frame's place (their
// class or instance filters leave it out): the step goes on there without a report.
bool StepFilteredAt(ooThread* thread, const StackTraceIterator& frames) {
    ooEventSet all;
    MatchSingleStepRequests(thread, &all);
    if (all.fCount == 0) return false;
    ooMethod* method = frames.Method();
    ooObject* self = (method->fFlags & ooSTATIC) == 0 && !method->IsNative()
                         ? reinterpret_cast<ooObject*>(frames.FrameStackPointer()[0])
                         : nullptr;
    ooEventSet here;
    here.fCount = 0;
    ooEventPlace place = {thread, method->fClass, self};
    ooEventRequestGuard guard;
    MatchStepRequests(place, &here);
    return here.fCount == 0;
}

}  // namespace

uint32_t ooDebugger::GetStepAction(ooThread* thread) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thread->fStepperAction));
}

void ooDebugger::SetStepAction(ooThread* thread, uint32_t action) {
    uint32_t old = GetStepAction(thread);
    thread->fStepperAction = reinterpret_cast<void*>(static_cast<uintptr_t>(action));
    int32_t stepping;
    if ((old == kNone) == (action == kNone)) stepping = __atomic_load_n(&sSteppingThreads, __ATOMIC_ACQUIRE);
    else stepping = __atomic_add_fetch(&sSteppingThreads, action != kNone ? 1 : -1, __ATOMIC_ACQ_REL);
    if (stepping < 0) {
        // Cleared elsewhere without being counted: nothing steps any more.
        __atomic_store_n(&sSteppingThreads, 0, __ATOMIC_RELEASE);
        stepping = 0;
    }
    if (ooDebugger* debugger = Current()) SetDebugStepDispatch(debugger->fNameSpace, stepping > 0);
}

uint32_t ooDebugger::StepFrame(ooThread* thread) { return thread->fEngine44[kStepFrameWord]; }
uint32_t ooDebugger::StepLine(ooThread* thread) { return thread->fEngine44[kStepLineWord]; }

void ooDebugger::SetStepPosition(ooThread* thread, uint32_t frame, uint32_t line) {
    thread->fEngine44[kStepFrameWord] = frame;
    thread->fEngine44[kStepLineWord] = line;
}

bool ooDebugger::StepTestSaysStop(ooThread* thread, uint32_t frame, uint32_t line) {
    uint32_t stepFrame = StepFrame(thread);
    bool sameLine = frame == stepFrame && line == StepLine(thread);
    switch (GetStepAction(thread)) {
        case kStepIntoLine: return !sameLine;
        case kStepOut: return frame > stepFrame;
        case kStepOverLine: return !(sameLine || frame < stepFrame);
        // Runs until one of its own patches, which HandleBreakpoint finds by address.
        case kContinue: return false;
        default: return true;
    }
}

void ooDebugger::StepSetup(ooDebugger* debugger, ooThread* thread) {
    if (debugger == nullptr || thread == nullptr) return;
    ooEventSet set;
    MatchSingleStepRequests(thread, &set);
    if (set.fCount == 0) {
        SetStepAction(thread, kNone);
        return;
    }
    uint32_t action = ActionOf(set.fRequests[0]);
    if (action == kNone) return;
    RemoveStepPatches(thread);
    thread->fEngine44[kResumeWord] = kNone;
    StackTraceIterator frames(thread);
    if (!frames.NextMethod()) {
        // No Java frame yet: every instruction it comes to is a new line.
        SetStepPosition(thread, 0, 0);
        SetStepAction(thread, action);
        return;
    }
    uint32_t frame = FrameIdOf(frames);
    SetStepPosition(thread, frame, LineOf(frames));
    ooMethod* method = frames.Method();
    ooByteCode* code = method->IsNative() ? nullptr : method->ByteCode();
    uint8_t* pc = frames.ProgramCounter();
    bool inCode = code != nullptr && pc >= code->Code() && pc < code->Code() + code->CodeLength();
    if (action == kStepOut) {
        uint32_t callerFrame = 0;
        uint8_t* address = StepOutAddress(frames, IsStaticInitialiser(method), &callerFrame);
        if (address != nullptr) {
            AddStepPatch(debugger, thread, callerFrame, address, 0, nullptr);
            action = kContinue;
        }
    } else if (action == kStepOverLine && inCode) {
        uint8_t* exit = nullptr;
        uint8_t* second = nullptr;
        if (code->FindLineExit(method, pc, &exit, &second)) {
            AddStepPatch(debugger, thread, frame, exit, second != nullptr ? frame : 0, second);
            action = kContinue;
        }
    }
    SetStepAction(thread, action);
}

uint8_t ooDebugger::HandleBreakpoint(ooThread* thread, uint8_t* pc) {
    uint8_t byte = __atomic_load_n(pc, __ATOMIC_ACQUIRE);
    uint32_t action = GetStepAction(thread);
    bool patched = byte == kPatch;
    // The redirection is global: threads that do not step, or wait for a patch, run on.
    if (!patched && (action == kNone || action == kContinue)) return byte;
    ooDebugger* debugger = Current();
    uint8_t op = patched ? OriginalOpcode(pc, false) : byte;
    // A system thread (the finalizer, the server) never stops.
    if (debugger == nullptr || thread->fIsSystem) return Runnable(op);
    StackTraceIterator frames(thread);
    if (!frames.NextMethod() || frames.ProgramCounter() != pc) return Runnable(op);
    uint32_t frame = FrameIdOf(frames);
    uint32_t line = LineOf(frames);
    bool stop;
    if (!patched) {
        stop = StepTestSaysStop(thread, frame, line);
    } else if (BreakpointAt(pc) || StepPatchAt(thread, frame, pc)) {
        stop = true;
    } else {
        // Another thread's step patch, or one of this thread's in a deeper (recursive) frame.
        stop = action != kNone && action != kContinue && StepTestSaysStop(thread, frame, line);
    }
    if (!stop) return Runnable(op);
    if (patched && thread->fEngine44[kResumeWord] != kNone && StepPatchAt(thread, frame, pc) && !BreakpointAt(pc)) {
        // Back from a callee the step's filters leave out: the step goes on as it began.
        DebuggerEventRequestLock();
        RemoveStepPatches(thread);
        DebuggerEventRequestUnlock();
        SetStepAction(thread, thread->fEngine44[kResumeWord]);
        thread->fEngine44[kResumeWord] = kNone;
        if (!StepTestSaysStop(thread, frame, line)) return Runnable(OriginalOpcode(pc, false));
    } else if (action != kNone && action != kContinue && frame < StepFrame(thread) && !BreakpointAt(pc) &&
               StepFilteredAt(thread, frames)) {
        // A callee the step's filters leave out runs to its return without a stop.
        uint32_t callerFrame = 0;
        uint8_t* address = StepOutAddress(frames, false, &callerFrame);
        if (address != nullptr) {
            DebuggerEventRequestLock();
            RemoveStepPatches(thread);
            AddStepPatch(debugger, thread, callerFrame, address, 0, nullptr);
            DebuggerEventRequestUnlock();
            thread->fEngine44[kResumeWord] = action;
            SetStepAction(thread, kContinue);
            return Runnable(op);
        }
    }
    if (action != kNone) {
        // The server changes the same list under the request guard.
        DebuggerEventRequestLock();
        RemoveStepPatches(thread);
        DebuggerEventRequestUnlock();
    }
    NotifyBreakpointOrStep(thread);
    StepSetup(debugger, thread);
    InstallRequestedBreakpoints();
    // The debugger may have cleared the breakpoint, or another thread quickened the
    // instruction, while this one was stopped.
    return Runnable(OriginalOpcode(pc, false));
}

// ---- What the event requests and events ask of breakpoints and stepping.
void InstallRequestedBreakpoints() {
    ooDebugger* debugger = ooDebugger::Current();
    if (debugger == nullptr) return;
    DebuggerEventRequestLock();
    for (ooEventRequest* request = FirstEventRequest(); request != nullptr; request = request->fNext) {
        if (request->fKind != 2 || request->fLocationClass == nullptr || request->fLocationMethod == nullptr) continue;
        ooDebugger::SetBreakpoint(debugger, request->fLocationClass, request->fLocationMethod,
                                  static_cast<int32_t>(request->fLocationIndex), false);
    }
    DebuggerEventRequestUnlock();
}

void ClearRequestBreakpoint(const ooEventRequest* request) {
    ooDebugger* debugger = ooDebugger::Current();
    if (debugger == nullptr || request->fLocationClass == nullptr || request->fLocationMethod == nullptr) return;
    ooMethod* method = request->fLocationMethod;
    DebuggerEventRequestLock();
    ooDebugger::ClearBreakpoint(debugger, request->fLocationClass, method->fName, method->fSignature,
                                static_cast<int32_t>(request->fLocationIndex), false);
    // Another request at the same place keeps its breakpoint.
    for (ooEventRequest* other = FirstEventRequest(); other != nullptr; other = other->fNext) {
        if (other == request || other->fKind != 2 || other->fLocationMethod != method ||
            other->fLocationClass != request->fLocationClass || other->fLocationIndex != request->fLocationIndex)
            continue;
        ooDebugger::SetBreakpoint(debugger, other->fLocationClass, method, static_cast<int32_t>(other->fLocationIndex),
                                  false);
        break;
    }
    DebuggerEventRequestUnlock();
}

void ClearAllBreakpoints() {
    DebuggerEventRequestLock();
    ooDebugger::ClearAllBreakpoints();
    DebuggerEventRequestUnlock();
}

void StepSetup(ooThread* thread) { ooDebugger::StepSetup(ooDebugger::Current(), thread); }

void ArmStepRequest(const ooEventRequest* request) {
    if (request->fThreadId == 0) return;
    uint32_t number = reinterpret_cast<uint32_t>(JDWPIdToObject(request->fThreadId));
    // A thread that ends reports its death under the request guard, which the server holds
    // while it runs this command: the record found stays valid meanwhile.
    ooThread* thread = ooJThread::FindById(number);
    if (thread != nullptr) ooDebugServer::NotifyFramePop(thread);
}

void ooDebugServer::NotifyFramePop(ooThread* thread) {
    ooDebugger* debugger = ooDebugger::Current();
    if (debugger == nullptr || thread == nullptr) return;
    if (IsServerThread(nullptr)) {
        // A step request set while the thread stands still (suspended, not at an event it
        // will leave through StepSetup) takes effect from where it stands.
        if (thread->fDebugSuspendCount <= 0 || thread->fIsSystem) return;
        ooJThread::SuspendAll(false, false);
        ooDebugger::StepSetup(debugger, thread);
        ooJThread::ResumeAll(false, false);
        return;
    }
    if (thread != ooThread_Current() || ooDebugger::GetStepAction(thread) == ooDebugger::kNone) return;
    // An exception reached a handler while the thread steps (the exception hook made the
    // action a step over). The step goes on from the handler by its request: by line it
    // ends where the handler's first line is left, by instruction at the handler, and a
    // step out that the exception carried past its frame ends at the handler too.
    ooEventSet set;
    MatchSingleStepRequests(thread, &set);
    DebuggerEventRequestLock();
    if (set.fCount == 0) {
        ooDebugger::RemoveStepPatches(thread);
        DebuggerEventRequestUnlock();
        ooDebugger::SetStepAction(thread, ooDebugger::kNone);
        return;
    }
    uint32_t action = ActionOf(set.fRequests[0]);
    StackTraceIterator frames(thread);
    if (action == ooDebugger::kNone || !frames.NextMethod()) {
        DebuggerEventRequestUnlock();
        return;
    }
    uint32_t frame = FrameIdOf(frames);
    if (frame < ooDebugger::StepFrame(thread)) {
        // Caught below the step's frame: the step goes on as it began (its patches stay).
        DebuggerEventRequestUnlock();
        ooDebugger::SetStepAction(thread, action);
        return;
    }
    ooDebugger::RemoveStepPatches(thread);
    DebuggerEventRequestUnlock();
    thread->fEngine44[kResumeWord] = ooDebugger::kNone;
    if (action == ooDebugger::kStepOut && frame == ooDebugger::StepFrame(thread)) {
        ooDebugger::StepSetup(debugger, thread);
        return;
    }
    if (action == ooDebugger::kStepOut) action = ooDebugger::kStepInstruction;
    ooDebugger::SetStepPosition(thread, frame, LineOf(frames));
    ooDebugger::SetStepAction(thread, action);
}

// ---- What the interpreter calls.
uint8_t DebuggerInstructionEvent(ooThread* thread, uint8_t* pc) { return ooDebugger::HandleBreakpoint(thread, pc); }

void DebuggerFramePop(ooThread* thread) { ooDebugServer::NotifyFramePop(thread); }
