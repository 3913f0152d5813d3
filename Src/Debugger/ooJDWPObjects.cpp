// The command sets about objects: ObjectReference (9), StringReference (10) and
// ArrayReference (13).
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooJDWPCommands.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooJThread.h"

namespace {

// Looks each requested field up in the object's own class and answers the values in the order
// asked. The count goes out before any value, and the returned code is what ObjectReferenceCommand
// hands to Reply.
uint16_t GetValues(JDWPPacket* packet, ooObject* object) {
    PacketInputStream& in = packet->fIn;
    PacketOutputStream& out = packet->fOut;
    // Each entry takes at least 4 bytes, so 3 fields need 12 bytes left in the body. A count that
    // cannot fit reads as 0 with the stream marked failed; the loop is then skipped and the failed
    // flag carries the error.
    int32_t count = in.ReadCount(4);
    out.WriteInt(count);
    for (int32_t i = 0; i < count; i++) {
        ooField* field = ReadFieldOf(in, object->Class());
        if (field == nullptr) return kErrInvalidFieldId;
        ooValue value;
        if (!LoadField(field, object, field->fClass, &value)) return kErrInternal;
        // Both flags are set because each field may have a different type, so primitives need a
        // tag here too, unlike the elements of an array region.
        out.WriteValue(value, true, true);
    }
    return kErrNone;
}

// Stores each value as soon as it is read, so an error at a later entry leaves the earlier fields
// already changed.
uint16_t SetValues(JDWPPacket* packet, ooObject* object) {
    PacketInputStream& in = packet->fIn;
    // An entry is at least 5 bytes, the smallest value being a single byte. With 12 bytes left, 2
    // entries are accepted and 3 are refused.
    int32_t count = in.ReadCount(5);
    for (int32_t i = 0; i < count; i++) {
        ooField* field = ReadFieldOf(in, object->Class());
        if (field == nullptr) return kErrInvalidFieldId;
        ooValue value;
        // The value has no tag on the wire, so the first letter of the field's signature decides
        // how many bytes are taken.
        if (!ReadUntaggedValue(in, field->fSignature->UTFChars()[0], &value)) {
            return in.Failed() ? kErrNone : kErrInvalidObject;
        }
        if (!StoreField(field, object, field->fClass, value)) return kErrInvalidObject;
    }
    return kErrNone;
}

}  // namespace

// Every command in this set starts with an object id, so it is read once here before the dispatch.
// Whether the id was known is saved at once, because the next reference read overwrites that
// answer.
uint16_t ObjectReferenceCommand(JDWPPacket* packet) {
    PacketInputStream& in = packet->fIn;
    PacketOutputStream& out = packet->fOut;
    uint8_t tag;
    ooObject* object = in.ReadTaggedObject(&tag);
    bool known = in.LastIdKnown();
    // This must come before the check for unknown ids: for this command an unknown id is the
    // answer itself, not an error.
    if (packet->fCommand == 9) {  // IsCollected
        if (in.Failed()) return Reply(packet, kErrNone);
        out.WriteBoolean(!known);
        return Reply(packet, kErrNone);
    }
    if (!known) return Reply(packet, kErrInvalidObject);
    // A null object with a known id means either id 0, the boot loader's id, or a body that ended
    // too early; only the last leaves the error to the failed flag.
    if (object == nullptr) return Reply(packet, in.Failed() ? kErrNone : kErrInvalidObject);
    switch (packet->fCommand) {
        case 1:
            out.WriteByte(JDWPTypeTag(object->Class()));
            out.WriteClassRef(object->Class(), false);
            break;
        case 2: return Reply(packet, GetValues(packet, object));
        case 3: return Reply(packet, SetValues(packet, object));
        case 5: {
            // Without a monitor record the object is not locked and nobody waits on it.
            ooJThread::LockThreadQueue();
            // An object nobody has locked is answered with thread id 0 and an entry count of 0.
            ooThread* owner = nullptr;
            int32_t entries = 0;
            if (object->fMonitor != nullptr) {
                ooCriticalSectionMD* section = static_cast<ooCriticalSectionMD*>(object->fMonitor);
                if (section->fOwningThread != 0) {
                    owner = ooJThread::FindByLinuxIDUnlocked(section->fOwningThread);
                    entries = static_cast<int32_t>(section->fEnterCount);
                }
            }
            out.WriteThread(owner, false);
            out.WriteInt(entries);
            // The number of waiters is known only after the walk, so a 0 is written and patched
            // later. An offset is kept, not a pointer, because writing threads may move the output
            // buffer. In a fresh reply it is 23: 11 header bytes, 8 for the owner, 4 for the entry
            // count.
            uint32_t waitersAt = out.Position();
            out.WriteInt(0);
            uint32_t waiters = 0;
            for (ooThread* t = ooJThread::WaitQueue(); t != nullptr; t = t->fWaitQueue_next) {
                // The queue links waiters on different objects, so those waiting on another one
                // are passed over.
                if (t->fWaitObject != object) continue;
                out.WriteThread(t, false);
                waiters++;
            }
            out.PutU32At(waitersAt, waiters);
            ooJThread::UnlockThreadQueue();
            break;
        }
        // The result is returned without a Reply here, since the invoked thread sends the reply
        // itself.
        case 6: return InvokeCommand(packet, nullptr, object, false);
        case 7: HoldObject(object); break;
        case 8: ReleaseHeldObject(object); break;
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}

uint16_t StringReferenceCommand(JDWPPacket* packet) {
    if (packet->fCommand != 1) return Reply(packet, kErrNotImplemented);
    ooObject* object = packet->fIn.ReadObjectRef();
    if (!packet->fIn.LastIdKnown()) return Reply(packet, kErrInvalidObject);
    // String is a final class, so comparing for the exact class is enough.
    if (object == nullptr || object->Class() != JDWPStringClass()) return Reply(packet, kErrInvalidString);
    packet->fOut.WriteString(reinterpret_cast<ooString*>(object));
    return Reply(packet, kErrNone);
}

namespace {

// The element type letter of an array class: its name's second character.
char ElementLetter(ooArray* array) { return array->Class()->Name()->UTFChars()[1]; }

// Gives the one tag that heads a whole region. An array named "[I" gives 'I' straight from its
// name; for reference elements, element 0 is looked at to tell arrays from other objects.
uint8_t RegionTag(ooArray* array) {
    char letter = ElementLetter(array);
    if (letter != 'L' && letter != '[') return static_cast<uint8_t>(letter);
    if (array->Length() > 0 && array->fObject[0] != nullptr && array->fObject[0]->Class()->IsArrayClass())
        return kTagArray;
    return kTagObject;
}

// Subtracts rather than adds, so a huge length cannot overflow: with 10 elements and first 5, a
// length of 0x7FFFFFFF is compared with 5 and refused. An empty region starting right at the end
// is allowed.
bool RegionInBounds(ooArray* array, int32_t first, int32_t length) {
    return first >= 0 && length >= 0 && first <= array->Length() && length <= array->Length() - first;
}

uint16_t ArrayGetValues(JDWPPacket* packet, ooArray* array) {
    int32_t first = packet->fIn.ReadInt();
    int32_t length = packet->fIn.ReadInt();
    if (packet->fIn.Failed()) return kErrNone;
    if (!RegionInBounds(array, first, length)) return kErrInvalidIndex;
    PacketOutputStream& out = packet->fOut;
    out.WriteByte(RegionTag(array));
    out.WriteInt(length);
    // Primitives go out bare because the region's tag covers them, while each reference carries
    // its own tag.
    for (int32_t i = 0; i < length; i++) out.WriteValue(ooArray_Get(array, first + i), true, false);
    return kErrNone;
}

uint16_t ArraySetValues(JDWPPacket* packet, ooArray* array) {
    PacketInputStream& in = packet->fIn;
    int32_t first = in.ReadInt();
    int32_t count = in.ReadInt();
    if (in.Failed()) return kErrNone;
    if (!RegionInBounds(array, first, count)) return kErrInvalidIndex;
    char letter = ElementLetter(array);
    // The name past its first '[' is the element type: "[[I" gives "[I".
    const char* elementType = array->Class()->Name()->UTFChars() + 1;
    for (int32_t i = 0; i < count; i++) {
        ooValue value;
        if (!ReadUntaggedValue(in, letter, &value)) return in.Failed() ? kErrNone : kErrInvalidObject;
        // A reference store must fit the element type, as aastore checks.
        if (value.fTag == kValueObject && value.fValue.fObject != nullptr &&
            !ConformsTo(value.fValue.fObject->Class(), elementType))
            return kErrTypeMismatch;
        // Elements are stored one at a time, so those before a refused value keep their new
        // contents.
        ooArray_Set(array, first + i, value);
    }
    return kErrNone;
}

}  // namespace

uint16_t ArrayReferenceCommand(JDWPPacket* packet) {
    ooObject* object = packet->fIn.ReadObjectRef();
    if (!packet->fIn.LastIdKnown()) return Reply(packet, kErrInvalidObject);
    // The cast below relies on this check, as does ElementLetter, which reads the second character
    // of the class name.
    if (object == nullptr || !object->Class()->IsArrayClass()) return Reply(packet, kErrInvalidArray);
    ooArray* array = static_cast<ooArray*>(object);
    switch (packet->fCommand) {
        case 1: packet->fOut.WriteInt(array->Length()); break;
        case 2: return Reply(packet, ArrayGetValues(packet, array));
        case 3: return Reply(packet, ArraySetValues(packet, array));
        default: return Reply(packet, kErrNotImplemented);
    }
    return Reply(packet, kErrNone);
}
