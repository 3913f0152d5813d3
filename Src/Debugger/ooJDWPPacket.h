// The JDWP wire layer: the packet header (11 bytes, big-endian: length, id, flags, then
// command set and command, or the error code of a reply), the two shared buffers packets
// are received into and built in, and the typed readers and writers over them.
//
// Only one packet is built at a time (the debug server's command lock serialises the
// threads that build them), so all packets share one input and one output buffer.
//
// Reads never pass the end of the received body: a read that would sets the stream's
// failed flag and yields 0, and the command then answers with an argument error.
#ifndef OO_JDWP_PACKET_H
#define OO_JDWP_PACKET_H

#include <cstdint>

#include "ClassLoading/Records/ooValue.h"

class ooTransport;
struct ooClass;
struct ooMethod;
struct ooObject;
struct ooString;
struct ooThread;

// The largest body the input buffer holds; a longer one is drained and refused.
const uint32_t kJDWPInputCapacity = 5000;
// A length beyond this is not taken for a packet at all: the connection is dropped.
const uint32_t kJDWPLargestPacket = 1u << 20;
const uint32_t kJDWPHeaderSize = 11;

// JDWP tags of values.
enum : uint8_t {
    kTagArray = '[', kTagByte = 'B', kTagChar = 'C', kTagObject = 'L', kTagFloat = 'F',
    kTagDouble = 'D', kTagInt = 'I', kTagLong = 'J', kTagShort = 'S', kTagVoid = 'V',
    kTagBoolean = 'Z', kTagString = 's', kTagThread = 't', kTagThreadGroup = 'g',
    kTagClassLoader = 'l', kTagClassObject = 'c',
};

// The value written for the boot class loader, which has no object.
const uint32_t kBootLoaderAddress = 0xAABBCCDDu;

class PacketOutputStream {
public:
    void Reset();
    uint32_t Position() const { return fPosition; }
    uint8_t* Data();

    void WriteByte(uint8_t value, bool tagged = false);
    void WriteBoolean(uint32_t value, bool tagged = false);
    void WriteChar(uint16_t value, bool tagged = false);
    void WriteShort(int16_t value, bool tagged = false);
    void WriteInt(int32_t value, bool tagged = false);
    void WriteFloat(float value, bool tagged = false);
    void WriteLong(int64_t value, bool tagged = false);
    void WriteDouble(double value, bool tagged = false);
    void WriteString(ooString* string);
    void WriteCString(const char* text);
    void WriteBytes(const void* bytes, uint32_t count);
    void PatchFirstInt(int32_t value);
    // Raw header and body words.
    void PutU32At(uint32_t offset, uint32_t value);
    void WriteID(uint32_t id);  // as 8 bytes, high word 0

    void WriteStringRef(ooObject* string, bool tagged);
    void WriteThread(ooThread* thread, bool tagged);
    void WriteClassRef(ooClass* cls, bool tagged);
    void WriteThreadGroup(ooObject* group, bool tagged);
    void WriteClassLoader(ooObject* loader, bool tagged);
    void WriteArrayRef(ooObject* array, bool tagged);
    void WriteObjectRef(ooObject* object, bool tagged);
    void WriteVoid(bool tagged);
    void WriteValue(const ooValue& value, bool tagObjects, bool tagPrimitives);
    void WriteLocation(ooClass* cls, ooMethod* method, int64_t index);

private:
    void Ensure(uint32_t n);

    uint32_t fPosition = kJDWPHeaderSize;
};

class PacketInputStream {
public:
    void Reset(uint32_t length) {
        fPosition = 0;
        fLength = length;
        fFailed = false;
    }
    bool Failed() const { return fFailed; }
    uint32_t Remaining() const { return fLength - fPosition; }

    uint8_t ReadByte();
    bool ReadBoolean();
    uint16_t ReadChar();
    int16_t ReadShort();
    int32_t ReadInt();
    float ReadFloat();
    int64_t ReadLong();
    double ReadDouble();
    uint32_t ReadU32();
    // The 8-byte identifier; one whose high word is not 0 names nothing (reads as ~0).
    uint32_t ReadID();
    // A count that must leave room for at least minimum bytes per entry in the body;
    // anything else marks the stream failed and yields 0.
    int32_t ReadCount(uint32_t bytesPerEntry);
    // A native-heap copy with a NUL, or null (failed) when the count passes the body.
    char* ReadCString();

    ooObject* ReadObjectRef();
    ooClass* ReadReferenceType();  // null for an id that names no class
    // The thread of a thread id; null for id 0, an ended thread (id known) and an id never
    // handed out (not known).
    ooThread* ReadThread();
    // Whether a thread id read with ReadID names no thread the debugger was given.
    bool ReadThreadIdUnknown(uint32_t id);
    // The object and its tag: a thread id gives the thread's java.lang.Thread object.
    ooObject* ReadTaggedObject(uint8_t* tag);
    bool ReadValue(ooValue* value);
    void ReadLocation(ooClass** cls, ooMethod** method, int64_t* index);
    // Whether the last reference read named something the debugger was given (an id it
    // holds that is no longer known reads as null and sets this to false).
    bool LastIdKnown() const { return fLastIdKnown; }

private:
    const uint8_t* Take(uint32_t n);

    uint32_t fPosition = 0;
    uint32_t fLength = 0;
    bool fFailed = false;
    bool fLastIdKnown = true;
};

// One command or reply being handled: a received packet and its reply share the record.
struct JDWPPacket {
    JDWPPacket(ooTransport* transport, int commandSet, int command, uint32_t id);

    PacketInputStream fIn;
    PacketOutputStream fOut;
    uint32_t fId;
    int fCommandSet;
    int fCommand;
    uint8_t fFlags;
    ooTransport* fTransport;
};

// Reads one packet: header and body. A body longer than the input buffer is read and
// dropped; the answer is then false (the caller replies an error), true otherwise. A length
// below 11 or beyond kJDWPLargestPacket closes the connection (transport code 0).
bool ReadPacket(JDWPPacket* packet, ooTransport* transport);
void SendCommand(JDWPPacket* packet);
void SendReply(JDWPPacket* packet, uint16_t error);

// The identifier service: the object heap's pointer table (ids of freed objects are
// forgotten by the collector, ids of moved objects follow them).
uint32_t JDWPObjectToId(const void* address);
void* JDWPIdToObject(uint32_t id);
// Forgets every id handed out.
void JDWPForgetIds();
// Whether the address is an object the heap knows as live (not freed, not a record).
bool JDWPIsLiveObject(const void* address);

// The four traffic counters, printed and cleared when a debugger's state is disposed.
struct ooJDWPTraffic {
    uint32_t fReplies;
    uint32_t fInitiates;
    uint32_t fBytesSent;
    uint32_t fBytesReceived;
};
ooJDWPTraffic& JDWPTraffic();
void PrintAndClearTraffic();

// The type tag of a class: 2 interface, 3 array, 1 otherwise.
uint8_t JDWPTypeTag(ooClass* cls);
// The class of java/lang/Thread, String, Class, ThreadGroup (null until loaded).
ooClass* JDWPThreadClass();
ooClass* JDWPStringClass();
ooClass* JDWPClassClass();
ooClass* JDWPThreadGroupClass();

#endif  // OO_JDWP_PACKET_H
