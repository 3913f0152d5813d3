/*
 * Turns JDWP packets into typed values and back, over one shared pair of buffers. ReadPacket
 * splits the header into the packet record and puts the body into the input buffer, from which the
 * input stream's readers take big-endian values in order. The output stream's writers append
 * behind room kept for a header, which Send fills in last before passing the block to the
 * transport. Objects, classes and thread numbers travel as ids from the object heap's pointer
 * table. A failed read does not stop the caller: it yields zeros or null, so Failed and
 * LastIdKnown must be consulted.
 */
#include "Debugger/ooJDWPPacket.h"

#include <cstdio>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooTransport.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// The shared buffers: inline storage first; the output buffer moves to a native-heap block
// when a reply outgrows it and keeps that block for later packets.
struct Buffers {
    // Overwritten by the next ReadPacket, so anything that must outlive the packet has to be
    // copied out.
    uint8_t fInput[kJDWPInputCapacity];
    uint8_t fInlineOutput[kJDWPInputCapacity + kJDWPHeaderSize];
    // Points at fInlineOutput or at a native-heap block; comparing the two tells whether the block
    // has to be freed.
    uint8_t* fOutput;
    uint32_t fOutputCapacity;
};
Buffers* sBuffers;
// Numbers the packets built with id 0, starting at 1 so that 0 can mean "take the next one".
uint32_t sNextPacketId = 1;
ooJDWPTraffic sTraffic;

// Allocates the buffers on first use and then keeps them; the output pointer has to be aimed at
// the inline storage before anyone writes.
Buffers* SharedBuffers() {
    if (sBuffers == nullptr) {
        sBuffers = static_cast<Buffers*>(SafeNativeAlloc(sizeof(Buffers)));
        sBuffers->fOutput = sBuffers->fInlineOutput;
        sBuffers->fOutputCapacity = sizeof sBuffers->fInlineOutput;
    }
    return sBuffers;
}

// Writes the low bytes of the value, highest first: 0x1234 in 2 bytes shifts by 8 and then by 0,
// giving 12 34. Higher bits are dropped, so a sign-extended negative does no harm.
void PutBigEndian(uint8_t* at, uint64_t value, uint32_t bytes) {
    for (uint32_t i = 0; i < bytes; i++) at[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

uint64_t GetBigEndian(const uint8_t* at, uint32_t bytes) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < bytes; i++) value = (value << 8) | at[i];
    return value;
}

// Thread ids are pointer-table ids of thread numbers, which are far below any address.
const uint32_t kLargestThreadNumber = 0xFFFF;

// Tells the thread numbers 1 to 0xFFFF from real addresses in the same id table. Zero is excluded
// so that a null lookup is not taken for a thread.
bool IsThreadNumber(const void* address) {
    uint32_t word = reinterpret_cast<uint32_t>(address);
    return word != 0 && word <= kLargestThreadNumber;
}

}  // namespace

// ---- Identifiers.

uint32_t JDWPObjectToId(const void* address) {
    // Null becomes id 0, which the readers turn back into null.
    if (address == nullptr || gObjectHeap == nullptr) return 0;
    return gObjectHeap->PointerToID(const_cast<void*>(address));
}

// The result may be an object, a thread number or the boot loader's value, so a caller must sort
// these out before using it as an object.
void* JDWPIdToObject(uint32_t id) {
    if (id == 0 || gObjectHeap == nullptr) return nullptr;
    return gObjectHeap->IDToPointer(id);
}

void JDWPForgetIds() {
    if (gObjectHeap != nullptr) gObjectHeap->DeletePointerTable();
}

bool JDWPIsLiveObject(const void* address) {
    return address != nullptr && gObjectHeap != nullptr && gObjectHeap->IsObjectLocked(address);
}

ooJDWPTraffic& JDWPTraffic() { return sTraffic; }

void PrintAndClearTraffic() {
    std::fprintf(stderr, "===================================================\n");
    std::fprintf(stderr, "   Replies       : %08u\n", sTraffic.fReplies);
    std::fprintf(stderr, "   Initiates     : %08u\n", sTraffic.fInitiates);
    std::fprintf(stderr, "   Bytes sent    : %08u\n", sTraffic.fBytesSent);
    std::fprintf(stderr, "   Bytes received: %08u\n", sTraffic.fBytesReceived);
    std::fprintf(stderr, "===================================================\n");
    sTraffic = ooJDWPTraffic{0, 0, 0, 0};
}

ooClass* JDWPThreadClass() { return WellKnownClass(ooWK_java_lang_Thread); }
ooClass* JDWPStringClass() { return WellKnownClass(ooWK_java_lang_String); }
ooClass* JDWPClassClass() { return WellKnownClass(ooWK_java_lang_Class); }
ooClass* JDWPThreadGroupClass() { return WellKnownClass(ooWK_java_lang_ThreadGroup); }

uint8_t JDWPTypeTag(ooClass* cls) {
    if (cls == nullptr) return 1;
    if (cls->IsInterface()) return 2;
    // Every array type is an array to the debugger, whatever its elements: a debugger
    // takes a type tag of 1 for a class with fields and methods.
    if (cls->IsArrayClass()) return 3;
    return 1;
}

// ---- Output.

uint8_t* PacketOutputStream::Data() { return SharedBuffers()->fOutput; }

// Starts behind the 11 header bytes, which Send fills in once the length is known.
void PacketOutputStream::Reset() { fPosition = kJDWPHeaderSize; }

// Makes room for n more bytes, moving the buffer if needed, so a pointer taken from Data() earlier
// may no longer be valid. A full inline buffer of 5011 bytes asked for 100 more becomes 5011 + 100
// + 1024 = 6135 bytes.
void PacketOutputStream::Ensure(uint32_t n) {
    Buffers* buffers = SharedBuffers();
    // The position never passes the capacity, so the subtraction cannot wrap, whereas adding n to
    // the position could.
    if (buffers->fOutputCapacity - fPosition >= n) return;
    uint32_t capacity = buffers->fOutputCapacity + n + 1024;
    uint8_t* block = static_cast<uint8_t*>(NativeAllocBuffer(capacity));
    std::memcpy(block, buffers->fOutput, fPosition);
    // The inline storage is part of the Buffers block and must not be freed by itself. The old
    // block is released only after its contents have been copied.
    if (buffers->fOutput != buffers->fInlineOutput) NativeFreeBuffer(buffers->fOutput);
    buffers->fOutput = block;
    buffers->fOutputCapacity = capacity;
}

void PacketOutputStream::WriteBytes(const void* bytes, uint32_t count) {
    Ensure(count);
    // Data() is asked for after Ensure, which may have replaced the buffer.
    std::memcpy(Data() + fPosition, bytes, count);
    fPosition += count;
}

namespace {
// Joins the optional tag and the value into one write; 9 bytes hold a tag and the widest value. A
// tagged int 1 becomes 'I' 00 00 00 01.
void PutTagged(PacketOutputStream* out, bool tagged, uint8_t tag, uint64_t value, uint32_t bytes) {
    uint8_t data[9];
    uint32_t n = 0;
    if (tagged) data[n++] = tag;
    PutBigEndian(data + n, value, bytes);
    out->WriteBytes(data, n + bytes);
}
}  // namespace

void PacketOutputStream::WriteByte(uint8_t value, bool tagged) { PutTagged(this, tagged, kTagByte, value, 1); }
void PacketOutputStream::WriteBoolean(uint32_t value, bool tagged) {
    // Any value other than 0 goes out as 1.
    PutTagged(this, tagged, kTagBoolean, value != 0 ? 1 : 0, 1);
}
void PacketOutputStream::WriteChar(uint16_t value, bool tagged) { PutTagged(this, tagged, kTagChar, value, 2); }
void PacketOutputStream::WriteShort(int16_t value, bool tagged) {
    PutTagged(this, tagged, kTagShort, static_cast<uint16_t>(value), 2);
}
void PacketOutputStream::WriteInt(int32_t value, bool tagged) {
    PutTagged(this, tagged, kTagInt, static_cast<uint32_t>(value), 4);
}
void PacketOutputStream::WriteFloat(float value, bool tagged) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the number, so 1.0f is sent as 3F 80 00 00.
    std::memcpy(&bits, &value, 4);
    PutTagged(this, tagged, kTagFloat, bits, 4);
}
void PacketOutputStream::WriteLong(int64_t value, bool tagged) {
    PutTagged(this, tagged, kTagLong, static_cast<uint64_t>(value), 8);
}
void PacketOutputStream::WriteDouble(double value, bool tagged) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    PutTagged(this, tagged, kTagDouble, bits, 8);
}

// Writes a length in bytes, not characters, and then the text without a NUL. A null string reads
// as an empty one on the other side.
void PacketOutputStream::WriteString(ooString* string) {
    if (string == nullptr) {
        WriteCString("");
        return;
    }
    // Must come before the length and the characters are asked for, since both are taken from the
    // UTF-8 form.
    ooString::EnsureUTF8(string);
    uint32_t length = string->UTFLength();
    WriteInt(static_cast<int32_t>(length));
    WriteBytes(string->UTFChars(), length);
}

void PacketOutputStream::WriteCString(const char* text) {
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    WriteInt(static_cast<int32_t>(length));
    WriteBytes(text, length);
}

// Overwrites 4 bytes already written and leaves the position alone, so it makes no room of its
// own.
void PacketOutputStream::PutU32At(uint32_t offset, uint32_t value) { PutBigEndian(Data() + offset, value, 4); }

// Fills in the first word of the body, at offset 11, for a count that is known only after the
// entries are written. A word must have been written there first.
void PacketOutputStream::PatchFirstInt(int32_t value) {
    PutU32At(kJDWPHeaderSize, static_cast<uint32_t>(value));
}

void PacketOutputStream::WriteID(uint32_t id) { PutTagged(this, false, 0, id, 8); }

namespace {
void WriteRef(PacketOutputStream* out, uint8_t tag, const void* address, bool tagged) {
    if (tagged) out->WriteByte(tag);
    out->WriteID(JDWPObjectToId(address));
}
}  // namespace

void PacketOutputStream::WriteStringRef(ooObject* string, bool tagged) { WriteRef(this, kTagString, string, tagged); }
void PacketOutputStream::WriteThread(ooThread* thread, bool tagged) {
    // The thread's number, not the record's address, goes into the pointer table; ReadThread and
    // ReadObjectRef recognise it by its range.
    const void* number = thread != nullptr ? reinterpret_cast<const void*>(thread->fThreadNumber) : nullptr;
    WriteRef(this, kTagThread, number, tagged);
}
void PacketOutputStream::WriteClassRef(ooClass* cls, bool tagged) { WriteRef(this, kTagClassObject, cls, tagged); }
void PacketOutputStream::WriteThreadGroup(ooObject* group, bool tagged) {
    WriteRef(this, kTagThreadGroup, group, tagged);
}
void PacketOutputStream::WriteClassLoader(ooObject* loader, bool tagged) {
    // The boot loader gets an id of its own rather than 0. ReadObjectRef turns that id back into
    // null but still counts it as known.
    const void* address = loader != nullptr ? static_cast<const void*>(loader)
                                            : reinterpret_cast<const void*>(kBootLoaderAddress);
    WriteRef(this, kTagClassLoader, address, tagged);
}
void PacketOutputStream::WriteArrayRef(ooObject* array, bool tagged) { WriteRef(this, kTagArray, array, tagged); }

// Picks the tag from the object's class: arrays, strings, classes and thread groups have their
// own, the rest and null use 'L'. The subclass tests are skipped while the class to compare with
// is not loaded.
void PacketOutputStream::WriteObjectRef(ooObject* object, bool tagged) {
    uint8_t tag = kTagObject;
    if (object != nullptr) {
        ooClass* cls = object->Class();
        if (cls->IsArrayClass()) {
            tag = kTagArray;
        } else if (cls == JDWPStringClass()) {
            tag = kTagString;
        } else if (cls == JDWPClassClass()) {
            tag = kTagClassObject;
        } else if (JDWPThreadClass() != nullptr && ooClass::IsSubclassOf(cls, JDWPThreadClass())) {
            // A thread object is named by its thread's id, so that the debugger sees one
            // thread however it reached it; a thread that has no record is a plain object.
            ooThread* thread = ooJThread::FindByObject(object);
            if (thread != nullptr) {
                WriteThread(thread, tagged);
                return;
            }
        } else if (JDWPThreadGroupClass() != nullptr && ooClass::IsSubclassOf(cls, JDWPThreadGroupClass())) {
            tag = kTagThreadGroup;
        }
    }
    WriteRef(this, tag, object, tagged);
}

void PacketOutputStream::WriteVoid(bool tagged) {
    // Void has no value bytes, so the untagged form writes nothing at all.
    if (tagged) WriteByte(kTagVoid);
}

// Chooses the width on the wire from the value's own tag. The two flags are separate because some
// replies tag references but leave primitives bare, as array regions do.
void PacketOutputStream::WriteValue(const ooValue& value, bool tagObjects, bool tagPrimitives) {
    int64_t integer = ooValueMD_GetLong(&value.fValue);
    switch (value.fTag) {
        case kValueBoolean: WriteBoolean(static_cast<uint32_t>(integer), tagPrimitives); return;
        case kValueByte: WriteByte(static_cast<uint8_t>(integer), tagPrimitives); return;
        case kValueChar: WriteChar(static_cast<uint16_t>(integer), tagPrimitives); return;
        case kValueShort: WriteShort(static_cast<int16_t>(integer), tagPrimitives); return;
        case kValueInt: WriteInt(static_cast<int32_t>(integer), tagPrimitives); return;
        case kValueLong: WriteLong(integer, tagPrimitives); return;
        // A float is fetched as a double and narrowed here, matching ReadValue, which stores it
        // through the double form.
        case kValueFloat: WriteFloat(static_cast<float>(ooValueMD_GetDouble(&value.fValue)), tagPrimitives); return;
        case kValueDouble: WriteDouble(ooValueMD_GetDouble(&value.fValue), tagPrimitives); return;
        case kValueObject: WriteObjectRef(value.fValue.fObject, tagObjects); return;
        default: WriteVoid(tagPrimitives); return;
    }
}

// A location is 21 bytes in both branches: 1 for the type tag, 8 for the class, 4 for the method
// and 8 for the index. A null class gives the same layout filled with zeros.
void PacketOutputStream::WriteLocation(ooClass* cls, ooMethod* method, int64_t index) {
    if (cls == nullptr) {
        WriteByte(0);
        WriteID(0);
        WriteInt(0);
        WriteLong(0);
        return;
    }
    WriteByte(cls->IsInterface() ? 2 : 1);
    WriteClassRef(cls, false);
    // The method id is the record's address itself and does not pass through the pointer table;
    // ReadLocation casts it straight back.
    WriteInt(static_cast<int32_t>(reinterpret_cast<uint32_t>(method)));
    WriteLong(index);
}

// ---- Input.

const uint8_t* PacketInputStream::Take(uint32_t n) {
    // Once failed, a stream stays failed until Reset, so a caller can do several reads and check
    // once. The remaining length is compared with n because adding n to the position could wrap.
    if (fFailed || fLength - fPosition < n) {
        fFailed = true;
        return nullptr;
    }
    const uint8_t* at = SharedBuffers()->fInput + fPosition;
    fPosition += n;
    return at;
}

// A 0 from a failed read looks like a real 0; only Failed() tells them apart. The other number
// readers share this rule.
uint8_t PacketInputStream::ReadByte() {
    const uint8_t* at = Take(1);
    return at != nullptr ? at[0] : 0;
}
bool PacketInputStream::ReadBoolean() { return ReadByte() != 0; }
uint16_t PacketInputStream::ReadChar() {
    const uint8_t* at = Take(2);
    return at != nullptr ? static_cast<uint16_t>(GetBigEndian(at, 2)) : 0;
}
// Reuses the unsigned bits, so FF FF reads as -1.
int16_t PacketInputStream::ReadShort() { return static_cast<int16_t>(ReadChar()); }
uint32_t PacketInputStream::ReadU32() {
    const uint8_t* at = Take(4);
    return at != nullptr ? static_cast<uint32_t>(GetBigEndian(at, 4)) : 0;
}
int32_t PacketInputStream::ReadInt() { return static_cast<int32_t>(ReadU32()); }
float PacketInputStream::ReadFloat() {
    uint32_t bits = ReadU32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}
int64_t PacketInputStream::ReadLong() {
    const uint8_t* at = Take(8);
    return at != nullptr ? static_cast<int64_t>(GetBigEndian(at, 8)) : 0;
}
double PacketInputStream::ReadDouble() {
    uint64_t bits = static_cast<uint64_t>(ReadLong());
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// Always reads both words, so the stream stays in step even when the id is rejected.
uint32_t PacketInputStream::ReadID() {
    uint32_t high = ReadU32();
    uint32_t low = ReadU32();
    // The rejected id must not be 0, or it would pass for a null reference.
    return high != 0 ? ~0u : low;
}

// Bounds the loops that callers run over the count. With 20 bytes left and 5 per entry, 4 is
// accepted and 5 is refused.
int32_t PacketInputStream::ReadCount(uint32_t bytesPerEntry) {
    int32_t count = ReadInt();
    if (fFailed) return 0;
    // Dividing the remaining bytes avoids the overflow that count times size could have. An entry
    // size of 0 skips the room check, and the division with it, leaving only negative counts
    // refused.
    if (count < 0 || (bytesPerEntry != 0 && static_cast<uint32_t>(count) > Remaining() / bytesPerEntry)) {
        fFailed = true;
        return 0;
    }
    return count;
}

// The caller owns the copy. The length is checked against the body before allocating, so a large
// count cannot cause a large allocation, nor can length + 1 wrap.
char* PacketInputStream::ReadCString() {
    uint32_t length = ReadU32();
    if (fFailed || length > Remaining()) {
        fFailed = true;
        return nullptr;
    }
    const uint8_t* at = Take(length);
    char* copy = static_cast<char*>(SafeNativeAlloc(length + 1));
    std::memcpy(copy, at, length);
    copy[length] = '\0';
    return copy;
}

// Null has several meanings, told apart by the flags: id 0 and the boot loader leave the id known,
// a lost object or thread does not, and a short body sets the failed flag.
ooObject* PacketInputStream::ReadObjectRef() {
    uint32_t id = ReadID();
    fLastIdKnown = true;
    if (id == 0 || fFailed) return nullptr;
    void* address = JDWPIdToObject(id);
    if (address == nullptr) {
        fLastIdKnown = false;
        return nullptr;
    }
    if (reinterpret_cast<uint32_t>(address) == kBootLoaderAddress) return nullptr;
    if (IsThreadNumber(address)) {
        ooThread* thread = ooJThread::FindById(reinterpret_cast<uint32_t>(address));
        // The thread's number may still be in the table after its record is gone; without a
        // java.lang.Thread object there is nothing to hand back, so the id counts as unknown.
        if (thread == nullptr || thread->fJavaThread == nullptr) fLastIdKnown = false;
        return thread != nullptr ? thread->fJavaThread : nullptr;
    }
    return static_cast<ooObject*>(address);
}

// Stricter than ReadObjectRef: every null result clears fLastIdKnown, even for id 0, so callers
// need only one test.
ooClass* PacketInputStream::ReadReferenceType() {
    ooObject* object = ReadObjectRef();
    if (object == nullptr) {
        fLastIdKnown = false;  // a null type names no class
        return nullptr;
    }
    if (object->Class() != JDWPClassClass()) {
        fLastIdKnown = false;
        return nullptr;
    }
    // The class record doubles as its java.lang.Class object, so the checked reference can be used
    // as the record directly.
    return reinterpret_cast<ooClass*>(object);
}

ooThread* PacketInputStream::ReadThread() {
    uint32_t id = ReadID();
    fLastIdKnown = true;
    void* address = fFailed || id == 0 ? nullptr : JDWPIdToObject(id);
    // A null address is no thread number either, so id 0, unknown ids and ids of ordinary objects
    // all end here. Only id 0 stays known.
    if (!IsThreadNumber(address)) {
        fLastIdKnown = id == 0;
        return nullptr;
    }
    // A thread that has ended keeps its id known: it reads as null.
    return ooJThread::FindById(reinterpret_cast<uint32_t>(address));
}

// Takes nothing from the packet; it tests an id already read. Id 0 and a failed stream answer
// false, since neither is an unknown thread.
bool PacketInputStream::ReadThreadIdUnknown(uint32_t id) {
    if (fFailed || id == 0) return false;
    return !IsThreadNumber(JDWPIdToObject(id));
}

ooObject* PacketInputStream::ReadTaggedObject(uint8_t* tag) {
    ooObject* object = ReadObjectRef();
    *tag = kTagObject;
    if (object == nullptr) {
        *tag = kTagThread;
        return nullptr;
    }
    // The class decides the tag, so a subclass of Thread or ThreadGroup is tagged like its base.
    ooClass* cls = object->Class();
    if (JDWPThreadClass() != nullptr && ooClass::IsSubclassOf(cls, JDWPThreadClass())) {
        *tag = kTagThread;
    } else if (JDWPThreadGroupClass() != nullptr && ooClass::IsSubclassOf(cls, JDWPThreadGroupClass())) {
        *tag = kTagThreadGroup;
    }
    return object;
}

// Reads a tag and then a value of the matching width. It answers false for a tag it does not
// handle, a reference whose id is unknown, or a body that is too short.
bool PacketInputStream::ReadValue(ooValue* value) {
    uint8_t tag = ReadByte();
    *value = ooValue_OfLong(kValueNone, 0);
    switch (tag) {
        // The signed cast extends the sign, so FF is held as -1, just as a Java byte would be.
        case kTagByte: *value = ooValue_OfLong(kValueByte, static_cast<int8_t>(ReadByte())); break;
        case kTagBoolean: *value = ooValue_OfLong(kValueBoolean, ReadBoolean() ? 1 : 0); break;
        case kTagChar: *value = ooValue_OfLong(kValueChar, ReadChar()); break;
        case kTagShort: *value = ooValue_OfLong(kValueShort, ReadShort()); break;
        case kTagInt: *value = ooValue_OfLong(kValueInt, ReadInt()); break;
        case kTagLong: *value = ooValue_OfLong(kValueLong, ReadLong()); break;
        case kTagFloat: *value = ooValue_OfDouble(kValueFloat, ReadFloat()); break;
        case kTagDouble: *value = ooValue_OfDouble(kValueDouble, ReadDouble()); break;
        case kTagObject:
        case kTagArray:
        case kTagClassObject:
        case kTagThreadGroup:
        case kTagClassLoader:
        case kTagString:
        case kTagThread:
            value->fValue.fLong = 0;
            value->fValue.fObject = ReadObjectRef();
            value->fTag = kValueObject;
            // A null reference from id 0 is a valid value; only an id that names nothing is
            // refused.
            if (!fLastIdKnown) return false;
            break;
        default: return false;
    }
    return !fFailed;
}

// Reads the layout WriteLocation produces. The type tag is only stepped over. The reads after the
// class leave LastIdKnown untouched, so it still tells afterwards whether the class was found.
void PacketInputStream::ReadLocation(ooClass** cls, ooMethod** method, int64_t* index) {
    ReadByte();
    *cls = ReadReferenceType();
    *method = reinterpret_cast<ooMethod*>(ReadU32());
    *index = ReadLong();
}

// ---- Packets.

JDWPPacket::JDWPPacket(ooTransport* transport, int commandSet, int command, uint32_t id)
    : fId(id != 0 ? id : sNextPacketId++), fCommandSet(commandSet), fCommand(command), fFlags(0),
      fTransport(transport) {
    SharedBuffers();
}

// Fills the header fields before any refusal, so the caller still has the id to answer with.
bool ReadPacket(JDWPPacket* packet, ooTransport* transport) {
    uint8_t header[kJDWPHeaderSize];
    transport->Read(header, kJDWPHeaderSize);
    uint32_t length = static_cast<uint32_t>(GetBigEndian(header, 4));
    packet->fId = static_cast<uint32_t>(GetBigEndian(header + 4, 4));
    packet->fFlags = header[8];
    // In a reply these two bytes hold the error code instead of a command set and command.
    packet->fCommandSet = header[9];
    packet->fCommand = header[10];
    packet->fTransport = transport;
    packet->fOut.Reset();
    // The body counts as empty until it has been received, so reads on a refused packet fail
    // instead of seeing old bytes.
    packet->fIn.Reset(0);
    // A length that cannot be a packet leaves no way to find the next header.
    if (length < kJDWPHeaderSize || length > kJDWPLargestPacket) ThrowTransportException(kTransportClosed);
    sTraffic.fBytesReceived += length;
    // Cannot wrap, because lengths below 11 were turned away above. A length of exactly 11 gives
    // an empty body and no second read.
    uint32_t body = length - kJDWPHeaderSize;
    if (body <= kJDWPInputCapacity) {
        if (body != 0) transport->Read(SharedBuffers()->fInput, body);
        packet->fIn.Reset(body);
        return true;
    }
    // Too long for the input buffer: read it away so the next packet starts in step.
    while (body != 0) {
        // A body of 12000 bytes is read away in pieces of 5000, 5000 and 2000.
        uint32_t piece = body < kJDWPInputCapacity ? body : kJDWPInputCapacity;
        transport->Read(SharedBuffers()->fInput, piece);
        body -= piece;
    }
    return false;
}

namespace {
// Writes the header over the room kept at the start of the buffer and sends everything in one
// write. It must come last, as the length is the position reached, header included.
void Send(JDWPPacket* packet, uint8_t flags, uint8_t high, uint8_t low) {
    PacketOutputStream& out = packet->fOut;
    uint32_t length = out.Position();
    uint8_t* data = out.Data();
    PutBigEndian(data, length, 4);
    PutBigEndian(data + 4, packet->fId, 4);
    data[8] = flags;
    data[9] = high;
    data[10] = low;
    packet->fTransport->Write(data, length);
    sTraffic.fBytesSent += length;
}
}  // namespace

void SendCommand(JDWPPacket* packet) {
    // Flags of 0 mark a command, with the set and the command in the last two header bytes.
    Send(packet, 0x00, static_cast<uint8_t>(packet->fCommandSet), static_cast<uint8_t>(packet->fCommand));
    sTraffic.fInitiates++;
}

void SendReply(JDWPPacket* packet, uint16_t error) {
    // The flag 0x80 marks a reply, and the packet's id is left as received so the debugger can
    // match it to its request. The error takes the last two header bytes, high byte first: 0x01F4
    // goes out as 01 F4.
    Send(packet, 0x80, static_cast<uint8_t>(error >> 8), static_cast<uint8_t>(error));
    sTraffic.fReplies++;
}
