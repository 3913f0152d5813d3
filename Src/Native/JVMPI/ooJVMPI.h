// The profiler interface's own state and helpers, shared by its files: the interface
// table, the enabled-event set with the gate every hook passes, the posting of an event
// to the agent and the object IDs the agent sees.
#ifndef OO_JVMPI_H
#define OO_JVMPI_H

#include <cstdint>

#include "jvmpi.h"

struct ooClass;
struct ooObject;
struct ooThread;

// The one interface table; GetEnv hands it out for JVMPI_VERSION_1 and JVMPI_VERSION_1_1.
JVMPI_Interface* JVMPITable();

// Whether the agent enabled the event (bits 0 to 61).
bool JVMPIEventBit(int event);
// The gate of every hook: the event is enabled, the VM has finished initialising and the
// VM is not working for the agent itself.
bool JVMPIMayPost(int event);
// Set while the VM works on the agent's behalf (a raw monitor being made): no event goes
// out then, since the agent is inside an interface call.
void JVMPIHoldEvents(bool held);
// Opens the gate: called when initialisation is done, before JVM_INIT_DONE is posted.
void JVMPISetInitialised();

// A cleared event record of the type, raised by the calling thread.
void JVMPIPrepare(JVMPI_Event* event, int type);
// Hands the event to the agent's NotifyEvent on the calling thread, with MustComplete
// released so that the agent may block or call back into the VM; what the agent leaves
// pending as a Java exception is printed and dropped.
void JVMPIPost(JVMPI_Event* event);

// Object IDs: the object heap's pointer-table ids (0 for null).
jobjectID JVMPIObjectID(ooObject* object);
ooObject* JVMPIObjectOf(jobjectID id);
// The bytes an object takes, header included, as the allocation event reports them.
uint32_t JVMPIObjectSize(ooObject* object);
// The JVMPI kind of a value by the first letter of its signature (JVMPI_INT, ...); 0 for
// a reference.
jint JVMPIPrimitiveKind(char letter);

// The events other files raise, in their plain or requested form.
void JVMPIPostAllocation(ooObject* object, uint32_t size, bool requested);
void JVMPIPostClassLoadEvent(ooClass* cls, bool requested);
void JVMPIPostThreadStart(ooThread* thread, bool requested);

// The collection the collector runs: its start, the posting of the objects it freed and
// moved, and its end (ooJVMPIObjectEvents.cpp).
void JVMPICollectionStarted();
void JVMPICollectionFinishing();
void JVMPICollectionDone();

// Thread services the dumps and the interface share: the status word of GetThreadStatus
// and the Java frames of a thread, newest first (at most depth).
int32_t JVMPIThreadStatus(ooThread* thread);
int32_t JVMPIFillCallTrace(ooThread* thread, JVMPI_CallFrame* frames, int32_t depth);

// The agent's thread-local storage word in the thread record.
void*& JVMPIStorageWord(ooThread* thread);

#endif  // OO_JVMPI_H
