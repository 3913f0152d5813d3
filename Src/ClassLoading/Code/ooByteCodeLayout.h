// Byte offsets of the code record (ooByteCode, ooByteCode.h) that the interpreter loop
// reads. Only #defines, so that .S files can include it; ooByteCode.h checks every value
// against the C++ record with static_assert.
#ifndef OO_BYTE_CODE_LAYOUT_H
#define OO_BYTE_CODE_LAYOUT_H

#define OO_BC_STACKSIZE 0         /* fStackSize: max_stack */
#define OO_BC_LOCALSIZE 2         /* fLocalSize: max_locals */
#define OO_BC_CODE 12             /* fCode: the first instruction */

#endif  // OO_BYTE_CODE_LAYOUT_H
