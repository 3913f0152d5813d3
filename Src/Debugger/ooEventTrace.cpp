// The trace texts of requests. The kind table is searched in order, so a kind with two
// names (90, 7) prints with the first.
#include "Debugger/ooEventTrace.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooEventRequests.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

struct KindName {
    uint8_t fKind;
    const char* fName;
};

// Rows stand in no order of kind. A lookup of 90 stops at VM_INIT and one of 7 at THREAD_END, so a
// new name for an existing kind shows only if its row comes before the old one.
const KindName kKindNames[] = {
    {100, "VM_DISCONNECTED"}, {41, "METHOD_EXIT"},   {30, "EXCEPTION_CATCH"},    {5, "USER_DEFINED"},
    {40, "METHOD_ENTRY"},     {99, "VM_DEATH"},      {9, "CLASS_UNLOAD"},        {8, "CLASS_PREPARE"},
    {1, "SINGLE_STEP"},       {21, "FIELD_MODIFICATION"}, {10, "CLASS_LOAD"},    {6, "THREAD_START"},
    {3, "FRAME_POP"},         {90, "VM_INIT"},       {2, "BREAKPOINT"},          {7, "THREAD_END"},
    {20, "FIELD_ACCESS"},     {4, "EXCEPTION"},      {90, "VM_START"},           {7, "THREAD_DEATH"},
};

const char* Text(ooString* string) {
    if (string == nullptr) return "unknown";
    // The UTF-8 form is made sure of before the characters are taken from the string.
    ooString::EnsureUTF8(string);
    return string->UTFChars();
}

// The class name after its last '/'.
const char* SimpleName(ooClass* cls) {
    if (cls == nullptr) return "unknown";
    const char* name = Text(cls->Name());
    const char* slash = std::strrchr(name, '/');
    // The result points into the text of the name and is no copy: java/lang/String gives String,
    // and a name without a slash comes back whole.
    return slash != nullptr ? slash + 1 : name;
}

}  // namespace

bool DebugTraceOn() { return getDebugVerboseFlag(&gCmdLineArgs) != 0; }

const char* EventKindName(uint8_t kind) {
    for (const KindName& row : kKindNames)
        if (row.fKind == kind) return row.fName;
    return "UNKNOWN";
}

void TraceRequest(const ooEventRequest* request) {
    DebugTrace("%s RequestID=%d, SuspendPolicy=%d\n", EventKindName(request->fKind), request->fId,
               request->fSuspendPolicy);
    uint8_t kind = request->fKind;
    // These three kinds print a second part, set off by the arrow; a single step prints its part
    // without one, and other kinds end after the first line.
    if (kind == kEventBreakpoint || kind == kEventException || kind == kEventClassPrepare) DebugTrace("\n\t-> ");
    if (kind == kEventSingleStep) {
        // Depth 0 is into and 1 is over; every other value prints as STEP_OUT. A depth of 1 with a
        // nonzero size gives "STEP_OVER (LINE)".
        const char* depth = request->fStepDepth == 0 ? "STEP_INTO" : request->fStepDepth == 1 ? "STEP_OVER" : "STEP_OUT";
        DebugTrace("%s (%s)\n", depth, request->fStepSize != 0 ? "LINE" : "INSTR");
    } else if (kind == kEventBreakpoint) {
        bool located = request->fLocationMethod != nullptr;
        DebugTrace("IsBreakpoint=%s \n", located ? "true" : "false");
        // The method is tested here because its Name() is called on it; SimpleName does the same
        // test for the class.
        const char* method = request->fLocationMethod != nullptr ? Text(request->fLocationMethod->Name()) : "unknown";
        DebugTrace("%s.%s (%d)\n", SimpleName(request->fLocationClass), method,
                   static_cast<int>(request->fLocationIndex));
    } else if (kind == kEventException || kind == kEventClassPrepare) {
        // A null pattern prints as *, so ClassExclude=* can mean that no exclusion was given.
        DebugTrace("ClassMatch=%s, ClassExclude=%s\n", request->fClassMatch ? request->fClassMatch : "*",
                   request->fClassExclude ? request->fClassExclude : "*");
    }
}
