// The activation of InterpreterLoop: its slots as byte offsets from the loop's frame
// pointer (ebp), for Interpreter.S and NativeCall.S, and the values of its native-call
// state. Only #defines, so that .S files can include it; ooActivation.h lays the same
// slots out as a C struct and checks every offset with static_assert.
//
// The three callee-saved registers the loop uses are pushed right below the caller's
// frame pointer; the slots follow, down to the catch record at the bottom.
#ifndef OO_ACTIVATION_LAYOUT_H
#define OO_ACTIVATION_LAYOUT_H

#define OO_A_THREAD (-16)      /* the thread record */
#define OO_A_LINK (-20)        /* the caller's 'JAVA' link frame */
#define OO_A_METHOD (-24)      /* the current method */
#define OO_A_FRAME (-28)       /* the current ooFrame */
#define OO_A_CPOOL (-32)       /* the current class's resolved constant-pool words */
#define OO_A_CLASS (-36)       /* the current class */
#define OO_A_INVLEN (-40)      /* length of the pending invoke instruction */
#define OO_A_VMCW (-42)        /* the VM's control word, 0x027F (16 bits) */
#define OO_A_CW (-44)          /* the caller's x87 control word (16 bits) */
#define OO_A_EXC (-48)         /* the exception in hand, or 0 for a throw of no object */
#define OO_A_TAG (-52)         /* tag and payload of a caught throw of no object */
#define OO_A_VALUE (-56)
#define OO_A_OUTPC (-60)       /* the handler search's answers */
#define OO_A_OUTSP (-64)
#define OO_A_OUTLOC (-68)
#define OO_A_DISPATCH (-72)    /* CurrentDispatchTable */
#define OO_A_NORMAL (-76)      /* NormalDispatchTable */
#define OO_A_TEMP (-84)        /* eight scratch bytes */
#define OO_A_TEMP2 (-88)       /* four more */
#define OO_A_NSTATE (-92)      /* native-call state (OO_NSTATE_...) */
#define OO_A_NLOCK (-96)       /* the object whose monitor a synchronized native call holds */
#define OO_A_NRESUME (-100)    /* where a native entry label returns into its generated stub */
#define OO_A_CATCH (-160)      /* the activation's catch record, 56 bytes */
#define OO_A_SIZE 160          /* bytes from the frame pointer down to the last slot */

// Native-call states of the activation (OO_A_NSTATE).
#define OO_NSTATE_NONE 0
#define OO_NSTATE_NATIVE 2
#define OO_NSTATE_SYNC_NATIVE 3

#endif  // OO_ACTIVATION_LAYOUT_H
