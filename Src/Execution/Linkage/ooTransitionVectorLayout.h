// Byte offsets of the transition vector (ooTransitionVector, ooTransitionVector.h) that the
// dispatch entries read from assembly. Only #defines, so that .S files can include it;
// ooTransitionVector.h checks every value against the C++ record with static_assert.
#ifndef OO_TRANSITION_VECTOR_LAYOUT_H
#define OO_TRANSITION_VECTOR_LAYOUT_H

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

#endif  // OO_TRANSITION_VECTOR_LAYOUT_H
