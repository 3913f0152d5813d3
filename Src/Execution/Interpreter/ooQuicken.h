// Rewriting of instructions that name a constant-pool entry into their quick forms on
// first execution. Each routine takes (current class, opcode, current method, instruction
// address), resolves the entry, rewrites the instruction under the class lock and returns
// the opcode to run at the instruction now. Resolution errors are thrown and leave the
// instruction as it was. An instruction another thread already rewrote is left alone and
// its present opcode returned.
#ifndef OO_QUICKEN_H
#define OO_QUICKEN_H

#include <cstdint>

struct ooClass;
struct ooJClass;
struct ooMethod;

// Rewrites the instruction at pc of the method (an opcode the opcode table marks for
// quickening; for ldc and ldc_w a Class constant) into its quick form by the routine the
// table names, and returns the opcode to run there now; resolution errors are thrown.
uint8_t QuickenInstruction(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc);
// The class of an unresolved catch type, loaded and linked but not initialised; throws
// resolution errors.
ooClass* ResolveCatchType(ooJClass* cls, uint16_t index);

// ldc and ldc_w of a Class constant, new, anewarray, checkcast, instanceof, multianewarray.
uint8_t QuickenConstantOrClass(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc);
// getstatic, putstatic, getfield, putfield.
uint8_t QuickenFieldAccess(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc);
// invokevirtual, invokespecial, invokestatic, invokeinterface.
uint8_t QuickenInvoke(ooJClass* cls, uint8_t opcode, ooMethod* method, uint8_t* pc);

#endif  // OO_QUICKEN_H
