// Byte offsets of the class, method and field records (ooClass.h) that assembly reads: the
// interpreter loop, the native-call stubs and the transition-vector entries. Only #defines,
// so that .S files can include it; ooClass.h checks every value against the C++ records
// with static_assert.
#ifndef OO_CLASS_LAYOUT_H
#define OO_CLASS_LAYOUT_H

// ooVTable: what an object's class word points at.
#define OO_VT_CLASS 0             /* fClass */
#define OO_VT_MTABLE 4            /* fMTable: the method table */

// ooClass, ooJClass
#define OO_CL_NAMESPACE 60        /* fNameSpace */
#define OO_JC_CONSTANTS 228       /* fConstants: the resolved constant-pool words */

// ooMethod
#define OO_M_NATIVEPROC 0         /* fNativeProc: the bound native or compiled code */
#define OO_M_FLAGS 16
#define OO_M_NUMARGS 18           /* fNumArgs: argument words, the receiver included */
#define OO_M_OFFSET 24            /* fOffset: the method-table byte offset */
#define OO_M_CLASS 28
#define OO_M_BYTECODE 32
#define OO_M_INVOKER 36           /* fInvoker: the entry stub */
#define OO_M_INVRET 40            /* fInvokerReturn: the return stub */

// Method flags (fFlags)
#define OO_MF_STATIC 0x4

// ooField: the class-file access flags, and the instance offset or the static address
#define OO_FD_MODIFIERS 10
#define OO_FD_PLACE 12

// Field access flag (fModifiers): volatile
#define OO_FMOD_VOLATILE 0x40

#endif  // OO_CLASS_LAYOUT_H
