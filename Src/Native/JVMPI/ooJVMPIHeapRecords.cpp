// The records of the heap and object dumps. Counts, lengths and primitive values are
// big-endian; object IDs and envs are 4-byte words in the machine's order.
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIBuffer.h"
#include "Native/JVMPI/ooJVMPIDumps.h"

namespace {

// Turns one object or root met by a dump into bytes at the end of an ooJVMPIBuffer.
// JVMPIWriteHeapDumpRecord writes a short root record itself or passes the object to ObjectRecord,
// which picks the class, array or instance layout. The level sets how much follows the tag and ID:
// instances and arrays stop there at level 0, references come from level 1, primitive values only
// at level 2. Nothing here returns an error; a write without room marks the buffer failed, and the
// dump's caller tests that flag once at the end.
const uint16_t kAccStatic = 0x0008;

ooObject* AsObject(const void* p) { return reinterpret_cast<ooObject*>(const_cast<void*>(p)); }

// A null object has a null ID, so it still takes its four bytes, as zeros, and the fields after it
// keep their places.
void AddID(ooJVMPIBuffer* buffer, ooObject* object) { buffer->addWord(JVMPIObjectID(object)); }

// Bytes of a value by the first letter of its signature; 0 for a reference.
int32_t PrimitiveSize(char letter) {
    switch (letter) {
        case 'B': case 'Z': return 1;
        case 'C': case 'S': return 2;
        case 'F': case 'I': return 4;
        case 'D': case 'J': return 8;
        default: return 0;
    }
}

// A primitive value at address, big-endian (8-byte values high word first).
void AddPrimitive(ooJVMPIBuffer* buffer, const uint8_t* address, int32_t size) {
    switch (size) {
        // A null address writes zeros of the same width, so a static without storage does not
        // shorten the record.
        case 1: buffer->addU1(address != nullptr ? *address : 0); break;
        case 2: {
            uint16_t value = 0;
            if (address != nullptr) std::memcpy(&value, address, 2);
            buffer->addU2(value);
            break;
        }
        case 4: {
            uint32_t value = 0;
            if (address != nullptr) std::memcpy(&value, address, 4);
            buffer->addU4(value);
            break;
        }
        // Only size 8 arrives here: fields of size 0 are written as IDs before this call, and
        // arrays come only with a primitive letter.
        default: {
            int64_t value = 0;
            if (address != nullptr) std::memcpy(&value, address, 8);
            buffer->add(value);
            break;
        }
    }
}

char Letter(ooField* field) {
    const char* signature = field->fSignature != nullptr ? field->fSignature->UTFChars() : nullptr;
    // A field without a signature counts as a reference, so PrimitiveSize gives 0 and an ID is
    // written for it.
    return signature != nullptr ? signature[0] : 'L';
}

const char* NameOf(ooClass* cls) { return cls != nullptr && cls->fName != nullptr ? cls->fName->UTFChars() : ""; }

bool IsClassRecord(ooObject* object) { return std::strcmp(NameOf(object->Class()), "java/lang/Class") == 0; }

// Superclass and interfaces are class records only once the class is linked.
bool Linked(ooClass* cls) { return (cls->fInternal & ooRELATEDLOADED) != 0; }

void ClassRecord(ooJVMPIBuffer* buffer, ooClass* cls, int level) {
    bool linked = Linked(cls);
    buffer->addU1(JVMPI_GC_CLASS_DUMP);
    AddID(buffer, AsObject(cls));
    AddID(buffer, linked ? AsObject(cls->fSuperClass) : nullptr);
    AddID(buffer, cls->fClassLoader);
    AddID(buffer, cls->fSigners);
    AddID(buffer, cls->fProtectionDomain);
    AddID(buffer, AsObject(cls->fName));
    AddID(buffer, nullptr);
    buffer->addU4(cls->fInstanceSize);
    // As many interface IDs as CLASS_LOAD names interfaces; 0 for those not linked yet.
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i)
        AddID(buffer, linked && cls->fInterfaceClasses != nullptr ? AsObject(cls->fInterfaceClasses[i]) : nullptr);
    buffer->addU2(0);
    // No count or type goes with the statics. They follow fFields order, the same order in which
    // CLASS_LOAD lists them, so a reader can match the two; a change of order here would break
    // that.
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        if ((field->fModifiers & kAccStatic) == 0) continue;
        // Storage exists once the class is prepared; before that every value reads as 0.
        const uint8_t* address = static_cast<const uint8_t*>(field->fAddress);
        int32_t size = PrimitiveSize(Letter(field));
        if (size == 0) {
            ooObject* value = nullptr;
            if (address != nullptr) std::memcpy(&value, address, sizeof value);
            AddID(buffer, value);
        } else if (level == JVMPI_DUMP_LEVEL_2) {
            // Below level 2 primitive statics are left out entirely, while reference statics are
            // written at every level, 0 included.
            AddPrimitive(buffer, address, size);
        }
    }
}

void InstanceRecord(ooJVMPIBuffer* buffer, ooObject* object, int level) {
    ooClass* cls = object->Class();
    buffer->addU1(JVMPI_GC_INSTANCE_DUMP);
    AddID(buffer, object);
    if (level != JVMPI_DUMP_LEVEL_1 && level != JVMPI_DUMP_LEVEL_2) return;
    AddID(buffer, AsObject(cls));
    int32_t count = buffer->reserveU4();
    // Taken after the count is reserved, so the count does not include its own four bytes. It is
    // an offset, not a pointer, and so stays good when the buffer moves to a larger block.
    int32_t start = buffer->fLength;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(object);
    // The class's own fields come first, then those of each superclass in turn.
    for (ooClass* c = cls; c != nullptr; c = Linked(c) ? c->fSuperClass : nullptr) {
        for (uint16_t i = 0; i < c->fFieldCount; ++i) {
            ooField* field = &c->fFields[i];
            if ((field->fModifiers & kAccStatic) != 0) continue;
            int32_t size = PrimitiveSize(Letter(field));
            if (size == 0) {
                ooObject* value = nullptr;
                std::memcpy(&value, base + field->fOffset, sizeof value);
                AddID(buffer, value);
            } else if (level == JVMPI_DUMP_LEVEL_2) {
                AddPrimitive(buffer, base + field->fOffset, size);
            }
        }
    }
    // The length is in bytes, not fields, and depends on the level: one int and one reference give
    // 8 at level 2 but 4 at level 1.
    buffer->patchU4(count, static_cast<uint32_t>(buffer->fLength - start));
}

void ArrayRecord(ooJVMPIBuffer* buffer, ooArray* array, int level) {
    ooArrayClass* cls = static_cast<ooArrayClass*>(array->Class());
    // The letter after the first '[' decides the record: "[I" gives 'I', a primitive array, while
    // "[[I" gives '[', kind 0, so its rows are written as object IDs.
    char letter = NameOf(cls)[1];
    jint type = JVMPIPrimitiveKind(letter);
    bool full = level == JVMPI_DUMP_LEVEL_1 || level == JVMPI_DUMP_LEVEL_2;
    buffer->addU1(type == 0 ? JVMPI_GC_OBJ_ARRAY_DUMP : JVMPI_GC_PRIM_ARRAY_DUMP);
    AddID(buffer, array);
    if (!full) return;
    int32_t length = array->Length();
    buffer->addU4(static_cast<uint32_t>(length));
    if (type == 0) {
        // The element class of the outermost dimension: Object[][] holds Object[] elements.
        ooClass* element = cls->fComponentClass;
        // Depth 1 takes no step and depth 2 takes one. If an array class on the way is not made
        // yet, the element ID is 0.
        for (uint32_t depth = 1; depth < cls->fDepth && element != nullptr; ++depth) element = element->fArrayClass;
        AddID(buffer, AsObject(element));
        for (int32_t i = 0; i < length; ++i) AddID(buffer, array->fObject[i]);
        return;
    }
    buffer->addU1(static_cast<uint32_t>(type));
    if (level != JVMPI_DUMP_LEVEL_2) return;
    int32_t size = PrimitiveSize(letter);
    // Reserves the whole run at once, so that a huge array fails before its first element.
    int64_t bytes = static_cast<int64_t>(length) * size;
    // The product is formed in 64 bits: 600,000,000 longs need 4,800,000,000 bytes, which in 32
    // bits would wrap to a plausible 505,032,704. Such a size is passed as -1 instead.
    if (!buffer->ensureCapacity(bytes > 0x7FFFFFFF ? -1 : static_cast<int32_t>(bytes))) return;
    // i * size cannot overflow, because the whole run was found to fit in 32 bits above.
    for (int32_t i = 0; i < length; ++i) AddPrimitive(buffer, array->fBoolean + i * size, size);
}

void ObjectRecord(ooJVMPIBuffer* buffer, ooObject* object, int level) {
    ooClass* cls = object->Class();
    if (cls == nullptr) return;  // still being built: nothing to describe yet
    if (IsClassRecord(object)) ClassRecord(buffer, reinterpret_cast<ooClass*>(object), level);
    else if (cls->IsArrayClass()) ArrayRecord(buffer, static_cast<ooArray*>(object), level);
    else InstanceRecord(buffer, object, level);
}

}  // namespace

void JVMPIWriteHeapDumpRecord(ooJVMPIBuffer* buffer, int kind, ooObject* object, ooThread* env, int32_t depth,
                              int level) {
    // A null root leaves no trace, not even a tag.
    if (object == nullptr) return;
    // At level 0 the root kinds are passed over, so a root is written as a plain object record.
    if (level != JVMPI_DUMP_LEVEL_0) {
        switch (kind) {
            case JVMPI_GC_ROOT_JNI_GLOBAL:
                buffer->addU1(kind);
                AddID(buffer, object);
                AddID(buffer, nullptr);
                return;
            case JVMPI_GC_ROOT_JNI_LOCAL:
            case JVMPI_GC_ROOT_JAVA_FRAME:
                // This is the longest root record: tag, ID, env and depth, 1 + 4 + 4 + 4 = 13
                // bytes. Without the depth it is 9, and with the ID alone 5.
                buffer->addU1(kind);
                AddID(buffer, object);
                buffer->addWord(env);
                buffer->addU4(static_cast<uint32_t>(depth));
                return;
            case JVMPI_GC_ROOT_NATIVE_STACK:
            case JVMPI_GC_ROOT_THREAD_BLOCK:
                buffer->addU1(kind);
                AddID(buffer, object);
                buffer->addWord(env);
                return;
            case JVMPI_GC_ROOT_STICKY_CLASS:
            case JVMPI_GC_ROOT_MONITOR_USED:
            case JVMPI_GC_ROOT_UNKNOWN:
                buffer->addU1(kind);
                AddID(buffer, object);
                return;
            default:
                break;
        }
    }
    // The kind is dropped here; the tag written comes from the object's own class.
    ObjectRecord(buffer, object, level);
}
