// Byte offsets of the catch record (ooCatchHandler, ooCatchHandler.h) and of the register
// block VMSetJmp fills (ooRegisters), as assembly reads them. Only #defines, so that .S
// files can include it; ooCatchHandler.h checks every value against the C++ records with
// static_assert.
#ifndef OO_CATCH_HANDLER_LAYOUT_H
#define OO_CATCH_HANDLER_LAYOUT_H

#define OO_CH_LINK 12             /* fLink: the next older catch record of the thread */
#define OO_CH_REGISTERS 16        /* fRegisters: what VMSetJmp saves */
#define OO_CH_SIZE 56

// ooRegisters
#define OO_REG_EBX 0
#define OO_REG_ESI 4
#define OO_REG_EDI 8
#define OO_REG_EBP 12
#define OO_REG_SP 16              /* the stack pointer as it is after VMSetJmp returns */
#define OO_REG_PC 20              /* the return address of the VMSetJmp call */
#define OO_REG_SIZE 24

#endif  // OO_CATCH_HANDLER_LAYOUT_H
