// Byte offsets of the records the transition-vector entries read from assembly. This
// header holds only #defines so that the .S files can include it; ooTransitionVector.h
// and ooTransitionVector.cpp check every value against the C++ records with static_assert.
#ifndef OO_TRANSITION_VECTOR_LAYOUT_H
#define OO_TRANSITION_VECTOR_LAYOUT_H

// ooTransitionVector
#define OO_TV_STUB_SIZE 10        /* mov ecx, imm32; jmp rel32 */
#define OO_TV_EXEC_SIZE 12        /* bytes made executable */
#define OO_TV_DISPLACEMENT 6      /* the jump's rel32 */
#define OO_TV_CLASS 12
#define OO_TV_METHOD 16
#define OO_TV_OFFSET 20
#define OO_TV_SPARE 24
#define OO_TV_KIND 28
#define OO_TV_SUBKIND 29
#define OO_TV_CACHE_NEXT 32
#define OO_TV_LOADER 36
#define OO_TV_CACHE_SPARE 40
#define OO_TV_SIZE 44

// ooILinkFrame (native-call form)
#define OO_LF_SIZE 64
#define OO_LF_RESULT_TYPE 16
#define OO_LF_RESULT 20
#define OO_LF_TYPE_WORD 4
#define OO_LF_NPC 28
#define OO_LF_NSP 32
#define OO_LF_NFP 36
#define OO_LF_KIND_COMPILED 666   /* compiled code's entry frame */

// ooThread
#define OO_TV_TH_LINKFRAMES 12    /* fLinkFrameQueue: the innermost link frame */

// ooVTable, ooMethod
#define OO_VT_MTABLE 4
#define OO_TV_M_NATIVEPROC 0

// Result types of a call that come back on the x87 stack.
#define OO_RESULT_FLOAT 3
#define OO_RESULT_DOUBLE 5

#endif  // OO_TRANSITION_VECTOR_LAYOUT_H
