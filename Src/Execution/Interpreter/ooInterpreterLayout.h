// Byte offsets of the records the interpreter loop (Interpreter.S) reads and writes, and
// the layout of its own activation. Only #defines, so that the .S file can include it;
// ooInterpreterLayout.cpp checks every record offset against the C++ records with
// static_assert.
#ifndef OO_INTERPRETER_LAYOUT_H
#define OO_INTERPRETER_LAYOUT_H

// ooFrame
#define OO_FR_METHOD 0
#define OO_FR_DEPTH 4
#define OO_FR_PCDELTA 6
#define OO_FR_FP 8
#define OO_FR_FSP 12
#define OO_FR_PC 16
#define OO_FR_SYNC 20
#define OO_FR_INVRET 24
#define OO_FR_SIZE 32

// ooMethod
#define OO_M_NATIVEPROC 0
#define OO_M_FLAGS 16
#define OO_M_NUMARGS 18
#define OO_M_OFFSET 24
#define OO_M_CLASS 28
#define OO_M_BYTECODE 32
#define OO_M_INVOKER 36
#define OO_M_INVRET 40

// Method flags
#define OO_MF_STATIC 0x4

// Native-call states of the activation (OO_A_NSTATE)
#define OO_NSTATE_NONE 0
#define OO_NSTATE_NATIVE 2
#define OO_NSTATE_SYNC_NATIVE 3

// ooByteCode
#define OO_BC_LOCALSIZE 2
#define OO_BC_CODE 12

// ooField: the instance offset or the static address
#define OO_FD_PLACE 12

// ooClass / ooJClass / ooNameSpace
#define OO_CL_NAMESPACE 60
#define OO_JC_CONSTANTS 228
#define OO_NS_JARRAYCLASSES 28

// ooObject, ooVTable, ooArray
#define OO_OBJ_CLASSWORD 0
#define OO_VT_CLASS 0
#define OO_VT_METHODS 4
#define OO_ARR_LENGTH 8
#define OO_ARR_DATA 16

// ooILinkFrame
#define OO_LF_PREVIOUS 0
#define OO_LF_TYPE 4
#define OO_LF_KIND_JAVA 0x4A415641
#define OO_LF_FP 44
#define OO_LF_PC 48
#define OO_LF_SP 52
#define OO_LF_FSP 56
#define OO_LF_RESULT0 20
#define OO_LF_RESULT1 24
#define OO_LF_RESULTTYPE 16

// ooThread
#define OO_TH_STACKLIMIT 4
#define OO_TH_LINKFRAMES 12
#define OO_TH_RESULTOBJECT 16
#define OO_TH_TRYFRAMES 24

// ooCatchHandler
#define OO_CH_LINK 12
#define OO_CH_REGISTERS 16
#define OO_CH_SIZE 56

// The activation of InterpreterLoop: words below its frame pointer (ebp). The three
// callee-saved registers the loop uses are pushed first; the slots follow.
#define OO_A_THREAD (-16)      /* the thread record */
#define OO_A_LINK (-20)        /* the caller's 'JAVA' link frame */
#define OO_A_METHOD (-24)      /* the current method */
#define OO_A_FRAME (-28)       /* the current ooFrame */
#define OO_A_CPOOL (-32)       /* the current class's resolved constant-pool words */
#define OO_A_CLASS (-36)       /* the current class */
#define OO_A_INVLEN (-40)      /* length of the pending invoke instruction */
#define OO_A_CW (-44)          /* the caller's x87 control word (16 bits) */
#define OO_A_VMCW (-42)        /* the VM's control word, 0x027F */
#define OO_A_EXC (-48)         /* the exception in hand, or 0 for a throw of no object */
#define OO_A_TAG (-52)         /* tag and payload of a caught throw of no object */
#define OO_A_VALUE (-56)
#define OO_A_OUTPC (-60)       /* the handler search's answers */
#define OO_A_OUTSP (-64)
#define OO_A_OUTLOC (-68)
#define OO_A_DISPATCH (-72)    /* CurrentDispatchTable */
#define OO_A_NORMAL (-76)      /* NormalDispatchTable */
#define OO_A_TEMP (-84)        /* eight scratch bytes */
#define OO_A_TEMP2 (-88)
#define OO_A_NSTATE (-92)      /* native-call state: 0 none, 2 in a native, 3 in a synchronized one */
#define OO_A_NLOCK (-96)       /* the object whose monitor a state-3 native call holds */
#define OO_A_NRESUME (-100)    /* where a native entry label returns into its generated stub */
#define OO_A_CATCH (-160)      /* the activation's catch record, 56 bytes */
#define OO_A_SIZE 160          /* bytes from the frame pointer down to the last slot */

// What ooInterpreterNewException makes (ooInterpreterSupport.cpp).
#define OO_RAISE_NULL_POINTER 0
#define OO_RAISE_ARRAY_INDEX 1
#define OO_RAISE_ARITHMETIC 2
#define OO_RAISE_NEGATIVE_ARRAY_SIZE 3
#define OO_RAISE_STACK_OVERFLOW 4
#define OO_RAISE_VIRTUAL_MACHINE_ERROR 5
#define OO_RAISE_ABSTRACT_METHOD 6

// The x87 control word of VM threads: 53-bit precision, round to nearest, all exceptions
// masked.
#define OO_VM_CONTROL_WORD 0x027F

// Result types of a link frame that arrive on the x87 stack.
#define OO_RESULT_FLOAT 3
#define OO_RESULT_DOUBLE 5

#endif  // OO_INTERPRETER_LAYOUT_H
