// The machine-code arithmetic helpers; ooArithmeticHelpers.h gives their calling
// conventions. Division follows the schoolbook scheme on magnitudes: a divisor below 2^32
// takes two 32-bit divisions; a larger one makes the quotient fit in 32 bits, and dividing
// both operands shifted right until the divisor fits gives an estimate that is exact or
// one too large, which one multiplication tells apart.

    .text

// ---- Shifts: value in edx:eax, count in ecx. The processor masks a shift count to five
// bits, so bit 5 of the count chooses between shifting across the halves and moving one
// half into the other; ecx itself is left unchanged.

    .globl  LongShl
    .type   LongShl, @function
LongShl:
    .cfi_startproc
    testb   $32, %cl
    jnz     1f
    shldl   %cl, %eax, %edx
    shll    %cl, %eax
    ret
1:  movl    %eax, %edx
    xorl    %eax, %eax
    shll    %cl, %edx
    ret
    .cfi_endproc
    .size   LongShl, .-LongShl

    .globl  LongShr
    .type   LongShr, @function
LongShr:
    .cfi_startproc
    testb   $32, %cl
    jnz     1f
    shrdl   %cl, %edx, %eax
    sarl    %cl, %edx
    ret
1:  movl    %edx, %eax
    sarl    $31, %edx
    sarl    %cl, %eax
    ret
    .cfi_endproc
    .size   LongShr, .-LongShr

    .globl  LongUShr
    .type   LongUShr, @function
LongUShr:
    .cfi_startproc
    testb   $32, %cl
    jnz     1f
    shrdl   %cl, %edx, %eax
    shrl    %cl, %edx
    ret
1:  movl    %edx, %eax
    xorl    %edx, %edx
    shrl    %cl, %eax
    ret
    .cfi_endproc
    .size   LongUShr, .-LongUShr

// ---- LongMul: 4 a low, 8 a high, 12 b low, 16 b high.

    .globl  LongMul
    .type   LongMul, @function
LongMul:
    .cfi_startproc
    movl    8(%esp), %eax
    orl     16(%esp), %eax
    jnz     1f
    movl    4(%esp), %eax           // both below 2^32: one unsigned product
    mull    12(%esp)
    ret     $16
1:  movl    8(%esp), %ecx
    imull   12(%esp), %ecx          // a high × b low
    movl    4(%esp), %eax
    imull   16(%esp), %eax          // a low × b high
    addl    %eax, %ecx
    movl    4(%esp), %eax
    mull    12(%esp)                // a low × b low
    addl    %ecx, %edx
    ret     $16
    .cfi_endproc
    .size   LongMul, .-LongMul

// ---- Division and remainder. DIVIDE builds one routine; remainder is 0 for the
// quotient, 1 for the remainder. Frame after the prologue:
//   0 dividend magnitude low, 4 its high, 8 divisor magnitude low, 12 its high,
//   16 edi, 20 esi, 24 ebx, 28 ebp, 32 return address,
//   36 dividend low, 40 dividend high, 44 divisor low, 48 divisor high.
// ebp holds the result's sign in its top bit: the dividend's for the remainder, the
// operands' signs combined for the quotient.

    .macro  NEGATE64 high, low
    negl    \low
    adcl    $0, \high
    negl    \high
    .endm

    .macro  DIVIDE name, remainder
    .globl  \name
    .type   \name, @function
\name:
    .cfi_startproc
    pushl   %ebp
    .cfi_adjust_cfa_offset 4
    .cfi_rel_offset ebp, 0
    pushl   %ebx
    .cfi_adjust_cfa_offset 4
    .cfi_rel_offset ebx, 0
    pushl   %esi
    .cfi_adjust_cfa_offset 4
    .cfi_rel_offset esi, 0
    pushl   %edi
    .cfi_adjust_cfa_offset 4
    .cfi_rel_offset edi, 0
    subl    $16, %esp
    .cfi_adjust_cfa_offset 16
    movl    36(%esp), %eax
    movl    40(%esp), %edx
    movl    44(%esp), %ebx
    movl    48(%esp), %ecx
    movl    %edx, %ebp
    .if \remainder == 0
    xorl    %ecx, %ebp
    .endif
    testl   %edx, %edx
    jns     1f
    NEGATE64 %edx, %eax
1:  testl   %ecx, %ecx
    jns     2f
    NEGATE64 %ecx, %ebx
2:  // Magnitudes: dividend edx:eax, divisor ecx:ebx. Long.MIN_VALUE stays 2^63.
    testl   %ecx, %ecx
    jnz     4f
    // Divisor below 2^32: high word, then the remainder with the low word.
    movl    %eax, %edi
    movl    %edx, %eax
    xorl    %edx, %edx
    divl    %ebx
    movl    %eax, %esi
    movl    %edi, %eax
    divl    %ebx
    .if \remainder
    movl    %edx, %eax
    xorl    %edx, %edx
    .else
    movl    %esi, %edx
    .endif
    jmp     7f
4:  // Divisor from 2^32 on: the quotient is below 2^32.
    movl    %eax, 0(%esp)
    movl    %edx, 4(%esp)
    movl    %ebx, 8(%esp)
    movl    %ecx, 12(%esp)
    // Shift both right by one more than the index of the divisor's top bit (in two
    // steps: a shift by 32 would be taken as 0): the divisor then fills 32 bits.
    movl    %ecx, %edx
    bsrl    %edx, %ecx
    shrdl   %cl, %edx, %ebx
    shrl    %cl, %edx
    shrdl   $1, %edx, %ebx
    movl    0(%esp), %eax
    movl    4(%esp), %edx
    shrdl   %cl, %edx, %eax
    shrl    %cl, %edx
    shrdl   $1, %edx, %eax
    shrl    $1, %edx
    divl    %ebx
    movl    %eax, %esi              // the estimate
    // estimate × divisor, to 96 bits: above the dividend means one too large.
    mull    8(%esp)
    movl    %eax, %edi
    movl    %edx, %ecx
    movl    %esi, %eax
    mull    12(%esp)
    testl   %edx, %edx
    jnz     5f
    addl    %eax, %ecx
    jc      5f
    cmpl    4(%esp), %ecx
    ja      5f
    jb      6f
    cmpl    0(%esp), %edi
    jbe     6f
5:  decl    %esi
6:
    .if \remainder
    // dividend - quotient × divisor, modulo 2^64 (it is below the divisor).
    movl    %esi, %eax
    mull    8(%esp)
    movl    %eax, %edi
    movl    %edx, %ecx
    movl    %esi, %eax
    imull   12(%esp), %eax
    addl    %eax, %ecx
    movl    0(%esp), %eax
    movl    4(%esp), %edx
    subl    %edi, %eax
    sbbl    %ecx, %edx
    .else
    movl    %esi, %eax
    xorl    %edx, %edx
    .endif
7:  testl   %ebp, %ebp
    jns     8f
    NEGATE64 %edx, %eax
8:  addl    $16, %esp
    .cfi_adjust_cfa_offset -16
    popl    %edi
    .cfi_adjust_cfa_offset -4
    .cfi_restore edi
    popl    %esi
    .cfi_adjust_cfa_offset -4
    .cfi_restore esi
    popl    %ebx
    .cfi_adjust_cfa_offset -4
    .cfi_restore ebx
    popl    %ebp
    .cfi_adjust_cfa_offset -4
    .cfi_restore ebp
    ret     $16
    .cfi_endproc
    .size   \name, .-\name
    .endm

    DIVIDE  LongDiv, 0
    DIVIDE  LongRem, 1

// The checked forms test the divisor and go on in the unchecked routine with the stack
// as they received it.

    .globl  LongDivChecked
    .type   LongDivChecked, @function
LongDivChecked:
    .cfi_startproc
    movl    12(%esp), %eax
    orl     16(%esp), %eax
    jz      DivideByZero
    jmp     LongDiv
    .cfi_endproc
    .size   LongDivChecked, .-LongDivChecked

    .globl  LongRemChecked
    .type   LongRemChecked, @function
LongRemChecked:
    .cfi_startproc
    movl    12(%esp), %eax
    orl     16(%esp), %eax
    jz      DivideByZero
    jmp     LongRem
    .cfi_endproc
    .size   LongRemChecked, .-LongRemChecked

// The exception leaves by a long jump, so the stack is only aligned for the call.
    .type   DivideByZero, @function
DivideByZero:
    .cfi_startproc
    andl    $-16, %esp
    call    ooLongDivideByZero
    ud2
    .cfi_endproc
    .size   DivideByZero, .-DivideByZero

// ---- Conversions. Frame after "subl $12, %esp": 0 the caller's control word, 2 the same
// with truncation, 4 the integer (four or eight bytes), 12 return address, 16 argument.
// The x87 unit stores its integer indefinite value (the most negative integer) for a NaN
// and for anything out of range; that value also comes from the most negative integer
// itself, so the argument decides: NaN gives 0, above zero the largest integer, anything
// else keeps the most negative one.

    .macro  TRUNCATE load, store
    subl    $12, %esp
    .cfi_adjust_cfa_offset 12
    fnstcw  0(%esp)
    movzwl  0(%esp), %eax
    orl     $0x0C00, %eax
    movw    %ax, 2(%esp)
    \load   16(%esp)
    fldcw   2(%esp)
    \store  4(%esp)
    fldcw   0(%esp)
    .endm

// Sets the parity flag for a NaN argument, else the carry flag when it is above zero.
    .macro  CLASSIFY load
    \load   16(%esp)
    fldz
    fucomip %st(1), %st
    fstp    %st(0)
    .endm

    .macro  TO_INT name, load, argbytes
    .globl  \name
    .type   \name, @function
\name:
    .cfi_startproc
    TRUNCATE \load, fistpl
    movl    4(%esp), %eax
    cmpl    $0x80000000, %eax
    jne     2f
    CLASSIFY \load
    jp      1f
    jnc     2f
    movl    $0x7FFFFFFF, %eax
    jmp     2f
1:  xorl    %eax, %eax
2:  addl    $12, %esp
    .cfi_adjust_cfa_offset -12
    ret     $\argbytes
    .cfi_endproc
    .size   \name, .-\name
    .endm

    .macro  TO_LONG name, load, argbytes
    .globl  \name
    .type   \name, @function
\name:
    .cfi_startproc
    TRUNCATE \load, fistpll
    movl    4(%esp), %eax
    movl    8(%esp), %edx
    testl   %eax, %eax
    jnz     2f
    cmpl    $0x80000000, %edx
    jne     2f
    CLASSIFY \load
    jp      1f
    jnc     2f
    movl    $0xFFFFFFFF, %eax
    movl    $0x7FFFFFFF, %edx
    jmp     2f
1:  xorl    %eax, %eax
    xorl    %edx, %edx
2:  addl    $12, %esp
    .cfi_adjust_cfa_offset -12
    ret     $\argbytes
    .cfi_endproc
    .size   \name, .-\name
    .endm

    TO_INT  DoubleToInt, fldl, 8
    TO_LONG DoubleToLong, fldl, 8
    TO_INT  FloatToInt, flds, 4
    TO_LONG FloatToLong, flds, 4

    .section .note.GNU-stack, "", @progbits
