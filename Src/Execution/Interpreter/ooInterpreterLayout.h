// What the interpreter loop (Interpreter.S) and the native-call path (NativeCall.S) know of
// the records they read and write: one layout header per record, each checked against its
// C++ record with static_assert there, and the loop's own constants. Only #defines, so that
// the .S files can include it.
#ifndef OO_INTERPRETER_LAYOUT_H
#define OO_INTERPRETER_LAYOUT_H

#include "ClassLoading/Code/ooByteCodeLayout.h"
#include "ClassLoading/NameSpace/ooNameSpaceLayout.h"
#include "ClassLoading/Records/ooClassLayout.h"
#include "Execution/Errors/ooCatchHandlerLayout.h"
#include "Execution/Interpreter/ooActivationLayout.h"
#include "Execution/Interpreter/ooInterpreterFrameLayout.h"
#include "Memory/Frames/ooLinkFrameLayout.h"
#include "Memory/Objects/ooObjectLayout.h"
#include "Runtime/Threads/ooThreadLayout.h"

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

#endif  // OO_INTERPRETER_LAYOUT_H
