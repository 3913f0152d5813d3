// Byte offsets of the link-frame record (ooILinkFrame, ooLinkFrame.h) and the values of its
// fields that assembly reads and writes. Only #defines, so that .S files can include it;
// ooLinkFrame.h checks every value against the C++ record with static_assert.
#ifndef OO_LINK_FRAME_LAYOUT_H
#define OO_LINK_FRAME_LAYOUT_H

#define OO_LF_PREVIOUS 0          /* fPrevious: the next older frame */
#define OO_LF_TYPE 4              /* fType: the kind */
#define OO_LF_RESULT_TYPE 16      /* fResultType (16 bits) */
#define OO_LF_RESULT 20           /* fResult: two words, the low word first */
#define OO_LF_RESULT_HIGH 24      /* fResult's high word */
#define OO_LF_NPC 28              /* fNPC, fNSP, fNFP: where a native or compiled caller stood */
#define OO_LF_NSP 32
#define OO_LF_NFP 36
#define OO_LF_FP 44               /* fFP, fPC, fSP, fFSP: the interpreter's saved position */
#define OO_LF_PC 48
#define OO_LF_SP 52
#define OO_LF_FSP 56
#define OO_LF_SIZE 64

// Kinds (fType).
#define OO_LF_KIND_JAVA 0x4A415641      /* 'JAVA': an interpreter activation */
#define OO_LF_KIND_COMPILED 666         /* compiled code's entry */

// Result types (fResultType) of calls whose result arrives on the x87 stack.
#define OO_RESULT_FLOAT 3
#define OO_RESULT_DOUBLE 5

#endif  // OO_LINK_FRAME_LAYOUT_H
