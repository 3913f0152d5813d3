/*
 * Turns an interface method and a receiver's class into the method record to run, by matching name
 * and signature against the class's interface table. The interpreter's lookup and the
 * transition-vector lookup first probe the position remembered from an earlier call and scan only
 * when that fails. A scan that succeeds stores its position back, in the instruction or in the
 * vector, for the next call. The uncached lookup scans every time and remembers nothing.
 */
#include "ClassLoading/Lookup/ooInterfaceDispatch.h"

#include <cstring>

#include "ClassLoading/Lookup/ooLookupErrors.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Objects/ooObject.h"

namespace {
// The interface table of a class; length 0 without one.
struct InterfaceTable {
    explicit InterfaceTable(ooClass* cls) : fWords(static_cast<uint32_t*>(cls->fITable)) {}
    uint32_t Length() const { return fWords != nullptr ? fWords[0] : 0; }
    // Table words are 32 bits wide and hold record addresses directly. The position must lie
    // between 1 and Length() - 1, since word 0 is the length.
    ooMethod* At(uint32_t position) const { return reinterpret_cast<ooMethod*>(fWords[position]); }

    // The entry at the hint when it stands for the method, else null.
    ooMethod* Probe(uint32_t hint, ooMethod* wanted) const {
        // Zero means no hint. The range check matters because the hint may come from another class
        // with a longer table: a hint of 5 is refused when the length is 4.
        if (hint == 0 || hint >= Length()) return nullptr;
        ooMethod* entry = At(hint);
        return Same(entry, wanted) ? entry : nullptr;
    }
    // The first position from 1 whose entry stands for the method; 0 when none does.
    uint32_t Scan(ooMethod* wanted) const {
        // The length counts word 0 too, so a table of length 4 has its methods at 1 to 3. Without
        // a table the length is 0 and the loop never runs.
        for (uint32_t position = 1; position < Length(); ++position)
            if (Same(At(position), wanted)) return position;
        return 0;
    }
    static bool Same(ooMethod* entry, ooMethod* wanted) {
        // Strings are interned, so comparing pointers is enough. The null test comes first because
        // table words may be empty.
        return entry != nullptr && entry->fName == wanted->fName && entry->fSignature == wanted->fSignature;
    }

    uint32_t* fWords;
};

inline bool IsPublic(ooMethod* method) { return (method->fFlags & ooACCESS_MASK) == ooPUBLIC; }

void CheckImplements(ooClass* receiverClass, ooMethod* interfaceMethod) {
    if (!ooClass::ImplementsInterface(receiverClass, interfaceMethod->fClass))
        ThrowIncompatibleMember(receiverClass, interfaceMethod->fName);
}

// A method the class or a superclass declares itself, for a class whose table lacks the
// implementation.
ooMethod* DeclaredImplementation(ooClass* receiverClass, ooMethod* wanted) {
    // Walks from the receiver's class upwards, so an overriding method is found before the one it
    // overrides.
    for (ooClass* c = receiverClass; c != nullptr; c = c->SuperClass())
        for (uint16_t i = 0; i < c->fMethodCount; ++i) {
            ooMethod* method = &c->fMethods[i];
            if ((method->fFlags & ooSTATIC) == 0 && InterfaceTable::Same(method, wanted)) return method;
        }
    return nullptr;
}
}  // namespace

ooMethod* LookupInterfaceMethodCached(ooClass* receiverClass, ooMethod* interfaceMethod, uint8_t* instruction) {
    InterfaceTable table(receiverClass);
    uint16_t hint;
    // Copied bytewise because the operand at offset 3 need not be aligned for a 16-bit load.
    std::memcpy(&hint, instruction + 3, sizeof hint);
    ooMethod* method = table.Probe(hint, interfaceMethod);
    if (method != nullptr) return method;

    CheckImplements(receiverClass, interfaceMethod);
    uint32_t position = table.Scan(interfaceMethod);
    if (position != 0) {
        method = table.At(position);
        if (!IsPublic(method)) ThrowIllegalAccess(interfaceMethod->fName);
        hint = static_cast<uint16_t>(position);
        std::memcpy(instruction + 3, &hint, sizeof hint);
        return method;
    }
    // A method found this way has no table position, so the hint stays as it was and the next call
    // scans again.
    method = DeclaredImplementation(receiverClass, interfaceMethod);
    if (method == nullptr) ThrowNoSuchMethod(receiverClass, interfaceMethod->fName, interfaceMethod->fSignature);
    if (!IsPublic(method)) ThrowIllegalAccess(interfaceMethod->fName);
    return method;
}

ooMethod* LookupInterfaceMethod(ooClass* receiverClass, ooMethod* interfaceMethod) {
    CheckImplements(receiverClass, interfaceMethod);
    InterfaceTable table(receiverClass);
    uint32_t position = table.Scan(interfaceMethod);
    if (position == 0) ThrowNoSuchMethod(receiverClass, interfaceMethod->fName, interfaceMethod->fSignature);
    ooMethod* method = table.At(position);
    if (!IsPublic(method)) ThrowIllegalAccess(interfaceMethod->fName);
    return method;
}

ooMethod* ResolveInterfaceDispatch(ooTransitionVector* vector, ooObject* receiver) {
    if (receiver == nullptr) ThrowNullReceiver();
    ooClass* receiverClass = receiver->Class();
    ooMethod* interfaceMethod = static_cast<ooMethod*>(vector->fMethod);
    InterfaceTable table(receiverClass);
    ooMethod* method = table.Probe(vector->fOffset, interfaceMethod);
    if (method != nullptr) return method;
    uint32_t position = table.Scan(interfaceMethod);
    if (position == 0) ThrowNoSuchMethod(receiverClass, interfaceMethod->fName, interfaceMethod->fSignature);
    // If the scan finds the method at 3, the next receiver whose table also has it at 3 is served
    // by the probe alone.
    vector->fOffset = position;
    return table.At(position);
}
