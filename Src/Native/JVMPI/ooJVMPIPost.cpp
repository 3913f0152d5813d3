// The one road every event takes to the agent's NotifyEvent.
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Native/JNI/ooJNIFrame.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

void JVMPIPrepare(JVMPI_Event* event, int type) {
    std::memset(event, 0, sizeof *event);
    event->event_type = type;
    event->env_id = reinterpret_cast<JNIEnv*>(ooThread_Current());
}

void JVMPIPost(JVMPI_Event* event) {
    void (*notify)(JVMPI_Event*) = JVMPITable()->NotifyEvent;
    if (notify == nullptr) return;
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) {
        notify(event);
        return;
    }
    // The local-reference frame is linked while the thread still holds MustComplete, so
    // that the collector never meets a chain being changed; the agent's local references
    // die with it.
    ooJNIFrame frame;
    ooJNIFrame_Push(thread, &frame, kJNIInlineRefs);
    int depth = ooJThread::LeaveMCCompletely(thread);
    ooCatchHandler record;
    if (OO_TRY(record)) notify(event);
    PopInterpreterTryFrame(&record);
    // An exception the agent's JNI calls left pending is the agent's failure, not the
    // code that raised the event: it is printed and dropped.
    JNIEnv* env = reinterpret_cast<JNIEnv*>(thread);
    if ((*env)->ExceptionCheck(env)) (*env)->ExceptionDescribe(env);
    ooJThread::EnterMCMultiple(thread, depth);
    // Drops the frames the agent pushed and left, then this one.
    ooJNIFrame_Pop(thread, nullptr, true);
}
