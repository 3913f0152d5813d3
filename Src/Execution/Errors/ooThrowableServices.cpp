// What start-up, shut-down and the thread bodies ask of a Java throwable: its class, whether
// it is a ThreadDeath, and its printed stack trace.
#include "Execution/Errors/ooThrowableServices.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

bool IsThreadDeath(ooObject* exception) {
    return exception != nullptr && exception->instanceof(WellKnownClass(ooWK_java_lang_ThreadDeath));
}

const char* ClassNameOf(ooObject* object) { return ooObject_ClassName(object); }

void PrintStackTraceOf(ooObject* exception) {
    reinterpret_cast<void (*)(ooObject*)>(ooWK_java_lang_Throwable_printStackTrace)(exception);
}

// The new throwable records the frames of the code that asked, down to main.
void PrintNewThrowableStackTrace() {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = ooObject_New(WellKnownClass(ooWK_java_lang_Throwable), true);
    PrintStackTraceOf(slots[0]);
    ooGCFrame_Pop(&frame, nullptr);
}
