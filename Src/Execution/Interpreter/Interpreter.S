// The interpreter loop: the entry from C, the opcode handlers, the method entry and
// return stubs, the throw path and the catch re-entry, all one machine-level routine.
//
// Register roles, fixed in every handler and stub and named once here; the code below uses
// the names (only the entry and the return to C, which save and restore the caller's
// registers, name the registers themselves):
//   rBCP (esi)  the bytecode pointer: the address of the instruction being executed
//   rTOS (ebx)  the top operand, cached; every push first spills it, so the memory part of
//               each operand stack begins with one word that holds no operand (rTOSb and
//               rTOSw are its low byte and word)
//   rLOC (edi)  the local-variable base of the current frame: local n at -4n(rLOC)
//   rACT (ebp)  the activation's slots (ooActivationLayout.h), fixed for the whole activation
//   esp         the operand stack of the current frame, below its ooFrame record
//   eax, ecx, edx  scratch
// Long and double operands: the low word is the top (rTOS when cached), the high word the
// word below it, so a spilled value is a little-endian 64-bit quantity at esp. In locals,
// slot n holds the high word and n+1 the low word (the same quantity at the address of
// slot n+1).
//
// Every handler ends by dispatching the next instruction through CurrentDispatchTable.
// Before any call out of the loop that can allocate, block, walk the stack or throw, the
// handler saves the position (frame, bytecode pointer, operand-stack pointer, local base)
// into the activation's link frame (SAVE_POS); the call runs on a 16-byte aligned stack
// below the operand stack, and the stack pointer is taken back from the link frame after
// it. Record offsets come from ooInterpreterLayout.h, which the C++ side checks.
#include "Execution/Interpreter/ooInterpreterLayout.h"

#define rBCP %esi
#define rTOS %ebx
#define rTOSb %bl
#define rTOSw %bx
#define rLOC %edi
#define rACT %ebp

#define ENTRY(name) .globl name; .type name, @function; name:
#define HANDLER(name) ENTRY(OpHandler_##name)
#define ALIAS(name, target) .globl OpHandler_##name; .set OpHandler_##name, OpHandler_##target

#define DISPATCH movzbl (rBCP), %eax; movl OO_A_DISPATCH(rACT), %ecx; jmp *(%ecx,%eax,4)
#define NEXT(n) addl $n, rBCP; DISPATCH
#define DISPATCH_NORMAL(reg) movl OO_A_NORMAL(rACT), %ecx; jmp *(%ecx,reg,4)

// Saves the position into the link frame; changes ecx and edx.
#define SAVE_POS \
    movl OO_A_LINK(rACT), %ecx; movl OO_A_FRAME(rACT), %edx; movl %edx, OO_LF_FP(%ecx); \
    movl rBCP, OO_LF_PC(%ecx); movl %esp, OO_LF_SP(%ecx); movl rLOC, OO_LF_FSP(%ecx)
// The operand-stack pointer as SAVE_POS saved it; changes ecx.
#define RESTORE_SP movl OO_A_LINK(rACT), %ecx; movl OO_LF_SP(%ecx), %esp
// Aligns the stack for a C call with n argument words (n at most 4) pushed after it.
#define ALIGN_CALL(n) andl $-16, %esp; subl $(16 - 4 * (n)), %esp

// Reloads method, class and constant pool from the frame in reg; changes reg.
#define LOAD_METHOD(reg) \
    movl OO_FR_METHOD(reg), reg; movl reg, OO_A_METHOD(rACT); movl OO_M_CLASS(reg), reg; \
    movl reg, OO_A_CLASS(rACT); movl OO_JC_CONSTANTS(reg), reg; movl reg, OO_A_CPOOL(rACT)

// Raises an exception of the kind at the current instruction (esi).
#define RAISE(kind) movl $kind, %eax; jmp RaiseException

    .text

// ---------------------------------------------------------------------------------------
// InterpreterLoop(method, args, linkFrame)
ENTRY(InterpreterLoop)
    .cfi_startproc
    pushl   %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl    %esp, %ebp
    .cfi_def_cfa_register %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    .cfi_offset %ebx, -12
    .cfi_offset %esi, -16
    .cfi_offset %edi, -20
    subl    $(OO_A_SIZE - 12), %esp
    fnstcw  OO_A_CW(rACT)                   // the caller's, restored whenever the loop leaves
    movw    $OO_VM_CONTROL_WORD, OO_A_VMCW(rACT)
    movl    16(rACT), %eax
    movl    $OO_LF_KIND_JAVA, OO_LF_TYPE(%eax)
    movl    8(rACT), %eax                   // a method without code: AbstractMethodError
    cmpl    $0, OO_M_BYTECODE(%eax)
    je      9f
    // Locals below the slots, the first frame below them.
    movl    OO_M_BYTECODE(%eax), %ecx
    movzwl  OO_BC_LOCALSIZE(%ecx), %ecx
    shll    $2, %ecx
    subl    %ecx, %esp
    subl    $OO_FR_SIZE, %esp
    movl    %esp, rBCP                      // the frame
    leal    -(OO_A_SIZE + 4)(rACT), rLOC    // local 0
    andl    $-16, %esp                      // six argument words
    subl    $8, %esp
    pushl   rLOC
    pushl   rBCP
    pushl   16(rACT)
    pushl   12(rACT)
    pushl   %eax
    pushl   rACT
    call    ooInterpreterEnter              // fills frame, slots, link frame, catch record
    movl    rBCP, %esp
    fldcw   OO_A_VMCW(rACT)                 // Java arithmetic at double precision
    movl    %eax, rBCP                      // the first instruction
    leal    (OO_A_CATCH + OO_CH_REGISTERS)(rACT), %eax
    pushl   %eax
    call    VMSetJmp
    addl    $4, %esp
    testl   %eax, %eax
    jnz     CatchReentry
    xorl    rTOS, rTOS
    DISPATCH
9:
    andl    $-16, %esp
    subl    $12, %esp
    pushl   %eax
    call    ooInterpreterNoCode             // throws AbstractMethodError
    ud2
    .cfi_endproc
    .size   InterpreterLoop, .-InterpreterLoop

// ---------------------------------------------------------------------------------------
// Catch re-entry: a throw beneath a call out of the loop landed in the activation's catch
// record. The link frame holds the position saved before that call.
CatchReentry:
    RESTORE_SP
    fldcw   OO_A_VMCW(rACT)                 // a native may have changed the precision
    movl    OO_LF_FP(%ecx), %eax
    movl    %eax, OO_A_FRAME(rACT)
    movl    OO_LF_PC(%ecx), rBCP
    movl    OO_LF_FSP(%ecx), rLOC
    LOAD_METHOD(%eax)
    // A throw out of a synchronized native that a generated stub called: its monitor goes.
    cmpl    $OO_NSTATE_SYNC_NATIVE, OO_A_NSTATE(rACT)
    movl    $OO_NSTATE_NONE, OO_A_NSTATE(rACT)
    jne     1f
    ALIGN_CALL(1)
    pushl   OO_A_NLOCK(rACT)
    call    ooInterpreterMonitorExit        // its result is of no interest now
    RESTORE_SP
1:
    ALIGN_CALL(3)
    leal    OO_A_VALUE(rACT), %eax
    pushl   %eax
    leal    OO_A_TAG(rACT), %eax
    pushl   %eax
    leal    OO_A_CATCH(rACT), %eax
    pushl   %eax
    call    ooInterpreterTakeCaught         // the thrown object, or 0 for another payload
    jmp     ThrowPath

// Raising: drops the operand stack, makes the exception (eax: its kind) and throws it.
RaiseException:
    movl    OO_A_FRAME(rACT), %esp
    SAVE_POS
    ALIGN_CALL(1)
    pushl   %eax
    call    ooInterpreterNewException       // a throw of no object re-enters above
    // falls through

// Throw path: the exception in eax (0: a throw of no Java object, tag and payload in the
// slots), the throwing instruction at esi.
ThrowPath:
    movl    %eax, OO_A_EXC(rACT)
    movl    rBCP, OO_A_OUTPC(rACT)
    movl    rLOC, OO_A_OUTLOC(rACT)
    SAVE_POS
    andl    $-16, %esp
    subl    $12, %esp
    leal    OO_A_OUTLOC(rACT), %ecx
    pushl   %ecx
    leal    OO_A_OUTSP(rACT), %ecx
    pushl   %ecx
    leal    OO_A_OUTPC(rACT), %ecx
    pushl   %ecx
    leal    OO_A_FRAME(rACT), %ecx
    pushl   %ecx
    pushl   %eax
    call    FindExceptionHandler
    movl    OO_A_FRAME(rACT), %eax
    testl   %eax, %eax
    jz      1f
    movl    OO_A_OUTSP(rACT), %esp
    movl    OO_A_OUTPC(rACT), rBCP
    movl    OO_A_OUTLOC(rACT), rLOC
    LOAD_METHOD(%eax)
    pushl   rTOS                            // the empty stack's spill word
    movl    OO_A_EXC(rACT), rTOS
    // A stepping thread tells the debugger where the handler left it.
    movl    OO_A_THREAD(rACT), %eax
    cmpl    $0, OO_TH_STEPPER(%eax)
    jne     2f
    DISPATCH
2:  pushl   rTOS
    SAVE_POS
    ALIGN_CALL(1)
    pushl   OO_A_THREAD(rACT)
    call    ooInterpreterFramePop
    RESTORE_SP
    popl    rTOS
    DISPATCH
1:  // No frame of this activation handles it: leave the activation and rethrow.
    movl    OO_A_THREAD(rACT), %eax
    movl    (OO_A_CATCH + OO_CH_LINK)(rACT), %ecx
    movl    %ecx, OO_TH_TRYFRAMES(%eax)
    movl    OO_A_LINK(rACT), %ecx
    movl    OO_LF_PREVIOUS(%ecx), %ecx
    movl    %ecx, OO_TH_LINKFRAMES(%eax)
    fldcw   OO_A_CW(rACT)
    andl    $-16, %esp
    subl    $4, %esp
    pushl   OO_A_VALUE(rACT)
    pushl   OO_A_TAG(rACT)
    pushl   OO_A_EXC(rACT)
    call    ooInterpreterRethrow
    ud2

// Return to C: the returning frame was the first of the activation. eax and edx hold the
// result words to store (low, high), ecx how many (0 to 2).
ReturnToC:
    movl    OO_A_LINK(rACT), rBCP
    cmpl    $0, %ecx
    je      1f
    movl    %eax, OO_LF_RESULT(rBCP)
    cmpl    $1, %ecx
    je      1f
    movl    %edx, OO_LF_RESULT_HIGH(rBCP)
1:
    movl    OO_A_THREAD(rACT), %eax
    movl    (OO_A_CATCH + OO_CH_LINK)(rACT), %ecx
    movl    %ecx, OO_TH_TRYFRAMES(%eax)
    movl    OO_LF_PREVIOUS(rBCP), %ecx
    movl    %ecx, OO_TH_LINKFRAMES(%eax)
    fldcw   OO_A_CW(rACT)
    leal    -12(%ebp), %esp                 // the caller's registers, as the entry saved them
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

// ---------------------------------------------------------------------------------------
// Return stubs, entered by every return opcode through the frame's fInvokerReturn with the
// result as the top operand. Synchronized forms leave the frame's monitor first.

// Leaves the monitor of the returning frame; a failure is thrown at the return opcode.
#define EXIT_FRAME_MONITOR \
    pushl rTOS; SAVE_POS; ALIGN_CALL(1); movl OO_A_FRAME(rACT), %eax; \
    pushl OO_FR_SYNC(%eax); call ooInterpreterMonitorExit; RESTORE_SP; popl rTOS; \
    testl %eax, %eax; jnz ThrowPath

// Reports the exit of the returning frame's method (trace line, profiler and debugger
// events); the result stays on the operand stack where the collector sees it.
#define TRACE_EXIT \
    pushl rTOS; SAVE_POS; ALIGN_CALL(4); movl OO_A_FRAME(rACT), %eax; pushl OO_A_METHOD(rACT); \
    pushl rBCP; pushl %eax; pushl OO_A_THREAD(rACT); call MethodExitHook; RESTORE_SP; popl rTOS

// Pops the returning frame (its locals base becomes the stack pointer) and makes its
// caller current; leaves with esp at the first argument's slot.
#define POP_FRAME \
    movl OO_A_FRAME(rACT), %ecx; movl OO_FR_FP(%ecx), %eax; movl OO_FR_FSP(%ecx), %edx; \
    movl OO_FR_PC(%ecx), rBCP; movl %eax, OO_A_FRAME(rACT); movl rLOC, %esp; \
    movl %edx, rLOC; LOAD_METHOD(%eax)

// Each kind has four entries: synchronized and traced, traced, synchronized, plain. The
// synchronized forms leave the monitor first, the traced forms then report the exit.
ENTRY(InterpReturnVoidSyncTraced)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnVoidTraced)
    TRACE_EXIT
    jmp     InterpReturnVoid
ENTRY(InterpReturnVoidSync)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnVoid)
    movl    OO_A_FRAME(rACT), %ecx
    cmpl    $0, OO_FR_PC(%ecx)
    jne     1f
    xorl    %ecx, %ecx
    jmp     ReturnToC
1:  POP_FRAME
    addl    $4, %esp
    popl    rTOS
    DISPATCH

ENTRY(InterpReturnWordSyncTraced)
ENTRY(InterpReturnObjectSyncTraced)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnWordTraced)
ENTRY(InterpReturnObjectTraced)
    TRACE_EXIT
    jmp     InterpReturnWord
ENTRY(InterpReturnWordSync)
ENTRY(InterpReturnObjectSync)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnWord)
ENTRY(InterpReturnObject)
    movl    OO_A_FRAME(rACT), %ecx
    cmpl    $0, OO_FR_PC(%ecx)
    jne     1f
    movl    rTOS, %eax
    movl    $1, %ecx
    jmp     ReturnToC
1:  POP_FRAME
    addl    $4, %esp
    DISPATCH

ENTRY(InterpReturnPairSyncTraced)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnPairTraced)
    TRACE_EXIT
    jmp     InterpReturnPair
ENTRY(InterpReturnPairSync)
    EXIT_FRAME_MONITOR
ENTRY(InterpReturnPair)
    movl    (%esp), %edx                    // the high word
    movl    OO_A_FRAME(rACT), %ecx
    cmpl    $0, OO_FR_PC(%ecx)
    jne     1f
    movl    rTOS, %eax
    movl    $2, %ecx
    jmp     ReturnToC
1:  movl    %edx, OO_A_TEMP(rACT)
    POP_FRAME
    movl    OO_A_TEMP(rACT), %eax
    movl    %eax, (%esp)
    DISPATCH

// ---------------------------------------------------------------------------------------
// Entry stubs. The caller has spilled its top operand and jumps here with the callee in
// eax, the depth of its first argument word below the stack top in ecx and the length of
// its invoke instruction in the activation's slot; esi, edi and the frame slot are still
// the caller's.

// Builds the callee's frame (eax: method, ecx: depth) and makes it current; leaves the
// method in eax. A frame whose operand stack (max_stack words below it) would reach below
// the thread's stack limit raises StackOverflowError at the caller's invoke instruction.
#define BUILD_FRAME \
    leal (%esp,%ecx,4), %edx; movl OO_M_BYTECODE(%eax), %ecx; movzwl OO_BC_LOCALSIZE(%ecx), %ecx; \
    negl %ecx; leal (4 - OO_FR_SIZE)(%edx,%ecx,4), %ecx; \
    movl OO_M_BYTECODE(%eax), rTOS; movzwl OO_BC_STACKSIZE(rTOS), rTOS; negl rTOS; \
    leal (%ecx,rTOS,4), rTOS; movl rTOS, OO_A_TEMP(rACT); \
    movl OO_A_THREAD(rACT), rTOS; movl OO_TH_STACKLIMIT(rTOS), rTOS; cmpl rTOS, OO_A_TEMP(rACT); \
    jl StackOverflow; \
    movl %eax, OO_FR_METHOD(%ecx); movl OO_A_INVLEN(rACT), rTOS; movw rTOSw, OO_FR_PCDELTA(%ecx); \
    addl rBCP, rTOS; movl rTOS, OO_FR_PC(%ecx); movl OO_A_FRAME(rACT), rTOS; \
    movl rTOS, OO_FR_FP(%ecx); subl %edx, rTOS; subl $4, rTOS; shrl $2, rTOS; \
    movw rTOSw, OO_FR_DEPTH(%ecx); movl rLOC, OO_FR_FSP(%ecx); movl $0, OO_FR_SYNC(%ecx); \
    movl OO_M_INVRET(%eax), rTOS; movl rTOS, OO_FR_INVRET(%ecx); \
    movl %ecx, %esp; movl %ecx, OO_A_FRAME(rACT); movl %edx, rLOC; \
    movl %eax, OO_A_METHOD(rACT); movl OO_M_CLASS(%eax), rTOS; movl rTOS, OO_A_CLASS(rACT); \
    movl OO_JC_CONSTANTS(rTOS), rTOS; movl rTOS, OO_A_CPOOL(rACT); \
    movl OO_M_BYTECODE(%eax), rBCP; addl $OO_BC_CODE, rBCP; xorl rTOS, rTOS

ENTRY(InterpEntry)
    BUILD_FRAME
    DISPATCH

// Enters the monitor of the object in eax for the new frame, recording it in the frame.
InterpEnterFrameMonitor:
    movl    OO_A_FRAME(rACT), %ecx
    movl    %eax, OO_FR_SYNC(%ecx)
    SAVE_POS
    ALIGN_CALL(1)
    pushl   %eax
    call    ooInterpreterMonitorEnter
    RESTORE_SP
    DISPATCH

ENTRY(InterpEntrySync)
    BUILD_FRAME
    movl    (rLOC), %eax                    // local 0: the receiver
    jmp     InterpEnterFrameMonitor

ENTRY(InterpEntryStaticSync)
    BUILD_FRAME
    movl    OO_M_CLASS(%eax), %eax          // the class object
    jmp     InterpEnterFrameMonitor

// The hooked entries report the entry (invocation counter, trace line, profiler and
// debugger events) once the new frame is current, before a monitor is entered.
#define ENTRY_HOOK \
    SAVE_POS; ALIGN_CALL(3); pushl OO_A_METHOD(rACT); pushl OO_A_FRAME(rACT); \
    pushl OO_A_THREAD(rACT); call MethodEntryHook; RESTORE_SP

ENTRY(InterpEntryHooked)
    BUILD_FRAME
    ENTRY_HOOK
    DISPATCH

ENTRY(InterpEntryHookedSync)
    BUILD_FRAME
    ENTRY_HOOK
    movl    (rLOC), %eax
    jmp     InterpEnterFrameMonitor

ENTRY(InterpEntryHookedStaticSync)
    BUILD_FRAME
    ENTRY_HOOK
    movl    OO_A_METHOD(rACT), %eax
    movl    OO_M_CLASS(%eax), %eax
    jmp     InterpEnterFrameMonitor

StackOverflow:
    RAISE(OO_RAISE_STACK_OVERFLOW)

// The first call of a method: choose its stubs, then enter through the chosen one.
ENTRY(PrepareMethodEntry)
    movl    %eax, OO_A_TEMP(rACT)
    movl    %ecx, OO_A_TEMP2(rACT)
    SAVE_POS
    ALIGN_CALL(1)
    pushl   %eax
    call    ooInterpreterPrepare
    RESTORE_SP
    movl    OO_A_TEMP(rACT), %eax
    movl    OO_A_TEMP2(rACT), %ecx
    jmp     *OO_M_INVOKER(%eax)

ENTRY(AbstractEntry)
    RAISE(OO_RAISE_ABSTRACT_METHOD)

// Native methods without a generated stub: the generic path pops the arguments and
// pushes the result in memory; the new top is taken into the register and the caller
// resumes after its invoke. A throw beneath lands in the activation's catch record with
// the invoke as the throwing instruction.
ENTRY(NativeEntry)
    SAVE_POS
    movl    %esp, %edx
    ALIGN_CALL(3)
    pushl   %edx
    pushl   %eax
    pushl   OO_A_THREAD(rACT)
    call    InvokeNativeFromInterpreter
    fldcw   OO_A_VMCW(rACT)                 // whatever the native left, Java's precision
    movl    %eax, %esp
    popl    rTOS
    addl    OO_A_INVLEN(rACT), rBCP
    DISPATCH

// The generic path between the native entry and exit reports. The method waits in the
// activation's scratch slot: the reports and the call run no code of this activation.
ENTRY(NativeEntryHooked)
    movl    %eax, OO_A_TEMP(rACT)
    SAVE_POS
    ALIGN_CALL(3)
    pushl   %eax
    pushl   OO_A_FRAME(rACT)
    pushl   OO_A_THREAD(rACT)
    call    NativeEntryHook
    RESTORE_SP
    movl    %esp, %edx
    ALIGN_CALL(3)
    pushl   %edx
    pushl   OO_A_TEMP(rACT)
    pushl   OO_A_THREAD(rACT)
    call    InvokeNativeFromInterpreter
    fldcw   OO_A_VMCW(rACT)
    movl    %eax, %esp                      // the result, if any, is in memory
    SAVE_POS
    ALIGN_CALL(3)
    pushl   OO_A_TEMP(rACT)
    pushl   OO_A_FRAME(rACT)
    pushl   OO_A_THREAD(rACT)
    call    NativeExitHook
    RESTORE_SP
    popl    rTOS
    addl    OO_A_INVLEN(rACT), rBCP
    DISPATCH

// ---------------------------------------------------------------------------------------
// Native labels: the ends of the stubs GenerateNativeCallStub makes for built-in natives.
//
// A stub calls an entry label with the method in eax and the arguments on the operand
// stack (the caller's protocol). The label saves the position at the invoke, steps the
// bytecode pointer past it, sets the native-call state, and returns into the stub with
// the operand-stack pointer, the method and the thread pushed (the stub finds them at
// 12, 8 and 4 above its ebp). Below the operand stack it leaves a gap that 16-aligns the
// stack at the stub's call of the function, whatever its argument words.
//
// The stub then pushes the argument words, calls the function, widens a narrow result,
// restores its ebx and ebp (the activation's) and jumps to the result label of the
// return kind with the popped operand-stack pointer in ecx and the result in eax (edx:eax
// for a long, st0 for float and double). The function runs holding MustComplete; a throw
// beneath it lands in the activation's catch record (the saved position is the invoke).

// eax: the method. Expects the native-call state set and the stub address in the slot.
NativeEnterStub:
    SAVE_POS
    addl    OO_A_INVLEN(rACT), rBCP
    movl    %esp, %ecx                      // the operand stack: the last argument on top
    movzwl  OO_M_NUMARGS(%eax), %edx
    shll    $2, %edx
    subl    %edx, %esp
    subl    $20, %esp                       // ebp, ebx and three words
    andl    $-16, %esp
    leal    20(%esp,%edx), %esp
    pushl   %ecx
    pushl   %eax
    pushl   OO_A_THREAD(rACT)
    jmp     *OO_A_NRESUME(rACT)

ENTRY(BuiltinNativeEntry)
    popl    OO_A_NRESUME(rACT)
    movl    $OO_NSTATE_NATIVE, OO_A_NSTATE(rACT)
    jmp     NativeEnterStub

// The synchronized forms enter the monitor of the receiver (the deepest argument) or of
// the class object before the call; the state says so only once the monitor is held.
ENTRY(BuiltinNativeEntrySync)
    popl    OO_A_NRESUME(rACT)
    movl    (%esp,%ecx,4), %edx
    jmp     1f
ENTRY(BuiltinNativeEntryStaticSync)
    popl    OO_A_NRESUME(rACT)
    movl    OO_M_CLASS(%eax), %edx
1:  movl    %eax, OO_A_TEMP(rACT)
    movl    %edx, OO_A_NLOCK(rACT)
    SAVE_POS
    ALIGN_CALL(1)
    pushl   OO_A_NLOCK(rACT)
    call    ooInterpreterMonitorEnter
    RESTORE_SP
    movl    $OO_NSTATE_SYNC_NATIVE, OO_A_NSTATE(rACT)
    movl    OO_A_TEMP(rACT), %eax
    jmp     NativeEnterStub

// Result labels: ecx is the operand stack without the arguments (its top word is the
// caller's spilled top operand).
#define NATIVE_RESULTS(prefix, finish) \
ENTRY(prefix##ResultVoid) movl %ecx, %esp; popl rTOS; jmp finish; \
ENTRY(prefix##ResultWord) movl %ecx, %esp; movl %eax, rTOS; jmp finish; \
ENTRY(prefix##ResultLong) movl %ecx, %esp; pushl %edx; movl %eax, rTOS; jmp finish; \
ENTRY(prefix##ResultFloat) movl %ecx, %esp; subl $4, %esp; fstps (%esp); popl rTOS; jmp finish; \
ENTRY(prefix##ResultDouble) movl %ecx, %esp; subl $8, %esp; fstpl (%esp); popl rTOS; jmp finish;

NATIVE_RESULTS(BuiltinNative, NativeCallDone)
NATIVE_RESULTS(BuiltinNativeSync, NativeSyncCallDone)

// Leaves the monitor of the synchronized native call; a thread that no longer owns it
// gets the IllegalMonitorStateException at the invoke.
NativeSyncCallDone:
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(1)
    pushl   OO_A_NLOCK(rACT)
    movl    $OO_NSTATE_NATIVE, OO_A_NSTATE(rACT)
    call    ooInterpreterMonitorExit
    RESTORE_SP
    popl    rTOS
    testl   %eax, %eax
    jz      NativeCallDone
    movl    $OO_NSTATE_NONE, OO_A_NSTATE(rACT)
    subl    OO_A_INVLEN(rACT), rBCP
    jmp     ThrowPath
NativeCallDone:
    fldcw   OO_A_VMCW(rACT)                 // whatever the native left, Java's precision
    movl    OO_A_THREAD(rACT), %eax
    movl    $0, OO_TH_RESULTOBJECT(%eax)
    movl    $OO_NSTATE_NONE, OO_A_NSTATE(rACT)
    DISPATCH

// ---------------------------------------------------------------------------------------
// Constants

HANDLER(nop)
    NEXT(1)
HANDLER(aconst_null)
    pushl   rTOS
    xorl    rTOS, rTOS
    NEXT(1)
ALIAS(iconst_0, aconst_null)
ALIAS(fconst_0, aconst_null)

#define CONST_HANDLER(name, value) HANDLER(name) pushl rTOS; movl $(value), rTOS; NEXT(1)
CONST_HANDLER(iconst_m1, -1)
CONST_HANDLER(iconst_1, 1)
CONST_HANDLER(iconst_2, 2)
CONST_HANDLER(iconst_3, 3)
CONST_HANDLER(iconst_4, 4)
CONST_HANDLER(iconst_5, 5)
CONST_HANDLER(fconst_1, 0x3F800000)
CONST_HANDLER(fconst_2, 0x40000000)

HANDLER(lconst_0)
    pushl   rTOS
    pushl   $0
    xorl    rTOS, rTOS
    NEXT(1)
ALIAS(dconst_0, lconst_0)
HANDLER(lconst_1)
    pushl   rTOS
    pushl   $0
    movl    $1, rTOS
    NEXT(1)
HANDLER(dconst_1)
    pushl   rTOS
    pushl   $0x3FF00000
    xorl    rTOS, rTOS
    NEXT(1)

HANDLER(bipush)
    pushl   rTOS
    movsbl  1(rBCP), rTOS
    NEXT(2)
HANDLER(sipush)
    pushl   rTOS
    movswl  1(rBCP), rTOS
    NEXT(3)

HANDLER(ldc_q)
    pushl   rTOS
    movzbl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), rTOS
    NEXT(2)
HANDLER(ldc_w_q)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), rTOS
    NEXT(3)
HANDLER(ldc2_w_q)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    pushl   4(%ecx,%eax,4)                  // constants hold the low word first
    movl    (%ecx,%eax,4), rTOS
    NEXT(3)

// Instructions that are rewritten on first execution (constant-pool loads, field access,
// invokes, object creation and type tests): the rewrite returns the opcode to run now.
HANDLER(Quicken)
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(2)
    pushl   rBCP
    pushl   rACT
    call    ooInterpreterQuicken
    RESTORE_SP
    popl    rTOS
    movzbl  %al, %eax
    DISPATCH_NORMAL(%eax)
// Every opcode the opcode table marks for quickening comes here.
#define QUICKEN_kQuickenNone(name)
#define QUICKEN_kQuickenConstant(name) ALIAS(name, Quicken);
#define QUICKEN_kQuickenClass(name) ALIAS(name, Quicken);
#define QUICKEN_kQuickenField(name) ALIAS(name, Quicken);
#define QUICKEN_kQuickenInvoke(name) ALIAS(name, Quicken);
#define X(code, name, length, flags, form, operand, quicken, ...) QUICKEN_##quicken(name)
#include "Execution/Interpreter/ooOpcodes.def"
#undef X

// ---------------------------------------------------------------------------------------
// Locals

#define LOAD1(name, index, length) \
    HANDLER(name) pushl rTOS; index; negl %eax; movl (rLOC,%eax,4), rTOS; NEXT(length)
#define LOAD2(name, index, length) \
    HANDLER(name) pushl rTOS; index; negl %eax; pushl (rLOC,%eax,4); movl -4(rLOC,%eax,4), rTOS; \
    NEXT(length)
#define STORE1(name, index, length) \
    HANDLER(name) index; negl %eax; movl rTOS, (rLOC,%eax,4); popl rTOS; NEXT(length)
#define STORE2(name, index, length) \
    HANDLER(name) index; negl %eax; movl rTOS, -4(rLOC,%eax,4); popl %ecx; movl %ecx, (rLOC,%eax,4); \
    popl rTOS; NEXT(length)
#define U8_INDEX movzbl 1(rBCP), %eax
#define U16_INDEX movzwl 1(rBCP), %eax
#define FIXED_INDEX(n) movl $(n), %eax

LOAD1(iload, U8_INDEX, 2)
ALIAS(fload, iload)
ALIAS(aload, iload)
LOAD1(iload_w, U16_INDEX, 4)
ALIAS(fload_w, iload_w)
ALIAS(aload_w, iload_w)
LOAD2(lload, U8_INDEX, 2)
ALIAS(dload, lload)
LOAD2(lload_w, U16_INDEX, 4)
ALIAS(dload_w, lload_w)
STORE1(istore, U8_INDEX, 2)
ALIAS(fstore, istore)
ALIAS(astore, istore)
STORE1(istore_w, U16_INDEX, 4)
ALIAS(fstore_w, istore_w)
ALIAS(astore_w, istore_w)
STORE2(lstore, U8_INDEX, 2)
ALIAS(dstore, lstore)
STORE2(lstore_w, U16_INDEX, 4)
ALIAS(dstore_w, lstore_w)

#define SHORT_FORMS(n) \
    HANDLER(iload_##n) pushl rTOS; movl -4*n(rLOC), rTOS; NEXT(1); \
    ALIAS(fload_##n, iload_##n); ALIAS(aload_##n, iload_##n); \
    HANDLER(lload_##n) pushl rTOS; pushl -4*n(rLOC); movl -4*n-4(rLOC), rTOS; NEXT(1); \
    ALIAS(dload_##n, lload_##n); \
    HANDLER(istore_##n) movl rTOS, -4*n(rLOC); popl rTOS; NEXT(1); \
    ALIAS(fstore_##n, istore_##n); ALIAS(astore_##n, istore_##n); \
    HANDLER(lstore_##n) movl rTOS, -4*n-4(rLOC); popl %ecx; movl %ecx, -4*n(rLOC); popl rTOS; NEXT(1); \
    ALIAS(dstore_##n, lstore_##n)
SHORT_FORMS(0)
SHORT_FORMS(1)
SHORT_FORMS(2)
SHORT_FORMS(3)

HANDLER(iinc)
    movzbl  1(rBCP), %eax
    movsbl  2(rBCP), %ecx
    negl    %eax
    addl    %ecx, (rLOC,%eax,4)
    NEXT(3)
HANDLER(iinc_w)
    movzwl  1(rBCP), %eax
    movswl  3(rBCP), %ecx
    negl    %eax
    addl    %ecx, (rLOC,%eax,4)
    NEXT(6)

// ---------------------------------------------------------------------------------------
// Arrays. Loads: the array below the index (ebx). Stores: array, index, value.

// Checks the array in edx (null) and the index in reg (unsigned against the length).
#define CHECK_ARRAY(reg) \
    testl %edx, %edx; jz RaiseNullPointer; cmpl OO_ARR_LENGTH(%edx), reg; jae RaiseArrayIndex

#define ARRAY_LOAD(name, ...) \
    HANDLER(name) popl %edx; CHECK_ARRAY(rTOS); __VA_ARGS__; NEXT(1)
ARRAY_LOAD(iaload, movl OO_ARR_DATA(%edx,rTOS,4), rTOS)
ALIAS(faload, iaload)
ALIAS(aaload, iaload)
ARRAY_LOAD(baload, movsbl OO_ARR_DATA(%edx,rTOS), rTOS)
ARRAY_LOAD(caload, movzwl OO_ARR_DATA(%edx,rTOS,2), rTOS)
ARRAY_LOAD(saload, movswl OO_ARR_DATA(%edx,rTOS,2), rTOS)
ARRAY_LOAD(laload, pushl OO_ARR_DATA+4(%edx,rTOS,8); movl OO_ARR_DATA(%edx,rTOS,8), rTOS)
ALIAS(daload, laload)

#define ARRAY_STORE(name, ...) \
    HANDLER(name) popl %eax; popl %edx; CHECK_ARRAY(%eax); __VA_ARGS__; popl rTOS; NEXT(1)
ARRAY_STORE(iastore, movl rTOS, OO_ARR_DATA(%edx,%eax,4))
ALIAS(fastore, iastore)
ARRAY_STORE(bastore, movb rTOSb, OO_ARR_DATA(%edx,%eax))
ARRAY_STORE(castore, movw rTOSw, OO_ARR_DATA(%edx,%eax,2))
ALIAS(sastore, castore)

HANDLER(lastore)
    popl    %ecx                            // the value's high word
    popl    %eax
    popl    %edx
    CHECK_ARRAY(%eax)
    movl    rTOS, OO_ARR_DATA(%edx,%eax,8)
    movl    %ecx, OO_ARR_DATA+4(%edx,%eax,8)
    popl    rTOS
    NEXT(1)
ALIAS(dastore, lastore)

// A null reference is stored directly; any other goes through the store check and the
// write barrier.
HANDLER(aastore)
    movl    (%esp), %eax
    movl    4(%esp), %edx
    CHECK_ARRAY(%eax)
    testl   rTOS, rTOS
    jnz     1f
    movl    rTOS, OO_ARR_DATA(%edx,%eax,4)
    addl    $8, %esp
    popl    rTOS
    NEXT(1)
1:  pushl   rTOS
    SAVE_POS
    movl    %esp, %eax
    ALIGN_CALL(3)
    pushl   (%eax)                          // value, index, array
    pushl   4(%eax)
    pushl   8(%eax)
    call    ooArray_StoreObject
    RESTORE_SP
    addl    $12, %esp
    popl    rTOS
    NEXT(1)

HANDLER(arraylength)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    movl    OO_ARR_LENGTH(rTOS), rTOS
    NEXT(1)

HANDLER(newarray)
    testl   rTOS, rTOS
    js      RaiseNegativeArraySize
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(3)
    pushl   rTOS
    movzbl  1(rBCP), %eax
    pushl   %eax
    pushl   OO_A_CLASS(rACT)
    call    ooInterpreterNewArray
    RESTORE_SP
    addl    $4, %esp
    movl    %eax, rTOS
    NEXT(2)

RaiseNullPointer:
    RAISE(OO_RAISE_NULL_POINTER)
RaiseArrayIndex:
    RAISE(OO_RAISE_ARRAY_INDEX)
RaiseNegativeArraySize:
    RAISE(OO_RAISE_NEGATIVE_ARRAY_SIZE)
RaiseArithmetic:
    RAISE(OO_RAISE_ARITHMETIC)

// ---------------------------------------------------------------------------------------
// Stack operations

HANDLER(pop)
    popl    rTOS
    NEXT(1)
HANDLER(pop2)
    addl    $4, %esp
    popl    rTOS
    NEXT(1)
HANDLER(dup)
    pushl   rTOS
    NEXT(1)
HANDLER(dup_x1)
    popl    %eax
    pushl   rTOS
    pushl   %eax
    NEXT(1)
HANDLER(dup_x2)
    popl    %eax
    popl    %ecx
    pushl   rTOS
    pushl   %ecx
    pushl   %eax
    NEXT(1)
HANDLER(dup2)
    movl    (%esp), %eax
    pushl   rTOS
    pushl   %eax
    NEXT(1)
HANDLER(dup2_x1)
    popl    %eax
    popl    %ecx
    pushl   %eax
    pushl   rTOS
    pushl   %ecx
    pushl   %eax
    NEXT(1)
HANDLER(dup2_x2)
    popl    %eax
    popl    %ecx
    popl    %edx
    pushl   %eax
    pushl   rTOS
    pushl   %edx
    pushl   %ecx
    pushl   %eax
    NEXT(1)
HANDLER(swap)
    xchgl   rTOS, (%esp)
    NEXT(1)

// ---------------------------------------------------------------------------------------
// Int arithmetic: the first operand below, the second in ebx.

#define INT_OP(name, op) HANDLER(name) popl %eax; op %eax, rTOS; NEXT(1)
INT_OP(iadd, addl)
INT_OP(imul, imull)
INT_OP(iand, andl)
INT_OP(ior, orl)
INT_OP(ixor, xorl)
HANDLER(isub)
    popl    %eax
    subl    rTOS, %eax
    movl    %eax, rTOS
    NEXT(1)
HANDLER(ineg)
    negl    rTOS
    NEXT(1)
#define INT_SHIFT(name, op) HANDLER(name) movl rTOS, %ecx; popl rTOS; op %cl, rTOS; NEXT(1)
INT_SHIFT(ishl, shll)
INT_SHIFT(ishr, sarl)
INT_SHIFT(iushr, shrl)

// Divisor 2 needs no divide; divisor -1 is a negation, so 0x80000000 / -1 does not trap.
HANDLER(idiv)
    testl   rTOS, rTOS
    jz      RaiseArithmetic
    popl    %eax
    cmpl    $-1, rTOS
    je      1f
    cmpl    $2, rTOS
    je      2f
    cltd
    idivl   rTOS
    movl    %eax, rTOS
    NEXT(1)
1:  negl    %eax
    movl    %eax, rTOS
    NEXT(1)
2:  movl    %eax, rTOS
    shrl    $31, rTOS
    addl    %eax, rTOS
    sarl    $1, rTOS
    NEXT(1)
HANDLER(irem)
    testl   rTOS, rTOS
    jz      RaiseArithmetic
    popl    %eax
    cmpl    $-1, rTOS
    je      1f
    cltd
    idivl   rTOS
    movl    %edx, rTOS
    NEXT(1)
1:  xorl    rTOS, rTOS
    NEXT(1)

// ---------------------------------------------------------------------------------------
// Long arithmetic. Operands: first high, first low, second high in memory (the second's
// high word on top), the second's low word in ebx.

#define LONG_OP(name, low, high) \
    HANDLER(name) popl %ecx; popl %eax; popl %edx; low rTOS, %eax; high %ecx, %edx; \
    pushl %edx; movl %eax, rTOS; NEXT(1)
LONG_OP(ladd, addl, adcl)
LONG_OP(lsub, subl, sbbl)
LONG_OP(land, andl, andl)
LONG_OP(lor, orl, orl)
LONG_OP(lxor, xorl, xorl)
HANDLER(lneg)
    negl    rTOS
    adcl    $0, (%esp)
    negl    (%esp)
    NEXT(1)

// Calls a stdcall helper with both longs as (first low, first high, second low, second
// high) and leaves its result edx:eax as the operand.
#define LONG_CALL(helper) \
    pushl rTOS; pushl 12(%esp); pushl 12(%esp); call helper; addl $4, %esp; movl %edx, (%esp); \
    movl %eax, rTOS
HANDLER(lmul)
    LONG_CALL(LongMul)
    NEXT(1)
#define LONG_DIVIDE(name, helper) \
    HANDLER(name) movl rTOS, %eax; orl (%esp), %eax; jz RaiseArithmetic; LONG_CALL(helper); NEXT(1)
LONG_DIVIDE(ldiv, LongDiv)
LONG_DIVIDE(lrem, LongRem)

// The count in ebx, the long below it (its low word spilled on top of its high word); the
// helpers take edx:eax and ecx.
#define LONG_SHIFT(name, helper) \
    HANDLER(name) movl rTOS, %ecx; popl %eax; popl %edx; call helper; pushl %edx; movl %eax, rTOS; \
    NEXT(1)
LONG_SHIFT(lshl, LongShl)
LONG_SHIFT(lshr, LongShr)
LONG_SHIFT(lushr, LongUShr)

// High words signed, then low words unsigned.
HANDLER(lcmp)
    popl    %ecx
    popl    %eax
    popl    %edx
    cmpl    %ecx, %edx
    jl      2f
    jg      3f
    cmpl    rTOS, %eax
    jb      2f
    ja      3f
    xorl    rTOS, rTOS
    NEXT(1)
2:  movl    $-1, rTOS
    NEXT(1)
3:  movl    $1, rTOS
    NEXT(1)

// ---------------------------------------------------------------------------------------
// Float and double arithmetic on the x87 unit with memory operands; every result is
// stored to a 32- or 64-bit word before it is used again.

#define FLOAT_OP(name, op) \
    HANDLER(name) pushl rTOS; flds 4(%esp); op (%esp); fstps 4(%esp); addl $4, %esp; popl rTOS; NEXT(1)
FLOAT_OP(fadd, fadds)
FLOAT_OP(fsub, fsubs)
FLOAT_OP(fmul, fmuls)
FLOAT_OP(fdiv, fdivs)
#define DOUBLE_OP(name, op) \
    HANDLER(name) pushl rTOS; fldl 8(%esp); op (%esp); fstpl 8(%esp); movl 8(%esp), rTOS; \
    addl $12, %esp; NEXT(1)
DOUBLE_OP(dadd, faddl)
DOUBLE_OP(dsub, fsubl)

// Products and quotients must be the correctly rounded double. At 53-bit precision the
// unit rounds once to 53 bits with its own wide exponent, which is exact for every result
// but one in the subnormal range: there the store rounds a second time. So the result's
// exponent decides: a subnormal result is computed again with the first operand scaled
// by 2^-15360, where the unit's own denormals round at the very bit a double's do, and
// scaled back exactly. Sums and differences need nothing: a subnormal one is exact.
// The first operand stays on the x87 stack for the second try.
#define EXACT_DOUBLE_OP(name, op, again) \
    HANDLER(name) pushl rTOS; fldl 8(%esp); fld %st(0); op (%esp); fstpl 8(%esp); \
    testl $0x7FF00000, 12(%esp); jz again; \
    fstp %st(0); movl 8(%esp), rTOS; addl $12, %esp; NEXT(1)
EXACT_DOUBLE_OP(dmul, fmull, DoubleMultiplyTiny)
EXACT_DOUBLE_OP(ddiv, fdivl, DoubleDivideTiny)

// The results of dmul and ddiv with a zero exponent: a zero is exact (only a zero operand
// or an infinite divisor gives one), a subnormal is computed again. st0 holds the first
// operand, (esp) the second, 8(esp) the result so far. The scale factors are read
// relative to the code, which keeps the library free of text relocations.
#define EXACT_DOUBLE_AGAIN(label, op) \
label: \
    movl 12(%esp), %eax; andl $0x000FFFFF, %eax; orl 8(%esp), %eax; jz 3f; \
    call 2f; \
2:  popl %ecx; fldt (ScaleDown - 2b)(%ecx); fmulp; op (%esp); fldt (ScaleUp - 2b)(%ecx); \
    fmulp; fstpl 8(%esp); jmp 4f; \
3:  fstp %st(0); \
4:  movl 8(%esp), rTOS; addl $12, %esp; NEXT(1)
EXACT_DOUBLE_AGAIN(DoubleMultiplyTiny, fmull)
EXACT_DOUBLE_AGAIN(DoubleDivideTiny, fdivl)
    .p2align 4
ScaleDown:                                  // 2^-15360 in the unit's 80-bit format
    .quad   0x8000000000000000
    .short  0x03FF
    .p2align 4
ScaleUp:                                    // 2^15360
    .quad   0x8000000000000000
    .short  0x7BFF
HANDLER(fneg)
    xorl    $0x80000000, rTOS
    NEXT(1)
HANDLER(dneg)
    xorl    $0x80000000, (%esp)
    NEXT(1)

// Floating remainders and comparisons are C calls on an aligned stack: the operands stay
// in memory at the saved stack pointer, which the call's end takes back.
HANDLER(frem)
    pushl   rTOS
    SAVE_POS
    movl    %esp, %eax
    ALIGN_CALL(2)
    pushl   (%eax)
    pushl   4(%eax)
    call    ooInterpreterFloatRemainder
    RESTORE_SP
    fstps   4(%esp)
    addl    $4, %esp
    popl    rTOS
    NEXT(1)
HANDLER(drem)
    pushl   rTOS
    SAVE_POS
    movl    %esp, %eax
    ALIGN_CALL(4)
    pushl   4(%eax)
    pushl   (%eax)
    pushl   12(%eax)
    pushl   8(%eax)
    call    ooInterpreterDoubleRemainder
    RESTORE_SP
    fstpl   8(%esp)
    movl    8(%esp), rTOS
    addl    $12, %esp
    NEXT(1)

#define FLOAT_COMPARE(name, helper) \
    HANDLER(name) pushl rTOS; movl %esp, OO_A_TEMP(rACT); movl %esp, %eax; ALIGN_CALL(2); \
    pushl (%eax); pushl 4(%eax); call helper; movl OO_A_TEMP(rACT), %esp; addl $8, %esp; \
    movl %eax, rTOS; NEXT(1)
FLOAT_COMPARE(fcmpl, FloatCompareL)
FLOAT_COMPARE(fcmpg, FloatCompareG)
#define DOUBLE_COMPARE(name, helper) \
    HANDLER(name) pushl rTOS; movl %esp, OO_A_TEMP(rACT); movl %esp, %eax; ALIGN_CALL(4); \
    pushl 4(%eax); pushl (%eax); pushl 12(%eax); pushl 8(%eax); call helper; \
    movl OO_A_TEMP(rACT), %esp; addl $16, %esp; movl %eax, rTOS; NEXT(1)
DOUBLE_COMPARE(dcmpl, DoubleCompareL)
DOUBLE_COMPARE(dcmpg, DoubleCompareG)

// ---------------------------------------------------------------------------------------
// Conversions

HANDLER(i2l)
    movl    rTOS, %eax
    sarl    $31, %eax
    pushl   %eax
    NEXT(1)
HANDLER(i2f)
    pushl   rTOS
    fildl   (%esp)
    fstps   (%esp)
    popl    rTOS
    NEXT(1)
HANDLER(i2d)
    pushl   rTOS
    fildl   (%esp)
    subl    $4, %esp
    fstpl   (%esp)
    popl    rTOS
    NEXT(1)
HANDLER(l2i)
    addl    $4, %esp
    NEXT(1)
// Integer loads are exact, so the one rounding is the store's.
HANDLER(l2f)
    pushl   rTOS
    fildll  (%esp)
    fstps   4(%esp)
    addl    $4, %esp
    popl    rTOS
    NEXT(1)
HANDLER(l2d)
    pushl   rTOS
    fildll  (%esp)
    fstpl   (%esp)
    popl    rTOS
    NEXT(1)
HANDLER(f2d)
    pushl   rTOS
    flds    (%esp)
    subl    $4, %esp
    fstpl   (%esp)
    popl    rTOS
    NEXT(1)
HANDLER(d2f)
    pushl   rTOS
    fldl    (%esp)
    fstps   4(%esp)
    addl    $4, %esp
    popl    rTOS
    NEXT(1)
// The conversion helpers are stdcall and pop their operand.
HANDLER(f2i)
    pushl   rTOS
    call    FloatToInt
    movl    %eax, rTOS
    NEXT(1)
HANDLER(f2l)
    pushl   rTOS
    call    FloatToLong
    pushl   %edx
    movl    %eax, rTOS
    NEXT(1)
HANDLER(d2i)
    pushl   rTOS
    call    DoubleToInt
    movl    %eax, rTOS
    NEXT(1)
HANDLER(d2l)
    pushl   rTOS
    call    DoubleToLong
    pushl   %edx
    movl    %eax, rTOS
    NEXT(1)
HANDLER(i2b)
    movsbl  rTOSb, rTOS
    NEXT(1)
HANDLER(i2c)
    movzwl  rTOSw, rTOS
    NEXT(1)
HANDLER(i2s)
    movswl  rTOSw, rTOS
    NEXT(1)

// ---------------------------------------------------------------------------------------
// Branches: a signed 16-bit offset (32-bit for the _w forms) from the instruction.

#define TAKE_BRANCH movswl 1(rBCP), %eax; addl %eax, rBCP; DISPATCH
#define IF_ZERO(name, cc) \
    HANDLER(name) testl rTOS, rTOS; popl rTOS; j##cc 1f; NEXT(3); 1: TAKE_BRANCH
IF_ZERO(ifeq, e)
IF_ZERO(ifne, ne)
IF_ZERO(iflt, l)
IF_ZERO(ifge, ge)
IF_ZERO(ifgt, g)
IF_ZERO(ifle, le)
ALIAS(ifnull, ifeq)
ALIAS(ifnonnull, ifne)
#define IF_COMPARE(name, cc) \
    HANDLER(name) popl %eax; cmpl rTOS, %eax; popl rTOS; j##cc 1f; NEXT(3); 1: TAKE_BRANCH
IF_COMPARE(if_icmpeq, e)
IF_COMPARE(if_icmpne, ne)
IF_COMPARE(if_icmplt, l)
IF_COMPARE(if_icmpge, ge)
IF_COMPARE(if_icmpgt, g)
IF_COMPARE(if_icmple, le)
ALIAS(if_acmpeq, if_icmpeq)
ALIAS(if_acmpne, if_icmpne)

HANDLER(goto)
    TAKE_BRANCH
HANDLER(goto_w)
    addl    1(rBCP), rBCP
    DISPATCH
// jsr pushes the address of its last byte; ret resumes one byte after it.
HANDLER(jsr)
    pushl   rTOS
    leal    2(rBCP), rTOS
    TAKE_BRANCH
HANDLER(jsr_w)
    pushl   rTOS
    leal    4(rBCP), rTOS
    addl    1(rBCP), rBCP
    DISPATCH
HANDLER(ret)
    movzbl  1(rBCP), %eax
    negl    %eax
    movl    (rLOC,%eax,4), rBCP
    NEXT(1)
HANDLER(ret_w)
    movzwl  1(rBCP), %eax
    negl    %eax
    movl    (rLOC,%eax,4), rBCP
    NEXT(1)

// Switch operands start at the first 4-byte boundary after the opcode (the code itself
// starts on one): default, then low and high and the offsets, or the pair count and the
// {match, offset} pairs.
HANDLER(tableswitch)
    movl    rTOS, %eax
    popl    rTOS
    leal    4(rBCP), %ecx
    andl    $-4, %ecx
    subl    4(%ecx), %eax                   // key - low, compared unsigned with high - low
    movl    8(%ecx), %edx
    subl    4(%ecx), %edx
    cmpl    %edx, %eax
    ja      1f
    addl    12(%ecx,%eax,4), rBCP
    DISPATCH
1:  addl    (%ecx), rBCP
    DISPATCH
HANDLER(lookupswitch)
    movl    rTOS, %eax
    popl    rTOS
    leal    4(rBCP), %ecx
    andl    $-4, %ecx
    movl    4(%ecx), %edx                   // pairs left
    leal    8(%ecx), %ecx
1:  testl   %edx, %edx
    jz      3f
    cmpl    (%ecx), %eax
    je      2f
    addl    $8, %ecx
    decl    %edx
    jmp     1b
2:  addl    4(%ecx), rBCP
    DISPATCH
3:  leal    4(rBCP), %ecx
    andl    $-4, %ecx
    addl    (%ecx), rBCP
    DISPATCH

// ---------------------------------------------------------------------------------------
// Returns, throws, monitors, calls

HANDLER(ireturn)
    movl    OO_A_FRAME(rACT), %ecx
    jmp     *OO_FR_INVRET(%ecx)
ALIAS(lreturn, ireturn)
ALIAS(freturn, ireturn)
ALIAS(dreturn, ireturn)
ALIAS(areturn, ireturn)
ALIAS(return, ireturn)

HANDLER(athrow)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    movl    rTOS, %eax
    jmp     ThrowPath

HANDLER(monitorenter)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(1)
    pushl   rTOS
    call    ooInterpreterMonitorEnter
    RESTORE_SP
    addl    $4, %esp
    popl    rTOS
    NEXT(1)
HANDLER(monitorexit)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(1)
    pushl   rTOS
    call    ooInterpreterMonitorExit
    RESTORE_SP
    testl   %eax, %eax
    jnz     ThrowPath
    addl    $4, %esp
    popl    rTOS
    NEXT(1)

// The call protocol: spill the top operand, then jump to the callee's fInvoker with the
// callee in eax and its first argument's depth (argument words - 1) in ecx.
#define CALL_METHOD(length) \
    movl $length, OO_A_INVLEN(rACT); movzwl OO_M_NUMARGS(%eax), %ecx; decl %ecx; \
    jmp *OO_M_INVOKER(%eax)

HANDLER(invokestatic_q)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), %eax
    CALL_METHOD(3)
HANDLER(invokespecial_q)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), %eax
    movzwl  OO_M_NUMARGS(%eax), %ecx
    cmpl    $0, -4(%esp,%ecx,4)
    je      RaiseNullPointer
    CALL_METHOD(3)
// The receiver's method table (class word, flag bits masked) at the method's slot.
HANDLER(invokevirtual_q)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), %eax
    movzwl  OO_M_NUMARGS(%eax), %ecx
    movl    -4(%esp,%ecx,4), %edx
    testl   %edx, %edx
    jz      RaiseNullPointer
    movl    OO_M_OFFSET(%eax), %eax
    movl    OO_OBJ_CLASSWORD(%edx), %edx
    andl    $-4, %edx
    movl    OO_VT_MTABLE(%edx), %edx
    movl    (%edx,%eax,4), %eax
    CALL_METHOD(3)

// The receiver's implementation of the interface method, found through its class's
// interface table with the hint in bytes 3 and 4 of the instruction.
HANDLER(invokeinterface_q)
    pushl   rTOS
    SAVE_POS
    movzwl  1(rBCP), %eax
    movl    OO_A_CPOOL(rACT), %ecx
    movl    (%ecx,%eax,4), %eax
    movzwl  OO_M_NUMARGS(%eax), %ecx
    movl    -4(%esp,%ecx,4), %edx
    testl   %edx, %edx
    jz      RaiseNullPointer
    ALIGN_CALL(3)
    pushl   rBCP
    pushl   %eax
    pushl   %edx
    call    ooInterpreterInterfaceMethod
    RESTORE_SP
    CALL_METHOD(5)

// ---------------------------------------------------------------------------------------
// Quick field access: the constant is the resolved ooField; its word at OO_FD_PLACE is the
// static address or the instance offset. The raw forms carry the word index themselves.

// eax: the field's place.
#define FIELD_PLACE movzwl 1(rBCP), %eax; movl OO_A_CPOOL(rACT), %ecx; movl (%ecx,%eax,4), %eax; \
    movl OO_FD_PLACE(%eax), %eax
// eax: the field's place; the flags tell whether the field is volatile (jnz: it is).
#define FIELD_PLACE_VOLATILE movzwl 1(rBCP), %eax; movl OO_A_CPOOL(rACT), %ecx; movl (%ecx,%eax,4), %eax; \
    testb $OO_FMOD_VOLATILE, OO_FD_MODIFIERS(%eax); movl OO_FD_PLACE(%eax), %eax
// A full barrier after a volatile store: no later load may pass it.
#define STORE_BARRIER lock; orl $0, (%esp)

// Volatile longs and doubles move their eight bytes in one locked instruction (C's
// AtomicLoad64 and AtomicStore64; neither allocates, blocks or throws, so the position is
// not saved). The operand stack pointer is kept on the aligned call stack.
// eax: the address; edx:eax receives the value; changes ecx.
#define LOAD64 movl %esp, %ecx; andl $-16, %esp; subl $8, %esp; pushl %ecx; pushl %eax; \
    call AtomicLoad64; movl 4(%esp), %esp
// eax: the address, ecx: the high word, rTOS: the low word; changes edx.
#define STORE64 movl %esp, %edx; andl $-16, %esp; pushl %edx; pushl %ecx; pushl rTOS; pushl %eax; \
    call AtomicStore64; movl 12(%esp), %esp

// The debugger's field watches: while any field is watched, a field instruction first
// reports itself (InterpreterFieldWatch decodes it and raises the event when its field is
// watched), then runs as usual. The switch is the word after the live dispatch table;
// without a watch this costs two loads and a test. Changes ecx.
#define FIELD_WATCH(name) movl OO_A_DISPATCH(rACT), %ecx; cmpl $0, 4*256(%ecx); jne FieldWatch_##name; \
    FieldWatched_##name:
// The value or object on top is pushed, so the whole operand stack is in memory for the
// report and for the collector's scan while the thread stands at the event.
#define FIELD_WATCH_CALL(name) FieldWatch_##name: pushl rTOS; SAVE_POS; movl %esp, %edx; ALIGN_CALL(3); \
    pushl %edx; pushl OO_A_CPOOL(rACT); pushl rBCP; call InterpreterFieldWatch; RESTORE_SP; popl rTOS; \
    jmp FieldWatched_##name

FIELD_WATCH_CALL(getstatic_q)
FIELD_WATCH_CALL(getstatic2_q)
FIELD_WATCH_CALL(putstatic_q)
FIELD_WATCH_CALL(putstatic2_q)
FIELD_WATCH_CALL(getfield_q)
FIELD_WATCH_CALL(getfield2_q)
FIELD_WATCH_CALL(getfield_qr)
FIELD_WATCH_CALL(putfield_q)
FIELD_WATCH_CALL(putfield2_q)
FIELD_WATCH_CALL(putfield_qr)
FIELD_WATCH_CALL(putfielda_q)
FIELD_WATCH_CALL(putfielda_qr)

HANDLER(getstatic_q)
    FIELD_WATCH(getstatic_q)
    FIELD_PLACE
    pushl   rTOS
    movl    (%eax), rTOS
    NEXT(3)
HANDLER(getstatic2_q)
    FIELD_WATCH(getstatic2_q)
    FIELD_PLACE_VOLATILE
    pushl   rTOS
    jnz     1f
    pushl   4(%eax)
    movl    (%eax), rTOS
    NEXT(3)
1:  LOAD64
    pushl   %edx
    movl    %eax, rTOS
    NEXT(3)
HANDLER(putstatic_q)
    FIELD_WATCH(putstatic_q)
    FIELD_PLACE_VOLATILE
    movl    rTOS, (%eax)
    jnz     1f
    popl    rTOS
    NEXT(3)
1:  STORE_BARRIER
    popl    rTOS
    NEXT(3)
// Statics are roots of the collector, so a reference needs no barrier.
ALIAS(putstatica_q, putstatic_q)
HANDLER(putstatic2_q)
    FIELD_WATCH(putstatic2_q)
    FIELD_PLACE_VOLATILE
    popl    %ecx
    jnz     1f
    movl    rTOS, (%eax)
    movl    %ecx, 4(%eax)
    popl    rTOS
    NEXT(3)
1:  STORE64
    popl    rTOS
    NEXT(3)
HANDLER(getfield_q)
    FIELD_WATCH(getfield_q)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    FIELD_PLACE
    movl    (rTOS,%eax), rTOS
    NEXT(3)
HANDLER(getfield2_q)
    FIELD_WATCH(getfield2_q)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    FIELD_PLACE_VOLATILE
    jnz     1f
    pushl   4(rTOS,%eax)
    movl    (rTOS,%eax), rTOS
    NEXT(3)
1:  addl    rTOS, %eax
    LOAD64
    pushl   %edx
    movl    %eax, rTOS
    NEXT(3)
HANDLER(getfield_qr)
    FIELD_WATCH(getfield_qr)
    testl   rTOS, rTOS
    jz      RaiseNullPointer
    movzwl  1(rBCP), %eax
    movl    (rTOS,%eax,4), rTOS
    NEXT(3)
ALIAS(getfielda_qr, getfield_qr)
HANDLER(putfield_q)
    FIELD_WATCH(putfield_q)
    cmpl    $0, (%esp)
    je      RaiseNullPointer
    FIELD_PLACE_VOLATILE
    popl    %edx
    movl    rTOS, (%edx,%eax)
    jnz     1f
    popl    rTOS
    NEXT(3)
1:  STORE_BARRIER
    popl    rTOS
    NEXT(3)
HANDLER(putfield2_q)
    FIELD_WATCH(putfield2_q)
    cmpl    $0, 4(%esp)
    je      RaiseNullPointer
    FIELD_PLACE_VOLATILE
    popl    %ecx
    popl    %edx
    jnz     1f
    movl    rTOS, (%edx,%eax)
    movl    %ecx, 4(%edx,%eax)
    popl    rTOS
    NEXT(3)
1:  addl    %edx, %eax
    STORE64
    popl    rTOS
    NEXT(3)
HANDLER(putfield_qr)
    FIELD_WATCH(putfield_qr)
    cmpl    $0, (%esp)
    je      RaiseNullPointer
    movzwl  1(rBCP), %eax
    popl    %edx
    movl    rTOS, (%edx,%eax,4)
    popl    rTOS
    NEXT(3)
// Reference stores into instances go through the write barrier: eax the slot's offset.
PutFieldReference:
    pushl   rTOS
    SAVE_POS
    movl    %esp, %edx
    ALIGN_CALL(3)
    pushl   (%edx)                          // value, slot, holder
    addl    4(%edx), %eax
    pushl   %eax
    pushl   4(%edx)
    call    ooObject_StoreObject
    RESTORE_SP
    addl    $8, %esp
    popl    rTOS
    NEXT(3)
// The same for a volatile field, with the barrier after the store.
PutFieldReferenceVolatile:
    pushl   rTOS
    SAVE_POS
    movl    %esp, %edx
    ALIGN_CALL(3)
    pushl   (%edx)
    addl    4(%edx), %eax
    pushl   %eax
    pushl   4(%edx)
    call    ooObject_StoreObject
    RESTORE_SP
    STORE_BARRIER
    addl    $8, %esp
    popl    rTOS
    NEXT(3)
HANDLER(putfielda_q)
    FIELD_WATCH(putfielda_q)
    cmpl    $0, (%esp)
    je      RaiseNullPointer
    FIELD_PLACE_VOLATILE
    jnz     PutFieldReferenceVolatile
    jmp     PutFieldReference
HANDLER(putfielda_qr)
    FIELD_WATCH(putfielda_qr)
    cmpl    $0, (%esp)
    je      RaiseNullPointer
    movzwl  1(rBCP), %eax
    shll    $2, %eax
    jmp     PutFieldReference

// ---------------------------------------------------------------------------------------
// Quick object creation and type tests: the constant is the resolved class.

// reg: the class; changes ecx (so reg must be another register).
#define CONSTANT_CLASS(reg) movzwl 1(rBCP), reg; movl OO_A_CPOOL(rACT), %ecx; movl (%ecx,reg,4), reg

HANDLER(new_q)
    pushl   rTOS
    SAVE_POS
    CONSTANT_CLASS(%eax)
    ALIGN_CALL(2)
    pushl   %eax
    pushl   OO_A_THREAD(rACT)
    call    ooInterpreterNewObject
    RESTORE_SP
    movl    %eax, rTOS
    NEXT(3)
HANDLER(anewarray_q)
    testl   rTOS, rTOS
    js      RaiseNegativeArraySize
    pushl   rTOS
    SAVE_POS
    CONSTANT_CLASS(%eax)
    ALIGN_CALL(2)
    pushl   rTOS
    pushl   %eax
    call    ooInterpreterNewObjectArray
    RESTORE_SP
    addl    $4, %esp
    movl    %eax, rTOS
    NEXT(3)
// The dimension words are the top operands, the outermost deepest.
HANDLER(multianewarray_q)
    pushl   rTOS
    SAVE_POS
    CONSTANT_CLASS(%eax)
    movzbl  3(rBCP), %edx
    leal    -4(%esp,%edx,4), %ecx           // the outermost dimension
    ALIGN_CALL(3)
    pushl   %ecx
    pushl   %edx
    pushl   %eax
    call    ooInterpreterNewMultiArray
    RESTORE_SP
    movzbl  3(rBCP), %edx
    leal    (%esp,%edx,4), %esp
    movl    %eax, rTOS
    NEXT(4)

// Null passes; an object of exactly the class passes without a call.
HANDLER(checkcast_q)
    testl   rTOS, rTOS
    jz      1f
    CONSTANT_CLASS(%eax)
    movl    OO_OBJ_CLASSWORD(rTOS), %edx
    andl    $-4, %edx
    cmpl    OO_VT_CLASS(%edx), %eax
    je      1f
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(2)
    pushl   %eax
    pushl   rTOS
    call    ooInterpreterCheckCast          // throws ClassCastException
    RESTORE_SP
    popl    rTOS
1:  NEXT(3)
HANDLER(instanceof_q)
    testl   rTOS, rTOS
    jz      2f
    CONSTANT_CLASS(%eax)
    movl    OO_OBJ_CLASSWORD(rTOS), %edx
    andl    $-4, %edx
    cmpl    OO_VT_CLASS(%edx), %eax
    je      1f
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(2)
    pushl   %eax
    pushl   rTOS
    call    ooInterpreterInstanceOf
    RESTORE_SP
    addl    $4, %esp
    movl    %eax, rTOS
    NEXT(3)
1:  movl    $1, rTOS
2:  NEXT(3)

// Virtual calls whose operand holds the method-table slot: bits 0-10 and the receiver's
// depth in bits 11-13 (invokevirtual_rq), or a 14-bit slot and the receiver as the only
// argument (invokevirtual_rtq).
HANDLER(invokevirtual_rq)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    movl    %eax, %ecx
    shrl    $11, %ecx
    andl    $7, %ecx
    andl    $0x7FF, %eax
    jmp     1f
HANDLER(invokevirtual_rtq)
    pushl   rTOS
    movzwl  1(rBCP), %eax
    andl    $0x3FFF, %eax
    xorl    %ecx, %ecx
1:  movl    (%esp,%ecx,4), %edx
    testl   %edx, %edx
    jz      RaiseNullPointer
    movl    OO_OBJ_CLASSWORD(%edx), %edx
    andl    $-4, %edx
    movl    OO_VT_MTABLE(%edx), %edx
    movl    (%edx,%eax,4), %eax
    CALL_METHOD(3)

// ---------------------------------------------------------------------------------------
// Internal short forms

HANDLER(nop2)
    NEXT(2)
HANDLER(nop3)
    NEXT(3)
// log0 / log1: the top word becomes 1 when it is zero / non-zero, else 0; then skip the
// instruction's own length operand.
HANDLER(log0)
    testl   rTOS, rTOS
    sete    rTOSb
    movzbl  rTOSb, rTOS
    movzbl  1(rBCP), %eax
    addl    %eax, rBCP
    DISPATCH
HANDLER(log1)
    testl   rTOS, rTOS
    setne   rTOSb
    movzbl  rTOSb, rTOS
    movzbl  1(rBCP), %eax
    addl    %eax, rBCP
    DISPATCH

// Opcodes that are never executed: VirtualMachineError.
HANDLER(Invalid)
    RAISE(OO_RAISE_VIRTUAL_MACHINE_ERROR)
ALIAS(reserved_186, Invalid)
ALIAS(wide, Invalid)
ALIAS(execute, Invalid)
ALIAS(ignore, Invalid)
ALIAS(reserved_208, Invalid)
ALIAS(reserved_215, Invalid)
ALIAS(invokeinterface_rq, Invalid)
ALIAS(reserved_235, Invalid)
ALIAS(reserved_250, Invalid)
ALIAS(translate, Invalid)
ALIAS(invalid, Invalid)
// A breakpoint byte goes where the step redirection goes: the debugger decides whether
// the thread stops and answers the opcode the byte covers.
// Its own entry, so that the live table still tells the step redirection apart.
HANDLER(breakpoint)
    jmp     DebugEventHandler

// The stop-the-world check: waits while the world is stopped, then runs the instruction
// through the live table (normally restored by then).
ENTRY(SuspendCheckHandler)
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(1)
    pushl   OO_A_THREAD(rACT)
    call    ooInterpreterSuspendCheck
    RESTORE_SP
    popl    rTOS
    DISPATCH

// The debugger's step redirection and the breakpoint byte: asks which opcode to run at this
// instruction and runs it through the master table.
ENTRY(DebugEventHandler)
    pushl   rTOS
    SAVE_POS
    ALIGN_CALL(2)
    pushl   rBCP
    pushl   OO_A_THREAD(rACT)
    call    ooInterpreterDebugEvent
    RESTORE_SP
    popl    rTOS
    movzbl  %al, %eax
    DISPATCH_NORMAL(%eax)

// Every opcode has its handler above: a row of the opcode table without one stops the build.
.macro REQUIRE_HANDLER name
    .ifndef OpHandler_\name
    .error "opcode \name has no handler in Interpreter.S"
    .endif
.endm
#define X(code, name, ...) REQUIRE_HANDLER name;
#include "Execution/Interpreter/ooOpcodes.def"
#undef X

    .section .note.GNU-stack, "", @progbits
