// Method invocation on a suspended thread (ClassType.InvokeMethod and NewInstance,
// ObjectReference.InvokeMethod).
//
// An invocation runs on the target thread while it stands inside a debugger event, where
// it can run Java code with its own frames intact. The VM raises no events yet, so no
// thread stands inside one: the arguments are read and checked, and the answer is
// INVALID_THREAD, which debuggers take for "not suspended by an event" (their
// IncompatibleThreadStateException), as for any thread the debugger merely suspended.
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooJDWPCommands.h"
#include "Memory/Objects/ooObject.h"

uint16_t InvokeCommand(JDWPPacket* packet, ooClass* cls, ooObject* receiver, bool construct) {
    PacketInputStream& in = packet->fIn;
    ooThread* thread = in.ReadThread();
    if (receiver != nullptr) cls = in.ReadReferenceType();
    ooMethod* method = ReadMethodOf(in, cls);
    int32_t count = in.ReadCount(2);
    for (int32_t i = 0; i < count && !in.Failed(); i++) {
        ooValue value;
        if (!in.ReadValue(&value) && !in.Failed()) return Reply(packet, kErrInvalidObject);
    }
    in.ReadInt();  // options
    if (in.Failed()) return Reply(packet, kErrNone);
    if (thread == nullptr) return Reply(packet, kErrInvalidThread);
    if (cls == nullptr) return Reply(packet, kErrInvalidClass);
    if (method == nullptr || (construct && !method->IsConstructor())) return Reply(packet, kErrInvalidMethodId);
    return Reply(packet, kErrInvalidThread);
}

