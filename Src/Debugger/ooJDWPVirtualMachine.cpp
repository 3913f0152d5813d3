// The VirtualMachine command set (1).
#include <cstdio>
#include <cstring>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooJDWPCommands.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/Lang/ooJavaSystemProperties.h"
#include "Runtime/Options/ooVersion.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// A system property as C text into the buffer, or the fallback.
const char* Property(const char* name, const char* fallback, char* buffer, uint32_t capacity) {
    // The result is either `fallback` or `buffer`, so callers must use the returned pointer: when
    // the property is missing, the buffer is left untouched. A result that points into the buffer
    // lasts only until the next call with the same buffer.
    ooObject* value = JavaSystemPropertyLookup(name);
    if (value == nullptr) return fallback;
    uint32_t length;
    ooString::CopyUTF8(reinterpret_cast<ooString*>(value), reinterpret_cast<uint8_t*>(buffer), capacity, &length,
                       false);
    return buffer;
}

// The reply's field order is fixed by JDWP: description, major and minor protocol version, VM
// version, VM name. Both property lookups share one buffer, so the first result has to be written
// before the second lookup overwrites it.
void Version(JDWPPacket* packet) {
    PacketOutputStream& out = packet->fOut;
    char text[256];
    std::snprintf(text, sizeof text, "Varne VM Version %s.\nVarne Debug Wire Protocol version %s.\n", kVarneVersion,
                  "1.4.0.0");
    out.WriteCString(text);
    out.WriteInt(1);
    out.WriteInt(0);
    char buffer[256];
    out.WriteCString(Property("java.version", "1.0", buffer, sizeof buffer));
    out.WriteCString(Property("java.vm.name", "ORVO", buffer, sizeof buffer));
}

// The signature argument of ClassesBySignature without its 'L' and ';'; a '*' matches
// any rest of the name.
bool NameMatches(const char* name, const char* pattern) {
    const char* star = std::strchr(pattern, '*');
    if (star != nullptr) return std::strncmp(name, pattern, static_cast<size_t>(star - pattern)) == 0;
    return std::strcmp(name, pattern) == 0;
}

// Serves two commands: a null pattern reports classes of any name, and `withSignature` adds the
// signature between the reference and the status, where the AllClasses reply expects it.
void WriteClasses(JDWPPacket* packet, const char* pattern, bool withSignature) {
    PacketOutputStream& out = packet->fOut;
    DebugTrace("---- getLoadedClasses(%s)\n", pattern != nullptr ? pattern : "<all>");
    // Placeholder for the count, which is known only after filtering. It must stay the first value
    // written, because PatchFirstInt fills it in at the end.
    out.WriteInt(0);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* all = SystemNameSpace()->GetAllClasses(false);
    // The frame's slot keeps the array visible to the collector during the walk. Leaving the loop
    // by a return would skip UnlinkGCFrame.
    slots[0] = all;
    int32_t count = 0;
    for (int32_t i = 0; i < all->Length(); i++) {
        ooClass* cls = all->fClass[i];
        if (cls == nullptr || cls->IsArrayClass() || cls->IsPrimitive()) continue;
        const char* name = cls->Name()->UTFChars();
        if (pattern != nullptr && !NameMatches(name, pattern)) continue;
        out.WriteByte(JDWPTypeTag(cls));
        out.WriteClassRef(cls, false);
        if (withSignature) WriteSignature(out, cls);
        out.WriteInt(7);  // verified, prepared, initialised
        DebugTrace("class=%s\n", name);
        count++;
    }
    UnlinkGCFrame(&frame);
    DebugTrace("----\n");
    out.PatchFirstInt(count);
}

void ClassesBySignature(JDWPPacket* packet) {
    char* signature = packet->fIn.ReadCString();
    if (signature == nullptr) return;
    char* pattern = signature;
    size_t length = std::strlen(pattern);
    // "LFoo;" becomes "Foo" by overwriting the ';' and stepping past the 'L'. `length` keeps its
    // old value of 5, so a stripped one-letter class name is not mistaken for a primitive
    // signature below.
    if (length >= 2 && pattern[0] == 'L' && pattern[length - 1] == ';') {
        pattern[length - 1] = '\0';
        pattern++;
    }
    // Array and primitive signatures name no class this walk reports.
    if (pattern[0] == '[' || (length == 1 && pattern == signature)) {
        packet->fOut.WriteInt(0);
    } else {
        WriteClasses(packet, pattern, false);
    }
    // Frees the pointer ReadCString returned, not `pattern`, which may have moved one character
    // on.
    NativeFree(signature);
}

void AllThreads(JDWPPacket* packet) {
    PacketOutputStream& out = packet->fOut;
    DebugTrace("ooVarneDebugSupport::getAllThreads() called.\n");
    DebugTrace("--------------------------------------------\n");
    out.WriteInt(0);
    int32_t count = 0;
    // The queue lock is held for the whole walk, so the `fThreadQueue_next` links stay stable
    // while they are followed.
    ooJThread::LockThreadQueue();
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        out.WriteThread(thread, false);
        count++;
    }
    ooJThread::UnlockThreadQueue();
    DebugTrace("-------------------------------------------\n");
    out.PatchFirstInt(count);
}

void CreateString(JDWPPacket* packet) {
    char* text = packet->fIn.ReadCString();
    if (text == nullptr) return;
    ooString* string = SystemNameSpace()->Intern(text, static_cast<int32_t>(std::strlen(text)));
    // The text can be released only once Intern has read it.
    NativeFree(text);
    packet->fOut.WriteStringRef(string, false);
}

void ClassPaths(JDWPPacket* packet) {
    PacketOutputStream& out = packet->fOut;
    char buffer[4096];
    out.WriteCString(Property("java.home", "", buffer, sizeof buffer));
    const char* path = Property("java.class.path", "", buffer, sizeof buffer);
    // The count follows the base directory here, so its position is remembered and patched with
    // PutU32At rather than PatchFirstInt.
    uint32_t countAt = out.Position();
    out.WriteInt(0);
    uint32_t count = 0;
    for (const char* p = path; *p != '\0';) {
        const char* end = std::strchr(p, ':');
        if (end == nullptr) end = p + std::strlen(p);
        // Empty entries are neither written nor counted: "a.jar::b" gives two paths, of 5 and 1
        // bytes.
        if (end != p) {
            out.WriteInt(static_cast<int32_t>(end - p));
            out.WriteBytes(p, static_cast<uint32_t>(end - p));
            count++;
        }
        // Steps over a ':' or stays on the final NUL, which ends the loop.
        p = *end == ':' ? end + 1 : end;
    }
    out.PutU32At(countAt, count);
    // The boot class path list is sent with zero entries.
    out.WriteInt(0);
}

void DisposeObjects(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    // One entry takes 12 bytes: an 8-byte object ID and a 4-byte integer.
    int32_t count = in.ReadCount(12);
    for (int32_t i = 0; i < count; i++) {
        ooObject* object = in.ReadObjectRef();
        // Read to move on to the next entry; the value is not used.
        in.ReadInt();
        if (object != nullptr) ReleaseHeldObject(object);
    }
}

}  // namespace

// Cases that break share the kErrNone reply at the end, while command 6 and unknown commands
// return their own code. Only command 10 writes `exit` and `exitCode`, so the caller must set
// `*exit` to false beforehand.
uint16_t VirtualMachineCommand(JDWPPacket* packet, bool* exit, int32_t* exitCode) {
    PacketOutputStream& out = packet->fOut;
    switch (packet->fCommand) {
        case 1: Version(packet); break;
        case 2: ClassesBySignature(packet); break;
        case 3: WriteClasses(packet, nullptr, true); break;
        case 4: AllThreads(packet); break;
        case 5: {
            out.WriteInt(1);
            ooObject** system = static_cast<ooObject**>(WellKnownStaticField(ooWK_java_lang_ThreadGroup_system));
            out.WriteThreadGroup(system != nullptr ? *system : nullptr, false);
            break;
        }
        case 6: return Reply(packet, static_cast<uint16_t>(DisposeDebugState(true)));
        case 7:
            // Sizes in JDWP order: field, method, object, reference type and frame IDs.
            // DisposeObjects depends on the 8-byte object ID.
            out.WriteInt(4);
            out.WriteInt(4);
            out.WriteInt(8);
            out.WriteInt(8);
            out.WriteInt(4);
            break;
        case 8:
            DebugTrace("ooVarneDebugSupport::doVirtualMachineSuspend() called.\n");
            ooDebugServer::SuspendAll();
            break;
        case 9:
            DebugTrace("ooVarneDebugSupport::doVirtualMachineResume() called.\n");
            ooDebugServer::ResumeAll();
            break;
        case 10:
            *exitCode = packet->fIn.ReadInt();
            // After a failed read `*exit` stays unset although `*exitCode` has been written, so
            // the code counts only when `*exit` is true.
            if (packet->fIn.Failed()) break;
            ooDebugServer::ResumeAll();
            *exit = true;
            break;
        case 11: CreateString(packet); break;
        case 12: {
            // The order is JDWP's; the single 0 says that synthetic attributes cannot be queried.
            const uint8_t capabilities[7] = {1, 1, 1, 0, 1, 1, 1};
            for (uint8_t capability : capabilities) out.WriteBoolean(capability);
            break;
        }
        case 13: ClassPaths(packet); break;
        case 14: DisposeObjects(packet); break;
        case 15: HoldEvents(); break;
        case 16: ReleaseEvents(); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}
