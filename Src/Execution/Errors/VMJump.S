// The VM's own setjmp/longjmp over the six-word ooRegisters block:
//   0 ebx, 4 esi, 8 edi, 12 ebp, 16 stack pointer after return, 20 return address.

    .text

    .globl  VMSetJmp
    .type   VMSetJmp, @function
VMSetJmp:
    .cfi_startproc
    movl    4(%esp), %eax
    movl    %ebx, 0(%eax)
    movl    %esi, 4(%eax)
    movl    %edi, 8(%eax)
    movl    %ebp, 12(%eax)
    leal    4(%esp), %ecx
    movl    %ecx, 16(%eax)
    movl    (%esp), %ecx
    movl    %ecx, 20(%eax)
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
    movl    0(%edx), %ebx
    movl    4(%edx), %esi
    movl    8(%edx), %edi
    movl    12(%edx), %ebp
    movl    16(%edx), %esp
    jmp     *20(%edx)
    .cfi_endproc
    .size   VMLongJmp, .-VMLongJmp

    .section .note.GNU-stack, "", @progbits
