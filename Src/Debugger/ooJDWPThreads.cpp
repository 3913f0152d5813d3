// The command sets about threads and their frames: ThreadReference (11),
// ThreadGroupReference (12) and StackFrame (16).
#include <cstdio>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooJDWPCommands.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"

namespace {

using ooPlatform_x86::StackTraceIterator;

// A thread whose frames the debugger may read: suspended by it, waiting, or a system
// thread.
bool StandsStill(ooThread* thread) {
    // Any one of the three conditions is enough. Commands that read frames or monitors test this
    // before StopWorld, so a refusal returns with nothing to restart.
    return thread->fIsSystem || thread->fDebugSuspendCount > 0 || ooJThread::GetStatus(thread) == kStatusWaiting;
}

// Frames are walked with the world stopped: a thread the debugger has just suspended runs
// on until its next check, and a waiting or system thread may wake at any time; stopped,
// every other thread stands at a MustComplete boundary with its frames recorded.
void StopWorld() { ooJThread::SuspendAll(false, false); }
// Has to follow StopWorld on every path: a return between the two would leave the other threads
// suspended. The command functions therefore carry errors past this call in a variable.
void RestartWorld() { ooJThread::ResumeAll(false, false); }

// The bytecode offset a frame stands at: the top frame's current instruction, and for its
// callers the invoke they are in (their saved pc already points past it).
int32_t FramePC(const StackTraceIterator& frames, int32_t depth) { return frames.PCOffset(depth != 0); }

// The frame id: the address of the frame's locals, unique while the frame lives.
uint32_t FrameId(const StackTraceIterator& frames) {
    // The cast keeps the whole address because pointers are 32 bits wide here. StackFrameCommand
    // reads the id back as a 32-bit value and FindFrame compares it with freshly computed ids, so
    // it is never followed as a pointer.
    return reinterpret_cast<uint32_t>(frames.FrameStackPointer());
}

// Writes the thread's Java name or, when GetName gives null, a name made from its number, so that
// the reply holds a string either way.
void Name(PacketOutputStream& out, ooThread* thread) {
    ooObject* name = ooJThread::GetName(thread);
    if (name != nullptr) {
        out.WriteString(reinterpret_cast<ooString*>(name));
        return;
    }
    // The longest text is 7 characters of prefix, 10 digits and the terminator, 18 bytes in all,
    // so it is not cut.
    char text[32];
    std::snprintf(text, sizeof text, "thread %u", thread->fThreadNumber);
    out.WriteCString(text);
}

// Writes a slice of the stack, counted from the top frame. With start 1 and length 2, frame 0 is
// skipped, frames 1 and 2 are written and the loop stops at frame 3. The world must be stopped by
// the caller.
void Frames(JDWPPacket* packet, ooThread* thread) {
    int32_t start = packet->fIn.ReadInt();
    int32_t length = packet->fIn.ReadInt();
    PacketOutputStream& out = packet->fOut;
    // A placeholder for the count, known only after the walk. It also makes the early return below
    // a well-formed reply with no frames.
    out.WriteInt(0);
    if (packet->fIn.Failed() || start < 0) return;
    StackTraceIterator frames(thread);
    int32_t index = 0;
    int32_t written = 0;
    while (frames.NextMethod()) {
        // index counts frames passed, not frames written, and is advanced even for skipped ones.
        // After this line it is one more than the current frame's depth.
        if (index++ < start) continue;
        // A length of -1 means all the remaining frames. When start lies beyond the last frame,
        // the walk just ends and the count stays 0.
        if (length != -1 && written >= length) break;
        out.WriteInt(static_cast<int32_t>(FrameId(frames)));
        // index - 1 is the depth of this frame. For depth 0 FramePC takes the current instruction;
        // for a deeper frame it takes the invoke the frame is in.
        out.WriteLocation(frames.Method()->fClass, frames.Method(), FramePC(frames, index - 1));
        written++;
    }
    out.PatchFirstInt(written);
}

// Walks the whole stack, since the iterator yields one method at a time. Like Frames, it needs the
// world stopped so that the stack does not change during the walk.
int32_t FrameCount(ooThread* thread) {
    StackTraceIterator frames(thread);
    int32_t count = 0;
    while (frames.NextMethod()) count++;
    return count;
}

void OwnedMonitors(PacketOutputStream& out, ooThread* thread) {
    // The monitors are counted while they are written, so the count is a zero here and patched at
    // the end. A thread that owns none gets just the zero.
    out.WriteInt(0);
    int32_t count = 0;
    ooMonitor::Iterator monitors;
    while (ooObject* object = monitors.NextOwnedBy(thread)) {
        out.WriteObjectRef(object, true);
        count++;
    }
    out.PatchFirstInt(count);
}

// Answers the status command for a live or an ended thread. It writes two ints, the running status
// and then the suspend status, and needs no stopped world because it reads no frames.
uint16_t ThreadStatus(JDWPPacket* packet, ooThread* thread) {
    PacketOutputStream& out = packet->fOut;
    if (thread == nullptr) {
        // A thread that has ended: a zombie to the debugger.
        out.WriteInt(0);
        out.WriteInt(1);
        return kErrNone;
    }
    int32_t status = ooJThread::GetStatus(thread);
    // Suspension means the debugger's own count. A thread that is waiting but was not suspended by
    // the debugger reports a waiting status together with a suspend status of 0.
    bool suspended = thread->fDebugSuspendCount > 0;
    DebugTrace("Thread '%s' runningStatus=%ld, suspendStatus=%s\n", thread->fNativeName ? thread->fNativeName : "",
               static_cast<long>(status), suspended ? "SUSPEND_STATUS_SUSPENDED" : "SUSPEND_STATUS_RUNNING");
    out.WriteInt(status);
    out.WriteInt(suspended ? 1 : 0);
    return kErrNone;
}

}  // namespace

// Reads the thread id shared by all these commands, then dispatches on the command number. Status
// is handled ahead of the switch because it alone accepts a thread that has ended; all other cases
// may rely on a non-null thread.
uint16_t ThreadReferenceCommand(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    PacketOutputStream& out = packet->fOut;
    // Null can mean an ended thread as well as an unknown id. LastIdKnown tells the two apart and
    // refers to the id read last, so it must be asked before another id is read.
    ooThread* thread = in.ReadThread();
    if (packet->fCommand == 4) {
        // An ended thread's id still answers, as a zombie; an id never handed out does not.
        if (!in.LastIdKnown()) return Reply(packet, kErrInvalidThread);
        return Reply(packet, ThreadStatus(packet, thread));
    }
    if (thread == nullptr) return Reply(packet, kErrInvalidThread);
    switch (packet->fCommand) {
        case 1: Name(out, thread); break;
        case 2:
            // For a system thread the request is accepted but does nothing: the debugger gets
            // kErrNone and the thread runs on. Resume below mirrors this, so the suspend count is
            // left alone in both directions.
            if (!thread->fIsSystem) ooDebugServer::SuspendThread(thread);
            break;
        case 3:
            if (!thread->fIsSystem) ooDebugServer::ResumeThread(thread);
            break;
        case 5: {
            // Stays null when the thread has no Java object to read the field from; a null group
            // is then written instead of an error.
            ooObject* group = nullptr;
            if (thread->fJavaThread != nullptr)
                group = *static_cast<ooObject**>(WellKnownField(ooWK_java_lang_Thread_group, thread->fJavaThread));
            out.WriteThreadGroup(group, false);
            break;
        }
        case 6:
        case 7:
        case 8:
        case 9:
            // These four commands share one check and one stopped section. The refusal has to come
            // before StopWorld, as it returns directly.
            if (!StandsStill(thread)) return Reply(packet, kErrThreadNotSuspended);
            StopWorld();
            if (packet->fCommand == 6) Frames(packet, thread);
            if (packet->fCommand == 7) out.WriteInt(FrameCount(thread));
            if (packet->fCommand == 8) OwnedMonitors(out, thread);
            // The wait object counts only while the thread is on a wait queue. At other times null
            // is written, whatever fWaitObject holds.
            if (packet->fCommand == 9) out.WriteObjectRef(thread->fOnWaitQueue ? thread->fWaitObject : nullptr, true);
            RestartWorld();
            break;
        case 10: {
            ooObject* throwable = in.ReadObjectRef();
            // Null needs its own test because an id can be known and still yield no object, and
            // there would be nothing to throw.
            if (!in.LastIdKnown() || throwable == nullptr) return Reply(packet, kErrInvalidObject);
            ooJThread::ThrowAsync(thread, throwable);
            break;
        }
        // An interrupt is delivered the same way as the stop command above, as an asynchronous
        // exception, but with an exception created here and not one named by the debugger.
        case 11: ooJThread::ThrowAsync(thread, NewInterruptedException()); break;
        // The count itself, not a flag: a thread the debugger has suspended twice reports 2. It
        // needs no stopped world.
        case 12: out.WriteInt(thread->fDebugSuspendCount); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

namespace {

// Reads a reference field of a group at the place WellKnownField finds for the row. The group must
// be a non-null thread group, which ThreadGroupReferenceCommand has checked.
ooObject* GroupObjectField(ooTransitionVector* row, ooObject* group) {
    return *static_cast<ooObject**>(WellKnownField(row, group));
}

// Writes two lists one after the other, the threads directly in the group and then its direct
// subgroups, each led by its count. Deeper groups are not walked; the debugger asks for them by
// their own ids.
void Children(PacketOutputStream& out, ooObject* group) {
    ooNativeThreadGroup* native = reinterpret_cast<ooNativeThreadGroup*>(
        *static_cast<int32_t*>(WellKnownField(ooWK_java_lang_ThreadGroup_nativeRef, group)));
    // A group without a native record has nothing to list, yet the reply still needs both counts.
    if (native == nullptr) {
        out.WriteInt(0);
        out.WriteInt(0);
        return;
    }
    // Held until the function returns, so that both arrays are counted and read under the same
    // lock.
    ooNativeThreadGroup::AutoLock lock;
    // Remembers where the thread count goes. It is filled in later because some array entries may
    // turn out to have no thread.
    uint32_t countAt = out.Position();
    out.WriteInt(0);
    int32_t threads = 0;
    for (int32_t i = 0; i < native->fThreads.fCount; i++) {
        ooThread* thread = ooJThread::FindByObject(native->fThreads.fArray[i]);
        // An entry whose Java object matches no VM thread is left out and not counted. With three
        // entries and one such, the count becomes 2.
        if (thread == nullptr) continue;
        out.WriteThread(thread, false);
        threads++;
    }
    out.PutU32At(countAt, static_cast<uint32_t>(threads));
    // No entry is dropped from this list, so its count can be written up front.
    out.WriteInt(native->fGroups.fCount);
    for (int32_t i = 0; i < native->fGroups.fCount; i++) out.WriteThreadGroup(native->fGroups.fArray[i], false);
}

}  // namespace

// Checks the group id once for all commands. The object must be known, non-null and of the thread
// group class or a subclass, because the cases below read thread group fields from it without
// further checks.
uint16_t ThreadGroupReferenceCommand(JDWPPacket* packet) {
    ooObject* group = packet->fIn.ReadObjectRef();
    if (!packet->fIn.LastIdKnown()) return Reply(packet, kErrInvalidThreadGroup);
    if (group == nullptr || !ooClass::IsSubclassOf(group->Class(), JDWPThreadGroupClass()))
        return Reply(packet, kErrInvalidThreadGroup);
    PacketOutputStream& out = packet->fOut;
    switch (packet->fCommand) {
        case 1:
            out.WriteString(reinterpret_cast<ooString*>(GroupObjectField(ooWK_java_lang_ThreadGroup_name, group)));
            break;
        // A group whose parent field is null is answered with a null group, not with an error.
        case 2: out.WriteThreadGroup(GroupObjectField(ooWK_java_lang_ThreadGroup_parent, group), false); break;
        case 3: Children(out, group); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

namespace {

// Finds the frame with the id among the thread's Java frames; *depth is its index.
bool FindFrame(StackTraceIterator* frames, uint32_t id, int32_t* depth = nullptr) {
    for (int32_t index = 0; frames->NextMethod(); index++) {
        if (FrameId(*frames) != id) continue;
        if (depth != nullptr) *depth = index;
        // The iterator is left standing on the frame found, so callers go straight on to read
        // Method and FrameStackPointer from it. After a failed search it has run off the end and
        // must not be used.
        return true;
    }
    return false;
}

// A slot the method's local-variable table covers at the frame's pc; *descriptor is its
// declared type ("" when the constant pool does not name one).
bool SlotLive(ooMethod* method, int32_t pc, int32_t slot, const char** descriptor) {
    ooByteCode* code = method->ByteCode();
    ooByteCode::LocalTable* table = code != nullptr ? code->LocalVariableTable() : nullptr;
    // Without a table no slot can be shown to be live, so each one is refused. The range test also
    // keeps callers from indexing outside the frame's locals.
    if (table == nullptr || slot < 0 || slot >= code->LocalSize()) return false;
    for (uint16_t i = 0; i < table->Count(); i++) {
        const ooByteCode::LocalTable::Row& row = table->fRows[i];
        // One slot may have several rows, as variables in separate scopes can share it, so the pc
        // must match too. A row with start 4 and length 6 accepts pc 4 to 10, both ends included.
        if (row.fSlot != slot || pc < row.fStartPC || pc > row.fStartPC + row.fLength) continue;
        ooString* text = LocalDescriptor(method->fClass, row.fDescriptorIndex);
        *descriptor = text != nullptr ? text->UTFChars() : "";
        return true;
    }
    return false;
}

// Whether a value of that kind may be stored into a local of the declared type.
bool ValueFitsLocal(const ooValue& value, const char* descriptor) {
    // Kinds must match exactly, with no widening: an int value is refused for a long or a short
    // local. *descriptor may be the empty string, whose first character is the terminator and
    // matches no case.
    switch (value.fTag) {
        case kValueBoolean: return descriptor[0] == 'Z';
        case kValueByte: return descriptor[0] == 'B';
        case kValueChar: return descriptor[0] == 'C';
        case kValueShort: return descriptor[0] == 'S';
        case kValueInt: return descriptor[0] == 'I';
        case kValueLong: return descriptor[0] == 'J';
        case kValueFloat: return descriptor[0] == 'F';
        case kValueDouble: return descriptor[0] == 'D';
        case kValueObject:
            // Null fits any class or array type. Another object must conform to the declared type,
            // or the running method would hold a reference of a type its bytecode does not expect.
            return (descriptor[0] == 'L' || descriptor[0] == '[') &&
                   (value.fValue.fObject == nullptr || ConformsTo(value.fValue.fObject->Class(), descriptor));
        default: return false;
    }
}

bool IsWide(uint8_t tag) { return tag == kTagLong || tag == kTagDouble; }

// Reads pairs of slot and tag and writes one tagged value for each. An error can come after some
// values are already written; StackFrameCommand then resets the reply.
uint16_t GetFrameValues(JDWPPacket* packet, ooThread* thread, uint32_t id) {
    PacketInputStream& in = packet->fIn;
    PacketOutputStream& out = packet->fOut;
    // An entry takes 5 bytes, a four-byte slot and a one-byte tag.
    int32_t count = in.ReadCount(5);
    StackTraceIterator frames(thread);
    int32_t depth;
    if (!FindFrame(&frames, id, &depth)) return kErrInvalidFrameId;
    ooMethod* method = frames.Method();
    // Native methods have no bytecode locals to read, so this test comes before the frame's words
    // are touched.
    if (method->IsNative()) return kErrNativeMethod;
    uint32_t* locals = frames.FrameStackPointer();
    int32_t pc = FramePC(frames, depth);
    out.WriteInt(count);
    for (int32_t i = 0; i < count; i++) {
        int32_t slot = in.ReadInt();
        uint8_t tag = in.ReadByte();
        const char* descriptor;
        if (in.Failed()) return kErrNone;
        // A long or double takes two slots, so the second must exist too: with 4 locals, slot 2
        // can be read as a long but slot 3 cannot.
        if (!SlotLive(method, pc, slot, &descriptor) || (IsWide(tag) && slot + 1 >= method->ByteCode()->LocalSize()))
            return kErrInvalidSlot;
        // Locals lie at falling addresses from the frame's base: slot 0 is locals[0], slot 3 is
        // locals[-3].
        uint32_t word = locals[-slot];
        switch (tag) {
            case kTagByte: out.WriteByte(static_cast<uint8_t>(word), true); break;
            case kTagChar: out.WriteChar(static_cast<uint16_t>(word), true); break;
            case kTagShort: out.WriteShort(static_cast<int16_t>(word), true); break;
            case kTagInt: out.WriteInt(static_cast<int32_t>(word), true); break;
            case kTagBoolean: out.WriteBoolean(word, true); break;
            case kTagFloat: {
                float value;
                std::memcpy(&value, &word, 4);
                out.WriteFloat(value, true);
                break;
            }
            case kTagLong:
            case kTagDouble: {
                // The first slot holds the high half and the next slot the low half. For slot 3,
                // words of 1 in locals[-3] and 2 in locals[-4] give 0x0000000100000002.
                uint64_t bits = (static_cast<uint64_t>(word) << 32) | locals[-slot - 1];
                if (tag == kTagLong) {
                    out.WriteLong(static_cast<int64_t>(bits), true);
                } else {
                    double value;
                    std::memcpy(&value, &bits, 8);
                    out.WriteDouble(value, true);
                }
                break;
            }
            case kTagObject:
            case kTagArray:
            case kTagString:
            case kTagThread:
            case kTagThreadGroup:
            case kTagClassLoader:
            case kTagClassObject: {
                ooObject* object = reinterpret_cast<ooObject*>(word);
                // The tag comes from the debugger and is not compared with the declared type, so
                // the word might be a plain number. It is passed on as a reference only if it is
                // null or a live object.
                if (object != nullptr && !JDWPIsLiveObject(object)) return kErrInvalidSlot;
                out.WriteObjectRef(object, true);
                break;
            }
            default: return kErrIllegalArgument;
        }
    }
    return kErrNone;
}

// The counterpart of GetFrameValues, with values going into the locals. Each entry is checked in
// full before it is stored, but entries are stored one by one, so those ahead of a failing entry
// stay changed.
uint16_t SetFrameValues(JDWPPacket* packet, ooThread* thread, uint32_t id) {
    PacketInputStream& in = packet->fIn;
    // An entry takes at least 6 bytes: a four-byte slot, a tag and a value of one byte or more.
    int32_t count = in.ReadCount(6);
    StackTraceIterator frames(thread);
    int32_t depth;
    if (!FindFrame(&frames, id, &depth)) return kErrInvalidFrameId;
    ooMethod* method = frames.Method();
    if (method->IsNative()) return kErrNativeMethod;
    uint32_t* locals = frames.FrameStackPointer();
    int32_t pc = FramePC(frames, depth);
    for (int32_t i = 0; i < count; i++) {
        int32_t slot = in.ReadInt();
        ooValue value;
        bool valid = in.ReadValue(&value);
        const char* descriptor;
        if (in.Failed()) return kErrNone;
        if (!valid) return value.fTag == kValueObject ? kErrInvalidObject : kErrIllegalArgument;
        bool wide = value.fTag == kValueLong || value.fTag == kValueDouble;
        if (!SlotLive(method, pc, slot, &descriptor) || (wide && slot + 1 >= method->ByteCode()->LocalSize()))
            return kErrInvalidSlot;
        if (!ValueFitsLocal(value, descriptor)) return kErrTypeMismatch;
        switch (value.fTag) {
            case kValueLong:
            case kValueDouble: {
                uint64_t bits;
                if (value.fTag == kValueLong) {
                    bits = static_cast<uint64_t>(value.fValue.fLong);
                } else {
                    double d = ooValueMD_GetDouble(&value.fValue);
                    std::memcpy(&bits, &d, 8);
                }
                // Same layout as when reading: high half in the slot, low half in the next one,
                // which lies at the lower address.
                locals[-slot] = static_cast<uint32_t>(bits >> 32);
                locals[-slot - 1] = static_cast<uint32_t>(bits);
                break;
            }
            case kValueFloat: {
                // ooValue keeps a float as a double, so it is narrowed first and its four bytes
                // are then copied unchanged into the slot.
                float f = static_cast<float>(ooValueMD_GetDouble(&value.fValue));
                std::memcpy(&locals[-slot], &f, 4);
                break;
            }
            case kValueObject: locals[-slot] = reinterpret_cast<uint32_t>(value.fValue.fObject); break;
            // The smaller integer kinds and int share one path: the low 32 bits of fLong fill the
            // slot, so -2 is stored as 0xFFFFFFFE.
            default: locals[-slot] = static_cast<uint32_t>(value.fValue.fLong); break;
        }
    }
    return kErrNone;
}

uint16_t ThisObject(JDWPPacket* packet, ooThread* thread, uint32_t id) {
    StackTraceIterator frames(thread);
    if (!FindFrame(&frames, id)) return kErrInvalidFrameId;
    ooMethod* method = frames.Method();
    // An instance method receives its object in local 0. Static and native methods are answered
    // with a null reference and no error.
    bool instance = !method->IsNative() && (method->fFlags & ooSTATIC) == 0;
    packet->fOut.WriteObjectRef(instance ? reinterpret_cast<ooObject*>(frames.FrameStackPointer()[0]) : nullptr, true);
    return kErrNone;
}

}  // namespace

// Reads the thread and frame ids, refuses what can be refused early, and runs one command with the
// world stopped. The handlers return an error code and leave the reply to this function.
uint16_t StackFrameCommand(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    ooThread* thread = in.ReadThread();
    uint32_t id = in.ReadU32();
    if (thread == nullptr) return Reply(packet, kErrInvalidThread);
    if (id == 0) return Reply(packet, kErrInvalidFrameId);
    if (!StandsStill(thread)) return Reply(packet, kErrThreadNotSuspended);
    uint16_t error = kErrNone;
    StopWorld();
    switch (packet->fCommand) {
        case 1:
            error = GetFrameValues(packet, thread, id);
            // Drops values written before the failing entry, so that an error reply carries no
            // partial data.
            if (error != kErrNone) packet->fOut.Reset();
            break;
        case 2: error = SetFrameValues(packet, thread, id); break;
        case 3: error = ThisObject(packet, thread, id); break;
        // Sets the error and does not return, because the world is stopped at this point and has
        // to be restarted below.
        default: error = kErrNotImplemented; break;
    }
    RestartWorld();
    return Reply(packet, error);
}
