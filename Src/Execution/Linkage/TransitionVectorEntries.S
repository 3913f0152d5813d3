// The dispatch entries of transition vectors. A vector's stub enters them with the vector
// in ecx and the caller's return address and arguments untouched on the stack (cdecl:
// the caller removes its arguments). Record offsets come from the layout header of each
// record, which the C++ side checks against the record.
#include "ClassLoading/Records/ooClassLayout.h"
#include "Execution/Linkage/ooTransitionVectorLayout.h"
#include "Memory/Frames/ooLinkFrameLayout.h"
#include "Runtime/Threads/ooThreadLayout.h"

    .text

// Resolves the vector through class loading's member lookup (TVResolve), then calls on through the
// vector's own stub, which the lookup has bound to the member's code: the caller's
// arguments and return address are as they were, so the bound code runs as if called
// directly. A failed lookup throws and never returns here.
    .globl  TVResolveAndJump
    .type   TVResolveAndJump, @function
TVResolveAndJump:
    .cfi_startproc
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    pushl   %ecx                    // the vector, kept across the call
    subl    $12, %esp               // 16-byte alignment at the call
    pushl   8(%ebp)                 // the first argument (the receiver of instance kinds)
    pushl   %ecx
    call    TVResolve
    addl    $20, %esp
    popl    %ecx
    popl    %ebp
    .cfi_def_cfa %esp, 4
    .cfi_restore %ebp
    jmp     *%ecx
    .cfi_endproc
    .size   TVResolveAndJump, .-TVResolveAndJump

// Calls the vector's method through the call glue with a native-call link frame in this
// frame, and hands back the result the glue left there: eax and edx always, st0 for float
// and double results.
//   CallThroughTransitionVector(vector, method, first argument, &first argument,
//                               caller's return address, &first argument, caller's ebp,
//                               link frame)
    .globl  TVCallEntry
    .type   TVCallEntry, @function
TVCallEntry:
    .cfi_startproc
    xorl    %edx, %edx              // no method: the vector names it
    jmp     1f
    .cfi_endproc
    .size   TVCallEntry, .-TVCallEntry

// Entered with a method-table byte offset in edx instead of a vector: the method is the
// receiver's method-table entry at that offset.
    .globl  TVVirtualCallEntry
    .type   TVVirtualCallEntry, @function
TVVirtualCallEntry:
    .cfi_startproc
    movl    4(%esp), %eax           // receiver
    testl   %eax, %eax
    jz      2f
    movl    (%eax), %eax            // class word: the ooVTable and two flag bits
    andl    $-4, %eax
    movl    OO_VT_MTABLE(%eax), %eax
    movl    (%eax,%edx), %edx       // the method
    xorl    %ecx, %ecx              // no vector
1:
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    subl    $(OO_LF_SIZE + 40), %esp        // link frame, eight argument words, padding
    leal    8(%ebp), %eax
    movl    %ecx, 0(%esp)
    movl    %edx, 4(%esp)
    movl    (%eax), %edx
    movl    %edx, 8(%esp)
    movl    %eax, 12(%esp)
    movl    4(%ebp), %edx
    movl    %edx, 16(%esp)
    movl    %eax, 20(%esp)
    movl    0(%ebp), %edx
    movl    %edx, 24(%esp)
    leal    -OO_LF_SIZE(%ebp), %edx
    movl    %edx, 28(%esp)
    call    CallThroughTransitionVector
    movzwl  (OO_LF_RESULT_TYPE - OO_LF_SIZE)(%ebp), %ecx
    cmpl    $OO_RESULT_FLOAT, %ecx
    jne     3f
    flds    (OO_LF_RESULT - OO_LF_SIZE)(%ebp)
3:
    cmpl    $OO_RESULT_DOUBLE, %ecx
    jne     4f
    fldl    (OO_LF_RESULT - OO_LF_SIZE)(%ebp)
4:
    movl    (OO_LF_RESULT - OO_LF_SIZE)(%ebp), %eax
    movl    (OO_LF_RESULT_HIGH - OO_LF_SIZE)(%ebp), %edx
    leave
    .cfi_def_cfa %esp, 4
    .cfi_restore %ebp
    ret
2:
    subl    $12, %esp               // 16-byte alignment at the call
    .cfi_adjust_cfa_offset 12
    call    TVThrowNullReceiver     // does not return
    .cfi_endproc
    .size   TVVirtualCallEntry, .-TVVirtualCallEntry

// The fast entries: a call from compiled code straight to the bound code of the target
// method, without a native-call link frame of its own. The caller's compiled-code link
// frame, the innermost of the thread, records where the call came from (return address,
// address of the first argument, frame pointer), so that the stack walker and the
// unwinder step over the callee into the caller; then the entry jumps to the method's
// fNativeProc with the arguments and return address as the caller left them.
//
// The current thread record comes from the thread-specific-data slot of its key. When
// there is no record, the innermost link frame is not a compiled-code frame (no room
// for the three words, or no compiled caller to describe) or the method has no bound
// code yet, the call takes the full road of TVCallEntry / TVVirtualCallEntry instead,
// which links natives, checks the call's shape and pushes its own link frame.
    .globl  FastTVCall
    .type   FastTVCall, @function
FastTVCall:
    .cfi_startproc
    pushl   %ecx                    // the vector, kept across the call
    .cfi_adjust_cfa_offset 4
    subl    $8, %esp                // 16-byte alignment at the call
    .cfi_adjust_cfa_offset 8
    call    CurrentThreadFromKey
    addl    $8, %esp
    .cfi_adjust_cfa_offset -8
    popl    %ecx
    .cfi_adjust_cfa_offset -4
    testl   %eax, %eax
    jz      TVCallEntry
    movl    OO_TH_LINKFRAMES(%eax), %eax
    testl   %eax, %eax
    jz      TVCallEntry
    cmpl    $OO_LF_KIND_COMPILED, OO_LF_TYPE(%eax)
    jne     TVCallEntry
    movl    OO_TV_METHOD(%ecx), %edx
    movl    OO_M_NATIVEPROC(%edx), %edx
    testl   %edx, %edx
    jz      TVCallEntry
    jmp     FastRecordCallerAndJump
    .cfi_endproc
    .size   FastTVCall, .-FastTVCall

// Entered with a method-table byte offset in edx instead of a vector; the method is the
// receiver's method-table entry at that offset. A null receiver goes the full road, which
// raises NullPointerException.
    .globl  FastTVVirtualCall
    .type   FastTVVirtualCall, @function
FastTVVirtualCall:
    .cfi_startproc
    pushl   %edx                    // the byte offset, kept across the call
    .cfi_adjust_cfa_offset 4
    subl    $8, %esp
    .cfi_adjust_cfa_offset 8
    call    CurrentThreadFromKey
    addl    $8, %esp
    .cfi_adjust_cfa_offset -8
    popl    %edx
    .cfi_adjust_cfa_offset -4
    testl   %eax, %eax
    jz      TVVirtualCallEntry
    movl    OO_TH_LINKFRAMES(%eax), %eax
    testl   %eax, %eax
    jz      TVVirtualCallEntry
    cmpl    $OO_LF_KIND_COMPILED, OO_LF_TYPE(%eax)
    jne     TVVirtualCallEntry
    movl    4(%esp), %ecx           // receiver
    testl   %ecx, %ecx
    jz      TVVirtualCallEntry
    movl    (%ecx), %ecx            // class word: the ooVTable and two flag bits
    andl    $-4, %ecx
    movl    OO_VT_MTABLE(%ecx), %ecx
    movl    (%ecx,%edx), %ecx       // the method
    movl    OO_M_NATIVEPROC(%ecx), %ecx
    testl   %ecx, %ecx
    jz      TVVirtualCallEntry
    movl    %ecx, %edx
    jmp     FastRecordCallerAndJump
    .cfi_endproc
    .size   FastTVVirtualCall, .-FastTVVirtualCall

// eax: the compiled-code link frame; edx: the code to run. The stack is as the caller
// left it: its return address, then its arguments.
    .type   FastRecordCallerAndJump, @function
FastRecordCallerAndJump:
    .cfi_startproc
    movl    (%esp), %ecx
    movl    %ecx, OO_LF_NPC(%eax)
    leal    4(%esp), %ecx
    movl    %ecx, OO_LF_NSP(%eax)
    movl    %ebp, OO_LF_NFP(%eax)
    jmp     *%edx
    .cfi_endproc
    .size   FastRecordCallerAndJump, .-FastRecordCallerAndJump

// Bound targets of resolved class and field vectors.
    .globl  TVReturnClass
    .type   TVReturnClass, @function
TVReturnClass:
    .cfi_startproc
    movl    OO_TV_CLASS(%ecx), %eax
    ret
    .cfi_endproc
    .size   TVReturnClass, .-TVReturnClass

    .globl  TVFieldAddress
    .type   TVFieldAddress, @function
TVFieldAddress:
    .cfi_startproc
    movl    4(%esp), %eax
    addl    OO_TV_OFFSET(%ecx), %eax
    ret
    .cfi_endproc
    .size   TVFieldAddress, .-TVFieldAddress

    .globl  TVStaticFieldAddress
    .type   TVStaticFieldAddress, @function
TVStaticFieldAddress:
    .cfi_startproc
    movl    OO_TV_OFFSET(%ecx), %eax
    ret
    .cfi_endproc
    .size   TVStaticFieldAddress, .-TVStaticFieldAddress

    .section .note.GNU-stack, "", @progbits
