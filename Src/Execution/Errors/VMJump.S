// The VM's own setjmp/longjmp over the six-word ooRegisters block (ooCatchHandlerLayout.h):
// ebx, esi, edi, ebp, the stack pointer after the return and the return address.
#include "Execution/Errors/ooCatchHandlerLayout.h"

    .text

    .globl  VMSetJmp
    .type   VMSetJmp, @function
VMSetJmp:
    .cfi_startproc
    movl    4(%esp), %eax
    movl    %ebx, OO_REG_EBX(%eax)
    movl    %esi, OO_REG_ESI(%eax)
    movl    %edi, OO_REG_EDI(%eax)
    movl    %ebp, OO_REG_EBP(%eax)
    leal    4(%esp), %ecx
    movl    %ecx, OO_REG_SP(%eax)
    movl    (%esp), %ecx
    movl    %ecx, OO_REG_PC(%eax)
    xorl    %eax, %eax
    ret
    .cfi_endproc
    .size   VMSetJmp, .-VMSetJmp

    .globl  VMLongJmp
    .type   VMLongJmp, @function
VMLongJmp:
    .cfi_startproc
    movl    4(%esp), %edx
    movl    8(%esp), %eax
    testl   %eax, %eax
    jnz     1f
    incl    %eax
1:
    movl    OO_REG_EBX(%edx), %ebx
    movl    OO_REG_ESI(%edx), %esi
    movl    OO_REG_EDI(%edx), %edi
    movl    OO_REG_EBP(%edx), %ebp
    movl    OO_REG_SP(%edx), %esp
    jmp     *OO_REG_PC(%edx)
    .cfi_endproc
    .size   VMLongJmp, .-VMLongJmp

    .section .note.GNU-stack, "", @progbits
