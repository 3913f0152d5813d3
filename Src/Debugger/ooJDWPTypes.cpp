// The command sets about types and their members: ReferenceType (2), ClassType (3),
// ArrayType (4), Method (6), ClassLoaderReference (14) and ClassObjectReference (17).
#include <cstdio>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooJDWPCommands.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

// Answers the debugger's questions about classes, their fields and methods, and sets static fields
// or creates arrays on request. Each command function reads and checks the ids it needs, switches
// on the command number and lets a helper write the result, then ends in Reply; method invocation
// is handed to InvokeCommand. Field and method ids are the addresses of their records. Lists whose
// length is not known beforehand start with a zero count that is patched at the end. Arrays of
// classes are kept in a linked GC frame while they are walked.
void WriteSignature(PacketOutputStream& out, ooClass* cls) {
    if (cls->IsPrimitive()) {
        out.WriteCString(reinterpret_cast<ooPrimitiveClass*>(cls)->fSignature);
        return;
    }
    const char* name = cls->Name()->UTFChars();
    uint32_t length = static_cast<uint32_t>(std::strlen(name));
    // An array class's name already has signature form, such as [I, and is written as it stands.
    if (cls->IsArrayClass()) {
        out.WriteInt(static_cast<int32_t>(length));
        out.WriteBytes(name, length);
        return;
    }
    // Other names gain a leading L and a closing semicolon, hence the 2: java/lang/Object has 16
    // characters and is sent as 18. The length comes first, so it must agree with the bytes
    // written after it.
    out.WriteInt(static_cast<int32_t>(length + 2));
    out.WriteByte('L');
    out.WriteBytes(name, length);
    out.WriteByte(';');
}

namespace {

// Array and primitive classes declare no members of their own (an array class record's
// fields describe the VM's array layout, not Java fields).
uint16_t DeclaredFieldCount(ooClass* cls) { return cls->IsArrayClass() || cls->IsPrimitive() ? 0 : cls->fFieldCount; }
uint16_t DeclaredMethodCount(ooClass* cls) { return cls->IsArrayClass() || cls->IsPrimitive() ? 0 : cls->fMethodCount; }

// Writes the class's own fields, not inherited ones. The loop runs to the same DeclaredFieldCount
// that was sent, as the debugger reads exactly that many entries.
void Fields(PacketOutputStream& out, ooClass* cls) {
    DebugTrace("ooVarneDebugSupport::getClassFields() class: %s\n", cls->Name()->UTFChars());
    out.WriteInt(DeclaredFieldCount(cls));
    for (uint16_t i = 0; i < DeclaredFieldCount(cls); i++) {
        ooField* field = &cls->fFields[i];
        // The record's address serves as the field id; later commands turn it back into a field
        // through ReadFieldOf.
        out.WriteInt(static_cast<int32_t>(reinterpret_cast<uint32_t>(field)));
        out.WriteString(field->fName);
        out.WriteString(field->fSignature);
        out.WriteInt(field->fModifiers);
        DebugTrace("\t-> [%d] name: %s, type: %s mod 0x%08x\n", i, field->fName->UTFChars(),
                   field->fSignature->UTFChars(), field->fModifiers);
    }
}

// Same form as Fields: the count, then the record's address as the id, name, signature and
// modifiers for each method.
void Methods(PacketOutputStream& out, ooClass* cls) {
    out.WriteInt(DeclaredMethodCount(cls));
    for (uint16_t i = 0; i < DeclaredMethodCount(cls); i++) {
        ooMethod* method = &cls->fMethods[i];
        out.WriteInt(static_cast<int32_t>(reinterpret_cast<uint32_t>(method)));
        out.WriteString(method->fName);
        out.WriteString(method->fSignature);
        out.WriteInt(method->fModifiers);
    }
}

// Writes tagged values for the static fields among those asked for. Instance fields are passed
// over, so three ids with one instance field among them give a count of 2.
uint16_t StaticValues(JDWPPacket* packet, ooClass* cls) {
    PacketInputStream& in = packet->fIn;
    PacketOutputStream& out = packet->fOut;
    DebugTrace("ooVarneDebugSupport::getClassValues() called.\n");
    int32_t count = in.ReadCount(4);
    out.WriteInt(0);
    int32_t written = 0;
    for (int32_t i = 0; i < count; i++) {
        ooField* field = ReadFieldOf(in, cls);
        if (field == nullptr) return kErrInvalidFieldId;
        DebugTrace("field=%s.%s(%s)\n", cls->Name()->UTFChars(), field->fName->UTFChars(),
                   field->fSignature->UTFChars());
        if ((field->fFlags & ooSTATIC) == 0) continue;
        DebugTrace("->is static.\n");
        ooValue value;
        // A static field needs no object, hence the null. The class passed is the one recorded in
        // the field, not the one the debugger named.
        if (!LoadField(field, nullptr, field->fClass, &value)) return kErrInternal;
        out.WriteValue(value, true, true);
        written++;
    }
    out.PatchFirstInt(written);
    return kErrNone;
}

// Finds nested classes by name alone, searching the array from the system name space. For a/B,
// both a/B$C and the deeper a/B$C$D are listed, while a/Bc is not.
void NestedTypes(PacketOutputStream& out, ooClass* cls) {
    out.WriteInt(0);
    const char* outer = cls->Name()->UTFChars();
    size_t length = std::strlen(outer);
    ooGCFrame frame;
    ooObject* slots[1];
    // Clears the slot before linking it, so the collector never sees an unset reference. Storing
    // the array in it keeps the array alive during the loop.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* all = SystemNameSpace()->GetAllClasses(true);
    slots[0] = all;
    int32_t count = 0;
    for (int32_t i = 0; i < all->Length(); i++) {
        ooClass* inner = all->fClass[i];
        if (inner == nullptr) continue;
        const char* name = inner->Name()->UTFChars();
        // The comparison comes first: once it has matched, name has at least length characters, so
        // name[length] is at worst its terminator.
        if (std::strncmp(name, outer, length) != 0 || name[length] != '$') continue;
        out.WriteByte(JDWPTypeTag(inner));
        out.WriteClassRef(inner, false);
        count++;
    }
    // The frame and its slot live on this function's stack, so they must be unlinked before it
    // returns.
    UnlinkGCFrame(&frame);
    out.PatchFirstInt(count);
}

void Interfaces(PacketOutputStream& out, ooClass* cls) {
    // Interface classes are available only once the class is resolved and its array exists. Before
    // that the reply is an empty list, not an error.
    bool linked = (cls->fFlags & ooRESOLVED) != 0 && cls->fInterfaceClasses != nullptr;
    uint16_t count = linked ? cls->fInterfaceCount : 0;
    out.WriteInt(count);
    for (uint16_t i = 0; i < count; i++) out.WriteClassRef(cls->fInterfaceClasses[i], false);
}

// The source file, or one interned empty string.
void SourceFile(PacketOutputStream& out, ooClass* cls) {
    ooString* file = cls->SourceFile();
    if (file != nullptr) {
        out.WriteString(file);
    } else {
        out.WriteCString("");
    }
}

// Stores values into static fields one entry at a time. An entry that fails ends the command, and
// the stores made before it remain.
uint16_t SetStaticValues(JDWPPacket* packet, ooClass* cls) {
    PacketInputStream& in = packet->fIn;
    int32_t count = in.ReadCount(5);
    for (int32_t i = 0; i < count; i++) {
        ooField* field = ReadFieldOf(in, cls);
        if (field == nullptr) return kErrInvalidFieldId;
        ooValue value;
        // The values carry no tag, so the first character of the field's signature decides how
        // many bytes to read and how. The field must therefore be known before its value is read.
        if (!ReadUntaggedValue(in, field->fSignature->UTFChars()[0], &value)) return kErrInvalidObject;
        // An instance field has no place without an object: the entry is refused, its value
        // read so the entries after it stay readable.
        if ((field->fFlags & ooSTATIC) == 0) return kErrInvalidFieldId;
        if (!StoreField(field, nullptr, field->fClass, value)) return kErrInvalidObject;
    }
    return kErrNone;
}

// The method's bytecode, or null: a native method has none of its own.
ooByteCode* CodeOf(ooMethod* method) { return method->IsNative() ? nullptr : method->ByteCode(); }

// Native methods and methods without bytecode have no lines and an end index of 0.
void LineTable(PacketOutputStream& out, ooMethod* method) {
    ooByteCode* code = CodeOf(method);
    out.WriteLong(0);
    out.WriteLong(code != nullptr ? code->CodeLength() - 1 : 0);  // the last code index
    ooByteCode::LineTable* table = code != nullptr ? code->LineNumberTable() : nullptr;
    // A method with bytecode but no line table still reports its code range, with a count of 0.
    uint16_t count = table != nullptr ? table->Count() : 0;
    out.WriteInt(count);
    for (uint16_t i = 0; i < count; i++) {
        out.WriteLong(table->fRows[i].fStartPC);
        out.WriteInt(table->fRows[i].fLine);
    }
}

// Writes the number of argument words and then one entry for each table row. Both error returns
// come before the first write, so a refused request leaves the reply empty.
uint16_t VariableTable(PacketOutputStream& out, ooMethod* method) {
    ooByteCode* code = CodeOf(method);
    if (code == nullptr) return kErrNativeMethod;
    ooByteCode::LocalTable* table = code->LocalVariableTable();
    if (table == nullptr) return 101;  // ABSENT_INFORMATION: compiled without -g
    uint32_t words = 0;
    const char* signature = method->fSignature->UTFChars();
    for (const char* p = signature + 1; *p != ')' && *p != '\0'; p++) {
        // Tested before the brackets are skipped, so an array of longs counts as one reference
        // word and not two. For (I[JLjava/lang/String;D)V the words are 1, 1, 1 and 2, which makes
        // 5.
        words += (*p == 'J' || *p == 'D') ? 2 : 1;
        while (*p == '[') p++;
        // Jumps to the semicolon, from which the loop's own step moves to the next argument.
        // Letters inside the class name are thus not counted as arguments.
        if (*p == 'L') p = std::strchr(p, ';');
        if (p == nullptr) break;
    }
    // An instance method has one more word for its object, so the signature above gives 6 when the
    // method is not static.
    out.WriteInt(static_cast<int32_t>(words + ((method->fFlags & ooSTATIC) ? 0 : 1)));
    out.WriteInt(table->Count());
    for (uint16_t i = 0; i < table->Count(); i++) {
        const ooByteCode::LocalTable::Row& row = table->fRows[i];
        out.WriteLong(row.fStartPC);
        out.WriteString(LocalDescriptor(method->fClass, row.fNameIndex));
        out.WriteString(LocalDescriptor(method->fClass, row.fDescriptorIndex));
        out.WriteInt(row.fLength);
        out.WriteInt(row.fSlot);
    }
    return kErrNone;
}

}  // namespace

// One class lookup serves all the commands here. Most cases write their data and fall through to
// the common reply; the values command returns its own error code, as single field ids in it can
// be wrong.
uint16_t ReferenceTypeCommand(JDWPPacket* packet) {
    PacketOutputStream& out = packet->fOut;
    ooClass* cls = packet->fIn.ReadReferenceType();
    if (cls == nullptr) return Reply(packet, kErrInvalidClass);
    switch (packet->fCommand) {
        case 1: WriteSignature(out, cls); break;
        case 2: out.WriteClassLoader(cls->ClassLoader(), false); break;
        case 3: out.WriteInt(cls->fModifiers); break;
        case 4: Fields(out, cls); break;
        case 5: Methods(out, cls); break;
        case 6: return Reply(packet, StaticValues(packet, cls));
        case 7: SourceFile(out, cls); break;
        case 8: NestedTypes(out, cls); break;
        // The same status is sent for every class; its record is not consulted.
        case 9: out.WriteInt(7); break;
        case 10: Interfaces(out, cls); break;
        case 11: out.WriteClassRef(cls, false); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

uint16_t ClassTypeCommand(JDWPPacket* packet) {
    ooClass* cls = packet->fIn.ReadReferenceType();
    if (cls == nullptr) return Reply(packet, kErrInvalidClass);
    switch (packet->fCommand) {
        case 1: packet->fOut.WriteClassRef(LinkedSuperClass(cls), false); break;
        case 2: return Reply(packet, SetStaticValues(packet, cls));
        // InvokeCommand's result is returned directly, without a Reply here. The last argument is
        // what sets the two commands apart: false for calling a method, true for creating an
        // instance.
        case 3: return InvokeCommand(packet, cls, nullptr, false);
        case 4: return InvokeCommand(packet, cls, nullptr, true);
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

uint16_t ArrayTypeCommand(JDWPPacket* packet) {
    ooClass* cls = packet->fIn.ReadReferenceType();
    if (cls == nullptr || !cls->IsArrayClass()) return Reply(packet, kErrInvalidClass);
    if (packet->fCommand != 1) return Reply(packet, kErrNotImplemented);
    int32_t length = packet->fIn.ReadInt();
    if (packet->fIn.Failed()) return Reply(packet, kErrNone);
    // Refused before the allocation, so a negative length is reported as a bad argument and not as
    // a failed allocation.
    if (length < 0) return Reply(packet, kErrIllegalArgument);
    ooCatchHandler record;
    ooArray* array = nullptr;
    // Allocation may throw, and the record catches that here. Both branches pop it before going
    // on, because it lives on this function's stack.
    if (OO_TRY(record)) {
        array = ooArray::New(cls, length);
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        return Reply(packet, kErrInternal);  // no room for it
    }
    packet->fOut.WriteArrayRef(array, true);
    return Reply(packet, kErrNone);
}

// Reads the class id and then the method id, in packet order, before testing either. When both are
// bad, the class is the one reported.
uint16_t MethodCommand(JDWPPacket* packet) {
    ooClass* cls = packet->fIn.ReadReferenceType();
    ooMethod* method = ReadMethodOf(packet->fIn, cls);
    if (cls == nullptr) return Reply(packet, kErrInvalidClass);
    if (method == nullptr) return Reply(packet, kErrInvalidMethodId);
    PacketOutputStream& out = packet->fOut;
    switch (packet->fCommand) {
        case 1: LineTable(out, method); break;
        case 2: {
            uint16_t error = VariableTable(out, method);
            if (error != kErrNone) out.Reset();
            return Reply(packet, error);
        }
        case 3: {
            ooByteCode* code = CodeOf(method);
            // A native method has no bytecode and is answered with a length of 0 and no bytes.
            uint32_t length = code != nullptr ? code->CodeLength() : 0;
            out.WriteInt(static_cast<int32_t>(length));
            // The debugger's own patches do not show: a breakpoint byte reads as the opcode
            // it covers.
            for (uint32_t i = 0; i < length; i++) {
                uint8_t byte = code->Code()[i];
                out.WriteByte(byte == 0xFF ? BreakpointCoveredOpcode(code->Code() + i) : byte);
            }
            break;
        }
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

// Lists the classes of a loader with their type tags. The id must be known, but it may stand for
// null, which selects the list from GetAllClasses instead of one loader's classes.
uint16_t ClassLoaderReferenceCommand(JDWPPacket* packet) {
    if (packet->fCommand != 1) return Reply(packet, kErrNotImplemented);
    ooObject* loader = packet->fIn.ReadObjectRef();
    if (!packet->fIn.LastIdKnown()) return Reply(packet, kErrInvalidObject);
    PacketOutputStream& out = packet->fOut;
    out.WriteInt(0);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooArray* classes = loader != nullptr ? SystemNameSpace()->GetClassesOfLoader(loader)
                                         : SystemNameSpace()->GetAllClasses(false);
    slots[0] = classes;
    int32_t count = 0;
    for (int32_t i = 0; i < classes->Length(); i++) {
        ooClass* cls = classes->fClass[i];
        // Empty entries and primitive classes are left out, so the array's length cannot serve as
        // the count.
        if (cls == nullptr || cls->IsPrimitive()) continue;
        out.WriteByte(JDWPTypeTag(cls));
        out.WriteClassRef(cls, false);
        count++;
    }
    // The walk is over and the array is no longer needed, so the slot is given up before Reply.
    UnlinkGCFrame(&frame);
    out.PatchFirstInt(count);
    return Reply(packet, kErrNone);
}

uint16_t ClassObjectReferenceCommand(JDWPPacket* packet) {
    if (packet->fCommand != 1) return Reply(packet, kErrNotImplemented);
    ooClass* cls = packet->fIn.ReadReferenceType();
    // The id names a class object, so a failed lookup is reported as an invalid object, unlike the
    // invalid class error of the type commands.
    if (cls == nullptr) return Reply(packet, kErrInvalidObject);
    packet->fOut.WriteByte(JDWPTypeTag(cls));
    packet->fOut.WriteClassRef(cls, false);
    return Reply(packet, kErrNone);
}
