// The interpreter's side of the debugger's field watches: the quick field instructions call
// here while some field is watched, before they run. The instruction is decoded to its
// field and, for instance fields, its object; a store also hands over the value it is about
// to write. The debugger raises the event only for a watched field.
#include <cstdint>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// Operands are in host order once the code is loaded.
uint16_t Operand(const uint8_t* bcp) {
    uint16_t operand;
    std::memcpy(&operand, bcp + 1, 2);
    return operand;
}

ooField* ConstantField(void** constants, const uint8_t* bcp) {
    uint16_t index = Operand(bcp);
    return static_cast<ooField*>(constants[index]);
}

// The instance field whose word the raw forms name: the operand counts words from the
// object's start.
ooField* FieldAtWord(ooObject* object, const uint8_t* bcp) {
    uint32_t offset = 4u * Operand(bcp);
    for (ooClass* c = object->Class(); c != nullptr; c = c->fSuperClass) {
        for (uint16_t i = 0; i < c->fFieldCount; i++) {
            ooField* field = &c->fFields[i];
            if ((field->fFlags & ooSTATIC) == 0 && field->fOffset == offset) return field;
        }
    }
    return nullptr;
}

}  // namespace

// sp: the operand stack with the top value first (the handler pushed it).
extern "C" void InterpreterFieldWatch(const uint8_t* bcp, void** constants, uint32_t* sp) {
    ooObject* object = nullptr;
    ooField* field = nullptr;
    const void* value = nullptr;
    uint32_t wide[2];
    switch (bcp[0]) {
        case kJOP_getstatic_q:
        case kJOP_getstatic2_q: field = ConstantField(constants, bcp); break;
        case kJOP_putstatic_q:
        case kJOP_putstatica_q:
            field = ConstantField(constants, bcp);
            value = &sp[0];
            break;
        case kJOP_putstatic2_q:
            field = ConstantField(constants, bcp);
            wide[0] = sp[0];
            wide[1] = sp[1];
            value = wide;
            break;
        case kJOP_getfield_q:
        case kJOP_getfield2_q:
            object = reinterpret_cast<ooObject*>(sp[0]);
            field = ConstantField(constants, bcp);
            break;
        case kJOP_getfield_qr:
        case kJOP_getfielda_qr:
            object = reinterpret_cast<ooObject*>(sp[0]);
            if (object != nullptr) field = FieldAtWord(object, bcp);
            break;
        case kJOP_putfield_q:
        case kJOP_putfielda_q:
            object = reinterpret_cast<ooObject*>(sp[1]);
            field = ConstantField(constants, bcp);
            value = &sp[0];
            break;
        case kJOP_putfield2_q:
            object = reinterpret_cast<ooObject*>(sp[2]);
            field = ConstantField(constants, bcp);
            wide[0] = sp[0];
            wide[1] = sp[1];
            value = wide;
            break;
        case kJOP_putfield_qr:
        case kJOP_putfielda_qr:
            object = reinterpret_cast<ooObject*>(sp[1]);
            if (object != nullptr) field = FieldAtWord(object, bcp);
            value = &sp[0];
            break;
        default: return;
    }
    // A null object throws NullPointerException right after: no access happens.
    if (field == nullptr || ((field->fFlags & ooSTATIC) == 0 && object == nullptr)) return;
    NotifyDebuggerFieldEvent(object, field, value);
}
