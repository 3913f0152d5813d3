// The interpreter's search for an exception handler among the frames of one activation.
#include "Execution/Interpreter/ooInterpreter.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooQuicken.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// The superclass chains of StackOverflowError and OutOfMemoryError below Object. The
// preallocated instances of these classes are thrown when loading a class may be
// impossible, so their catch types are matched by name.
const char* const kPreallocatedChainNames[] = {
    "java/lang/StackOverflowError", "java/lang/OutOfMemoryError", "java/lang/VirtualMachineError",
    "java/lang/Error", "java/lang/Throwable",
};

const char* ClassNameText(ooClass* cls) {
    ooString* name = cls ? cls->fName : nullptr;
    return name && name->fUTFText ? reinterpret_cast<const char*>(name->fUTFText) : nullptr;
}

bool IsInstance(ooClass* exceptionClass, ooClass* catchClass) {
    return exceptionClass == catchClass || ooClass::IsAssignableFrom(catchClass, exceptionClass);
}

bool IsPreallocatedKind(ooClass* exceptionClass) {
    for (ooClass* c = exceptionClass; c != nullptr; c = c->fSuperClass) {
        const char* name = ClassNameText(c);
        if (name && (std::strcmp(name, "java/lang/StackOverflowError") == 0 ||
                     std::strcmp(name, "java/lang/OutOfMemoryError") == 0))
            return true;
    }
    return false;
}

// The class of an unresolved catch type, or null when resolving it throws (the error is
// dropped: the entry simply does not match).
ooClass* ResolveQuietly(ooJClass* cls, uint16_t index) {
    ooCatchHandler record;
    ooClass* volatile resolved = nullptr;
    if (OO_TRY(record)) resolved = ResolveCatchType(cls, index);
    else TakeCaughtException(&record);
    PopInterpreterTryFrame(&record);
    return resolved;
}

bool EntryMatches(ooJClass* cls, uint16_t catchType, ooClass* exceptionClass, bool preallocated) {
    if (catchType == 0) return true;
    if (cls->ConstResolved(catchType)) return IsInstance(exceptionClass, cls->ConstClass(catchType));
    if (preallocated) {
        ooString* name = cls->ConstString(catchType);
        return name && IsPreallocatedErrorCatchName(reinterpret_cast<const char*>(name->fUTFText));
    }
    ooClass* catchClass = ResolveQuietly(cls, catchType);
    return catchClass != nullptr && IsInstance(exceptionClass, catchClass);
}

// The handler of the frame's method for the offset, or null.
uint8_t* FindInFrame(ooFrame* frame, uint8_t* pc, ooClass* exceptionClass, bool preallocated) {
    ooMethod* method = frame->fMethod;
    ooByteCode* code = method->fByteCode;
    ooByteCode::ExceptionTable* table = code->GetExceptionTable();
    if (table == nullptr) return nullptr;
    uint32_t offset = static_cast<uint32_t>(pc - code->Code());
    ooJClass* cls = static_cast<ooJClass*>(method->fClass);
    for (uint16_t i = 0; i < table->Count(); ++i) {
        const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
        if (offset < row.fStartPC || offset >= row.fEndPC) continue;
        if (EntryMatches(cls, row.fCatchType, exceptionClass, preallocated)) return code->Code() + row.fHandlerPC;
    }
    return nullptr;
}

// Tells the debugger of the throw before the search changes anything: where it was thrown
// and the handler of this activation that will catch it (none: the debugger looks at the
// frames beyond this activation itself).
void ReportThrow(ooObject* exception, ooFrame* frame, uint8_t* pc, ooClass* exceptionClass, bool preallocated) {
    ooMethod* catchMethod = nullptr;
    uint32_t catchOffset = 0;
    uint8_t* at = pc;
    for (ooFrame* f = frame; f != nullptr; f = f->fFP) {
        uint8_t* handler = FindInFrame(f, at, exceptionClass, preallocated);
        if (handler != nullptr) {
            catchMethod = f->fMethod;
            catchOffset = static_cast<uint32_t>(handler - catchMethod->fByteCode->Code());
            break;
        }
        at = f->fPC ? f->fPC - 1 : nullptr;
    }
    ooMethod* method = frame->fMethod;
    uint32_t offset = pc != nullptr ? static_cast<uint32_t>(pc - method->fByteCode->Code()) : 0;
    NotifyDebuggerException(ooThread_Current(), method, offset, catchMethod, catchOffset, exception);
}

}  // namespace

bool IsPreallocatedErrorCatchName(const char* name) {
    if (name == nullptr) return false;
    for (const char* chainName : kPreallocatedChainNames)
        if (std::strcmp(name, chainName) == 0) return true;
    return false;
}

extern "C" int32_t FindExceptionHandler(ooObject* exception, ooFrame** framePointer, uint8_t** pc,
                                        uint32_t** stackPointer, uint32_t** locals) {
    ooFrame* frame = *framePointer;
    ooClass* exceptionClass = exception ? exception->Class() : nullptr;
    // A throw of no Java object has no class to match. (The runtime base keeps no
    // shutdown-begun mark yet, so ThreadDeath stays catchable during shutdown.)
    bool catchable = exceptionClass != nullptr;
    bool preallocated = catchable && IsPreallocatedKind(exceptionClass);
    if (gDebuggerExceptionRequests != 0 && catchable && frame != nullptr)
        ReportThrow(exception, frame, *pc, exceptionClass, preallocated);
    int32_t depth = 0;
    while (frame != nullptr) {
        uint8_t* handler = catchable ? FindInFrame(frame, *pc, exceptionClass, preallocated) : nullptr;
        if (handler != nullptr) {
            *framePointer = frame;
            *pc = handler;
            *stackPointer = reinterpret_cast<uint32_t*>(frame);
            return depth;
        }
        // Leaving the frame: its exit is reported and its monitor goes; the caller's
        // ranges apply at its invoke.
        MethodExitHook(ooThread_Current(), frame, frame->fPC, frame->fMethod);
        if ((frame->fMethod->fFlags & ooSYNC) && frame->fSyncObject != nullptr)
            ooJMonitor_Exit(frame->fSyncObject, 1);
        *pc = frame->fPC ? frame->fPC - 1 : nullptr;
        *locals = frame->fFSP;
        depth += frame->fDepth;
        frame = frame->fFP;
    }
    *framePointer = nullptr;
    return -1;
}
