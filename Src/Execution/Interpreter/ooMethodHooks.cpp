// The reports the interpreter's hooked stubs make at method entry and exit: the
// invocation counter that offers a method to the compiler once it is hot, the per-thread
// method-call trace lines, and the profiler's and the debugger's method events.
#include "Execution/Interpreter/ooInterpreter.h"

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Memory/Objects/ooString.h"
#include "Numeric/Printf/ooPrintfCallback.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const char* TextOf(ooString* s) {
    if (s == nullptr) return "";
    if (s->fUTFText == nullptr) ooString::EnsureUTF8(s);
    return reinterpret_cast<const char*>(s->fUTFText);
}

// One trace line: the format takes the thread name, then class, method name, signature.
// Lines go straight to the standard output descriptor; those of different threads may mix.
void TraceLine(ooThread* thread, const char* format, ooMethod* method) {
    if (thread == nullptr || !thread->fTraceMethodCalls) return;
    ooprintf(format, ooThread_CurrentName(), TextOf(method->fClass ? method->fClass->fName : nullptr),
             TextOf(method->fName), TextOf(method->fSignature));
}

// Local 0 of an interpreted frame: the locals lie right above the frame record, the last
// local first.
ooObject* ReceiverOf(ooFrame* frame, ooMethod* method) {
    if ((method->fFlags & ooSTATIC) || method->fByteCode == nullptr || frame == nullptr) return nullptr;
    uint32_t* local0 = reinterpret_cast<uint32_t*>(frame + 1) + method->fByteCode->fLocalSize - 1;
    return reinterpret_cast<ooObject*>(*local0);
}

// Counts the call of a method that may still be compiled and offers it to the compiler
// once the counter has passed the threshold. A method the compiler settled (don't-JIT)
// stops paying for the count: its entry becomes the plain one.
void CountInvocation(ooThread* thread, ooMethod* method) {
    if ((thread != nullptr && thread->fIsThreadTracker) || method->DontJIT()) return;
    if (method->fInvocationCount > static_cast<uint32_t>(gCmdLineArgs.fJITThreshold)) {
        CompileMethodByPolicy(method);
        if (method->DontJIT()) SetMethodEntryStubs(method, false);
    }
    ++method->fInvocationCount;
}

void ReportEntry(ooThread* thread, ooFrame* frame, ooMethod* method) {
    CountInvocation(thread, method);
    TraceLine(thread, "ENTER [%s] %s.%s%s\n", method);
    if (sJVMPIProfilerActive) JVMPIPostMethodEntry(thread, method, ReceiverOf(frame, method));
    NotifyDebuggerMethodEvent(method, nullptr, true, ReceiverOf(frame, method));
}

}  // namespace

extern "C" {

void MethodEntryHook(ooThread* thread, ooFrame* frame, ooMethod* method) { ReportEntry(thread, frame, method); }

void MethodExitHook(ooThread* thread, ooFrame* frame, uint8_t* pc, ooMethod* method) {
    TraceLine(thread, "EXIT [%s] %s.%s%s\n", method);
    if (sJVMPIProfilerActive) JVMPIPostMethodExit(thread, method);
    NotifyDebuggerMethodEvent(method, pc, false, ReceiverOf(frame, method));
}

void NativeEntryHook(ooThread* thread, ooFrame*, ooMethod* method) {
    TraceLine(thread, "ENTER NATIVE [%s] %s.%s%s\n", method);
    if (sJVMPIProfilerActive) JVMPIPostMethodEntry(thread, method, nullptr);
    NotifyDebuggerMethodEvent(method, nullptr, true, nullptr);
}

void NativeExitHook(ooThread* thread, ooFrame*, ooMethod* method) {
    TraceLine(thread, "EXIT NATIVE [%s] %s.%s%s\n", method);
    if (sJVMPIProfilerActive) JVMPIPostMethodExit(thread, method);
    NotifyDebuggerMethodEvent(method, nullptr, false, nullptr);
}

}  // extern "C"

ooFrame* InterpreterEntryHook(ooThread* thread, ooFrame* frame, ooMethod* method) {
    if (method->fInvoker == nullptr || method->fInvokerReturn == nullptr ||
        method->fInvoker == reinterpret_cast<void*>(PrepareMethodEntry))
        PrepareMethod(method);
    ReportEntry(thread, frame, method);
    frame->fInvokerReturn = method->fInvokerReturn;
    return frame;
}
