// Byte offsets of the interpreter frame (ooFrame, ooInterpreterFrame.h) for the interpreter
// loop. Only #defines, so that .S files can include it; ooInterpreterFrame.h checks every
// value against the C++ record with static_assert.
#ifndef OO_INTERPRETER_FRAME_LAYOUT_H
#define OO_INTERPRETER_FRAME_LAYOUT_H

#define OO_FR_METHOD 0
#define OO_FR_DEPTH 4             /* fDepth (16 bits) */
#define OO_FR_PCDELTA 6           /* fPCDelta (16 bits) */
#define OO_FR_FP 8
#define OO_FR_FSP 12
#define OO_FR_PC 16
#define OO_FR_SYNC 20
#define OO_FR_INVRET 24
#define OO_FR_SIZE 32

#endif  // OO_INTERPRETER_FRAME_LAYOUT_H
