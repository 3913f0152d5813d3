// The C++ side of the interpreter loop: what Interpreter.S calls out to (setting up an
// activation, making exceptions, taking caught throws, quickening constant loads, arrays,
// monitors, floating remainders, the suspend and debug checks), the choice of entry and
// return stubs, and the checks that the loop's record offsets match the records.
#include "Execution/Interpreter/ooInterpreter.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Linking/ooMethodStubs.h"
#include "ClassLoading/Lookup/ooInterfaceDispatch.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooActivation.h"
#include "Execution/Interpreter/ooDispatchTable.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooInterpreterLayout.h"
#include "Execution/Interpreter/ooNativeCallStub.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Interpreter/ooQuicken.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Numeric/SoftFloat/ooJavaRemainder.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

ooObject* LockObjectOf(ooMethod* method, uint32_t* locals) {
    if (method->fFlags & ooSTATIC) return reinterpret_cast<ooObject*>(method->fClass);
    return reinterpret_cast<ooObject*>(locals[0]);
}

const char* TextOf(ooString* s) {
    if (s == nullptr) return "";
    if (s->fUTFText == nullptr) ooString::EnsureUTF8(s);
    return reinterpret_cast<const char*>(s->fUTFText);
}

// The return-type character of a method's signature.
char ReturnCharacter(ooMethod* method) {
    ooString* signature = method->fSignature;
    if (signature == nullptr) return 'V';
    if (signature->fUTFText == nullptr) ooString::EnsureUTF8(signature);
    const char* text = reinterpret_cast<const char*>(signature->fUTFText);
    const char* close = std::strchr(text, ')');
    return close ? close[1] : 'V';
}

}  // namespace

// ---- Stub choice

namespace {

struct ReturnStubs {
    void (*fPlain)();
    void (*fTraced)();
    void (*fSync)();
    void (*fSyncTraced)();
};
const ReturnStubs kVoidReturn = {InterpReturnVoid, InterpReturnVoidTraced, InterpReturnVoidSync,
                                 InterpReturnVoidSyncTraced};
const ReturnStubs kWordReturn = {InterpReturnWord, InterpReturnWordTraced, InterpReturnWordSync,
                                 InterpReturnWordSyncTraced};
const ReturnStubs kObjectReturn = {InterpReturnObject, InterpReturnObjectTraced, InterpReturnObjectSync,
                                   InterpReturnObjectSyncTraced};
const ReturnStubs kPairReturn = {InterpReturnPair, InterpReturnPairTraced, InterpReturnPairSync,
                                 InterpReturnPairSyncTraced};

bool TextIs(ooString* s, const char* text) { return s != nullptr && std::strcmp(TextOf(s), text) == 0; }

// The profiler's own stop call must not report itself.
bool NeverHooked(ooMethod* method) {
    return TextIs(method->fName, "methodProfilerStop") && TextIs(method->fSignature, "()V") &&
           method->fClass != nullptr && TextIs(method->fClass->fName, "orvo/lang/VMSupport");
}

}  // namespace

void SetMethodEntryStubs(ooMethod* method, bool hooked) {
    bool sync = (method->fFlags & ooSYNC) != 0;
    ooClass* cls = method->fClass;
    if (cls != nullptr && cls->fNameSpace != nullptr && cls->fNameSpace->fMethodEntryEvents) hooked = true;
    if (hooked && NeverHooked(method)) hooked = false;

    const ReturnStubs* kind;
    switch (ReturnCharacter(method)) {
        case 'D':
        case 'J': kind = &kPairReturn; break;
        case 'L': kind = &kObjectReturn; break;
        case 'V': kind = &kVoidReturn; break;
        default: kind = &kWordReturn; break;
    }
    void (*returnStub)() = sync ? (hooked ? kind->fSyncTraced : kind->fSync) : (hooked ? kind->fTraced : kind->fPlain);

    bool native = (method->fFlags & ooNATIVE) != 0;
    void (*entry)();
    if (native) entry = hooked ? NativeEntryHooked : NativeEntry;
    else if (method->fFlags & ooABSTRACT) entry = AbstractEntry;
    else if (!sync) entry = hooked ? InterpEntryHooked : InterpEntry;
    else if (method->fFlags & ooSTATIC) entry = hooked ? InterpEntryHookedStaticSync : InterpEntryStaticSync;
    else entry = hooked ? InterpEntryHookedSync : InterpEntrySync;
    // The return stub first: a racing caller that sees the new entry finds it in place.
    __atomic_store_n(&method->fInvokerReturn, reinterpret_cast<void*>(returnStub), __ATOMIC_RELEASE);
    __atomic_store_n(&method->fInvoker, reinterpret_cast<void*>(entry), __ATOMIC_RELEASE);
    if (native && !hooked) GenerateNativeCallStub(method);
}

void ReselectMethodEntryStubs(ooMethod* method) {
    // A native whose function cannot be bound keeps the generic entry, which raises the
    // UnsatisfiedLinkError at its next call; the switch itself goes on.
    ooCatchHandler record;
    if (OO_TRY(record)) SetMethodEntryStubs(method, false);
    else TakeCaughtException(&record);
    PopInterpreterTryFrame(&record);
}

void PrepareMethod(ooMethod* method) {
    if (method->fState & 0x4) {
        char detail[512];
        std::snprintf(detail, sizeof detail, "Method %s failed verification in class %s", TextOf(method->fName),
                      TextOf(method->fClass ? method->fClass->fName : nullptr));
        ThrowVMException(NewVerifyError(detail), "java/lang/VerifyError");
    }
    ++method->fInvocationCount;
    if (!method->DontJIT()) CompileMethodByPolicy(method);
    SetMethodEntryStubs(method, !method->DontJIT());
}

bool HasCompiledEntry(ooMethod* method) {
    void* entry = method->fInvoker;
    for (void (*own)() : {AbstractEntry, InterpEntry, InterpEntrySync, InterpEntryStaticSync, NativeEntry,
                          InterpEntryHooked, InterpEntryHookedSync, InterpEntryHookedStaticSync})
        if (entry == reinterpret_cast<void*>(own)) return false;
    return true;
}

// ---- Calls from Interpreter.S

extern "C" {

// The entry from C: the locals and the first frame are reserved; fills them and the
// activation's slots, pushes the link frame and the catch record and returns the first
// instruction's address.
uint8_t* ooInterpreterEnter(uint8_t* ebp, ooMethod* method, uint32_t* args, ooILinkFrame* linkFrame,
                            ooFrame* frame, uint32_t* locals) {
    ooThread* thread = ooThread_Current();
    linkFrame->fType = kLinkFrameJava;
    // C code that calls Java with too little stack left gets the error, not a fault, while
    // the reserve below the limit still holds the factory's work.
    if (static_cast<int32_t>(reinterpret_cast<uintptr_t>(frame)) < static_cast<int32_t>(thread->fOutOfStackLimit))
        ThrowVMException(NewStackOverflowError(), "java/lang/StackOverflowError");
    for (uint32_t i = 0; i < method->fNumArgs; ++i) *(locals - i) = args[i];
    uint8_t* code = method->fByteCode->Code();
    frame->fMethod = method;
    frame->fDepth = 0;
    frame->fPCDelta = 0;
    frame->fFP = nullptr;
    frame->fFSP = locals;
    frame->fPC = nullptr;
    frame->fSyncObject = nullptr;
    frame->fInvokerReturn = method->fInvokerReturn;
    frame->fNativePC = nullptr;
    linkFrame->fFP = frame;
    linkFrame->fPC = code;
    linkFrame->fSP = reinterpret_cast<uint32_t*>(frame);
    linkFrame->fFSP = locals;
    // Prepares the method on its first call and refreshes the frame's return stub.
    InterpreterEntryHook(thread, frame, method);

    ooJClass* cls = static_cast<ooJClass*>(method->fClass);
    ooActivation* activation = ActivationOf(ebp);
    activation->fThread = thread;
    activation->fLink = linkFrame;
    activation->fMethod = method;
    activation->fFrame = frame;
    activation->fConstants = cls->fConstants;
    activation->fClass = cls;
    activation->fInvokeLength = 0;
    activation->fException = nullptr;
    activation->fTag = nullptr;
    activation->fValue = nullptr;
    activation->fDispatch = CurrentDispatchTable;
    activation->fNormalDispatch = NormalDispatchTable;
    activation->fNativeState = OO_NSTATE_NONE;
    activation->fNativeLock = nullptr;
    activation->fNativeResume = nullptr;

    linkFrame->fPrevious = thread->fLinkFrameQueue;
    thread->fLinkFrameQueue = linkFrame;
    if (method->fFlags & ooSYNC) {
        frame->fSyncObject = LockObjectOf(method, locals);
        ooJMonitor_Enter(frame->fSyncObject);
    }
    PushInterpreterTryFrame(&activation->fCatch);
    return code;
}

[[noreturn]] void ooInterpreterNoCode(ooMethod*) {
    ThrowVMException(NewAbstractMethodError(nullptr), "java/lang/AbstractMethodError");
}

// The exception a handler raises. When the factory makes none, the class name is thrown
// as text; it lands in the activation's own catch record.
ooObject* ooInterpreterNewException(int kind) {
    ooObject* exception = nullptr;
    const char* name = "java/lang/VirtualMachineError";
    switch (kind) {
        case OO_RAISE_NULL_POINTER:
            exception = NewNullPointerException();
            name = "java/lang/NullPointerException";
            break;
        case OO_RAISE_ARRAY_INDEX:
            exception = NewArrayIndexOutOfBoundsException();
            name = "java/lang/ArrayIndexOutOfBoundsException";
            break;
        case OO_RAISE_ARITHMETIC:
            exception = NewArithmeticException();
            name = "java/lang/ArithmeticException";
            break;
        case OO_RAISE_NEGATIVE_ARRAY_SIZE:
            exception = NewNegativeArraySizeException();
            name = "java/lang/NegativeArraySizeException";
            break;
        case OO_RAISE_STACK_OVERFLOW:
            exception = NewStackOverflowError();
            name = "java/lang/StackOverflowError";
            break;
        case OO_RAISE_ABSTRACT_METHOD:
            exception = NewAbstractMethodError(nullptr);
            name = "java/lang/AbstractMethodError";
            break;
        default:
            exception = NewVirtualMachineError();
            break;
    }
    if (exception == nullptr) ThrowVMException(nullptr, name);
    return exception;
}

// What the activation's catch record caught: the thrown object, else an InternalError,
// else (no exception can be made yet) null with the throw's tag and payload kept in the
// slots, so that it leaves the activation as it came.
ooObject* ooInterpreterTakeCaught(ooCatchHandler* record, const char** tag, void** value) {
    *tag = record->fType;
    *value = record->fValue;
    bool isObject = IsJavaObjectThrow(record->fType);
    if (isObject) return TakeCaughtException(record);
    ooObject* error = NewInternalError("interpreter", __LINE__);
    record->fType = nullptr;
    record->fValue = nullptr;
    return error;
}

[[noreturn]] void ooInterpreterRethrow(ooObject* exception, const char* tag, void* value) {
    if (exception != nullptr) RethrowFromInterpreter(exception);
    ooThrowException(tag, value);
}

// ldc, ldc_w and ldc2_w of a number or a string need no resolution: the entry is marked
// resolved and the instruction becomes its quick form. Everything else is quickened by
// member resolution.
uint8_t ooInterpreterQuicken(uint8_t* ebp, uint8_t* pc) {
    ooJClass* cls = static_cast<ooJClass*>(ActivationOf(ebp)->fClass);
    ooMethod* method = ActivationOf(ebp)->fMethod;
    uint8_t opcode = *pc;
    if (opcode == 0xFF) opcode = BreakpointCoveredOpcode(pc);
    // Another thread may have rewritten the instruction since this one dispatched it: the
    // quick form is then what runs.
    if (!IsQuickenable(opcode)) return opcode;
    if (kOpcodeQuicken[opcode] != kQuickenConstant) return QuickenInstruction(cls, opcode, method, pc);
    uint16_t index = opcode == kJOP_ldc ? pc[1] : static_cast<uint16_t>(pc[1] | pc[2] << 8);
    uint8_t kind = cls->fTags[index] & ooCONST_KIND_MASK;
    uint8_t quick;
    if (opcode == kJOP_ldc2_w) {
        if (kind != ooCONST_LONG && kind != ooCONST_DOUBLE) ooInterpreterNewException(OO_RAISE_VIRTUAL_MACHINE_ERROR);
        quick = QuickFormOf(opcode, kQuickPlain);
    } else if (kind == ooCONST_INTEGER || kind == ooCONST_FLOAT || kind == ooCONST_STRING) {
        // A string constant is an interned string, made from UTF-8 without its characters;
        // Java code reads the characters, so they are made before the constant is pushed.
        if (kind == ooCONST_STRING) ooString::EnsureUnicode(cls->ConstString(index));
        quick = QuickFormOf(opcode, kQuickPlain);
    } else if (kind == ooCONST_CLASS) {
        return QuickenInstruction(cls, opcode, method, pc);
    } else {
        ThrowVMException(ooInterpreterNewException(OO_RAISE_VIRTUAL_MACHINE_ERROR), "java/lang/VirtualMachineError");
    }
    __atomic_or_fetch(&cls->fTags[index], static_cast<uint8_t>(ooCONST_RESOLVED), __ATOMIC_RELEASE);
    // A breakpoint keeps its byte; the debugger records the quick form as the opcode under it.
    uint8_t present = opcode;
    if (!__atomic_compare_exchange_n(pc, &present, quick, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE) &&
        present == 0xFF && BreakpointCoveredOpcode(pc) == opcode)
        ReplaceBreakpointOpcode(pc, quick);
    return quick;
}

void ooInterpreterPrepare(ooMethod* method) { PrepareMethod(method); }

ooObject* ooInterpreterMonitorEnter(ooObject* object) {
    ooJMonitor_Enter(object);
    return nullptr;
}

// invokeinterface_q: the receiver's implementation of the interface method, keeping the
// instruction's interface-table hint current; throws when there is none.
ooMethod* ooInterpreterInterfaceMethod(ooObject* receiver, ooMethod* interfaceMethod, uint8_t* pc) {
    return LookupInterfaceMethodCached(receiver->Class(), interfaceMethod, pc);
}

// Null, or the IllegalMonitorStateException of a thread that does not own the monitor.
ooObject* ooInterpreterMonitorExit(ooObject* object) { return ooJMonitor_Exit(object, 1); }

// newarray: the name space's primitive array class of the element code.
ooArray* ooInterpreterNewArray(ooClass* current, int code, int32_t count) {
    ooNameSpace* nameSpace = current->fNameSpace;
    ooClass* arrayClass = code >= 4 && code <= 11 ? nameSpace->fJArrayClasses[code] : nullptr;
    if (arrayClass == nullptr) ooInterpreterNewException(OO_RAISE_VIRTUAL_MACHINE_ERROR);
    ooArray* array = ooArray_New(arrayClass, count);
    ooThread_Current()->fResultObject = nullptr;
    return array;
}

ooObject* ooInterpreterNewObject(ooThread* thread, ooClass* cls) {
    ooObject* object = InterpreterNewObject(thread, cls);
    thread->fResultObject = nullptr;
    return object;
}

ooArray* ooInterpreterNewObjectArray(ooClass* element, int32_t count) {
    ooArray* array = ooArray_New(element->fNameSpace->GetArrayClass(element), count);
    ooThread_Current()->fResultObject = nullptr;
    return array;
}

ooArray* ooInterpreterNewMultiArray(ooClass* arrayClass, int32_t dimensions, int32_t* outermost) {
    ooArray* array = ooArray_NewMultiDimension(arrayClass, dimensions, outermost);
    ooThread_Current()->fResultObject = nullptr;
    return array;
}

void ooInterpreterCheckCast(ooObject* object, ooClass* target) {
    if (!ooClass::IsAssignableFrom(target, object->Class()))
        ThrowVMException(NewClassCastException(nullptr), "java/lang/ClassCastException");
}

int32_t ooInterpreterInstanceOf(ooObject* object, ooClass* target) {
    return ooClass::IsAssignableFrom(target, object->Class()) ? 1 : 0;
}

float ooInterpreterFloatRemainder(float dividend, float divisor) { return FloatRemainder(dividend, divisor); }
double ooInterpreterDoubleRemainder(double dividend, double divisor) {
    return DoubleRemainder(dividend, divisor);
}

void ooInterpreterSuspendCheck(ooThread* thread) { ooJThread::PulseMC(thread); }

uint8_t ooInterpreterDebugEvent(ooThread* thread, uint8_t* pc) { return DebuggerInstructionEvent(thread, pc); }

void ooInterpreterFramePop(ooThread* thread) { DebuggerFramePop(thread); }

}  // extern "C"

[[noreturn]] void RethrowFromInterpreter(ooObject* exception) {
    ooThrowException(kThrowTagObject, exception);
}

// What preparation gives every method: the entry that prepares it on its first call, and
// the return stub of its result kind.
#define OO_STUB(f) reinterpret_cast<void*>(&f)
extern const ooMethodStubs kInterpreterMethodStubs = {
    OO_STUB(PrepareMethodEntry),
    {{OO_STUB(InterpReturnVoid), OO_STUB(InterpReturnVoidTraced), OO_STUB(InterpReturnVoidSync),
      OO_STUB(InterpReturnVoidSyncTraced)},
     {OO_STUB(InterpReturnWord), OO_STUB(InterpReturnWordTraced), OO_STUB(InterpReturnWordSync),
      OO_STUB(InterpReturnWordSyncTraced)},
     {OO_STUB(InterpReturnPair), OO_STUB(InterpReturnPairTraced), OO_STUB(InterpReturnPairSync),
      OO_STUB(InterpReturnPairSyncTraced)}},
};
#undef OO_STUB
