// The JDWP command sets. ProcessPacket dispatches a received command by its command set
// to the set's handler, which reads the arguments, writes the reply body and answers.
#ifndef OO_JDWP_COMMANDS_H
#define OO_JDWP_COMMANDS_H

#include <cstdint>

#include "Debugger/ooJDWPPacket.h"

struct ooField;
struct ooClass;
struct ooMethod;
struct ooObject;
struct ooString;

// JDWP error codes.
enum : uint16_t {
    kErrNone = 0,
    kErrInvalidThread = 10,
    kErrInvalidThreadGroup = 11,
    kErrThreadNotSuspended = 13,
    kErrInvalidObject = 20,
    kErrInvalidClass = 21,
    kErrInvalidMethodId = 23,
    kErrInvalidFieldId = 25,
    kErrInvalidFrameId = 30,
    kErrTypeMismatch = 34,
    kErrInvalidSlot = 35,
    kErrNotImplemented = 99,
    kErrIllegalArgument = 103,
    kErrInternal = 113,
    kErrAlreadyInvoking = 502,
    kErrInvalidIndex = 503,
    kErrInvalidString = 506,
    kErrInvalidArray = 508,
    kErrNativeMethod = 511,
};

// Dispatches one command; true when the VM is to exit after the reply (*exitCode set).
bool ProcessPacket(JDWPPacket* packet, int32_t* exitCode);

// The handlers of the command sets: each answers the packet (or, for a deferred
// invocation, leaves the answer to the invoking thread). A handler returns the error it
// replied with.
uint16_t VirtualMachineCommand(JDWPPacket* packet, bool* exit, int32_t* exitCode);
uint16_t ReferenceTypeCommand(JDWPPacket* packet);
uint16_t ClassTypeCommand(JDWPPacket* packet);
uint16_t ArrayTypeCommand(JDWPPacket* packet);
uint16_t MethodCommand(JDWPPacket* packet);
uint16_t ObjectReferenceCommand(JDWPPacket* packet);
uint16_t StringReferenceCommand(JDWPPacket* packet);
uint16_t ThreadReferenceCommand(JDWPPacket* packet);
uint16_t ThreadGroupReferenceCommand(JDWPPacket* packet);
uint16_t ArrayReferenceCommand(JDWPPacket* packet);
uint16_t ClassLoaderReferenceCommand(JDWPPacket* packet);
uint16_t StackFrameCommand(JDWPPacket* packet);
uint16_t ClassObjectReferenceCommand(JDWPPacket* packet);
uint16_t EventRequestCommand(JDWPPacket* packet);
// ClassType.InvokeMethod and NewInstance (receiver null), ObjectReference.InvokeMethod.
uint16_t InvokeCommand(JDWPPacket* packet, ooClass* cls, ooObject* receiver, bool construct);

// Answers the packet with the error (an argument that ran past the body answers
// ILLEGAL_ARGUMENT instead of what the handler found).
uint16_t Reply(JDWPPacket* packet, uint16_t error);

// Checks of ids against the VM's records.
ooClass* LinkedSuperClass(ooClass* cls);  // null before linking and for java/lang/Object
bool IsMethodOf(ooClass* cls, ooMethod* method);   // declared in cls or a superclass
bool IsFieldOf(ooClass* cls, ooField* field);      // cls, its superclasses or interfaces
ooMethod* ReadMethodOf(PacketInputStream& in, ooClass* cls);  // null: not one of cls's
ooField* ReadFieldOf(PacketInputStream& in, ooClass* cls);

// Whether an object of the class may be stored where the descriptor ("Ljava/lang/Object;",
// "[I") is declared: the class, a superclass or an interface of it has that name.
bool ConformsTo(ooClass* cls, const char* descriptor);
// The constant-pool text at the index of the class, or null.
ooString* LocalDescriptor(ooClass* cls, uint16_t index);

// The type's signature as a JDWP string: "L<name>;" for a class, the descriptor for an
// array class, the letter for a primitive.
void WriteSignature(PacketOutputStream& out, ooClass* cls);

// Field values through the class-file signature: reading one of its type from the packet
// (false for a type letter outside B C D F I J L S Z [ or a bad object id).
bool ReadUntaggedValue(PacketInputStream& in, char type, ooValue* value);
// The VM-side store of a field, inside a try frame: false when the store threw.
bool StoreField(ooField* field, ooObject* object, ooClass* declaring, const ooValue& value);
bool LoadField(ooField* field, ooObject* object, ooClass* declaring, ooValue* value);

// The objects held against collection (DisableCollection): 50 cells.
void HoldObject(ooObject* object);
void ReleaseHeldObject(ooObject* object);  // null: the first held one

#endif  // OO_JDWP_COMMANDS_H
