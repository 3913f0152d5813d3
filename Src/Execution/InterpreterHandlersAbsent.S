// Stand-ins for the interpreter loop's handlers, which are not built yet. The dispatch
// tables point at them so that the tables and their redirections work; reaching one
// means Java code was dispatched, which nothing can do yet, so each ends the process
// through ooInterpreterHandlerAbsent with the name of the handler that was reached. The
// interpreter loop defines the real handlers and this file goes.
//
// They are jumped to with an unknown stack alignment and no return address: each aligns
// the stack for the C call, which never returns.

    .text

    .globl  OpcodeHandlerAbsent
    .type   OpcodeHandlerAbsent, @function
OpcodeHandlerAbsent:
    .cfi_startproc
    movl    $0, %eax
    jmp     HandlerAbsent
    .cfi_endproc
    .size   OpcodeHandlerAbsent, .-OpcodeHandlerAbsent

    .globl  DebugEventHandler
    .type   DebugEventHandler, @function
DebugEventHandler:
    .cfi_startproc
    movl    $1, %eax
    jmp     HandlerAbsent
    .cfi_endproc
    .size   DebugEventHandler, .-DebugEventHandler

    .globl  SuspendCheckHandler
    .type   SuspendCheckHandler, @function
SuspendCheckHandler:
    .cfi_startproc
    movl    $2, %eax
    jmp     HandlerAbsent
    .cfi_endproc
    .size   SuspendCheckHandler, .-SuspendCheckHandler

    .type   HandlerAbsent, @function
HandlerAbsent:
    .cfi_startproc
    andl    $-16, %esp
    subl    $12, %esp
    pushl   %eax
    call    ooInterpreterHandlerAbsent
    ud2
    .cfi_endproc
    .size   HandlerAbsent, .-HandlerAbsent

    .section .note.GNU-stack, "", @progbits
