// ProcessPacket, the trace of each command, and what the command sets share: replies,
// checks of ids against the VM's records, field values and the held objects.
#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooJDWPCommands.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace {

// Indexed by the row TraceCommand works out. Sets 1 to 17 lie at set - 1, which is why the unused
// number 7 needs a filler entry; the last two rows are for sets 64 and 203.
const char* const kSetNames[] = {
    "VirtualMachine", "Reference Type", "Class Type", "ArrayType", "InterfaceType", "Method", "unknown", "Field",
    "ObjectReference", "StringReference", "ThreadReference", "ThreadGroupReference", "ArrayReference",
    "ClassLoaderReference", "EventRequest", "StackFrame", "ClassObjectReference", "Event", "ORVO Extensions",
};

// Rows match kSetNames, and the column is the command number less one. Cells not listed are null,
// and the 18 columns are just enough for the first row. A new set needs a row in both tables and
// the new row count in TraceCommand.
const char* const kCommandNames[19][18] = {
    {"Version", "ClassesBySignature", "AllClasses", "AllThreads", "TopLevelThreadGroups", "Dispose", "IDSizes",
     "Suspend", "Resume", "Exit", "CreateString", "Capabilities", "ClassPaths", "DisposeObjects", "HoldEvents",
     "ReleaseEvents", "CapabilitiesNew", "RedefineClasses"},
    {"Signature", "ClassLoader", "Modifiers", "Fields", "Methods", "GetValues", "SourceFile", "NestedTypes",
     "Status", "Interfaces", "ClassObject"},
    {"Superclass", "SetValues", "InvokeMethod", "NewInstance"},
    {"NewInstance"},
    {},
    {"LineTable", "VariableTable", "Bytecodes"},
    {},
    {},
    {"ReferenceType", "GetValues", "SetValues", "", "MonitorInfo", "InvokeMethod", "DisableCollection",
     "EnableCollection", "IsCollected"},
    {"Value"},
    {"Name", "Suspend", "Resume", "Status", "ThreadGroup", "Frames", "FrameCount", "OwnedMonitors",
     "CurrentContendedMonitor", "Stop", "Interrupt", "SuspendCount"},
    {"Name", "Parent", "Children"},
    {"Length", "GetValues", "SetValues"},
    {"VisibleClasses"},
    {"Set", "Clear", "ClearAllBreakpoints"},
    {"GetValues", "SetValues", "ThisObject"},
    {"ReflectedType"},
    {"Composite"},
    {"GetSystemInfo", "GetMemoryInfo", "GetSystemProperties"},
};

void TraceCommand(int set, int command) {
    // Set 11, command 3 gives row 10, column 2: ThreadReference, Resume. Set 0 gives row -1, which
    // the range tests below turn into "unknown".
    int row = set == 64 ? 17 : set == 203 ? 18 : set - 1;
    const char* setName = row >= 0 && row < 19 ? kSetNames[row] : "unknown";
    const char* name = "";
    // Both numbers come from the packet, so they are tested before they index the table. A null
    // cell keeps the empty name, since a null must not reach %s.
    if (row >= 0 && row < 19 && command >= 1 && command <= 18 && kCommandNames[row][command - 1] != nullptr)
        name = kCommandNames[row][command - 1];
    DebugTrace("process (%d,%d): cmdSet=%s, cmd=%s\n ", set, command, setName, name);
}

const int kHeldCells = 50;
ooObject** sHeld;  // kHeldCells cells, made on first use; each holds a global reference

}  // namespace

uint16_t Reply(JDWPPacket* packet, uint16_t error) {
    if (packet->fIn.Failed()) {
        // What the handler wrote so far may rest on arguments that were never there, so the body
        // is dropped and its error replaced, in the returned value too.
        packet->fOut.Reset();
        error = kErrIllegalArgument;
    }
    SendReply(packet, error);
    return error;
}

// The handlers send their own replies, so their returned errors are not used here. Only the
// VirtualMachine handler is given exit and exitCode, so no other set can make this return true.
bool ProcessPacket(JDWPPacket* packet, int32_t* exitCode) {
    TraceCommand(packet->fCommandSet, packet->fCommand);
    bool exit = false;
    switch (packet->fCommandSet) {
        case 1: VirtualMachineCommand(packet, &exit, exitCode); break;
        case 2: ReferenceTypeCommand(packet); break;
        case 3: ClassTypeCommand(packet); break;
        case 4: ArrayTypeCommand(packet); break;
        case 6: MethodCommand(packet); break;
        case 9: ObjectReferenceCommand(packet); break;
        case 10: StringReferenceCommand(packet); break;
        case 11: ThreadReferenceCommand(packet); break;
        case 12: ThreadGroupReferenceCommand(packet); break;
        case 13: ArrayReferenceCommand(packet); break;
        case 14: ClassLoaderReferenceCommand(packet); break;
        case 15: EventRequestCommand(packet); break;
        case 16: StackFrameCommand(packet); break;
        case 17: ClassObjectReferenceCommand(packet); break;
        case 5:   // InterfaceType
        case 8:   // Field
        case 64:  // Event: the VM only sends Composite
            Reply(packet, kErrNone);
            break;
        default:
            // A set the VM does not have: answered, so that a debugger never waits forever.
            Reply(packet, kErrNotImplemented);
            break;
    }
    return exit;
}

// ---- Checks of ids.

namespace {
// Whether the address is the start of one of the count records from first on (an id is
// compared as a number: it may point anywhere).
template <class Record>
bool IsRecordOf(const Record* first, uint16_t count, const Record* record) {
    // The comparison is made on integers because the pointer may belong to no array at all; it is
    // never dereferenced here.
    uintptr_t base = reinterpret_cast<uintptr_t>(first);
    uintptr_t at = reinterpret_cast<uintptr_t>(record);
    // An address below the base must be refused before the subtraction, which would wrap to a huge
    // offset. This also refuses a null record.
    if (first == nullptr || at < base) return false;
    uintptr_t offset = at - base;
    // With records of 40 bytes, a base of 1000 and a count of 3, address 1080 is record 2 and
    // passes; 1090 leaves a remainder of 10, and 1120 would be record 3, so both fail.
    return offset % sizeof(Record) == 0 && offset / sizeof(Record) < count;
}
}  // namespace

ooClass* LinkedSuperClass(ooClass* cls) {
    // The walks below go up through this method, so for a class not yet resolved they look at that
    // class alone.
    return (cls->fFlags & ooRESOLVED) != 0 ? cls->SuperClass() : nullptr;
}

bool IsMethodOf(ooClass* cls, ooMethod* method) {
    for (ooClass* c = cls; c != nullptr; c = LinkedSuperClass(c)) {
        if (IsRecordOf(c->fMethods, c->fMethodCount, method)) return true;
        // An interface answers for its own methods only; without the stop, the walk would go on to
        // its superclass.
        if (c->IsInterface()) break;
    }
    return false;
}

bool IsFieldOf(ooClass* cls, ooField* field) {
    for (ooClass* c = cls; c != nullptr; c = LinkedSuperClass(c)) {
        if (IsRecordOf(c->fFields, c->fFieldCount, field)) return true;
        // Fields are inherited from interfaces as well, so each class on the way up also has its
        // interfaces searched, and through the recursion their superinterfaces. The interface
        // array is followed only once the class is resolved.
        if (!c->IsArrayClass() && c->fInterfaceClasses != nullptr && (c->fFlags & ooRESOLVED) != 0) {
            for (uint16_t i = 0; i < c->fInterfaceCount; i++)
                if (IsFieldOf(c->fInterfaceClasses[i], field)) return true;
        }
    }
    return false;
}

ooMethod* ReadMethodOf(PacketInputStream& in, ooClass* cls) {
    // The id is the record's 32-bit address. It is read even when cls is null, so the stream
    // stands at the next argument either way.
    ooMethod* method = reinterpret_cast<ooMethod*>(in.ReadU32());
    return cls != nullptr && IsMethodOf(cls, method) ? method : nullptr;
}

ooField* ReadFieldOf(PacketInputStream& in, ooClass* cls) {
    ooField* field = reinterpret_cast<ooField*>(in.ReadU32());
    return cls != nullptr && IsFieldOf(cls, field) ? field : nullptr;
}

// ---- Types of stored values.

namespace {
bool NameIs(ooClass* cls, const char* descriptor) {
    const char* name = cls->Name()->UTFChars();
    // An array class is named by its descriptor, so the two compare whole; other names lack the L
    // and the semicolon.
    if (descriptor[0] == '[') return std::strcmp(name, descriptor) == 0;
    size_t length = std::strlen(name);
    // For java/lang/String the 16 characters after the L must match, then come the semicolon at 17
    // and the end at 18. A shorter descriptor already differs in strncmp, so the later indexes are
    // not read past its end.
    return std::strncmp(descriptor + 1, name, length) == 0 && descriptor[length + 1] == ';' &&
           descriptor[length + 2] == '\0';
}

bool ImplementsNamed(ooClass* cls, const char* descriptor, int depth) {
    // The depth counts steps to interfaces and superclasses alike and bounds the recursion; a
    // match more than 64 steps away is not found.
    if (cls == nullptr || depth > 64) return false;
    if (NameIs(cls, descriptor)) return true;
    if ((cls->fFlags & ooRESOLVED) != 0 && !cls->IsArrayClass() && cls->fInterfaceClasses != nullptr) {
        for (uint16_t i = 0; i < cls->fInterfaceCount; i++)
            if (ImplementsNamed(cls->fInterfaceClasses[i], descriptor, depth + 1)) return true;
    }
    return ImplementsNamed(LinkedSuperClass(cls), descriptor, depth + 1);
}
}  // namespace

bool ConformsTo(ooClass* cls, const char* descriptor) {
    if (descriptor[0] == '[') {
        // Arrays: the same array type, or (through Object, Cloneable, Serializable) none.
        return NameIs(cls, descriptor);
    }
    // Object takes everything that is not settled above, including arrays and classes not yet
    // resolved, so it needs no walk.
    if (std::strcmp(descriptor, "Ljava/lang/Object;") == 0) return true;
    if (cls->IsArrayClass())
        return std::strcmp(descriptor, "Ljava/lang/Cloneable;") == 0 ||
               std::strcmp(descriptor, "Ljava/io/Serializable;") == 0;
    return ImplementsNamed(cls, descriptor, 0);
}

ooString* LocalDescriptor(ooClass* cls, uint16_t index) {
    // Array and primitive classes must be turned away before the cast to ooJClass.
    if (cls->IsArrayClass() || cls->IsPrimitive()) return nullptr;
    ooJClass* jclass = static_cast<ooJClass*>(cls);
    // Index 0 names no constant in a class file. The range is checked before the tag array is
    // read.
    if (jclass->fConstants == nullptr || index == 0 || index >= jclass->ConstantCount()) return nullptr;
    // The mask drops the top bit of the tag, so 0x81 passes just as 1 does.
    if ((jclass->fTags[index] & 0x7F) != 1) return nullptr;  // CONSTANT_Utf8
    return jclass->ConstString(index);
}

// ---- Field values.

bool ReadUntaggedValue(PacketInputStream& in, char type, ooValue* value) {
    switch (type) {
        // The cast to a signed byte makes 0xFF arrive as -1 and not 255.
        case 'B': *value = ooValue_OfLong(kValueByte, static_cast<int8_t>(in.ReadByte())); break;
        case 'C': *value = ooValue_OfLong(kValueChar, in.ReadChar()); break;
        case 'D': *value = ooValue_OfDouble(kValueDouble, in.ReadDouble()); break;
        case 'F': *value = ooValue_OfDouble(kValueFloat, in.ReadFloat()); break;
        case 'I': *value = ooValue_OfLong(kValueInt, in.ReadInt()); break;
        case 'J': *value = ooValue_OfLong(kValueLong, in.ReadLong()); break;
        case 'S': *value = ooValue_OfLong(kValueShort, in.ReadShort()); break;
        case 'Z': *value = ooValue_OfLong(kValueBoolean, in.ReadBoolean() ? 1 : 0); break;
        case 'L':
        case '[':
            *value = ooValue_OfLong(kValueObject, 0);
            value->fValue.fObject = in.ReadObjectRef();
            return in.LastIdKnown() && !in.Failed();
        // An unknown letter reads nothing from the packet and leaves the value untouched.
        default: return false;
    }
    // When the body was too short the value has been written all the same, so callers must go by
    // the result.
    return !in.Failed();
}

bool StoreField(ooField* field, ooObject* object, ooClass* declaring, const ooValue& value) {
    // The record lives in this call's frame, so it has to be popped on both ways out, after a
    // normal store and after a throw.
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ooField::Set(field, object, declaring, value, false);
        PopInterpreterTryFrame(&record);
        return true;
    }
    PopInterpreterTryFrame(&record);
    return false;
}

bool LoadField(ooField* field, ooObject* object, ooClass* declaring, ooValue* value) {
    ooCatchHandler record;
    // If the load throws, the assignment is not reached and the caller's value stays as it was.
    if (OO_TRY(record)) {
        *value = ooField::Get(field, object, declaring, false);
        PopInterpreterTryFrame(&record);
        return true;
    }
    PopInterpreterTryFrame(&record);
    return false;
}

// ---- Held objects: global references that keep objects the debugger asked for alive.
// Held objects are collector roots, so they never move and the cells stay valid.

void HoldObject(ooObject* object) {
    if (object == nullptr) return;
    if (sHeld == nullptr) {
        sHeld = static_cast<ooObject**>(SafeNativeAlloc(sizeof(ooObject*) * kHeldCells));
        // A null cell marks the end of the held run, so the cells must start out as null.
        std::memset(sHeld, 0, sizeof(ooObject*) * kHeldCells);
    }
    for (int i = 0; i < kHeldCells; i++) {
        if (sHeld[i] != nullptr) continue;
        // An object held twice takes two cells and two references, and each release gives back one
        // of them.
        gObjectHeap->AddObjectRef(object);
        sHeld[i] = object;
        return;
    }
}

void ReleaseHeldObject(ooObject* object) {
    if (sHeld == nullptr) return;
    for (int i = 0; i < kHeldCells; i++) {
        ooObject* held = sHeld[i];
        // The held cells have no gaps, so the first null ends the search.
        if (held == nullptr) return;
        if (object != nullptr && held != object) continue;
        gObjectHeap->RemoveObjectRef(held);
        // Later cells move up, so the held cells stay in one run from the first.
        for (int j = i; j + 1 < kHeldCells; j++) sHeld[j] = sHeld[j + 1];
        // Nothing moves into the last cell. With all cells in use, it would otherwise still name
        // the object just copied to the cell before it.
        sHeld[kHeldCells - 1] = nullptr;
        return;
    }
}
