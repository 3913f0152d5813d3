// VM try frames: the catch records of the VM's own setjmp/longjmp.
//
// Code that must survive a throw beneath it pushes a catch record on the current thread's
// chain and saves its registers with VMSetJmp. ooThrowException cuts the link-frame chain
// back to the record's saved link frame and resumes at that VMSetJmp, which then returns
// non-zero. Between VMSetJmp and a throw only the six saved words are restored, so values
// needed after a throw must live in memory (volatile locals or fields).
#ifndef OO_CATCH_HANDLER_H
#define OO_CATCH_HANDLER_H

#include <cstddef>
#include <cstdint>

#include "Execution/Errors/ooCatchHandlerLayout.h"

struct ooILinkFrame;
struct ooObject;

// The six words saved by VMSetJmp; VMJump.S reads them through ooCatchHandlerLayout.h.
struct ooRegisters {
    uint32_t fEBX;
    uint32_t fESI;
    uint32_t fEDI;
    uint32_t fEBP;
    uint32_t fSP;  // stack pointer as it is after VMSetJmp returns
    uint32_t fPC;  // return address of the VMSetJmp call
};
static_assert(sizeof(ooRegisters) == OO_REG_SIZE, "ooRegisters is six words");
static_assert(offsetof(ooRegisters, fEBX) == OO_REG_EBX && offsetof(ooRegisters, fESI) == OO_REG_ESI &&
                  offsetof(ooRegisters, fEDI) == OO_REG_EDI && offsetof(ooRegisters, fEBP) == OO_REG_EBP &&
                  offsetof(ooRegisters, fSP) == OO_REG_SP && offsetof(ooRegisters, fPC) == OO_REG_PC,
              "register block layout seen by VMJump.S");

struct ooCatchHandler {
    uint32_t fPrivType;
    uint32_t fPrivMethod;
    uint32_t fPrivObject;
    ooCatchHandler* fLink;          // next older record of the thread
    ooRegisters fRegisters;
    void* fValue;                   // payload of the caught throw
    const char* fType;              // tag of the caught throw, null while nothing is caught
    ooILinkFrame* fSavedLinkFrame;  // unwinding stops at this link frame
    void* fCompilerBailout;         // the compiler's error jump buffer, or null
};
static_assert(sizeof(ooCatchHandler) == OO_CH_SIZE, "catch records are 56 bytes");
static_assert(offsetof(ooCatchHandler, fLink) == OO_CH_LINK, "catch record layout seen by the interpreter");
static_assert(offsetof(ooCatchHandler, fRegisters) == OO_CH_REGISTERS, "register block at byte 16");
static_assert(offsetof(ooCatchHandler, fValue) == 40, "payload at byte 40");

// The tags a throw carries, each defined once (ooCatchHandler.cpp). A catch record tells
// them apart by their text.
extern const char kThrowTagObject[];     // "ooObject*": a Java exception object
extern const char kThrowTagConstText[];  // "const char*": a throwable's class name, thrown
                                         // when the exception factories could make no object
extern const char kThrowTagText[];       // "char*": a message of the VM's own, for failures
                                         // no Java exception describes (start-up)

// Whether a caught throw's tag says it carries a Java exception object; false for null.
bool IsJavaObjectThrow(const char* tag);

extern "C" {
// Saves the callee-saved registers, the stack pointer and the return address; returns 0.
// Returns again, with a non-zero value, when VMLongJmp resumes the record.
int VMSetJmp(ooRegisters* registers) __attribute__((returns_twice));
// Resumes at the VMSetJmp that filled registers, which returns value (1 when value is 0).
void VMLongJmp(ooRegisters* registers, int value) __attribute__((noreturn));

// Transfers control to the innermost catch record of the current thread with the tag and
// the value, releasing what the link frames above the record hold (monitors, critical
// sections, native blocks) and cutting the chain back to the record's saved frame. Never
// returns: with no current thread or no catch record the process ends with a message,
// because the caller would otherwise go on as if the failed operation had worked. A null
// exception object is replaced by a NullPointerException (or, before the VM can make one,
// thrown as the text "null exception object thrown" with the tag "const char*").
void ooThrowException(const char* tag, void* value) __attribute__((noreturn));
}

// Links the record in front of the current thread's chain and clears it.
ooCatchHandler* PushInterpreterTryFrame(ooCatchHandler* record);
// Makes the record's older neighbour the innermost record again.
void PopInterpreterTryFrame(ooCatchHandler* record);

// What a record caught, for code that expects a Java exception: the thrown object for the
// tag "ooObject*", otherwise a new InternalError. Clears the record's tag and payload.
ooObject* TakeCaughtException(ooCatchHandler* record);

// Opens a VM try frame on the current thread; evaluates to true on the protected path and
// to false when a throw landed in the record. The record must be popped on both paths.
#define OO_TRY(record) \
    (PushInterpreterTryFrame(&(record)), VMSetJmp(&(record).fRegisters) == 0)

#endif  // OO_CATCH_HANDLER_H
