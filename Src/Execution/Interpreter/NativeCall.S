// The two routines that call a native method's function with a copy of its argument
// words, and store what it returns into a link frame by the frame's result type:
//
//   CallNativeArgsInOrder(method, args, linkFrame, env, class)
//   CallNativeArgsReversed(method, args, linkFrame, env, class)
//
// The function receives env and then class first when env is not 0 (class only when it
// is not 0), then the method's fNumArgs argument words: the first routine copies args
// upwards (C order), the second from the last word down (the interpreter's operand stack,
// whose first argument lies deepest). Float and double results are taken from st0, every
// other result from eax and edx.
#include "Execution/Interpreter/ooInterpreterLayout.h"

#define ENTRY(name) .globl name; .type name, @function; name:

    .text

// Shared body: edx = 0 copies in order, 1 reversed.
NativeCallBody:
    .cfi_startproc
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    pushl   %esi
    pushl   %edi
    pushl   %ebx
    .cfi_offset %esi, -12
    .cfi_offset %edi, -16
    .cfi_offset %ebx, -20
    // The frame of the public entry lies above this one: its arguments start at 8(%ecx).
    movl    8(%ebp), %ecx                   // the entry's frame pointer
    movl    8(%ecx), %eax                   // method
    movzwl  OO_M_NUMARGS(%eax), %ebx        // argument words
    xorl    %edi, %edi                      // leading words: env, class
    cmpl    $0, 20(%ecx)
    je      1f
    incl    %edi
    cmpl    $0, 24(%ecx)
    je      1f
    incl    %edi
1:  leal    (%ebx,%edi), %eax
    shll    $2, %eax
    subl    %eax, %esp
    andl    $-16, %esp                      // the callee sees an aligned argument block
    // Leading words.
    testl   %edi, %edi
    jz      2f
    movl    20(%ecx), %eax
    movl    %eax, (%esp)
    cmpl    $2, %edi
    jne     2f
    movl    24(%ecx), %eax
    movl    %eax, 4(%esp)
2:  leal    (%esp,%edi,4), %edi             // where the argument words go
    movl    12(%ecx), %esi                  // args
    testl   %edx, %edx
    jnz     4f
    // In order.
    movl    %ebx, %ecx
    cld
    rep movsl
    jmp     6f
4:  // Reversed: the last word of args becomes the first argument.
    leal    -4(%esi,%ebx,4), %esi
    testl   %ebx, %ebx
    jz      6f
5:  movl    (%esi), %eax
    movl    %eax, (%edi)
    subl    $4, %esi
    addl    $4, %edi
    decl    %ebx
    jnz     5b
6:  movl    8(%ebp), %ecx
    movl    8(%ecx), %eax
    call    *OO_M_NATIVEPROC(%eax)
    movl    8(%ebp), %ecx
    movl    16(%ecx), %ecx                  // the link frame
    movzwl  OO_LF_RESULT_TYPE(%ecx), %ebx
    cmpl    $OO_RESULT_FLOAT, %ebx
    je      7f
    cmpl    $OO_RESULT_DOUBLE, %ebx
    je      8f
    movl    %eax, OO_LF_RESULT(%ecx)
    movl    %edx, OO_LF_RESULT_HIGH(%ecx)
    jmp     9f
7:  fstps   OO_LF_RESULT(%ecx)
    jmp     9f
8:  fstpl   OO_LF_RESULT(%ecx)
9:  leal    -12(%ebp), %esp
    popl    %ebx
    popl    %edi
    popl    %esi
    popl    %ebp
    ret
    .cfi_endproc
    .size   NativeCallBody, .-NativeCallBody

ENTRY(CallNativeArgsInOrder)
    .cfi_startproc
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    xorl    %edx, %edx
    pushl   %ebp
    call    NativeCallBody
    leave
    ret
    .cfi_endproc
    .size   CallNativeArgsInOrder, .-CallNativeArgsInOrder

ENTRY(CallNativeArgsReversed)
    .cfi_startproc
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    movl    $1, %edx
    pushl   %ebp
    call    NativeCallBody
    leave
    ret
    .cfi_endproc
    .size   CallNativeArgsReversed, .-CallNativeArgsReversed

    .section .note.GNU-stack,"",@progbits
