// The activation of InterpreterLoop as a C struct: the slots below the loop's frame
// pointer, from its catch record at the bottom up to the callee-saved registers the loop
// pushed. Interpreter.S reaches them through the offsets of ooActivationLayout.h, the C++
// side through this struct; the static_asserts keep the two the same.
#ifndef OO_ACTIVATION_H
#define OO_ACTIVATION_H

#include <cstddef>
#include <cstdint>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooActivationLayout.h"

struct ooClass;
struct ooFrame;
struct ooILinkFrame;
struct ooMethod;
struct ooObject;
struct ooThread;

struct ooActivation {
    ooCatchHandler fCatch;              // the activation's catch record
    uint32_t fUnused;
    void* fNativeResume;                // where a native entry label returns into its stub
    ooObject* fNativeLock;              // the monitor a synchronized native call holds
    uint32_t fNativeState;              // OO_NSTATE_...
    uint32_t fTemp2;                    // scratch
    uint32_t fTemp[2];
    const void* const* fNormalDispatch; // NormalDispatchTable
    const void** fDispatch;             // CurrentDispatchTable
    uint32_t* fOutLocals;               // the handler search's answers
    uint32_t* fOutSP;
    uint8_t* fOutPC;
    void* fValue;                       // tag and payload of a caught throw of no object
    const char* fTag;
    ooObject* fException;               // the exception in hand
    uint16_t fCallerCW;                 // the caller's x87 control word
    uint16_t fVMCW;                     // the VM's, 0x027F
    uint32_t fInvokeLength;             // length of the pending invoke instruction
    ooClass* fClass;                    // the current method's class
    uint32_t* fConstants;               // its resolved constant-pool words
    ooFrame* fFrame;                    // the current frame
    ooMethod* fMethod;                  // the current method
    ooILinkFrame* fLink;                // the caller's 'JAVA' link frame
    ooThread* fThread;
    uint32_t fSavedEDI;                 // the caller's registers, pushed on entry
    uint32_t fSavedESI;
    uint32_t fSavedEBX;
};

// The activation whose frame pointer is ebp.
inline ooActivation* ActivationOf(uint8_t* ebp) { return reinterpret_cast<ooActivation*>(ebp - OO_A_SIZE); }

#define OO_ACTIVATION_SLOT(field, offset) \
    static_assert(static_cast<int>(offsetof(ooActivation, field)) - OO_A_SIZE == (offset), "activation slot " #field)
OO_ACTIVATION_SLOT(fCatch, OO_A_CATCH);
OO_ACTIVATION_SLOT(fNativeResume, OO_A_NRESUME);
OO_ACTIVATION_SLOT(fNativeLock, OO_A_NLOCK);
OO_ACTIVATION_SLOT(fNativeState, OO_A_NSTATE);
OO_ACTIVATION_SLOT(fTemp2, OO_A_TEMP2);
OO_ACTIVATION_SLOT(fTemp, OO_A_TEMP);
OO_ACTIVATION_SLOT(fNormalDispatch, OO_A_NORMAL);
OO_ACTIVATION_SLOT(fDispatch, OO_A_DISPATCH);
OO_ACTIVATION_SLOT(fOutLocals, OO_A_OUTLOC);
OO_ACTIVATION_SLOT(fOutSP, OO_A_OUTSP);
OO_ACTIVATION_SLOT(fOutPC, OO_A_OUTPC);
OO_ACTIVATION_SLOT(fValue, OO_A_VALUE);
OO_ACTIVATION_SLOT(fTag, OO_A_TAG);
OO_ACTIVATION_SLOT(fException, OO_A_EXC);
OO_ACTIVATION_SLOT(fCallerCW, OO_A_CW);
OO_ACTIVATION_SLOT(fVMCW, OO_A_VMCW);
OO_ACTIVATION_SLOT(fInvokeLength, OO_A_INVLEN);
OO_ACTIVATION_SLOT(fClass, OO_A_CLASS);
OO_ACTIVATION_SLOT(fConstants, OO_A_CPOOL);
OO_ACTIVATION_SLOT(fFrame, OO_A_FRAME);
OO_ACTIVATION_SLOT(fMethod, OO_A_METHOD);
OO_ACTIVATION_SLOT(fLink, OO_A_LINK);
OO_ACTIVATION_SLOT(fThread, OO_A_THREAD);
#undef OO_ACTIVATION_SLOT
static_assert(sizeof(ooActivation) == OO_A_SIZE && OO_A_SIZE % 16 == 0,
              "the activation keeps the stack 16-byte aligned below it");

#endif  // OO_ACTIVATION_H
