// The stack walker: one thread's activations, newest first, across interpreted methods
// (activation chains behind 'JAVA' link frames), native methods (kind-48 frames) and
// compiled methods (found through the compiler's code lookup and unwound one machine
// frame at a time), and the root scan that reports every object a thread's interpreter
// frames and link frames hold.
//
// A walker may read another thread's stack only while that thread is stopped at a
// MustComplete boundary or is the caller itself; it takes no lock.
#ifndef OO_STACK_TRACE_ITERATOR_H
#define OO_STACK_TRACE_ITERATOR_H

#include <cstdint>

struct ooClass;
struct ooFrame;
struct ooILinkFrame;
struct ooMethod;
struct ooObject;
struct ooThread;
class ooOutputStream;

// What the compiler tells the walker about compiled code. Without a compiler no address
// is compiled code.
struct ooCompiledCodeInfo {
    uint32_t fStart;           // first byte of the code block
    uint32_t fOffset;          // offset of the looked-up address inside it
    ooMethod* fMethod;         // the compiled method
    const int32_t* fLineMap;   // count, then (start, value) pairs sorted by start; or null
};
// Whether the address lies in compiled code; fills the record when it does.
bool LookupCompiledCode(uint32_t address, ooCompiledCodeInfo* info);
// Unwinds one machine frame of compiled code: the caller's program counter, stack pointer
// and frame pointer.
void JITUnwindCallFrame(const ooCompiledCodeInfo& code, uint32_t* pc, uint32_t* sp, uint32_t* fp);

namespace ooPlatform_x86 {

class StackTraceIterator {
public:
    // Both receive the address of a word that holds an object, then the two arguments.
    typedef void (*RootCallback)(ooObject** slot, void* a, void* b);

    explicit StackTraceIterator(ooThread* thread = nullptr);
    void Reset();

    // Steps to the next frame; false at the end. With skip set, segments that yield no
    // method are passed over.
    bool Next(bool skip);
    // Steps until a frame without method, a method that is not native, or a native method
    // with compiled code of its own (ooCOMPILEDNATIVE).
    bool NextJava(bool skip);
    // Steps to the next Java frame that names a method; false at the end of the stack.
    bool NextMethod() {
        while (NextJava(true))
            if (fMethod != nullptr) return true;
        return false;
    }

    ooClass* Class() const { return fClass; }
    ooMethod* Method() const { return fMethod; }
    ooILinkFrame* LinkFrame() const { return fLinkFrame; }
    ooFrame* InterpreterFrame() const { return fFrame; }
    uint32_t* StackPointer() const { return fSP; }
    uint32_t* FrameStackPointer() const { return fFSP; }
    uint8_t* ProgramCounter() const { return fPC; }
    uint8_t* InvokePosition() const { return fInvokePC; }
    ooThread* Thread() const { return fThread; }

    // The source line and bytecode offset of the current frame; -1 without method.
    int32_t LineNumber(int32_t delta, bool useInvokePosition) const;
    int32_t PCOffset(bool useInvokePosition) const;

    // Prints the thread's Java frames; null prints to standard output.
    void PrintStackTrace(ooOutputStream* out);

    // Reports the objects held by the thread's interpreter frames (locals and operand
    // stacks, to the stack callback with the address of the stack word) and by its GC,
    // privileged and JNI frames and the classes of its methods (to the reference callback,
    // which defaults to the stack callback, with the address of a copy).
    void GcScanRoots(RootCallback stackCallback, RootCallback referenceCallback, void* a, void* b);

private:
    bool Report(ooMethod* method);
    bool ReportNoMethod();
    bool CompiledStep(bool skip, bool* reported);
    void ClearMachineState();
    void ClearInterpreterState();
    void MoveToPrevious();
    bool ScanJavaSegment(ooILinkFrame* frame, RootCallback stackCallback, RootCallback referenceCallback, void* a,
                         void* b, int* depth);
    void ScanSlots(ooObject** slots, uint32_t count, RootCallback callback, void* a, void* b, bool skipAllOnes);
    [[noreturn]] void CorruptChain(ooILinkFrame* frame);

    ooThread* fThread;
    ooClass* fClass;
    ooMethod* fMethod;
    ooFrame* fFrame;
    uint32_t* fSP;
    uint8_t* fPC;
    uint8_t* fInvokePC;
    uint32_t* fFSP;
    uint32_t fNativeFP;
    uint32_t fNativeSP;
    uint32_t fNativePC;
    int32_t fLine;
    int32_t fOffset;
    uint32_t fCodeStart;
    bool fPending;
    bool fCompiledReported;
    ooILinkFrame* fLinkFrame;
};

}  // namespace ooPlatform_x86

ooPlatform_x86::StackTraceIterator MakeStackTraceIterator(ooThread* thread);

#endif  // OO_STACK_TRACE_ITERATOR_H
